#!/bin/sh
# The table exports run by orvia-tool on a workbook's table, read back by
# independent readers: the bytes of the text file, the HTML page, and the
# exported sheet through xlrd next to the sheet that was there before.
tool=$1
work=$2
set -e
rm -rf "$work"
mkdir -p "$work"
printf 'Name@dbText;0\tFlux@dbDouble;2\nLamp <A>\t1250,5\nŽárovka\t36\n' > "$work/lamps.txt"
printf 'Code@dbText;0\tWatts@dbLong\nK1\t7\n' > "$work/other.txt"
"$tool" table import "$work/lamps.txt" "$work/lamps.xls" Lamps >/dev/null
"$tool" table import "$work/other.txt" "$work/book.xls" Other >/dev/null

"$tool" table export "$work/lamps.xls" 'Lamps$' --text "$work/out.txt" ';'
printf 'Name@dbText;Flux@dbDouble;2\r\nLamp <A>;1250.50\r\n\216\341rovka;36.00\r\n' > "$work/expected.txt"
cmp "$work/out.txt" "$work/expected.txt"

# The default separator is the import's TAB: an export reads back into the
# same cells, a text holding ";" or a quote included.
printf 'Name@dbText;0\tNote@dbText;0\tFlux@dbDouble;2\nA;B\t"quoted" text\t1,5\nC\tx;y\t2\n' > "$work/round.txt"
"$tool" table import "$work/round.txt" "$work/round.xls" Round >/dev/null
"$tool" table export "$work/round.xls" 'Round$' --text "$work/round-out.txt"
"$tool" table import "$work/round-out.txt" "$work/back.xls" Round >/dev/null
/usr/bin/python3 - "$work/round.xls" "$work/back.xls" <<'PY'
import sys, xlrd
first, back = (xlrd.open_workbook(p).sheet_by_name("Round") for p in sys.argv[1:])
rows = [first.row_values(r) for r in range(first.nrows)]
# The sheet keeps a column's decimals after its name.
assert rows == [["Name", "Note", "Flux;2"], ["A;B", '"quoted" text', 1.5], ["C", "x;y", 2.0]], rows
assert [back.row_values(r) for r in range(back.nrows)] == rows, [back.row_values(r) for r in range(back.nrows)]
PY
# A chosen separator that a text holds is refused with the cell named, and
# nothing is written; the import takes the separator it is given.
rm -f "$work/semi.txt"
if "$tool" table export "$work/round.xls" 'Round$' --text "$work/semi.txt" ';' 2>"$work/semi.err"; then
  echo "an export that splits a field succeeded"; exit 1
fi
grep -q 'řádek 1, sloupec Name' "$work/semi.err"
[ ! -e "$work/semi.txt" ]
printf 'Code@dbText;0|Watts@dbLong\nK2|9\n' > "$work/pipe.txt"
"$tool" table import "$work/pipe.txt" "$work/pipe.xls" Pipe --separator '|' >/dev/null
/usr/bin/python3 -c 'import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_name("Pipe"); assert s.row_values(1) == ["K2", 9.0], s.row_values(1)' "$work/pipe.xls"

"$tool" table export "$work/lamps.xls" 'Lamps$' --html "$work/out.htm"
grep -q '<title>out</title>' "$work/out.htm"
grep -q '>Lamp &lt;A&gt;</td>' "$work/out.htm"
[ "$(grep -c '<td ' "$work/out.htm")" -eq 3 ]

"$tool" table export "$work/lamps.xls" 'Lamps$' --xls "$work/book.xls"
/usr/bin/python3 - "$work/book.xls" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
assert book.sheet_names() == ["Other", "Lamps"], book.sheet_names()
other = book.sheet_by_name("Other")
assert other.row_values(1) == ["K1", 7.0], other.row_values(1)
lamps = book.sheet_by_name("Lamps")
assert lamps.row_values(0) == ["Name", "Flux"], lamps.row_values(0)
assert lamps.row_values(1) == ["Lamp <A>", 1250.5], lamps.row_values(1)
assert lamps.cell_type(1, 1) == xlrd.XL_CELL_NUMBER
assert lamps.row_values(2) == ["Žárovka", 36.0], lamps.row_values(2)
PY
echo ok
