#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvia on the shipped sample data.
# Usage: scripts/run.sh [tabulo] [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}

program=orvia
if [ "${1:-}" = "tabulo" ]; then program=tabulo; shift; fi

export ORVIA_DATA_DIR="$PWD/data"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Built $BUILD_DIR/bin/$program, but there is no display to show it on."
  echo "Run it from a desktop session, or under a virtual X server:"
  echo "  ORVIA_DATA_DIR=$ORVIA_DATA_DIR xvfb-run -a $BUILD_DIR/bin/$program"
  exit 1
fi
echo "Starting $program (data folder: $ORVIA_DATA_DIR)"
exec "$BUILD_DIR/bin/$program" "$@"
