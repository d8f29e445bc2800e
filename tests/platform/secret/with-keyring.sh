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
# The daemon takes its bus name a moment after it forks; a caller before that would have
# the bus start a second daemon, one with the real home's keyring.
i=0
until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true; do
  i=$((i + 1))
  [ $i -lt 200 ] || { echo "with-keyring: gnome-keyring did not take the bus name" >&2; exit 1; }
  sleep 0.05
done
# The daemon's process, for tests that hold it to play a busy machine, and for the end.
GNOME_KEYRING_PID=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.secrets |
    grep -o '[0-9]\+' | tail -n 1)
export GNOME_KEYRING_PID
status=0
"$@" || status=$?
[ -n "${GNOME_KEYRING_PID:-}" ] && kill "$GNOME_KEYRING_PID" 2>/dev/null || true
exit $status
