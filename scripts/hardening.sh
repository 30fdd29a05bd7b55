#!/usr/bin/env bash
# Hardening checks, run by CI (.ci/run) behind the test suite (scripts/test.sh):
#   1. the whole test suite again, built with AddressSanitizer and
#      UndefinedBehaviorSanitizer, leak checking on; any report fails;
#   2. the libFuzzer targets in fuzz/, each for a bounded time, starting from
#      the committed seed corpora; any crash fails;
#   3. clang-tidy (.clang-tidy) and cppcheck (.cppcheck-suppressions) over the
#      project's own sources; any finding fails.
#
# Usage: scripts/hardening.sh [sanitize|fuzz|static]...   (default: all three)
# Environment:
#   TOLKORAN_BUILD_DIR       normal build whose compile_commands.json the static
#                            checks use (default: build; configured if missing)
#   TOLKORAN_HARDENING_DIR   where the extra builds go (default: build-hardening)
#   TOLKORAN_FUZZ_SECONDS    run time per fuzz target (default: 30)
#   TOLKORAN_SANITIZE_LABELS_EXCLUDE  ctest labels left out of the sanitizer run,
#                            as a regular expression (default: wayland|speech
#                            — on a Wayland desktop, Qt's Wayland plugin and
#                            libwayland-client leave allocations at exit that
#                            LeakSanitizer reports without a frame of ours;
#                            reading aloud goes through libspeechd, whose
#                            allocations are reported the same way, and Qt's
#                            speech engine takes longer to start than a case
#                            may wait; those tests run in the normal suite)
# Needs: clang, libclang-rt-14-dev, clang-tidy, cppcheck (scripts/deps.sh --test).
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
"$ROOT/scripts/deps.sh" --test || exit 1
BUILD_DIR="${TOLKORAN_BUILD_DIR:-build}"
OUT="${TOLKORAN_HARDENING_DIR:-build-hardening}"
FUZZ_SECONDS="${TOLKORAN_FUZZ_SECONDS:-30}"
EXCLUDE_LABELS="${TOLKORAN_SANITIZE_LABELS_EXCLUDE-wayland|speech}"
JOBS=2
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"

steps=("$@")
[ "${#steps[@]}" -gt 0 ] || steps=(sanitize fuzz static)
failed=()

note() { printf '\n== hardening: %s\n' "$*"; }

run_sanitize() {
    note "test suite with AddressSanitizer + UndefinedBehaviorSanitizer"
    local dir="$OUT/sanitize"
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DTOLKORAN_SANITIZE=ON -DTOLKORAN_BUILD_BENCH=OFF >/dev/null || return 1
    cmake --build "$dir" -j"$JOBS" || return 1

    # Reports of every process, children included (the service started by
    # the tests), go to files, so none can go unseen.
    local logs="$dir/sanitizer-logs"
    rm -rf "$logs" && mkdir -p "$logs"
    export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$logs/asan"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan"
    export LSAN_OPTIONS="suppressions=$ROOT/.lsan-suppressions:print_suppressions=0"
    local ctest_args=(--output-on-failure -j"$JOBS" --timeout 900)
    [ -z "$EXCLUDE_LABELS" ] || ctest_args+=(-LE "$EXCLUDE_LABELS")
    local status=0
    (cd "$dir" && ctest "${ctest_args[@]}") || status=1
    unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
    if compgen -G "$logs/*" >/dev/null; then
        echo "hardening: sanitizer reports:" >&2
        for f in "$logs"/*; do
            echo "--- $f" >&2
            head -n 80 "$f" >&2
        done
        status=1
    fi
    return $status
}

run_fuzz() {
    note "libFuzzer targets, ${FUZZ_SECONDS} s each"
    local dir="$OUT/fuzz"
    CXX="${FUZZ_CXX:-clang++}" cmake -S "$ROOT/fuzz" -B "$dir" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || return 1
    cmake --build "$dir" -j"$JOBS" || return 1
    local status=0 target name
    mkdir -p "$dir/artifacts"
    # Each target runs on one core: two at a time.
    fuzz_one() {
        local target="$1" name work
        name="$(basename "$target")"
        # New inputs go to a scratch copy; the committed seeds stay as they are.
        work="$dir/corpus/$name"
        mkdir -p "$work"
        ASAN_OPTIONS="detect_leaks=1:halt_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
            "$target" -max_total_time="$FUZZ_SECONDS" -max_len=4096 -timeout=20 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name-" \
            "$work" "$ROOT/fuzz/corpus/$name" >"$dir/$name.log" 2>&1
        echo $? >"$dir/$name.status"
    }
    for target in "$dir"/fuzz/fuzz_*; do
        while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do
            wait -n
        done
        fuzz_one "$target" &
    done
    wait
    for target in "$dir"/fuzz/fuzz_*; do
        name="$(basename "$target")"
        echo "-- $name"
        if [ "$(cat "$dir/$name.status" 2>/dev/null)" != 0 ]; then
            echo "hardening: $name failed; input saved under $dir/artifacts" >&2
            grep -v -E '^#[0-9]+' "$dir/$name.log" | tail -n 60 >&2
            status=1
        else
            grep -E '^stat::(number_of_executed_units|new_units_added)' "$dir/$name.log"
        fi
    done
    return $status
}

# The entries of the normal build's compilation database that belong to the
# program and the service (not tests, benchmarks or generated files).
project_database() {
    local dir="$1"
    if [ ! -f "$BUILD_DIR/compile_commands.json" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || return 1
    fi
    # Generated headers (moc, uic, resources) must exist for the sources
    # that include them.
    cmake --build "$BUILD_DIR" -j"$JOBS" >/dev/null || return 1
    mkdir -p "$dir"
    python3 - "$ROOT" "$BUILD_DIR" "$BUILD_DIR/compile_commands.json" "$dir/compile_commands.json" <<'PY'
import json, os, sys
root, build, src, dst = sys.argv[1:]
root, build = os.path.realpath(root), os.path.realpath(build)
keep = []
for entry in json.load(open(src)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    parts = rel.split(os.sep)
    # Only the project's own sources: no generated files (the build folder
    # may lie inside the tree), tests, benchmarks or fuzz targets.
    if (rel.startswith("..") or path.startswith(build + os.sep)
            or parts[0] in ("tests", "bench", "fuzz") or "tests" in parts):
        continue
    keep.append(entry)
json.dump(keep, open(dst, "w"), indent=1)
print(f"{len(keep)} sources")
PY
}

run_static() {
    note "clang-tidy and cppcheck"
    local dir="$OUT/static" status=0
    project_database "$dir" || return 1
    local tidy
    tidy="$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)"
    if [ -z "$tidy" ]; then
        echo "hardening: run-clang-tidy not found (Debian: clang-tidy)" >&2
        return 1
    fi
    echo "-- clang-tidy"
    "$tidy" -p "$dir" -j "$JOBS" -quiet >"$dir/clang-tidy.log" 2>&1 || status=1
    # run-clang-tidy 14 always asks for colour; plain text can be searched.
    sed -i 's/\x1b\[[0-9;]*m//g' "$dir/clang-tidy.log"
    if [ $status -ne 0 ] || grep -q -E ': (warning|error): ' "$dir/clang-tidy.log"; then
        grep -E -A3 ': (warning|error): ' "$dir/clang-tidy.log" >&2
        echo "hardening: clang-tidy reported findings" >&2
        status=1
    fi
    echo "-- cppcheck"
    mkdir -p "$dir/cppcheck-build"
    cppcheck --project="$dir/compile_commands.json" --cppcheck-build-dir="$dir/cppcheck-build" \
        --enable=warning,performance,portability --inline-suppr --error-exitcode=1 \
        --suppressions-list="$ROOT/.cppcheck-suppressions" --library=qt --std=c++17 \
        -j "$JOBS" --quiet --template='{file}:{line}: {severity} ({id}): {message}' \
        2>"$dir/cppcheck.log" || status=1
    if [ -s "$dir/cppcheck.log" ]; then
        cat "$dir/cppcheck.log" >&2
        status=1
    fi
    return $status
}

for step in "${steps[@]}"; do
    case "$step" in
    sanitize) run_sanitize || failed+=("sanitizers") ;;
    fuzz) run_fuzz || failed+=("fuzzing") ;;
    static) run_static || failed+=("static analysis") ;;
    *) echo "hardening: unknown step $step" >&2; exit 2 ;;
    esac
done

if [ "${#failed[@]}" -gt 0 ]; then
    echo "hardening: FAILED: ${failed[*]}" >&2
    exit 1
fi
echo "hardening: all checks passed"
