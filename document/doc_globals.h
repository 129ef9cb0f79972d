#pragma once
// Program-wide values kept beside the document. The Qt shell creates the one
// document and registers it here; core code that has no document handed to
// it reaches it through Doc().
#include <string>

namespace orvia::document {

class COrviaDoc;

// The document of the program; nullptr until the shell has set it.
COrviaDoc* Doc();
void SetDoc(COrviaDoc* doc);

// Automation ProgID of IntelliCAD-type CAD programs (setting "IcadKey").
inline constexpr const char* kDefaultIcadKey = "Icad.Application";
extern std::string g_bstrIcadKey;
// 1 when commands for AutoCAD LT are sent as UTF-16 (setting "bAcadUnicode").
extern int g_bAcadUnicode;

}  // namespace orvia::document
