/*
 * Holds the working state of the options sheet and the conversions for its values. The pages
 * change a copy of the record, while edited templates go into the record itself when another
 * template is selected or OK is pressed. Cancel therefore has to restore the templates and nothing
 * else. The sheet keeps a reference, so the record must outlive it.
 */
#include "tableeditor/core/options_sheet.h"

#include <algorithm>

#include "tableeditor/core/text_utils.h"

namespace tabulo {

const char* const kPlaceholderTexts[6] = {"", "%PAGE%", "%PAGES%", "%TITLE%", "%DATE%", "%TIME%"};

int WrapWidthShown(int stored) { return stored < 10 || stored > 1000 ? 10 : stored; }

// Truncates twice, first to hundredths of a millimetre: 100 pixels at 96 dpi give 2645, then 26.
int MillimetresFromPixels(int pixels, double dpi) {
    return dpi > 0 ? static_cast<int>(pixels * 2540.0 / dpi) / 100 : 0;
}

// Rounds to the nearest pixel: 26 mm at 96 dpi is 98.27, so 98.
int PixelsFromMillimetres(int millimetres, double dpi) {
    return static_cast<int>(millimetres * 100 * dpi / 2540.0 + 0.5);
}

std::vector<std::string> TemplateFields(const std::string& templ) {
    std::vector<std::string> fields;
    for (int i = 0; i < kTemplateFields; ++i) {
        // Set afresh for each field, since GetField may change it.
        std::string separator = "\t";
        fields.push_back(GetField(templ, i, separator));
    }
    return fields;
}

std::string TemplateText(const std::vector<std::string>& fields) {
    std::vector<std::string> six = fields;
    // Pads a short list with empty fields and drops any beyond the sixth.
    six.resize(kTemplateFields);
    return JoinStrings("\t", six);
}

PrintMargins RaiseToMinimum(const PrintMargins& m, const PrintMargins& min) {
    return {std::max(m.left, min.left), std::max(m.top, min.top), std::max(m.right, min.right),
            std::max(m.bottom, min.bottom)};
}

OptionsSheet::OptionsSheet(COptions& record) : record_(record), values_(record), savedTemplates_(record.headerFooter) {
    values_.breakTextWidth = WrapWidthShown(values_.breakTextWidth);
    fields_ = TemplateFields(record_.headerFooter.empty() ? std::string() : record_.headerFooter[0]);
}

void OptionsSheet::StoreTemplate() {
    if (template_ >= 0 && template_ < static_cast<int>(record_.headerFooter.size())) {
        record_.headerFooter[static_cast<std::size_t>(template_)] = TemplateText(fields_);
    }
}

void OptionsSheet::SelectTemplate(int k) {
    // Runs before the range check, so an invalid k still stores the edits and keeps the current
    // template.
    StoreTemplate();
    if (k < 0 || k >= static_cast<int>(record_.headerFooter.size())) return;
    template_ = k;
    fields_ = TemplateFields(record_.headerFooter[static_cast<std::size_t>(k)]);
}

void OptionsSheet::Ok(const PrintMargins& minimum) {
    StoreTemplate();
    // Set aside because the assignment of `values_` below would put back the list copied earlier.
    const std::vector<std::string> templates = record_.headerFooter;
    const PrintMargins m = RaiseToMinimum(
        {values_.printMarginLeft, values_.printMarginTop, values_.printMarginRight, values_.printMarginBottom}, minimum);
    record_ = values_;
    record_.headerFooter = templates;
    record_.printMarginLeft = m.left;
    record_.printMarginTop = m.top;
    record_.printMarginRight = m.right;
    record_.printMarginBottom = m.bottom;
}

void OptionsSheet::Cancel() { record_.headerFooter = savedTemplates_; }

void OptionsSheet::Defaults(const OptionDefaults& defaults) {
    values_.SetDefaults(defaults);
    // Takes effect in the record at once; `savedTemplates_` is untouched, so Cancel can still undo
    // it.
    record_.headerFooter = values_.headerFooter;
    template_ = 0;
    fields_ = TemplateFields(record_.headerFooter.empty() ? std::string() : record_.headerFooter[0]);
}

}  // namespace tabulo
