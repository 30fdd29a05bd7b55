#!/usr/bin/env bash
# Builds the Windows autorun backend and its tests with mingw-w64 and runs
# them under Wine in a throwaway prefix.
#
# Needs g++-mingw-w64-x86-64 and wine64. Without them the tests are skipped
# (exit 0), except when CI=true, where a missing tool is an error.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

find_tool() {
    local candidate
    for candidate in "$@"; do
        if command -v "$candidate" >/dev/null 2>&1; then
            command -v "$candidate"
            return 0
        fi
    done
    return 1
}

CXX="$(find_tool "${MINGW_CXX:-x86_64-w64-mingw32-g++-posix}" x86_64-w64-mingw32-g++-posix \
    x86_64-w64-mingw32-g++-win32 x86_64-w64-mingw32-g++ || true)"
WINE="$(find_tool "${WINE:-/usr/lib/wine/wine64}" /usr/lib/wine/wine64 wine64 wine || true)"
WINESERVER="$(find_tool /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver wineserver64 \
    wineserver || true)"

missing=()
[ -n "$CXX" ] || missing+=("mingw-w64 C++ compiler (Debian: g++-mingw-w64-x86-64)")
[ -n "$WINE" ] || missing+=("wine (Debian: wine64)")
if [ "${#missing[@]}" -gt 0 ]; then
    for m in "${missing[@]}"; do
        echo "test-autorun-windows: missing ${m}" >&2
    done
    if [ "${CI:-}" = "true" ]; then
        echo "test-autorun-windows: FAILED: tools missing on CI" >&2
        exit 1
    fi
    echo "test-autorun-windows: SKIPPED: the Windows autorun tests need mingw-w64 and wine"
    exit 0
fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tolkoran-wintest.XXXXXX")"
export WINEPREFIX="$WORK/prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer prompts while the prefix is created.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
cleanup() {
    if [ -n "$WINESERVER" ] && [ -d "$WINEPREFIX" ]; then
        "$WINESERVER" -k >/dev/null 2>&1 || true
        "$WINESERVER" -w >/dev/null 2>&1 || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# doctest is header-only: its folder alone goes on the include path, so that
# no other header of this machine reaches the cross compiler.
DOCTEST_HEADER="${DOCTEST_HEADER:-/usr/include/doctest/doctest.h}"
if [ ! -f "$DOCTEST_HEADER" ]; then
    echo "test-autorun-windows: FAILED: $DOCTEST_HEADER missing (Debian: doctest-dev)" >&2
    exit 1
fi
mkdir -p "$WORK/include/doctest"
cp "$DOCTEST_HEADER" "$WORK/include/doctest/"

echo "test-autorun-windows: building with $CXX"
"$CXX" -std=c++17 -O1 -Wall -Wextra -Werror -static \
    -I"$ROOT" -I"$ROOT/tests/support" -isystem "$WORK/include" \
    "$ROOT/platform/autorun.cpp" \
    "$ROOT/platform/autorun_win.cpp" \
    "$ROOT/tests/platform/test_autorun_win.cpp" \
    -ladvapi32 -o "$WORK/test_autorun_win.exe"

echo "test-autorun-windows: running under $WINE (fresh prefix, the first start takes a while)"
mkdir -p "$WINEPREFIX"
"$WINE" wineboot --init >/dev/null 2>&1 || true
[ -z "$WINESERVER" ] || "$WINESERVER" -w
# The prefix is thrown away afterwards, so the machine-wide Run key may be written.
status=0
"$WINE" "$WORK/test_autorun_win.exe" --scratch-registry </dev/null || status=$?
exit "$status"
