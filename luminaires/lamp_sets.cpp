/*
 * Turns a list of lamp sets into the text of one workbook cell and back, and sums their flux.
 * Writer and parser share one layout, so field order and separators must change in both together.
 */
#include "luminaires/lamp_sets.h"

#include <cstdio>

#include "luminaires/text_fields.h"
#include "platform/format.h"

namespace orvia::luminaires {
namespace {

// A text field of the cell: the separators of the cell cannot occur in it.
std::string Field(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // An unreplaced tab in a type would shift the flux and later fields by one.
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return out;
}

}  // namespace

std::string ExactNumber(double value) {
    // Fixed notation only: a file reader may not take "1e+03".
    for (int decimals = 0; decimals <= 15; ++decimals) {
        // For 17.6 the first try gives "18", which reads back differently; one decimal gives
        // "17.6" and matches.
        const std::string text = Format("%.*f", decimals, value);
        if (ParseLeadingDouble(text) == value) return text;
    }
    // Reached by values that 15 decimals cannot hold exactly, and by NaN, which equals nothing.
    return Format("%.15f", value);
}

std::string LampSetsText(const std::vector<LampSet>& sets) {
    std::string text;
    for (const LampSet& set : sets) {
        if (!text.empty()) text += '\n';
        text += Format("%d", set.count) + '\t' + Field(set.type) + '\t' + ExactNumber(set.flux) + '\t' +
                Field(set.colour) + '\t' + Field(set.rendering) + '\t' + ExactNumber(set.watts);
    }
    return text;
}

std::vector<LampSet> ParseLampSets(std::string_view text) {
    std::vector<LampSet> sets;
    if (text.empty()) return sets;
    if (text.find('\t') == std::string_view::npos) {
        LampSet set;
        set.type = std::string(text);
        sets.push_back(set);
        return sets;
    }
    for (const std::string_view line : SplitFields(text, '\n')) {
        const auto fields = SplitFields(line, '\t');
        // Short lines are dropped whole; fields past the sixth are ignored.
        if (fields.size() < 6) continue;
        LampSet set;
        set.count = ParseLeadingInt(fields[0]);
        set.type = std::string(fields[1]);
        set.flux = ParseLeadingDouble(fields[2]);
        set.colour = std::string(fields[3]);
        set.rendering = std::string(fields[4]);
        set.watts = ParseLeadingDouble(fields[5]);
        sets.push_back(set);
    }
    return sets;
}

double TotalFlux(const std::vector<LampSet>& sets) {
    double total = 0;
    for (const LampSet& set : sets) {
        // Negated so that NaN counts as unknown too.
        if (!(set.flux > 0)) return 0;
        total += set.flux;
    }
    return total;
}

}  // namespace orvia::luminaires
