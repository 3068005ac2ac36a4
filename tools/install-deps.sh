#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the program need.
# Idempotent and quiet when everything is present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5svg5-dev
    qttools5-dev qttools5-dev-tools qt5-assistant qhelpgenerator-qt5
    libqwt-qt5-dev libfftw3-dev qtkeychain-qt5-dev qt5-image-formats-plugins
    zlib1g-dev libquazip1-qt5-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsegyio-dev
    xvfb xauth sqlite3 libsqlite3-dev
    qttranslations5-l10n hunspell hunspell-ru fonts-dejavu-core x11-utils python3
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
