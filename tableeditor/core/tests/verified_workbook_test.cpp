// The warning before saving a manufacturer workbook is asked exactly when
// the main program's start-up check passes the file today.
#include "tableeditor/core/verified_workbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "cipher/verify_key.h"
#include "platform/paths.h"
#include "platform/tests/temp_folder.h"

namespace tabulo {
namespace {

namespace fs = std::filesystem;

TEST(VerifiedWorkbook, WarnsOnlyForAManufacturerWorkbookThatPassesToday) {
    const fs::path shipped = orvia::ShippedDataFolder();
    // The workbooks may be absent from a checkout, and then the test is skipped instead of
    // failing.
    if (!fs::exists(shipped / "KVX-VYROBCI.xls")) GTEST_SKIP() << "no sample workbooks in data/";
    const std::string key = orvia::DefaultVerifyKey();
    struct Case {
        const char* what;
        const char* file;  // the workbook saved
        // Alters the copied data folder before the check, by renaming, copying, damaging or
        // removing a workbook.
        std::function<void(const fs::path&)> change;
        bool warns;
    };
    const auto nothing = [](const fs::path&) {};
    // Each refusal breaks one condition: the content, the form of the name, the number's place in
    // the list, or the list lying beside the workbook. One appended byte is enough to count as
    // changed, while letter case and missing zeros in the name are not.
    const Case cases[] = {
        {"the shipped workbook", "KVX-0012.xls", nothing, true},
        {"the name in other letter case", "kvx-0012.XLS",
         [](const fs::path& d) { fs::rename(d / "KVX-0012.xls", d / "kvx-0012.XLS"); }, true},
        {"the unpadded name", "KVX-12.xls", [](const fs::path& d) { fs::rename(d / "KVX-0012.xls", d / "KVX-12.xls"); },
         true},
        {"already changed", "KVX-0012.xls",
         [](const fs::path& d) { std::ofstream(d / "KVX-0012.xls", std::ios::binary | std::ios::app) << "x"; }, false},
        {"not a manufacturer's name", "lamps.xls",
         [](const fs::path& d) { fs::copy_file(d / "KVX-0012.xls", d / "lamps.xls"); }, false},
        {"a number the list does not hold", "KVX-0099.xls",
         [](const fs::path& d) { fs::copy_file(d / "KVX-0012.xls", d / "KVX-0099.xls"); }, false},
        {"no manufacturers' list beside it", "KVX-0012.xls",
         [](const fs::path& d) { fs::remove(d / "KVX-VYROBCI.xls"); }, false},
        {"the manufacturers' list itself", "KVX-VYROBCI.xls", nothing, false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps a rename or removal from reaching the next case or the
        // shipped files. The whole folder is copied because the check needs the list next to the
        // workbook.
        const orvia::testing::TempFolder temp;
        const fs::path data = fs::path(temp.Path()) / "data";
        fs::copy(shipped, data, fs::copy_options::recursive);
        c.change(data);
        EXPECT_EQ(IsVerifiedManufacturerWorkbook((data / c.file).string(), key), c.warns) << c.what;
    }
}

}  // namespace
}  // namespace tabulo
