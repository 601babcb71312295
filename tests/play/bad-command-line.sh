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

# --- empty values, hosts that are no host names, a script's options as the command line's ---
long_host=$(head -c 100000 /dev/zero | tr '\0' a)
printf '#! --demo\nexpect-active Title/Canvas/StartBtn\n' >"$out/demo-alone.play"
printf '#! --lang en --lang ko\nexpect-active Title/Canvas/StartBtn\n' >"$out/lang-twice.play"
printf '#! --lang en\n#! --lang ko\nexpect-active Title/Canvas/StartBtn\n' >"$out/lang-two-lines.play"
printf '#! --time-server off\n#! --time-server 127.0.0.1\nexpect-active Title/Canvas/StartBtn\n' >"$out/server-twice.play"
cases+=(
    "empty seed|2|--seed needs a value, not an empty one|--headless|--data-dir|$out/data|--script|$out/ok.play|--seed|"
    "empty demo|2|--demo needs a value, not an empty one|--headless|--data-dir|$out/data|--demo|"
    "empty demo argument|2|--demo needs a value, not an empty one|--headless|--data-dir|$out/data|--demo|talk|"
    "empty time server|2|--time-server: needs HOST, HOST:PORT or off|${play[*]}|--data-dir|$out/data|--time-server|"
    "empty sprite sheet|2|--sprite-sheet needs a value, not an empty one|--sprite-sheet|"
    "empty icon file|2|--write-icon needs a value, not an empty one|--write-icon|"
    "a host of 100,000 characters|2|--time-server: needs HOST, HOST:PORT or off|${play[*]}|--data-dir|$out/data|--time-server|$long_host"
    "a host with a blank|2|--time-server: needs HOST, HOST:PORT or off|${play[*]}|--data-dir|$out/data|--time-server|time example"
    "a script's demo without a name|2|$out/demo-alone.play: '--demo' needs a demo name|--headless|--data-dir|$out/data|--script|$out/demo-alone.play"
    "a script's language twice|2|$out/lang-twice.play: '--lang' is given twice|--headless|--data-dir|$out/data|--script|$out/lang-twice.play"
    "a script's language on two lines|2|$out/lang-two-lines.play: '--lang' is given twice|--headless|--data-dir|$out/data|--script|$out/lang-two-lines.play"
    "a script's time server twice|2|$out/server-twice.play: '--time-server' is given twice|--headless|--data-dir|$out/data|--script|$out/server-twice.play"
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
    # One short line: a long value is not repeated whole.
    if [[ $rc != "$want_rc" ]] || ! grep -qF -- "$want" "$out/stderr" || [[ $lines -ne 1 ]] ||
        [[ $(wc -c <"$out/stderr") -gt 3000 ]]; then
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

# --- script lines that fail with their line number (exit 1: the script ran, and failed) ---
# line | stderr holds
script_lines=(
    "wait nan|ok.play:2: wait: bad number of seconds 'nan'"
    "wait inf|ok.play:2: wait: bad number of seconds 'inf'"
    "scroll Title/Canvas nan|ok.play:2: scroll: bad number of notches 'nan'"
    "click Title/Canvas/StartBtn extra words|ok.play:2: click: unexpected 'extra words'"
    "expect-active Title/Canvas/StartBtn too|ok.play:2: expect-active: unexpected 'too'"
    "frames 1.5|ok.play:2: frames: bad frame count '1.5'"
    "screenshot /dev/full|ok.play:2: screenshot /dev/full: not written"
)
for row in "${script_lines[@]}"; do
    IFS='|' read -r line want <<<"$row"
    printf 'frames 1\n%s\nexpect-active Title/Canvas/StartBtn\n' "$line" >"$out/ok.play"
    rc=0
    timeout 60 "$bin" --headless --verbose --seed 1 --data-dir "$out/data" --script "$out/ok.play" >"$out/stdout" 2>"$out/stderr" || rc=$?
    if [[ $rc != 1 ]] || ! grep -qF -- "$want" "$out/stderr"; then
        echo "bad-command-line.sh: the script line '$line': exit $rc (want 1 and '$want'); stderr:" >&2
        tail -n 5 "$out/stderr" >&2
        fails=$((fails + 1))
    fi
done
printf 'expect-active Title/Canvas/StartBtn\n' >"$out/ok.play"

# --- settings files the game reads past with one line: never a hang, the file kept as it is ---
settings=$out/config/autodelve/settings.json
printf 'click Title/Canvas/StartBtn\nwait 1\n' >"$out/start.play"
products='{"products": {"stonePack1": "same.pack", "stonePack2": "same.pack"}}'
# what | how the file is made | a log line holds
settings_cases=(
    "a pipe|mkfifo \"\$settings\"|[Settings] $settings is not a regular file, using the defaults"
    "a device|ln -s /dev/zero \"\$settings\"|[Settings] $settings is not a regular file, using the defaults"
    "a 100 MB file|truncate -s 100M \"\$settings\"|[Settings] $settings holds 104857600 bytes, far more than a settings file (at most 1048576), using the defaults"
    "one product on two packs|echo '$products' >\"\$settings\"|\"products.stonePack2\" names the product of \"products.stonePack1\" (\"same.pack\"), using the default product ids of every pack"
    "a host of 100,000 characters|echo '{\"timeServer\": {\"host\": \"$long_host\"}}' >\"\$settings\"|\"timeServer.host\" is not a host name (100000 characters, at most 253), using the default \"pool.ntp.org\""
    "a host with a NUL|echo '{\"timeServer\": {\"host\": \"127.0.0.1\\u0000.evil\"}}' >\"\$settings\"|\"timeServer.host\" is not a host name (it holds a space, a control character, ':' or '/'), using the default \"pool.ntp.org\""
)
for row in "${settings_cases[@]}"; do
    IFS='|' read -r what make want <<<"$row"
    rm -rf "$out/config/autodelve" "$out/sdata"
    mkdir -p "$out/config/autodelve"
    eval "$make"
    before=$(stat -c "%F %s %Y" "$settings"; if [[ -f $settings ]]; then sha256sum <"$settings"; fi)
    rc=0
    timeout 60 "$bin" --headless --verbose --seed 1 --data-dir "$out/sdata" --script "$out/start.play" >"$out/stdout" 2>"$out/stderr" || rc=$?
    after=$(stat -c "%F %s %Y" "$settings"; if [[ -f $settings ]]; then sha256sum <"$settings"; fi)
    # The refusal's line, and no host asked: a refused host leaves a headless run with none.
    if [[ $rc != 0 ]] || ! grep -qF -- "$want" "$out/stderr" || [[ $before != "$after" ]] ||
        [[ $(wc -c <"$out/stderr") -gt 30000 ]] || grep -q "cannot resolve\|no reply from" "$out/stderr"; then
        echo "bad-command-line.sh: a settings file, $what: exit $rc (want 0 and '$want', the file kept); stderr:" >&2
        cut -c1-300 "$out/stderr" | tail -n 20 >&2
        fails=$((fails + 1))
    fi
done
rm -rf "$out/config/autodelve"

# --- "off" in any case turns the time server off; a host so named would be asked ---
for off in off OFF Off; do
    rc=0
    timeout 60 "$bin" --headless --verbose --seed 1 --data-dir "$out/sdata" --script "$out/start.play" --time-server "$off" \
        >"$out/stdout" 2>"$out/stderr" || rc=$?
    if [[ $rc != 0 ]] || ! grep -qF "[TimeChecker] Network time failed: no time server is set" "$out/stderr"; then
        echo "bad-command-line.sh: --time-server $off: exit $rc, not off; stderr:" >&2
        tail -n 5 "$out/stderr" >&2
        fails=$((fails + 1))
    fi
done

[[ $fails -eq 0 ]] || exit 1
echo "bad-command-line.sh: ${#cases[@]} cases, ${#script_lines[@]} script lines, ${#settings_cases[@]} settings files passed"
