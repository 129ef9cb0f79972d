#!/bin/sh
# A first Tabulo runs; a second start on "f.xls -tabulka:Lamps$" (a path
# relative to its own folder) hands the file over and ends with 0, and the
# first instance opens that sheet without asking.
tabulo=$1
tool=$2
work=$3
rm -rf "$work"
mkdir -p "$work/config" || exit 1
# A short runtime folder: a socket's path is limited to 107 bytes.
run=$(mktemp -d /tmp/tabulo-run-XXXXXX) || exit 1
trap 'rm -rf "$run"' EXIT
export XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$work/config"
printf 'Name@dbText;0\nA\n' > "$work/lamps.txt"
printf 'Code@dbLong\n1\n' > "$work/other.txt"
"$tool" table import "$work/lamps.txt" "$work/f.xls" Lamps >/dev/null || exit 1
"$tool" table import "$work/other.txt" "$work/f.xls" Other >/dev/null || exit 1

"$tabulo" --opened-log "$work/opened.log" &
first=$!
socket="$run/Tabulo-{37A4C011-5FA3-4ff3-8C38-97E9BDC97873}-$(id -u)/handover"
i=0
while [ ! -S "$socket" ] && [ $i -lt 150 ]; do sleep 0.1; i=$((i + 1)); done

(cd "$work" && timeout 20 "$tabulo" f.xls '-tabulka:Lamps$')
rc=$?
i=0
while ! grep -q Lamps "$work/opened.log" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
kill "$first"
wait "$first" 2>/dev/null
echo "second start: $rc"
cat "$work/opened.log"
[ "$rc" -eq 0 ] && grep -qx "$work/f.xls	Lamps\\$" "$work/opened.log"
