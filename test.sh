#!/usr/bin/env bash
# Builds the asan preset (AddressSanitizer + UBSan) and runs every test through ctest. Beside
# it, the release build's autopilot plays the whole game in English and the other four
# languages through area 5 (far too slow under the sanitizers); AD_FULLGAME=1 has the other
# languages play the whole game too. While the games play, the thread sanitizer runs the tests
# of every layer that starts threads (time client, sound, fonts, ad network, dispatcher), unless
# the run is already too long for it or AD_NO_TSAN=1.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake --preset release -DAD_WERROR=$werror >/dev/null
cmake --preset asan -DAD_WERROR=$werror >/dev/null
# The release games first: they play on one core while the asan build and suite take the rest.
cmake --build --preset release --target tests_autopilot
games_log=build/release/autopilot-ctest.log
setsid ctest --preset release -R 'AutopilotTest\.(TheWholeGame|EveryOtherLanguage)' -j 3 --timeout 1800 \
    >"$games_log" 2>&1 &
games=$!
trap 'kill -- -"$games" 2>/dev/null || true' EXIT
cmake --build --preset asan
suite=0
ctest --preset asan "$@" || suite=$?
threads=0
if [ -n "${AD_NO_TSAN:-}" ]; then
    echo "== thread sanitizer: skipped (AD_NO_TSAN is set)"
elif [ "$SECONDS" -gt 720 ]; then
    echo "== thread sanitizer: skipped, the run has taken $((SECONDS / 60)) minutes already"
else
    echo "== thread sanitizer"
    cmake --preset tsan -DAD_WERROR=$werror >/dev/null
    # The game and the other test programs are not built here: their tests are left out.
    cmake --build --preset tsan --target tests_services tests_engine tests_toolkit tests_masterdata tests_screens &&
        ctest --preset tsan -E '^(play|install|format|layers)\.|_NOT_BUILT$' "$@" || threads=$?
fi
echo
echo "== the release build's autopilot games (tables: build/release/autopilot-*.tsv)"
played=0
wait "$games" || played=$?
cat "$games_log"
[ "$suite" -eq 0 ] && [ "$played" -eq 0 ] && [ "$threads" -eq 0 ]
