#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Exits non-zero on
# any failure. GUI tests run under a virtual X server (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}

export ORVIA_DATA_DIR="$PWD/data"
cd "$BUILD_DIR"
# One ctest run for all tests, so there is one summary line; the core
# tests do not mind the virtual display.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)" --timeout 600
