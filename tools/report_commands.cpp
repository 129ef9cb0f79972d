// orvia-tool html: the HTML report of a project, as the program's
// "Export do HTML" writes it, without a window. The manufacturer workbooks
// of the data folder serve the luminaires as in the program.
#include <ctime>
#include <iostream>
#include <memory>

#include "app/core/app_settings.h"
#include "app/core/luminaire_startup.h"
#include "document/document.h"
#include "luminaires/manufacturers_table.h"
#include "platform/settings_store.h"
#include "report/core/html_export.h"
#include "tools/console_host.h"
#include "tools/tool_command.h"
#include "tools/tool_document.h"

namespace orvia::tool {
namespace {

struct HtmlArgs {
    std::string file, data, out;
};

bool ParseHtmlArgs(const std::vector<std::string>& args, HtmlArgs& a) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& s = args[k];
        if (s == "--data" && k + 1 < args.size())
            a.data = args[++k];
        else if (s.starts_with("--"))
            return false;
        else if (a.file.empty())
            a.file = s;
        else if (a.out.empty())
            a.out = s;
        else
            return false;
    }
    return !a.file.empty() && !a.data.empty() && !a.out.empty();
}

// The manufacturers' names of the data folder, as the program's database
// tree reads them for the document; none when that workbook cannot be read
// (the manufacturers are then named by their numbers).
void LoadManufacturerNames(document::COrviaDoc& doc, const luminaires::DataLocation& where) {
    luminaires::ManufacturersTable table;
    if (table.Open(where)) table.AllRows(doc.ManufacturerNumbers, doc.ManufacturerNames);
}

report::HtmlTime LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min};
}

int RunHtml(const std::vector<std::string>& args) {
    HtmlArgs a;
    if (!ParseHtmlArgs(args, a)) {
        std::cerr << "usage: orvia-tool html FILE.orv --data DIR OUT.htm\n";
        return 2;
    }
    if (!DataFolderExists(a.data)) return 1;
    StderrMessages messages;
    MemorySettingsStore store;
    shell::AppSettings settings;
    settings.PathData = shell::WithTrailingSeparator(a.data);
    shell::LuminaireStartup startup = shell::VerifyWorkbooksAndMakeLoader(settings, store, &messages);
    if (!startup.message.empty()) std::cerr << startup.message << "\n";
    if (startup.fatal || !startup.loader) return 1;
    document::NullDocumentHost window;
    document::COrviaDoc doc(store, *startup.loader, Host{&messages, nullptr, nullptr, nullptr}, window,
                            [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    // Named as the program names them, before the file is read.
    LoadManufacturerNames(doc, {settings.PathData, settings.DataPrefix});
    if (!doc.OnOpenDocument(a.file)) return 1;
    report::HtmlExportInput input;
    input.time = LocalTime();
    input.dataFolder = a.data;
    const Status written = report::WriteHtmlFile(a.out, report::HtmlFileBytes(report::BuildHtmlReport(doc, input)));
    if (!written) {
        std::cerr << written.Message() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

std::vector<ToolCommand> ReportCommands() {
    return {{"html", "html FILE.orv --data DIR OUT.htm",
             "write the HTML report of every room, as the program's \"Export do HTML\" does", RunHtml}};
}

}  // namespace orvia::tool
