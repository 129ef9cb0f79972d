/*
 * Turns the sample catalogue into database files in one folder, driven by Generator::Run.
 * Catalogue entries become rows of cells, and AddSheet writes them as sheets of an open workbook,
 * matching cells to columns by position alone. Record numbers are simply one-based positions in
 * the catalogue's lists, and they tie together luminaire rows, light source references, picture
 * names and intensity rows. The steps depend on their order, because the manufacturers' workbook
 * takes its serials from workbook files already on disk. The first failure stops the run and
 * leaves its message in the shared result, next to the list of files written up to then.
 */
#include "tools/sample_data/sample_data.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "cipher/verify_key.h"
#include "dbaccess/cdata.h"
#include "luminaires/import_record.h"
#include "luminaires/index_rebuild.h"
#include "luminaires/verification.h"
#include "luminaires/workbook_names.h"
#include "platform/archive.h"
#include "platform/cp1250.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "tools/sample_data/sample_catalogue.h"
#include "tools/sample_data/sample_pictures.h"

namespace orvia::sample {
namespace {

namespace fs = std::filesystem;
using korvel::DbValue;

// Size in pixels, handed to both the drawing and the JPEG encoder, which must agree on it.
constexpr int kPictureWidth = 96;
constexpr int kPictureHeight = 72;
// The pictures of manufacturer n lie in <folder>/pict/<n>/.
constexpr const char* kPictureFolder = "pict";

// The type is one of the korvel kDb constants; AddSheet derives the declared width from it.
struct Column {
    std::string name;
    int type;
};
using Cells = std::vector<DbValue>;

// Empty text turns into null, which AddSheet skips, so an optional text leaves an empty cell and
// needs no test at the caller.
DbValue Text(const std::string& text) { return text.empty() ? DbValue::Null() : DbValue::Text(text); }
DbValue Int(long value) { return DbValue::Int(value); }
DbValue Real(double value) { return DbValue::Real(value); }

// Sizes 1200, 300 and 60 give "1200;300;60". The reference parameter accepts only arrays of
// exactly three numbers.
std::string Triple(const int (&v)[3]) { return Format("%d;%d;%d", v[0], v[1], v[2]); }
// Record 7 gives "l07.jpg". The picture files and the "Picture" cells both take their names from
// here, which keeps them matching.
std::string PictureName(int record) { return Format("l%02d.jpg", record); }

// One sheet of an open workbook; a null cell stays empty.
bool AddSheet(CData& db, const std::string& name, const std::vector<Column>& columns, const std::vector<Cells>& rows,
              std::string& error) {
    // The columns have to be declared before CreateTable, which makes the sheet from them. Text
    // columns get a width of 255, the other types pass 0.
    for (const Column& c : columns) {
        db.AddColBeforeCreateTable(c.name, c.type, c.type == korvel::kDbText ? 255 : 0, -2);
    }
    if (db.CreateTable(name) != 1) {
        error = "cannot create sheet " + name;
        return false;
    }
    // With no rows the sheet is still created, holding just its columns.
    for (const Cells& row : rows) {
        if (db.AddRow() != 1) {
            error = "cannot add a row to " + name;
            return false;
        }
        // Cell i goes to column i. A row may be shorter than the column list, and its remaining
        // columns then stay empty; cells beyond the last column are dropped.
        for (std::size_t i = 0; i < row.size() && i < columns.size(); ++i) {
            if (row[i].IsNullOrEmpty()) continue;
            if (db.SetValue(static_cast<int>(i), row[i], -1) != 1) {
                error = "cannot write " + columns[i].name + " of " + name;
                return false;
            }
        }
    }
    // A failure on closing counts as a failed write, so success is reported only once the table is
    // closed.
    if (db.CloseTable() != 1) {
        error = "cannot write sheet " + name;
        return false;
    }
    return true;
}

// LuminaireRow fills these columns by position, so a column added, removed or moved here needs the
// same change there. Built once and shared by all makers.
const std::vector<Column>& LuminaireColumns() {
    using namespace korvel;
    static const std::vector<Column> columns = {
        {"Věta", kDbLong},        {"Skupina", kDbLong},         {"Podskupina", kDbLong},
        {"Oddíl", kDbLong},       {"Typ", kDbText},             {"Název", kDbText},
        {"Krytí", kDbText},       {"Blok", kDbText},            {"Hmotnost", kDbDouble},
        {"Tamsel", kDbLong},      {"Výkon", kDbLong},           {"Zdroj", kDbText},
        {"Zdrojů", kDbLong},      {"PodskupinaZdroje", kDbLong}, {"Účinnost", kDbLong},
        {"Picture", kDbText},     {"Prepocet", kDbDouble},      {"RozmCelkové", kDbText},
        {"RozmSvítící", kDbText}, {"Symetrie", kDbLong},        {"KatÚdržby", kDbLong},
        {"ÚhlyClonění", kDbText}, {"Table", kDbText},           {"J0_45_85", kDbText},
        {"J9_45_85", kDbText},    {"ČísloKvx", kDbText},        {"Datum", kDbText},
        {"ImportLamp", kDbText},  {"ImportFile", kDbText},
    };
    return columns;
}

// Gives 26 cells for the 29 columns, so the last three stay empty. For maker 901, record 3, light
// source 2 the derived cells are "L901_03", 901003 and "901-2"; the middle one keeps makers apart
// as long as records stay below 1000. The table argument must be the name of the intensity sheet
// that holds this record.
Cells LuminaireRow(const ManufacturerDesc& m, const LuminaireDesc& l, int record, const std::string& table) {
    // Light sources count from 1, so 2 picks index 1. A luminaire must name an existing one: the
    // default 0, or a number past the end, makes at() throw std::out_of_range.
    const LampDesc& lamp = m.lamps.at(static_cast<std::size_t>(l.lamp - 1));
    // One angle serves both planes, so 30 becomes "30;30"; zero gives an empty text and with it an
    // empty cell.
    const std::string shielding = l.shielding > 0 ? Format("%d;%d", l.shielding, l.shielding) : "";
    return {Int(record),
            Int(kLuminaireGroup),
            Int(l.subgroup),
            Int(l.section),
            Text(l.type),
            Text(l.name),
            Text(l.protection),
            Text(Format("L%ld_%02d", m.number, record)),
            Real(l.weight),
            Int(m.number * 1000 + record),
            Int(lamp.power),
            Text(Format("%ld-%d", m.number, l.lamp)),
            Int(l.lampCount),
            Int(lamp.subgroup),
            Int(l.beam.efficiency),
            Text(PictureName(record)),
            DbValue::Null(),
            Text(Triple(l.size)),
            Text(Triple(l.lit)),
            Int(l.beam.symmetry),
            Int(l.maintenance),
            Text(shielding),
            Text(table),
            DbValue::Null(),
            DbValue::Null(),
            Text(std::to_string(record))};
}

// Columns and rows are put together in the same three parts: the leading numbers, the optional
// section, and the rest. Both sides test lampSectionColumn, since a difference between them would
// shift the later cells by one column.
bool AddLampSheet(CData& db, const ManufacturerDesc& m, std::string& error) {
    using namespace korvel;
    std::vector<Column> columns = {{"Věta", kDbLong}, {"Skupina", kDbLong}, {"Podskupina", kDbLong}};
    // Light sources have no sections; the column stays empty where it exists.
    if (m.lampSectionColumn) columns.push_back({"Oddíl", kDbLong});
    const std::vector<Column> rest = {{"Typ", kDbText},   {"Název", kDbText}, {"Výkon", kDbLong},
                                      {"Tau", kDbDouble}, {"Gama", kDbDouble}, {"Život", kDbLong},
                                      {"SvTok", kDbDouble}, {"Čirý", kDbLong}, {"Ppr", kDbDouble},
                                      {"PodBarev", kDbDouble}};
    columns.insert(columns.end(), rest.begin(), rest.end());
    std::vector<Cells> rows;
    int record = 0;
    for (const LampDesc& lamp : m.lamps) {
        // The record is the position in the maker's list from 1, the number by which
        // LuminaireDesc::lamp refers to it.
        Cells row = {Int(++record), Int(kLampGroup), Int(lamp.subgroup)};
        // The null holds the place of the section column; without it the type would land under
        // "Oddíl" and the other values one column too early.
        if (m.lampSectionColumn) row.push_back(DbValue::Null());
        // The order is that of the column list above, not of LampDesc: the flux comes after the
        // life, and a constant 1.0 fills "Ppr" before the colour rendering.
        const Cells values = {Text(lamp.type),  Text(lamp.name),  Int(lamp.power), Real(lamp.tau),
                              Real(lamp.gamma), Int(lamp.life),   Real(lamp.flux), Int(lamp.clear),
                              Real(1.0),        Real(lamp.ra)};
        row.insert(row.end(), values.begin(), values.end());
        rows.push_back(std::move(row));
    }
    return AddSheet(db, "Lamps", columns, rows, error);
}

bool AddSectionSheet(CData& db, const ManufacturerDesc& m, std::string& error) {
    std::vector<Cells> rows;
    for (const auto& [number, name] : m.sections) rows.push_back({Int(number), Text(name)});
    return AddSheet(db, "Oddíly", {{"Oddíl", korvel::kDbLong}, {"Název", korvel::kDbText}}, rows, error);
}

// The intensity rows of the maker's luminaires by sheet name, in the cell
// texts the import writes for the same photometry.
using IntensitySheets = std::map<std::string, std::vector<std::pair<int, std::vector<luminaires::SheetCell>>>>;

// Writes one sheet per table name, in the sorted order of the map, so the sheet order does not
// depend on the order of the luminaires. The columns come from the first row, which means that
// rows filed under one name must have the same cells in the same order.
bool AddIntensitySheets(CData& db, const IntensitySheets& sheets, std::string& error) {
    for (const auto& [table, rows] : sheets) {
        std::vector<Column> columns = {{"Věta", korvel::kDbLong}};
        // front() needs at least one row; the map entry is created by the push_back that adds its
        // first row, so no sheet arrives here empty.
        for (const luminaires::SheetCell& cell : rows.front().second) {
            columns.push_back({cell.column, korvel::kDbMemo});
        }
        std::vector<Cells> cells;
        for (const auto& [record, texts] : rows) {
            Cells row = {Int(record)};
            // A cell without a value passes through the empty text to null and is left unwritten.
            for (const luminaires::SheetCell& cell : texts) row.push_back(Text(cell.text.value_or("")));
            cells.push_back(std::move(row));
        }
        if (!AddSheet(db, table, columns, cells, error)) return false;
    }
    return true;
}

// Holds the state of a single run: the target folder, the catalogue loaded once so that all steps
// see the same makers in the same order, and the growing result. The steps return false after
// recording the reason, and Run then gives the result back as it stands.
class Generator {
public:
    explicit Generator(const std::string& folder) : folder_(folder) {}
    GenerateResult Run();

private:
    // Returns false so that a step can record its error and leave in one statement.
    bool Fail(const std::string& why) {
        result_.error = why;
        return false;
    }
    std::string PathOf(const std::string& relative) const { return JoinPath(folder_, relative); }
    // Called once a file is finished, so a file that failed halfway is not listed.
    void Written(const std::string& relative) { result_.written.push_back(relative); }

    void RemoveOldFiles();
    bool WritePictures(const ManufacturerDesc& m);
    bool WriteManufacturerWorkbook(const ManufacturerDesc& m);
    bool WriteManufacturersWorkbook();
    bool WriteGroupsWorkbook();
    bool WriteIndex();
    bool WriteStandardsWorkbook(const std::string& name, const char* glare, const std::vector<Cells>& rows);

    std::string folder_;
    std::vector<ManufacturerDesc> makers_ = SampleManufacturers();
    GenerateResult result_;
};

std::string WorkbookName(long number) { return luminaires::PaddedWorkbookName(luminaires::kDataFilePrefix, number); }
std::string FixedName(const char* name) { return std::string(luminaires::kDataFilePrefix) + name; }

// Clears earlier output before anything is written. A maker's picture folder goes as a whole,
// since a shorter luminaire list would otherwise leave pictures with higher record numbers behind;
// files placed there by hand go with it. Only makers in the current catalogue are covered. The
// error codes are ignored, because on a first run there is nothing to delete.
void Generator::RemoveOldFiles() {
    std::error_code ec;
    std::vector<std::string> names = {FixedName("VYROBCI.xls"), FixedName("SKUPINY.xls"), FixedName("Odkazy.mdb"),
                                      FixedName("Odkazy.mdb.bak"), FixedName("Odkazy$.mdb"),
                                      FixedName("N12464-1.xls"), FixedName("N12464-2.xls")};
    for (const ManufacturerDesc& m : makers_) {
        names.push_back(WorkbookName(m.number));
        // The workbook is written under the padded name, but one with the plain form of the number
        // is removed as well.
        names.push_back(luminaires::PlainWorkbookName(luminaires::kDataFilePrefix, m.number));
        fs::remove_all(PathOf(Format("%s/%ld", kPictureFolder, m.number)), ec);
    }
    for (const std::string& name : names) fs::remove(PathOf(name), ec);
}

// Draws one picture per luminaire in catalogue order, so the counter gives the same record numbers
// as WriteManufacturerWorkbook and each "Picture" cell names its own file.
bool Generator::WritePictures(const ManufacturerDesc& m) {
    const std::string folder = Format("%s/%ld", kPictureFolder, m.number);
    std::error_code ec;
    fs::create_directories(PathOf(folder), ec);
    int record = 0;
    for (const LuminaireDesc& l : m.luminaires) {
        const auto pixels = DrawLuminairePicture(l.beam.beam, m.accent, kPictureWidth, kPictureHeight);
        // The caption is converted from UTF-8 to code page 1250 before it goes to the encoder.
        const auto jpeg = EncodeJpeg(pixels, kPictureWidth, kPictureHeight, Utf8ToCp1250(l.type + ", " + m.name), 80);
        const std::string relative = folder + "/" + PictureName(++record);
        if (jpeg.empty()) return Fail("cannot write " + relative + " ");
        if (const Status written = WriteFileAtomic(PathOf(relative), jpeg); !written) {
            return Fail("cannot write " + relative + " " + written.Text());
        }
        Written(relative);
    }
    return true;
}

// Computes all photometry before the workbook is created. The name of a luminaire's intensity
// sheet is known only after BuildImportRecord, and the luminaire's own row has to carry it.
bool Generator::WriteManufacturerWorkbook(const ManufacturerDesc& m) {
    IntensitySheets sheets;
    std::vector<Cells> rows;
    int record = 0;
    for (const LuminaireDesc& l : m.luminaires) {
        ++record;
        // A fresh object for each luminaire, with just the symmetry set, so nothing carries over
        // from the previous one.
        luminaires::CLuminaire working;
        working.Symmetry = l.beam.symmetry;
        const luminaires::PhotometryLists lists = MakePhotometry(l.beam);
        const luminaires::ImportRecord built = luminaires::BuildImportRecord(working, lists, record, "", false);
        // Luminaires whose records give the same table name share a sheet, and the record number
        // tells their rows apart.
        sheets[built.table].push_back({record, built.cells});
        rows.push_back(LuminaireRow(m, l, record, built.table));
    }
    const std::string name = WorkbookName(m.number);
    CData db;
    std::string error;
    if (db.Create(PathOf(name), luminaires::kWorkbookConnect) != 1) return Fail("cannot create " + name);
    // The chain stops at the first sheet that fails, so the error text is that of the sheet that
    // caused it.
    const bool ok = AddSheet(db, "Luminaires", LuminaireColumns(), rows, error) && AddLampSheet(db, m, error) &&
                    AddSectionSheet(db, m, error) && AddIntensitySheets(db, sheets, error);
    // Close runs whether or not the sheets succeeded. Its own failure is reported only when they
    // did, so that it does not hide the earlier and more exact message.
    if (db.Close() != 1 && ok) return Fail("cannot write " + name);
    if (!ok) return Fail(name + ": " + error);
    Written(name);
    return true;
}

// Takes each serial from the maker's workbook file under the built-in key, so those files must be
// complete and closed by now. A workbook rewritten later needs this step again.
bool Generator::WriteManufacturersWorkbook() {
    const std::string key = DefaultVerifyKey();
    std::vector<Cells> rows;
    for (const ManufacturerDesc& m : makers_) {
        const auto serial = luminaires::SerialOfFile(PathOf(WorkbookName(m.number)), key);
        // No serial and an empty one both end the run, so no maker is listed without one.
        if (!serial || serial->empty()) return Fail("cannot make the serial of " + WorkbookName(m.number));
        rows.push_back(
            {Int(m.number), Text(m.name), Text(*serial), Text("Smyšlený výrobce – ukázková data"), Int(m.dbf)});
    }
    const std::string name = FixedName("VYROBCI.xls");
    CData db;
    std::string error;
    if (db.Create(PathOf(name), luminaires::kWorkbookConnect) != 1) return Fail("cannot create " + name);
    const std::vector<Column> columns = {{"Kód", korvel::kDbLong},
                                         {"Název", korvel::kDbText},
                                         {"SERIAL", korvel::kDbText},
                                         {"Poznámka", korvel::kDbText},
                                         {"DBF", korvel::kDbLong}};
    const bool ok = AddSheet(db, "Výrobci", columns, rows, error);
    if (db.Close() != 1 || !ok) return Fail(name + ": " + error);
    Written(name);
    return true;
}

// A subgroup row does not carry its group's number; it belongs to the nearest group row above it.
// The rows therefore read as {10, null, name} followed by {null, 1, name}, and sorting or
// regrouping them would lose the connection.
bool Generator::WriteGroupsWorkbook() {
    std::vector<Cells> rows;
    for (const GroupDesc& g : SampleGroups()) {
        rows.push_back({Int(g.group), DbValue::Null(), Text(g.name)});
        for (const auto& [number, name] : g.subgroups) rows.push_back({DbValue::Null(), Int(number), Text(name)});
    }
    const std::string name = FixedName("SKUPINY.xls");
    CData db;
    std::string error;
    if (db.Create(PathOf(name), luminaires::kWorkbookConnect) != 1) return Fail("cannot create " + name);
    const std::vector<Column> columns = {
        {"Skupina", korvel::kDbLong}, {"Podskupina", korvel::kDbLong}, {"Název", korvel::kDbText}};
    const bool ok = AddSheet(db, "Skupiny", columns, rows, error);
    if (db.Close() != 1 || !ok) return Fail(name + ": " + error);
    Written(name);
    return true;
}

// The rebuild is given the folder and the file prefix but not the catalogue in memory, so whatever
// it is to find must already be on disk.
bool Generator::WriteIndex() {
    const luminaires::IndexRebuildResult rebuilt =
        luminaires::RebuildIndexDatabase(luminaires::DataLocation{folder_, luminaires::kDataFilePrefix}, Host{});
    if (!rebuilt.ok) return Fail("index: " + rebuilt.message);
    Written(FixedName("Odkazy.mdb"));
    return true;
}

// A small requirements table of our own, in the layout the room sheet's
// "Norma" reads (name in column 0, Em in column 4, the glare limit in
// column 5). Its rows are made up and say so: the real tables are data of
// the installation, not ours to ship.
bool Generator::WriteStandardsWorkbook(const std::string& name, const char* glare, const std::vector<Cells>& rows) {
    CData db;
    std::string error;
    if (db.Create(PathOf(name), luminaires::kWorkbookConnect) != 1) return Fail("cannot create " + name);
    // The two standards workbooks differ in layout only by the heading of the glare column. A new
    // column belongs at the end, as one put in earlier would move the illuminance and the glare
    // limit away from their positions.
    const std::vector<Column> columns = {{"Typ prostoru", korvel::kDbText}, {"Ref. č.", korvel::kDbText},
                                         {"Poznámka", korvel::kDbText},     {"Uo", korvel::kDbDouble},
                                         {"Em [lx]", korvel::kDbDouble},    {glare, korvel::kDbDouble},
                                         {"Ra", korvel::kDbLong}};
    const bool ok = AddSheet(db, "Ukázka", columns, rows, error);
    if (db.Close() != 1 || !ok) return Fail(name + ": " + error);
    Written(name);
    return true;
}

namespace {
constexpr const char* kSampleNote = "Ukázková data, nejsou převzata z normy";
// The arguments follow the column order, except that the note is slipped in at position 2, which
// puts em in column 4 and glare in column 5.
Cells SampleRequirement(const char* name, const char* ref, double uo, double em, double glare, long ra) {
    return {Text(name), Text(ref), Text(kSampleNote), Real(uo), Real(em), Real(glare), Int(ra)};
}
}  // namespace

// Each maker's pictures and workbook come first, then the files that cover all makers, and the
// standards last. An early return leaves ok false and the files written so far in place; nothing
// is rolled back, but the next run clears them.
GenerateResult Generator::Run() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    RemoveOldFiles();
    for (const ManufacturerDesc& m : makers_) {
        if (!WritePictures(m) || !WriteManufacturerWorkbook(m)) return result_;
    }
    // The || chain keeps the order and stops at the first failure: the serials need the finished
    // workbooks, and the index comes after the manufacturers' and groups' workbooks.
    if (!WriteManufacturersWorkbook() || !WriteGroupsWorkbook() || !WriteIndex()) return result_;
    const std::vector<Cells> indoor = {
        SampleRequirement("Ukázka – kancelář, psaní a čtení", "U-1.1", 0.6, 500, 19, 80),
        SampleRequirement("Ukázka – chodba", "U-1.2", 0.4, 100, 28, 40),
        SampleRequirement("Ukázka – sklad ABC", "U-1.3", 0.4, 200, 25, 60),
        SampleRequirement("Ukázka – dílna, hrubá práce", "U-1.4", 0.6, 300, 25, 80),
        SampleRequirement("Ukázka – zasedací místnost", "U-1.5", 0.6, 500, 19, 80)};
    const std::vector<Cells> outdoor = {SampleRequirement("Ukázka – parkoviště", "U-2.1", 0.25, 20, 50, 20),
                                        SampleRequirement("Ukázka – nakládací rampa", "U-2.2", 0.4, 50, 50, 20),
                                        SampleRequirement("Ukázka – chodník v areálu", "U-2.3", 0.25, 10, 50, 20)};
    if (!WriteStandardsWorkbook(FixedName("N12464-1.xls"), "UGR", indoor) ||
        !WriteStandardsWorkbook(FixedName("N12464-2.xls"), "GR", outdoor))
        return result_;
    // Set only here, so ok means that all the steps have succeeded.
    result_.ok = true;
    return result_;
}

}  // namespace

// A new Generator for each call, so no result or file list carries over between runs.
GenerateResult GenerateSampleData(const std::string& folder) { return Generator(folder).Run(); }

}  // namespace orvia::sample
