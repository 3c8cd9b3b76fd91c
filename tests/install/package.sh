#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: lintian finds
# no error (when installed), it holds the installation, and the program in it runs.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null 2>&1) || fail "cpack"
deb="$(ls "$work"/quillon_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for dependency in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins; do
    [[ "$depends" == *"$dependency"* ]] || fail "the package does not depend on $dependency"
done
recommends="$(dpkg-deb -f "$deb" Recommends)"
for recommended in qt6-translations-l10n qt6-wayland; do
    [[ "$recommends" == *"$recommended"* ]] || fail "the package does not recommend $recommended"
done
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" || fail "lintian found errors"
fi
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/squillon usr/share/quillon/squillon.ENG usr/share/applications/org.quillon.Quillon.desktop \
         usr/share/doc/quillon/copyright usr/share/man/man1/squillon.1.gz; do
    [ -f "$work/root/$f" ] || fail "$f is not in the package"
done
[ "$(ls "$work/root/usr/bin")" = "squillon" ] || fail "more than the program in usr/bin"
"$work/root/usr/bin/squillon" --version | grep -q '^Quillon ' || fail "the packaged program does not run"
echo "package ok: $(basename "$deb")"
