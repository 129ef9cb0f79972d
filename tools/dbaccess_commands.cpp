// orvia-tool commands that read databases through CData.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "dbaccess/cdata.h"
#include "platform/text.h"
#include "tools/tool_command.h"

namespace orvia::tool {

namespace {

// A field as CSV: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The type of a database named without one, from its file name: a
// workbook by ".xls", a dBASE table (or a folder of them) by ".dbf" or a
// folder; anything else is opened as an Access file, known by its
// signature.
std::string TypeOf(const std::string& path) {
    const std::string extension = orvia::AsciiLower(std::filesystem::path(path).extension().string());
    std::error_code ec;
    if (extension == ".xls") return "Excel 8.0";
    if (extension == ".dbf" || std::filesystem::is_directory(path, ec)) return "dBASE IV";
    return "";
}

// Opens the database of args (FILE and, at typeIndex, an optional TYPE);
// false after the reason on stderr.
bool OpenDatabase(CData& db, const std::vector<std::string>& args, std::size_t typeIndex) {
    const std::string type = args.size() > typeIndex ? args[typeIndex] : TypeOf(args[0]);
    if (db.Open(args[0], type, 0, 1)) return true;
    std::cerr << "cannot open " << args[0];
    if (db.m_lastError.IsSet()) std::cerr << ": " << db.m_lastError.description;
    std::cerr << "\n";
    return false;
}

int RunTables(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: orvia-tool db-tables FILE [TYPE]\n";
        return 2;
    }
    CData db;
    if (!OpenDatabase(db, args, 1)) return 1;
    for (const auto& name : db.m_saTables) std::cout << name << "\n";
    return 0;
}

int RunDump(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3) {
        std::cerr << "usage: orvia-tool db-dump FILE TABLE [TYPE]\n";
        return 2;
    }
    CData db;
    if (!OpenDatabase(db, args, 2)) return 1;
    if (!db.OpenTable(args[1])) {
        std::cerr << "cannot open table " << args[1] << "\n";
        return 1;
    }
    for (int c = 0; c < db.m_nColCount; ++c) std::cout << (c ? "," : "") << CsvField(db.m_saColNames[c]);
    std::cout << "\n";
    std::string text;
    for (int r = 0; r < db.m_nRowCount; ++r) {
        for (int c = 0; c < db.m_nColCount; ++c) {
            db.GetStringValue(c, text, r, -1);
            std::cout << (c ? "," : "") << CsvField(text);
        }
        std::cout << "\n";
    }
    return 0;
}

}  // namespace

std::vector<ToolCommand> DbaccessCommands() {
    return {
        {"db-tables", "db-tables FILE [TYPE]", "list the tables of a database (TYPE e.g. \"Excel 8.0\"; without it, from the name: .xls, .dbf or a folder, else Access)", RunTables},
        {"db-dump", "db-dump FILE TABLE [TYPE]", "print a table as comma-separated text", RunDump},
    };
}

}  // namespace orvia::tool
