#pragma once
// The rules of the options sheet: values shown as the pages accept them,
// the header and footer templates edited field by field, the margins
// raised to the printer's minimum, Cancel and the defaults button.
#include <string>
#include <vector>

#include "tableeditor/core/options.h"

namespace tabulo {

// A template has six fields: header left, centre, right, footer left, centre, right.
inline constexpr int kTemplateFields = 6;
// The placeholder entries of the insert box (entry 0 inserts nothing).
extern const char* const kPlaceholderTexts[6];

// A wrap width outside 10 ... 1000 is shown as 10.
int WrapWidthShown(int stored);
// Screen pixels and millimetres at the screen's dots per inch (truncated).
int MillimetresFromPixels(int pixels, double dpi);
int PixelsFromMillimetres(int millimetres, double dpi);

std::vector<std::string> TemplateFields(const std::string& templ);
std::string TemplateText(const std::vector<std::string>& fields);

struct PrintMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
PrintMargins RaiseToMinimum(const PrintMargins& margins, const PrintMargins& minimum);

// The sheet on an options record: templates are edited in the record and
// given back on Cancel; the other values are copies until OK.
class OptionsSheet {
public:
    explicit OptionsSheet(COptions& record);

    COptions& Values() { return values_; }
    // The template being edited and its fields.
    int TemplateIndex() const { return template_; }
    std::vector<std::string>& Fields() { return fields_; }
    // Stores the edited fields and loads template k.
    void SelectTemplate(int k);

    // OK: the values into the record, margins at least the printer's minimum.
    void Ok(const PrintMargins& printerMinimum);
    // Cancel: the template list as it was when the sheet opened.
    void Cancel();
    // The defaults button: every value back to its default.
    void Defaults(const OptionDefaults& defaults);

private:
    void StoreTemplate();

    COptions& record_;
    COptions values_;
    std::vector<std::string> savedTemplates_;
    std::vector<std::string> fields_;
    int template_ = 0;
};

}  // namespace tabulo
