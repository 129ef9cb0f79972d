#pragma once
// Reads a whole photometric file; one that cannot be read shows 61446
// ("Nelze otevřít soubor %s ! (existuje ?)") with its path when a message
// host is given.
#include <string>

namespace orvia {
class MessageHost;
}

namespace orvia::luminaires {

bool ReadPhotometricFile(const std::string& path, std::string& bytes, MessageHost* messages);

}  // namespace orvia::luminaires
