#!/usr/bin/env bash
# Builds the libFuzzer targets (clang; every library instrumented, with
# AddressSanitizer and UBSan) and runs each for a fixed time on its seed
# corpus. A crash, a leak, a timeout or an allocation above the memory
# budget is a finding and fails the run.
# Usage: scripts/fuzz.sh [SECONDS per target, default 60] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
# One allocation above this is a finding: a small file asking for gigabytes
# is a fault, whatever the machine could give.
MALLOC_LIMIT_MB=${MALLOC_LIMIT_MB:-256}

bash scripts/sanitizer-build.sh --fuzz

status=0
while read -r target corpus extra; do
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$target"; then continue; fi
  # New inputs go to a scratch folder; the seeds in the repository stay as they are.
  work="$BUILD_DIR/fuzz-work/$target"
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/artifacts"
  seeds=()
  for folder in $corpus $extra; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  start=$(date +%s)
  # -timeout: a few hundred bytes may rightly ask for a task area at the
  # editors' limit (1023 x 1023 points), which takes 10-20 s to build and free
  # under the sanitizers on a busy machine; a hang still ends the run.
  if "$BUILD_DIR/fuzz/$target" "$work/corpus" "${seeds[@]}" -max_total_time="$SECONDS_EACH" \
       -malloc_limit_mb="$MALLOC_LIMIT_MB" -rss_limit_mb=2048 -timeout=60 \
       -artifact_prefix="$work/artifacts/" -print_final_stats=1 >"$work/log.txt" 2>&1; then
    result=ok
  else
    result=FINDING
    status=1
  fi
  edges=$(grep -o 'cov: [0-9]*' "$work/log.txt" | tail -1 | cut -d' ' -f2)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log.txt" | grep -o '[0-9]*$' || true)
  printf '%-20s %-8s %4ss  edges %-6s runs %s\n' "$target" "$result" "$(( $(date +%s) - start ))" \
    "${edges:-?}" "${runs:-?}"
  if [ "$result" != ok ]; then tail -40 "$work/log.txt"; fi
done <"$BUILD_DIR/fuzz-targets.txt"
exit $status
