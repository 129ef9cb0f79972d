#pragma once
// Where a luminaire's picture lies: in the manufacturer's own folder under
// the pictures folder, else directly in the pictures folder.
#include <string>

namespace orvia::luminaires {

// "<pictures>/<workbook>/<picture>" when that file exists, else
// "<pictures>/<picture>" (which may not exist either: the caller shows no
// picture then). Backslashes of a `Picture` cell written on Windows count
// as folder separators. Empty when the luminaire names no picture.
std::string LuminairePicturePath(const std::string& picturesFolder, long workbook, const std::string& picture);

}  // namespace orvia::luminaires
