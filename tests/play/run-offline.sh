#!/usr/bin/env bash
# Plays scripts with the network cut (a network namespace of its own) and checks that the
# game opened no internet socket: the ads and the store are simulated, and headless runs
# make no time query.
#   run-offline.sh BINARY OUTDIR SCRIPT...
# Skips (exit 0 with a note) where network namespaces cannot be made.
set -euo pipefail
bin=$1 out=$2
shift 2
if ! unshare -rn true 2>/dev/null; then
    echo "run-offline.sh: cannot cut the network here (no user namespaces); skipped" >&2
    exit 0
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
            echo "run-offline.sh: $name opened an internet socket (above)" >&2
            exit 1
        fi
    else
        unshare -rn "$bin" --headless --data-dir "$out/$name" --seed 1 --script "$script"
    fi
done
