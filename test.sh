#!/usr/bin/env bash
# Builds the asan preset (AddressSanitizer + UBSan) and runs every test through ctest. With
# AD_FULLGAME=1 it then builds the release preset's autopilot and plays the whole game there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake --preset asan -DAD_WERROR=$werror >/dev/null
cmake --build --preset asan
ctest --preset asan "$@"
# AD_FULLGAME=1: the autopilot's whole game, far too slow under the sanitizers, in the release build.
if [ -n "${AD_FULLGAME:-}" ]; then
    cmake --preset release -DAD_WERROR=$werror >/dev/null
    cmake --build --preset release --target tests_autopilot
    (cd build/release && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        ./tests_autopilot --gtest_filter='AutopilotTest.TheWholeGame*')
fi
