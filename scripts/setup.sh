#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Orvalis need.
# Safe to run again: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-svg-dev
  libqt6sql6-sqlite qt6-image-formats-plugins qt6-translations-l10n
  gstreamer1.0-plugins-base
  libxlsxwriter-dev libzip-dev zipcmp zipmerge ziptool libpugixml-dev
  fonts-liberation2 fontconfig
  python3 python3-openpyxl libreoffice-calc-nogui
  xvfb xauth poppler-utils sqlite3 libsqlite3-dev unzip zip
  dpkg-dev file desktop-file-utils appstream groff-base
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando pacotes: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
