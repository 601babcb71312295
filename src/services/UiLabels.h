#pragma once
// The screens' own labels (buttons, tabs, captions) that have no row in the text table, in
// the five languages, from data/uilabel.tsv and data/uimsg.tsv (a row a label, keyed by its
// name below; the stone and money words follow the text table's own). A label is set when its node wakes, in
// the language manager's language (before any manager exists, as on the title, the one it would start in);
// the language is chosen once at start, so setting once is enough.
//
//   ShowUiLabel(text, UiLabel::Sortie);                       // "Sortie", "出撃", ...
//   ShowUiLabel(text, UiLabel::Back, "◀ ");                   // with a fixed mark before it
//   ShowUiLabel(text, [](LangType l) { return Compose(l); });  // any mix of labels
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Node.h"
#include "engine/ui/Widgets.h"
#include "services/LangMgr.h"

namespace ad {

AD_ENUM(UiLabel, Flee, Info, Permanent, Shop, LvUp, Sortie, Equip, Items, Settings, Bgm, Se, Ok, Events,
        Event, Town, Raid, Inn, Stay, Smith, Forge, Loading, Money, MagicStones, Loot, TapToContinue, Back,
        Enter, Access, CreditDesign, CreditProgramming, CreditStory, CreditArt, CreditFonts, CreditTeam,
        CreditMadeByGame, CreditThanks, Start, PrivacyPolicy,
        // the task list and the risk screen
        Tasks, TaskReturns, TaskRisks,
        // The shop and level-up screens.
        Lv, NextLv, MaxHp, Atk, Def, LvUpPrice, LvMax, Buy, ShopArms, Sold,
        // The start-up dialog about save files that cannot be read.
        SaveUnreadableTitle, SaveUnreadableMsg,
        // Supply screen, ad overlay and stone store
        WatchAd, AdTag, AdSample, AdRewardIn, AdEndsIn, AdRewardEarned, AdMayClose, StoneStore,
        ConfirmPurchase, Cancel, Defer, FailPurchase, TestStoreNote, StonesFullTitle, StonesFullMsg,
        // equipment, inventory and shard screens
        GearNoWeapon, GearMaxLv, GearSlotLocked, GearArmSlotPlus, GearShardSlotPlus, GearWeapons, GearShards,
        GearBreak, GearSlotChoice, GearNewGear, GearShardSet, GearPosition, GearSort, GearHit, GearEva,
        // an armour's description
        ArmorBlock, ArmorCut,
        // a link with no way to open it, a shop shut for want of the network clock
        LinkNotOpened, ShopNeedsNetworkTime)

// Texts the code builds into the battle log, notices, banners, result titles, popups and
// item marks. "{0}" stands for the name or number the caller fills in with UiFill.
AD_ENUM(UiMsg, Encounter, GotItem, Mutated, Fled, GotNothing, MutationBanner, EscapeBanner, StageComplete,
        Retreat, Defeated, NewMark, EquippedMark, EvadeRate, HitRate, Miss, Evade, Guard, Reflect, Absorb,
        EvadeHeal, KillHeal, MultiHit, NoData, UnknownArea, NoAreaData, CatOffense, CatDefense, CatSupport,
        CatRecover, CatUnknown, Seconds, GotReturn, NoReturn)

// The label in that language.
const std::string& UiText(UiLabel label, LangType lang);
const std::string& UiText(UiMsg msg, LangType lang);
// The text in the language the screens show.
const std::string& UiText(UiMsg msg);
// Every text filled in for a player goes through here: form with "{0}", "{1}", ... replaced by
// args (plain replacement: a text is never a format; a number with no arg stays as written).
// In Korean a particle written in both forms right after a filled value, "이(가)", "을(를)",
// "은(는)", "와(과)", "(으)로", "(이)다", "(이)나", takes the one that fits how the value's
// last syllable, digit or letter is read.
std::string FillText(std::string_view form, std::initializer_list<std::string_view> args, LangType lang);
// The text with "{0}" replaced by value, through FillText.
std::string UiFill(UiMsg msg, std::string_view value, LangType lang);
std::string UiFill(UiMsg msg, std::string_view value);
// The language the screens show: the language manager's, else LangMgr::StartLang() (without the
// manager's "is nothing" line, so screens built alone stay quiet).
LangType UiLang();

// Writes its text into the Text on the same node when the node first wakes.
class UiLabelTMP : public Component {
  public:
    using Compose = std::function<std::string(LangType)>;
    UiLabelTMP() = default;
    explicit UiLabelTMP(Compose c) : compose(std::move(c)) {}

    Compose compose;
    // The text this node shows in that language.
    std::string TextIn(LangType lang) const { return compose ? compose(lang) : std::string(); }

  protected:
    void Awake() override;
};

// Shows the English text at once and the shown language's once the node wakes.
ui::Text* ShowUiLabel(ui::Text* text, UiLabelTMP::Compose compose);
ui::Text* ShowUiLabel(ui::Text* text, UiLabel label, std::string_view before = {},
                      std::string_view after = {});

}  // namespace ad
