#!/usr/bin/env bash
# Runs one headless play script against a fresh data folder:
#   run-play.sh BINARY SCRIPT OUTDIR [SEED]      (SEED 1 when not given)
# A second start: when SCRIPT has a companion NAME.again beside it (second-start.play and
# second-start.again), the companion runs next with the same seed against the same data
# folder, as the game started again over the first run's save. A companion line "#= FILE"
# (FILE under the data folder, e.g. "#= DATA/WpnList.json") asks that the second start leaves
# FILE byte for byte as the first run saved it.
# The player's own settings stay out: the runs read settings from OUTDIR/config.
set -euo pipefail
bin=$1 script=$2 out=$3 seed=${4:-1}
rm -rf "$out"
mkdir -p "$out"
cd "$out"
export XDG_CONFIG_HOME="$out/config"
"$bin" --headless --data-dir "$out/data" --seed "$seed" --script "$script"
again="${script%.play}.again"
[[ "$script" == *.play && -f "$again" ]] || exit 0

echo "run-play.sh: second start: $again" >&2
mapfile -t kept < <(sed -n 's/^#= *//p' "$again")
mkdir -p "$out/first"
for f in "${kept[@]}"; do
    if [[ ! -f "$out/data/$f" ]]; then
        echo "run-play.sh: $again: the first run saved no $f" >&2
        exit 1
    fi
    mkdir -p "$out/first/$(dirname "$f")"
    cp "$out/data/$f" "$out/first/$f"
done
"$bin" --headless --data-dir "$out/data" --seed "$seed" --script "$again"
for f in "${kept[@]}"; do
    if ! cmp -s "$out/first/$f" "$out/data/$f"; then
        echo "run-play.sh: $again: the second start changed $f" >&2
        diff "$out/first/$f" "$out/data/$f" >&2 || true
        exit 1
    fi
done
