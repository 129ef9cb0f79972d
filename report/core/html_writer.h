#pragma once
// The writers of the HTML report: paragraphs, bordered tables, rows and
// cells, with the inline formatting of the page. The page is built as
// UTF-8 text and becomes Windows-1250 bytes only when it is written (see
// html_export.h). Line ends are "\n". Texts that come from the project or
// the workbooks are escaped (& < > "); texts of the string table are not.
#include <cmath>
#include <string>
#include <type_traits>

#include "model/geometry.h"
#include "platform/format.h"

namespace orvia::report {

// bold, underline and italic take effect when 1, size when above 0.
struct HtmlStyle {
    int bold = 0;
    int underline = 0;
    int italic = 0;
    int size = 0;
};

// The heading of a section: bold italic, size +2.
inline constexpr HtmlStyle kHtmlHeading{1, 0, 1, 2};

std::string HtmlEscape(const std::string& text);

// Format() for the page's numbers: a value that is not finite (a NaN, an
// infinity) never reaches the page as "nan" or "inf"; the text is then "–",
// as for a value not computed.
inline constexpr const char* kHtmlNoNumber = "–";
template <class... Args>
std::string HtmlNumbers(const std::string& format, Args... args) {
    const auto finite = [](auto v) {
        if constexpr (std::is_floating_point_v<decltype(v)>) return std::isfinite(v);
        return true;
    };
    return (finite(args) && ...) ? Format(format.c_str(), args...) : std::string(kHtmlNoNumber);
}

class HtmlWriter {
public:
    explicit HtmlWriter(bool millimetres) : mm_(millimetres) {}
    const std::string& Text() const { return out_; }
    void Raw(const std::string& text) { out_ += text; }

    // ---- Elements.
    void TableStart(long widthPercent);
    void RowStart() { out_ += "  <tr>\n"; }
    void RowEnd() { out_ += "  </tr>\n"; }
    void TableEnd() { out_ += "</table>\n"; }
    void TextCell(const std::string& text, HtmlStyle style = {});
    void StringCell(int stringId, HtmlStyle style = {});
    void LengthCell(double metres, HtmlStyle style = {});
    void TextParagraph(const std::string& text, HtmlStyle style = {});
    void StringParagraph(int stringId, HtmlStyle style = {});
    void Heading(int stringId) { StringParagraph(stringId, kHtmlHeading); }
    void Spacer() { TextParagraph(""); }

    // ---- Rows; labels and units are string ids, formats string ids of printf formats.
    void LengthRow(int label, double metres);
    void ValueRow(int label, double value, int format, int unit);
    void TextRow(int label, const std::string& text, int unit, int bold);
    void TextPairRow(const std::string& first, const std::string& second, int unit, int bold);
    void IntegerRow(int label, long value, int unit);
    void VectorRow(int label, const model::CVector& v);
    void ColumnHeadRow(const std::string& text, int a, int b, int unit, int bold);
    void ValuePairRow(int label, double first, double second, int format, int unit);
    // The same with the two value texts given.
    void TextValuePairRow(int label, const std::string& first, const std::string& second, int unit);

    std::string LengthText(double metres) const;

private:
    void Open(const std::string& tag, HtmlStyle style);
    void Close(const std::string& tag, HtmlStyle style);

    bool mm_;
    std::string out_;
};

}  // namespace orvia::report
