#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the programs need.
# Quick when everything is present: apt-get update runs only when a package is missing.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build ccache pkg-config git
  clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6sql6-sqlite
  qt6-charts-dev qt6-multimedia-dev qt6-speech-dev qt6-declarative-dev qt6-tools-dev
  qt6-l10n-tools libxkbcommon-dev libgl-dev
  libsqlite3-dev sqlite3
  libquazip1-qt6-dev libxlsxwriter-dev libfreexl-dev libminizip-dev
  libgtest-dev libbenchmark-dev
  fonts-noto-cjk xvfb x11-apps imagemagick xauth poppler-utils
  libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
  qt6-webengine-dev libqt6webenginecore6-bin
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
