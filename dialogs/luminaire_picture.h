#pragma once
// A luminaire picture as an image: a JPEG path ("JPG" at the end, any case)
// decoded by the program's own decoder, a "BMP" path loaded as a Windows
// bitmap; anything else, a missing or damaged file gives a null image.
// The selection page's preview and the picture window both draw it.
#include <QImage>
#include <string>

QImage LoadLuminairePicture(const std::string& path);
