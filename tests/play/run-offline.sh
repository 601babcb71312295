#!/usr/bin/env bash
# The game with the network cut (a network namespace of its own, unshare -n), asked for the
# public time server:
#   run-offline.sh BINARY SCRIPT OUTDIR
# The start (every start, the time check included) is timed and must log exactly one failed
# time check, a failure at once (no name, no route) rather than a wait for a reply; then
# SCRIPT plays, offline too. Exits 77 (skipped) where unshare -n is not permitted.
set -euo pipefail
bin=$1 script=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
if ! unshare -n true 2>/dev/null; then
    echo "run-offline.sh: skipped: this machine does not permit unshare -n"
    exit 77
fi
rm -rf "$out"
mkdir -p "$out"
export XDG_CONFIG_HOME="$out/config"
start=$(date +%s%N)
unshare -n "$bin" --headless --demo battle --time-server pool.ntp.org --data-dir "$out/start" 2>"$out/start.log"
ms=$((($(date +%s%N) - start) / 1000000))
echo "run-offline.sh: with the network cut the game started in $ms ms"
failed=$(grep -c '\[TimeChecker\] Network time failed' "$out/start.log" || true)
if [[ "$failed" != 1 ]]; then
    cat "$out/start.log" >&2
    echo "run-offline.sh: $failed failed time checks logged, not one" >&2
    exit 1
fi
if grep -q 'Network time failed: no reply' "$out/start.log"; then
    grep 'Network time failed' "$out/start.log" >&2
    echo "run-offline.sh: the check waited for a reply instead of failing at once" >&2
    exit 1
fi
grep 'Network time failed' "$out/start.log"
if ! unshare -n "$here/run-play.sh" "$bin" "$script" "$out/play" >"$out/play.log" 2>&1; then
    cat "$out/play.log" >&2
    exit 1
fi
