#!/usr/bin/env bash
# Start-up to the first frame: the game's title against a bare SDL2 program that opens the same
# frame and the same fonts (bench/bare/BareStartup.cpp), run alternately in one go, and the
# ratio of their medians (the target is 1.3 or less). Release build:
#   bench/startup.sh [RUNS] [--window]      (default 15 runs each, headless)
# Both figures are taken inside the process, from main() to the first frame shown.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-15}
mode=()
[ "${2:-}" = "--window" ] && mode=(--window)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target autodelve autodelve-bare-startup >/dev/null
game=build/release/autodelve
bare=build/release/autodelve-bare-startup
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$data/config XDG_DATA_HOME=$data/share
[ ${#mode[@]} -eq 0 ] && export SDL_VIDEODRIVER=dummy

g=() b=()
for ((i = 0; i < runs; i++)); do
  g+=("$("$game" --bench --lang ja | sed -n 's/^start-up to the first title frame: \([0-9.]*\) ms$/\1/p')")
  b+=("$("$bare" "${mode[@]}" --lang ja | sed -n 's/^start-up to the first frame: \([0-9.]*\) ms$/\1/p')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
gm=$(median "${g[@]}")
bm=$(median "${b[@]}")
echo "game, start-up to the first title frame: median $gm ms of $runs (${g[*]})"
echo "bare SDL2, start-up to the first frame:  median $bm ms of $runs (${b[*]})"
awk -v g="$gm" -v b="$bm" 'BEGIN {printf "ratio: %.2f (target 1.30 or less)\n", g / b}'
