/*
 * Finds or makes the cell format a written value needs and turns the additions into records. XfFor
 * decides by the value's type and the format its cell already has, FormatId supplies the format
 * number, and new payloads are kept until WriteFormats and WriteXfs put them out. A new XF's index
 * is its place in kinds_, so newXfs_ has to be written in order straight after the source's own.
 * Both writers put out only what has been added so far, so XfFor must have run for all cells
 * first.
 */
#include "dbaccess/xls/added_formats.h"

#include <algorithm>
#include <cmath>

#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/byte_order.h"
#include "dbaccess/xls/utf16.h"

namespace korvel::xls {

namespace {

constexpr std::size_t kMaxXfs = 4050;  // what Excel 8.0 reads
// Lower ids belong to Excel's built-in formats.
constexpr int kFirstCustomFormat = 164;

}  // namespace

void PutRecord(std::vector<std::uint8_t>& out, std::uint16_t type, const std::vector<std::uint8_t>& payload) {
    Put16(out, type);
    // The size field has 16 bits and nothing is split into CONTINUE records here, so the payload
    // must fit in one record.
    Put16(out, static_cast<std::uint16_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
}

void PutStringBody(std::vector<std::uint8_t>& out, const std::u16string& text) {
    // One character above U+00FF makes the whole string 16-bit, as the č of "Kč" does.
    const bool utf16 = !std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
    out.push_back(utf16 ? 1 : 0);
    for (char16_t c : text) {
        if (utf16) Put16(out, static_cast<std::uint16_t>(c));
        else out.push_back(static_cast<std::uint8_t>(c));
    }
}

// New ids start above the largest in the file: 170 gives 171, while 49 gives 164. The source is
// kept by reference and must outlive this object.
AddedFormats::AddedFormats(const WorkbookSource& source)
    : src_(source), kinds_(source.xfKinds), nextFormat_(std::max(kFirstCustomFormat, source.largestFormatId + 1)) {}

int AddedFormats::FormatId(XlsNumberFormat f) {
    const int d = std::clamp(f.decimals, 0, 30);
    const std::string fraction = d > 0 ? "." + std::string(static_cast<std::size_t>(d), '0') : "";
    std::string text;
    switch (f.kind) {
        // For dates, decimals only says whether a time is shown: 22 is date with time, 14 the date
        // alone.
        case XlsNumberFormat::kDate: return f.decimals > 0 ? 22 : 14;
        case XlsNumberFormat::kNumber:
            if (d == 0) return 1;
            if (d == 2) return 2;
            text = "0" + fraction;
            break;
        case XlsNumberFormat::kPercent:
            if (d == 0) return 9;
            if (d == 2) return 10;
            text = "0" + fraction + "%";
            break;
        case XlsNumberFormat::kCurrency: text = "#,##0" + fraction + "\\ [$Kč-405]"; break;
        default: return 0;
    }
    // An equal text gets its earlier id back, so each text is written once.
    for (const auto& [id, t] : newFormats_) {
        if (t == text) return id;
    }
    newFormats_.emplace_back(nextFormat_, text);
    return nextFormat_++;
}

bool AddedFormats::XfFor(std::uint16_t base, const DbValue& v, XlsNumberFormat wanted, std::uint16_t& xf,
                         std::string& error) {
    xf = base;
    const XlsNumberFormat has = base < kinds_.size() ? kinds_[base] : XlsNumberFormat{};
    XlsNumberFormat target;
    switch (v.type) {
        case kVtDate:
            if (has.kind == XlsNumberFormat::kDate) return true;
            // A whole day number has no time part: 45000 gets built-in format 14, 45000.5 gets 22.
            target = {XlsNumberFormat::kDate, v.d == std::floor(v.d) ? 0 : 1};
            break;
        case kVtCy:
            if (has.kind == XlsNumberFormat::kCurrency) return true;
            target = {XlsNumberFormat::kCurrency,
                      wanted.kind == XlsNumberFormat::kCurrency && wanted.decimals >= 0 ? wanted.decimals : 2};
            break;
        case kVtR4: case kVtR8: case kVtI2: case kVtI4: case kVtUi1:
            if (has.kind == XlsNumberFormat::kDate) {
                // A plain number under a date format would read back as a date.
                target = wanted.kind == XlsNumberFormat::kDate ? XlsNumberFormat{} : wanted;
            } else if (has.kind == XlsNumberFormat::kGeneral && wanted.kind != XlsNumberFormat::kGeneral &&
                       wanted.kind != XlsNumberFormat::kDate) {
                target = wanted;
            } else {
                // A cell with a number format of its own keeps it, whatever the column asks for.
                return true;
            }
            break;
        default:
            return true;
    }
    const auto key = std::make_tuple(static_cast<int>(base), static_cast<int>(target.kind), target.decimals);
    if (auto it = derived_.find(key); it != derived_.end()) {
        xf = it->second;
        return true;
    }
    // Checked before anything is added, so a refusal leaves the tables unchanged.
    if (kinds_.size() >= kMaxXfs) {
        error = "The workbook has more cell formats than Excel 8.0 allows";
        return false;
    }
    std::vector<std::uint8_t> payload;
    if (base < src_.xfRecords.size()) {
        const RecordPos& r = src_.globals[src_.xfRecords[base]];
        payload.assign(src_.stream.begin() + r.pos + 4, src_.stream.begin() + r.End());
    } else if (base - src_.xfRecords.size() < newXfs_.size()) {
        // The base may itself be a copy made earlier; its payload is then found by its distance
        // past the source's XFs.
        payload = newXfs_[base - src_.xfRecords.size()];
    } else {
        payload = std::vector<std::uint8_t>(20, 0);
    }
    // Bytes 2 and 3 of an XF payload hold the format id.
    Set16(payload, 2, static_cast<std::uint16_t>(FormatId(target)));
    if ((Get16(payload.data() + 4) & 0x0004) == 0) payload[9] |= 0x04;  // a cell XF with a format of its own
    // The count before the push is the new index, so kinds_ and newXfs_ must grow together.
    xf = static_cast<std::uint16_t>(kinds_.size());
    kinds_.push_back(target);
    newXfs_.push_back(std::move(payload));
    derived_[key] = xf;
    return true;
}

void AddedFormats::WriteFormats(std::vector<std::uint8_t>& out) const {
    for (const auto& [id, text] : newFormats_) {
        std::vector<std::uint8_t> p;
        Put16(p, static_cast<std::uint16_t>(id));
        const std::u16string t = Utf8ToUtf16(text);
        // The length counts UTF-16 units, not bytes.
        Put16(p, static_cast<std::uint16_t>(t.size()));
        PutStringBody(p, t);
        PutRecord(out, rec::kFormat, p);
    }
}

void AddedFormats::WriteXfs(std::vector<std::uint8_t>& out) const {
    for (const auto& xf : newXfs_) PutRecord(out, rec::kXf, xf);
}

}  // namespace korvel::xls
