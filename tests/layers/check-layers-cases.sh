#!/usr/bin/env bash
# The layer check against small source trees: each case is one file holding one include, and
# the check must keep or refuse it.
#   check-layers-cases.sh CMAKE CHECK_SCRIPT OUTDIR
set -uo pipefail
cmake=$1 check=$2 out=$3
rm -rf "$out"
# file | the include it holds | kept or refused
cases=(
    "src/ui/gear/EqpPnl.cpp|ui/kit/PnlBase.h|kept"
    "src/ui/gear/EqpPnl.cpp|ui/gear/InvPnl.h|kept"
    "src/ui/gear/EqpPnl.cpp|managers/PlayerMgr.h|kept"
    "src/ui/shell/TownShell.cpp|ui/gear/EqpPnl.h|kept"
    "src/ui/shell/TownShell.cpp|monetization/Monetization.h|kept"
    "src/ui/demos/MapDemo.cpp|ui/shell/TownShell.h|kept"
    "src/ui/store/SupplyPnl.cpp|monetization/AdMgr.h|kept"
    "src/monetization/IAPPnl.h|ui/store/SupplyPnl.h|kept"
    "src/app/main.cpp|ui/demos/MapDemo.h|kept"
    "src/ui/kit/GearArt.cpp|ui/shell/ViewMgr.h|refused"
    "src/ui/kit/GearArt.cpp|ui/gear/EqpPnl.h|refused"
    "src/ui/gear/EqpPnl.cpp|ui/shell/TutorialMgr.h|refused"
    "src/ui/gear/EqpPnl.cpp|ui/shop/ShopPnl.h|refused"
    "src/ui/battle/ResultPnl.cpp|ui/store/SupplyPnl.h|refused"
    "src/monetization/Monetization.cpp|ui/battle/ResultPnl.h|refused"
    "src/ui/store/SupplyPnl.cpp|ui/demos/MapDemo.h|refused"
    "src/ui/shell/TownShell.cpp|ui/demos/MapDemo.h|refused"
    "src/managers/MapMgr.cpp|ui/kit/PnlBase.h|refused"
    "src/ui/Loose.cpp|ui/kit/PnlBase.h|refused"
)
status=0
n=0
for c in "${cases[@]}"; do
    IFS='|' read -r file inc want <<<"$c"
    n=$((n + 1))
    tree=$out/case$n
    mkdir -p "$(dirname "$tree/$file")"
    printf '#include "%s"\n' "$inc" >"$tree/$file"
    if "$cmake" -DSRC="$tree/src" -P "$check" >"$tree.log" 2>&1; then got=kept; else got=refused; fi
    if [ "$got" != "$want" ]; then
        echo "FAIL: $file including $inc: $got, expected $want" >&2
        sed 's/^/    /' "$tree.log" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "$n cases as expected"
exit $status
