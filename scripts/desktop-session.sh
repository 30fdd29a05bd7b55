#!/usr/bin/env bash
# shellcheck disable=SC2317  # cleanup and the readiness probes are called indirectly
# Runs a command on an isolated X desktop: Xvfb on a free display, the openbox
# window manager and, unless --no-tray, trayer as an XEmbed notification area.
# Waits until each part is ready, runs the command with DISPLAY set, stops
# everything it started and returns the command's exit status.
#
#   scripts/desktop-session.sh [--no-tray] [--no-wm] [--size WxH] [--] COMMAND [ARGS...]
#
# Exit status 77 (the "skipped" status of CTest) when a needed program is
# missing or the desktop does not come up.
set -uo pipefail
session_name=desktop-session
# shellcheck source=scripts/session-lib.sh
. "$(dirname "$(realpath "$0")")/session-lib.sh"

tray=1
wm=1
size=1280x800
session_flags="--no-tray=tray --no-wm=wm"
session_values="--size=size"
parse_session_options "$@"
set -- "${command[@]}"
if ! [[ "$size" =~ ^[0-9]+x[0-9]+$ ]]; then
    echo "desktop-session: --size wants WIDTHxHEIGHT, got '$size'" >&2
    exit 2
fi

need=(Xvfb xprop xdotool)
[ "$wm" = 1 ] && need+=(openbox)
[ "$tray" = 1 ] && need+=(trayer)
for prog in "${need[@]}"; do
    command -v "$prog" >/dev/null 2>&1 ||
        skip "$prog is not installed (Debian: xvfb openbox trayer xdotool x11-utils)"
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX")
pids=()

cleanup() {
    # Stop in reverse order of start: notification area, window manager, X.
    stop_in_reverse "${pids[@]}"
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb picks a free display number itself and writes it when it is ready.
exec {dfd}<> <(:)
Xvfb -displayfd "$dfd" -screen 0 "${size}x24" -nolisten tcp -noreset \
    >"$workdir/xvfb.log" 2>&1 &
pids+=($!)
display=""
read -r -t 15 -u "$dfd" display
exec {dfd}>&-
[ -n "$display" ] || fail_start Xvfb xvfb
export DISPLAY=":$display"
wait_for 30 xprop -root _NET_NONE || fail_start Xvfb xvfb

# Keep the programs under test off the caller's desktop services: no session
# bus (so Qt uses the XEmbed notification area) and no session manager.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$workdir/no-bus"
unset SESSION_MANAGER WAYLAND_DISPLAY XDG_SESSION_TYPE
# Without a session bus, GTK's accessibility bridge (in trayer) can wait for
# the bus's time-out before the program goes on.
export NO_AT_BRIDGE=1

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
tray_ready() {
    # trayer owns the _NET_SYSTEM_TRAY_S0 selection once it accepts icons;
    # its panel window is mapped after that.
    xdotool search --onlyvisible --classname '^panel$' | grep -q .
}

if [ "$wm" = 1 ]; then
    # The packaged configuration binds the title-bar buttons and Alt+F4;
    # naming it keeps the caller's own openbox settings out.
    wm_args=(--sm-disable)
    [ -r /etc/xdg/openbox/rc.xml ] && wm_args+=(--config-file /etc/xdg/openbox/rc.xml)
    openbox "${wm_args[@]}" >"$workdir/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 30 wm_ready || fail_start openbox openbox
fi

if [ "$tray" = 1 ]; then
    start_tray() {
        trayer --edge top --align right --widthtype request --height 24 --expand true \
            --SetDockType true --SetPartialStrut true --transparent false --tint 0xffffff \
            >>"$workdir/trayer.log" 2>&1 &
        pids+=($!)
    }
    start_tray
    if ! wait_for 20 tray_ready; then
        # One more try with a new notification area before giving up.
        echo "desktop-session: trayer not up after 20 s, starting it again" >&2
        kill "${pids[-1]}" 2>/dev/null
        start_tray
        wait_for 30 tray_ready || fail_start trayer trayer
    fi
fi

"$@"
status=$?
exit "$status"
