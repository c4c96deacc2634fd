#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Idempotent: apt-get runs only when a package is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ ccache pkg-config python3
  qt6-base-dev qt6-serialport-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-dejavu-core
  libsqlite3-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev
  poppler-utils unzip
  libxlsxwriter-dev zlib1g-dev
  libqrencode-dev libqpdf-dev zbar-tools
  libxmlsec1-dev libxmlsec1-openssl
  fonts-liberation2
  cppcheck clang-tidy clang-format
  clang libclang-rt-14-dev
  unixodbc-dev odbcinst libsqliteodbc
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
