// The shipped sample data passes the start-up verification under the
// built-in key, and stops passing when one byte of a workbook changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace orvia::luminaires
