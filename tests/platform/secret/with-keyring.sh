#!/bin/sh
# Runs a command inside its own D-Bus session with a fresh, unlocked gnome-keyring in a
# temporary home, so that no real keyring is touched. Use: dbus-run-session -- $0 CMD...
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'zubrel-test' | gnome-keyring-daemon --unlock --daemonize --components=secrets)"
status=0
"$@" || status=$?
[ -n "${GNOME_KEYRING_PID:-}" ] && kill "$GNOME_KEYRING_PID" 2>/dev/null || true
exit $status
