#!/usr/bin/env bash
# A start without a display ends with exit 1 and SDL's reason, having let go of the fonts and
# the title's pictures that began on workers meanwhile: no crash, no leak, nothing saved. The
# workers may be anywhere in their work when SDL gives up, so it is tried a few times.
#   no-display.sh BINARY OUTDIR
set -euo pipefail
bin=$1 out=$2
rm -rf "$out"
mkdir -p "$out/config" "$out/data"
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$out/config"
# Every language the text table has a column for.
for lang in $(head -1 "$(dirname "$0")/../../data/lang.tsv" | tr '\t' '\n' | sed -n 's/^_lang\.//p'); do
    rc=0
    SDL_VIDEODRIVER=no-such-driver timeout 60 "$bin" --lang "$lang" --data-dir "$out/data" \
        >"$out/stdout" 2>"$out/stderr" || rc=$?
    if [[ $rc -ne 1 ]] || ! grep -q "SDL_Init failed: " "$out/stderr"; then
        echo "no-display.sh: --lang $lang: exit $rc (want 1 and SDL's reason); stderr:" >&2
        cat "$out/stderr" >&2
        exit 1
    fi
done
if [[ -n $(find "$out/data" -mindepth 1 -not -name DATA) ]]; then
    echo "no-display.sh: something was saved:" >&2
    find "$out/data" -mindepth 1 >&2
    exit 1
fi
echo "no-display.sh: every start ended cleanly"
