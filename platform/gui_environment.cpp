/*
 * Judges from environment variables alone whether a window can be opened, without trying a
 * connection, and words the message for when none can.
 */
#include "platform/gui_environment.h"

#include <cstdlib>

namespace orvia {

static bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to empty text counts as unset.
    return v != nullptr && *v != '\0';
}

bool HasUsableDisplay() {
    if (EnvSet("QT_QPA_PLATFORM")) return true;  // offscreen, minimal, vnc, xcb, ... chosen on purpose
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

std::string NoDisplayMessage(const std::string& programName) {
    return programName + ": no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
           "Start it from a desktop session, or without a screen under a virtual X server:\n"
           "  xvfb-run -a " + programName + " [FILE]\n";
}

}  // namespace orvia
