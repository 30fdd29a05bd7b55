#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolkoran. The program starts
# its local translation service itself when none is running.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DTOLKORAN_BUILD_BENCH=OFF
exec "${TOLKORAN_BUILD_DIR:-build}/bin/tolkoran" "$@"
