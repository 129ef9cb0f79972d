#pragma once
// The cell formats a patched workbook gains: when a written value needs a
// number format its cell's XF lacks (a date, a currency amount, a column's
// decimals), a copy of that XF with the format is added after the file's
// own XFs, with a FORMAT record where no built-in format fits. Copies are
// made once per (XF, format) and shared by every cell that needs them.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dbaccess/db_value.h"
#include "dbaccess/xls/workbook_source.h"

namespace korvel::xls {

class AddedFormats {
public:
    explicit AddedFormats(const WorkbookSource& source);

    // The XF a cell of XF `base` needs for `value` (base itself when it
    // fits); false when the workbook has no room for another XF.
    bool XfFor(std::uint16_t base, const DbValue& value, XlsNumberFormat wanted, std::uint16_t& xf,
               std::string& error);

    // The FORMAT records of the formats added (written before the first XF).
    void WriteFormats(std::vector<std::uint8_t>& out) const;
    // The XF records added (written after the file's last XF).
    void WriteXfs(std::vector<std::uint8_t>& out) const;

private:
    int FormatId(XlsNumberFormat f);

    const WorkbookSource& src_;
    std::vector<XlsNumberFormat> kinds_;  // of every XF, the new ones included
    std::vector<std::vector<std::uint8_t>> newXfs_;  // payloads, after the source's
    std::map<std::tuple<int, int, int>, std::uint16_t> derived_;
    std::vector<std::pair<int, std::string>> newFormats_;
    int nextFormat_ = 0;
};

// Writes a record: type, payload size, payload.
void PutRecord(std::vector<std::uint8_t>& out, std::uint16_t type, const std::vector<std::uint8_t>& payload);

// A BIFF8 unicode string without its length: the option byte, then the
// characters (8-bit when every character allows it).
void PutStringBody(std::vector<std::uint8_t>& out, const std::u16string& text);

}  // namespace korvel::xls
