#!/usr/bin/env bash
# Plays one script twice with the same seed, each time from a fresh data folder at the same
# path, and requires the same saved files and the same log both times; then once with the
# next seed, which must save other weapons (their ids follow the seed).
#   run-twice.sh BINARY SCRIPT OUTDIR SEED
# The log is the game's log file (every line, its stderr's among them): headless, its lines
# carry game time, not the wall clock.
set -euo pipefail
bin=$1 script=$2 out=$3 seed=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
play() {  # play NAME SEED
    if ! "$here/run-play.sh" "$bin" "$script" "$out/run" "$2" >"$out/$1.stdout" 2>"$out/$1.log"; then
        cat "$out/$1.log" >&2
        echo "run-twice.sh: run $1 (seed $2) failed" >&2
        exit 1
    fi
    mv "$out/run" "$out/$1"
}
play a "$seed"
play b "$seed"
play other $((seed + 1))
status=0
if [[ -z "$(ls -A "$out/a/data/DATA" 2>/dev/null)" ]]; then
    echo "run-twice.sh: the run saved nothing" >&2
    exit 1
fi
if ! diff -r "$out/a/data" "$out/b/data" >&2; then
    echo "run-twice.sh: the saved files differ" >&2
    status=1
fi
if ! diff "$out/a/state/autodelve/autodelve.log" "$out/b/state/autodelve/autodelve.log" >&2; then
    echo "run-twice.sh: the logs differ" >&2
    status=1
fi
if cmp -s "$out/a/data/DATA/WpnList.json" "$out/other/data/DATA/WpnList.json"; then
    echo "run-twice.sh: seeds $seed and $((seed + 1)) saved the same weapons" >&2
    status=1
fi
exit $status
