/*
 * Pins the skill table to rules for its three key families, e, pArm and test, and to literal rows,
 * counts and texts where no rule applies. ExpectedKeys() rebuilds the key list that fixes the
 * table order, and Row() gives the tests a row or stops them. Effect entries are strings such as
 * Poison_100, which ParseFx() splits into a type and a number before the range checks. One test
 * crosses into the enemy table to prove that the skills named there exist. The last one compares a
 * dump of the table with the embedded text.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterEnemyDB.h"
#include "masterdata/MasterSklDB.h"
#include "model/Enums.h"

namespace {

using ad::MasterSklDBData;
using ad::MasterSklDBRow;
using Strings = std::vector<std::string>;

// Returns a reference into the table and throws on a missing key, so a test fails at once with the
// key in the message and no null pointer is followed.
const MasterSklDBRow& Row(const std::string& key) {
    const MasterSklDBRow* r = MasterSklDBData::Get(key);
    if (!r) throw std::runtime_error("no skill row " + key);
    return *r;
}

// Builds the keys in the order the table must hold them: 135 pairs from e0A, e0B to e134A, e134B,
// then 34 pArm keys, then 20 test keys, 270 + 34 + 20 = 324 in all.
std::vector<std::string> ExpectedKeys() {
    std::vector<std::string> keys;
    for (int n = 0; n <= 134; ++n) {
        keys.push_back("e" + std::to_string(n) + "A");
        keys.push_back("e" + std::to_string(n) + "B");
    }
    for (int n = 0; n <= 33; ++n) keys.push_back("pArm" + std::to_string(n));
    for (int n = 0; n <= 19; ++n) keys.push_back("test" + std::to_string(n));
    return keys;
}

// Relies on the declaration order of SklFxType: whatever stands from Excite to Regen counts as a
// buff, so an enumerator added or moved inside that span changes the answer here. IsDebuff() works
// the same way from Bleed to DefDown.
bool IsBuff(ad::SklFxType t) {
    return t >= ad::SklFxType::Excite && t <= ad::SklFxType::Regen;
}
bool IsDebuff(ad::SklFxType t) {
    return t >= ad::SklFxType::Bleed && t <= ad::SklFxType::DefDown;
}

struct Fx {
    ad::SklFxType type;
    int value;
};

// Reads one effect entry strictly: a value name, one "_", a decimal without sign or leading zero.
std::optional<Fx> ParseFx(const std::string& entry) {
    const auto us = entry.find('_');
    // Poison_100 splits at index 6 into Poison and 100. A second underscore is refused, since
    // Poison_1_2 would leave 1_2 as the number.
    if (us == std::string::npos || entry.find('_', us + 1) != std::string::npos) return std::nullopt;
    const auto type = ad::EnumFromName<ad::SklFxType>(entry.substr(0, us));
    const std::string num = entry.substr(us + 1);
    // At most six digits keeps the value at or below 999999, well inside int, so std::stoi below
    // can't overflow. A first digit of 0 refuses both 0100 and a plain 0.
    if (!type || num.empty() || num.size() > 6 || num[0] == '0') return std::nullopt;
    // std::stoi would accept a sign and would stop silently at a letter, reading 1x as 1, so the
    // digits are checked first.
    for (char c : num)
        if (c < '0' || c > '9') return std::nullopt;
    return Fx{*type, std::stoi(num)};
}

}  // namespace

TEST(SkillTable, HoldsEveryKeyInTableOrder) {
    const auto& all = MasterSklDBData::allData();
    const auto expected = ExpectedKeys();
    ASSERT_EQ(all.size(), 324u);
    ASSERT_EQ(expected.size(), 324u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(all[i]._key, expected[i]) << "position " << i;
    // Fixed points where the families and the damage bands meet. An e key with number n sits at 2n
    // for A and 2n + 1 for B, so e103B is at 207, and the pArm keys start after 2 * 135 = 270
    // rows.
    EXPECT_EQ(all[207]._key, "e103B");
    EXPECT_EQ(all[208]._key, "e104A");
    EXPECT_EQ(all[270]._key, "pArm0");
    EXPECT_EQ(all[304]._key, "test0");
    // Row() throws on a miss, so this also proves that the key is found, and comparing addresses
    // proves that repeated lookups give the same object.
    for (const auto& key : expected) EXPECT_EQ(MasterSklDBData::Get(key), &Row(key));
}

TEST(SkillTable, LooksUpExactKeysOnly) {
    // e135A, pArm34 and test20 are each one past the end of their family; the rest include changes
    // of case, added spaces, zero padding and missing parts. The entry m is here because enemy
    // patterns use it without naming a skill.
    for (const char* key : {"E0A", "e0a", "Test0", "TEST0", "PARM0", "parm0", " e0A", "e0A ", "", "e135A",
                            "e0C", "e01A", "e0", "pArm34", "pArm01", "test20", "Arm0", "m"}) {
        EXPECT_EQ(MasterSklDBData::Get(key), nullptr) << '"' << key << '"';
    }
}

TEST(SkillTable, FamilyColumns) {
    const Strings emptyDes(5, "");
    for (const auto& r : MasterSklDBData::allData()) {
        SCOPED_TRACE(r._key);
        ASSERT_EQ(r._des.size(), 5u);
        if (r._key[0] == 'e') {
            const int n = std::stoi(r._key.substr(1));
            EXPECT_EQ(r._tag, "e" + std::to_string(n));
            EXPECT_EQ(r._index, r._key.back() == 'A' ? 0 : 1);
            EXPECT_EQ(r._spd, 0);
            EXPECT_EQ(r._stepBack, 5);
            EXPECT_EQ(r._count, 0);
            EXPECT_EQ(r._des.v, emptyDes);
            const bool isA = r._key.back() == 'A';
            // Damage depends on the number alone up to 103; from 104 on the B skill hits harder
            // than the A skill. For example e23B must have 200, e24A 250, e104A 300, e104B 400 and
            // e134B 600.
            if (n <= 7) {
                EXPECT_EQ(r._dmg, 150);
            } else if (n <= 23) {
                EXPECT_EQ(r._dmg, 200);
            } else if (n <= 103) {
                EXPECT_EQ(r._dmg, 250);
            } else if (n <= 133) {
                EXPECT_EQ(r._dmg, isA ? 300 : 400);
            } else {
                EXPECT_EQ(r._dmg, isA ? 450 : 600);
            }
        } else if (r._key.rfind("pArm", 0) == 0) {
            EXPECT_EQ(r._tag, "Arm");
            // Both pArm and test are four characters long, so substr(4) leaves the number in this
            // branch and the next.
            EXPECT_EQ(r._index, std::stoi(r._key.substr(4)));
            EXPECT_EQ(r._stepBack, 0);
            EXPECT_EQ(r._des.v, emptyDes);
            EXPECT_GE(r._spd, 4);
            EXPECT_LE(r._spd, 17);
            EXPECT_TRUE(r._count == 1 || r._count == 2 || r._count == 4) << r._count;
        } else {
            EXPECT_EQ(r._tag, "test");
            EXPECT_EQ(r._index, std::stoi(r._key.substr(4)));
            EXPECT_EQ(r._spd, 0);
            EXPECT_EQ(r._stepBack, 5);
            EXPECT_EQ(r._count, 0);
            // The comparison with None adds 1 when the row has an element, so the sum counts the
            // features of the row. test0 is the plain row with none; the others show exactly one,
            // as test3 with Pierce_3 gives 1 + 0 + 0 and test19 with Cold gives 0 + 0 + 1.
            EXPECT_EQ(r._selfFx.size() + r._targetFx.size() + (r._elemType != "None"),
                      r._index == 0 ? 0u : 1u);
            // Placeholder descriptions: "description of" the name, in each language.
            EXPECT_EQ(r._des[0], r._name[0] + "の説明文");
            EXPECT_EQ(r._des[1], "Description of " + r._name[1]);
            EXPECT_EQ(r._des[2], r._name[2] + "的说明");
            EXPECT_EQ(r._des[3], r._name[3] + "的說明");
            EXPECT_EQ(r._des[4], r._name[4] + " 설명");
        }
    }
}

TEST(SkillTable, EffectEntriesAreWellFormed) {
    for (const auto& r : MasterSklDBData::allData()) {
        SCOPED_TRACE(r._key);
        EXPECT_TRUE(ad::EnumFromName<ad::ElemType>(r._elemType)) << r._elemType;
        EXPECT_LE(r._selfFx.size(), 1u);
        EXPECT_LE(r._targetFx.size(), 3u);
        for (const Strings* list : {&r._selfFx, &r._targetFx}) {
            const bool self = list == &r._selfFx;
            std::set<ad::SklFxType> seen;
            for (const auto& entry : *list) {
                const auto fx = ParseFx(entry);
                // Has to be an ASSERT, because fx is dereferenced in the lines after it.
                ASSERT_TRUE(fx) << entry;
                EXPECT_NE(fx->type, ad::SklFxType::None);
                EXPECT_TRUE(seen.insert(fx->type).second) << "named twice: " << entry;
                const int v = fx->value;
                if (fx->type == ad::SklFxType::Heal) {
                    EXPECT_TRUE(v >= 25 && v <= 80) << entry;
                } else if (fx->type == ad::SklFxType::Absorb) {
                    EXPECT_TRUE(v >= 5 && v <= 40) << entry;
                } else if (fx->type == ad::SklFxType::Pierce) {
                    EXPECT_TRUE(v == 3 || v == 100) << entry;
                } else if (IsBuff(fx->type)) {
                    EXPECT_TRUE(v == 3 || v == 100 || v == 500) << entry;
                } else {
                    EXPECT_TRUE(v == 3 || (v >= 100 && v <= 500)) << entry;
                }
                if (self) {
                    // The side decides which types may appear: buffs, Heal, Absorb and Pierce go
                    // in the self list, debuffs in the target list, so Poison_100 in _selfFx fails
                    // even though its value is in range.
                    EXPECT_TRUE(IsBuff(fx->type) || fx->type == ad::SklFxType::Heal ||
                                fx->type == ad::SklFxType::Absorb || fx->type == ad::SklFxType::Pierce)
                        << entry;
                } else {
                    EXPECT_TRUE(IsDebuff(fx->type)) << entry;
                }
            }
        }
    }
    // The strict reader itself.
    EXPECT_TRUE(ParseFx("Poison_100"));
    // Each string breaks one rule: no underscore, no number, no name, wrong case, leading zero,
    // sign, second underscore, trailing letter, unknown name.
    for (const char* bad : {"Poison", "Poison_", "_100", "poison_100", "Poison_0100", "Poison_-1",
                            "Poison_1_2", "Poison_1x", "Venom_100"}) {
        EXPECT_FALSE(ParseFx(bad)) << bad;
    }
}

// A golden subset of rows, covering every family and every kind of entry.
TEST(SkillTable, GoldenRows) {
    // self and target are compared as whole lists, so an added effect fails, and so does a change
    // of order: e126B must list Slow_170 before Poison_170.
    struct Golden {
        const char* key;
        int dmg;
        const char* elem;
        Strings self, target;
    };
    const std::vector<Golden> cases = {
        {"e0A", 150, "None", {}, {}},
        {"e4A", 150, "None", {"Absorb_5"}, {}},
        {"e9A", 200, "None", {}, {"Poison_100"}},
        {"e12B", 200, "Volt", {}, {}},
        {"e13A", 200, "None", {"Heal_25"}, {}},
        {"e22A", 200, "None", {"Heal_50"}, {}},
        {"e32A", 250, "Cold", {}, {"Blind_100"}},
        {"e52B", 250, "None", {}, {"AtkDown_101"}},
        {"e65B", 250, "None", {}, {"Poison_100", "Slow_110"}},
        {"e83A", 250, "Volt", {}, {}},
        {"e83B", 250, "None", {}, {"AtkDown_124"}},
        {"e88B", 250, "None", {}, {"DefDown_115"}},
        {"e94A", 250, "Heat", {}, {"Slow_131"}},
        {"e103A", 250, "Volt", {}, {"Slow_157"}},
        {"e103B", 250, "None", {}, {}},
        {"e104A", 300, "None", {}, {}},
        {"e106B", 400, "None", {}, {"Bleed_150"}},
        {"e110B", 400, "Heat", {}, {"Poison_150"}},
        {"e114B", 400, "None", {"Pierce_100"}, {}},
        {"e119B", 400, "None", {"Might_100"}, {}},
        {"e121B", 400, "Heat", {"Pierce_100"}, {}},
        {"e126B", 400, "None", {}, {"Slow_170", "Poison_170"}},
        {"e130A", 300, "Volt", {}, {"Stun_200"}},
        {"e131A", 300, "Cold", {}, {"DefDown_500"}},
        {"e131B", 400, "Cold", {}, {"DefDown_500"}},
        {"e134A", 450, "None", {}, {"Bleed_500"}},
        {"e134B", 600, "None", {}, {"Bleed_500"}},
        {"pArm0", 600, "Heat", {}, {}},
        {"pArm3", 0, "None", {"Heal_40"}, {}},
        {"pArm22", 300, "None", {"Pierce_100"}, {"Poison_500"}},
        {"pArm23", 200, "None", {}, {"Slow_500", "Poison_500", "AtkDown_500"}},
        {"pArm25", 0, "None", {"Heal_80"}, {}},
        {"pArm31", 550, "Volt", {"Pierce_100"}, {"DefDown_500"}},
        {"pArm33", 777, "None", {"Pierce_100"}, {}},
        {"test0", 200, "None", {}, {}},
        {"test1", 0, "None", {"Heal_25"}, {}},
        {"test3", 200, "None", {"Pierce_3"}, {}},
        {"test16", 200, "None", {}, {"AtkDown_3"}},
        {"test19", 500, "Cold", {}, {}},
    };
    for (const auto& g : cases) {
        SCOPED_TRACE(g.key);
        const MasterSklDBRow& r = Row(g.key);
        EXPECT_EQ(r._dmg, g.dmg);
        EXPECT_EQ(r._elemType, g.elem);
        EXPECT_EQ(r._selfFx, g.self);
        EXPECT_EQ(r._targetFx, g.target);
    }
    // Speed and count are zero in the other two families, so only pArm rows need them pinned. The
    // four rows reach both ends of the speed range, 17 and 4, and the three permitted counts 1, 2
    // and 4.
    struct Arm {
        const char* key;
        int spd, count;
    };
    for (const Arm& a :
         std::vector<Arm>{{"pArm1", 17, 2}, {"pArm3", 5, 1}, {"pArm32", 5, 4}, {"pArm33", 4, 2}}) {
        EXPECT_EQ(Row(a.key)._spd, a.spd) << a.key;
        EXPECT_EQ(Row(a.key)._count, a.count) << a.key;
    }
}

TEST(SkillTable, EnemyPairsAcrossTheFamily) {
    // Numbers up to 103 and from 104 on are tallied apart. The element counts must add up to the
    // rows read, 143 + 33 + 23 + 9 = 208 = 2 * 104 and 39 + 15 + 4 + 4 = 62 = 2 * 31, so changing
    // one row's element means changing two counts here.
    std::map<std::string, int> elems, targets, bossElems;
    int selfRows = 0, bossBare = 0;
    for (int n = 0; n <= 134; ++n) {
        for (const char* ab : {"A", "B"}) {
            const MasterSklDBRow& r = Row("e" + std::to_string(n) + ab);
            if (n <= 103) {
                ++elems[r._elemType];
                // Adds one per row, whereas targets gains one per entry: e65B, with Poison_100 and
                // Slow_110, raises two counters there.
                selfRows += !r._selfFx.empty();
                for (const auto& t : r._targetFx) ++targets[t.substr(0, t.find('_'))];
            } else {
                ++bossElems[r._elemType];
                bossBare += r._selfFx.empty() && r._targetFx.empty();
                // No row from 104 on may have effects on both sides; with 28 bare rows, the other
                // 34 act on exactly one side.
                EXPECT_FALSE(!r._selfFx.empty() && !r._targetFx.empty()) << r._key;
            }
        }
    }
    EXPECT_EQ(elems, (std::map<std::string, int>{{"None", 143}, {"Heat", 33}, {"Cold", 23}, {"Volt", 9}}));
    EXPECT_EQ(selfRows, 7);
    EXPECT_EQ(targets, (std::map<std::string, int>{{"Slow", 14},
                                                   {"Bleed", 11},
                                                   {"Poison", 8},
                                                   {"Stun", 8},
                                                   {"Blind", 6},
                                                   {"DefDown", 5},
                                                   {"AtkDown", 5}}));
    EXPECT_EQ(bossElems, (std::map<std::string, int>{{"None", 39}, {"Heat", 15}, {"Volt", 4}, {"Cold", 4}}));
    EXPECT_EQ(bossBare, 28);
}

TEST(SkillTable, EnemySkillKeysExist) {
    for (const auto& e : ad::MasterEnemyDBData::allData()) {
        SCOPED_TRACE(e._key);
        for (const auto& sub : e._subPattern) {
            if (sub != "m") {
                EXPECT_NE(MasterSklDBData::Get(sub), nullptr) << sub;
            }
        }
        // The pair follows the picture index, so a task-layer copy fights with its source's skills.
        const std::string pair = "e" + std::to_string(e._sprID);
        EXPECT_NE(MasterSklDBData::Get(pair + "A"), nullptr);
        EXPECT_NE(MasterSklDBData::Get(pair + "B"), nullptr);
    }
    // The skill number can't be read from the enemy key: enm1000_10 uses the e111 pair and
    // enm3000_10 the e61 pair.
    EXPECT_EQ(ad::MasterEnemyDBData::Get("enm1000_10")->_subPattern, (Strings{"m", "e111A", "e111B"}));
    EXPECT_EQ(ad::MasterEnemyDBData::Get("enm3000_10")->_subPattern, (Strings{"m", "e61A", "e61B"}));
    EXPECT_EQ(ad::MasterEnemyDBData::Get("enm99_4")->_subPattern, (Strings{"m", "e134A", "e134B"}));
}

TEST(SkillTable, NamesHoldFiveTexts) {
    for (const auto& r : MasterSklDBData::allData()) {
        SCOPED_TRACE(r._key);
        ASSERT_EQ(r._name.size(), 5u);
        // Needed beside the placeholder check in FamilyColumns, which an empty name would pass as
        // long as the description held the bare suffix.
        for (int lang = 0; lang < 5; ++lang) EXPECT_FALSE(r._name[lang].empty()) << lang;
    }
}

TEST(SkillTable, GivenTextsAreKeptExactly) {
    struct Text {
        const char* key;
        Strings name;
    };
    const std::vector<Text> texts = {
        {"e0A", {"噛み付き", "Bite", "撕咬", "撕咬", "물어뜯기"}},
        {"e4A", {"吸血", "Blood Drain", "吸血", "吸血", "흡혈"}},
        {"e21A", {"ジャンプ蹴り", "Jumping Kick", "飞踢", "飛踢", "점프 킥"}},
        {"e22A", {"生命の風", "Wind of Life", "生命之风", "生命之風", "생명의 바람"}},
        {"e65B", {"猛毒巻きつき", "Venom Coil", "剧毒缠绕", "劇毒纏繞", "맹독 휘감기"}},
        {"e84B", {"滅多打ち", "Flurry of Blows", "乱打", "亂打", "난타"}},
        {"e94A", {"龍撃", "Dragon Attack", "龙击", "龍擊", "용의 일격"}},
        {"e98B", {"灼熱の鉤爪", "Burning Claws", "灼热钩爪", "灼熱鉤爪", "작열하는 갈고리발톱"}},
        {"e103B", {"植樹", "Tree Planting", "植树", "植樹", "식수"}},
        {"e104A", {"頭蓋割り", "Skull Split", "碎颅", "碎顱", "두개골 쪼개기"}},
        {"e106B", {"断頭斬り", "Decapitation", "断头斩", "斷頭斬", "참수 베기"}},
        {"e119B", {"大暴れ", "Rampage", "大闹", "大鬧", "난동"}},
        {"e123A", {"水撃", "Water Attack", "水流攻击", "水流攻擊", "물 공격"}},
        {"e129A", {"お手", "Paw!", "握手！", "握手！", "손!"}},
        {"e133B", {"地獄の業火", "Hellfire", "地狱业火", "地獄業火", "지옥의 업화"}},
        {"pArm3", {"ヒール", "Heal", "治疗", "治療", "힐"}},
        {"pArm7", {"スピードアップ", "Speed Up", "加速", "加速", "스피드 업"}},
        {"pArm11", {"シールドバッシュ", "Shield Bash", "盾牌猛击", "盾牌猛擊", "실드 배시"}},
        {"pArm21", {"バルクアップ", "Bulk Up", "肌肉膨胀", "肌肉膨脹", "벌크업"}},
        {"pArm26", {"高速突き", "High-Speed Thrust", "高速突刺", "高速突刺", "고속 찌르기"}},
        {"pArm32", {"ぱんち", "Punch", "一拳", "一拳", "펀치"}},
        {"pArm33", {"虚無", "Void", "虚无", "虛無", "허무"}},
        {"test0", {"キック", "Kick", "踢击", "踢擊", "발차기"}},
        {"test5", {"高速", "Fast", "加速", "加速", "가속"}},
    };
    for (const auto& t : texts) EXPECT_EQ(Row(t.key)._name.v, t.name) << t.key;
}

TEST(SkillTable, RowsShareNamesOnlyWhereGiven) {
    // Rows that carry the very same five texts as a named row, and no other row does.
    struct Group {
        const char* row;
        std::set<std::string> rows;
    };
    const std::vector<Group> groups = {
        {"e0A", {"e0A", "e5A", "e7B", "e8A", "e10A", "e43A", "e134A"}},
        {"e94A", {"e75B", "e79B", "e81B", "e94A", "e96A", "e97A", "e103A"}},
        {"e84B", {"e48A", "e73B", "e84B"}},
        {"e106B", {"e51A", "e92A", "e106B"}},
        {"e2A", {"e2A", "e21A", "e26B"}},
    };
    for (const auto& g : groups) {
        // The row that supplies the name is found by the loop as well, so it has to appear in its
        // own group. Set equality then catches a row that lost the shared name and one that gained
        // it.
        const auto& name = Row(g.row)._name;
        std::set<std::string> got;
        for (const auto& r : MasterSklDBData::allData())
            if (r._name == name) got.insert(r._key);
        EXPECT_EQ(got, g.rows) << g.row;
    }
    // Near twins: one Japanese name, told apart in the other languages.
    for (const char* key : {"e14B", "e33B", "e54B"}) {
        const auto& n = Row(key)._name;
        EXPECT_EQ(n[0], "水撃") << key;
        for (int lang = 1; lang < 5; ++lang)
            EXPECT_NE(n[lang], Row("e123A")._name[lang]) << key << " " << lang;
    }
    // Japanese names that test rows share with rows of other families, and only those.
    const std::map<std::string, std::set<std::string>> ja = {
        {"キック", {"test0", "e18B"}},
        {"ヒール", {"test1", "pArm3"}},
        {"火炎", {"test17", "e132A"}},
        {"電撃", {"test18", "e12B", "e35B"}},
    };
    for (int n = 0; n <= 19; ++n) {
        const std::string key = "test" + std::to_string(n);
        const std::string& name = Row(key)._name[0];
        std::set<std::string> got;
        for (const auto& r : MasterSklDBData::allData())
            if (r._name[0] == name) got.insert(r._key);
        const auto it = ja.find(name);
        // A name absent from ja must belong to its test row alone: 高速 may be found for test5 only,
        // and as the match is on the whole name, 高速突き of pArm26 does not count. For test0 the map
        // expects test0 and e18B.
        EXPECT_EQ(got, it == ja.end() ? std::set<std::string>{key} : it->second) << key;
    }
}

TEST(SkillTable, DataFileIsCanonical) {
    std::ostringstream os;
    // Row order and spacing in the data count here as well as the values.
    MasterSklDBData::allData().Dump(os);
    EXPECT_EQ(os.str(), ad::data::Find("skl"));
}
