#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need; does nothing when all are there.
set -euo pipefail

packages=(
  cmake g++ make ninja-build lld pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc qt6-serialport-dev libgl-dev
  libsqlite3-dev sqlite3 unixodbc-dev tdsodbc
  zlib1g-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-arphic-uming fonts-arphic-ukai fonts-liberation qt6-translations-l10n
  xvfb openbox xdotool x11-utils imagemagick
  socat cups-daemon cups-client cups-filters poppler-utils chromium
  libreoffice-calc-nogui libreoffice-draw-nogui
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The T-SQL check runs on Node; a machine that already has node and npm keeps its own.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
