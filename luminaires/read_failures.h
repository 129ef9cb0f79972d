#pragma once
// The reason a photometric file could not be read, in the user's words:
// the readers give a short English reason (ReadResult::error) for logs and
// tools; a window shows this text of it.
#include <string>

namespace orvia::luminaires {

// The Czech text of a reader's reason; a reason without one of its own
// (the system's words on a file that cannot be opened) stands as given.
std::string ReadFailureText(const std::string& reason);

}  // namespace orvia::luminaires
