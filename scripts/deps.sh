#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, only when some are missing.
# One apt-get update at most, and none at all when everything is present.
set -euo pipefail
packages=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  qt6-base-dev qt6-declarative-dev qt6-tools-dev qt6-svg-dev
  qml6-module-qtquick qml6-module-qtqml qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtquick-templates qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qtquick-dialogs
  qml6-module-qtquick-shapes qml6-module-qtcore qml6-module-qt-labs-platform qml6-module-qttest
  qml6-module-qt-labs-folderlistmodel
  libcpp-httplib-dev libmicrohttpd-dev libsqlite3-dev libpq-dev postgresql nlohmann-json3-dev
  libxlsxwriter-dev poppler-utils python3-openpyxl gnumeric valgrind
  fonts-dejavu-core fonts-open-sans fonts-roboto-unhinted
  libfmt-dev libfast-float-dev emscripten nodejs chromium
  xvfb xdotool at-spi2-core python3-pyatspi dbus-daemon dbus-x11
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
