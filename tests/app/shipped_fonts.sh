#!/usr/bin/env bash
# The game finds the DejaVu Sans it ships through its own fonts.conf where the system has no
# fonts at all: in a mount namespace of its own, the system's fonts.conf is emptied and
# /usr/share/fonts hidden. Its text then looks exactly as it does on this desktop.
# usage: shipped_fonts.sh ZUBREL WORK
set -euo pipefail
zubrel=$1 work=$2
conf="$(dirname "$zubrel")/../share/zubrel/fonts/fonts.conf"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -r "$conf" ] || fail "no fonts.conf shipped beside the game: $conf"
rm -rf "$work" && mkdir -p "$work"
if ! unshare -m true 2>/dev/null; then
  echo "SKIPPED: no mount namespace here (unshare -m needs CAP_SYS_ADMIN)"
  exit 77
fi

# The welcome screen's texts, in a fresh data folder each time.
shot() {
  local name=$1
  shift
  printf 'wait 12\nscreenshot %s\nquit\n' "$work/$name.png" >"$work/$name.script"
  env "$@" "$zubrel" --headless --offline --seed 1 --data-dir "$work/$name-data" \
    --script "$work/$name.script" >"$work/$name.log" 2>&1
}
# The system without a font: an empty fonts.conf, an empty /usr/share/fonts.
bare() {
  unshare -m bash -c 'mount --bind /dev/null /etc/fonts/fonts.conf &&
    mount -t tmpfs none /usr/share/fonts && exec "$@"' bare "$@"
}
export -f shot
export zubrel work

shot desktop -u FONTCONFIG_FILE || fail "on the desktop: $(cat "$work/desktop.log")"
shot system FONTCONFIG_FILE=/etc/fonts/fonts.conf || fail "with the system's fonts: $(cat "$work/system.log")"
bare bash -c 'shot named FONTCONFIG_FILE="$0"' "$(realpath "$conf")" ||
  fail "FONTCONFIG_FILE at the shipped fonts.conf: $(cat "$work/named.log")"
bare bash -c 'shot found -u FONTCONFIG_FILE' || fail "found by the game itself: $(cat "$work/found.log")"
# The namespace leaves no font to find otherwise.
if bare bash -c 'shot none FONTCONFIG_FILE=/etc/fonts/fonts.conf'; then
  fail "the game found a font with none on the system"
fi
grep -q "DejaVu Sans not found" "$work/none.log" || fail "no fonts: $(cat "$work/none.log")"

for name in named found system; do
  cmp -s "$work/desktop.png" "$work/$name.png" || fail "$name.png differs from desktop.png"
done
echo "shipped fonts: ok"
