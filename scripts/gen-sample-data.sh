#!/bin/sh
# Regenerates the sample manufacturer databases in data/ (workbooks,
# pictures, manufacturers' and groups' workbooks, index database) with
# orvia-gen-sample-data. The output is the same bytes every run; commit
# it together with any change to tools/sample_data/.
#
# Usage: scripts/gen-sample-data.sh [BUILD_DIR] [DATA_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
data=${2:-"$root/data"}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DORVIA_BUILD_GUI=OFF
fi
cmake --build "$build" --target orvia-gen-sample-data
"$build/bin/orvia-gen-sample-data" "$data"
