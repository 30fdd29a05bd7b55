#!/usr/bin/env bash
# Checks the Debian package the way a distribution and a user meet it:
#   1. builds it (scripts/package.sh);
#   2. validates its menu entry (desktop-file-validate) and AppStream
#      metadata (appstreamcli, without network), and runs lintian on it:
#      any error fails, warnings are listed;
#   3. installs it with apt-get (which pulls its dependencies), lets the
#      installed /usr/bin/tolkoran translate "Hello world" to Portuguese on a
#      test desktop with nothing else started, purges the package and checks
#      that none of its files is left.
# Step 3 changes the system: it needs root and a machine where the package
# is not installed yet. Outside CI it runs only with --install.
#
#   scripts/test-package.sh [--install]
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
install=0
[ "${CI:-}" = "true" ] && install=1
[ "${1:-}" = "--install" ] && install=1
DIR="${TOLKORAN_PACKAGE_DIR:-build-package}"
failed=()
note() { printf '\n== package: %s\n' "$*"; }

note "build"
scripts/package.sh || { echo "package: FAILED: the package did not build" >&2; exit 1; }
debs=("$DIR"/tolkoran_*.deb)
DEB="$(cd "$(dirname "${debs[0]}")" && pwd)/$(basename "${debs[0]}")"
dpkg-deb --info "$DEB" | sed -n '/Package:/,$p'

note "metadata"
STAGE="$(mktemp -d "${TMPDIR:-/tmp}/tolkoran-package.XXXXXX")"
trap 'rm -rf "$STAGE"' EXIT
dpkg-deb -x "$DEB" "$STAGE"
desktop-file-validate "$STAGE"/usr/share/applications/io.github.tolkoran.Tolkoran.desktop || failed+=("desktop entry")
appstreamcli validate --no-net --explain "$STAGE"/usr/share/metainfo/*.metainfo.xml ||
    failed+=("AppStream metadata")
appstreamcli validate-tree --no-net "$STAGE" || failed+=("AppStream tree")

note "lintian"
lintian --tag-display-limit 0 --display-level '>=warning' --fail-on error "$DEB" \
    >"$STAGE/lintian.log" 2>&1
lintian_status=$?
cat "$STAGE/lintian.log"
if [ $lintian_status -ne 0 ]; then
    failed+=("lintian")
fi
echo "lintian: $(grep -c '^E: ' "$STAGE/lintian.log") errors, $(grep -c '^W: ' "$STAGE/lintian.log") warnings"

if [ $install = 1 ]; then
    note "install, translate, purge"
    if [ "$(id -u)" -ne 0 ]; then
        echo "package: installing needs root" >&2
        failed+=("install")
    elif dpkg-query -W -f='${Status}' tolkoran 2>/dev/null | grep -q "installed"; then
        echo "package: tolkoran is installed already; this check needs a machine without it" >&2
        failed+=("install")
    else
        # The package's paths that do not exist yet must be gone again after the purge.
        dpkg-deb --fsys-tarfile "$DEB" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' |
            grep -v '^/\?$' | while read -r path; do
            [ -e "$path" ] || [ -L "$path" ] || echo "$path"
        done >"$STAGE/new-paths"
        if ! apt-get install -y "$DEB"; then
            failed+=("install")
        else
            # The end-to-end desktop test, on the installed program (its
            # service found beside it); "skipped" counts as a failure here.
            status=0
            PYTHONDONTWRITEBYTECODE=1 scripts/desktop-session.sh -- \
                python3 tests/desktop/test_end_to_end.py /usr/bin/tolkoran || status=$?
            [ $status -eq 0 ] || { echo "package: the installed program failed (status $status)" >&2; failed+=("installed program"); }
            apt-get purge -y tolkoran || failed+=("purge")
            left=()
            while read -r path; do
                if [ -e "$path" ] || [ -L "$path" ]; then left+=("$path"); fi
            done <"$STAGE/new-paths"
            if dpkg-query -W -f='${Status}' tolkoran 2>/dev/null | grep -q "installed\|config-files"; then
                left+=("(dpkg still lists tolkoran)")
            fi
            if [ "${#left[@]}" -gt 0 ]; then
                printf 'package: left behind after purge: %s\n' "${left[@]}" >&2
                failed+=("purge")
            else
                echo "package: purge left nothing of the package behind"
            fi
        fi
    fi
else
    echo "package: install check skipped (it runs in CI, or with --install as root)"
fi

if [ "${#failed[@]}" -gt 0 ]; then
    echo "package: FAILED: ${failed[*]}" >&2
    exit 1
fi
echo "package: all checks passed"
