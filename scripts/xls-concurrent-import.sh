#!/usr/bin/env bash
# Two writers import photometric files into one manufacturer workbook at the
# same time, ROUNDS times each (default 50). Nothing may be lost: every
# import that reports success must be in the workbook under the record
# number it reported, and every refused import must say that another writer
# held the workbook.
#
#   scripts/xls-concurrent-import.sh [ROUNDS]
#   scripts/xls-concurrent-import.sh --parallel N
#
# With --parallel, N writers of each kind start at once into one workbook:
# photometric imports, table imports (a new sheet each) and Excel exports
# (a new sheet each). Every writer that reports success must find its
# record or sheet in the workbook afterwards, with its row; every refusal
# must say that another writer held the workbook.
#
# ORVIA_TOOL names orvia-tool (default build/bin/orvia-tool); the LDT file
# comes from the shared test data.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-50}"
tool="${ORVIA_TOOL:-$here/build/bin/orvia-tool}"
ldt="${ORVIA_TESTDATA_DIR:-$here/../shared/testdata}/photometry/ldt-sym4-two-lamp-sets.ldt"
# Missing data skips on a workstation (exit 77, ctest's skip code) and fails in CI.
if [ ! -f "$ldt" ]; then
  echo "missing test data: $ldt" >&2
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$here/data" "$work/data"
book="$work/data/KVX-0012.xls"

if [ "${1:-}" = "--parallel" ]; then
  n="${2:-20}"
  for ((i = 0; i < n; ++i)); do
    printf 'K\xc3\xb3d@dbText;0\tPo\xc4\x8det@dbDouble;1\nK%d\t%d,5\n' "$i" "$i" >"$work/t$i.txt"
    "$tool" table import "$work/t$i.txt" "$work/src$i.xls" "E$i" >/dev/null
  done
  one() {
    local kind="$1" i="$2" out
    case "$kind" in
      ldt) out="$("$tool" import "$work/data" 12 "$ldt" 2>&1)" &&
             { grep -o 'record 12-[0-9]*' <<<"$out" | sed 's/record 12-//' >"$work/ok.ldt.$i"; return; } ;;
      sheet) out="$("$tool" table import "$work/t$i.txt" "$book" "T$i" 2>&1)" &&
             { echo "T$i K$i" >"$work/ok.sheet.$i"; return; } ;;
      export) out="$("$tool" table export "$work/src$i.xls" "E$i\$" --xls "$book" 2>&1)" &&
             { echo "E$i K$i" >"$work/ok.export.$i"; return; } ;;
    esac
    printf '%s\n' "$out" >"$work/refused.$kind.$i"
  }
  for ((i = 0; i < n; ++i)); do
    one ldt "$i" &
    one sheet "$i" &
    one export "$i" &
  done
  wait
  ok=$(cat "$work"/ok.* 2>/dev/null | wc -l)
  refused=$(ls "$work" | grep -c '^refused\.' || true)
  echo "writers reported: $ok, refused: $refused of $((3 * n))"
  status=0
  if [ "$((ok + refused))" -ne "$((3 * n))" ]; then
    echo "some writers neither succeeded nor were refused" >&2; status=1
  fi
  # Every reported record is in the catalogue once; every reported sheet is
  # there with its row.
  if ! /usr/bin/python3 - "$book" "$work" <<'PY'
import glob, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
numbers = [int(v) for v in book.sheet_by_name("Luminaires").col_values(0)[1:] if v != ""]
bad = []
for f in glob.glob(sys.argv[2] + "/ok.ldt.*"):
    for line in open(f):
        if line.strip() and numbers.count(int(line)) != 1:
            bad.append("record " + line.strip())
for f in glob.glob(sys.argv[2] + "/ok.sheet.*") + glob.glob(sys.argv[2] + "/ok.export.*"):
    sheet, code = open(f).read().split()
    if sheet not in book.sheet_names() or book.sheet_by_name(sheet).cell_value(1, 0) != code:
        bad.append("sheet " + sheet)
if bad:
    print("missing after a reported success:", bad, file=sys.stderr)
    sys.exit(1)
PY
  then status=1; fi
  for f in "$work"/refused.*; do
    [ -e "$f" ] || continue
    if ! grep -q 'právě mění jiný zápis\|another writer' "$f"; then
      echo "a refusal does not say that another writer held the workbook ($f):" >&2
      cat "$f" >&2
      status=1
    fi
  done
  exit $status
fi

rows() {
  /usr/bin/python3 -c 'import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_name("Luminaires").nrows)' "$book"
}
before="$(rows)"

writer() {
  local name="$1" i out
  for ((i = 0; i < rounds; ++i)); do
    if out="$("$tool" import "$work/data" 12 "$ldt" 2>&1)"; then
      grep -o 'record 12-[0-9]*' <<<"$out" | sed 's/record 12-//' >>"$work/ok.$name"
    else
      printf '%s\n---\n' "$out" >>"$work/refused.$name"
    fi
  done
}
touch "$work/ok.a" "$work/ok.b" "$work/refused.a" "$work/refused.b"
writer a &
writer b &
wait

ok=$(cat "$work/ok.a" "$work/ok.b" | wc -l)
refused=$(cat "$work/refused.a" "$work/refused.b" | grep -c '^---$' || true)
after="$(rows)"
echo "imports reported: $ok, refused: $refused; rows $before -> $after"

status=0
if [ "$((ok + refused))" -ne "$((2 * rounds))" ]; then
  echo "some imports neither succeeded nor were refused" >&2; status=1
fi
if [ "$after" -ne "$((before + ok))" ]; then
  echo "rows lost: $((before + ok - after))" >&2; status=1
fi
# Every reported record number is in the workbook, once.
if ! /usr/bin/python3 - "$book" "$work/ok.a" "$work/ok.b" <<'PY'
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_name("Luminaires")
numbers = [int(v) for v in sheet.col_values(0)[1:] if v != ""]
reported = [int(line) for f in sys.argv[2:] for line in open(f) if line.strip()]
missing = [n for n in reported if numbers.count(n) != 1]
if missing or len(set(reported)) != len(reported):
    print("missing or repeated record numbers:", missing, file=sys.stderr)
    sys.exit(1)
PY
then status=1; fi
# Every refusal says that another writer held the workbook.
named=$(cat "$work/refused.a" "$work/refused.b" | grep -c 'právě mění jiný zápis' || true)
if [ "$named" -ne "$refused" ]; then
  echo "a refusal does not say that another writer held the workbook:" >&2
  cat "$work/refused.a" "$work/refused.b" >&2
  status=1
fi
exit $status
