#!/usr/bin/env bash
# Takes the screenshots of the main screens in every language and gathers them in one folder:
#   scripts/screenshots.sh [OUT]        (OUT defaults to build/screenshots)
# Writes every screen's script for each language (shots-<screen>-<lang>.play, from the templates
# in tests/play/shots) and runs each headless from a fresh data folder with seed 1, as ctest
# does. The game is the release build (built first), or the binary named by AUTODELVE.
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
  cmake --build --preset release --target autodelve sntp-responder
  bin=$root/build/release/autodelve
fi
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
[ -x "$bin" ] || { echo "screenshots.sh: no game at $bin" >&2; exit 1; }

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
scripts=$out/scripts
rm -rf "$scripts"
cmake -DOUT="$scripts" -P "$root/tests/play/shots/Scripts.cmake"
status=0
# Every language the text table has a column for, in its order.
for lang in $(head -1 "$root/data/lang.tsv" | tr '\t' '\n' | sed -n 's/^_lang\.//p'); do
  for script in "$scripts"/shots-*-"$lang".play; do
    [ -f "$script" ] || continue
    name=$(basename "$script" .play)
    run=$out/run/$name
    log=$out/$name.log
    if "$root/tests/play/run-play.sh" "$bin" "$script" "$run" >"$log" 2>&1; then
      echo "$name: $(ls "$run"/*.png 2>/dev/null | wc -l) screenshots"
      rm -f "$log"
    else
      echo "$name: the script failed, see $out/$name.log" >&2
      status=1
    fi
    cp "$run"/*.png "$out"/ 2>/dev/null || true
  done
done
rm -rf "$out/run" "$scripts"
echo "screenshots in $out"
exit $status
