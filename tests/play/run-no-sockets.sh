#!/usr/bin/env bash
# Plays scripts with the network cut (a network namespace of its own) and checks that the
# game opened no internet socket: the ads and the store are simulated, and headless runs
# make no time query.
#   run-no-sockets.sh BINARY OUTDIR SCRIPT...
# Exits 77 (skipped) where network namespaces cannot be made.
set -euo pipefail
bin=$1 out=$2
shift 2
if ! unshare -rn true 2>/dev/null; then
    echo "run-no-sockets.sh: skipped: this machine does not permit unshare -rn"
    exit 77
fi
rm -rf "$out"
mkdir -p "$out"
cd "$out"
export XDG_CONFIG_HOME="$out/config"
for script in "$@"; do
    name=$(basename "$script" .play)
    if command -v strace >/dev/null; then
        # The leak checker cannot run under a tracer.
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" unshare -rn strace -f -qq -e trace=socket \
            -o "$out/$name.sockets" "$bin" --headless --data-dir "$out/$name" --seed 1 --script "$script"
        if grep -E "AF_INET|AF_INET6" "$out/$name.sockets" >&2; then
            echo "run-no-sockets.sh: $name opened an internet socket (above)" >&2
            exit 1
        fi
    else
        unshare -rn "$bin" --headless --data-dir "$out/$name" --seed 1 --script "$script"
    fi
done
