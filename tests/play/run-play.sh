#!/usr/bin/env bash
# Runs one headless play script against a fresh data folder:
#   run-play.sh BINARY SCRIPT OUTDIR [SEED]      (SEED 1 when not given)
# A second start: when SCRIPT has a companion NAME.again beside it (second-start.play and
# second-start.again), the companion runs next with the same seed against the same data
# folder, as the game started again over the first run's save. A companion line "#= FILE"
# (FILE under the data folder, e.g. "#= DATA/WpnList.json") asks that the second start leaves
# FILE byte for byte as the first run saved it.
# The player's own settings stay out: the runs read settings from OUTDIR/config, and log to
# OUTDIR/state/autodelve/autodelve.log.
# A time server: a script line "#@ sntp UNIX_SECONDS" starts the tests' responder
# (sntp-responder, built beside the game) on 127.0.0.1, answering that time to both starts.
set -euo pipefail
bin=$1 script=$2 out=$3 seed=${4:-1}
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
script="$(cd "$(dirname "$script")" && pwd)/$(basename "$script")"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
export XDG_CONFIG_HOME="$out/config"
# The game's log file (every line, the console's warnings and more) stays with the run too.
export XDG_STATE_HOME="$out/state"
game=("$bin" --headless --data-dir "$out/data" --seed "$seed")
sntp=$(sed -n 's/^#@ *sntp  *\([0-9][0-9]*\).*/\1/p' "$script" | head -n 1)
if [[ -n "$sntp" ]]; then
    responder="$(dirname "$bin")/sntp-responder"
    [[ -x "$responder" ]] || { echo "run-play.sh: no $responder for '#@ sntp'" >&2; exit 1; }
    "$responder" "$sntp" >"$out/sntp.port" &
    responder_pid=$!
    trap 'kill "$responder_pid" 2>/dev/null || true; wait "$responder_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do [[ -s "$out/sntp.port" ]] && break; sleep 0.05; done
    port=$(head -n 1 "$out/sntp.port")
    [[ -n "$port" ]] || { echo "run-play.sh: the time server did not start" >&2; exit 1; }
    game+=(--time-server "127.0.0.1:$port")
fi
"${game[@]}" --script "$script"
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
"${game[@]}" --script "$again"
for f in "${kept[@]}"; do
    if ! cmp -s "$out/first/$f" "$out/data/$f"; then
        echo "run-play.sh: $again: the second start changed $f" >&2
        diff "$out/first/$f" "$out/data/$f" >&2 || true
        exit 1
    fi
done
