#!/usr/bin/env bash
# Runs one headless play script against a fresh data folder:
#   run-play.sh BINARY SCRIPT OUTDIR [SEED]      (SEED 1 when not given)
# A second start: when SCRIPT has a companion NAME.again beside it (second-start.play and
# second-start.again), the companion runs next with the same seed against the same data
# folder, as the game started again over the first run's save; NAME.again2, NAME.again3 ...
# then run in turn, each a further start. A companion line "#= FILE" (FILE under the data
# folder, e.g. "#= DATA/WpnList.json") asks that its start leaves FILE byte for byte as the
# start before saved it.
# The player's own settings stay out: the runs read settings from OUTDIR/config, and log to
# OUTDIR/state/autodelve/autodelve.log.
# A time server: a script line "#@ sntp UNIX_SECONDS" starts the tests' responder
# (sntp-responder, built beside the game) on 127.0.0.1, answering that time to every start; a
# companion's own "#@ sntp" line answers its start another time (a clock moved between starts).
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
responder_pid=
stop_responder() {
    [[ -n "$responder_pid" ]] || return 0
    kill "$responder_pid" 2>/dev/null || true
    wait "$responder_pid" 2>/dev/null || true
    responder_pid=
}
trap stop_responder EXIT
sntp_of() { sed -n 's/^#@ *sntp  *\([0-9][0-9]*\).*/\1/p' "$1" | head -n 1; }
sntp=$(sntp_of "$script")
# Runs one start of the game with script $1, answered time $2 (none when empty).
start() {
    local args=()
    if [[ -n "$2" ]]; then
        local responder
        responder="$(dirname "$bin")/sntp-responder"
        [[ -x "$responder" ]] || { echo "run-play.sh: no $responder for '#@ sntp'" >&2; exit 1; }
        rm -f "$out/sntp.port"
        "$responder" "$2" >"$out/sntp.port" &
        responder_pid=$!
        for _ in $(seq 100); do [[ -s "$out/sntp.port" ]] && break; sleep 0.05; done
        local port
        port=$(head -n 1 "$out/sntp.port")
        [[ -n "$port" ]] || { echo "run-play.sh: the time server did not start" >&2; exit 1; }
        args=(--time-server "127.0.0.1:$port")
    fi
    "${game[@]}" "${args[@]}" --script "$1"
    stop_responder
}
start "$script" "$sntp"
[[ "$script" == *.play ]] || exit 0

n=1
while :; do
    again="${script%.play}.again"
    ((n > 1)) && again+="$n"
    [[ -f "$again" ]] || break
    echo "run-play.sh: start $((n + 1)): $again" >&2
    mapfile -t kept < <(sed -n 's/^#= *//p' "$again")
    rm -rf "$out/first"
    mkdir -p "$out/first"
    for f in "${kept[@]}"; do
        if [[ ! -f "$out/data/$f" ]]; then
            echo "run-play.sh: $again: the start before saved no $f" >&2
            exit 1
        fi
        mkdir -p "$out/first/$(dirname "$f")"
        cp "$out/data/$f" "$out/first/$f"
    done
    own=$(sntp_of "$again")
    start "$again" "${own:-$sntp}"
    for f in "${kept[@]}"; do
        if ! cmp -s "$out/first/$f" "$out/data/$f"; then
            echo "run-play.sh: $again: its start changed $f" >&2
            diff "$out/first/$f" "$out/data/$f" >&2 || true
            exit 1
        fi
    done
    n=$((n + 1))
done
