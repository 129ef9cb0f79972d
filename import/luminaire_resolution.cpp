/*
 * Collects the distinct codes of a project, looks them up in workbooks in three passes and writes
 * the results back to the luminaire systems by index. The passes share one database object, hence
 * one open workbook at a time. The luminaire pass must follow the manufacturers' pass, whose
 * workbook numbers it opens. The lamp pass needs neither, but its gaps are filled from the
 * luminaire rows when the systems are written.
 */
#include "import/luminaire_resolution.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "dbaccess/cdata.h"
#include "import/import_strings.h"
#include "import/text_import.h"
#include "luminaires/text_fields.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::import {
namespace {

// A record of 0 is the mark for not found that the lamp search and the final choice test, so the
// defaults must stay 0.
struct Found {
    std::int32_t workbook = 0;
    std::int32_t record = 0;
};

// A luminaire as its maker's workbook has it: where it stands and the
// light source it is sold with ("Zdroj": "<workbook>-<record>").
struct FoundLuminaire : Found {
    Found source;
};

// "<workbook>-<record>"; 0 and 0 for a text that names no record.
Found ParseSource(const std::string& text) {
    Found f;
    // "1184-27" gives workbook 1184 and record 27. A text without a dash, or with either number
    // not above 0, gives two zeros, so half a reference is never passed on.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return f;
    f.workbook = luminaires::ParseLeadingInt(text.substr(0, dash));
    f.record = luminaires::ParseLeadingInt(text.substr(dash + 1));
    if (f.workbook <= 0 || f.record <= 0) return Found{};
    return f;
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Each lookup method fills found[k] for entry k of its first argument without a bounds check, so
// both lists must have the same size. The data location is held by reference and must outlive the
// resolver.
class Resolver {
public:
    Resolver(const luminaires::DataLocation& where, LogHost* log) : where_(where), log_(log) {}

    Status Manufacturers(const std::vector<std::int32_t>& codes, std::vector<FoundLuminaire>& found);
    void Luminaires(const std::vector<std::int32_t>& codes, std::vector<FoundLuminaire>& found);
    void Lamps(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs, std::vector<Found>& found);

private:
    void NotFound(const std::string& what, const std::string& path) {
        if (log_) log_->AddLine(Format(LoadString(kIdsNotFoundIn).c_str(), what.c_str(), path.c_str()));
    }
    // The first matching row's column as a number; nullopt when none matches.
    bool FindText(const std::string& criteria, int column, const char* name, std::string& text) {
        // A column name, when given, is used instead of the index. A matching row whose value
        // cannot be read counts as not found too.
        if (!db_.Find(10, criteria)) return false;
        return name ? db_.GetStringValue(name, text) == 1 : db_.GetStringValue(column, text) == 1;
    }
    bool OpenSheet(const std::string& path, const std::string& table) {
        // The workbook of the previous turn is closed first, as the loops reuse the same object.
        // An empty path ends the test below before anything is opened.
        db_.Close();
        return !path.empty() && db_.Open(path, luminaires::kWorkbookConnect, 0, 0) == 1 && db_.OpenTable(table) == 1;
    }

    const luminaires::DataLocation& where_;
    LogHost* log_;
    CData db_;
};

Status Resolver::Manufacturers(const std::vector<std::int32_t>& codes, std::vector<FoundLuminaire>& found) {
    const std::string path = luminaires::ManufacturersWorkbookPath(where_);
    // Opening a workbook that is not there would start a new, empty one.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || db_.Open(path, luminaires::kWorkbookConnect, 0, 0) != 1)
        return PathError(kIdsCannotOpenFile, path);
    if (db_.OpenTable(0) != 1) {
        db_.Close();
        return Status::Error(kIdsCannotOpenTable,
                             Format(LoadString(kIdsCannotOpenTable).c_str(), "0", path.c_str()));
    }
    for (std::size_t k = 0; k < codes.size(); ++k) {
        // The quotient is the maker's number and the remainder the catalogue number: 1230045 is
        // searched as 123 here and as 45 in Luminaires.
        const std::string criteria = Format("[DBF] = %ld", static_cast<long>(codes[k] / 10000));
        std::string text;
        if (FindText(criteria, 0, nullptr, text))
            found[k].workbook = luminaires::ParseLeadingInt(text);
        else
            NotFound(criteria, path);
    }
    db_.Close();
    return Status::Ok();
}

void Resolver::Luminaires(const std::vector<std::int32_t>& codes, std::vector<FoundLuminaire>& found) {
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const std::string criteria = Format("[ČísloKvx] = %ld", static_cast<long>(codes[k] % 10000));
        // A maker without a workbook (number 0 or below) has nothing to search.
        const luminaires::WorkbookFile file = luminaires::ResolveWorkbook(where_, found[k].workbook);
        std::string text;
        if (found[k].workbook > 0 && OpenSheet(file.path, "Luminaires$") &&
            FindText(criteria, 0, "Věta", text)) {
            found[k].record = luminaires::ParseLeadingInt(text);
            std::string source;
            // A row without a readable source leaves the source at 0 and 0, yet the luminaire
            // itself still counts as found.
            if (db_.GetStringValue("Zdroj", source) == 1) found[k].source = ParseSource(source);
        } else {
            // A code whose maker was not found ends here as well, so it is logged once by
            // Manufacturers and once more here.
            NotFound(criteria, file.PathOrPadded());
        }
        db_.Close();
    }
}

void Resolver::Lamps(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs, std::vector<Found>& found) {
    // Data folders of today often hold none of these workbooks: one line
    // names those searched and missing; the luminaires' own sources stand in.
    std::vector<std::string> missing;
    for (const long number : kLampWorkbooks) {
        const auto pending = [&] {
            return std::any_of(found.begin(), found.end(), [](const Found& f) { return f.record <= 0; });
        };
        // Tested before each workbook, so the search ends once every pair has a record. Workbooks
        // after that point are not reported as missing, and a project without luminaires reports
        // none.
        if (!pending()) break;
        const luminaires::WorkbookFile file = luminaires::ResolveWorkbook(where_, number);
        if (!file.Found()) {
            missing.push_back(FileName(file.PathOrPadded()));
            continue;
        }
        if (!OpenSheet(file.path, "Lamps$")) {
            NotFound("Lamps$", file.PathOrPadded());
            db_.Close();
            continue;
        }
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            // A pair found in an earlier workbook keeps that record, which is what makes the order
            // of kLampWorkbooks matter.
            if (found[k].record > 0) continue;
            const std::string criteria = Format("[Zdroj] = %ld AND [Výkon] = %ld", static_cast<long>(pairs[k].first),
                                                static_cast<long>(pairs[k].second));
            std::string text;
            if (FindText(criteria, 0, "Věta", text)) {
                found[k].record = luminaires::ParseLeadingInt(text);
                found[k].workbook = static_cast<std::int32_t>(number);
            }
        }
        db_.Close();
    }
    if (missing.empty() || log_ == nullptr) return;
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    log_->AddLine(Format(LoadString(kIdsLampWorkbookMissing).c_str(), names.c_str()));
}

template <typename T>
std::size_t IndexOf(std::vector<T>& list, const T& value) {
    // The list keeps the order of first use: codes 1230045, 1230046, 1230045 give the indices 0,
    // 1, 0 and a list of two.
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) return static_cast<std::size_t>(it - list.begin());
    list.push_back(value);
    return list.size() - 1;
}

}  // namespace

Status ResolveLuminaires(PredecessorProject& project, const luminaires::DataLocation& where, LogHost* log) {
    std::vector<std::int32_t> codes;
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    std::vector<std::size_t> codeOf, pairOf;
    for (const PredecessorCodes& c : project.codes) {
        codeOf.push_back(IndexOf(codes, c.luminaire));
        pairOf.push_back(IndexOf(pairs, std::make_pair(c.source, c.power)));
    }
    std::vector<FoundLuminaire> luminaires(codes.size());
    std::vector<Found> lamps(pairs.size());
    Resolver resolver(where, log);
    // A failure here leaves the project's systems untouched, as they are written only in the last
    // loop.
    if (Status status = resolver.Manufacturers(codes, luminaires); !status) return status;
    resolver.Luminaires(codes, luminaires);
    resolver.Lamps(pairs, lamps);
    auto& systems = project.room.LampSystems;
    // codeOf and pairOf have one entry for each element of project.codes; the second bound stops
    // the loop should there be more systems than codes.
    for (std::size_t k = 0; k < systems.size() && k < codeOf.size(); ++k) {
        const FoundLuminaire& luminaire = luminaires[codeOf[k]];
        // A light source the old numbering does not find is the one the
        // luminaire is sold with, so that the project can be calculated.
        const Found& lamp = lamps[pairOf[k]].record > 0 ? lamps[pairOf[k]] : luminaire.source;
        systems[k].LuminaireDatabase = luminaire.workbook;
        systems[k].LuminaireRecord = luminaire.record;
        systems[k].LampDatabase = lamp.workbook;
        systems[k].LampRecord = lamp.record;
        systems[k].LuminaireIndex = -1;
        systems[k].LampIndex = -1;
    }
    return Status::Ok();
}

}  // namespace orvia::import
