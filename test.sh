#!/usr/bin/env bash
# Builds the asan preset (AddressSanitizer + UBSan) and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake --preset asan -DAD_WERROR=$werror >/dev/null
cmake --build --preset asan
ctest --preset asan "$@"
