#!/usr/bin/env bash
# Takes the screenshots of the main screens in every language and gathers them in one folder:
#   scripts/screenshots.sh [OUT]        (OUT defaults to build/screenshots)
# Runs tests/play/shots-<lang>.play headless, each from a fresh data folder with seed 1, as
# ctest does. The game is the release build (built first), or the binary named by AUTODELVE.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
bin=${AUTODELVE:-}
if [ -z "$bin" ]; then
  cd "$root"
  scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target autodelve
  bin=$root/build/release/autodelve
fi
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
[ -x "$bin" ] || { echo "screenshots.sh: no game at $bin" >&2; exit 1; }

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
for lang in ja en zhcn zhtw ko; do
  script=$root/tests/play/shots-$lang.play
  run=$out/run/$lang
  log=$out/$lang.log
  if "$root/tests/play/run-play.sh" "$bin" "$script" "$run" >"$log" 2>&1; then
    echo "$lang: $(ls "$run"/*.png | wc -l) screenshots"
    rm -f "$log"
  else
    echo "$lang: the script failed, see $out/$lang.log" >&2
    status=1
  fi
  cp "$run"/*.png "$out"/ 2>/dev/null || true
done
rm -rf "$out/run"
echo "screenshots in $out"
exit $status
