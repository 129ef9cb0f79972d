#include "calc/data/tests/data_file_fixture.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace orvia::calc::testing {

namespace fs = std::filesystem;

std::string SourceDataFolder() { return (fs::path(ORVIA_SOURCE_DIR) / "data").string(); }

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ToLf(std::string bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out += bytes[i];
    }
    return out;
}

void DataFolderTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    folder_ = (fs::temp_directory_path() / ("orvia_calcdata_" + std::to_string(::getpid()) + "_" + name)).string();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
}

void DataFolderTest::TearDown() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

std::string DataFolderTest::Write(const std::string& name, const std::string& bytes) {
    const fs::path path = fs::path(folder_) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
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
    EXPECT_EQ(messages_.shown.size(), 1u);
    if (messages_.shown.empty()) return {};
    EXPECT_EQ(messages_.shown.front().icon, MsgIcon::Error);
    return messages_.shown.front().text;
}

}  // namespace orvia::calc::testing
