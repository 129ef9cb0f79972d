#pragma once
// Texts that leave the program as commands typed into a CAD program or as
// values of a drawing file: what the user or a database wrote must not
// end a command, answer a prompt or break a file's line structure.
#include <string>

namespace orvia::cad {

// Control characters (below 32, and 127) become blanks.
std::string BlankControls(const std::string& text);
// A path typed at a file prompt: in double quotes, so that blanks in it
// do not end the answer; control characters become blanks and a quote
// inside (which no file name on the CAD side can hold) is dropped.
std::string QuotedCadPath(const std::string& path);

}  // namespace orvia::cad
