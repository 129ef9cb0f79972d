/*
 * Builds the query texts that the table engine runs for the selection page, and the short texts
 * that fill its grid cells. Search text passes through ContainsPattern before it joins a query,
 * while record and subgroup numbers are formatted as integers. The functions share no state and
 * open nothing, so a caller hands the returned string to the engine itself.
 */
#include "dialogs/core/selection_queries.h"

#include <cmath>

#include "dialogs/core/numeric_input.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::dialogs {
namespace {

constexpr const char* kRecordColumn = "Věta";

std::string DoubledQuotes(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

}  // namespace

std::string QuotedLiteral(const std::string& text) { return "'" + DoubledQuotes(text) + "'"; }

std::string ContainsPattern(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '*' || c == '?' || c == '#' || c == '[')
            escaped += std::string("[") + c + "]";
        else
            escaped += c;
    }
    // The typed wildcards are bracketed before the outer stars are added, so only those two stars
    // still match anything: 5*' becomes '*5[*]''*'.
    return "'*" + DoubledQuotes(escaped) + "*'";
}

std::string LuminaireRecordQuery(long record) {
    return Format("SELECT * FROM [%s] WHERE Skupina=20 AND [%s]=%d", kLuminaireSheet, kRecordColumn,
                  static_cast<int>(record));
}

std::string LuminaireSubgroupQuery(long subgroup) {
    return Format("SELECT * FROM [%s] WHERE Skupina=20 AND Podskupina=%d ", kLuminaireSheet, static_cast<int>(subgroup));
}

std::string LampRecordQuery(long record) {
    return Format("SELECT * FROM [%s] WHERE [%s]=%ld", kLampSheet, kRecordColumn, record);
}

std::string LampSubgroupQuery(long subgroup) {
    // Light sources are group 10 of the workbooks.
    return Format("SELECT * FROM [%s] WHERE Skupina=10 AND Podskupina=%d", kLampSheet, static_cast<int>(subgroup));
}

// Unlike the record and subgroup queries this one has no Skupina condition, so rows of any group
// can match.
std::string LuminaireSearchQuery(const std::string& text) {
    const std::string pattern = ContainsPattern(text);
    return std::string("SELECT * FROM [") + kLuminaireSheet + "] WHERE [Název] LIKE " + pattern + " OR [Typ] LIKE " +
           pattern;
}

std::string IndexLuminairesQuery() { return "SELECT * FROM Luminaires ORDER BY [Výrobce],[Skupina] ASC"; }

std::string IndexLampsQuery() { return "SELECT * FROM Lamps ORDER BY [Výrobce] ASC"; }

SourceRef SplitSource(const std::string& text) {
    // Only the first dash splits the text: "12-5" gives workbook 12 and record 5.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return {};
    return {AtolPrefix(text.substr(0, dash)), AtolPrefix(text.substr(dash + 1))};
}

long LeadingNumber(const std::string& text) { return AtolPrefix(text); }

std::string RowText(const std::vector<std::string>& cells) {
    std::string out;
    // Always five places and four commas, whatever the row holds: cells A and B give "A,B,,,", and
    // cells after the fifth are dropped.
    for (std::size_t i = 0; i < 5; ++i) {
        if (i > 0) out += ',';
        if (i < cells.size()) out += cells[i];
    }
    return out;
}

std::string PowerText(long watts) { return Format("%ldW", watts); }
std::string FluxText(long lumen) { return Format("%ldlm", lumen); }
std::string LifeText(long hours) { return Format(LoadString(kIdsHours).c_str(), hours); }
std::string GammaText(const std::string& gama) { return Format("%1.2lf", StrToDouble(gama)); }
std::string ColourRenderingText(double ra) { return ra > 0.01 ? Format("%1.0lf", ra) : std::string(); }

// The tolerance keeps rounding noise from counting as an entered flux: 3350 against 3350.05 is the
// same, 3350 against 3351 differs.
bool FluxDiffers(double ownFlux, double lampFlux) { return std::abs(ownFlux - lampFlux) > 0.1; }

}  // namespace orvia::dialogs
