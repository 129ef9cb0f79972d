// Every EULUMDAT file that the export writes for the shipped sample
// workbooks and for the shared photometric test files passes a reader of
// the published format written here, independent of the program's own:
// the line count, every numeric field, Mc x Dc = 360 (or Dc 0), and the
// dimensions as the catalogue stores them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "calc/data/utilisation_table.h"
#include "cipher/verify_key.h"
#include "dbaccess/cdata.h"
#include "luminaires/eulumdat_writer.h"
#include "luminaires/flux_shares.h"
#include "luminaires/manufacturer_db.h"
#include "luminaires/photometric_file.h"
#include "luminaires/tests/db_fixture.h"
#include "luminaires/verification.h"

namespace orvia::luminaires {
namespace {

namespace fs = std::filesystem;

// Missing data skips a test on a workstation and fails it in CI.
#define REQUIRE_FOLDER(path)                                                        \
    if (!fs::is_directory(path)) {                                                  \
        if (std::getenv("CI")) FAIL() << "test data missing: " << (path).string(); \
        GTEST_SKIP() << "no test data at " << (path).string();                      \
    }

// Empty lines inside the text are kept, because the checks address lines by number:
// "a\r\n\r\nb\r\n" gives "a", "" and "b". The final line end adds nothing, and a last line without
// one still counts.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// A whole line that is one number (blanks around allowed, nothing else).
bool IsNumber(const std::string& text, double* value = nullptr) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    // A blank line would otherwise pass as 0, since strtod reports no conversion by leaving `end`
    // at the start, here the terminator.
    if (*begin == '\0') return false;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    while (*end == ' ') ++end;
    // strtod also accepts "inf" and "nan", which are no valid fields. Trailing text such as "5 mm"
    // stops at the "m" and fails here.
    if (*end != '\0' || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

// What the published layout says of a file; an empty `error` means it
// passed every check.
struct LdtCheck {
    // Stands first so that returning a braced text fills it and leaves the other members at their
    // defaults.
    std::string error;
    int symmetry = 0, mc = 0, ng = 0;
    double dc = 0;
    double size[6] = {};  // lines 13 to 18, mm
};

// Works in stages, since each one relies on the last: the fixed header must be numeric before its
// counts are used, the counts must be in range before the line total is computed, and the total
// must match before the angles and values are read.
LdtCheck CheckLdt(const std::string& bytes) {
    LdtCheck r;
    const std::vector<std::string> l = SplitLines(bytes);
    auto number = [&](std::size_t line, double& v) {  // 1-based line numbers
        if (line > l.size() || !IsNumber(l[line - 1], &v)) {
            // Keeps the first bad line, as later ones are often just its consequence.
            if (r.error.empty()) r.error = "line " + std::to_string(line) + " is not a number: '" +
                                           (line <= l.size() ? l[line - 1] : std::string("<missing>")) + "'";
            return false;
        }
        return true;
    };
    double v = 0;
    if (l.size() < 26) return {"fewer than 26 lines"};
    for (std::size_t line : {2, 3, 4, 5, 6, 7}) number(line, v);
    for (std::size_t line = 13; line <= 26; ++line) number(line, v);
    if (!r.error.empty()) return r;
    double x = 0;
    // These lines were found numeric above, so the second reading cannot fail.
    number(3, x), r.symmetry = static_cast<int>(x);
    number(4, x), r.mc = static_cast<int>(x);
    number(5, r.dc);
    number(6, x), r.ng = static_cast<int>(x);
    for (int i = 0; i < 6; ++i) number(13 + static_cast<std::size_t>(i), r.size[i]);
    double dff = 0;
    number(22, dff);
    if (dff < 0 || dff > 100) r.error = "DFF outside 0..100";
    double sets = 0;
    number(26, sets);
    if (r.symmetry < 0 || r.symmetry > 4) r.error = "Isym outside 0..4";
    if (r.mc < 1 || r.ng < 1 || sets < 1) r.error = "Mc, Ng or lamp sets below 1";
    // 24 planes of 15 degrees pass. The tolerance leaves room for a step rounded in the text.
    if (!(r.dc == 0 || std::fabs(r.mc * r.dc - 360) < 0.01)) r.error = "Mc x Dc is not 360 and Dc is not 0";
    if (!r.error.empty()) return r;
    const std::size_t n = static_cast<std::size_t>(sets);
    std::size_t line = 27;
    // Six lines a set. The lamp type, colour and colour rendering at offsets 1, 3 and 4 may be
    // text.
    for (std::size_t s = 0; s < n; ++s, line += 6) {
        number(line, v);      // number of lamps
        number(line + 2, v);  // total flux
        number(line + 5, v);  // wattage
    }
    for (int i = 0; i < 10; ++i, ++line) {
        if (number(line, v) && (v < 0 || v > 1)) r.error = "direct ratio outside 0..1";
    }
    const std::size_t mc = static_cast<std::size_t>(r.mc);
    const std::size_t ng = static_cast<std::size_t>(r.ng);
    // Symmetry decides how many planes are stored. With Mc 24 that is 24 for Isym 0, 1 for full
    // rotation, 13 for Isym 2 and 3, and 7 for Isym 4.
    const std::size_t planes = r.symmetry == 0 ? mc : r.symmetry == 1 ? 1 : r.symmetry == 4 ? mc / 4 + 1 : mc / 2 + 1;
    // For one lamp set, Mc 24, Ng 37 and Isym 0 this is 26 + 6 + 10 + 24 + 37 + 888 = 991.
    const std::size_t expected = 26 + 6 * n + 10 + mc + ng + planes * ng;
    // A last line end is no extra line.
    if (l.size() != expected) {
        r.error = "line count " + std::to_string(l.size()) + " instead of " + std::to_string(expected);
        return r;
    }
    for (; line <= expected; ++line) number(line, v);
    return r;
}

// Tests the reader itself, since the export tests prove nothing if it accepts every text.
TEST(LdtReaderInTest, CatchesTheFaultsItLooksFor) {
    CLuminaire lum;
    lum.PlaneSpacing = 15;
    lum.GammaStep = 5;
    std::string bytes, error;
    ASSERT_TRUE(WriteEulumdat(lum, "M", nullptr, bytes, error));
    EXPECT_EQ(CheckLdt(bytes).error, "");
    std::string broken = bytes;
    // The nine characters are "0.000" with the line ends around it. Two line ends replace them, so
    // the line count stays the same and the empty field alone must be noticed. If no such line
    // existed, replace would throw and the test would fail.
    broken.replace(broken.find("\r\n0.000\r\n"), 9, "\r\n\r\n");  // an empty direct ratio
    EXPECT_NE(CheckLdt(broken).error, "");
    // The added line is a valid number, so the line count has to catch it.
    EXPECT_NE(CheckLdt(bytes + "1\r\n").error, "");  // one line too many
}

// Sheet cells of every "Luminaires$" row (record number, overall and
// luminous dimensions as stored).
struct CatalogueRow {
    long record = 0;
    std::string overall, luminous;
};

std::vector<CatalogueRow> CatalogueRows(const std::string& workbook) {
    std::vector<CatalogueRow> rows;
    CData db;
    // A workbook that cannot be opened gives no rows and no failure here; the count at the end of
    // the calling test guards against an empty run.
    if (db.Open(workbook, kWorkbookConnect, 0, 1) != 1 || db.OpenTable("Luminaires$") != 1) return rows;
    for (int i = 0; i < db.m_nRowCount; ++i) {
        CatalogueRow row;
        std::string text;
        if (db.GetStringValue(std::string("Věta"), text, i, -1) != 1) continue;
        row.record = std::atol(text.c_str());
        db.GetStringValue(std::string("RozmCelkové"), row.overall, i, -1);
        db.GetStringValue(std::string("RozmSvítící"), row.luminous, i, -1);
        rows.push_back(row);
    }
    return rows;
}

// Field i of "a;b;c" in mm (0 when missing), as the catalogue stores it.
double Field(const std::string& text, int i) {
    // For "1200;300;80" field 1 skips one separator and reads 300, as atof stops at the next one.
    // An empty field gives 0.
    std::size_t pos = 0;
    for (int k = 0; k < i; ++k) {
        pos = text.find(';', pos);
        if (pos == std::string::npos) return 0;
        ++pos;
    }
    return std::atof(text.c_str() + pos);
}

// Works on a copy of the shipped folder: the workbooks are verified, their rows are read directly
// from the sheet, and each record is loaded, exported and checked against those cells. Reading the
// cells apart from the loader shows whether a size was changed on the way.
TEST(LdtExport, EverySampleLuminairePassesTheReaderWithItsCatalogueSizes) {
    const fs::path shipped = fs::path(ORVIA_SOURCE_DIR) / "data";
    REQUIRE_FOLDER(shipped);
    testing::DataFolder copy;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), copy.PathOf(entry.path().filename().string()));
    }
    const VerificationResult verified = VerifyManufacturerWorkbooks(copy.Location(), DefaultVerifyKey());
    ASSERT_TRUE(verified.Ok()) << verified.message;
    const auto zonal = ReadZonalMultipliers(copy.Location().folder);
    ASSERT_TRUE(zonal.has_value());
    // Holds a pointer into `verified`, which must outlive it.
    const WorkbookAccess access{copy.Location(), &verified.verified, nullptr};
    int exported = 0;
    for (const long workbook : verified.verified.Numbers()) {
        for (const CatalogueRow& row : CatalogueRows(*verified.verified.PathOf(workbook))) {
            const std::string what = std::to_string(workbook) + "-" + std::to_string(row.record);
            CLuminaire lum;
            ASSERT_TRUE(LoadLuminaireFromWorkbook(access, workbook, row.record, lum).ok) << what;
            std::string bytes, error;
            ASSERT_TRUE(WriteEulumdat(lum, "Maker", nullptr, bytes, error, &*zonal)) << what << ": " << error;
            const LdtCheck check = CheckLdt(bytes);
            ASSERT_EQ(check.error, "") << what;
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(check.size[i], Field(row.overall, i), 0.5) << what << " overall " << i;
                EXPECT_NEAR(check.size[3 + i], Field(row.luminous, i), 0.5) << what << " luminous " << i;
            }
            ++exported;
        }
    }
    // Without this the test would pass when no row was found.
    EXPECT_GT(exported, 10);
}

TEST(LdtExport, EverySharedTestFilePassesTheReader) {
    const fs::path folder = fs::path(ORVIA_TESTDATA_DIR) / "photometry";
    REQUIRE_FOLDER(folder);
    const auto zonal = ReadZonalMultipliers((fs::path(ORVIA_SOURCE_DIR) / "data").string() + "/");
    ASSERT_TRUE(zonal.has_value());
    int exported = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // Files of other kinds may lie in the folder; they are skipped and not counted.
        if (FormatOfPath(file) == PhotometricFormat::Unknown) continue;
        CLuminaire lum;
        const LuminaireFileResult read = ReadLuminaireFile(entry.path().string(), lum, nullptr);
        ASSERT_TRUE(read.ok) << file << ": " << read.error;
        std::string bytes, error;
        ASSERT_TRUE(WriteEulumdat(lum, "Maker", nullptr, bytes, error, &*zonal)) << file << ": " << error;
        const LdtCheck check = CheckLdt(bytes);
        ASSERT_EQ(check.error, "") << file;
        const double stored[6] = {lum.CatalogueOverall.length,  lum.CatalogueOverall.width,
                                  lum.CatalogueOverall.height,  lum.CatalogueLuminous.length,
                                  lum.CatalogueLuminous.width,  lum.CatalogueLuminous.height};
        // The loaded sizes are in metres, the file's in millimetres.
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(check.size[i], stored[i] * 1000, 0.5) << file << " line " << 13 + i;
        if (FormatOfPath(file) == PhotometricFormat::Eulumdat) {
            // The dimensions the file itself gives come out again.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const auto lines = SplitLines(original);
            for (int i = 0; i < 5; ++i) {
                EXPECT_NEAR(check.size[i], std::atof(lines.at(12 + static_cast<std::size_t>(i)).c_str()), 0.5)
                    << file << " line " << 13 + i;
            }
        }
        ++exported;
    }
    // An exact count, so adding a photometric file to the folder or removing one means changing it
    // here.
    EXPECT_EQ(exported, 13);
}

// A luminaire stored 1170 x 90 x 0 with a luminous area 1100 x 0 x 0
// exports these values, not the loader's stand-ins; one stored plane is
// written with Dc 0.
TEST(LdtExport, WritesStoredSizesAndDcZeroForOnePlane) {
    CLuminaire lum;
    lum.Symmetry = 1;
    lum.PlaneSpacing = 10000;
    lum.GammaStep = 5;
    lum.CatalogueOverall = {1.17, 0.09, 0};
    lum.CatalogueLuminous = {1.1, 0, 0};
    lum.Length = 1.17, lum.Width = 0.09, lum.Height = 1.17;              // height taken from the length
    lum.LumLength = 1.1, lum.LumWidth = 1.1, lum.LumHeight = kStandInDimension;
    for (int c = 0; c < kCPlaneCount; ++c) {
        // Gamma 0 to 89 gets 300 and 90 to 180 gets 100, the same in all planes.
        for (int g = 0; g < kGammaAngleCount; ++g) lum.Intensity[c][g] = g < 90 ? 300 : 100;
    }
    std::string bytes, error;
    ASSERT_TRUE(WriteEulumdat(lum, "M", nullptr, bytes, error));
    const LdtCheck check = CheckLdt(bytes);
    ASSERT_EQ(check.error, "");
    // The spacing of 10000 stands for a single plane and must not reach the file as a step.
    EXPECT_EQ(check.mc, 1);
    EXPECT_EQ(check.dc, 0);
    const double expected[6] = {1170, 90, 0, 1100, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(check.size[i], expected[i]) << "line " << 13 + i;
    // 300 below and 100 above the horizontal: three quarters go down.
    const auto lines = SplitLines(bytes);
    EXPECT_NEAR(std::atof(lines[21].c_str()), 75.0, 0.1);
}

}  // namespace
}  // namespace orvia::luminaires
