#pragma once
// The file through which "Kopírovat soustavu" and "Vložit soustavu" pass one
// luminaire system, task area or obstacle system, so that a copy can be
// pasted in another running copy of the program. It holds the kind (int)
// and the element's record as projects store it, without a version.
//
// The file lives in a folder of the user's own (never under a fixed name in
// a shared temporary folder, where another user could plant or read it) and
// is replaced atomically, so a reader never sees half a copy.
#include <string>

#include "model/lamp_system.h"
#include "model/work_system.h"
#include "model/x_system.h"
#include "platform/status.h"

namespace orvia::shell {

inline constexpr const char* kCopyFileName = "KVX-Clipboard.orv";
// "Soubor %s je poškozen: soustava \"%s\" má %ld x %ld svítidel, její seznam jich má %ld."
inline constexpr int kIdsCopiedListDisagrees = 64776;

// The per-user folder of the file: $XDG_RUNTIME_DIR/orvia when the runtime
// folder is set, else $XDG_CACHE_HOME/orvia, else ~/.cache/orvia. Empty
// when none can be named.
std::string CopyFileFolder();
// The folder joined with kCopyFileName; empty when there is no folder.
std::string DefaultCopyFilePath();

// Creates the file's folder (mode 0700) when missing and checks that it is
// a real folder of this user that nobody else may write into; a failure
// says why in its text.
Status PrepareCopyFileFolder(const std::string& folder);

// One copied element. kind: -101 luminaire system, -102 task area,
// -103 obstacle system, 0 none.
struct CopiedElement {
    int kind = 0;
    model::CLampSystem lampSystem;
    model::CWorkSystem workSystem;
    model::CXSystem xSystem;
};

// Writes the kind and the matching element's record; fails, saying why in
// its text, when there is nothing to copy or the folder or the file cannot
// be written.
Status WriteCopyFile(const std::string& path, const CopiedElement& element);
// The kind stored in the file: 0 when the file cannot be read or holds no
// known kind. `readable` tells the two apart for the enabling rule.
int PeekCopyFileKind(const std::string& path, bool* readable = nullptr);
// Reads kind and element; a failure (element untouched) when the file
// cannot be read, holds an unknown kind, ends inside the record, or holds
// an element the project loader would refuse (a count below 0 or above
// 1023, more than 10 000 luminaires, a grid whose points do not match its
// counts) or a regular luminaire system whose list is not its grid or whose
// grid has more than 10 000 positions, its text naming the limit as the
// loader does.
Status ReadCopyFile(const std::string& path, CopiedElement& element);

}  // namespace orvia::shell
