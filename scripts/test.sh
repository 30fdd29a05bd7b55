#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
scripts/build.sh
BUILD_DIR="${TOLKORAN_BUILD_DIR:-build}"
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure -j2 --timeout 600) || status=1
scripts/test-autorun-windows.sh || status=1
# The suite again under sanitizers, the fuzz targets, static analysis.
TOLKORAN_BUILD_DIR="$BUILD_DIR" scripts/hardening.sh || status=1
exit $status
