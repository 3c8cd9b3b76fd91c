#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs (only those missing), then
# configures and builds in build/. Sourced by run.sh and test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6svg6-dev
          qt6-translations-l10n libgl-dev fonts-dejavu-core libbenchmark-dev poppler-utils
          xvfb xdotool x11-utils xclip desktop-file-utils appstream dpkg-dev lintian
          acl strace
          # A print system and a Wayland compositor of the end-to-end cases' own, and
          # a client that reads and sets the Wayland clipboard from outside.
          cups-daemon cups-client cups-filters cups-ipp-utils dbus-daemon
          weston qt6-wayland wl-clipboard
          # A screen reader's view of the program: the accessibility bus and its reader.
          at-spi2-core python3-pyatspi)
# The sanitizer and fuzzing build uses clang with its sanitizer runtimes.
case "${QUILLON_CMAKE_ARGS:-}" in *clang*) packages+=(clang libclang-rt-14-dev) ;; esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="${QUILLON_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja ${QUILLON_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --parallel "$(nproc)"
