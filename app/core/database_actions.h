#pragma once
// What the manufacturer-database tree and the database dialog do, without
// their windows: which action an item asks for, how the table editor is
// started on a workbook, the rows of the dialog's luminaire grid, the LDT
// export of grid rows.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "luminaires/database_tree.h"
#include "luminaires/manufacturer_db.h"
#include "luminaires/record_texts.h"
#include "luminaires/workbook_names.h"

namespace orvia {
class MessageHost;
}

namespace orvia::shell {

// ---------------------------------------------------------------- tree items

// What a double-click on a database-tree item does. Only manufacturer
// leaves act; the roots (which have children) do nothing.
enum class DatabaseTreeAction {
    None,
    OpenDatabaseDialog,  // luminaire manufacturer: the modeless database dialog
    EditWorkbook,        // the table editor on the workbook's first sheet
    EditLampSheet,       // the table editor on the workbook's "Lamps$" sheet
};

// `rootData` is the item data of the leaf's parent (1 luminaires, 2 light
// sources), 0 for a root item.
DatabaseTreeAction ActionForDoubleClick(int rootData, bool hasChildren);
DatabaseTreeAction ActionForRightDoubleClick(int rootData, bool hasChildren);

// ---------------------------------------------------------------- table editor

inline constexpr const char* kTabuloProgram = "tabulo";
inline constexpr const char* kTabuloLampSheetOption = "-tabulka:Lamps$";

// A start of the table editor: the program and its arguments, passed to
// the process one by one (no shell reads them, so a path with blanks or
// quotes stays one argument), and the parameter text the failure message
// names.
struct TabuloStart {
    std::string program;
    std::vector<std::string> arguments;
    std::string messageParameter;
};

// Who starts the table editor; each names the workbook in its own way in
// the failure message.
enum class TabuloCaller {
    TreeLampSheet,  // double-click on a light-source manufacturer: sheet "Lamps$", plain path
    TreeWorkbook,   // right double-click on a manufacturer: the quoted path
    DialogEdit,     // the database dialog's "Editovat": plain path
};

// The program folder's "tabulo" on the workbook.
TabuloStart TabuloFor(TabuloCaller caller, const std::string& programFolder, const std::string& workbookPath);

// 61854 "Program %s nelze spustit s parametrem %s !" for a failed start.
std::string TabuloFailureText(const TabuloStart& start);

// The workbook of a manufacturer as every loader opens it.
std::string WorkbookPathOf(const luminaires::DataLocation& where, long number);

// ---------------------------------------------------------------- luminaire grid

// Texts of one luminaire row of the database dialog's grid.
struct LuminaireGridRow {
    long record = 0;  // "Věta"; 0 when it cannot be read
    std::string type, name, protection, source, efficiency, size;
};

// Column texts of the header row (7 columns, the last without a header).
std::vector<std::string> LuminaireGridHeaders();

// Cell formatting rules of the grid.
std::string ProtectionText(const std::string& protection);   // "20" -> "IP20", "IP65" stays
std::string EfficiencyText(const std::string& efficiency);   // "72" -> "72%", 0 -> ""
std::string SizeText(const std::string& overallSize);        // "600;600;80" -> "600x600x80", "200;0;120" -> "Fi200x120"
std::string SourceText(const std::string& lampCount, const std::string& power);  // "2x26W"

// Upper case of a text as the filter compares it (Czech letters included).
std::string FilterUpper(std::string_view text);

// One row of "Luminaires$"; nullopt when its "Typ" cannot be read or it does
// not match the filter (already upper case; empty matches everything).
std::optional<LuminaireGridRow> MakeGridRow(const luminaires::RowLookup& row, const std::string& upperFilter);

struct LuminaireGrid {
    bool ok = false;
    int messageId = 0;    // 61446, 61447, or 0 with the query text for an empty sheet
    std::string message;  // the warning to show when not ok
    std::vector<LuminaireGridRow> rows;
};

// The luminaires of a workbook, filtered by "Typ" and "Název".
LuminaireGrid ReadLuminaireGrid(const std::string& workbookPath, const std::string& filter);

// ---------------------------------------------------------------- LDT export

struct ExportRow {
    int gridRow = 0;  // 1 for the first luminaire row
    long record = 0;  // 0 or less: the row is skipped
};

struct LdtExportJob {
    luminaires::WorkbookAccess access;  // its messages show load failures and the write question
    long workbook = 0;
    std::string manufacturer;  // line 1 of every file
    bool numbered = true;      // "Číslovat"
    // The save dialog for the first file, with the proposed name; nullopt
    // when the user cancels. It asks before replacing a file.
    std::function<std::optional<std::string>(const std::string& proposedName)> chooseFirstFile;
};

struct LdtExportReport {
    std::vector<std::string> written;
    bool cancelled = false;
    // Files written without lamp data (the table's 1000 lm): one text each,
    // shown together in one box at the end.
    std::vector<std::string> notices;
};

// Exports the rows in order. Rows after the first go into the first file's
// folder under their proposed name, or the first free variant of it: an
// existing file is never replaced without the user's word. A failed write
// asks 61920 (OK goes on, Cancel ends the export).
LdtExportReport ExportLuminaires(const std::vector<ExportRow>& rows, const LdtExportJob& job);

// Whether the dialog offers "Import LDT" and "Import IES" for a workbook.
// An import changes the workbook's bytes: one that this start verified
// would then be refused at the next start, so for it the import is a
// maintainer's step (tool import, then a new SERIAL) and the buttons stay
// disabled with that explanation as their tooltip. A workbook that no
// verification covers takes imports.
struct ImportOffer {
    bool enabled = false;
    std::string tooltip;  // empty when enabled
};
ImportOffer ImportOfferFor(long workbook, const luminaires::VerifiedWorkbooks* verified);

}  // namespace orvia::shell
