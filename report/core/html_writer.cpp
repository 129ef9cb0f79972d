/*
 * Builds the page by appending markup to one string. Row functions are put together from cells,
 * and each cell or paragraph sets its content between Open and Close. Nothing checks the nesting,
 * so callers must pair the starts and ends of tables and rows themselves. The millimetre flag
 * given at construction decides how lengths and vectors are shown.
 */
#include "report/core/html_writer.h"

#include "platform/format.h"
#include "platform/string_table.h"
#include "report/core/report_ids.h"

namespace orvia::report {

// Works byte by byte, which suits UTF-8, as the four characters never occur inside a multi-byte
// sequence. Apply it once only: a second pass would escape the ampersands of the first.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

void HtmlWriter::TableStart(long width) { out_ += Format("<table width=\"%ld%%\" border=\"1\">\n", width); }

void HtmlWriter::Open(const std::string& tag, HtmlStyle s) {
    out_ += tag;
    if (s.underline == 1) out_ += "<u>";
    if (s.bold == 1) out_ += "<b>";
    if (s.italic == 1) out_ += "<i>";
    if (s.size > 0) out_ += Format("<font size=\"+%d\">", s.size);
}

// Must mirror Open exactly, in reverse order and with the same style, or the tags would overlap.
void HtmlWriter::Close(const std::string& tag, HtmlStyle s) {
    if (s.size > 0) out_ += "</font>";
    if (s.italic == 1) out_ += "</i>";
    if (s.bold == 1) out_ += "</b>";
    if (s.underline == 1) out_ += "</u>";
    out_ += tag;
}

void HtmlWriter::TextCell(const std::string& text, HtmlStyle style) {
    Open("    <td>", style);
    out_ += HtmlEscape(text);
    Close("</td>\n", style);
}

// The text goes out unescaped, so markup in a string table entry takes effect. Project texts
// belong in TextCell.
void HtmlWriter::StringCell(int id, HtmlStyle style) {
    Open("    <td>", style);
    out_ += LoadString(id);
    Close("</td>\n", style);
}

// 2.5 m becomes "2500" or "2.500", without a unit; LengthRow adds that from the same flag.
std::string HtmlWriter::LengthText(double metres) const {
    return mm_ ? HtmlNumbers("%1.0lf", metres * 1000) : HtmlNumbers("%1.3lf", metres);
}

void HtmlWriter::LengthCell(double metres, HtmlStyle style) {
    Open("<td>", style);
    out_ += LengthText(metres);
    Close("</td>\n", style);
}

void HtmlWriter::TextParagraph(const std::string& text, HtmlStyle style) {
    Open("<p>", style);
    out_ += HtmlEscape(text);
    Close("</p>\n", style);
}

void HtmlWriter::StringParagraph(int id, HtmlStyle style) {
    Open("<p>", style);
    out_ += LoadString(id);
    Close("</p>\n", style);
}

void HtmlWriter::LengthRow(int label, double metres) {
    RowStart();
    StringCell(label);
    LengthCell(metres);
    StringCell(mm_ ? ids::kUnitMm : ids::kUnitM);
    RowEnd();
}

// The format string must hold a single conversion for a double.
void HtmlWriter::ValueRow(int label, double value, int format, int unit) {
    RowStart();
    StringCell(label);
    TextCell(HtmlNumbers(LoadString(format).c_str(), value));
    StringCell(unit);
    RowEnd();
}

void HtmlWriter::TextRow(int label, const std::string& text, int unit, int bold) {
    const HtmlStyle s{bold, 0, 0, 0};
    RowStart();
    StringCell(label, s);
    TextCell(text, s);
    StringCell(unit, s);
    RowEnd();
}

void HtmlWriter::TextPairRow(const std::string& first, const std::string& second, int unit, int bold) {
    const HtmlStyle s{bold, 0, 0, 0};
    RowStart();
    TextCell(first, s);
    TextCell(second, s);
    StringCell(unit, s);
    RowEnd();
}

void HtmlWriter::IntegerRow(int label, long value, int unit) {
    RowStart();
    StringCell(label);
    TextCell(Format("%ld", value));
    StringCell(unit);
    RowEnd();
}

// The three components are formatted together, so one that is not finite leaves a single dash for
// the whole vector.
void HtmlWriter::VectorRow(int label, const model::CVector& v) {
    RowStart();
    StringCell(label);
    if (mm_) {
        TextCell(HtmlNumbers("%1.0lf  %1.0lf  %1.0lf", v.x * 1000, v.y * 1000, v.z * 1000));
        StringCell(ids::kUnitMm);
    } else {
        TextCell(HtmlNumbers("%1.3lf  %1.3lf  %1.3lf", v.x, v.y, v.z));
        StringCell(ids::kUnitM);
    }
    RowEnd();
}

// Unlike labels written by StringCell, the two column titles are escaped here.
void HtmlWriter::ColumnHeadRow(const std::string& text, int a, int b, int unit, int bold) {
    const HtmlStyle s{bold, 0, 0, 0};
    RowStart();
    TextCell(text, s);
    TextCell(LoadString(a), s);
    TextCell(LoadString(b), s);
    StringCell(unit, s);
    RowEnd();
}

// Each value is formatted by itself, so a dash in one column leaves the other intact.
void HtmlWriter::ValuePairRow(int label, double first, double second, int format, int unit) {
    const std::string f = LoadString(format);
    TextValuePairRow(label, HtmlNumbers(f.c_str(), first), HtmlNumbers(f.c_str(), second), unit);
}

void HtmlWriter::TextValuePairRow(int label, const std::string& first, const std::string& second, int unit) {
    RowStart();
    StringCell(label);
    TextCell(first);
    TextCell(second);
    StringCell(unit);
    RowEnd();
}

}  // namespace orvia::report
