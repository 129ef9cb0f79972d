#!/bin/sh
# Tabulo opens a workbook made by the table import and saves its main
# window as a PNG.
tabulo=$1
tool=$2
work=$3
out=$4
rm -rf "$work"
mkdir -p "$work/config" || exit 1
run=$(mktemp -d /tmp/tabulo-run-XXXXXX) || exit 1
trap 'rm -rf "$run"' EXIT
export XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$work/config"
printf 'Název@dbText;0\tPříkon@dbDouble;1\tCena@dbCurrency;2\nKruh\t36\t1250,5\nČtverec\t58,25\t899\nHvězda\t18\t2100\n' > "$work/svitidla.txt"
"$tool" table import "$work/svitidla.txt" "$work/svitidla.xls" Svitidla >/dev/null || exit 1
rm -f "$out"
timeout 60 "$tabulo" "$work/svitidla.xls" '-tabulka:Svitidla$' --screenshot "$out" || exit 1
[ -s "$out" ]
