#!/bin/sh
# --select decides which room --calculate calculates: on a two-room project
# whose rooms have no results, "--select R --calculate --command <Uložit>"
# leaves room R with results and the other room's results as they were
# (read back with `orvia-tool dump`). A path that names nothing, or
# --select with --print-pdf, ends the program with exit 1, a Czech reason
# and the project byte-equal.
orvia=$1
tool=$2
example=$3
data=$4
work=$5
set -e
rm -rf "$work"
mkdir -p "$work/config" "$work/data"
cp -r "$data"/. "$work/data/"
run=$(mktemp -d /tmp/orvia-select-XXXXXX)
trap 'rm -rf "$run"' EXIT
export XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$work/config" ORVIA_DATA_DIR="$work/data"
save=57603  # Soubor → Uložit

calculated() {  # PATH: prints the rooms with valid results after the run, as "0:0 1:1"
  cp "$example" "$work/p.orv"
  "$tool" dump "$work/p.orv" > "$work/before.json"
  timeout 120 "$orvia" "$work/p.orv" --select "$1" --calculate --command $save > "$work/run.out" 2>&1 ||
    { echo "--select $1: exit $?"; cat "$work/run.out"; exit 1; }
  "$tool" dump "$work/p.orv" > "$work/after.json"
  python3 - "$work/before.json" "$work/after.json" <<'PY'
import json, sys
before, after = (json.load(open(p, encoding="utf-8"))["Rooms"] for p in sys.argv[1:3])
assert len(before) == 2 and all(r["ResultsValid"] == 0 for r in before), "the example's rooms have no results"
marks = []
for b, a in zip(before, after):
    if a["ResultsValid"]:
        # Calculated: its task areas carry statistics they did not have.
        assert a["WorkSystems"] != b["WorkSystems"], a["Name"]
    else:
        assert a["WorkSystems"] == b["WorkSystems"] and a["SurfaceResultsValid"] == b["SurfaceResultsValid"], a["Name"]
    marks.append("%d:%d" % (len(marks), a["ResultsValid"]))
print(" ".join(marks))
PY
}

expect() {  # PATH EXPECTED
  got=$(calculated "$1")
  echo "--select $1: $got"
  [ "$got" = "$2" ] || { echo "expected $2"; exit 1; }
}

expect 1 "0:0 1:1"
expect 0/0/0 "0:1 1:0"

refused() {  # TEXT ARGUMENTS...
  text=$1
  shift
  cp "$example" "$work/p.orv"
  set +e
  timeout 60 "$orvia" "$@" > "$work/run.out" 2>&1
  rc=$?
  set -e
  [ "$rc" -eq 1 ] || { echo "$*: exit $rc"; cat "$work/run.out"; exit 1; }
  grep -qF -- "$text" "$work/run.out" || { echo "$*: no \"$text\""; cat "$work/run.out"; exit 1; }
  cmp -s "$example" "$work/p.orv" || { echo "$*: the project was written"; exit 1; }
  echo "refused: $*"
}

refused "--select 2: ve stromu projektu není položka 2 (na její úrovni je položek: 2" \
  "$work/p.orv" --select 2 --calculate --command $save
refused "--select 1/0/7: ve stromu projektu není položka 1/0/7" "$work/p.orv" --select 1/0/7 --calculate
refused "--select nelze použít s --print-pdf" --print-pdf "$work/p.orv" --select 1 --calculate "$work/r.pdf"
[ ! -e "$work/r.pdf" ]
echo ok
