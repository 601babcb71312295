#!/usr/bin/env bash
# Command lines the game must refuse: each exits non-zero with one line that names the problem,
# before a window opens or anything is saved.
#   bad-command-line.sh BINARY OUTDIR
set -euo pipefail
bin=$1 out=$2
rm -rf "$out"
mkdir -p "$out/folder" "$out/data" "$out/config"
echo "not a folder" >"$out/a-file"
printf 'expect-active Title/Canvas/StartBtn\n' >"$out/ok.play"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$out/config"



play=(--headless --seed 1 --script "$out/ok.play")
# what | exit code | stderr holds | arguments (one per field after the third)
cases=(
    "empty data folder|2|--data-dir needs a value, not an empty one|--data-dir||${play[*]}"
    "a file as data folder|2|the data folder $out/a-file cannot hold saves: cannot make $out/a-file/DATA: Not a directory|--data-dir|$out/a-file|${play[*]}"
    "a virtual file system as data folder|2|the data folder /proc cannot hold saves: cannot make /proc/DATA|--data-dir|/proc|${play[*]}"
    "empty table name|2|--dump-table needs a value, not an empty one|--dump-table|"
    "unknown table|2|unknown table 'NoSuchTable'; known tables:|--dump-table|NoSuchTable"
    "empty script|2|--script needs a value, not an empty one|--headless|--data-dir|$out/data|--script|"
    "a folder as script|2|--script $out/folder is a folder, not a script|--headless|--data-dir|$out/data|--script|$out/folder"
    "a missing script|2|--script $out/none.play does not exist|--headless|--data-dir|$out/data|--script|$out/none.play"
)

fails=0
for row in "${cases[@]}"; do
    IFS='|' read -r -a f <<<"$row"
    what=${f[0]} want_rc=${f[1]} want=${f[2]}
    args=()
    for a in "${f[@]:3}"; do
        # A field holding the play options stands for several arguments.
        if [[ $a == "${play[*]}" ]]; then args+=("${play[@]}"); else args+=("$a"); fi
    done
    # read -a drops a trailing empty field: the row's last argument may be "".
    [[ $row == *"|" ]] && args+=("")
    rc=0
    timeout 60 "$bin" "${args[@]}" >"$out/stdout" 2>"$out/stderr" || rc=$?
    lines=$(grep -c "^autodelve: " "$out/stderr" || true)
    if [[ $rc != "$want_rc" ]] || ! grep -qF -- "$want" "$out/stderr" || [[ $lines -ne 1 ]]; then
        echo "bad-command-line.sh: $what: exit $rc (want $want_rc), $lines 'autodelve:' lines; stderr:" >&2
        cat "$out/stderr" >&2
        fails=$((fails + 1))
    fi
done
# Nothing was saved by any of them.
if [[ -n $(find "$out/data" "$out/folder" -mindepth 1 -not -name DATA) ]]; then
    echo "bad-command-line.sh: something was saved:" >&2
    find "$out/data" "$out/folder" -mindepth 1 >&2
    fails=$((fails + 1))
fi
# The same options with sound values still start the game.
"$bin" "${play[@]}" --data-dir "$out/data" >"$out/stdout" 2>"$out/stderr" || {
    echo "bad-command-line.sh: a sound command line failed:" >&2
    cat "$out/stderr" >&2
    fails=$((fails + 1))
}
[[ $fails -eq 0 ]] || exit 1
echo "bad-command-line.sh: ${#cases[@]} cases passed"
