// The shipped sample data passes the start-up verification under the
// built-in key, and stops passing when one byte of a workbook changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dbaccess/cdata.h"

#include "cipher/verify_key.h"
#include "luminaires/database_tree.h"
#include "luminaires/manufacturer_db.h"
#include "luminaires/tests/db_fixture.h"
#include "luminaires/verification.h"

namespace orvia::luminaires {
namespace {

namespace fs = std::filesystem;

TEST(ShippedData, VerifiesAndDetectsAChangedByte) {
    const fs::path shipped = fs::path(ORVIA_SOURCE_DIR) / "data";
    if (!fs::exists(shipped / "KVX-VYROBCI.xls")) GTEST_SKIP() << "no sample workbooks in " << shipped;
    testing::DataFolder copy;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), copy.PathOf(entry.path().filename().string()));
    }
    const VerificationResult result = VerifyManufacturerWorkbooks(copy.Location(), DefaultVerifyKey());
    ASSERT_EQ(result.status, VerificationResult::Status::Ok)
        << result.failingManufacturer << " " << DescribeFailure(result.failure);
    ASSERT_FALSE(result.verified.Empty());

    // A luminaire manufacturer's workbook: its failure is fatal.
    int messageId = 0;
    std::string message;
    const auto luminaires = ReadIndexManufacturers(IndexDatabaseFile(copy.Location()), "Luminaires", messageId, message);
    ASSERT_TRUE(luminaires && !luminaires->empty()) << message;
    const long changed = luminaires->back();
    const std::string path = *result.verified.PathOf(changed);
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(static_cast<std::streamoff>(fs::file_size(path) / 2));
        char c = 0;
        file.read(&c, 1);
        file.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
        c = static_cast<char>(c ^ 0x20);
        file.write(&c, 1);
    }
    const VerificationResult after = VerifyManufacturerWorkbooks(copy.Location(), DefaultVerifyKey());
    EXPECT_EQ(after.status, VerificationResult::Status::Failed);
    EXPECT_EQ(after.failingManufacturer, changed);
    EXPECT_EQ(after.failure, VerifyFailure::Mismatch);
}

// The narrow spot 12-10 is stored at 2.5 degree steps: its table holds
// the stored curve at every whole degree, and its flux is the flux of
// the stored samples, summed over the same zones.
TEST(ShippedData, NarrowSpotLoadsItsStoredCurve) {
    const fs::path shipped = fs::path(ORVIA_SOURCE_DIR) / "data";
    if (!fs::exists(shipped / "KVX-0012.xls")) {
        if (std::getenv("CI")) FAIL() << "no sample workbooks in " << shipped;
        GTEST_SKIP() << "no sample workbooks in " << shipped;
    }
    const std::string path = (shipped / "KVX-0012.xls").string();
    // The stored samples, read straight from the sheets.
    CData db;
    ASSERT_EQ(db.Open(path, kWorkbookConnect, 0, 1), 1);
    ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
    ASSERT_EQ(db.Find(10, "[Věta]=10"), 1);
    std::string table;
    ASSERT_EQ(db.GetStringValue(std::string("Table"), table, -1, -1), 1);
    db.CloseTable();
    ASSERT_EQ(db.OpenTable(table + "$"), 1);
    ASSERT_EQ(db.Find(10, "[Věta]=10"), 1);
    std::string cell;
    ASSERT_EQ(db.GetStringValue(1, cell, -1, -1), 1);
    db.Close();
    std::vector<double> samples;  // gamma 0, 2.5, ..., 180
    std::stringstream fields(cell);
    for (std::string field; std::getline(fields, field, ';');) {
        if (!field.empty()) samples.push_back(std::atof(field.c_str()));
    }
    ASSERT_EQ(samples.size(), 73u);

    VerifiedWorkbooks verified;
    verified.Add(12, path);
    CLuminaire lum;
    ASSERT_TRUE(LoadLuminaireFromWorkbook({{shipped.string() + "/", "KVX-"}, &verified, nullptr}, 12, 10, lum).ok);
    ASSERT_EQ(lum.Symmetry, 1);
    ASSERT_DOUBLE_EQ(lum.GammaStep, 2.5);
    // 7 degrees lies at 0.8 of the way from the 5 to the 7.5 degree sample.
    EXPECT_NEAR(lum.Intensity[0][7], samples[2] + 0.8 * (samples[3] - samples[2]), 0.5);
    for (int g = 0; g <= 180; g += 5) EXPECT_EQ(lum.Intensity[45][g], static_cast<int>(samples[g * 2 / 5])) << g;

    // The flux of the stored curve (straight between samples), integrated
    // in steps of 0.01 degree; in per cent of 1000 lm.
    const double pi = 3.141592;
    double stored = 0;
    for (int k = 0; k < 18000; ++k) {
        const double g = (k + 0.5) * 0.01;
        const std::size_t i = static_cast<std::size_t>(g / 2.5);
        const double v = samples[i] + (samples[i + 1] - samples[i]) * (g - 2.5 * static_cast<double>(i)) / 2.5;
        stored += v * std::sin(g * pi / 180) * 0.01 * pi / 180;
    }
    stored *= 2 * pi * 0.1;
    EXPECT_NEAR(lum.ComputeFlux() / stored, 1.0, 0.002) << lum.ComputeFlux() << " / " << stored;
}


// The curve of every shipped luminaire gives the light output ratio its
// catalogue row states ("Účinnost"): the calculation scales by the curve,
// the reports print the row. Sample data written for an older loader (the
// narrow spot 12-10 loaded 95.3 % against 90 %) fails here.
TEST(ShippedData, EveryCurveGivesItsCatalogueRatio) {
    const fs::path shipped = fs::path(ORVIA_SOURCE_DIR) / "data";
    if (!fs::exists(shipped / "KVX-VYROBCI.xls")) {
        if (std::getenv("CI")) FAIL() << "no sample workbooks in " << shipped;
        GTEST_SKIP() << "no sample workbooks in " << shipped;
    }
    int checked = 0;
    for (const long maker : {12L, 27L, 1040L}) {
        char name[32];
        std::snprintf(name, sizeof name, "KVX-%04ld.xls", maker);
        const std::string path = (shipped / name).string();
        std::vector<std::pair<long, double>> rows;  // record, stated ratio
        CData db;
        ASSERT_EQ(db.Open(path, kWorkbookConnect, 0, 1), 1) << path;
        ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
        for (int found = db.Find(10, "[Věta]>0"); found == 1; found = db.Find(30, "[Věta]>0")) {
            std::string record, ratio;
            ASSERT_EQ(db.GetStringValue(std::string("Věta"), record, -1, -1), 1);
            ASSERT_EQ(db.GetStringValue(std::string("Účinnost"), ratio, -1, -1), 1);
            rows.emplace_back(std::atol(record.c_str()), std::atof(ratio.c_str()));
        }
        db.Close();
        ASSERT_FALSE(rows.empty()) << path;

        VerifiedWorkbooks verified;
        verified.Add(maker, path);
        for (const auto& [record, ratio] : rows) {
            CLuminaire lum;
            ASSERT_TRUE(
                LoadLuminaireFromWorkbook({{shipped.string() + "/", "KVX-"}, &verified, nullptr}, maker, record, lum)
                    .ok);
            EXPECT_NEAR(lum.ComputeFlux(), ratio, 0.1) << maker << "-" << record;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 36);
}

}  // namespace
}  // namespace orvia::luminaires
