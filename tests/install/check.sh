#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs:
# the program, its data folder, a valid desktop entry, AppStream data and icon.
# Usage: check.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.quillon.Quillon
for f in bin/squillon share/quillon/squillon.ENG share/quillon/squillon.DEU \
         share/quillon/squilENG.html share/quillon/squilDEU.html \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/squillon" ] || fail "the program is not executable"

desktop="$prefix/share/applications/$id.desktop"
grep -qx 'Exec=squillon %f' "$desktop" || fail "the desktop entry does not start squillon with the file"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -q '^Name\[de\]=' "$desktop" || fail "the desktop entry has no German name"
grep -q '^Comment\[de\]=' "$desktop" || fail "the desktop entry has no German comment"
grep -qx 'MimeType=text/plain;' "$desktop" || fail "the desktop entry does not take plain text"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
fi

version="$(env -u DISPLAY "$prefix/bin/squillon" --version)"
[[ "$version" == "Quillon "* ]] || fail "the installed program answers --version with '$version'"
echo "installed and valid: $prefix"
