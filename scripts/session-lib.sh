# shellcheck shell=bash
# shellcheck disable=SC2317,SC2154  # called by, and with variables of, the scripts that source this
# What the test desktops (desktop-session.sh, wayland-session.sh) share. Sourced
# with $session_name (for messages) and, before fail_start, $workdir (the logs'
# folder) set.

# Skips (status 77, CTest's "skipped") when a needed part is missing; in CI
# that is a failure.
skip() {
    echo "$session_name: SKIP: $1" >&2
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
}

# Polls "$@" every 0.05 s for at most $1 seconds; true when it succeeded.
wait_for() {
    local limit=$1
    shift
    local tries=$((limit * 20))
    for ((n = 0; n < tries; n++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

# A part ($1) that did not come up: says so with the end of its log
# ($workdir/$2.log) and ends with status 77.
fail_start() {
    echo "$session_name: $1 did not come up" >&2
    [ -s "$workdir/$2.log" ] && tail -n 30 "$workdir/$2.log" | sed 's/^/  /' >&2
    # In CI a desktop that does not come up is a failure, not a skip.
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
}

# Stops what the arguments name (a process id, or a process group as -id) in
# reverse order: each is asked to end, and killed after 2.5 s.
stop_in_reverse() {
    local i target
    local targets=("$@")
    for ((i = ${#targets[@]} - 1; i >= 0; i--)); do
        target=${targets[i]}
        kill -- "$target" 2>/dev/null || continue
        for _ in $(seq 1 50); do
            kill -0 -- "$target" 2>/dev/null || break
            sleep 0.05
        done
        kill -9 -- "$target" 2>/dev/null
        wait "${target#-}" 2>/dev/null
    done
}

# Reads the session's options off the arguments, up to "--" or the first
# word that is no option, and leaves the rest, the command to run, in the
# array $command. Each flag in $session_flags ("--no-tray=tray") sets its
# variable to 0, each option in $session_values ("--size=size") sets its
# variable to the word after it; -h and --help print the script's leading
# comment. An unknown option, or no command, ends the script with status 2.
parse_session_options() {
    local word option known
    while [ $# -gt 0 ]; do
        word=$1
        case "$word" in
        --)
            shift
            break
            ;;
        -h | --help)
            sed -n '2,/^[^#]/{/^#/p}' "$0" | grep -v '^# shellcheck' | sed 's/^# \{0,1\}//'
            exit 0
            ;;
        -*)
            known=0
            for option in $session_flags; do
                if [ "${option%%=*}" = "$word" ]; then
                    printf -v "${option#*=}" 0
                    known=1
                fi
            done
            for option in $session_values; do
                if [ "${option%%=*}" = "$word" ]; then
                    shift
                    printf -v "${option#*=}" '%s' "${1:-}"
                    known=1
                fi
            done
            if [ "$known" = 0 ]; then
                echo "$session_name: unknown option $word" >&2
                exit 2
            fi
            ;;
        *) break ;;
        esac
        shift
    done
    command=("$@")
    if [ ${#command[@]} -eq 0 ]; then
        echo "$session_name: no command given" >&2
        exit 2
    fi
}
