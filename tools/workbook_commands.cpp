// orvia-tool commands that change or read the manufacturer databases of a
// data folder: rebuilding the index database, importing photometric files
// into a workbook and exporting a workbook record as an EULUMDAT file.
#include <iostream>
#include <string>

#include "cipher/verify_key.h"
#include "luminaires/index_rebuild.h"
#include "luminaires/manufacturers_table.h"
#include "luminaires/verification.h"
#include "luminaires/workbook_export.h"
#include "luminaires/workbook_import.h"
#include "luminaires/workbook_names.h"
#include "platform/format.h"
#include "tools/tool_command.h"
#include "tools/tool_document.h"

namespace orvia::tool {
namespace {

// The log pane of the program, on standard output.
class StdoutLog : public LogHost {
public:
    using LogHost::AddLine;
    using LogHost::AddText;
    void AddLine(const std::string& text) override {
        if (started_) std::cout << "\n";
        std::cout << text;
        started_ = true;
    }
    void AddText(const std::string& text) override { std::cout << text; }
    void Clear() override {}
    ~StdoutLog() override {
        if (started_) std::cout << "\n";
    }

private:
    bool started_ = false;
};

luminaires::DataLocation Location(const std::string& folder) { return {folder, luminaires::kDataFilePrefix}; }

bool ParseNumber(const std::string& text, long& value) {
    try {
        std::size_t used = 0;
        value = std::stol(text, &used);
        return used == text.size() && value > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The workbook of manufacturer `number`; reports a missing one.
bool FindWorkbook(const luminaires::DataLocation& where, long number, luminaires::WorkbookFile& file) {
    file = luminaires::ResolveWorkbook(where, number);
    if (!file.Found()) {
        std::cerr << "no workbook " << file.padded << "\n";
        return false;
    }
    if (file.Ambiguous()) std::cerr << "warning: " << luminaires::AmbiguityNote(file) << "\n";
    return true;
}

int RunRebuildIndex(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: orvia-tool rebuild-index DATA_DIR\n";
        return 2;
    }
    StderrMessages messages;
    luminaires::IndexRebuildResult result;
    {
        StdoutLog log;
        result = luminaires::RebuildIndexDatabase(Location(args[0]), Host{&messages, &log, nullptr, nullptr});
    }
    return result.ok ? 0 : 1;
}

int RunImport(const std::vector<std::string>& args) {
    long number = 0;
    if (args.size() != 3 || !ParseNumber(args[1], number)) {
        std::cerr << "usage: orvia-tool import DATA_DIR N FILE.ldt|FILE.ies\n";
        return 2;
    }
    const luminaires::DataLocation where = Location(args[0]);
    luminaires::WorkbookFile file;
    if (!FindWorkbook(where, number, file)) return 1;
    const auto result = luminaires::ImportPhotometricFile(file.path, args[2], nullptr);
    if (!result.ok) {
        std::cerr << result.message << "\n";
        return 1;
    }
    for (const std::string& warning : result.warnings) std::cerr << "warning: " << warning << "\n";
    std::cout << Format("%s: record %ld-%ld, intensity sheet %s%s\n", args[2].c_str(), number,
                        static_cast<long>(result.recordNo), result.table.c_str(),
                        result.tableCreated ? " (new)" : "");
    for (const std::string& column : result.columnsAdded) std::cout << "column " << column << " added\n";
    // The workbook's bytes changed, so its stored serial no longer matches.
    std::cout << "the SERIAL of manufacturer " << number << " must be renewed (orvia-tool serial " << args[0] << " "
              << number << ")\n";
    return 0;
}

// Line 1 of the file: the manufacturer's name, or its number when the
// manufacturers' workbook does not name it.
std::string ManufacturerName(const luminaires::DataLocation& where, long number) {
    luminaires::ManufacturersTable table;
    if (table.Open(where) && table.Find(number)) {
        if (auto name = table.Name(); name && !name->empty()) return *name;
    }
    return Format("%ld", number);
}

int RunExport(const std::vector<std::string>& args) {
    long number = 0, record = 0;
    if (args.size() != 4 || !ParseNumber(args[1], number) || !ParseNumber(args[2], record)) {
        std::cerr << "usage: orvia-tool export DATA_DIR N RECORD OUT.ldt\n";
        return 2;
    }
    const luminaires::DataLocation where = Location(args[0]);
    luminaires::WorkbookFile file;
    if (!FindWorkbook(where, number, file)) return 1;
    // A maintainer's tool exports the workbook as it is on disk (a fresh
    // import has not got its serial yet), but says when it would not pass.
    const auto check = luminaires::VerifyWorkbooks(where, DefaultVerifyKey(), {number});
    if (!check.Ok()) {
        std::cerr << Format("warning: workbook %ld does not pass the verification (%s)\n", number,
                            luminaires::DescribeFailure(check.failure));
    }
    luminaires::VerifiedWorkbooks trusted;
    for (const auto& present : luminaires::ListManufacturerWorkbooks(where)) trusted.Add(present.number, present.path);
    const luminaires::WorkbookAccess access{where, &trusted, nullptr};
    const auto result =
        luminaires::ExportWorkbookRecord(access, number, record, ManufacturerName(where, number), args[3]);
    if (!result.ok) {
        std::cerr << result.message << "\n";
        return 1;
    }
    if (!result.notice.empty()) std::cerr << "warning: " << result.notice << "\n";
    std::cout << "written: " << args[3] << "\n";
    return 0;
}

}  // namespace

std::vector<ToolCommand> WorkbookCommands() {
    return {
        {"rebuild-index", "rebuild-index DATA_DIR",
         "rebuild the index database of the manufacturer workbooks and print its log", RunRebuildIndex},
        {"import", "import DATA_DIR N FILE.ldt|FILE.ies",
         "import a photometric file into manufacturer N's workbook as a new luminaire", RunImport},
        {"export", "export DATA_DIR N RECORD OUT.ldt",
         "write luminaire RECORD of manufacturer N's workbook as an EULUMDAT file (never replaces OUT)", RunExport},
    };
}

}  // namespace orvia::tool
