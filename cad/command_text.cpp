/*
 * Cleans texts before they are typed as command arguments.
 */
#include "cad/command_text.h"

namespace orvia::cad {

std::string BlankControls(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Where char is signed, bytes above 127 are negative and would pass as below 32.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    return out;
}

std::string QuotedCadPath(const std::string& path) {
    std::string out = "\"";
    for (char c : BlankControls(path))
        if (c != '"') out += c;
    return out + "\"";
}

}  // namespace orvia::cad
