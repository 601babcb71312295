#!/usr/bin/env bash
# Starts the game over saves that are damaged or out of reach, as an unprivileged user (so file
# permissions bite even when the suite runs as root), one case per row of the table below:
#   bad-saves.sh BINARY OUTDIR
# Every case starts from the same saved game (a new game plus money), spoils it, starts the game
# once with the money debug action (which saves Money) and checks the exit code, a log line,
# what the screen shows, and the bytes of every category afterwards: only the files the row
# names may change. Needs root to drop to user 65534 with setpriv; skips (77) otherwise.
set -euo pipefail
bin=$1 out=$2
uid=65534
if [[ $(id -u) -ne 0 ]]; then
    echo "bad-saves.sh: skipped: needs root to start the game as user $uid (setpriv)"
    exit 77
fi
if ! command -v setpriv >/dev/null; then
    echo "bad-saves.sh: skipped: no setpriv"
    exit 77
fi
rm -rf "$out"
mkdir -p "$out"
chmod 755 "$out"
if ! setpriv --reuid=$uid --regid=$uid --clear-groups test -x "$out"; then
    # A build folder under a private home: play in /tmp instead.
    out=$(mktemp -d /tmp/ad-bad-saves-XXXXXX)
    chmod 755 "$out"
    trap 'rm -rf "$out"' EXIT
    echo "bad-saves.sh: user $uid cannot reach the build folder; playing in $out"
fi
# The game itself must be in reach too: a build under a private home is copied beside the cases
# (the game needs nothing else of the build folder).
if ! setpriv --reuid=$uid --regid=$uid --clear-groups test -x "$bin"; then
    cp "$bin" "$out/autodelve"
    chmod 755 "$out/autodelve"
    bin=$out/autodelve
    if ! setpriv --reuid=$uid --regid=$uid --clear-groups "$bin" --version >/dev/null; then
        echo "bad-saves.sh: skipped: user $uid cannot run the game even from $out (noexec?)"
        exit 77
    fi
    echo "bad-saves.sh: user $uid cannot run the built game; running a copy in $out"
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# game DATA SCRIPT LOG SEED: one start as the unprivileged user; prints the exit code. The cases
# start with another seed than the saved game's, so anything made anew (ids) shows in the bytes.
game() {
    local rc=0
    setpriv --reuid=$uid --regid=$uid --clear-groups \
        env HOME="$out/home" XDG_CONFIG_HOME="$out/config" XDG_STATE_HOME="$out/state" \
        "$bin" --headless --verbose --data-dir "$1" --seed "$4" --script "$2" >"$3.stdout" 2>"$3" || rc=$?
    echo "$rc"
}
# Every file under DATA with its mode and hash, one a line.
snapshot() {
    (cd "$1/DATA" && find . -type f -printf '%p %m ' -exec sha256sum {} \; | awk '{print $1, $2, $3}' | sort)
}

# The saved game every case starts from.
base=$out/base
mkdir -p "$base" "$out/home" "$out/config" "$out/state"
chown $uid:$uid "$base" "$out/home" "$out/config" "$out/state"
cat >"$out/plain.play" <<'EOF'
#! --lang en
#! --debug-action "お金 +1000"
click Title/Canvas/StartBtn
wait 1
expect-inactive Main/Canvas/DialogPnl
EOF
rc=$(game "$base" "$out/plain.play" "$out/base.log" 1)
if [[ $rc -ne 0 || ! -f $base/DATA/Money.json ]]; then
    cat "$out/base.log" >&2
    echo "bad-saves.sh: the first start failed ($rc)" >&2
    exit 1
fi

# --- the spoilers, one per case (run as root in the case's DATA folder) ---
unreadable_file() { chmod 000 Money.json; }
unreadable_start_flag() { chmod 000 GameStartFlag.json; }
folder_for_file() {
    rm Money.json
    mkdir Money.json
    echo "the player's notes" >Money.json/notes.txt
}
unwritable_folder() { chmod 555 .; }
huge_list() {
    # 50 MB of entries that name no mod, each logged once per entry before.
    awk 'BEGIN {
        pad = sprintf("%1000s", ""); gsub(/ /, "x", pad);
        printf "{\"SHARD_DICT\":[";
        for (i = 0; i < 50000; i++) printf "[\"NoSuchMod%d%s\",1],", i, pad;
        printf "[\"DefPlus\",3]]}";
    }' >ShardDict.json
}
stale_temp() { printf '{"MONEY_NUM":99' >Money.json.tmp; }
lost_arm_list() { printf '{"ARM_LIST":[{"id":"Ar' >ArmList.json; }

unreadable_msg='Could not read: Money.json\nThe files are kept as they are and are not saved over in this session. Check their permissions, then start the game again.'
too_large_msg="Too large to read: ShardDict.json\\nThe game never saves a file this large, so it may be damaged or not the game's own. The files are kept as they are and are not saved over in this session. Move them elsewhere or restore a backup, then start the game again."
# name | spoiler | exit code | a log line must hold | the screen after the start | files that may
# change (Money.json takes the money wherever it can be saved)
cases=(
    "unreadable file|unreadable_file|0|Money.json cannot be read (Permission denied); kept as it is|expect-text Main/Canvas/DialogPnl/Bg/msgTMP \"$unreadable_msg\"|"
    "unreadable start flag|unreadable_start_flag|0|GameStartFlag.json cannot be read (Permission denied)|expect-text Main/Canvas/DialogPnl/Bg/msgTMP \"${unreadable_msg/Money.json/GameStartFlag.json}\"|Money.json"
    "folder in place of a file|folder_for_file|0|Money.json is a folder, not a file; moved aside to|expect-inactive Main/Canvas/DialogPnl|Money.json"
    "unwritable folder|unwritable_folder|2|cannot hold saves: cannot write in|-|"
    "50 MB list|huge_list|0|bytes, more than the game ever saves in one file); kept as it is; ShardDict starts from defaults|expect-text Main/Canvas/DialogPnl/Bg/msgTMP \"$too_large_msg\"|Money.json"
    "stale temp file|stale_temp|0|Removed $out/case/data/DATA/Money.json.tmp, left by an interrupted save of Money|expect-inactive Main/Canvas/DialogPnl|Money.json Money.json.tmp"
    "lost arm list|lost_arm_list|0|[InvMgr] the saved game holds no arm; the starter arms Arm0 and Arm1 are granted again|expect-inactive Main/Canvas/DialogPnl|ArmList.json Money.json"
)

# --- lists at and beyond the size bound, and the store's file as a pipe ---
# 8 million entries (48 MB): refused unread, and kept.
eight_million() {
    awk 'BEGIN { printf "{\"SHARD_DICT\":["; for (i = 0; i < 8000000; i++) printf "[0,1],"; printf "[\"DefPlus\",3]]}" }' >ShardDict.json
}
# Just under the bound (4 MiB), far more than the game makes: loads, with one line.
list_at_the_bound() {
    awk 'BEGIN { printf "{\"SHARD_DICT\":["; for (i = 0; i < 250000; i++) printf "[\"NoSuchMod\",1],"; printf "[\"DefPlus\",3]]}" }' >ShardDict.json
}
store_pipe() {
    mkdir -p ../SimStore
    mkfifo ../SimStore/pending.json
    chown -R $uid:$uid ../SimStore
}
cases+=(
    "8 million entries|eight_million|0|ShardDict.json cannot be read (48000030 bytes, more than the game ever saves in one file); kept as it is|expect-text Main/Canvas/DialogPnl/Bg/msgTMP \"$too_large_msg\"|Money.json"
    "a list at the bound|list_at_the_bound|0|[SaveMgr] ShardDict: 250000 repairs, 250000 entries dropped: SHARD_DICT[0]: unknown ModType|expect-inactive Main/Canvas/DialogPnl|Money.json ShardDict.json"
    "the store's file as a pipe|store_pipe|0|SimStore/pending.json is not a regular file; moved aside to|expect-inactive Main/Canvas/DialogPnl|Money.json"
)

fails=0
fail() {
    echo "bad-saves.sh: $name: $*" >&2
    fails=$((fails + 1))
}
for row in "${cases[@]}"; do
    IFS='|' read -r name spoil want_rc want_log screen may_change <<<"$row"
    dir=$out/case
    rm -rf "$dir"
    mkdir -p "$dir"
    cp -a "$base" "$dir/data"
    (cd "$dir/data/DATA" && $spoil)
    before=$(snapshot "$dir/data")
    {
        sed -n '1,4p' "$out/plain.play"
        [[ $screen == - ]] || echo "$screen"
    } >"$dir/case.play"
    start=$(date +%s.%N)
    rc=$(game "$dir/data" "$dir/case.play" "$dir/log" 2)
    took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.2f", b - a}')
    echo "bad-saves.sh: $name: exit $rc in $took s, $(wc -l <"$dir/log") log lines"
    [[ $rc == "$want_rc" ]] || fail "exit code $rc, want $want_rc"
    grep -qF -- "$want_log" "$dir/log" || fail "no log line with: $want_log"
    # A damaged list is reported in one line, not one per entry.
    [[ $(wc -l <"$dir/log") -lt 100 ]] || fail "$(wc -l <"$dir/log") log lines"
    [[ $(wc -c <"$dir/log") -lt 30000 ]] || fail "a log of $(wc -c <"$dir/log") bytes"
    after=$(snapshot "$dir/data")
    # Every category not named in the row keeps its bytes (and its mode).
    # (by the name in DATA: a folder's files count as the folder)
    changed=$( (diff <(echo "$before") <(echo "$after") || true) | sed -n 's/^[<>] \.\/\([^ /]*\).*/\1/p' | sort -u)
    for f in $changed; do
        case " $may_change " in
        *" $f "*) ;;
        *) [[ $f == *.corrupt-* ]] || fail "$f changed" ;;
        esac
    done
    if [[ $fails -gt 0 ]]; then
        cat "$dir/log" | cut -c1-300 >&2
        break
    fi
    # What each row must leave behind besides.
    d=$dir/data/DATA
    case $spoil in
    unreadable_file)
        cmp -s "$d/Money.json" "$base/DATA/Money.json" || fail "Money.json changed" ;;
    folder_for_file)
        grep -qx "the player's notes" "$d"/Money.json.corrupt-*/notes.txt || fail "the folder's file is lost"
        grep -q '"MONEY_NUM":1000' "$d/Money.json" || fail "Money.json was not written afresh" ;;
    stale_temp)
        [[ ! -e $d/Money.json.tmp ]] || fail "the stale temp file is still there"
        grep -q '"MONEY_NUM":2000' "$d/Money.json" || fail "Money.json lost its money" ;;
    lost_arm_list)
        grep -q '"id":"Arm0"' "$d/ArmList.json" && grep -q '"id":"Arm1"' "$d/ArmList.json" ||
            fail "ArmList.json holds no starter arms"
        [[ $(cat "$d"/ArmList.json.corrupt-*) == '{"ARM_LIST":[{"id":"Ar' ]] || fail "the damaged list is lost" ;;
    esac
    # (the size bound and the store's file)
    case $spoil in
    huge_list | eight_million)
        [[ -z $(find "$d" -name 'ShardDict.json.*') ]] || fail "the list was moved aside" ;;
    store_pipe)
        [[ -n $(find "$dir/data/SimStore" -maxdepth 1 -type p -name 'pending.json.corrupt-*') ]] || fail "the store's pipe was not set aside" ;;
    esac
done
[[ $fails -eq 0 ]] || exit 1
echo "bad-saves.sh: ${#cases[@]} cases passed"
