#include "tableeditor/core/text_table.h"

#include <sstream>

#include <algorithm>

#include "dbaccess/xls/xls_workbook.h"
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
// One pass over the line: a line of a million short fields is read in
// time in proportion to its length (cutting each field off the front of
// the line moved the rest every time).
std::vector<std::string> Fields(const std::string& line, const std::string& separator) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (from < line.size()) {
        const std::size_t at = line.find(separator, from);
        if (at == std::string::npos) {
            fields.push_back(line.substr(from));
            break;
        }
        fields.push_back(line.substr(from, at - from));
        from = at + separator.size();
    }
    return fields;
}

constexpr int kMsgTooManyCells = 1173;  // path, cells, most
constexpr int kMsgTextTooLong = 1174;   // column, row, characters, most

// The column as the grid shows it: its header, else its number.
std::string ColumnLabel(const std::vector<std::string>& headers, std::size_t column) {
    if (column < headers.size() && !headers[column].empty()) return headers[column];
    return std::to_string(column + 1);
}

// Characters as a workbook cell counts them (UTF-16 units) in a text that
// TextFromFile made valid UTF-8: one per lead byte, two for a character
// beyond the 16-bit range. A short text needs no count.
std::size_t CellCharacters(const std::string& utf8) {
    if (utf8.size() <= korvel::xls::kMaxCellTextLength) return utf8.size();
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// A workbook sheet's limits, checked on the text before the table is
// built: the cells of the header and the rows (as every sheet limit counts
// them, up to the longest line), and the characters of each field.
orvia::Status CheckSheetLimits(const std::string& text, const std::string& separator, const std::string& path) {
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> headers;
    std::size_t lines = 0, columns = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> fields = Fields(line, separator);
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const std::size_t characters = CellCharacters(fields[c]);
            if (characters > korvel::xls::kMaxCellTextLength)
                return Failure(kMsgTextTooLong, {ColumnLabel(headers, c), std::to_string(lines), std::to_string(characters),
                                                 std::to_string(korvel::xls::kMaxCellTextLength)});
        }
        if (lines == 0) headers = fields;
        columns = std::max(columns, fields.size());
        ++lines;
    }
    if (columns != 0 && lines > korvel::xls::kMaxSheetCells / columns)
        return Failure(kMsgTooManyCells, {path, std::to_string(lines * columns),
                                          std::to_string(korvel::xls::kMaxSheetCells)});
    return {};
}

TableData ReadText(const std::string& text, const std::string& separator);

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
    return ReadText(TextFromFile(bytes), separator);
}

namespace {

// Text columns for the fields of a row wider than the header; the rows read
// so far grow once, not once for each new column.
void WidenTo(TableData& table, std::size_t columns) {
    table.headers.resize(columns);
    table.columns.resize(columns, CColumnInfo(kTypeText, 255, kDefaultDecimals));
    for (auto& row : table.rows) row.resize(columns);
}

TableData ReadText(const std::string& text, const std::string& separator) {
    TableData table;
    std::istringstream in(text);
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
        if (fields.size() > table.columns.size()) WidenTo(table, fields.size());
        std::vector<TableCell> row(table.columns.size());
        for (std::size_t c = 0; c < fields.size(); ++c) row[c].text = fields[c];
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace

orvia::Status ReadTextTableFile(const std::string& path, const std::string& separator, TableData& table) {
    // A FIFO or a device named as a text file is refused, not waited on.
    std::vector<std::uint8_t> bytes;
    if (separator.empty() || !orvia::ReadFileBytes(path, bytes)) return Failure(1162, {path});
    const std::string text = TextFromFile(std::string(bytes.begin(), bytes.end()));
    bytes = {};
    // Refused before anything is built: a table the workbook could not hold
    // would take gigabytes here and leave a sheet no reader opens.
    if (orvia::Status s = CheckSheetLimits(text, separator, path); !s) return s;
    table = ReadText(text, separator);
    return {};
}

}  // namespace tabulo
