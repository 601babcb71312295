/*
 * Checks the text table, in which a key has one text in each of five languages, for completeness,
 * wording, placeholders, markup and line layout. The lists at the top hold the expectations;
 * RowOf() fetches a row by key, and small parsers take a text apart so that tests can compare its
 * pieces. Several tests address rows by position: 0 to 92 are short labels without markup or line
 * breaks, with the risk names at 58 to 92, and longer messages and help pages come after them.
 * Inserting or removing a row therefore shifts numbers in several tests, not just in the key list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterLangDB.h"
#include "model/Enums.h"

namespace {

using ad::MasterLangDBData;
using ad::MasterLangDBRow;

// The values are positions in a row's _lang list, so their order has to match the order of the
// texts in the data. kLangCount comes out as 5 and is the loop bound for languages, the same
// number that EveryRowHasFiveTexts demands of each row.
enum Lang { kJa, kEn, kZhcn, kZhtw, kKo, kLangCount };
// Indexed by Lang and used in failure messages, where it tells which language's text went wrong.
const char* const kLangNames[kLangCount] = {"ja", "en", "zhcn", "zhtw", "ko"};

// Every key in table order; the ad manager's key closes the table.
const char* const kKeys[] = {
    "UI_MDEF",
    "UI_MhpPlus",
    "UI_AtkPlus",
    "UI_DefPlus",
    "UI_MAtkPlus",
    "UI_MDefPlus",
    "UI_MhpRate",
    "UI_AtkRate",
    "UI_DefRate",
    "UI_MAtkRate",
    "UI_MDefRate",
    "UI_UnlockLayer",
    "UI_HighGrade",
    "Melee",
    "Magic",
    "Elem",
    "Power",
    "Slash",
    "Strike",
    "Thrust",
    "Sword",
    "Axe",
    "Knife",
    "Hammer",
    "Spear",
    "Staff",
    "Book",
    "Orb",
    "None",
    "Heat",
    "Volt",
    "Cold",
    "Beast",
    "Phantom",
    "Shadow",
    "Bleed",
    "Poison",
    "Stun",
    "Slow",
    "Blind",
    "AtkDown",
    "DefDown",
    "Excite",
    "Fast",
    "Hawkeye",
    "Might",
    "Solid",
    "Regen",
    "Heal",
    "Absorb",
    "Pierce",
    "UI_SelectMap",
    "UI_NotEnoughMagicStone",
    "UI_ShopNewLineup",
    "UI_Stage",
    "Tuto_Buff",
    "Tuto_Shard",
    "Tuto_Mutation",
    "Risk_NoRisk",
    "Risk_Hpx2",
    "Risk_Hpx3",
    "Risk_Hpx4",
    "Risk_Atkx2",
    "Risk_Atkx3",
    "Risk_Atkx4",
    "Risk_Defx3",
    "Risk_Defx6",
    "Risk_Defx9",
    "Risk_ImmuneToBleed",
    "Risk_ImmuneToPoison",
    "Risk_ImmuneToStun",
    "Risk_ImmuneToSlow",
    "Risk_ImmuneToBlind",
    "Risk_ImmuneToAtkDown",
    "Risk_ImmuneToDefDown",
    "Risk_AlwaysExcite",
    "Risk_AlwaysHawkeye",
    "Risk_AlwaysRegen",
    "Risk_NoElemWeakness",
    "Risk_NoWeaponWeakness",
    "Risk_NoWeakness",
    "Risk_Pierce40",
    "Risk_Pierce70",
    "Risk_Pierce100",
    "Risk_MeleeElem100",
    "Risk_MeleeElem200",
    "Risk_MeleeElem300",
    "Risk_MeleeElem400",
    "Risk_MeleeElem500",
    "Risk_ManySkl",
    "Risk_HighSpeed50",
    "Risk_HighSpeed100",
    "Risk_HardMode",
    "UI_SelectYourRisks",
    "UI_NoLowGradeArm",
    "UI_NotOwned",
    "UI_FooterIsLocked",
    "UI_AboutShardTitle",
    "UI_AboutShardTitle1",
    "UI_AboutShardTitle2",
    "UI_AboutShardTitle3",
    "UI_AboutMutationTitle",
    "UI_AboutMutation1",
    "UI_AboutMutation2",
    "UI_AboutMutation3",
    "UI_AboutMutation4",
    "UI_AboutConditionTitle",
    "UI_AboutCondition1",
    "UI_AboutCondition2",
    "UI_AboutCondition3",
    "UI_AboutDebuffTitle",
    "UI_AboutDebuff1",
    "UI_AboutBuffTitle",
    "UI_AboutBuff1",
    "UI_AboutBattleTitle",
    "UI_AboutBattle1",
    "UI_AboutSkillTitle",
    "UI_AboutSkill1",
    "UI_AboutWeaknessTitle",
    "UI_AboutWeakness1",
    "UI_AboutThisGameTitle",
    "UI_AboutThisGame1",
    "UI_AboutThisGame2",
    "UI_AboutThisGame3",
    "UI_AboutArmSlotTitle",
    "UI_AboutArmSlot1",
    "UI_AboutShardSlotTitle",
    "UI_AboutShardSlot1",
    "UI_AboutBestEquipTitle",
    "UI_AboutBestEquip1",
    "UI_AboutGlobalModTitle",
    "UI_AboutGlobalMod1",
    "UI_AboutGlobalMod2",
    "UI_AboutDPSTitle",
    "UI_AboutDPS1",
    "UI_AboutDPS2",
    "UI_Upgrade",
    "UI_ArmSlotIncreased",
    "UI_ShardSlotIncreased",
    "UI_GameCleared",
    "UI_ThankYouForPlaying",
    "UI_ClearReward",
    "UI_ClearReward1",
    "UI_ClearReward2",
    "UI_ClearReward3",
    "UI_ThankPurchaseTitle",
    "UI_Purchased",
    "UI_Purchased_a",
    "UI_Equipped_a",
    "UI_EquipRemoved_a",
    "UI_IsLocked",
    "UI_NotEnoughMoney",
    "UI_NoEquipment",
    "UI_Base",
    "UI_SeeHowToPlay",
    "UI_BestGears",
    "UI_TotalStats",
    "UI_BattleStats",
    "UI_CommonMods",
    "UI_ArmMods",
    "UI_ShardMods",
    "UI_NotEquipped",
    "UI_CanEquip",
    "UI_ArmPow",
    "UI_ArmSkill",
    "UI_ArmSkillEffect",
    "UI_AttackPow",
    "UI_NotBestWeaponType",
    "UI_Immeasurable",
    "UI_NeedArmAndWeapon",
    "UI_NeedArm",
    "UI_NeedWeapon",
    "UI_ShopThanks",
    "UI_ShopGreeting",
    "UI_ShopArm",
    "UI_LetsGoToDngnTitle",
    "UI_LetsGoToDngn1",
    "UI_SupplyTitle",
    "UI_SupplyDes",
    "UI_YouGotSupply",
    "UI_IAPFailed",
    "UI_ShopIsGettingReady",
    "UI_BulkBreakCount",
    "UI_BulkBreakResult",
    "UI_BulkBreakTitle",
    "UI_BulkBreakDes1",
    "UI_BulkBreakDes2",
    "UI_BulkBreakDes3",
    "ALART_AdNotReady",
};

// Keys the game code asks for by name.
const char* const kAskedFor[] = {
    "Tuto_Buff",
    "Tuto_Mutation",
    "Tuto_Shard",
    "UI_AboutArmSlot1",
    "UI_AboutArmSlotTitle",
    "UI_AboutBattle1",
    "UI_AboutBattleTitle",
    "UI_AboutBestEquip1",
    "UI_AboutBestEquipTitle",
    "UI_AboutBuff1",
    "UI_AboutBuffTitle",
    "UI_AboutCondition1",
    "UI_AboutCondition2",
    "UI_AboutCondition3",
    "UI_AboutConditionTitle",
    "UI_AboutDPS1",
    "UI_AboutDPS2",
    "UI_AboutDPSTitle",
    "UI_AboutDebuff1",
    "UI_AboutDebuffTitle",
    "UI_AboutGlobalMod1",
    "UI_AboutGlobalMod2",
    "UI_AboutGlobalModTitle",
    "UI_AboutMutation1",
    "UI_AboutMutation2",
    "UI_AboutMutation3",
    "UI_AboutMutation4",
    "UI_AboutMutationTitle",
    "UI_AboutShardSlot1",
    "UI_AboutShardSlotTitle",
    "UI_AboutShardTitle",
    "UI_AboutShardTitle1",
    "UI_AboutShardTitle2",
    "UI_AboutShardTitle3",
    "UI_AboutSkill1",
    "UI_AboutSkillTitle",
    "UI_AboutThisGame1",
    "UI_AboutThisGame2",
    "UI_AboutThisGame3",
    "UI_AboutThisGameTitle",
    "UI_AboutWeakness1",
    "UI_AboutWeaknessTitle",
    "UI_ArmPow",
    "UI_ArmSkill",
    "UI_ArmSkillEffect",
    "UI_ArmSlotIncreased",
    "UI_AttackPow",
    "UI_Base",
    "UI_CanEquip",
    "UI_ClearReward",
    "UI_ClearReward1",
    "UI_ClearReward2",
    "UI_ClearReward3",
    "UI_EquipRemoved_a",
    "UI_Equipped_a",
    "UI_FooterIsLocked",
    "UI_GameCleared",
    "UI_HighGrade",
    "UI_IAPFailed",
    "UI_Immeasurable",
    "UI_IsLocked",
    "UI_LetsGoToDngn1",
    "UI_LetsGoToDngnTitle",
    "UI_NeedArm",
    "UI_NeedArmAndWeapon",
    "UI_NeedWeapon",
    "UI_NoEquipment",
    "UI_NoLowGradeArm",
    "UI_NotBestWeaponType",
    "UI_NotEnoughMagicStone",
    "UI_NotEnoughMoney",
    "UI_NotEquipped",
    "UI_Purchased",
    "UI_Purchased_a",
    "UI_SelectMap",
    "UI_SelectYourRisks",
    "UI_ShardSlotIncreased",
    "UI_ShopArm",
    "UI_ShopGreeting",
    "UI_ShopIsGettingReady",
    "UI_ShopNewLineup",
    "UI_ShopThanks",
    "UI_Stage",
    "UI_ThankPurchaseTitle",
    "UI_ThankYouForPlaying",
    "UI_UnlockLayer",
    "UI_Upgrade",
};

// English texts as given, or as mended where the given one was faulty.
const std::map<std::string, std::string> kEnglish = {
    {"UI_MDEF", "MDEF"},
    {"UI_MhpPlus", "HP +{0}"},
    {"UI_AtkPlus", "ATK +{0}"},
    {"UI_DefPlus", "DEF +{0}"},
    {"UI_MAtkPlus", "MATK +{0}"},
    {"UI_MDefPlus", "MDEF +{0}"},
    {"UI_MhpRate", "HP +{0}%"},
    {"UI_AtkRate", "ATK +{0}%"},
    {"UI_DefRate", "DEF +{0}%"},
    {"UI_MAtkRate", "MATK +{0}%"},
    {"UI_MDefRate", "MDEF +{0}%"},
    {"UI_UnlockLayer", "Unlock {0}"},
    {"UI_HighGrade", "High-Grade {0}"},
    {"AtkDown", "Weak"},
    {"DefDown", "Fragile"},
    {"UI_SelectMap", "Select your destination"},
    {"UI_NotEnoughMagicStone", "Not enough phantom stones."},
    {"UI_ShopNewLineup", "New items are in stock."},
    {"UI_Stage", "Stage {0}"},
    {"Tuto_Buff", "Condition"},
    {"Tuto_Shard", "Shard"},
    {"Tuto_Mutation", "Mutation"},
    {"Risk_NoRisk", "No Risk"},
    {"Risk_Hpx2", "Max HP ×2"},
    {"Risk_Hpx3", "Max HP ×3"},
    {"Risk_Hpx4", "Max HP ×4"},
    {"Risk_Atkx2", "Attack ×2"},
    {"Risk_Atkx3", "Attack ×3"},
    {"Risk_Atkx4", "Attack ×4"},
    {"Risk_Defx3", "Defense ×3"},
    {"Risk_Defx6", "Defense ×6"},
    {"Risk_Defx9", "Defense ×9"},
    {"Risk_ImmuneToBleed", "Bleed Immunity"},
    {"Risk_ImmuneToPoison", "Poison Immunity"},
    {"Risk_ImmuneToStun", "Stun Immunity"},
    {"Risk_ImmuneToSlow", "Slow Immunity"},
    {"Risk_ImmuneToBlind", "Blind Immunity"},
    {"Risk_ImmuneToAtkDown", "Weak Immunity"},
    {"Risk_ImmuneToDefDown", "Fragile Immunity"},
    {"Risk_AlwaysExcite", "Permanent Excite"},
    {"Risk_AlwaysHawkeye", "Permanent Hawkeye"},
    {"Risk_AlwaysRegen", "Permanent Regen"},
    {"Risk_NoElemWeakness", "No Element Weakness"},
    {"Risk_NoWeaponWeakness", "No Weapon Weakness"},
    {"Risk_NoWeakness", "No Weakness"},
    {"Risk_Pierce40", "Pierce 40%"},
    {"Risk_Pierce70", "Pierce 70%"},
    {"Risk_Pierce100", "Pierce 100%"},
    {"Risk_MeleeElem100", "Elemental Attacks 100%"},
    {"Risk_MeleeElem200", "Elemental Attacks 200%"},
    {"Risk_MeleeElem300", "Elemental Attacks 300%"},
    {"Risk_MeleeElem400", "Elemental Attacks 400%"},
    {"Risk_MeleeElem500", "Elemental Attacks 500%"},
    {"Risk_ManySkl", "More Skills"},
    {"Risk_HighSpeed50", "Speed +50%"},
    {"Risk_HighSpeed100", "Speed +100%"},
    {"Risk_HardMode", "Hard Mode"},
    {"UI_SelectYourRisks", "Choose your risks"},
    {"UI_NoLowGradeArm", "You don't own one of these arms"},
    {"UI_FooterIsLocked", "Locked"},
    {"UI_Upgrade", "Upgrade"},
    {"UI_ArmSlotIncreased", "Arm slots increased"},
    {"UI_ShardSlotIncreased", "Shard slots increased"},
    {"UI_ThankPurchaseTitle", "Thank you!"},
    {"UI_Purchased", "Purchased"},
    {"UI_IAPFailed", "In-app purchase failed."},
    {"UI_ShopIsGettingReady", "The shop is getting ready."},
    {"UI_ShopGreeting", "See anything you like?"},
    {"UI_ShopThanks", "Pleasure doing business!"},
    {"UI_Purchased_a", "Purchased {0}"},
    {"UI_Equipped_a", "Equipped {0}"},
    {"UI_EquipRemoved_a", "Removed {0}"},
    {"UI_IsLocked", "Locked"},
    {"UI_NoEquipment", "No weapon is equipped"},
    {"UI_NotEquipped", "Empty"},
    {"UI_CanEquip", "Empty"},
    {"UI_ArmPow", "Pow"},
    {"UI_ArmSkill", "Skill {0}"},
    {"UI_ArmSkillEffect", "Effect {0}"},
    {"UI_AttackPow", "Atk"},
    {"UI_NotBestWeaponType", "Not this arm's best weapon type"},
    {"UI_Immeasurable", "N/A"},
    {"UI_NeedArmAndWeapon", "Equip an arm and a weapon."},
    {"UI_NeedArm", "Equip an arm."},
    {"UI_NeedWeapon", "Equip a weapon."},
    {"UI_NotEnoughMoney", "Not enough money"},
    {"UI_Base", "Base"},
    {"UI_LetsGoToDngnTitle", "Welcome!"},
    {"UI_NotOwned", "Not owned"},
    {"UI_SeeHowToPlay", "How to Play"},
    {"UI_BestGears", "Auto Equip"},
    {"UI_TotalStats", "Total Stats"},
    {"UI_BattleStats", "Battle Stats"},
    {"UI_CommonMods", "Common Mods"},
    {"UI_ArmMods", "Arm Mods"},
    {"UI_ShardMods", "Shard Mods"},
    {"UI_SupplyTitle", "Relief Supplies"},
    {"UI_SupplyDes", "You can get relief supplies by watching a video ad"},
    {"UI_YouGotSupply", "Rewards Received"},
    {"UI_BulkBreakTitle", "Bulk Break"},
    {"UI_BulkBreakDes1", "Weapons that are not equipped"},
    {"UI_BulkBreakDes2", "and not protected"},
    {"UI_BulkBreakDes3", "will be broken into shards"},
    {"UI_BulkBreakCount", "Weapons broken"},
    {"UI_BulkBreakResult", "Result"},
    {"UI_AboutConditionTitle", "About Conditions"},
    {"UI_AboutDebuffTitle", "About Debuffs"},
    {"UI_AboutBuffTitle", "About Buffs"},
    {"UI_AboutShardTitle", "About Shards"},
    {"UI_AboutMutationTitle", "About Mutation"},
    {"UI_AboutBattleTitle", "About Battles"},
    {"UI_AboutSkillTitle", "About Skills"},
    {"UI_AboutWeaknessTitle", "About Weaknesses"},
    {"UI_AboutThisGameTitle", "How to Progress"},
    {"UI_AboutArmSlotTitle", "About Arm Slots"},
    {"UI_AboutShardSlotTitle", "About Shard Slots"},
    {"UI_AboutBestEquipTitle", "About Auto Equip"},
    {"UI_AboutGlobalModTitle", "About Common Mods"},
    {"UI_AboutDPSTitle", "About DPS"},
    {"UI_GameCleared", "Game Cleared"},
    {"UI_ClearReward", "Clear Reward"},
    {"Melee", "Melee"},
    {"Magic", "Magic"},
    {"Elem", "Elem"},
    {"Power", "Power"},
    {"Slash", "Slash"},
    {"Strike", "Strike"},
    {"Thrust", "Thrust"},
    {"Sword", "Sword"},
    {"Axe", "Axe"},
    {"Knife", "Knife"},
    {"Hammer", "Hammer"},
    {"Spear", "Spear"},
    {"Staff", "Staff"},
    {"Book", "Book"},
    {"Orb", "Orb"},
    {"Heat", "Heat"},
    {"Volt", "Volt"},
    {"Cold", "Cold"},
    {"Beast", "Beast"},
    {"Phantom", "Phantom"},
    {"Shadow", "Shadow"},
    {"Bleed", "Bleed"},
    {"Poison", "Poison"},
    {"Stun", "Stun"},
    {"Slow", "Slow"},
    {"Blind", "Blind"},
    {"Excite", "Excite"},
    {"Fast", "Fast"},
    {"Hawkeye", "Hawkeye"},
    {"Might", "Might"},
    {"Solid", "Solid"},
    {"Regen", "Regen"},
    {"Heal", "Heal"},
    {"Absorb", "Absorb"},
    {"Pierce", "Pierce"},
};

// Japanese line counts of the help pages.
const std::map<std::string, int> kJapaneseLines = {
    {"UI_AboutMutation1", 2},   {"UI_AboutBattle1", 2},
    {"UI_AboutSkill1", 2},      {"UI_AboutThisGame1", 2},
    {"UI_AboutThisGame3", 2},   {"UI_AboutDPS2", 2},
    {"UI_AboutShardTitle1", 3}, {"UI_AboutShardTitle2", 3},
    {"UI_AboutMutation2", 3},   {"UI_AboutMutation3", 3},
    {"UI_AboutMutation4", 3},   {"UI_AboutCondition3", 3},
    {"UI_AboutWeakness1", 3},   {"UI_AboutThisGame2", 3},
    {"UI_AboutArmSlot1", 3},    {"UI_AboutShardSlot1", 3},
    {"UI_AboutGlobalMod1", 3},  {"UI_AboutCondition2", 4},
    {"UI_AboutGlobalMod2", 4},  {"UI_AboutDPS1", 4},
    {"UI_AboutShardTitle3", 5}, {"UI_AboutCondition1", 5},
    {"UI_AboutBestEquip1", 5},  {"UI_AboutBuff1", 6},
    {"UI_AboutDebuff1", 7},     {"UI_ThankYouForPlaying", 3},
    {"UI_ClearReward1", 1},     {"UI_LetsGoToDngn1", 5},
    {"UI_ShopArm", 2},
};

// Help pages whose Japanese marks key terms with the h0 style; the others hold none.
const std::set<std::string> kJapaneseStyledHelp = {
    "UI_AboutShardTitle1", "UI_AboutShardTitle2", "UI_AboutShardTitle3", "UI_AboutMutation1",
    "UI_AboutMutation2",   "UI_AboutMutation4",   "UI_AboutCondition1",  "UI_AboutBattle1",
    "UI_AboutSkill1",      "UI_AboutWeakness1",   "UI_AboutThisGame1",   "UI_AboutThisGame2",
    "UI_AboutThisGame3",   "UI_AboutArmSlot1",    "UI_AboutShardSlot1",  "UI_AboutGlobalMod1",
    "UI_AboutGlobalMod2",
};
// Game-clear and welcome pages may mark key terms too; these two must.
const std::set<std::string> kJapaneseStyledPages = {"UI_ThankYouForPlaying", "UI_ClearReward1",
                                                    "UI_ClearReward2", "UI_ClearReward3", "UI_LetsGoToDngn1"};

// Menu and currency icons, the same in every language.
const std::map<std::string, std::set<int>> kIcons = {
    {"UI_AboutShardTitle3", {33}},   {"UI_AboutArmSlot1", {33}},  {"UI_AboutMutation2", {25}},
    {"UI_AboutMutation4", {25, 35}}, {"UI_AboutThisGame2", {28}}, {"UI_AboutShardSlot1", {35}},
};

// A statement, a blank line, then the hint.
const char* const kBlankLineRows[] = {"UI_ClearReward2", "UI_ClearReward3", "UI_LetsGoToDngn1"};

// Messages with one name filled in. PlaceholdersOnlyWhereFilled adds them to its list of formats
// and also checks where the placeholder stands in Japanese and in English, because the word order
// differs.
const char* const kFilledToasts[] = {"UI_Purchased_a", "UI_Equipped_a", "UI_EquipRemoved_a"};

// Looks up a row for tests that want to read its texts directly. A missing key is recorded as a
// non-fatal failure, so the caller keeps running and gets an empty row.
const MasterLangDBRow& RowOf(std::string_view key) {
    // Static, because the function returns a reference, and a local row would be gone by the time
    // the caller reads it.
    static const MasterLangDBRow missing{};
    const MasterLangDBRow* row = MasterLangDBData::Get(key);
    EXPECT_NE(row, nullptr) << "no row " << key;
    return row ? *row : missing;
}

// Counts the places where the needle starts. The search moves on by one byte after a match, so
// overlapping matches count too: "aa" is found twice in "aaa". The needle must not be empty, since
// an empty one matches at every position, the end included.
std::size_t Count(std::string_view text, std::string_view needle) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(needle); pos != std::string_view::npos; pos = text.find(needle, pos + 1))
        ++n;
    return n;
}

// Splits at newlines and keeps empty pieces, so a text with n newlines gives n + 1 lines. "a\n\nb"
// gives "a", "" and "b"; an empty text gives one empty line; a trailing newline gives an empty
// last line. The blank-line check in LineCounts depends on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        // The last piece has no newline after it, so it runs to the end of the text.
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return out;
        start = nl + 1;
    }
}

// Decodes UTF-8; an invalid sequence yields 0xFFFD.
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length of the sequence: 0xxxxxxx is one byte,
        // 110 two, 1110 three and 11110 four. The byte 0xE6, shifted right by 4, is 14 and so
        // starts three bytes. A continuation byte such as 0x9C fits none of these and gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Handles a byte that cannot start a sequence and a sequence cut short by the end of the
        // text. Only one byte is skipped, so decoding picks up again at the next valid first byte;
        // the length test also keeps the loop below from reading past the end.
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the first byte, and each following byte adds six
        // bits. E6 9C A8 becomes 0x6, then 0x19C, then 0x6728, which is the character for tree.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Result of one pass over a text's tags. Parsing stops at the first error, so styled and icons
// then cover only the tags before it.
struct Markup {
    std::string error;    // empty when well-formed
    int styled = 0;       // closed h0 spans
    std::set<int> icons;  // sprite numbers
};

// Only the h0 style (closed, not nested) and the icon sprites are allowed.
Markup ParseMarkup(const std::string& text) {
    Markup m;
    bool open = false;
    // Goes from one '<' to the next and never searches for a lone '>', so the " > " between the
    // steps of a menu path is plain text and no error.
    for (std::size_t pos = text.find('<'); pos != std::string::npos; pos = text.find('<', pos + 1)) {
        std::size_t end = text.find('>', pos);
        // The comma expression stores the message and then returns m with whatever was gathered so
        // far; the error returns below work the same way.
        if (end == std::string::npos) return m.error = "unclosed '<'", m;
        std::string tag = text.substr(pos, end - pos + 1);
        // The tag runs to the next '>', so a tag that was never closed swallows the one after it:
        // "<style=h0<sprite=25>" is read as one piece with a second '<' in it, and is reported
        // here.
        if (tag.find('<', 1) != std::string::npos) return m.error = "'<' inside " + tag, m;
        if (tag == "<style=h0>") {
            if (open) return m.error = "nested style", m;
            open = true;
        } else if (tag == "</style>") {
            if (!open) return m.error = "stray </style>", m;
            open = false;
            // Counted at the closing tag, so only completed spans count.
            ++m.styled;
        } else if (tag == "<sprite=25>" || tag == "<sprite=28>" || tag == "<sprite=33>" ||
                   tag == "<sprite=35>") {
            // The text before the number is eight characters long, so substr(8) leaves "25>", and
            // stoi() stops at the '>'. Icons are kept as a set, so a repeated icon counts once. A
            // new icon number has to be added to the condition above as well as to kIcons.
            m.icons.insert(std::stoi(tag.substr(8)));
        } else {
            return m.error = "unknown tag " + tag, m;
        }
    }
    // The loop can end inside a span, which no single tag would reveal.
    if (open) m.error = "style not closed";
    return m;
}

// True if every character lies in the range U+4E00 to U+9FFF. Latin letters, full-width
// punctuation, the ideographic space and the 0xFFFD that marks a decoding error all lie outside
// it.
bool IsIdeographs(std::string_view s) {
    auto cps = CodePoints(s);
    // Without this line an empty text would pass, since the loop would find nothing to object to.
    if (cps.empty()) return false;
    for (char32_t c : cps)
        if (c < 0x4E00 || c > 0x9FFF) return false;
    return true;
}

// Lists the names of an enum's values in the order EnumValues() gives them. The risk check relies
// on that order, since it matches names to row positions; the other callers only look the names
// up.
template <class E>
std::vector<std::string> NamesOf() {
    std::vector<std::string> out;
    for (E v : ad::EnumValues<E>()) out.push_back(ad::EnumName(v));
    return out;
}

}  // namespace

// Pins the key list together with its order, which the position-based tests need. Each key is then
// sorted into a family by its prefix, and the family sizes 112 + 38 + 3 + 35 + 1 add up to the 189
// rows.
TEST(LangTable, HoldsEveryKeyInTableOrder) {
    const auto& table = MasterLangDBData::allData();
    // Fatal, because the loop uses table positions to index kKeys and row 188 is read after it.
    ASSERT_EQ(table.size(), std::size(kKeys));  // 188 rows and the ad message
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i]._key, kKeys[i]) << "row " << i;
    EXPECT_EQ(table[188]._key, "ALART_AdNotReady");

    std::map<std::string, int> families;
    for (const auto& row : table) {
        std::string_view k = row._key;
        // The first matching prefix decides, and a key with none of them, such as Sword or Bleed,
        // counts as bare.
        families[k.starts_with("UI_")      ? "UI_"
                 : k.starts_with("Risk_")  ? "Risk_"
                 : k.starts_with("Tuto_")  ? "Tuto_"
                 : k.starts_with("ALART_") ? "ALART_"
                                           : "bare"]++;
    }
    EXPECT_EQ(families, (std::map<std::string, int>{
                            {"UI_", 112}, {"bare", 38}, {"Tuto_", 3}, {"Risk_", 35}, {"ALART_", 1}}));
}

// Lays the ground for the other tests: five texts per row, none of them empty, decodable, and free
// of tabs and carriage returns.
TEST(LangTable, EveryRowHasFiveTexts) {
    for (const auto& row : MasterLangDBData::allData()) {
        SCOPED_TRACE(row._key);
        // Must stop the test if it fails, because the loop below indexes all five texts.
        ASSERT_EQ(row._lang.size(), 5u);
        for (int lang = 0; lang < kLangCount; ++lang) {
            EXPECT_FALSE(row._lang[lang].empty()) << kLangNames[lang];
            const auto cps = CodePoints(row._lang[lang]);
            // CodePoints() reports undecodable bytes as U+FFFD, so their count has to be zero. A
            // text that held this character itself would fail too.
            EXPECT_EQ(std::count(cps.begin(), cps.end(), U'\uFFFD'), 0)
                << kLangNames[lang] << " is not valid UTF-8";
            // With carriage returns excluded, the newline that Lines() splits at is the only line
            // break a text can hold.
            EXPECT_EQ(row._lang[lang].find('\r'), std::string::npos);
            EXPECT_EQ(row._lang[lang].find('\t'), std::string::npos);
        }
    }
}

// Checks the keys that are asked for by fixed name, then those composed from enum names. A value
// added to one of these enums needs its own row before this test passes.
TEST(LangTable, KeysThatCodeAsksForArePresent) {
    for (const char* key : kAskedFor) EXPECT_NE(MasterLangDBData::Get(key), nullptr) << key;
    EXPECT_NE(MasterLangDBData::Get("ALART_AdNotReady"), nullptr);
    // The key is the prefix plus the name of the enum value, as in Tuto_Buff.
    for (const auto& name : NamesOf<ad::TutorialType>())
        EXPECT_NE(MasterLangDBData::Get("Tuto_" + name), nullptr) << name;

    // The risk rows follow the enum, one per value, rows 58 to 92.
    const auto risks = NamesOf<ad::RiskType>();
    // Fatal, because the number of risks sets how far the loop reaches into the table: 58 + 34 =
    // 92 is the last row. A new risk moves every later row, so the limits 92 and 93 in the tests
    // below have to move with it.
    ASSERT_EQ(risks.size(), 35u);
    for (std::size_t i = 0; i < risks.size(); ++i)
        EXPECT_EQ(MasterLangDBData::allData()[58 + i]._key, "Risk_" + risks[i]);

    // Enum value names that skill descriptions and labels use as keys.
    std::vector<std::string> bare;
    // These enums have no prefix in the table; the value's name is the key itself, so two of them
    // that share a name also share a row.
    for (auto names : {NamesOf<ad::CondType>(), NamesOf<ad::ElemType>(), NamesOf<ad::WeaponType>(),
                       NamesOf<ad::PresenceType>(), NamesOf<ad::SklFxType>()})
        bare.insert(bare.end(), names.begin(), names.end());
    bare.push_back("Power");
    for (const auto& name : bare) EXPECT_NE(MasterLangDBData::Get(name), nullptr) << name;
}

// A lookup must not fold case, trim spaces or accept a prefix. The list also holds a number in
// place of an enum name (Tuto_3) and one past the last reward page (UI_ClearReward4).
TEST(LangTable, LookupIsExact) {
    for (const char* key : {"ui_mdef", "UI_MDEF ", " UI_MDEF", "", "Town_Shop", "Town_None", "Risk_",
                            "Tuto_3", "UI_ClearReward4", "risk_NoRisk"}) {
        EXPECT_EQ(MasterLangDBData::Get(key), nullptr) << '"' << key << '"';
    }
    // Compares addresses: Get() has to return the row inside the table, not a copy of it.
    EXPECT_EQ(MasterLangDBData::Get("UI_MDEF"), &MasterLangDBData::allData()[0]);
}

// Compares wording in three ways: exact English and Japanese texts, rules for whole ranges of
// rows, and single rows that must differ from a certain text. Changing a text listed in kEnglish
// means changing it there too.
TEST(LangTable, GivenTextsAreKept) {
    for (const auto& [key, text] : kEnglish) EXPECT_EQ(RowOf(key)._lang[kEn], text) << key;

    // Rows 0 to 92 stand in each language's own words: no Chinese or Korean text repeats the
    // English one, except the HP formats, which read alike everywhere.
    const std::set<std::string> alike = {"UI_MhpPlus", "UI_MhpRate"};
    const auto& table = MasterLangDBData::allData();
    for (std::size_t i = 0; i <= 92; ++i) {
        // Works in both directions, because two truth values are compared: a row in the alike set
        // must repeat the English text, and any other row must differ from it.
        for (int lang : {kZhcn, kZhtw, kKo})
            EXPECT_EQ(table[i]._lang[lang] == table[i]._lang[kEn], alike.count(table[i]._key) > 0)
                << table[i]._key << " " << kLangNames[lang];
    }
    // Conditions from Poison to Regen and Heal: ideographs in both Chinese scripts.
    for (std::size_t i = 36; i <= 48; ++i) {
        const auto& row = table[i];
        SCOPED_TRACE(row._key);
        EXPECT_TRUE(IsIdeographs(row._lang[kZhcn])) << row._lang[kZhcn];
        EXPECT_TRUE(IsIdeographs(row._lang[kZhtw])) << row._lang[kZhtw];
    }
    // These two lines pin the range used above. Row 35 is the last one before it and row 48 the
    // last one in it, so a shift in the table shows up here by name.
    EXPECT_EQ(table[35]._key, "Bleed");
    EXPECT_EQ(table[48]._key, "Heal");

    // Messages once left in English in the other languages.
    for (int lang : {kZhcn, kZhtw, kKo}) {
        EXPECT_NE(RowOf("UI_IsLocked")._lang[lang], RowOf("UI_IsLocked")._lang[kEn]);
        // Compared with a fixed sentence and not with the row's English text, which kEnglish gives
        // as "No weapon is equipped".
        EXPECT_NE(RowOf("UI_NoEquipment")._lang[lang], "Please equip at least one gear.");
    }
    // The two scripts differ in the middle character, so exchanging the simplified and traditional
    // texts would fail here.
    EXPECT_EQ(RowOf("UI_AttackPow")._lang[kZhcn], "攻击力");
    EXPECT_EQ(RowOf("UI_AttackPow")._lang[kZhtw], "攻擊力");

    // Japanese given as such.
    const std::map<std::string, std::string> japanese = {
        {"UI_NotEquipped", "未装備"},           {"UI_CanEquip", "装着可能"},
        {"UI_BestGears", "最強武器"},           {"UI_Purchased_a", "{0}を購入しました"},
        {"UI_Equipped_a", "{0}を装備しました"}, {"UI_EquipRemoved_a", "{0}を外しました"},
    };
    for (const auto& [key, text] : japanese) EXPECT_EQ(RowOf(key)._lang[kJa], text) << key;

    // The two "Empty" labels are different rows with different Japanese.
    EXPECT_EQ(RowOf("UI_NotEquipped")._lang[kEn], RowOf("UI_CanEquip")._lang[kEn]);
    EXPECT_NE(RowOf("UI_NotEquipped")._lang[kJa], RowOf("UI_CanEquip")._lang[kJa]);
}

// A text holds the placeholder exactly when its key is in the formats set, in all five languages.
// A new text with a placeholder therefore has to be added to the set, and a translation that drops
// or doubles it fails.
TEST(LangTable, PlaceholdersOnlyWhereFilled) {
    std::set<std::string> formats = {"UI_MhpPlus",  "UI_AtkPlus",  "UI_DefPlus",       "UI_MAtkPlus",
                                     "UI_MDefPlus", "UI_MhpRate",  "UI_AtkRate",       "UI_DefRate",
                                     "UI_MAtkRate", "UI_MDefRate", "UI_UnlockLayer",   "UI_HighGrade",
                                     "UI_Stage",    "UI_ArmSkill", "UI_ArmSkillEffect"};
    formats.insert(std::begin(kFilledToasts), std::end(kFilledToasts));
    for (const auto& row : MasterLangDBData::allData()) {
        SCOPED_TRACE(row._key);
        const bool filled = formats.count(row._key) > 0;
        for (int lang = 0; lang < kLangCount; ++lang) {
            const std::string& t = row._lang[lang];
            // The three counts work together. If "{0}" occurs once and each brace occurs once, the
            // braces are those of the placeholder, which rules out a "{1}" or a stray brace. In
            // the remaining rows no brace may occur at all.
            EXPECT_EQ(Count(t, "{0}"), filled ? 1u : 0u) << kLangNames[lang] << ": " << t;
            EXPECT_EQ(Count(t, "{"), filled ? 1u : 0u) << kLangNames[lang] << ": " << t;
            EXPECT_EQ(Count(t, "}"), filled ? 1u : 0u) << kLangNames[lang] << ": " << t;
        }
    }
    // The name goes first in Japanese, last in English.
    for (const char* key : kFilledToasts) {
        EXPECT_TRUE(RowOf(key)._lang[kJa].starts_with("{0}")) << key;
        EXPECT_TRUE(RowOf(key)._lang[kEn].ends_with("{0}")) << key;
    }
}

// Parses every text and compares its icons and styling with the lists at the top. Icons must agree
// in all languages, while styling is checked in Japanese and English.
TEST(LangTable, MarkupIsWellFormed) {
    const auto& table = MasterLangDBData::allData();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& row = table[i];
        SCOPED_TRACE(row._key);
        // A key that kIcons does not list gets an empty set, so an icon in an unlisted row fails
        // just as a missing one does in a listed row.
        const auto icons = kIcons.count(row._key) ? kIcons.at(row._key) : std::set<int>{};
        for (int lang = 0; lang < kLangCount; ++lang) {
            const std::string& t = row._lang[lang];
            // Rows 0 to 92 are plain labels on one line. LineCounts starts at row 93 because this
            // check already covers the rows before it.
            if (i <= 92) {
                EXPECT_EQ(t.find('<'), std::string::npos) << kLangNames[lang];
                EXPECT_EQ(t.find('\n'), std::string::npos) << kLangNames[lang];
            }
            Markup m = ParseMarkup(t);
            EXPECT_EQ(m.error, "") << kLangNames[lang] << ": " << t;
            EXPECT_EQ(m.icons, icons) << kLangNames[lang];
            // A menu path (icon, " > ", step) in English is one in every language.
            for (int icon : m.icons) {
                const std::string path = "<sprite=" + std::to_string(icon) + "> > ";
                // Again two truth values are compared. If the English text has "<sprite=25> > "
                // then each language needs it, and if English shows the icon without a path, no
                // other language may add one.
                EXPECT_EQ(t.find(path) != std::string::npos, row._lang[kEn].find(path) != std::string::npos)
                    << kLangNames[lang] << ": " << path;
            }
        }
        const bool jaStyled = ParseMarkup(row._lang[kJa]).styled > 0;
        if (kJapaneseStyledPages.count(row._key)) {
            if (row._key == "UI_ClearReward1" || row._key == "UI_LetsGoToDngn1") {
                EXPECT_TRUE(jaStyled) << "ja";
            }
        } else {
            // For the rows outside the special pages the set decides both ways: listed rows need
            // at least one styled span in Japanese, and the others must have none.
            EXPECT_EQ(jaStyled, kJapaneseStyledHelp.count(row._key) > 0) << "ja";
        }
        // English uses the style on the welcome page and nowhere else, even where the Japanese
        // page marks its key terms.
        EXPECT_EQ(ParseMarkup(row._lang[kEn]).styled > 0, row._key == "UI_LetsGoToDngn1") << "en";
    }
}

// Checks line counts and blank lines from row 93 on. Japanese counts are fixed by kJapaneseLines,
// while other languages may break prose differently unless a check below says otherwise.
TEST(LangTable, LineCounts) {
    const auto& table = MasterLangDBData::allData();
    std::set<std::string> blankLine(std::begin(kBlankLineRows), std::end(kBlankLineRows));
    for (std::size_t i = 93; i < table.size(); ++i) {
        const auto& row = table[i];
        SCOPED_TRACE(row._key);
        auto it = kJapaneseLines.find(row._key);
        // A row in either list counts as prose and escapes the one-line rule, whatever its number
        // of lines. UI_ClearReward1 has one Japanese line, yet its other languages may take more.
        const bool prose = it != kJapaneseLines.end() || blankLine.count(row._key);
        if (it != kJapaneseLines.end()) {
            EXPECT_EQ(Lines(row._lang[kJa]).size(), std::size_t(it->second));
        }
        for (int lang = 0; lang < kLangCount; ++lang) {
            const auto lines = Lines(row._lang[lang]);
            // Titles, labels and toasts are one line.
            if (!prose) {
                EXPECT_EQ(lines.size(), 1u) << kLangNames[lang];
            }
            // Only the three two-step pages hold a blank line, and exactly one.
            std::size_t blanks = 0;
            // Adds 1 for each empty line. Since Lines() turns a trailing newline into an empty
            // last line, a stray one at the end of a text is caught here as well.
            for (const auto& l : lines) blanks += l.empty();
            EXPECT_EQ(blanks, blankLine.count(row._key) ? 1u : 0u) << kLangNames[lang];
            if (blankLine.count(row._key)) {
                // With exactly one blank line and text at both ends, the blank has to lie between
                // the statement and the hint.
                EXPECT_TRUE(lines.front().size() && lines.back().size()) << kLangNames[lang];
            }
        }
    }
    // Japanese has three lines on this page, so the English count is pinned separately.
    EXPECT_EQ(Lines(RowOf("UI_ThankYouForPlaying")._lang[kEn]).size(), 2u);
    // Three lines are the statement, the blank and the hint. These two pages are not in
    // kJapaneseLines, so their Japanese counts are checked here.
    EXPECT_EQ(Lines(RowOf("UI_ClearReward2")._lang[kJa]).size(), 3u);
    EXPECT_EQ(Lines(RowOf("UI_ClearReward3")._lang[kJa]).size(), 3u);
    for (int lang = 0; lang < kLangCount; ++lang)
        EXPECT_EQ(Lines(RowOf("UI_ShopArm")._lang[lang]).size(), 2u);
}

// Ties the two condition pages to the rows that name the conditions. A line must begin with the
// label of its condition in the same language, so renaming a condition in its own row means
// editing the page too.
TEST(LangTable, ConditionPagesHaveOneLinePerCondition) {
    struct Page {
        const char* key;
        std::vector<const char*> conditions;
    };
    // The order of the conditions is the order of the lines, since line i is compared with entry
    // i: seven on the first page, six on the second.
    const Page pages[] = {
        {"UI_AboutDebuff1", {"Bleed", "Poison", "Stun", "Slow", "Blind", "AtkDown", "DefDown"}},
        {"UI_AboutBuff1", {"Excite", "Fast", "Hawkeye", "Might", "Solid", "Regen"}},
    };
    const std::string ideographicSpace = "\u3000";
    for (const Page& page : pages) {
        SCOPED_TRACE(page.key);
        const auto& texts = RowOf(page.key)._lang;
        for (int lang = 0; lang < kLangCount; ++lang)
            EXPECT_EQ(Lines(texts[lang]).size(), page.conditions.size()) << kLangNames[lang];
        // Every language names each condition with its own label, then a separator.
        for (int lang = 1; lang < kLangCount; ++lang) {
            const auto ls = Lines(texts[lang]);
            // Both bounds are needed, because the count check above is not fatal and a page with
            // too many or too few lines still reaches this loop.
            for (std::size_t i = 0; i < ls.size() && i < page.conditions.size(); ++i) {
                const std::string& label = RowOf(page.conditions[i])._lang[lang];
                // English and Korean use a colon and a space, both Chinese scripts the full-width
                // colon without one. The AtkDown line therefore starts with "Weak: " in English.
                const std::string sep = lang == kEn || lang == kKo ? ": " : "：";
                EXPECT_TRUE(ls[i].starts_with(label + sep)) << kLangNames[lang] << ": " << ls[i];
            }
        }
        // Japanese: the condition's own name, an ideographic space, its effect.
        const auto lines = Lines(texts[kJa]);
        for (std::size_t i = 0; i < lines.size() && i < page.conditions.size(); ++i) {
            const std::string head = RowOf(page.conditions[i])._lang[kJa] + ideographicSpace;
            EXPECT_TRUE(lines[i].starts_with(head)) << lines[i];
            // The separator may occur once, so the effect text cannot hold another ideographic
            // space.
            EXPECT_EQ(Count(lines[i], ideographicSpace), 1u) << lines[i];
            // The line has to be longer than its head, so a name without any effect text fails.
            EXPECT_GT(lines[i].size(), head.size()) << lines[i];
        }
    }
}

// Pins a few corrected texts on their own. The English ones also stand in kEnglish, so a change of
// wording has to be made in both places; the Korean text for Heal is pinned only here. AtkDown and
// its immunity row must use the same word.
TEST(LangTable, FaultyEnglishIsMended) {
    // Lowercase buttons, a trailing space, "You Need to" and a second word for Weak.
    EXPECT_EQ(RowOf("UI_Upgrade")._lang[kEn], "Upgrade");
    EXPECT_EQ(RowOf("UI_BulkBreakTitle")._lang[kEn], "Bulk Break");
    EXPECT_EQ(RowOf("UI_NeedArmAndWeapon")._lang[kEn], "Equip an arm and a weapon.");
    EXPECT_EQ(RowOf("UI_NeedArm")._lang[kEn], "Equip an arm.");
    EXPECT_EQ(RowOf("UI_NeedWeapon")._lang[kEn], "Equip a weapon.");
    EXPECT_EQ(RowOf("AtkDown")._lang[kEn], "Weak");
    EXPECT_EQ(RowOf("Risk_ImmuneToAtkDown")._lang[kEn], "Weak Immunity");
    EXPECT_EQ(RowOf("Heal")._lang[kKo], "회복");
}

TEST(LangTable, DumpsBackToItsDataFile) {
    // Catches a stray escape: every text must survive the round trip unchanged.
    std::ostringstream os;
    // Loading and dumping have to reproduce the embedded text byte for byte, so a text edited by
    // hand must use the same escapes that Dump() writes.
    MasterLangDBData::allData().Dump(os);
    EXPECT_EQ(os.str(), ad::data::Find("lang"));
}
