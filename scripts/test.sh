#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cd "${QUILLON_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)"
