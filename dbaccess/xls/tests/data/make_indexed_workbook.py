#!/usr/bin/python3
"""Makes indexed.xls: a workbook whose sheets carry INDEX and DBCELL records,
as Excel writes them (neither xlwt nor LibreOffice does). xlwt writes the
cells, a formula, two sheets and more than one block of 32 rows; this script
then lays each sheet out again with an INDEX after its BOF and a DBCELL after
every block of rows, fixes the sheets' stream positions and stores the
stream with xlwt's own compound-file writer.

    make_indexed_workbook.py indexed.xls

indexed.xls is committed: the tests need neither xlwt nor this script.
"""
import struct
import sys

import xlwt
from xlwt.CompoundDoc import XlsDoc

CELLS = {0x0006, 0x0207, 0x00FD, 0x0203, 0x027E, 0x00BD, 0x00BE, 0x0201, 0x0205, 0x0204, 0x04BC, 0x0221, 0x0236}
ROW, DBCELL, INDEX, BOF, EOF, BOUNDSHEET, DEFCOLWIDTH = 0x0208, 0x00D7, 0x020B, 0x0809, 0x000A, 0x0085, 0x0055


def records(stream):
    i = 0
    while i + 4 <= len(stream):
        kind, size = struct.unpack_from("<HH", stream, i)
        yield kind, stream[i + 4:i + 4 + size]
        i += 4 + size


def rec(kind, payload):
    return struct.pack("<HH", kind, len(payload)) + payload


def build():
    book = xlwt.Workbook()
    bold = xlwt.easyxf("font: bold on")
    first = book.add_sheet("Luminaires")
    for c, name in enumerate(["Code", "Name", "Power", "Flux"]):
        first.write(0, c, name, bold)
    for r in range(1, 75):
        first.write(r, 0, r)
        first.write(r, 1, "Svítidlo %d" % r)
        first.write(r, 2, 10.5 * r)
        first.write(r, 3, xlwt.Formula("C%d*100" % (r + 1)))
    first.col(1).width = 6000
    second = book.add_sheet("Lamps")
    second.write(0, 0, "Lamp", bold)
    second.write(0, 1, "Watts", bold)
    for r in range(1, 40):
        second.write(r, 0, "T5 %dW" % (r * 2))
        second.write(r, 1, r * 2)
    return book.get_biff_data()


def relay_sheet(sheet_records, start):
    """The sheet's records laid out with INDEX and DBCELL; `start` is the
    sheet's position in the stream."""
    head, rows, cells, tail = [], {}, {}, []
    seen_cells = False
    for kind, payload in sheet_records:
        if kind == ROW:
            rows[struct.unpack_from("<H", payload)[0]] = payload
            seen_cells = True
        elif kind in CELLS:
            row = struct.unpack_from("<H", payload)[0] if kind != 0x0207 else last_row
            cells.setdefault(row, []).append(rec(kind, payload))
            last_row = row
            seen_cells = True
        elif not seen_cells:
            head.append((kind, payload))
        else:
            tail.append((kind, payload))
    used = sorted(set(rows) | set(cells))
    blocks = sorted({r // 32 for r in used})
    out = b""
    index_at = None
    defcol_at = 0
    for kind, payload in head:
        if kind == BOF:
            out += rec(kind, payload)
            index_at = len(out)
            out += rec(INDEX, b"\0" * (16 + 4 * len(blocks)))
            continue
        if kind == DEFCOLWIDTH:
            defcol_at = start + len(out)
        out += rec(kind, payload)
    dbcells = []
    for block in blocks:
        in_block = [r for r in used if r // 32 == block]
        first_row = len(out)
        for r in in_block:
            if r in rows:
                out += rec(ROW, rows[r])
        reference = first_row + 4 + 16
        offsets = []
        for r in in_block:
            begin = len(out)
            for c in cells.get(r, []):
                out += c
            if r in rows:
                offsets.append(0 if r not in cells else begin - reference)
                if r in cells:
                    reference = begin
        dbcells.append(start + len(out))
        out += rec(DBCELL, struct.pack("<I", len(out) - first_row) + b"".join(struct.pack("<H", o) for o in offsets))
    for kind, payload in tail:
        out += rec(kind, payload)
    index = struct.pack("<IIII", 0, used[0] if used else 0, used[-1] + 1 if used else 0, defcol_at)
    index += b"".join(struct.pack("<I", p) for p in dbcells)
    out = out[:index_at + 4] + index + out[index_at + 4 + len(index):]
    return out


def main(path):
    stream = build()
    parts, current = [], []
    for kind, payload in records(stream):
        current.append((kind, payload))
        if kind == EOF:
            parts.append(current)
            current = []
    globals_part, sheets = parts[0], parts[1:]
    head = b"".join(rec(k, p) for k, p in globals_part)
    laid, position = [], len(head)
    for sheet in sheets:
        laid.append(relay_sheet(sheet, position))
        position += len(laid[-1])
    # BOUNDSHEET positions: where each sheet's BOF now lies.
    fixed, k, position = b"", 0, len(head)
    for kind, payload in globals_part:
        if kind == BOUNDSHEET:
            payload = struct.pack("<I", position) + payload[4:]
            position += len(laid[k])
            k += 1
        fixed += rec(kind, payload)
    XlsDoc().save(path, fixed + b"".join(laid))


if __name__ == "__main__":
    main(sys.argv[1])
