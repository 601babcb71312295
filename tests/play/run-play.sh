#!/usr/bin/env bash
# Runs one headless play script against a fresh data folder: run-play.sh BINARY SCRIPT OUTDIR
set -euo pipefail
bin=$1 script=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
cd "$out"
exec "$bin" --headless --data-dir "$out/data" --seed 1 --script "$script"
