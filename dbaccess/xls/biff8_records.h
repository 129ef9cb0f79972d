/*
 * Names the 16-bit type that opens a record in the stream, ahead of a 16-bit payload length and
 * the payload itself. After the types come the values that a BOF payload carries and the size
 * limits that sheets are checked against before they are written.
 */
#pragma once
// Record type numbers of the BIFF8 workbook stream, shared by the reader
// and the writer.
#include <cstddef>
#include <cstdint>

namespace korvel::xls::rec {

constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kExtSst = 0x00FF;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kWindow2 = 0x023E;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kStyle = 0x0293;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kExternSheet = 0x0017;
constexpr std::uint16_t kName = 0x0018;
constexpr std::uint16_t kDefColWidth = 0x0055;
constexpr std::uint16_t kDbCell = 0x00D7;
constexpr std::uint16_t kRow = 0x0208;
constexpr std::uint16_t kIndex = 0x020B;
constexpr std::uint16_t kArray = 0x0221;
constexpr std::uint16_t kTable = 0x0236;
constexpr std::uint16_t kShrFmla = 0x04BC;
constexpr std::uint16_t kNote = 0x001C;
constexpr std::uint16_t kMergedCells = 0x00E5;
constexpr std::uint16_t kCondFmt = 0x01B0;
constexpr std::uint16_t kDval = 0x01B2;
constexpr std::uint16_t kHlink = 0x01B8;
constexpr std::uint16_t kColInfo = 0x007D;
constexpr std::uint16_t kSupBook = 0x01AE;

// Values inside the payload of a BOF record, not record types: the version comes first, then
// whether the workbook globals or a worksheet follow.
constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kBofGlobals = 0x0005;
constexpr std::uint16_t kBofWorksheet = 0x0010;

// Largest record payload; longer data goes on in CONTINUE records.
constexpr std::size_t kMaxPayload = 8224;

// Excel's limits for a BIFF8 sheet.
constexpr std::size_t kMaxRows = 65536;
// Columns count from 0, so the last is 255, shown as IV. The last row, 65535, just fits the 16-bit
// row field of a cell record, but a one-past-the-end row of 65536 does not and needs 32 bits.
constexpr std::size_t kMaxCols = 256;

}  // namespace korvel::xls::rec
