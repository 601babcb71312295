/*
 * Turns the player's loadout into the text columns of a stats sheet, and runs the choice of a
 * slot. BuildSheet reads the player manager and returns plain strings without touching a widget;
 * SetTotalStats writes them to the text fields and opens the panel. While the item and shard
 * columns are built, party-wide mods also go into one shared sum, so the global columns can only
 * be written last. In the slot choice a tap changes the selected index, and the OK button hands it
 * to the callback stored by SetPnl.
 */
#include "ui/gear/TotalStatsPnl.h"

#include <algorithm>
#include <map>

#include "managers/PlayerMgr.h"
#include "services/UiLabels.h"
#include "toolkit/UtilityMgr.h"
#include "ui/kit/GearArt.h"
#include "ui/shell/TutorialMgr.h"

namespace ad {

using gear::SetShown;
using gear::SetText;

namespace {

// The stat's name in the player's language, then its value at one column for every name.
std::string StatLine(UiLabel name, int value) {
    return "<#5A5353><size=80%>" + UiText(name, UiLang()) + "</size></color> <indent=30%>" +
           std::to_string(value) + "</indent>\n";
}

// The party-wide mods summed by kind, in the order each kind was first met.
struct GlobalSum {
    std::vector<ModAttr> mods;
    void Add(const ModAttr& m) {
        for (ModAttr& have : mods)
            if (have.modType == m.modType) {
                // The sum adds into its own clone, so the item's mod keeps its value. Two mods of
                // one kind with 5 and 3 end as one entry of 8.
                have.val = UtilityMgr::SumInt(have.val, m.val);  // saved values: held, not wrapped
                return;
            }
        mods.push_back(m.Clone());
    }
};

// One mod line: a party-wide one goes into the sum and is written grey.
std::string ModLine(const ModAttr& m, GlobalSum& sum) {
    if (!m.isGlobal) return m.GetName(true, false) + "\n";
    sum.Add(m);
    return "<#5A5353>" + m.GetName(true, false) + "</color>\n";
}

// A template because arms and weapons sit in slots of different types. An empty or unset slot
// gives no text at all, so the other item of the position moves up without a gap.
template <class T>
std::string ItemBlock(const std::shared_ptr<T>& item, GlobalSum& sum) {
    if (!item || !item->isSet) return "";
    std::string s = "<#5A5353><size=80%>" + item->eqpName + "</size></color>\n";
    for (const ModAttr& m : item->modList) s += ModLine(m, sum);
    return s;
}

// A column's lines as shown: the last line break would count as one more line when the
// column fits its type to the box.
std::string Shown(const std::string& column) {
    // Takes off one break only: "a\nb\n" becomes "a\nb", and an empty column stays empty.
    return !column.empty() && column.back() == '\n' ? column.substr(0, column.size() - 1) : column;
}

}  // namespace

TotalStatsPnl::Sheet TotalStatsPnl::BuildSheet(const PlayerMgr& pm) {
    Sheet sheet;
    const PlayerAttr& p = pm._player;
    sheet.battle[0] =
        StatLine(UiLabel::Lv, p.LV()) + StatLine(UiLabel::Atk, p.ATK()) + StatLine(UiLabel::Def, p.DEF());
    sheet.battle[1] = StatLine(UiLabel::MaxHp, p.MHP()) + StatLine(UiLabel::GearHit, p.HIT()) +
                      StatLine(UiLabel::GearEva, p.EVA());
    GlobalSum sum;
    // Arm and weapon of one position share a column. The index goes unchecked into sheet.arm, so
    // MAX_ARM_COUNT must not exceed its eight entries.
    for (int i = 0; i < PlayerMgr::MAX_ARM_COUNT; ++i) {
        const auto k = static_cast<std::size_t>(i);
        sheet.arm[k] = ItemBlock(pm.armSlot[k], sum) + ItemBlock(pm.wpnSlot[k], sum);
    }
    // Even slots go to the left column and odd ones to the right. A slot past shardCap shows the
    // dash even if it holds a shard, and that shard adds nothing to the sum.
    for (int i = 0; i < PlayerMgr::MAX_SHARD_COUNT; ++i) {
        const auto& shard = pm.shardSlot[static_cast<std::size_t>(i)];
        std::string& col = sheet.shard[static_cast<std::size_t>(i % 2)];
        if (i < pm.shardCap && shard && shard->isSet)
            col += ModLine(shard->mod, sum);
        else
            col += "<#5A5353>—</color>\n";  // an empty slot
    }
    // Stable, so mods with an equal sort value stay in the order they were met: position by
    // position, arm before weapon, then the shards.
    std::stable_sort(sum.mods.begin(), sum.mods.end(),
                     [](const ModAttr& a, const ModAttr& b) { return a.sort < b.sort; });
    for (std::size_t i = 0; i < sum.mods.size(); ++i)
        sheet.global[i % 2] += sum.mods[i].GetName(true, false) + "\n";
    return sheet;
}

void TotalStatsPnl::OnStart() {
    if (helpBtn)
        helpBtn->onClick
            .Subscribe([] {
                if (TutorialMgr* t = TutorialMgr::Inst()) t->HelpGlobalMod();
            })
            .AddTo(lifetime());
}

// Without a player manager the old texts stay and the panel still opens.
void TotalStatsPnl::SetTotalStats() {
    if (const PlayerMgr* pm = PlayerMgr::Inst()) {
        const Sheet s = BuildSheet(*pm);
        for (std::size_t i = 0; i < 2; ++i) {
            SetText(battleStatsTMPs[i], Shown(s.battle[i]));
            SetText(globalModStatsTMPs[i], Shown(s.global[i]));
            SetText(shardStatsTMPs[i], Shown(s.shard[i]));
        }
        for (std::size_t i = 0; i < armModStatsTMPs.size(); ++i) SetText(armModStatsTMPs[i], Shown(s.arm[i]));
    }
    Show();
}

// --- slot choice -----------------------------------------------------------------------

void SlotSelBtn::SetBtn(bool isSelected) {
    SetShown(onImg, isSelected);
}

void SlotSelPnl::OnStart() {
    for (std::size_t i = 0; i < slotSelBtns.size(); ++i)
        if (slotSelBtns[i])
            slotSelBtns[i]->BindClick([this, i] {
                selectedIndex = static_cast<int>(i);
                UpdateSlotSelBtns();
            });
    if (okBtn)
        okBtn->onClick
            .Subscribe([this] {
                // Guards the callback against the -1 of no choice.
                if (!IsSelected()) return;
                // The callback is taken out before it runs, so a second click on OK finds none to
                // call.
                auto onSelect = OnSlotSelect;
                OnSlotSelect = nullptr;  // one grant per opening
                if (onSelect) onSelect(selectedIndex);
                Hide();
            })
            .AddTo(lifetime());
}

void SlotSelPnl::SetPnl(std::function<void(int)> onSlotSelect) {
    OnSlotSelect = std::move(onSlotSelect);
    Show();
}

// Redraws everything that depends on selectedIndex. At -1 no button is lit, the description is
// empty and OK is hidden.
void SlotSelPnl::UpdateSlotSelBtns() {
    for (std::size_t i = 0; i < slotSelBtns.size(); ++i)
        if (slotSelBtns[i]) slotSelBtns[i]->SetBtn(static_cast<int>(i) == selectedIndex);
    SetText(desTMP, selectedIndex == 0   ? gear::Label(UiLabel::GearArmSlotPlus)
                    : selectedIndex == 1 ? gear::Label(UiLabel::GearShardSlotPlus)
                                         : std::string());
    SetShown(okBtn, IsSelected());
}

}  // namespace ad
