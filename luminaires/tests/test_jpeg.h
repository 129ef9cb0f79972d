#pragma once
// Small pictures written with libjpeg's own compressor, for the tests of
// our decoder and of the picture window.
#include <string>
#include <vector>

namespace orvia::luminaires::test {

// A marker written after the header: its code (JPEG_COM, JPEG_APP0 + n)
// and its bytes.
struct JpegMarker {
    int code;
    std::string data;
};

// Writes a picture with a red left half and a blue right half (grey: a
// ramp from black on the left to white on the right) at quality 100,
// with the markers given. False when the file cannot be created.
bool WriteTestJpeg(const std::string& path, int width, int height, bool grey = false,
                   const std::vector<JpegMarker>& markers = {});

}  // namespace orvia::luminaires::test
