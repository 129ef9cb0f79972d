#pragma once
// The shared string table (SST) of a workbook: reading its entries with
// their formatting runs and phonetic data kept as bytes, and writing them
// again split over CONTINUE records, followed by the EXTSST index.
#include <cstdint>
#include <string>
#include <vector>

namespace korvel::xls {

struct SharedString {
    std::u16string text;
    std::uint16_t runCount = 0;       // formatting runs (4 bytes each, in `runs`)
    std::vector<std::uint8_t> runs{};
    bool hasPhonetic = false;         // phonetic block (in `phonetic`)
    std::vector<std::uint8_t> phonetic{};

    friend bool operator==(const SharedString&, const SharedString&) = default;
};

// Decodes the SST payload (the SST record followed by its CONTINUE records,
// each given as a payload). False when an entry is truncated or the counts
// cannot be right.
bool ParseSharedStrings(const std::vector<std::vector<std::uint8_t>>& parts, std::uint32_t& total,
                        std::vector<SharedString>& entries, std::string& error);

// Appends SST (+ CONTINUE) and EXTSST records, as whole records, to out.
// `base` is where out begins in the workbook stream (EXTSST holds stream
// positions).
void WriteSharedStrings(const std::vector<SharedString>& entries, std::uint32_t total, std::size_t base,
                        std::vector<std::uint8_t>& out);

}  // namespace korvel::xls
