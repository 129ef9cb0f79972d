// orvia-tool commands that read databases through CData.
#include <iostream>

#include "dbaccess/cdata.h"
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

int RunTables(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: orvia-tool db-tables FILE [TYPE]\n";
        return 2;
    }
    CData db;
    if (!db.Open(args[0], args.size() > 1 ? args[1] : "", 0, 1)) {
        std::cerr << "cannot open " << args[0] << "\n";
        return 1;
    }
    for (const auto& name : db.m_saTables) std::cout << name << "\n";
    return 0;
}

int RunDump(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3) {
        std::cerr << "usage: orvia-tool db-dump FILE TABLE [TYPE]\n";
        return 2;
    }
    CData db;
    if (!db.Open(args[0], args.size() > 2 ? args[2] : "", 0, 1)) {
        std::cerr << "cannot open " << args[0] << "\n";
        return 1;
    }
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
        {"db-tables", "db-tables FILE [TYPE]", "list the tables of a database (TYPE e.g. \"Excel 8.0\")", RunTables},
        {"db-dump", "db-dump FILE TABLE [TYPE]", "print a table as comma-separated text", RunDump},
    };
}

}  // namespace orvia::tool
