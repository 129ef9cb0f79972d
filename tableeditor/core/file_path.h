#pragma once
// The one name of a file for the rules of a file shown twice, for the
// hand-over to a running program and for the list of files open for
// writing: absolute, with ".", ".." and symbolic links resolved, so that a
// relative name, a name through a link and the full name of one file are
// the same text whatever folder the program was started in.
#include <string>

namespace tabulo {

// A file that does not exist yet (a save's new target) is resolved as far
// as its folder exists; "" stays "".
std::string CanonicalPath(const std::string& path);

}  // namespace tabulo
