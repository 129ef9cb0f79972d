#pragma once
// Start-up checks that the Qt programs share; plain C++ so they can be
// tested without a display.
#include <string>

namespace orvia {

// True when the environment names a display a Qt program can use (X11 or
// Wayland), or QT_QPA_PLATFORM selects a platform that needs none.
bool HasUsableDisplay();

// The message a Qt program prints when it cannot open a window.
std::string NoDisplayMessage(const std::string& programName);

}  // namespace orvia
