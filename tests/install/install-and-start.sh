#!/usr/bin/env bash
# Installs a build into a fresh prefix and starts the installed game headless from a folder of
# its own, with a home of its own and no other environment: it needs nothing of the source
# tree or the build folder. Checks what a desktop finds (the entry with its texts in the five
# languages, the metainfo, the icon at 256 and 512 pixels), and that the console keeps to
# warnings while the log file under the home's state folder has every line.
#   install-and-start.sh BUILD_DIR OUTDIR
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out/home" "$out/run"
prefix=$out/prefix
fail() {
    echo "install-and-start.sh: $*" >&2
    exit 1
}
cmake --install "$build" --prefix "$prefix" >"$out/install.log" || { cat "$out/install.log" >&2; fail "the install failed"; }

desktop=$prefix/share/applications/autodelve.desktop
for f in "$prefix/bin/autodelve" "$desktop" "$prefix/share/metainfo/autodelve.metainfo.xml"; do
    [[ -f $f ]] || fail "nothing installed at $f"
done
grep -qx "Exec=autodelve" "$desktop" || fail "the desktop entry does not start autodelve"
grep -qx "Icon=autodelve" "$desktop" || fail "the desktop entry names no icon"
for key in Name Comment; do
    grep -q "^$key=." "$desktop" || fail "the desktop entry has no $key"
    for l in ja zh_CN zh_TW ko; do
        grep -q "^$key\[$l\]=." "$desktop" || fail "the desktop entry has no $key[$l]"
    done
done
for size in 256 512; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/autodelve.png
    [[ -f $png ]] || fail "no icon at $png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
    [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$png is no PNG"
    [[ $dims == "${size}x${size}" ]] || fail "$png is $dims, not ${size}x${size}"
done

# The desktop's own checkers, where the machine has them. The entry passes desktop-file-validate
# clean. appstreamcli may warn that the component id is no reverse domain name (the game has no
# domain of its own yet); any error fails.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" >"$out/desktop-file-validate.log" 2>&1 || true
    [[ ! -s $out/desktop-file-validate.log ]] || {
        cat "$out/desktop-file-validate.log" >&2
        fail "desktop-file-validate reports on $desktop"
    }
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net --explain "$prefix" >"$out/appstreamcli.log" 2>&1 || true
    if grep -q '^ *E:' "$out/appstreamcli.log" || ! grep -q 'autodelve.metainfo.xml' "$out/appstreamcli.log"; then
        cat "$out/appstreamcli.log" >&2
        fail "appstreamcli finds errors in the installed metainfo"
    fi
fi

cat >"$out/run/start.play" <<'PLAY'
#! --lang en
expect-active Title/Canvas/StartBtn
click Title/Canvas/StartBtn
wait 3
expect-active Main/Canvas/TalkPnl
PLAY
rc=0
(cd "$out/run" && env -i HOME="$out/home" PATH=/usr/bin:/bin SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" "$prefix/bin/autodelve" --headless --seed 1 --script start.play \
    >"$out/stdout" 2>"$out/stderr") || rc=$?
[[ $rc -eq 0 ]] || { cat "$out/stderr" >&2; fail "the installed game failed ($rc)"; }
log=$out/home/.local/state/autodelve/autodelve.log
[[ -s $log ]] || fail "no log file at $log"
grep -q '\[info\] \[Settings\] no .*settings.json, using the defaults' "$log" || fail "the log file lacks the info lines"
if grep -q '\[info\]\|\[debug\]\|<color' "$out/stderr"; then
    cat "$out/stderr" >&2
    fail "the console shows more than warnings and errors, or markup"
fi
[[ -d $out/home/.local/share/autodelve/DATA ]] || fail "the game saved nothing in the home's data folder"
echo "install-and-start.sh: installed into $prefix and started; $(wc -l <"$log") lines in the log file," \
    "$(wc -l <"$out/stderr") on the console"
