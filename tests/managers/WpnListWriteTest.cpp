// The weapon list written over the list saved before must come out exactly as a list built
// afresh, whatever the old one held: more or fewer entries, other members, other mods.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "managers/SaveForms.h"
#include "model/EqpAttr.h"

namespace ad {
namespace {

using nlohmann::json;

std::shared_ptr<WpnAttr> Wpn(const std::string& uid, int lv, std::vector<std::pair<std::string, int>> mods) {
    auto w = std::make_shared<WpnAttr>();
    w->id = "Sword" + std::to_string(lv % 13);
    w->uid = uid;
    w->lv = lv;
    w->q = 1 + lv % 3;
    w->pos = lv % 9 - 1;
    w->isNew = lv % 2 == 0;
    w->fav = lv % 3 == 0 ? 1 : 0;
    for (const auto& [modID, val] : mods) {
        ModAttr m;
        m.modID = modID;
        m.lv = lv;
        m.val = val;
        w->modList.push_back(m);
    }
    return w;
}

TEST(WpnListWriteTest, WritingOverAnyOldListGivesTheFreshList) {
    const std::vector<std::shared_ptr<WpnAttr>> list = {
        Wpn("u-0001", 4, {{"HitUp", 2}}),
        Wpn("u-0002-a-long-unique-id-of-36-chars", 12, {{"DefPlus", 5}, {"HitUp", 1}}),
        nullptr,  // skipped, as the fresh list skips it
        Wpn("u-0003", 30, {}),
    };
    const json fresh = saveform::WpnListToJson(list);
    json longer = saveform::WpnListToJson({list[3], list[1], list[0], Wpn("u-9", 7, {{"HitUp", 3}})});
    json otherMembers = fresh;
    otherMembers[0]["extra"] = 1;
    otherMembers[1].erase("fav");
    otherMembers[1]["favourite"] = 1;  // as many members, not the same ones
    json otherMods = fresh;
    otherMods[0]["modList"] = json::array({json{{"modID", "X"}, {"lv", 1}, {"val", 2}, {"more", 0}}, 7});
    otherMods[1]["modList"][0] = json{{"modID", "X"}, {"level", 1}, {"val", 2}};
    otherMods[2]["modList"] = "none";
    const struct {
        const char* name;
        json old;
    } cases[] = {
        {"nothing saved", json()},
        {"not a list", json{{"a", 1}}},
        {"the same list", fresh},
        {"an empty list", json::array()},
        {"a longer list in another order", longer},
        {"a shorter list", saveform::WpnListToJson({list[0]})},
        {"entries with other members", otherMembers},
        {"mods of other shapes", otherMods},
        {"entries that are not objects", json::array({1, "two", json::array()})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json into = c.old;
        saveform::WriteWpnList(into, list);
        EXPECT_EQ(into.dump(), fresh.dump());
    }
}

}  // namespace
}  // namespace ad
