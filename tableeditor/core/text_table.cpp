#include "tableeditor/core/text_table.h"

#include <sstream>

#include "platform/archive.h"
#include "platform/cp1250.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/text_utils.h"

namespace tabulo {

namespace {

bool IsValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        if (extra == 9 || i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

// The fields of a line: a separator at the very end gives no further field.
std::vector<std::string> Fields(std::string line, const std::string& separator) {
    std::vector<std::string> fields;
    while (!line.empty()) fields.push_back(SplitToken(line, separator));
    return fields;
}

}  // namespace

std::string TextFromFile(const std::string& bytes) {
    return IsValidUtf8(bytes) ? bytes : orvia::Cp1250ToUtf8(bytes);
}

void ParseTextHeader(const std::string& field, std::string& name, CColumnInfo& info) {
    info = CColumnInfo(kTypeMemo, 256, kDefaultDecimals);
    name = field;
    const std::size_t at = field.find('@');
    if (at == std::string::npos) return;
    const std::string typeText = field.substr(at + 1);
    const int type = DaoTypeFromName(typeText);
    if (type < 0) return;
    name = field.substr(0, at);
    info.type = type;
    info.decimals = DecimalsFromTypeName(typeText);
}

TableData ReadTextTable(const std::string& bytes, const std::string& separator) {
    TableData table;
    std::istringstream in(TextFromFile(bytes));
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> fields = Fields(line, separator);
        if (header) {
            for (const std::string& f : fields) {
                std::string name;
                CColumnInfo info;
                ParseTextHeader(f, name, info);
                table.AddColumn(std::move(name), std::move(info));
            }
            header = false;
            continue;
        }
        while (fields.size() > table.columns.size()) table.AddColumn("", CColumnInfo(kTypeText, 255, kDefaultDecimals));
        std::vector<TableCell> row(table.columns.size());
        for (std::size_t c = 0; c < fields.size(); ++c) row[c].text = fields[c];
        table.rows.push_back(std::move(row));
    }
    return table;
}

orvia::Status ReadTextTableFile(const std::string& path, const std::string& separator, TableData& table) {
    // A FIFO or a device named as a text file is refused, not waited on.
    std::vector<std::uint8_t> bytes;
    if (separator.empty() || !orvia::ReadFileBytes(path, bytes)) return Failure(1162, {path});
    table = ReadTextTable(std::string(bytes.begin(), bytes.end()), separator);
    return {};
}

}  // namespace tabulo
