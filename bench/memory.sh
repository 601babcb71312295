#!/usr/bin/env bash
# Peak memory over a long session: the autopilot's peak resident memory after 100 and after
# 1,200 runs past area 1 (AD_PILOT_RUNS, with no area to stop at), and the growth between
# them (the target: 8 MB at most). Release build:
#   bench/memory.sh [SHORT] [LONG]          (default 100 and 1200 runs; 1,200 take about 3 minutes)
# The whole game's peak: AD_FULLGAME=1 with the release build's tests_autopilot under
# /usr/bin/time -v (about 7 minutes; the target is under 120 MB).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
short=${1:-100}
long=${2:-1200}
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target tests_autopilot >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy AD_PILOT_AREA=99
peak() {
  # The test fails (area 99 is not reached): only its peak counts here.
  AD_PILOT_RUNS=$1 /usr/bin/time -f '%M' build/release/tests_autopilot \
    --gtest_filter='AutopilotTest.ANewGameClearsTheFirstThreeAreasAcrossASecondStart' 2>&1 >/dev/null | tail -1
}
a=$(peak "$short")
b=$(peak "$long")
awk -v s="$short" -v l="$long" -v a="$a" -v b="$b" 'BEGIN {
  printf "peak resident memory after %d runs: %.1f MB\n", s, a / 1024
  printf "peak resident memory after %d runs: %.1f MB\n", l, b / 1024
  printf "growth: %.1f MB (target 8 MB or less)\n", (b - a) / 1024 }'
