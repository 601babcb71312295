/*
 * Fills a Skill from its table row: SetSkl copies the numbers, parses both effect lists and then
 * builds the description from them. The heal queries read the parsed self effects, so they answer
 * no and 0 until a row was found. Name and description are taken in the language current at that
 * call; after a language change SetSkl has to run again.
 */
#include "model/Skill.h"

#include <charconv>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "masterdata/MasterSklDB.h"
#include "model/Texts.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

namespace {
// "<SklFxType>_<int>"; a malformed value is logged and read as 0.
SklFx ParseFx(const std::string& entry) {
    const std::vector<std::string> parts = UtilityMgr::SplitStr(entry);
    SklFx fx;
    fx.sklFxType = UtilityMgr::StrToEnum<SklFxType>(parts[0]);
    const std::string text = parts.size() > 1 ? parts[1] : std::string();
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character that is no digit, so the ptr test also refuses
    // trailing text: "30" gives 30, while "30x" is logged and read as 0.
    if (text.empty() || ec != std::errc() || ptr != last) {
        log::Error("skill effect without a number: " + entry);
        value = 0;
    }
    fx.value = value;
    return fx;
}
}  // namespace

void Skill::SetSkl(std::string_view sklID) {
    const MasterSklDBRow* row = MasterSklDBData::Get(sklID);
    if (!row) return;
    name = row->_name.At(texts::CrntLang());
    spd = static_cast<float>(row->_spd);
    // The table holds tenths of a second: 15 becomes 1.5.
    stepBack = static_cast<float>(row->_stepBack) / 10.0f;
    count = row->_count;
    dmg = row->_dmg;
    elemType = UtilityMgr::StrToEnum<ElemType>(row->_elemType);

    // Both lists are emptied first, so one Skill can be set again without keeping effects of the
    // last one.
    selfFx.clear();
    targetFx.clear();
    for (const std::string& entry : row->_selfFx) selfFx.push_back(ParseFx(entry));
    for (const std::string& entry : row->_targetFx) targetFx.push_back(ParseFx(entry));

    des.clear();
    if (elemType != ElemType::None) des += "[" + texts::GetLang(EnumName(elemType)) + "] ";
    for (const SklFx& fx : selfFx) des += texts::GetLang(EnumName(fx.sklFxType)) + " ";
    for (const SklFx& fx : targetFx) des += texts::GetLang(EnumName(fx.sklFxType)) + " ";
    if (dmg > 0) des += texts::GetLang("Power") + " " + std::to_string(dmg) + " ";
    isSet = true;
}

bool Skill::SklIsHeal() const {
    // Only the first self effect decides; a Heal placed later in the list does not make this a
    // healing skill.
    return !selfFx.empty() && selfFx.front().sklFxType == SklFxType::Heal;
}

int Skill::HealHpRate() const {
    return SklIsHeal() ? selfFx.front().value : 0;
}

}  // namespace ad
