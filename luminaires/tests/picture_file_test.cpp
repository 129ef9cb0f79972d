/*
 * Builds a small tree of picture files under the temp folder, then checks which path each
 * manufacturer number and cell text resolves to.
 */
#include "luminaires/picture_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace orvia::luminaires {
namespace {

namespace fs = std::filesystem;

TEST(LuminairePicture, ManufacturerFolderFirstThenThePicturesFolder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path pictures = fs::temp_directory_path() / ("orvia-pict-" + std::to_string(::getpid()));
    fs::remove_all(pictures);
    fs::create_directories(pictures / "12");
    std::ofstream(pictures / "12" / "l01.jpg") << "x";
    std::ofstream(pictures / "l02.jpg") << "x";
    const std::string folder = pictures.string() + "/";
    EXPECT_EQ(LuminairePicturePath(folder, 12, "l01.jpg"), (pictures / "12" / "l01.jpg").string());
    // Not in the manufacturer's folder: the pictures folder itself.
    EXPECT_EQ(LuminairePicturePath(folder, 12, "l02.jpg"), (pictures / "l02.jpg").string());
    // Manufacturer 27 has no folder and l01.jpg lies only under 12, so the fallback path comes
    // back although no such file exists.
    EXPECT_EQ(LuminairePicturePath(folder, 27, "l01.jpg"), (pictures / "l01.jpg").string());
    // A cell written on Windows with a subfolder.
    fs::create_directories(pictures / "12" / "sub");
    std::ofstream(pictures / "12" / "sub" / "A.BMP") << "x";
    EXPECT_EQ(LuminairePicturePath(folder, 12, "sub\\A.BMP"), (pictures / "12" / "sub" / "A.BMP").string());
    // An empty cell gives an empty path, not the folder.
    EXPECT_EQ(LuminairePicturePath(folder, 12, ""), "");
    fs::remove_all(pictures);
}

}  // namespace
}  // namespace orvia::luminaires
