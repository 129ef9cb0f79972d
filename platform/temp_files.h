#pragma once
// The names of the temporary files our writers put beside the file they
// replace, and the removal of those a killed writer left behind. Each name
// carries the writing process's id, so that a temporary whose process is
// gone is known to be debris:
//   "<target>.tmp-<pid>-<n>-<attempt>"   project and settings saves;
//   "<stem>$tmp-<pid>-<n><extension>"    Tabulo's workbook saves (the
//                                        extension tells the driver the
//                                        kind of the file).
#include <string>

namespace orvia {

// A fresh name of the first kind for `target`; `attempt` numbers the tries
// of one save (the caller creates the file with O_EXCL).
std::string TempNameFor(const std::string& target, unsigned attempt);
// A name of the second kind for `target` that no file has yet.
std::string WorkbookTempNameFor(const std::string& target);

// Removes, without a word, the temporaries of either kind in `folder`
// whose process no longer runs: regular files of this user only, never
// the temporaries of a running process (this one's included) and nothing
// else. Called when the folder is next written.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace orvia
