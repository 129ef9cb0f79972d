#pragma once
// Which CAD program runs beside the program, found by the title of its main
// window, and how to reach it: by automation (AutoCAD-type or IntelliCAD-type
// objects) or through its command window (the LT kind).
#include <string>

#include "cad/cad_platform.h"
#include "document/doc_globals.h"

namespace orvia::cad {

inline constexpr int kCadNone = 0;
inline constexpr int kCadAutoCad = 1;      // AutoCAD-type automation through the CAD ProgID
inline constexpr int kCadLt = 2;           // command window
inline constexpr int kCadIntelliCad = 3;   // IntelliCAD-type automation through the IntelliCAD ProgID
inline constexpr int kCadSecondFamily = 4; // AutoCAD-type automation, second type-library family

inline constexpr int kIconAutoCad = 201, kIconLt = 206, kIconOther = 214;

// The connection state a detection leaves; nothing of it is stored.
struct CadConnection {
    WindowId mainWindow = 0;
    int kind = kCadNone;  // always set by a detection: kCadNone when none drivable was found
    int iconId = 0;
    int secondFamily = 0;
    std::string cadProgId = "BricscadApp.AcadApplication";
    // The project's "IntelliCAD klíč" (the setting IcadKey, or the command
    // line's), as it is when the state is made and at every detection.
    std::string icadProgId = document::g_bstrIcadKey;
};

// The first top-level window (from the top of the Z order) whose title,
// read to 510 characters, begins with the prefix, letter case ignored; 0.
WindowId FindWindowByTitle(const WindowSystem& windows, const std::string& prefix);

// 1 when a drivable CAD program was found, else 0; sets the state, the
// IntelliCAD-type ProgID from the setting first.
int DetectCadProgram(const WindowSystem& windows, Automation& automation, CadConnection& state);

}  // namespace orvia::cad
