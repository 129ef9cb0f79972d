// The sample manufacturer databases: generated the same way every run,
// verified as the program verifies them at start, and loadable record by
// record with their light sources and pictures.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>

#include "cipher/verify_key.h"
#include "luminaires/manufacturer_db.h"
#include "luminaires/rect_to_jpeg.h"
#include "luminaires/verification.h"
#include "platform/archive.h"
#include "platform/tests/temp_folder.h"
#include "tools/sample_data/sample_catalogue.h"
#include "tools/sample_data/sample_data.h"

namespace orvia::sample {
namespace {

namespace fs = std::filesystem;
namespace lum = orvia::luminaires;

using testing::TempFolder;

// Every file under a folder with its bytes, by relative path.
std::map<std::string, std::vector<std::uint8_t>> Files(const fs::path& root) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(ReadFileBytes(entry.path().string(), files[fs::relative(entry.path(), root).string()]));
    }
    return files;
}

TEST(SampleData, GeneratesTheSameBytesEveryRun) {
    TempFolder first, second;
    const GenerateResult a = GenerateSampleData(first.Path());
    ASSERT_TRUE(a.ok) << a.error;
    // A second run over its own output replaces it with the same files.
    ASSERT_TRUE(GenerateSampleData(second.Path()).ok);
    const GenerateResult again = GenerateSampleData(second.Path());
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(a.written, again.written);
    const auto files = Files(fs::path(first.Path()));
    EXPECT_EQ(files.size(), a.written.size());
    EXPECT_TRUE(files == Files(fs::path(second.Path())));
    std::size_t total = 0;
    for (const auto& [name, bytes] : files) total += bytes.size();
    EXPECT_LT(total, 500u * 1024) << "the shipped sample data should stay small";
}

// Loads every luminaire of every sample manufacturer with its light source
// and picture, as the program would after its start-up verification.
TEST(SampleData, PassesVerificationAndEveryRecordLoads) {
    TempFolder dir;
    ASSERT_TRUE(GenerateSampleData(dir.Path()).ok);
    const lum::DataLocation where{dir.Path(), lum::kDataFilePrefix};
    const lum::VerificationResult verified = lum::VerifyManufacturerWorkbooks(where, DefaultVerifyKey());
    ASSERT_TRUE(verified.Ok()) << verified.message;
    EXPECT_EQ(verified.verified.Numbers(), (std::vector<long>{12, 27, 1040}));

    const lum::WorkbookAccess access{where, &verified.verified, nullptr};
    for (const ManufacturerDesc& maker : SampleManufacturers()) {
        ASSERT_GE(maker.luminaires.size(), 10u);
        for (std::size_t i = 0; i < maker.luminaires.size(); ++i) {
            const long record = static_cast<long>(i + 1);
            SCOPED_TRACE(std::to_string(maker.number) + "-" + std::to_string(record));
            lum::CLuminaire luminaire;
            const lum::LoadStatus status = lum::LoadLuminaireFromWorkbook(access, maker.number, record, luminaire);
            ASSERT_TRUE(status.ok) << status.message;
            const LuminaireDesc& desc = maker.luminaires[i];
            EXPECT_EQ(luminaire.Type, desc.type);
            EXPECT_EQ(luminaire.Symmetry, desc.beam.symmetry);
            EXPECT_NEAR(luminaire.ComputeFlux(), desc.beam.efficiency, 0.05);
            lum::CLamp lamp;
            EXPECT_TRUE(lum::LoadLampFromWorkbook(access, maker.number, desc.lamp, lamp).ok);
            EXPECT_EQ(luminaire.Source, std::to_string(maker.number) + "-" + std::to_string(desc.lamp));

            lum::CRectToJpeg jpeg;
            int width = 0, height = 0;
            std::string error;
            const std::string picture =
                (fs::path(dir.Path()) / "pict" / std::to_string(maker.number) / luminaire.Picture).string();
            EXPECT_FALSE(jpeg.LoadJpegFile(picture, width, height, error).empty()) << error;
            EXPECT_EQ(width, 96);
            EXPECT_EQ(height, 72);
        }
    }
}

// What `orvia-tool verify` says about a data folder: exit status and output.
std::pair<int, std::string> RunVerify(const std::string& folder) {
    const std::string command = std::string(ORVIA_TOOL_PATH) + " verify '" + folder + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, output};
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The shipped data/ passes; a copy with one byte of one workbook changed
// fails, naming that manufacturer and showing message 108.
TEST(SampleData, ShippedDataVerifiesUntilAWorkbookChanges) {
    const fs::path shipped = fs::path(ORVIA_SOURCE_DIR) / "data";
    if (!fs::exists(shipped / "KVX-VYROBCI.xls")) GTEST_SKIP() << "no sample databases in " << shipped;
    const auto [status, output] = RunVerify(shipped.string());
    EXPECT_EQ(status, 0) << output;

    TempFolder copy;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(copy.Path()) / entry.path().filename());
    }
    std::vector<std::uint8_t> bytes;
    const std::string workbook = copy / "KVX-0027.xls";
    ASSERT_TRUE(ReadFileBytes(workbook, bytes));
    bytes[bytes.size() / 2] ^= 0x01;
    ASSERT_TRUE(WriteFileAtomic(workbook, bytes));
    const auto [failed, message] = RunVerify(copy.Path());
    EXPECT_NE(failed, 0);
    EXPECT_NE(message.find("manufacturer 27"), std::string::npos) << message;
    EXPECT_NE(message.find("Neautorizované úpravy databáze !"), std::string::npos) << message;
}

}  // namespace
}  // namespace orvia::sample
