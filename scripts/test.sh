#!/usr/bin/env bash
# Installs what is missing, builds, and runs the test suite: every CTest test
# (desktop tests included) and the Windows autorun tests under Wine.
# The longer hardening run (sanitizers, fuzzing, static analysis) is
# scripts/hardening.sh; the package checks are scripts/test-package.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
scripts/build.sh
BUILD_DIR="${TOLKORAN_BUILD_DIR:-build}"
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure -j2 --timeout 600) || status=1
scripts/test-autorun-windows.sh || status=1
exit $status
