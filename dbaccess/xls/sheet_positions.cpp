/*
 * Walks the globals records in stream order, patches sheet numbers in a copy of each payload and
 * hands back only the copies that differ from the source. The order matters: SUPBOOK records are
 * counted as they pass, and EXTERNSHEET entries are matched against the number of the workbook's
 * own SUPBOOK seen so far. The helpers share one old-to-new position map, held by reference
 * together with the source, so both must outlive the run. The first reference that cannot be
 * carried ends the walk with the error set, and payloads may then hold records patched before it.
 */
#include "dbaccess/xls/sheet_positions.h"

#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/byte_order.h"

namespace korvel::xls {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kSelfReference = 0x0401;  // the SUPBOOK of the workbook's own sheets
constexpr std::uint16_t kNoSheet = 0xFFFE;        // an XTI sheet of a deleted sheet or of no sheet

// Skips the 4-byte record header (type and size).
Bytes Payload(const WorkbookSource& s, const RecordPos& r) {
    return Bytes(s.stream.begin() + r.pos + 4, s.stream.begin() + r.End());
}

class Positions {
public:
    Positions(const WorkbookSource& s, const std::vector<int>& placeOf, std::size_t count)
        : s_(s), placeOf_(placeOf), count_(count) {}

    bool Run(std::map<std::size_t, Bytes>& payloads, std::string& error) {
        // The -1 matches no EXTERNSHEET entry, since those hold unsigned 16-bit SUPBOOK numbers,
        // so no entry is changed until the workbook's own SUPBOOK has been met.
        int supbooks = 0, self = -1;
        for (std::size_t i = 0; i < s_.globals.size(); ++i) {
            const RecordPos& r = s_.globals[i];
            Bytes p = Payload(s_, r);
            bool ok = true;
            if (r.type == rec::kSupBook) {
                if (p.size() == 4 && Get16(p.data() + 2) == kSelfReference) {
                    self = supbooks;
                    Set16(p, 0, static_cast<std::uint16_t>(count_));
                }
                ++supbooks;
            } else if (r.type == rec::kExternSheet) {
                ok = ExternSheet(p, self, error);
            } else if (r.type == rec::kName && p.size() >= 10) {
                ok = LocalName(p, error);
            } else if (r.type == kWindow1 && p.size() >= 16 && !Identity()) {
                // When the active sheet is deleted, the first sheet becomes active. The tab scroll
                // and the selection count are reset because they described the old order.
                const int cur = Place(Get16(p.data() + 10));
                Set16(p, 10, static_cast<std::uint16_t>(cur < 0 ? 0 : cur));
                Set16(p, 12, 0);  // the first tab shown
                Set16(p, 14, 1);  // one sheet selected
            }
            if (!ok) return false;
            if (p != Payload(s_, r)) payloads[i] = std::move(p);
        }
        return true;
    }

private:
    int Place(std::size_t sheet) const {
        return sheet < placeOf_.size() ? placeOf_[sheet] : -1;
    }
    std::string NameOf(std::size_t sheet) const {
        return sheet < s_.sheets.size() ? "'" + s_.sheets[sheet].name + "'" : "#" + std::to_string(sheet + 1);
    }

    bool ExternSheet(Bytes& p, int self, std::string& error) const {
        if (p.size() < 2) return true;
        const std::size_t n = Get16(p.data());
        // A 2-byte count is followed by 6 bytes for each entry: SUPBOOK number, first sheet, last
        // sheet.
        if (p.size() < 2 + 6 * n) {
            // Continued into CONTINUE records: not taken apart here.
            if (Identity()) return true;
            error = "The workbook's list of sheet references is too long to be moved with its sheets";
            return false;
        }
        for (std::size_t i = 0, at = 2; i < n; ++i, at += 6) {
            if (static_cast<int>(Get16(p.data() + at)) != self) continue;
            const std::uint16_t first = Get16(p.data() + at + 2), last = Get16(p.data() + at + 4);
            // 0xFFFE and 0xFFFF are markers and not positions, so the entry is kept as it is.
            if (first >= kNoSheet) continue;
            const int newFirst = Place(first), newLast = Place(last);
            // Stopping at the source's sheet count keeps a wild last sheet from running the loop
            // on.
            for (std::size_t k = first; k <= last && k < s_.sheets.size(); ++k) {
                if (Place(k) < 0) {
                    error = "Formulas or names of the workbook refer to the sheet " + NameOf(k) + ", which would be deleted";
                    return false;
                }
            }
            // The distance between both ends must stay the same: sheets 1 to 3 moved to 2 and 4
            // pass, while ends at 4 and 2 give -2 instead of 2 and are refused.
            if (newFirst < 0 || newLast < 0 || newLast - newFirst != static_cast<int>(last) - static_cast<int>(first)) {
                error = "Formulas or names of the workbook refer to the sheets from " + NameOf(first) + " to " +
                        NameOf(last) + ", whose order would change";
                return false;
            }
            Set16(p, at + 2, static_cast<std::uint16_t>(newFirst));
            Set16(p, at + 4, static_cast<std::uint16_t>(newLast));
        }
        return true;
    }

    bool LocalName(Bytes& p, std::string& error) const {
        const std::uint16_t itab = Get16(p.data() + 8);  // 1-based; 0 for a name of the workbook
        if (itab == 0) return true;
        // For example, itab 3 means source sheet 2; if that moves to position 4, 5 is stored.
        const int place = Place(itab - 1u);
        if (place < 0) {
            error = "A name of the workbook belongs to the sheet " + NameOf(itab - 1u) + ", which would be deleted";
            return false;
        }
        Set16(p, 8, static_cast<std::uint16_t>(place + 1));
        return true;
    }

    // True when each source sheet keeps its position; sheets added after them do not change that.
    bool Identity() const {
        for (std::size_t k = 0; k < placeOf_.size(); ++k) {
            if (placeOf_[k] != static_cast<int>(k)) return false;
        }
        return true;
    }

    const WorkbookSource& s_;
    const std::vector<int>& placeOf_;
    std::size_t count_;
};

}  // namespace

bool SheetPositionRecords(const WorkbookSource& source, const std::vector<int>& placeOf, std::size_t count,
                          std::map<std::size_t, Bytes>& payloads, std::string& error) {
    payloads.clear();
    return Positions(source, placeOf, count).Run(payloads, error);
}

}  // namespace korvel::xls
