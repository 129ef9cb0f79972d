#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvia on the shipped sample data.
# Usage: scripts/run.sh [tabulo] [ARGS...]
# Orvia without arguments opens the example project (an office and a car
# park), ready to calculate from the menu: "Výpočet" > "Zahájit bodový výpočet".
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
if [ "$program" = orvia ] && [ $# -eq 0 ]; then
  # The calculation saves the project first: work on a copy in the user's
  # project folder, so the shipped example stays as it is. An existing copy
  # (with the user's changes) is kept.
  work_dir="${XDG_DOCUMENTS_DIR:-$HOME/Documents}/Orvia"
  example="$work_dir/office-and-outdoor.orv"
  mkdir -p "$work_dir"
  [ -f "$example" ] || cp examples/office-and-outdoor.orv "$example"
  echo "Example project: $example"
  set -- "$example"
fi
echo "Starting $program (data folder: $ORVIA_DATA_DIR)"
exec "$BUILD_DIR/bin/$program" "$@"
