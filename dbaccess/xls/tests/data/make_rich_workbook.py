#!/usr/bin/python3
"""Makes rich.fods: the sample manufacturer workbook KVX-0012 as a
spreadsheet program keeps it: bold headers on every sheet, column widths, a
custom number format, formulas (one giving #N/A), a comment, a merged range,
a column of numbers with one "n/a", a numeric header, an empty header, and
a number shown as [Magenta]0.00.

    make_rich_workbook.py ../../../../data/KVX-0012.xls rich.fods
    soffice --headless --convert-to xls rich.fods      # -> rich.xls

rich.xls is committed: the tests need no spreadsheet program.
"""
import sys
from xml.sax.saxutils import escape

import xlrd

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
 <number:number-style style:name="N3"><number:number number:decimal-places="3" number:min-integer-digits="1"/></number:number-style>
 <number:number-style style:name="NM"><style:text-properties fo:color="#ff00ff"/><number:number number:decimal-places="2" number:min-integer-digits="1"/></number:number-style>
 <style:style style:name="wide" style:family="table-column"><style:table-column-properties style:column-width="4.5cm"/></style:style>
 <style:style style:name="narrow" style:family="table-column"><style:table-column-properties style:column-width="1.6cm"/></style:style>
 <style:style style:name="bold" style:family="table-cell"><style:text-properties fo:font-weight="bold"/></style:style>
 <style:style style:name="three" style:family="table-cell" style:data-style-name="N3"/>
 <style:style style:name="magenta" style:family="table-cell" style:data-style-name="NM"/>
</office:automatic-styles>
<office:body><office:spreadsheet>
"""


def cell(value, style=None, extra=""):
    s = f' table:style-name="{style}"' if style else ""
    if value is None or value == "":
        return f"<table:table-cell{s}>{extra}</table:table-cell>"
    if isinstance(value, float):
        return (f'<table:table-cell{s} office:value-type="float" office:value="{value!r}">'
                f"{extra}<text:p>{value!r}</text:p></table:table-cell>")
    return (f'<table:table-cell{s} office:value-type="string">{extra}'
            f"<text:p>{escape(value)}</text:p></table:table-cell>")


def formula(expr, value, style=None):
    s = f' table:style-name="{style}"' if style else ""
    return (f'<table:table-cell{s} table:formula="of:={escape(expr)}" office:value-type="float" '
            f'office:value="{value!r}"><text:p>{value!r}</text:p></table:table-cell>')


def main(source, target):
    book = xlrd.open_workbook(source)
    out = [HEAD]
    for sheet in book.sheets():
        out.append(f'<table:table table:name="{escape(sheet.name)}">')
        out.append('<table:table-column table:style-name="narrow"/>')
        out.append('<table:table-column table:style-name="wide" table:number-columns-repeated="2"/>')
        out.append(f'<table:table-column table:number-columns-repeated="{max(sheet.ncols, 8)}"/>')
        lum = sheet.name == "Luminaires"
        for r in range(sheet.nrows):
            row = []
            for c in range(sheet.ncols):
                v = sheet.cell_value(r, c)
                style = "bold" if r == 0 else ("three" if lum and c == 8 else None)
                note = ""
                if lum and r == 1 and c == 4:
                    note = "<office:annotation><text:p>Ověřit u výrobce</text:p></office:annotation>"
                row.append(cell(v, style, note))
            if lum:
                # Hodnota (one "n/a"), 2024 (numeric header), an empty header,
                # Barva ([Magenta]0.00), Vzorec (a formula, #N/A in row 3).
                if r == 0:
                    row += [cell("Hodnota", "bold"), cell(2024.0, "bold"), cell(None, "bold"),
                            cell("Barva", "bold"), cell("Vzorec", "bold")]
                else:
                    row.append(cell("n/a" if r == 4 else 10.0 * r + 0.5))
                    row.append(cell(float(r)))
                    row.append(cell(f"bez záhlaví {r}"))
                    row.append(cell(1234.5, "magenta"))
                    row.append('<table:table-cell table:formula="of:=NA()" office:value-type="float" '
                               'office:value="0"><text:p>#N/A</text:p></table:table-cell>' if r == 3
                               else formula(f"[.A{r + 1}]*2", 2 * sheet.cell_value(r, 0)))
            if sheet.name == "Oddíly" and r == sheet.nrows - 1:
                row[1] = row[1].replace("<table:table-cell", '<table:table-cell table:number-columns-spanned="2" '
                                        'table:number-rows-spanned="1"', 1)
                row.append("<table:covered-table-cell/>")
            if sheet.name == "Oddíly" and r == 1:
                row.append(formula("[.A2]+100", sheet.cell_value(r, 0) + 100))
            out.append("<table:table-row>" + "".join(row) + "</table:table-row>")
        out.append("</table:table>")
    out.append("</office:spreadsheet></office:body></office:document>\n")
    with open(target, "w", encoding="utf-8") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
