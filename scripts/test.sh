#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless (CTest).
# In a build configured with -DQUILLON_FUZZ=ON the tests include a replay of
# the fuzz corpus and a fixed-seed fuzzing run of each target.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
# QUILLON_CTEST_ARGS passes a selection on, e.g. -E '^e2e_'.
(cd "${QUILLON_BUILD_DIR:-$root/build}" && ctest --output-on-failure --parallel "$(nproc)" ${QUILLON_CTEST_ARGS:-})
