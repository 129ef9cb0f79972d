#pragma once
// The OLE2 compound-file container that holds a workbook's "Workbook" stream.
//
// The reader never trusts the file: every sector chain is bounded by the
// number of sectors the file holds, loops are detected, sector numbers are
// range-checked and stream sizes are checked against what the chain can
// carry. It works on a copy of the bytes, so reading can never change the
// file. Only the streams directly inside the root storage are listed: that
// is where workbooks keep their data.
#include <cstdint>
#include <string>
#include <vector>

namespace korvel::xls {

struct CfbStream {
    std::string name;  // UTF-8
    std::vector<std::uint8_t> data;
};

class CompoundFileReader {
public:
    // Parses the header, FAT, mini FAT and directory. False (with a reason in
    // error) when the bytes are not a sound compound file.
    bool Open(std::vector<std::uint8_t> bytes, std::string& error);

    // Names of the streams in the root storage, in directory order.
    std::vector<std::string> StreamNames() const;
    bool HasStream(const std::string& name) const;
    // Reads a stream of the root storage by name (ASCII letters compared
    // without case, as the container itself compares names).
    bool ReadStream(const std::string& name, std::vector<std::uint8_t>& out, std::string& error) const;

private:
    struct Entry {
        std::string name;
        std::uint8_t type = 0;
        std::uint32_t left = 0, right = 0, child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    bool ReadFat(std::string& error);
    bool ReadDirectory(std::string& error);
    bool ReadMiniStream(std::string& error);
    bool CollectRootStreams(std::string& error);
    // Follows a chain of the FAT (or mini FAT) from start; at most maxSectors
    // sectors are taken, and the chain must end or reach that number.
    bool Chain(const std::vector<std::uint32_t>& fat, std::uint32_t start, std::size_t sectorLimit,
               std::size_t maxSectors, bool mustEnd, std::vector<std::uint32_t>& out, std::string& error) const;
    bool ReadChainBytes(std::uint32_t start, std::uint64_t size, std::vector<std::uint8_t>& out,
                        std::string& error) const;
    std::size_t SectorOffset(std::uint32_t sector) const {
        return (static_cast<std::size_t>(sector) + 1) * sectorSize_;
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t sectorSize_ = 512;
    std::size_t sectorCount_ = 0;  // sectors that start inside the file
    std::uint32_t miniCutoff_ = 4096;
    std::uint32_t firstDirSector_ = 0;
    std::uint32_t firstMiniFatSector_ = 0;
    std::uint32_t miniFatSectorCount_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<std::uint8_t> miniStream_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> rootStreams_;  // entry ids
};

// Builds a compound file holding the given streams in its root storage.
// Every stream must be at least 4096 bytes long (the mini stream is never
// written) and names must be unique and at most 31 characters.
// majorVersion 3 writes 512-byte sectors, 4 writes 4096-byte sectors.
bool BuildCompoundFile(const std::vector<CfbStream>& streams, std::vector<std::uint8_t>& out,
                       std::string& error, int majorVersion = 3);

// The file with one stream of its root storage given new contents and
// everything else (other streams, storages, unused sectors) left as it
// was: the stream keeps its sectors as far as they reach, sectors it no
// longer needs are freed, and more come from free sectors or the end of the
// file (with new FAT and DIFAT sectors as needed). The same contents give
// the same bytes. A stream shorter than 4096 bytes is padded with zeros to
// that size, as it must not live in the mini stream when written here.
bool ReplaceRootStream(const std::vector<std::uint8_t>& file, const std::string& name,
                       std::vector<std::uint8_t> data, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace korvel::xls
