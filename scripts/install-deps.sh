#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, test and run.
# Only packages that are missing are installed; apt-get update runs at most once.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache
  qt6-base-dev libqt6opengl6-dev libgl1-mesa-dri libglu1-mesa-dev
  qt6-translations-l10n libqt6svg6
  xvfb xauth
  fonts-dejavu-core fonts-liberation2 poppler-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libjpeg-dev libssl-dev libfreexl-dev mdbtools-dev
  python3-xlrd python3-xlwt python3-ezdxf python3-html5lib
  clang libclang-rt-14-dev llvm lld
  ninja-build
  locales
  nlohmann-json3-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The locale tests need a real Czech locale.
if ! locale -a 2>/dev/null | grep -qi '^cs_CZ\.utf-\?8$'; then
  echo "Generating the cs_CZ.UTF-8 locale"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *\(cs_CZ.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^cs_CZ.UTF-8 UTF-8' /etc/locale.gen || echo 'cs_CZ.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen
  else
    $SUDO localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
  fi
fi
