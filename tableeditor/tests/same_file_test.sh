#!/bin/sh
# One file under different names is one document. A first Tabulo started in
# the file's folder on "f.xls -tabulka:Lamps$" is handed the same sheet by
# its full name from another folder and only brings its window forward; a
# start in a subfolder on "../f.xls -tabulka:Other$" opens the other sheet.
# The log names each file opened once, by its full name.
tabulo=$1
tool=$2
work=$3
rm -rf "$work"
mkdir -p "$work/config" "$work/sub" || exit 1
work=$(cd "$work" && pwd -P)
# A short runtime folder: a socket's path is limited to 107 bytes.
run=$(mktemp -d /tmp/tabulo-run-XXXXXX) || exit 1
trap 'rm -rf "$run"' EXIT
export XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$work/config"
printf 'Name@dbText;0\nA\n' > "$work/lamps.txt"
printf 'Code@dbLong\n1\n' > "$work/other.txt"
"$tool" table import "$work/lamps.txt" "$work/f.xls" Lamps >/dev/null || exit 1
"$tool" table import "$work/other.txt" "$work/f.xls" Other >/dev/null || exit 1

(cd "$work" && exec "$tabulo" --opened-log "$work/opened.log" f.xls '-tabulka:Lamps$') &
first=$!
socket="$run/Tabulo-{37A4C011-5FA3-4ff3-8C38-97E9BDC97873}-$(id -u)/handover"
i=0
while { [ ! -S "$socket" ] || ! grep -q Lamps "$work/opened.log" 2>/dev/null; } && [ $i -lt 150 ]; do
  sleep 0.1; i=$((i + 1))
done

(cd / && timeout 20 "$tabulo" "$work/f.xls" '-tabulka:Lamps$')
same=$?
(cd "$work/sub" && timeout 20 "$tabulo" ../f.xls '-tabulka:Other$')
other=$?
i=0
while ! grep -q Other "$work/opened.log" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
kill "$first"
wait "$first" 2>/dev/null
echo "hand-overs: $same $other"
cat "$work/opened.log"
expected=$(printf '%s\tLamps$\n%s\tOther$' "$work/f.xls" "$work/f.xls")
[ "$same" -eq 0 ] && [ "$other" -eq 0 ] && [ "$(cat "$work/opened.log")" = "$expected" ]
