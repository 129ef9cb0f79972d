#!/bin/sh
# Tabulo prints tables into PDF files; the page count the layout reports
# must be the PDF's (read by pdfinfo): a "/" row ends a page, a "/" on the
# last row adds none, and a long table takes several pages.
tabulo=$1
tool=$2
work=$3
set -e
rm -rf "$work"
mkdir -p "$work/config"
run=$(mktemp -d /tmp/tabulo-pdf-XXXXXX)
trap 'rm -rf "$run"' EXIT
export XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$work/config"

table() {  # NAME ROWS MARKED-ROW
  printf 'Název@dbText;0\tPříkon@dbDouble;1\tStyl@dbText;0\n' > "$work/$1.txt"
  i=1
  while [ $i -le "$2" ]; do
    mark=""
    [ $i -eq "$3" ] && mark="/"
    printf 'Svítidlo %s\t%s,5\t%s\n' $i $i "$mark" >> "$work/$1.txt"
    i=$((i + 1))
  done
  "$tool" table import "$work/$1.txt" "$work/$1.xls" "$1" >/dev/null
}

check() {  # NAME EXPECTED-PAGES (empty: whatever the layout says, above 1)
  out=$(timeout 60 "$tabulo" "$work/$1.xls" "-tabulka:$1\$" --print-pdf "$work/$1.pdf")
  reported=$(echo "$out" | sed -n 's/^pages \([0-9]*\)$/\1/p')
  pdf=$(pdfinfo "$work/$1.pdf" | sed -n 's/^Pages: *\([0-9]*\)$/\1/p')
  echo "$1: layout $reported, pdf $pdf"
  [ -n "$reported" ] && [ "$reported" = "$pdf" ]
  if [ -n "$2" ]; then [ "$pdf" = "$2" ]; else [ "$pdf" -gt 1 ]; fi
}

table Break 10 3
check Break 2
table LastBreak 10 10
check LastBreak 1
table Long 300 0
check Long ""

# The printout shows what the grid shows: under a Czech locale the decimal
# comma and the column's one decimal, and the whole bold headings.
out=$(LC_ALL=cs_CZ.UTF-8 timeout 60 "$tabulo" "$work/Break.xls" '-tabulka:Break$' --print-pdf "$work/shown.pdf")
pdftotext -layout "$work/shown.pdf" - > "$work/shown.txt"
grep -q 'Příkon' "$work/shown.txt"
grep -q 'Svítidlo 3 *3,5' "$work/shown.txt"
if grep -q '3\.5' "$work/shown.txt"; then echo "stored number text printed"; exit 1; fi

# Without anyone to choose, a workbook of several tables and no -tabulka:
# ends at once with the chooser's text and exit 1, and prints nothing.
"$tool" table import "$work/Break.txt" "$work/two.xls" Prvni >/dev/null
"$tool" table import "$work/LastBreak.txt" "$work/two.xls" Druha >/dev/null
set +e
timeout 20 "$tabulo" "$work/two.xls" --print-pdf "$work/two.pdf" >/dev/null 2>"$work/two.err"
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "exit $rc"; cat "$work/two.err"; exit 1; }
grep -q 'Soubor obsahuje 2 tabulky. Vyberte tabulku:' "$work/two.err"
grep -q 'Prvni' "$work/two.err"
grep -q -- '-tabulka:' "$work/two.err"
[ ! -e "$work/two.pdf" ]

# --help and --version answer without a window or a display.
env -u DISPLAY "$tabulo" --version | grep -q '^Tabulo [0-9]'
env -u DISPLAY "$tabulo" --help | grep -q -- '--print-pdf'
echo ok
