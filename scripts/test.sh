#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless; then a short
# fuzzing run of each fuzzer when clang is installed (QUILLON_SKIP_FUZZ=1 skips it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
# QUILLON_CTEST_ARGS passes a selection on, e.g. -E '^e2e$'.
(cd "${QUILLON_BUILD_DIR:-$root/build}" && ctest --output-on-failure --parallel "$(nproc)" ${QUILLON_CTEST_ARGS:-})
[ "${QUILLON_SKIP_FUZZ:-0}" = 1 ] || "$root/scripts/fuzz.sh"
