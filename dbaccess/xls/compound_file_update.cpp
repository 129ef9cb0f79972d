/*
 * Swaps the contents of one root-storage stream inside a copy of a compound file. The input must
 * first pass CompoundFileReader::Open, because the helpers here use its sector numbers without
 * checking them again. Sectors then loads the FAT into memory, FindEntry locates the directory
 * entry, and the stream's chain is shortened or extended in that in-memory table. Nothing reaches
 * the copy's FAT until Store, which has to run after the last allocation; the data and the entry's
 * start and size follow. Sectors works on the output buffer by reference and may grow it, so
 * positions are kept as offsets, not pointers.
 */
#include <algorithm>

#include "dbaccess/xls/byte_order.h"
#include "dbaccess/xls/compound_file.h"
#include "dbaccess/xls/compound_file_format.h"
#include "dbaccess/xls/utf16.h"

namespace korvel::xls {

namespace {

using namespace cfb;

using Bytes = std::vector<std::uint8_t>;

void Put32At(Bytes& b, std::size_t at, std::uint32_t v) { Set32(b, at, v); }

// The sector structure of a file that CompoundFileReader accepted.
class Sectors {
public:
    explicit Sectors(Bytes& file) : f_(file) {
        size_ = std::size_t{1} << Get16(f_.data() + 0x1E);
        per_ = size_ / 4;
        const std::uint32_t fatCount = Get32(f_.data() + 0x2C);
        for (std::size_t i = 0; i < kHeaderDifat && fatSectors_.size() < fatCount; ++i)
            fatSectors_.push_back(Get32(f_.data() + 0x4C + 4 * i));
        std::uint32_t d = Get32(f_.data() + 0x44);
        // The header lists the first 109 FAT sectors; further numbers come from DIFAT sectors,
        // whose last slot links to the next one. With 512-byte sectors that is 127 numbers and one
        // link each.
        while (fatSectors_.size() < fatCount) {
            difatSectors_.push_back(d);
            const std::size_t off = Offset(d);
            for (std::size_t i = 0; i + 1 < per_ && fatSectors_.size() < fatCount; ++i)
                fatSectors_.push_back(Get32(f_.data() + off + 4 * i));
            d = Get32(f_.data() + off + 4 * (per_ - 1));
        }
        for (std::uint32_t s : fatSectors_)
            for (std::size_t i = 0; i < per_; ++i) fat_.push_back(Get32(f_.data() + Offset(s) + 4 * i));
        // The header fills one sector slot, and a short last sector still counts: 1600 bytes with
        // 512-byte sectors give 1599 / 512 = 3 sectors.
        count_ = (f_.size() - size_ + size_ - 1) / size_;
    }

    std::size_t Size() const { return size_; }
    std::size_t Offset(std::uint32_t s) const { return (static_cast<std::size_t>(s) + 1) * size_; }
    // The reference goes stale once the FAT grows, so assign through it at once and don't keep it
    // across Allocate.
    std::uint32_t& Next(std::uint32_t s) { return fat_[s]; }

    std::vector<std::uint32_t> Chain(std::uint32_t start) const {
        std::vector<std::uint32_t> chain;
        // The end and free markers are larger than any index, so they stop the walk too; the
        // length limit stops a looping chain.
        for (std::uint32_t s = start; s < fat_.size() && s < count_ && chain.size() < count_; s = fat_[s])
            chain.push_back(s);
        return chain;
    }

    // A sector for data: a free one inside the file, else a new one at its end.
    std::uint32_t Allocate() {
        // The scan never goes back, so sectors must be freed before the first call. A sector found
        // here is still marked free until the caller links it. FAT entries past count_ are
        // skipped, as no sector in the file stands behind them.
        for (; scan_ < std::min(fat_.size(), count_); ++scan_) {
            if (fat_[scan_] == kFreeSect) return static_cast<std::uint32_t>(scan_++);
        }
        return Append();
    }

    // Writes the FAT and DIFAT back, with new DIFAT sectors (from the end
    // of the file) when the FAT outgrew the header's list.
    void Store() {
        // Append can add a FAT sector of its own, which may raise the need again, so it is worked
        // out anew on each pass. This must finish before the FAT is written out below.
        while (DifatNeeded() > difatSectors_.size()) {
            const std::uint32_t s = Append();
            fat_[s] = kDifSect;
            difatSectors_.push_back(s);
        }
        for (std::size_t k = 0; k < fatSectors_.size(); ++k)
            for (std::size_t i = 0; i < per_; ++i) Put32At(f_, Offset(fatSectors_[k]) + 4 * i, fat_[k * per_ + i]);
        Put32At(f_, 0x2C, static_cast<std::uint32_t>(fatSectors_.size()));
        for (std::size_t i = 0; i < kHeaderDifat; ++i)
            Put32At(f_, 0x4C + 4 * i, i < fatSectors_.size() ? fatSectors_[i] : kFreeSect);
        std::size_t next = kHeaderDifat;
        for (std::size_t k = 0; k < difatSectors_.size(); ++k) {
            const std::size_t off = Offset(difatSectors_[k]);
            for (std::size_t i = 0; i + 1 < per_; ++i, ++next)
                Put32At(f_, off + 4 * i, next < fatSectors_.size() ? fatSectors_[next] : kFreeSect);
            Put32At(f_, off + 4 * (per_ - 1), k + 1 < difatSectors_.size() ? difatSectors_[k + 1] : kEndOfChain);
        }
        if (!difatSectors_.empty()) {
            Put32At(f_, 0x44, difatSectors_[0]);
            Put32At(f_, 0x48, static_cast<std::uint32_t>(difatSectors_.size()));
        }
    }

private:
    std::size_t DifatNeeded() const {
        // Rounds up over per_ - 1 numbers per DIFAT sector. With per_ = 128, 236 FAT sectors need
        // (127 + 126) / 127 = 1, and 237 need 2.
        return fatSectors_.size() <= kHeaderDifat ? 0 : (fatSectors_.size() - kHeaderDifat + per_ - 2) / (per_ - 1);
    }
    // A new sector at the end of the file (a short last sector is made
    // whole first), with FAT room for it.
    std::uint32_t Append() {
        const auto s = static_cast<std::uint32_t>(count_++);
        f_.resize(Offset(static_cast<std::uint32_t>(count_)), 0);
        // When the FAT has no entry for s, the next sector becomes a FAT sector and records
        // itself. With 128 entries and s = 128, sector 129 holds the new part and the table grows
        // to 256.
        while (fat_.size() <= s) {
            const auto t = static_cast<std::uint32_t>(count_++);
            f_.resize(Offset(static_cast<std::uint32_t>(count_)), 0);
            fat_.resize(fat_.size() + per_, kFreeSect);
            fat_[t] = kFatSect;
            fatSectors_.push_back(t);
        }
        fat_[s] = kEndOfChain;
        return s;
    }

    Bytes& f_;
    std::size_t size_ = 512, per_ = 128, count_ = 0, scan_ = 0;
    std::vector<std::uint32_t> fatSectors_, difatSectors_, fat_;
};

// Position of the directory entry of the named stream in the root storage.
bool FindEntry(const Bytes& f, Sectors& sectors, const std::string& name, std::size_t& at, std::string& error) {
    // Collected in chain order, so an index in this list is the entry id that the directory's
    // links use.
    std::vector<std::size_t> entries;
    for (std::uint32_t s : sectors.Chain(Get32(f.data() + 0x30)))
        for (std::size_t k = 0; k < sectors.Size() / kDirEntrySize; ++k) entries.push_back(sectors.Offset(s) + k * kDirEntrySize);
    auto nameOf = [&](std::size_t e) {
        std::u16string n;
        // The stored length is in bytes and includes the closing zero, which the loop leaves out:
        // "Book" has length 10 and gives 4 characters.
        const std::size_t bytes = std::min<std::size_t>(Get16(f.data() + e + 0x40), 64);
        for (std::size_t i = 0; i + 1 < bytes / 2; ++i) n.push_back(static_cast<char16_t>(Get16(f.data() + e + 2 * i)));
        std::string u = Utf16ToUtf8(n);
        for (char& c : u) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return u;
    };
    std::string wanted = name;
    for (char& c : wanted) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    std::vector<std::uint32_t> stack;
    std::vector<bool> seen(entries.size(), false);
    // Starts at the root entry's child and follows only left and right siblings, so streams inside
    // nested storages are not found. Both sides are visited, so the search doesn't depend on the
    // tree being sorted; "no stream" links fail the range check.
    if (!entries.empty()) stack.push_back(Get32(f.data() + entries[0] + 0x4C));
    while (!stack.empty()) {
        const std::uint32_t id = stack.back();
        stack.pop_back();
        if (id >= entries.size() || seen[id]) continue;
        seen[id] = true;
        const std::size_t e = entries[id];
        if (f[e + 0x42] == 2 && nameOf(e) == wanted) {
            at = e;
            return true;
        }
        stack.push_back(Get32(f.data() + e + 0x44));
        stack.push_back(Get32(f.data() + e + 0x48));
    }
    error = "The compound file has no stream '" + name + "'";
    return false;
}

}  // namespace

bool ReplaceRootStream(const Bytes& file, const std::string& name, Bytes data, Bytes& out, std::string& error) {
    {
        CompoundFileReader check;  // every sector number used below is known to be sound
        if (!check.Open(file, error)) return false;
    }
    // From here on a failure leaves out holding a plain copy of the input, so callers must go by
    // the return value.
    out = file;
    Sectors sectors(out);
    std::size_t entry = 0;
    if (!FindEntry(out, sectors, name, entry, error)) return false;
    const bool v3 = sectors.Size() == 512;
    // With 512-byte sectors only the low half of the size field counts; the high half may hold
    // leftovers.
    const std::uint64_t oldSize = v3 ? Get32(out.data() + entry + 0x78) : Get64(out.data() + entry + 0x78);
    if (data.size() < kMiniCutoff) data.resize(kMiniCutoff, 0);
    if (data.size() > 0xFFFFFFFFu) {
        error = "The stream is too large for a compound file";
        return false;
    }
    // A small old stream lives in the mini stream; its mini sectors stay as they are.
    std::vector<std::uint32_t> chain;
    // For a small stream the start field numbers a mini sector. Following it in the FAT would take
    // over sectors of something else, so the chain stays empty and is allocated in full.
    if (oldSize >= kMiniCutoff) chain = sectors.Chain(Get32(out.data() + entry + 0x74));
    // Rounds up: 5000 bytes in 512-byte sectors need 5511 / 512 = 10. The padding above makes this
    // at least 1, so front() and back() below are valid.
    const std::size_t need = (data.size() + sectors.Size() - 1) / sectors.Size();
    for (std::size_t i = need; i < chain.size(); ++i) sectors.Next(chain[i]) = kFreeSect;
    if (chain.size() > need) chain.resize(need);
    while (chain.size() < need) {
        const std::uint32_t s = sectors.Allocate();
        if (!chain.empty()) sectors.Next(chain.back()) = s;
        chain.push_back(s);
        sectors.Next(s) = kEndOfChain;
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) sectors.Next(chain[i]) = chain[i + 1];
    // After shrinking, the last kept sector still points at a freed one, so the end has to be set
    // again.
    sectors.Next(chain.back()) = kEndOfChain;
    sectors.Store();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const std::size_t from = i * sectors.Size();
        // The last piece may be short: for 5000 bytes, sector 9 starts at 4608 and takes 392. The
        // rest of that sector keeps its bytes, and the size field tells readers where to stop.
        const std::size_t n = std::min(sectors.Size(), data.size() - from);
        const std::size_t end = sectors.Offset(chain[i]) + n;
        if (out.size() < end) out.resize(end, 0);  // a short last sector
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(from), n,
                    out.begin() + static_cast<std::ptrdiff_t>(sectors.Offset(chain[i])));
    }
    Set32(out, entry + 0x74, chain.front());
    Set32(out, entry + 0x78, static_cast<std::uint32_t>(data.size()));
    if (!v3) Set32(out, entry + 0x7C, 0);
    return true;
}

}  // namespace korvel::xls
