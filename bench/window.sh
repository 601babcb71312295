#!/usr/bin/env bash
# The game's frames in a real window against a bare SDL2 loop that uploads and shows a whole
# 540x1010 frame 30 times a second (bench/bare/BareFrame.cpp): the processor time of the title,
# a still town and a battle over a few seconds each, and their ratios to the bare loop's (the
# targets: the title and the town 1.0 or less, the battle 1.3 or less). Release build; starts a
# virtual display (Xvfb) when there is none.
#   bench/window.sh [SECONDS] [ROUNDS]      (default 6 s, 3 rounds: the medians are compared)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-6}
rounds=${2:-3}
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target autodelve-window-frames autodelve-bare-frame >/dev/null
game=build/release/autodelve-window-frames
bare=build/release/autodelve-bare-frame
data=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$data/config XDG_DATA_HOME=$data/share
unset SDL_VIDEODRIVER
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:$n
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    break
  done
fi
cpu() { sed -n 's/.*processor \([0-9.]*\) ms.*/\1/p'; }
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
declare -A runs
for ((r = 0; r < rounds; r++)); do
  line=$("$bare" "$seconds"); echo "$line"; runs[bare]+="$(echo "$line" | cpu) "
  for what in title town battle; do
    line=$("$game" "$what" "$seconds"); echo "$line"; runs[$what]+="$(echo "$line" | cpu) "
  done
done
b=$(median ${runs[bare]})
echo "bare SDL2 loop: median $b ms of processor over $seconds s"
for what in title town battle; do
  m=$(median ${runs[$what]})
  target=1.0
  [ "$what" = battle ] && target=1.3
  awk -v w="$what" -v m="$m" -v b="$b" -v t="$target" \
    'BEGIN {printf "%-7s median %7.1f ms, ratio %.2f (target %s or less)\n", w, m, m / b, t}'
done
