/*
 * Reads named streams out of a compound file held in memory, and builds new compound files from a
 * list of streams. Open checks the header and then loads the FAT, the directory, the mini stream
 * and the list of root streams, each step using what the earlier ones stored in the reader;
 * StreamNames, HasStream and ReadStream work from that state. Sector chains are followed through
 * Chain, which bounds them and stops loops. BuildCompoundFile fixes the whole sector layout first
 * and then appends the bytes in exactly that order. Both directions report failure by returning
 * false with a reason in error.
 */
#include "dbaccess/xls/compound_file.h"

#include <algorithm>
#include <functional>

#include "dbaccess/xls/byte_order.h"
#include "dbaccess/xls/compound_file_format.h"
#include "dbaccess/xls/utf16.h"

namespace korvel::xls {

namespace {

using namespace cfb;
constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

enum EntryType : std::uint8_t { kUnused = 0, kStorage = 1, kStreamEntry = 2, kRoot = 5 };

// Rounds up: 512 bytes in 512-byte sectors give 1, 513 give 2, and 0 gives 0. b must not be zero,
// and a must be small enough that a + b - 1 does not wrap, so sizes taken from a file are bounded
// before they get here.
std::size_t CeilDiv(std::uint64_t a, std::size_t b) { return static_cast<std::size_t>((a + b - 1) / b); }

// Upper-cases ASCII letters only: the container's own name comparison
// folds more, but workbook stream names are plain ASCII.
std::string FoldName(const std::string& name) {
    std::string s = name;
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

}  // namespace

bool CompoundFileReader::Open(std::vector<std::uint8_t> bytes, std::string& error) {
    *this = CompoundFileReader();
    // The reader takes over the bytes and works on them in place; the reset just before drops
    // everything from an earlier Open, because the steps below append to their vectors.
    bytes_ = std::move(bytes);
    if (bytes_.size() < kHeaderSize) {
        error = "The file is too short to be a compound file";
        return false;
    }
    const std::uint8_t* h = bytes_.data();
    if (!std::equal(std::begin(kSignature), std::end(kSignature), h)) {
        error = "The file is not a compound file (bad signature)";
        return false;
    }
    const std::uint16_t major = Get16(h + 0x1A);
    const std::uint16_t sectorShift = Get16(h + 0x1E);
    // Only two pairings pass: version 3 with 512-byte sectors (shift 9) and version 4 with
    // 4096-byte sectors (shift 12). The shift of 6 means 64-byte mini sectors, which ReadStream
    // relies on.
    if (Get16(h + 0x1C) != 0xFFFE || (major != 3 && major != 4) ||
        !((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12)) || Get16(h + 0x20) != 6) {
        error = "Unsupported compound file header";
        return false;
    }
    sectorSize_ = std::size_t{1} << sectorShift;
    // The header takes up one full sector, so sectors are counted from sectorSize_ on. With
    // 512-byte sectors, a file of 1636 bytes has (1636 - 512) / 512 rounded up, that is 3 sectors,
    // the last one short.
    if (bytes_.size() <= sectorSize_) {
        error = "The compound file holds no sectors";
        return false;
    }
    // A short last sector is accepted; each read checks its bytes.
    sectorCount_ = CeilDiv(bytes_.size() - sectorSize_, sectorSize_);
    firstDirSector_ = Get32(h + 0x30);
    miniCutoff_ = Get32(h + 0x38);
    firstMiniFatSector_ = Get32(h + 0x3C);
    miniFatSectorCount_ = Get32(h + 0x40);
    if (miniCutoff_ != 4096) {
        error = "Unsupported mini stream cutoff";
        return false;
    }
    // The order matters: the directory is found through the FAT, the mini stream through the root
    // entry, and the root's tree through the loaded entries. The first failure stops the rest.
    return ReadFat(error) && ReadDirectory(error) && ReadMiniStream(error) && CollectRootStreams(error);
}

// Collects the numbers of the FAT sectors, first from the header and then from the DIFAT chain,
// and joins their contents into fat_, where the entry at index n names the sector that follows
// sector n.
bool CompoundFileReader::ReadFat(std::string& error) {
    const std::uint8_t* h = bytes_.data();
    const std::uint32_t fatCount = Get32(h + 0x2C);
    // Bounding the count by the real number of sectors keeps a corrupt header from causing a huge
    // reserve below.
    if (fatCount == 0 || fatCount > sectorCount_) {
        error = "The FAT sector count does not fit the file";
        return false;
    }
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatCount);
    for (std::size_t i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; ++i) {
        fatSectors.push_back(Get32(h + 0x4C + 4 * i));
    }
    // The DIFAT continues in a chain of its own sectors, each ending with
    // the number of the next one.
    std::vector<bool> visited(sectorCount_, false);
    std::uint32_t difat = Get32(h + 0x44);
    // The last slot of a DIFAT sector is the link, so a 512-byte sector lists 127 FAT sectors
    // rather than 128.
    const std::size_t perDifat = sectorSize_ / 4 - 1;
    // The loop is driven by the FAT sector count, so the chain is not followed further once enough
    // numbers are found. The visited flags make sure it ends even when the links form a ring.
    while (fatSectors.size() < fatCount) {
        if (difat >= sectorCount_) {
            error = "A DIFAT sector number is out of range";
            return false;
        }
        if (visited[difat]) {
            error = "The DIFAT chain loops";
            return false;
        }
        visited[difat] = true;
        const std::size_t off = SectorOffset(difat);
        if (off + sectorSize_ > bytes_.size()) {
            error = "A DIFAT sector lies beyond the end of the file";
            return false;
        }
        for (std::size_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i) {
            fatSectors.push_back(Get32(bytes_.data() + off + 4 * i));
        }
        difat = Get32(bytes_.data() + off + 4 * perDifat);
    }
    const std::size_t perFat = sectorSize_ / 4;
    fat_.reserve(fatSectors.size() * perFat);
    // The sectors must be appended in listed order, since the position in fat_ is the sector
    // number. A short FAT sector is refused here, unlike a short last sector of a stream.
    for (std::uint32_t s : fatSectors) {
        if (s >= sectorCount_) {
            error = "A FAT sector number is out of range";
            return false;
        }
        const std::size_t off = SectorOffset(s);
        if (off + sectorSize_ > bytes_.size()) {
            error = "A FAT sector lies beyond the end of the file";
            return false;
        }
        for (std::size_t i = 0; i < perFat; ++i) fat_.push_back(Get32(bytes_.data() + off + 4 * i));
    }
    return true;
}

// Follows the links from start and puts the sector numbers into out, in order. It stops at the end
// marker or after maxSectors, so a start equal to the end marker gives an empty chain and success.
// With mustEnd false, a chain longer than asked for is accepted; the caller has to compare the
// count with its need. It serves the FAT and the mini FAT alike.
bool CompoundFileReader::Chain(const std::vector<std::uint32_t>& fat, std::uint32_t start,
                               std::size_t sectorLimit, std::size_t maxSectors, bool mustEnd,
                               std::vector<std::uint32_t>& out, std::string& error) const {
    out.clear();
    // A sector number must both exist and have a table entry, so the smaller count is the limit;
    // it guards visited[s] and fat[s]. Free and other special markers exceed it and are reported
    // as out of range.
    const std::size_t limit = std::min(sectorLimit, fat.size());
    std::vector<bool> visited(limit, false);
    std::uint32_t s = start;
    while (s != kEndOfChain && out.size() < maxSectors) {
        if (s >= limit) {
            error = "A sector number is out of range";
            return false;
        }
        if (visited[s]) {
            error = "A sector chain loops";
            return false;
        }
        visited[s] = true;
        out.push_back(s);
        s = fat[s];
    }
    if (mustEnd && s != kEndOfChain) {
        error = "A sector chain does not end";
        return false;
    }
    return true;
}

// Copies size bytes of a chain of ordinary sectors. For 5000 bytes in 512-byte sectors it needs 10
// sectors: nine full ones and 392 bytes of the tenth. A size of 0 needs none, so start is not
// looked at. After a failure out may hold the part copied so far.
bool CompoundFileReader::ReadChainBytes(std::uint32_t start, std::uint64_t size, std::vector<std::uint8_t>& out,
                                        std::string& error) const {
    out.clear();
    // This check comes before the rounding and the reserve, so that a corrupt size can neither
    // wrap the sum nor ask for absurd memory.
    if (size > bytes_.size()) {
        error = "A stream is larger than the file";
        return false;
    }
    const std::size_t need = CeilDiv(size, sectorSize_);
    std::vector<std::uint32_t> chain;
    if (!Chain(fat_, start, sectorCount_, need, false, chain, error)) return false;
    if (chain.size() < need) {
        error = "A stream's sector chain is shorter than its size";
        return false;
    }
    out.reserve(static_cast<std::size_t>(size));
    std::size_t left = static_cast<std::size_t>(size);
    for (std::uint32_t s : chain) {
        const std::size_t n = std::min(left, sectorSize_);
        const std::size_t off = SectorOffset(s);
        // Only the n bytes really used must be present, which is what lets the file end in a short
        // sector.
        if (off + n > bytes_.size()) {
            error = "A stream sector lies beyond the end of the file";
            return false;
        }
        out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(off),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(off + n));
        left -= n;
    }
    return true;
}

// Loads the directory entries into entries_ in file order. Unused entries are kept as well,
// because the left, right and child links are indexes into this list.
bool CompoundFileReader::ReadDirectory(std::string& error) {
    std::vector<std::uint32_t> chain;
    if (!Chain(fat_, firstDirSector_, sectorCount_, sectorCount_, false, chain, error)) return false;
    if (chain.empty()) {
        error = "The compound file has no directory";
        return false;
    }
    const bool version3 = sectorSize_ == 512;
    const std::size_t perSector = sectorSize_ / kDirEntrySize;
    for (std::uint32_t s : chain) {
        const std::size_t base = SectorOffset(s);
        if (base + sectorSize_ > bytes_.size()) {
            error = "A directory sector lies beyond the end of the file";
            return false;
        }
        for (std::size_t k = 0; k < perSector; ++k) {
            const std::uint8_t* p = bytes_.data() + base + k * kDirEntrySize;
            Entry e;
            e.type = p[0x42];
            const std::uint16_t nameBytes = Get16(p + 0x40);
            if (e.type != kUnused) {
                // The length is in bytes and includes the closing zero: "Root Entry" has 22, of
                // which the loop below takes 10 characters. The limit of 64 keeps the reads inside
                // the name field.
                if (nameBytes > 64 || nameBytes % 2 != 0) {
                    error = "A directory entry has a bad name length";
                    return false;
                }
                std::u16string name;
                for (std::size_t i = 0; i + 1 < nameBytes / 2u; ++i) name.push_back(static_cast<char16_t>(Get16(p + 2 * i)));
                e.name = Utf16ToUtf8(name);
            }
            e.left = Get32(p + 0x44);
            e.right = Get32(p + 0x48);
            e.child = Get32(p + 0x4C);
            e.start = Get32(p + 0x74);
            // Version 3 files may leave garbage in the high half of the size.
            e.size = version3 ? Get32(p + 0x78) : Get64(p + 0x78);
            entries_.push_back(std::move(e));
        }
    }
    // Entry 0 exists here, since the chain is not empty and each sector adds at least four
    // entries. The later steps depend on it being the root.
    if (entries_[0].type != kRoot) {
        error = "The first directory entry is not the root";
        return false;
    }
    return true;
}

// The root entry's start and size describe the mini stream, which is itself stored in ordinary
// sectors. A root of size 0 means there are no small streams with content, and both mini tables
// stay empty.
bool CompoundFileReader::ReadMiniStream(std::string& error) {
    const Entry& root = entries_[0];
    if (root.size == 0) return true;
    if (!ReadChainBytes(root.start, root.size, miniStream_, error)) return false;
    std::vector<std::uint32_t> chain;
    // Having no mini FAT is not an error by itself; a later read of a small stream that is not
    // empty then fails in Chain, because its limit is 0.
    if (firstMiniFatSector_ == kEndOfChain || firstMiniFatSector_ == kFreeSect) return true;
    if (!Chain(fat_, firstMiniFatSector_, sectorCount_, sectorCount_, false, chain, error)) return false;
    for (std::uint32_t s : chain) {
        const std::size_t off = SectorOffset(s);
        if (off + sectorSize_ > bytes_.size()) {
            error = "A mini FAT sector lies beyond the end of the file";
            return false;
        }
        for (std::size_t i = 0; i < sectorSize_ / 4; ++i) miniFat_.push_back(Get32(bytes_.data() + off + 4 * i));
    }
    return true;
}

bool CompoundFileReader::CollectRootStreams(std::string& error) {
    // In-order walk of the root storage's tree of children; every entry is
    // visited at most once, so a corrupt tree cannot loop.
    std::vector<bool> visited(entries_.size(), false);
    std::vector<std::uint32_t> stack;
    std::uint32_t node = entries_[0].child;
    visited[0] = true;
    auto valid = [&](std::uint32_t id) -> bool {
        if (id == kNoStream) return false;
        // An entry met twice means that two links share a target or form a ring. Entry 0 is marked
        // beforehand, so a link back to the root is refused too.
        if (id >= entries_.size() || visited[id] || entries_[id].type == kUnused) {
            error = "The compound file directory is corrupt";
            return false;
        }
        return true;
    };
    while (true) {
        // Goes down the left links first, keeping the path on an explicit stack, so a degenerate
        // tree of many entries costs memory in the vector and not call depth.
        while (node != kNoStream) {
            if (!valid(node)) return false;
            visited[node] = true;
            stack.push_back(node);
            node = entries_[node].left;
        }
        if (stack.empty()) break;
        const std::uint32_t id = stack.back();
        stack.pop_back();
        // Storages are passed over but their siblings are still walked. Their child links are not
        // followed, so a stream inside a nested storage is neither listed nor found.
        if (entries_[id].type == kStreamEntry) rootStreams_.push_back(id);
        node = entries_[id].right;
    }
    return true;
}

std::vector<std::string> CompoundFileReader::StreamNames() const {
    std::vector<std::string> names;
    for (std::uint32_t id : rootStreams_) names.push_back(entries_[id].name);
    return names;
}

bool CompoundFileReader::HasStream(const std::string& name) const {
    const std::string folded = FoldName(name);
    return std::any_of(rootStreams_.begin(), rootStreams_.end(),
                       [&](std::uint32_t id) { return FoldName(entries_[id].name) == folded; });
}

// Finds the stream by its folded name and picks the storage by size: from the cutoff of 4096 bytes
// up it is in ordinary sectors, below that in the mini stream. After a failure out may hold part
// of the data.
bool CompoundFileReader::ReadStream(const std::string& name, std::vector<std::uint8_t>& out,
                                    std::string& error) const {
    out.clear();
    const std::string folded = FoldName(name);
    auto it = std::find_if(rootStreams_.begin(), rootStreams_.end(),
                           [&](std::uint32_t id) { return FoldName(entries_[id].name) == folded; });
    if (it == rootStreams_.end()) {
        error = "The compound file has no stream '" + name + "'";
        return false;
    }
    const Entry& e = entries_[*it];
    if (e.size >= miniCutoff_) return ReadChainBytes(e.start, e.size, out, error);

    // Small streams live in 64-byte sectors of the mini stream.
    if (e.size > miniStream_.size()) {
        error = "A small stream is larger than the mini stream";
        return false;
    }
    // Works like ReadChainBytes, but with offsets into the mini stream: 100 bytes need two mini
    // sectors, the second giving 36 bytes.
    const std::size_t need = CeilDiv(e.size, kMiniSectorSize);
    std::vector<std::uint32_t> chain;
    if (!Chain(miniFat_, e.start, CeilDiv(miniStream_.size(), kMiniSectorSize), need, false, chain, error)) {
        return false;
    }
    if (chain.size() < need) {
        error = "A small stream's chain is shorter than its size";
        return false;
    }
    std::size_t left = static_cast<std::size_t>(e.size);
    for (std::uint32_t s : chain) {
        const std::size_t n = std::min(left, kMiniSectorSize);
        const std::size_t off = static_cast<std::size_t>(s) * kMiniSectorSize;
        if (off + n > miniStream_.size()) {
            error = "A mini sector lies beyond the mini stream";
            return false;
        }
        out.insert(out.end(), miniStream_.begin() + static_cast<std::ptrdiff_t>(off),
                   miniStream_.begin() + static_cast<std::ptrdiff_t>(off + n));
        left -= n;
    }
    return true;
}

// ---------------------------------------------------------------- writing

namespace {

// The container orders siblings by name length first, then by the
// upper-cased names.
bool NameLess(const std::u16string& a, const std::u16string& b) {
    // Length decides before any letter does, so "Z" sorts before "AA". Two names of which neither
    // is less than the other count as equal.
    if (a.size() != b.size()) return a.size() < b.size();
    auto up = [](char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (up(a[i]) != up(b[i])) return up(a[i]) < up(b[i]);
    }
    return false;
}

// Appends one 128-byte entry. Fields are placed by resizing to offsets from base, so the name may
// have at most 31 characters; a longer one would be cut by the first resize.
void PutDirEntry(std::vector<std::uint8_t>& out, const std::u16string& name, std::uint8_t type,
                 std::uint32_t left, std::uint32_t right, std::uint32_t child, std::uint32_t start,
                 std::uint64_t size) {
    const std::size_t base = out.size();
    for (char16_t c : name) Put16(out, static_cast<std::uint16_t>(c));
    out.resize(base + 0x40, 0);
    Put16(out, static_cast<std::uint16_t>(name.empty() ? 0 : 2 * (name.size() + 1)));
    out.push_back(type);
    out.push_back(1);  // black: the tree below is balanced by construction
    Put32(out, left);
    Put32(out, right);
    Put32(out, child);
    out.resize(base + 0x74, 0);  // class id, state bits, times
    Put32(out, start);
    Put64(out, size);
}

}  // namespace

// Writes the streams, all as children of the root, into out. Names and sizes are checked before
// anything is laid out, so a refused list leaves out empty.
bool BuildCompoundFile(const std::vector<CfbStream>& streams, std::vector<std::uint8_t>& out, std::string& error,
                       int majorVersion) {
    out.clear();
    if (majorVersion != 3 && majorVersion != 4) {
        error = "Unsupported compound file version";
        return false;
    }
    const std::size_t ss = majorVersion == 3 ? 512 : 4096;
    std::vector<std::u16string> names;
    for (const CfbStream& s : streams) {
        std::u16string n = Utf8ToUtf16(s.name);
        if (n.empty() || n.size() > 31) {
            error = "Bad stream name '" + s.name + "'";
            return false;
        }
        // No mini stream is written, yet a reader looks there for anything under 4096 bytes, so
        // such a stream could not be found again.
        if (s.data.size() < 4096) {
            error = "The stream '" + s.name + "' is shorter than 4096 bytes";
            return false;
        }
        for (const auto& other : names) {
            // The test uses the tree's own ordering, so "Book" and "BOOK" collide; equal keys
            // would leave one entry unreachable by lookup.
            if (!NameLess(n, other) && !NameLess(other, n)) {
                error = "Duplicate stream name '" + s.name + "'";
                return false;
            }
        }
        names.push_back(std::move(n));
    }

    // Sector layout: FAT, DIFAT, the streams, the directory.
    std::vector<std::size_t> streamSectors;
    std::size_t dataSectors = 0;
    for (const CfbStream& s : streams) {
        streamSectors.push_back(CeilDiv(s.data.size(), ss));
        dataSectors += streamSectors.back();
    }
    // The extra entry is the root's.
    const std::size_t dirSectors = CeilDiv(streams.size() + 1, ss / kDirEntrySize);
    const std::size_t perFat = ss / 4;
    const std::size_t perDifat = ss / 4 - 1;
    std::size_t fatSectors = 1;
    std::size_t difatSectors = 0;
    // The FAT has to describe its own sectors and the DIFAT's, so the counts are raised until they
    // agree. With 128 entries per sector, 127 data sectors and 1 directory sector, the first total
    // is 129 and needs 2 FAT sectors; the next is 130, still 2, and the loop ends. The counts
    // never shrink, which guarantees an end.
    while (true) {
        const std::size_t total = fatSectors + difatSectors + dataSectors + dirSectors;
        const std::size_t f = CeilDiv(total, perFat);
        const std::size_t d = f > kHeaderDifat ? CeilDiv(f - kHeaderDifat, perDifat) : 0;
        if (f == fatSectors && d == difatSectors) break;
        fatSectors = std::max(f, fatSectors);
        difatSectors = std::max(d, difatSectors);
    }
    const std::size_t totalSectors = fatSectors + difatSectors + dataSectors + dirSectors;
    if (totalSectors >= kMaxRegSect) {
        error = "The compound file would be too large";
        return false;
    }

    // Slots past the last used sector stay marked free.
    std::vector<std::uint32_t> fat(fatSectors * perFat, kFreeSect);
    std::size_t next = 0;
    // The FAT takes the first sectors, so FAT sector i is simply sector i; the header and the
    // DIFAT sectors below list plain indexes for that reason.
    for (std::size_t i = 0; i < fatSectors; ++i) fat[next++] = kFatSect;
    const std::size_t firstDifat = next;
    for (std::size_t i = 0; i < difatSectors; ++i) fat[next++] = kDifSect;
    // Claims the next count sectors as one contiguous run: with next at 1 and count 3, entries 1,
    // 2 and 3 become 2, 3 and the end marker, and 1 is returned. The order of these calls must
    // match the order in which the data is appended later.
    auto chain = [&](std::size_t count) {
        const std::size_t start = next;
        for (std::size_t i = 0; i < count; ++i, ++next) {
            fat[next] = (i + 1 == count) ? kEndOfChain : static_cast<std::uint32_t>(next + 1);
        }
        return static_cast<std::uint32_t>(start);
    };
    std::vector<std::uint32_t> streamStart;
    for (std::size_t n : streamSectors) streamStart.push_back(chain(n));
    const std::uint32_t dirStart = chain(dirSectors);

    // Header.
    out.reserve((totalSectors + 1) * ss);
    // The fields are appended in sequence, and each resize moves on to a fixed offset, so adding
    // or dropping one Put shifts all that follow up to the next resize.
    out.insert(out.end(), std::begin(kSignature), std::end(kSignature));
    out.resize(0x18, 0);
    Put16(out, 0x003E);
    Put16(out, static_cast<std::uint16_t>(majorVersion));
    Put16(out, 0xFFFE);
    Put16(out, majorVersion == 3 ? 9 : 12);
    Put16(out, 6);
    out.resize(0x28, 0);
    Put32(out, majorVersion == 3 ? 0 : static_cast<std::uint32_t>(dirSectors));
    Put32(out, static_cast<std::uint32_t>(fatSectors));
    Put32(out, dirStart);
    Put32(out, 0);
    Put32(out, 4096);
    Put32(out, kEndOfChain);  // no mini FAT
    Put32(out, 0);
    Put32(out, difatSectors ? static_cast<std::uint32_t>(firstDifat) : kEndOfChain);
    Put32(out, static_cast<std::uint32_t>(difatSectors));
    // The list starts at 0x4C and its 109 slots end exactly at byte 512, so the resize after it
    // adds padding only for 4096-byte sectors.
    for (std::size_t i = 0; i < kHeaderDifat; ++i) Put32(out, i < fatSectors ? static_cast<std::uint32_t>(i) : kFreeSect);
    out.resize(ss, 0);

    // FAT sectors, then the DIFAT sectors listing the FAT sectors past 109.
    for (std::uint32_t v : fat) Put32(out, v);
    // Runs on across all DIFAT sectors, beginning where the header's list stopped; slots after the
    // last FAT sector are filled as free.
    std::size_t fatIndex = kHeaderDifat;
    for (std::size_t d = 0; d < difatSectors; ++d) {
        for (std::size_t i = 0; i < perDifat; ++i, ++fatIndex) {
            Put32(out, fatIndex < fatSectors ? static_cast<std::uint32_t>(fatIndex) : kFreeSect);
        }
        Put32(out, d + 1 < difatSectors ? static_cast<std::uint32_t>(firstDifat + d + 1) : kEndOfChain);
    }
    for (const CfbStream& s : streams) {
        // out ends on a sector boundary before each stream, so rounding its whole size up pads
        // just this stream: 5000 bytes become 5120 with 512-byte sectors.
        out.insert(out.end(), s.data.begin(), s.data.end());
        out.resize(CeilDiv(out.size(), ss) * ss, 0);
    }

    // Directory: the root, then the streams as a balanced binary tree.
    std::vector<std::size_t> order(streams.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Only the indexes are sorted; the entries themselves are written in the order of streams,
    // which keeps their ids predictable.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return NameLess(names[a], names[b]); });
    std::vector<std::uint32_t> left(streams.size(), kNoStream), right(streams.size(), kNoStream);
    // Takes the middle of the sorted range as the parent and builds both halves under it. Three
    // names give the second as the top with the first and third as its children; an empty list
    // gives no child at all. It is a std::function because the lambda calls itself.
    std::function<std::uint32_t(std::size_t, std::size_t)> build = [&](std::size_t lo, std::size_t hi) -> std::uint32_t {
        if (lo >= hi) return kNoStream;
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::size_t idx = order[mid];
        left[idx] = build(lo, mid);
        right[idx] = build(mid + 1, hi);
        return static_cast<std::uint32_t>(idx + 1);  // entry id: the root is 0
    };
    const std::uint32_t top = build(0, order.size());
    // The root's size of 0 tells a reader that there is no mini stream.
    PutDirEntry(out, u"Root Entry", kRoot, kNoStream, kNoStream, top, kEndOfChain, 0);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        PutDirEntry(out, names[i], kStreamEntry, left[i], right[i], kNoStream, streamStart[i], streams[i].data.size());
    }
    // The header counts as one more sector. Empty entries fill the last directory sector: two
    // streams and the root leave one of four slots to fill with 512-byte sectors.
    const std::size_t dirEnd = ss * (1 + totalSectors);
    while (out.size() < dirEnd) PutDirEntry(out, u"", kUnused, kNoStream, kNoStream, kNoStream, 0, 0);
    return true;
}

}  // namespace korvel::xls
