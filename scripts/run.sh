#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor: scripts/run.sh [FILE]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
exec "${QUILLON_BUILD_DIR:-$root/build}/squillon" "$@"
