#!/usr/bin/env bash
# Builds the release preset and starts the game; arguments pass through to it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/autodelve "$@"
