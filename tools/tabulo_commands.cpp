// orvia-tool commands of the table editor's core: evaluating a formula and
// listing, dumping and importing tables through the table document.
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "platform/format.h"
#include "platform/paths.h"
#include "tableeditor/core/excel_export.h"
#include "tableeditor/core/formula_parser.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/style_workbook.h"
#include "tableeditor/core/row_style.h"
#include "tableeditor/core/table_document.h"
#include "tableeditor/core/table_export.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/text_utils.h"
#include "tools/tool_command.h"

namespace orvia::tool {
namespace {

int RunFormula(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: orvia-tool formula \"FORMULA\" [X]\n";
        return 2;
    }
    double x = 0;
    if (args.size() == 2 && !ParseDouble(args[1], x)) {
        std::cerr << "X is no number: " << args[1] << "\n";
        return 2;
    }
    tabulo::CFormulaParser parser;
    int position = 0;
    std::string text;
    const double value = parser.Evaluate(args[0], x, position, text);
    if (position > 0) {
        std::cerr << text << "\n";
        return 1;
    }
    std::cout << Format("%.15g", value) << text << "\n";
    return 0;
}

// A pack beside the tool (Czech unless asked), so that messages and names
// read as the program's.
bool LoadPack(const std::string& language = "cs") {
    const auto packs = tabulo::FindLanguagePacks(JoinPath(ProgramFolder(), "tabulo"));
    for (const auto& p : packs) {
        tabulo::LanguagePack pack;
        if (p.code == language && tabulo::LanguagePack::Load(p.path, pack).ok()) {
            tabulo::SetCurrentPack(std::move(pack));
            return true;
        }
    }
    return false;
}

// The named styles shipped with each language.
std::map<std::string, std::string> ShippedStyles(const std::string& language) {
    if (language == "cs") {
        return {{"Nadpis", "000000|ffff99|T|2"}, {"Zvýraznění", "c00000||T|0"}, {"Poznámka", "606060||K|-1"},
                {"Skupina", "|dde8f5|T|0"}};
    }
    return {{"Heading", "000000|ffff99|T|2"}, {"Highlight", "c00000||T|0"}, {"Note", "606060||K|-1"},
            {"Group", "|dde8f5|T|0"}};
}

// Picks the table of a given name, else the first.
class NamedChooser : public tabulo::TableChooser {
public:
    explicit NamedChooser(std::string name) : name_(std::move(name)) {}
    int Choose(const std::vector<std::string>& tables, const std::string&) override {
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (tables[i] == name_ || tables[i] == name_ + "$") return static_cast<int>(i);
        }
        return tables.empty() ? -1 : 0;
    }

private:
    std::string name_;
};

constexpr int kMsgTextCannotCarry = 1175;  // the cells a text table cannot hold

int Fail(const orvia::Status& status) {
    std::cerr << (status.Message().empty() ? "cancelled" : status.Message()) << "\n";
    return 1;
}

tabulo::DocumentServices ToolServices(const tabulo::COptions& options) {
    tabulo::DocumentServices services;
    services.options = &options;
    services.editLock = false;  // the tool never locks what it reads
    return services;
}

// table export FILE TABLE --text|--html|--xls OUT [SEPARATOR]: the exports
// of the table view on a workbook's table (the style column hidden).
int RunExport(const std::vector<std::string>& args, const tabulo::COptions& options) {
    const std::string& kind = args[3];
    if (kind != "--text" && kind != "--html" && kind != "--xls") return 2;
    tabulo::TableDocument doc(ToolServices(options));
    std::string table = args[2];
    if (orvia::Status s = doc.Open(args[1], table); !s) return Fail(s);
    tabulo::TableView view;
    view.Fill(doc.Table());
    view.SetTableName(doc.TableName());
    const std::string& out = args[4];
    orvia::Status s;
    if (kind == "--text") {
        // TAB by default, as the import reads; the format has no quoting, so a
        // field holding the separator or a line break is refused, not split.
        const std::string separator = args.size() > 5 ? tabulo::SeparatorFromDialog(args[5]) : "\t";
        const std::vector<std::string> places = tabulo::TextExportConflicts(view.Grid(), separator, options);
        if (!places.empty()) return Fail(tabulo::Failure(kMsgTextCannotCarry, {tabulo::JoinStrings("; ", places)}));
        s = tabulo::WriteTextExport(out, view.Grid(), separator, options, doc.TableName(), nullptr);
    } else if (kind == "--html") {
        tabulo::HtmlExportLook look;
        look.options = &options;
        look.widths = tabulo::DefaultColumnWidths(view.Grid());
        s = tabulo::WriteHtmlExport(out, view.Grid(), look, doc.TableName(), nullptr);
    } else {
        tabulo::ExcelExportServices services;
        services.options = &options;
        services.columnWidths = tabulo::DefaultColumnWidths(view.Grid());
        // Without a person to ask: an existing sheet of the name is replaced.
        class Replace : public orvia::MessageHost {
        public:
            orvia::MsgAnswer ShowMessage(const std::string&, orvia::MsgIcon, orvia::MsgButtons) override {
                return orvia::MsgAnswer::Yes;
            }
        } replace;
        services.messages = &replace;
        s = tabulo::ExportToExcel(*tabulo::MakeWorkbookFileExcel(), view.Grid(), out, doc.TableName(), services);
    }
    return s ? 0 : Fail(s);
}

// "--separator SEP" anywhere among the arguments: the text import's field
// separator (TAB when not given; the word of string 1393 is a TAB too).
std::vector<std::string> TakeSeparator(const std::vector<std::string>& given, std::string& separator) {
    std::vector<std::string> rest;
    separator = "\t";
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (given[i] == "--separator" && i + 1 < given.size()) {
            separator = tabulo::SeparatorFromDialog(given[++i]);
        } else {
            rest.push_back(given[i]);
        }
    }
    return rest;
}

int RunTable(const std::vector<std::string>& given) {
    std::string separator;
    LoadPack();
    const tabulo::COptions options;
    std::vector<std::string> args = TakeSeparator(given, separator);
    const std::string sub = args.empty() ? std::string() : args[0];
    if (sub == "list" && args.size() == 2) {
        if (std::error_code ec; !std::filesystem::is_regular_file(args[1], ec)) {
            std::cerr << "cannot open " << args[1] << ": no such file\n";
            return 1;
        }
        tabulo::TableDocument doc(ToolServices(options));
        std::vector<std::string> tables;
        if (orvia::Status s = doc.ListTables(args[1], tables); !s) return Fail(s);
        for (const auto& t : tables) std::cout << t << "\n";
        return 0;
    }
    if (sub == "dump" && args.size() == 3) {
        tabulo::TableDocument doc(ToolServices(options));
        std::string table = args[2];
        if (orvia::Status s = doc.Open(args[1], table); !s) return Fail(s);
        const tabulo::TableData& t = doc.Table();
        for (int c = 0; c < t.ColumnCount(); ++c) std::cout << (c ? "\t" : "") << t.headers[static_cast<std::size_t>(c)];
        std::cout << "\n";
        for (const auto& row : t.rows) {
            for (int c = 0; c < t.ColumnCount(); ++c) {
                const auto i = static_cast<std::size_t>(c);
                std::cout << (c ? "\t" : "") << (i < row.size() ? tabulo::DisplayText(row[i], t.columns[i], options) : "");
            }
            std::cout << "\n";
        }
        return 0;
    }
    if (sub == "import" && (args.size() == 3 || args.size() == 4)) {
        NamedChooser chooser(args.size() == 4 ? args[3] : std::string());
        tabulo::DocumentServices services = ToolServices(options);
        services.chooser = &chooser;
        tabulo::TableDocument doc(services);
        if (orvia::Status s = doc.Import(args[1], separator); !s) return Fail(s);
        if (args.size() == 4) doc.RenameTable(args[3]);
        if (orvia::Status s = doc.Save(args[2]); !s) return Fail(s);
        std::cout << args[2] << ": " << doc.TableName() << ", " << doc.Table().RowCount() << "\n";
        return 0;
    }
    if (sub == "export" && (args.size() == 5 || args.size() == 6)) {
        const int rc = RunExport(args, options);
        if (rc != 2) return rc;
    }
    if (sub == "styles" && args.size() == 3) {
        if (!LoadPack(args[2])) {
            std::cerr << "no language pack " << args[2] << "\n";
            return 1;
        }
        // A link is followed (the link stays, its file is made anew); only
        // a regular file is replaced, never a folder or a device.
        std::error_code ec;
        std::string out = args[1];
        if (std::filesystem::is_symlink(out, ec)) out = std::filesystem::weakly_canonical(out, ec).string();
        const auto status = std::filesystem::status(out, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            std::cerr << "not a regular file: " << args[1] << "\n";
            return 1;
        }
        std::filesystem::remove(out, ec);
        if (orvia::Status s = tabulo::CreateStyleWorkbook(out, ShippedStyles(args[2])); !s) return Fail(s);
        return 0;
    }
    std::cerr << "usage: orvia-tool table list FILE | dump FILE TABLE"
                 " | import IN.txt|IN.dbf|IN.mdb OUT.xls [TABLE] [--separator SEP]"
                 " | styles OUT.xls LANGUAGE"
                 " | export FILE TABLE --text|--html|--xls OUT [SEPARATOR]\n";
    return 2;
}

}  // namespace

std::vector<ToolCommand> TabuloCommands() {
    return {
        {"formula", "formula \"FORMULA\" [X]", "evaluate a table-editor formula with X (default 0)", RunFormula},
        {"table", "table list|dump|import|export ...", "list, dump (TAB-separated), import or export tables", RunTable},
    };
}

}  // namespace orvia::tool
