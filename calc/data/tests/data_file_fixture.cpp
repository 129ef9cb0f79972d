/*
 * Implements the scratch-folder fixture: tests put made-up or shipped files into the folder, run a
 * reader on it, and then inspect the messages the recording host collected.
 */
#include "calc/data/tests/data_file_fixture.h"

#include <fstream>
#include <iterator>

namespace orvia::calc::testing {

namespace fs = std::filesystem;

std::string SourceDataFolder() { return (fs::path(ORVIA_SOURCE_DIR) / "data").string(); }

std::string ReadBytes(const fs::path& path) {
    // Binary mode keeps CR LF pairs as they are, which the line-end tests depend on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ToLf(std::string bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Drops a CR only when LF follows; a lone CR stays.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out += bytes[i];
    }
    return out;
}

std::string DataFolderTest::Write(const std::string& name, const std::string& bytes) {
    return temp_.Write(name, bytes);
}

std::string DataFolderTest::CopyShipped(const std::string& name, bool lf) {
    std::string bytes = ReadBytes(fs::path(SourceDataFolder()) / name);
    EXPECT_FALSE(bytes.empty()) << "no shipped " << name;
    if (lf) bytes = ToLf(bytes);
    Write(name, bytes);
    return bytes;
}

std::vector<std::string> DataFolderTest::Messages() const {
    std::vector<std::string> texts;
    for (const auto& shown : messages_.shown) texts.push_back(shown.text);
    return texts;
}

std::string DataFolderTest::OnlyMessage() const {
    // Does not stop the test: with several messages the first is still returned, with none an
    // empty text.
    EXPECT_EQ(messages_.shown.size(), 1u);
    if (messages_.shown.empty()) return {};
    EXPECT_EQ(messages_.shown.front().icon, MsgIcon::Error);
    return messages_.shown.front().text;
}

}  // namespace orvia::calc::testing
