#!/usr/bin/env bash
# Builds the game (release preset, not the tests) and starts it; arguments pass through to it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target autodelve
exec build/release/autodelve "$@"
