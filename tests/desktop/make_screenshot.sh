#!/usr/bin/env bash
# Makes docs/screenshot.png: the built program on a test desktop, translating
# "Hello world" with its own service. Not part of the test suite.
#
#   tests/desktop/make_screenshot.sh [BUILD_DIR] [OUT.png]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/screenshot.png}
mkdir -p "$(dirname "$out")"
PYTHONDONTWRITEBYTECODE=1 "$root/scripts/desktop-session.sh" -- \
    python3 "$here/screenshot.py" "$build/bin/tolkoran" "$(realpath -m "$out")"
