#!/usr/bin/env bash
# Builds the libFuzzer targets (clang; every library instrumented, with
# AddressSanitizer and UBSan) and runs each for a fixed time on its seed
# corpus. A crash, a leak, a timeout or an allocation above the memory
# budget is a finding and fails the run.
# A target that ran fewer than MIN_RUNS inputs in its time is a finding as
# well: a target that slow cannot find what it is there to find. Each line
# of the log gives the target's runs and runs per second. Options of one
# target live in fuzz/<target>.options beside its corpus: libFuzzer flags
# (e.g. -max_len), and "time-share=P", the target's time in percent of
# SECONDS (slow targets take time from those that run millions of inputs,
# and the total stays what CI has).
# Usage: scripts/fuzz.sh [SECONDS per target, default 60] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
# One allocation above this is a finding: a small file asking for gigabytes
# is a fault, whatever the machine could give.
MALLOC_LIMIT_MB=${MALLOC_LIMIT_MB:-256}
MIN_RUNS=${MIN_RUNS:-2000}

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
  options=()
  share=100
  options_file="${corpus%/corpus/*}/$target.options"
  if [ -f "$options_file" ]; then
    while read -r option; do
      case "$option" in
        ''|'#'*) ;;
        time-share=*) share=${option#time-share=} ;;
        *) options+=("$option") ;;
      esac
    done <"$options_file"
  fi
  seconds_this=$(( SECONDS_EACH * share / 100 ))
  start=$(date +%s)
  # -timeout: a few hundred bytes may rightly ask for a task area at the
  # editors' limit (1023 x 1023 points), which takes 10-20 s to build and free
  # under the sanitizers on a busy machine; a hang still ends the run.
  if "$BUILD_DIR/fuzz/$target" "$work/corpus" "${seeds[@]}" -max_total_time="$seconds_this" \
       -malloc_limit_mb="$MALLOC_LIMIT_MB" -rss_limit_mb=2048 -timeout=60 \
       -artifact_prefix="$work/artifacts/" -print_final_stats=1 "${options[@]}" >"$work/log.txt" 2>&1; then
    result=ok
  else
    result=FINDING
    status=1
  fi
  seconds=$(( $(date +%s) - start ))
  edges=$(grep -o 'cov: [0-9]*' "$work/log.txt" | tail -1 | cut -d' ' -f2)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log.txt" | grep -o '[0-9]*$' || true)
  if [ "$result" = ok ] && [ "${runs:-0}" -lt "$MIN_RUNS" ]; then
    result=SLOW
    status=1
  fi
  printf '%-22s %-8s %4ss  edges %-6s runs %-9s runs/s %s\n' "$target" "$result" "$seconds" \
    "${edges:-?}" "${runs:-?}" "$(( ${runs:-0} / (seconds > 0 ? seconds : 1) ))"
  if [ "$result" != ok ]; then tail -40 "$work/log.txt"; fi
done <"$BUILD_DIR/fuzz-targets.txt"
exit $status
