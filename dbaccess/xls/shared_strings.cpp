/*
 * Converts the shared string table between its record payloads and a list of strings with their
 * formatting runs and phonetic bytes. Parsing reads the SST payload and its CONTINUE payloads
 * through PartReader as one sequence. Writing splits the strings into payloads first, then emits
 * them as SST and CONTINUE records, and last an ExtSST index whose positions depend on where those
 * records landed. Both directions rely on the same rule: only characters cut by a record boundary
 * are preceded by a new flags byte.
 */
#include "dbaccess/xls/shared_strings.h"

#include <algorithm>

#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/byte_order.h"

namespace korvel::xls {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the payloads as one sequence; character data restates its width
// at the start of every CONTINUE.
class PartReader {
public:
    // Keeps a reference, so the payloads must outlive the reader.
    explicit PartReader(const std::vector<Bytes>& parts) : parts_(parts) {
        for (const Bytes& p : parts) left_ += p.size();
    }

    bool Byte(std::uint8_t& b) {
        while (part_ < parts_.size() && off_ == parts_[part_].size()) Next();
        if (part_ == parts_.size()) return false;
        b = parts_[part_][off_++];
        --left_;
        return true;
    }
    bool U16(std::uint16_t& v) {
        std::uint8_t a, b;
        if (!Byte(a) || !Byte(b)) return false;
        v = static_cast<std::uint16_t>(a | (b << 8));
        return true;
    }
    bool U32(std::uint32_t& v) {
        std::uint16_t a, b;
        if (!U16(a) || !U16(b)) return false;
        v = a | (static_cast<std::uint32_t>(b) << 16);
        return true;
    }
    bool Raw(std::size_t n, Bytes& out) {
        out.clear();
        // Checked before reserving, so a corrupt length can't ask for a huge buffer.
        if (n > left_) return false;
        out.reserve(n);
        for (std::uint8_t b = 0; n > 0; --n) {
            if (!Byte(b)) return false;
            out.push_back(b);
        }
        return true;
    }
    bool Chars(std::size_t count, bool utf16, std::u16string& out) {
        out.clear();
        if (count > left_) return false;
        out.reserve(count);
        while (count > 0) {
            if (part_ == parts_.size()) return false;
            // Characters that go on in the next payload start with a flags byte, whose low bit
            // sets the width anew: a string may begin with one-byte characters and continue with
            // two-byte ones.
            if (off_ == parts_[part_].size()) {
                Next();
                if (part_ == parts_.size() || parts_[part_].empty()) return false;
                utf16 = (parts_[part_][off_++] & 0x01) != 0;
                --left_;
            }
            const Bytes& p = parts_[part_];
            const std::size_t width = utf16 ? 2 : 1;
            const std::size_t n = std::min(count, (p.size() - off_) / width);
            // A single byte left for a two-byte character ends up here: a character may not
            // straddle two payloads.
            if (n == 0) return false;
            for (std::size_t i = 0; i < n; ++i) {
                out.push_back(utf16 ? static_cast<char16_t>(Get16(p.data() + off_ + 2 * i))
                                    : static_cast<char16_t>(p[off_ + i]));
            }
            off_ += n * width;
            left_ -= n * width;
            count -= n;
        }
        return true;
    }
    std::size_t Left() const { return left_; }

private:
    void Next() {
        ++part_;
        off_ = 0;
    }
    const std::vector<Bytes>& parts_;
    std::size_t part_ = 0, off_ = 0;
    std::size_t left_ = 0;  // bytes not yet read
};

bool IsCompressible(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
}

}  // namespace

bool ParseSharedStrings(const std::vector<Bytes>& parts, std::uint32_t& total, std::vector<SharedString>& entries,
                        std::string& error) {
    entries.clear();
    PartReader r(parts);
    std::uint32_t unique = 0;
    if (!r.U32(total) || !r.U32(unique)) {
        error = "The shared string table is truncated";
        return false;
    }
    // Each string takes at least 3 bytes, two for its length and one for flags, so 30 bytes left
    // allow at most 10. This bounds the resize below.
    if (unique > r.Left() / 3) {
        error = "The shared string table counts more strings than it holds";
        return false;
    }
    entries.resize(unique);
    for (SharedString& e : entries) {
        std::uint16_t cch = 0;
        std::uint8_t flags = 0;
        std::uint32_t extSize = 0;
        bool ok = r.U16(cch) && r.Byte(flags);
        if (ok && (flags & 0x08)) ok = r.U16(e.runCount);
        e.hasPhonetic = (flags & 0x04) != 0;
        if (ok && e.hasPhonetic) ok = r.U32(extSize);
        ok = ok && r.Chars(cch, (flags & 0x01) != 0, e.text) && r.Raw(4u * e.runCount, e.runs) &&
             r.Raw(extSize, e.phonetic);
        if (!ok) {
            error = "A shared string is truncated";
            return false;
        }
    }
    return true;
}

void WriteSharedStrings(const std::vector<SharedString>& entries, std::uint32_t total, std::size_t base, Bytes& out) {
    // One payload at a time. A string's header never splits; its characters
    // go on in a CONTINUE that begins with the flags byte again; runs and
    // phonetic bytes go on wherever the record ends.
    std::vector<Bytes> records(1);
    Put32(records[0], total);
    Put32(records[0], static_cast<std::uint32_t>(entries.size()));
    // At least 8 strings per bucket, and enough to stay within 128 buckets: 2000 strings give 2127
    // / 128 = 16 per bucket, so 125 buckets.
    const std::size_t perBucket = std::max<std::size_t>(8, (entries.size() + 127) / 128);
    struct Mark { std::size_t record, offset; };
    std::vector<Mark> buckets;
    auto room = [&] { return rec::kMaxPayload - records.back().size(); };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SharedString& s = entries[i];
        const bool utf16 = !IsCompressible(s.text);
        const std::size_t width = utf16 ? 2 : 1;
        const std::size_t header = 3 + (s.runCount ? 2 : 0) + (s.hasPhonetic ? 4 : 0);
        if (room() < header + width) records.emplace_back();
        // Marked after the possible switch to a new record, so the mark points at the string's own
        // header.
        if (i % perBucket == 0) buckets.push_back({records.size() - 1, records.back().size()});
        Bytes& head = records.back();
        // The count field holds at most 65535 characters. Runs must be exactly 4 * runCount bytes,
        // and phonetic must be empty unless hasPhonetic is set, or a reader loses its place in the
        // strings that follow.
        Put16(head, static_cast<std::uint16_t>(s.text.size()));
        head.push_back(static_cast<std::uint8_t>((utf16 ? 0x01 : 0) | (s.hasPhonetic ? 0x04 : 0) |
                                                 (s.runCount ? 0x08 : 0)));
        if (s.runCount) Put16(head, s.runCount);
        if (s.hasPhonetic) Put32(head, static_cast<std::uint32_t>(s.phonetic.size()));
        std::size_t done = 0;
        while (true) {
            // Only whole characters are placed: 5 bytes of room take two UTF-16 units and leave
            // one byte unused.
            const std::size_t n = std::min(room() / width, s.text.size() - done);
            for (std::size_t k = done; k < done + n; ++k) {
                if (utf16) Put16(records.back(), static_cast<std::uint16_t>(s.text[k]));
                else records.back().push_back(static_cast<std::uint8_t>(s.text[k]));
            }
            done += n;
            if (done == s.text.size()) break;
            records.emplace_back();
            records.back().push_back(utf16 ? 1 : 0);
        }
        // These bytes may split anywhere and get no flags byte, matching how Raw reads them.
        for (const Bytes* tail : {&s.runs, &s.phonetic}) {
            for (std::size_t at = 0; at < tail->size();) {
                if (room() == 0) records.emplace_back();
                const std::size_t n = std::min(room(), tail->size() - at);
                records.back().insert(records.back().end(), tail->begin() + static_cast<std::ptrdiff_t>(at),
                                      tail->begin() + static_cast<std::ptrdiff_t>(at + n));
                at += n;
            }
        }
    }
    std::vector<std::size_t> recordStart;
    for (std::size_t r = 0; r < records.size(); ++r) {
        recordStart.push_back(base + out.size());
        Put16(out, r == 0 ? rec::kSst : rec::kContinue);
        Put16(out, static_cast<std::uint16_t>(records[r].size()));
        out.insert(out.end(), records[r].begin(), records[r].end());
    }
    Put16(out, rec::kExtSst);
    Put16(out, static_cast<std::uint16_t>(2 + 8 * buckets.size()));
    Put16(out, static_cast<std::uint16_t>(perBucket));
    for (const Mark& m : buckets) {
        // The first position counts from the start of the stream, the second from the start of the
        // record; both include the 4-byte record header. With base 1000 and out empty on entry,
        // the first string, at offset 8, gets 1012 and 12. So base must be the stream position of
        // out's first byte.
        Put32(out, static_cast<std::uint32_t>(recordStart[m.record] + 4 + m.offset));
        Put16(out, static_cast<std::uint16_t>(4 + m.offset));
        Put16(out, 0);
    }
}

}  // namespace korvel::xls
