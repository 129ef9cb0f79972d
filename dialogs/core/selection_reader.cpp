/*
 * Runs one query per call against a manufacturer's workbook and turns the rows into grid cells or
 * into the few fields of a single record. Each reader opens its own CData through OpenQuery, which
 * checks the file, the table and the row count in that order, and reads cells only after that
 * succeeds. A reader that returns a status passes the failure on with its rows or fields still at
 * their defaults; the search reduces it to an empty optional.
 */
#include "dialogs/core/selection_reader.h"

#include "app/core/database_actions.h"
#include "dbaccess/cdata.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/selection_queries.h"
#include "luminaires/text_fields.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/text.h"

namespace orvia::dialogs {
namespace {

// Zero rows count as a failure here, so after an Ok status row 0 exists and the single-record
// readers can use it without a check of their own.
Status OpenQuery(CData& db, const std::string& path, const char* sheet, const std::string& query) {
    if (db.Open(path, luminaires::kWorkbookConnect, 0, 1) != 1)
        return Status::Error(kIdsCannotOpenFile, Format(LoadString(kIdsCannotOpenFile).c_str(), path.c_str()));
    if (db.OpenTable(sheet, query) != 1)
        return Status::Error(kIdsCannotOpenTable,
                             Format(LoadString(kIdsCannotOpenTable).c_str(), sheet, path.c_str()));
    // The query text itself becomes the message, without a string id, when nothing matched.
    if (db.m_nRowCount <= 0) return Status::Error(query);
    return Status::Ok();
}

// Turns an unreadable cell into empty text, so one bad column does not cost the whole row. Use
// Readable where the difference between empty and unreadable matters.
std::string Cell(CData& db, const char* column, int row) {
    std::string text;
    if (db.GetStringValue(column, text, row) != 1) return {};
    return text;
}

bool Readable(CData& db, const char* column, int row, std::string& text) {
    return db.GetStringValue(column, text, row) == 1;
}

}  // namespace

std::string ManufacturerWorkbook(const luminaires::DataLocation& where, long workbook) {
    return luminaires::ResolveWorkbook(where, workbook).PathOrPadded();
}

// The filter is applied here and not in the query, so an Ok status can still come with no rows
// when the filter rejects them all.
SelectionRows ReadLuminaireRows(const std::string& path, long workbook, long subgroup, const std::string& filter,
                                const std::vector<std::string>& legendCodes,
                                const std::vector<std::string>& legendNames) {
    SelectionRows out;
    CData db;
    out.status = OpenQuery(db, path, kLuminaireSheet, LuminaireSubgroupQuery(subgroup));
    if (!out.status) return out;
    // The filter and the compared cells go through the same FilterUpper, which is what makes the
    // match ignore letter case. The filter is converted once, before the loop.
    const std::string upper = shell::FilterUpper(filter);
    for (int r = 0; r < db.m_nRowCount; ++r) {
        std::string type;
        if (!Readable(db, "Typ", r, type)) continue;
        type = std::string(TrimRight(type));
        const std::string name = Cell(db, "Název", r);
        // A row is dropped only when both its name and its type lack the filter text; an empty
        // filter skips the test.
        if (!upper.empty() && shell::FilterUpper(name).find(upper) == std::string::npos &&
            shell::FilterUpper(type).find(upper) == std::string::npos)
            continue;
        SelectionRow row;
        row.record = luminaires::ParseLeadingInt(Cell(db, "Věta", r));
        std::string legend;
        // Workbook 12 with "Tamsel" 3 gives the code "12-3". The cast makes the argument match
        // %ld.
        const std::string code = Format("%ld-%ld", workbook, static_cast<long>(luminaires::ParseLeadingInt(Cell(db, "Tamsel", r))));
        // Codes and names are parallel lists, read up to the shorter one. The loop does not stop
        // at a match, so with duplicate codes the last name wins; without a match the legend cell
        // stays empty.
        for (std::size_t i = 0; i < legendCodes.size() && i < legendNames.size(); ++i)
            if (legendCodes[i] == code) legend = legendNames[i];
        // The order here is the order of the grid columns, so a change must be made in both
        // places.
        row.cells = {type,
                     name,
                     shell::ProtectionText(Cell(db, "Krytí", r)),
                     shell::SourceText(Cell(db, "Zdrojů", r), Cell(db, "Výkon", r)),
                     shell::EfficiencyText(Cell(db, "Účinnost", r)),
                     shell::SizeText(Cell(db, "RozmCelkové", r)),
                     legend};
        out.rows.push_back(std::move(row));
    }
    return out;
}

SelectionRows ReadLampRows(const std::string& path, long subgroup) {
    SelectionRows out;
    CData db;
    out.status = OpenQuery(db, path, kLampSheet, LampSubgroupQuery(subgroup));
    if (!out.status) return out;
    for (int r = 0; r < db.m_nRowCount; ++r) {
        std::string type;
        if (!Readable(db, "Typ", r, type)) continue;
        SelectionRow row;
        row.record = luminaires::ParseLeadingInt(Cell(db, "Věta", r));
        // Same rule as for the luminaires: the position in this list decides the grid column.
        // Colour rendering is read as a double, unlike the power, flux and life, which keep only
        // their leading whole number.
        row.cells = {std::string(TrimRight(type)),
                     Cell(db, "Název", r),
                     PowerText(luminaires::ParseLeadingInt(Cell(db, "Výkon", r))),
                     FluxText(luminaires::ParseLeadingInt(Cell(db, "SvTok", r))),
                     LifeText(luminaires::ParseLeadingInt(Cell(db, "Život", r))),
                     GammaText(Cell(db, "Gama", r)),
                     ColourRenderingText(StrToDouble(Cell(db, "PodBarev", r)))};
        out.rows.push_back(std::move(row));
    }
    return out;
}

RecordInfo FindLuminaireRecord(const std::string& path, long record) {
    RecordInfo info;
    CData db;
    info.status = OpenQuery(db, path, kLuminaireSheet, LuminaireRecordQuery(record));
    if (!info.status) return info;
    info.subgroup = luminaires::ParseLeadingInt(Cell(db, "Podskupina", 0));
    info.source = Cell(db, "Zdroj", 0);
    return info;
}

// The source stays empty for a lamp, since only the luminaire reader fills it.
RecordInfo FindLampRecord(const std::string& path, long record) {
    RecordInfo info;
    CData db;
    info.status = OpenQuery(db, path, kLampSheet, LampRecordQuery(record));
    if (!info.status) return info;
    info.subgroup = luminaires::ParseLeadingInt(Cell(db, "Podskupina", 0));
    return info;
}

// Returns the first row in the order the engine delivers, as the query sorts nothing. A file or
// table that cannot be opened and a text without a match give the same empty result, so the caller
// cannot tell them apart.
std::optional<SearchHit> SearchLuminaires(const std::string& path, const std::string& text) {
    CData db;
    if (!OpenQuery(db, path, kLuminaireSheet, LuminaireSearchQuery(text))) return std::nullopt;
    SearchHit hit;
    hit.record = luminaires::ParseLeadingInt(Cell(db, "Věta", 0));
    hit.subgroup = luminaires::ParseLeadingInt(Cell(db, "Podskupina", 0));
    hit.source = Cell(db, "Zdroj", 0);
    return hit;
}

}  // namespace orvia::dialogs
