// orvia-tool commands of the verification cipher: lets a maintainer make
// the verification text of a manufacturer workbook.
#include <cstdint>
#include <iostream>
#include <vector>

#include "cipher/korvel_gen.h"
#include "cipher/verify_key.h"
#include "platform/archive.h"
#include "platform/text.h"
#include "tools/tool_command.h"

namespace orvia::tool {

// The key file holds the 512 key letters; line ends and blanks around them
// are ignored.
static bool ReadKeyFile(const std::string& path, std::string& key) {
    // Opened as every input is: a FIFO or a device is refused, not waited on.
    std::vector<std::uint8_t> bytes;
    if (const Status read = ReadFileBytes(path, bytes); !read) {
        std::cerr << "cannot read key file " << path << ": " << read.Text() << "\n";
        return false;
    }
    key = Trim(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!IsValidVerifyKey(key)) {
        std::cerr << "key file " << path << " does not hold 512 capital letters\n";
        return false;
    }
    return true;
}

static int RunEncrypt(const std::vector<std::string>& args) {
    const char* usage = "usage: orvia-tool encrypt TEXT [--key-file F]\n";
    std::string text;
    std::string keyFile;
    bool haveText = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--key-file" && i + 1 < args.size()) {
            keyFile = args[++i];
        } else if (!haveText && args[i].rfind("--", 0) != 0) {
            text = args[i];
            haveText = true;
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    if (!haveText) {
        std::cerr << usage;
        return 2;
    }
    std::string key = DefaultVerifyKey();
    if (!keyFile.empty() && !ReadKeyFile(keyFile, key)) return 1;
    CKorvelGen gen;
    gen.SetKey(key.c_str());
    std::cout << gen.Encrypt(text) << "\n";
    return 0;
}

std::vector<ToolCommand> CipherCommands() {
    return {
        {"encrypt", "encrypt TEXT [--key-file F]",
         "encipher TEXT with the verification key (built-in or from F)", RunEncrypt},
    };
}

}  // namespace orvia::tool
