#!/usr/bin/env bash
# Configures (once) and builds the clang build with AddressSanitizer and
# UBSan that holds both the core tests and the libFuzzer targets, with every
# library instrumented. It builds only what CI runs there: no GUI, no
# benchmarks.
#   -O1 -gline-tables-only: the sanitizers' advice for speed, and line
#   tables are all a symbolised stack needs; full debug info and -O2 doubled
#   the cold build for nothing the runs use.
#   lld: links the ~30 instrumented test and fuzz programs in a fraction of
#   the time of the default linker.
# Usage: scripts/sanitizer-build.sh [--fuzz | target ...]   (FUZZ_BUILD_DIR, default build-fuzz)
#   --fuzz: only the fuzz targets; no argument: everything.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
flags="-O1 -gline-tables-only -DNDEBUG"

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
    -DORVIA_BUILD_FUZZ=ON -DORVIA_BUILD_GUI=OFF -DORVIA_BUILD_BENCH=OFF >/dev/null
fi
if [ "${1:-}" = --fuzz ]; then
  set -- $(cut -d' ' -f1 "$BUILD_DIR/fuzz-targets.txt")
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
