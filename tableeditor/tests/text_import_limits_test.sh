#!/bin/sh
# A text table larger than a workbook sheet may hold, imported into a
# manufacturer's workbook by orvia-tool as Tabulo imports it: refused before
# anything is written, with the limit named, and the workbook byte-equal
# afterwards; a single field longer than a cell holds is named by its
# column and row. Arguments: the tool, the data folder, a scratch folder.
tool=$1
data=$2
work=$3
set -e
rm -rf "$work"
mkdir -p "$work"
cp "$data/KVX-0012.xls" "$work/KVX-0012.xls"
cp "$work/KVX-0012.xls" "$work/before.xls"

# 12 MB: a header and 393 215 lines of 16 fields, 6 291 456 cells.
awk 'BEGIN { h = "A"; for (c = 2; c <= 16; c++) h = h "\tA" c; print h;
             l = "1"; for (c = 2; c <= 16; c++) l = l "\t1";
             for (r = 1; r < 393216; r++) print l }' > "$work/velka.txt"
[ "$(wc -c < "$work/velka.txt")" -gt 12000000 ]
if "$tool" table import "$work/velka.txt" "$work/KVX-0012.xls" Velka 2> "$work/err.txt"; then
  echo "the import was not refused"; exit 1
fi
grep -q "má 6291456 buněk, list sešitu jich pojme nejvýše 4194304" "$work/err.txt" || { cat "$work/err.txt"; exit 1; }
cmp "$work/KVX-0012.xls" "$work/before.xls"
[ "$(ls "$work" | grep -c 'tmp-')" -eq 0 ]

# One field of 40 000 characters in the column "Popis", data row 2.
awk 'BEGIN { print "Kód\tPopis"; print "1\tkrátký"; s = "x"; for (i = 1; i < 40000; i++) s = s "x"; print "2\t" s }' \
  > "$work/dlouha.txt"
if "$tool" table import "$work/dlouha.txt" "$work/KVX-0012.xls" Dlouha 2> "$work/err.txt"; then
  echo "the long field was not refused"; exit 1
fi
grep -q "Sloupec Popis, řádek 2: text má 40000 znaků, buňka sešitu pojme nejvýše 32767" "$work/err.txt" ||
  { cat "$work/err.txt"; exit 1; }
cmp "$work/KVX-0012.xls" "$work/before.xls"
echo ok
