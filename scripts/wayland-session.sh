#!/usr/bin/env bash
# shellcheck disable=SC2317  # cleanup and the readiness probes are called indirectly
# Runs a command on an isolated Wayland desktop with its own session bus:
#   sway   headless sway, PipeWire when installed (the desktop portal's
#          wlroots back end, for screenshots, needs it) and, unless
#          --no-panel, waybar with its tray module (a StatusNotifierItem host);
#   gnome  headless GNOME Shell with, unless --no-panel, the AppIndicator
#          extension enabled, and a system bus of its own.
# Waits until each part is ready, runs the command, stops everything it
# started and returns the command's exit status.
#
#   scripts/wayland-session.sh [--desktop sway|gnome] [--no-panel] [--scale N]
#                              [--size WxH] [--] COMMAND [ARGS...]
#
# The command gets WAYLAND_DISPLAY (a full path), DBUS_SESSION_BUS_ADDRESS,
# XDG_CURRENT_DESKTOP, XDG_SESSION_TYPE=wayland, a private XDG_RUNTIME_DIR and
# HOME, SWAYSOCK on sway, and DESKTOP_PANEL: a command that takes "start" or
# "stop" and returns once the notification area is there or gone.
#
# Exit status 77 (the "skipped" status of CTest) when a needed program is
# missing or the desktop does not come up.
set -uo pipefail

# ---- the panel control, called through $DESKTOP_PANEL ----------------------
# The session's folder and kind come from the environment the session set.
if [ "${1:-}" = "--panel-control" ]; then
    shift
    dir=$1 kind=$2 action=${3:-}
    area_up() { "$dir/panel-state" 2>/dev/null | grep -q true; }
    area_gone() { ! "$dir/panel-state" >/dev/null 2>&1; }
    wait_until() {
        for _ in $(seq 1 400); do
            "$@" && return 0
            sleep 0.05
        done
        echo "wayland-session: the notification area did not $action in 20 s" >&2
        return 1
    }
    case "$kind:$action" in
    *:start)
        area_up && exit 0
        ;;&
    sway:start)
        setsid waybar -c "$dir/waybar.json" -s "$dir/waybar.css" >>"$dir/waybar.log" 2>&1 &
        echo $! >>"$dir/panel.pids"
        wait_until area_up
        ;;
    sway:stop)
        while read -r pid; do
            kill -- "-$pid" 2>/dev/null
        done <"$dir/panel.pids"
        : >"$dir/panel.pids"
        wait_until area_gone
        ;;
    gnome:start)
        gsettings set org.gnome.shell enabled-extensions "['ubuntu-appindicators@ubuntu.com']"
        wait_until area_up
        ;;
    gnome:stop)
        gsettings set org.gnome.shell enabled-extensions "[]"
        wait_until area_gone
        ;;
    *)
        echo "wayland-session: panel control wants start or stop" >&2
        exit 2
        ;;
    esac
    exit
fi

session_name=wayland-session
# shellcheck source=scripts/session-lib.sh
. "$(dirname "$(realpath "$0")")/session-lib.sh"

desktop=sway
panel=1
scale=1
size=1280x800
session_flags="--no-panel=panel"
session_values="--desktop=desktop --scale=scale --size=size"
parse_session_options "$@"
set -- "${command[@]}"
case "$desktop" in
sway | gnome) ;;
*)
    echo "wayland-session: --desktop wants sway or gnome, got '$desktop'" >&2
    exit 2
    ;;
esac
if ! [[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || ! [[ "$scale" =~ ^[1-4]$ ]]; then
    echo "wayland-session: --size wants WIDTHxHEIGHT and --scale 1 to 4" >&2
    exit 2
fi

need=(dbus-daemon dbus-send setsid)
if [ "$desktop" = sway ]; then
    need+=(sway swaymsg waybar grim dbus-update-activation-environment)
else
    need+=(gnome-shell gsettings gdbus)
    [ -d /usr/share/gnome-shell/extensions/ubuntu-appindicators@ubuntu.com ] ||
        skip "the AppIndicator extension is not installed (Debian: gnome-shell-extension-appindicator)"
fi
for prog in "${need[@]}"; do
    command -v "$prog" >/dev/null 2>&1 ||
        skip "$prog is not installed (Debian: sway waybar grim dbus-daemon gnome-shell)"
done
# sway refuses to run as root: under root the compositor runs as nobody.
as_compositor=()
if [ "$(id -u)" -eq 0 ] && [ "$desktop" = sway ]; then
    command -v setpriv >/dev/null 2>&1 || skip "setpriv is not installed (Debian: util-linux)"
    as_compositor=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/wayland-session.XXXXXX")
# The compositor may run as another user: it reads its configuration here
# and keeps its sockets in a folder of its own.
chmod 711 "$workdir"
pids=()
: >"$workdir/panel.pids"

cleanup() {
    local pid
    # Each part runs in a process group of its own, with whatever it
    # started (services the buses started on demand, for one): the groups
    # are stopped in reverse order of start, panels started later first.
    local groups=()
    for pid in "${pids[@]}"; do groups+=("-$pid"); done
    while read -r pid; do groups+=("-$pid"); done <"$workdir/panel.pids"
    stop_in_reverse "${groups[@]}"
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Everything below, the command included, keeps its files in the session's
# folder: nothing is read from or written to the caller's home.
mkdir -m 700 "$workdir/home" "$workdir/runtime"
export HOME="$workdir/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$workdir/runtime"
export XDG_SESSION_TYPE=wayland
unset DISPLAY WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS SWAYSOCK
# No accessibility bus: GTK's bridge would start one on the session bus.
export NO_AT_BRIDGE=1 GTK_A11Y=none

bus_up() { dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames; }
name_on_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}
area_up() { "$workdir/panel-state" | grep -q true; }

# The session bus.
setsid dbus-daemon --session --nofork --nopidfile --address="unix:path=$workdir/session-bus" \
    >"$workdir/dbus.log" 2>&1 &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$workdir/session-bus"
wait_for 15 bus_up "$DBUS_SESSION_BUS_ADDRESS" || fail_start "the session bus" dbus

cat >"$workdir/panel-state" <<'EOF'
#!/bin/sh
exec dbus-send --session --print-reply=literal --dest=org.kde.StatusNotifierWatcher \
    /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierWatcher string:IsStatusNotifierHostRegistered
EOF
chmod 755 "$workdir/panel-state"
printf '#!/bin/sh\nexec %q --panel-control %q %q "$@"\n' "$(realpath "$0")" "$workdir" "$desktop" \
    >"$workdir/panel"
chmod 755 "$workdir/panel"
export DESKTOP_PANEL="$workdir/panel"

width=${size%x*}
height=${size#*x}

if [ "$desktop" = sway ]; then
    export XDG_CURRENT_DESKTOP=sway
    crt="$workdir/compositor"
    mkdir -m 700 "$crt"
    [ ${#as_compositor[@]} -gt 0 ] && chown 65534:65534 "$crt"
    # No Xwayland and no bar of sway's own; a program activated with a
    # launcher's token comes forward, as on a desktop that honours them.
    cat >"$workdir/sway.conf" <<EOF
xwayland disable
output HEADLESS-1 resolution ${width}x${height} scale $scale
focus_on_window_activation smart
EOF
    cat >"$workdir/waybar.json" <<'EOF'
{ "layer": "top", "position": "top", "height": 30,
  "modules-left": [], "modules-center": [], "modules-right": ["tray"],
  "tray": { "icon-size": 24, "spacing": 4 } }
EOF
    # A dark panel, as sway users mostly have.
    cat >"$workdir/waybar.css" <<'EOF'
window#waybar { background-color: #202020; color: #ffffff; }
EOF
    chmod 644 "$workdir/sway.conf" "$workdir/waybar.json" "$workdir/waybar.css"
    export SWAYSOCK="$crt/sway.sock"
    setsid env XDG_RUNTIME_DIR="$crt" HOME="$crt" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman "${as_compositor[@]}" sway -c "$workdir/sway.conf" \
        >"$workdir/sway.log" 2>&1 &
    pids+=($!)
    sway_up() { swaymsg -t get_outputs | grep -q HEADLESS-1; }
    wait_for 20 sway_up || fail_start sway sway
    socket=$(find "$crt" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
    [ -n "$socket" ] || fail_start "sway's Wayland socket" sway
    export WAYLAND_DISPLAY="$socket"
    # As a sway session's start does: the services the bus starts on demand
    # (the desktop portal) get the compositor's socket and the desktop's
    # name, and with PipeWire running the portal's wlroots back end
    # (Screenshot) comes up. Before the panel, which may start the portal.
    dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP ||
        fail_start "the session bus's activation environment" dbus
    if command -v pipewire >/dev/null 2>&1; then
        setsid pipewire >"$workdir/pipewire.log" 2>&1 &
        pids+=($!)
        pipewire_up() { [ -S "$XDG_RUNTIME_DIR/pipewire-0" ]; }
        wait_for 10 pipewire_up || fail_start PipeWire pipewire
    fi
    if [ "$panel" = 1 ]; then
        "$DESKTOP_PANEL" start || fail_start waybar waybar
    fi
else
    export XDG_CURRENT_DESKTOP=GNOME
    # GNOME Shell asks the system bus for log-in, accounts and power
    # services; a bus of its own answers that none are there.
    cat >"$workdir/system-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$workdir/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    setsid dbus-daemon --config-file="$workdir/system-bus.conf" --nofork --nopidfile \
        >"$workdir/system-dbus.log" 2>&1 &
    pids+=($!)
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$workdir/system-bus"
    wait_for 15 bus_up "$DBUS_SYSTEM_BUS_ADDRESS" || fail_start "the system bus" system-dbus
    # The extension is switched on before the shell starts, or by the
    # panel control later.
    extensions="[]"
    [ "$panel" = 1 ] && extensions="['ubuntu-appindicators@ubuntu.com']"
    settings_set() {
        gsettings set org.gnome.shell "$1" "$2" &&
            [ "$(gsettings get org.gnome.shell "$1")" = "$2" ]
    }
    wait_for 10 settings_set enabled-extensions "$extensions" ||
        fail_start "the settings store (dconf)" dbus
    setsid gnome-shell --headless --wayland --no-x11 --virtual-monitor "${width}x${height}" \
        --unsafe-mode >"$workdir/gnome-shell.log" 2>&1 &
    pids+=($!)
    shell_eval() {
        gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
            --method org.gnome.Shell.Eval "$1"
    }
    # Up once its start-up animation is over; the overview it opens at
    # log-in is closed so that windows show as on a working desktop.
    shell_up() { shell_eval 'Main.layoutManager._startingUp' | grep -q "(true, 'false')"; }
    wait_for 40 shell_up || fail_start "GNOME Shell" gnome-shell
    shell_eval 'Main.overview.hide()' >/dev/null
    export WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/wayland-0"
    [ -S "$WAYLAND_DISPLAY" ] || fail_start "GNOME Shell's Wayland socket" gnome-shell
    if [ "$panel" = 1 ]; then
        wait_for 20 area_up || fail_start "the AppIndicator extension" gnome-shell
    fi
fi

"$@"
status=$?
exit "$status"
