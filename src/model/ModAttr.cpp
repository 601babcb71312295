/*
 * Turns a mod key and a level into a named, valued bonus and formats it for display. Restore
 * copies the descriptive fields from the table row and leaves lv and val alone, while SetValue
 * computes val from the row's range and a random spread. ModTotal keeps a running sum whose name
 * follows its value.
 */
#include "model/ModAttr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "masterdata/MasterModDB.h"
#include "model/Texts.h"
#include "services/UiLabels.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

namespace {
// Float to int with the out-of-range values held at the int range.
int ToInt(float v) {
    // Casting NaN or an out-of-range float to int is undefined in C++, so those cases are settled
    // before the cast.
    if (std::isnan(v)) return 0;
    // As a float this limit rounds up to 2147483648, hence >= rather than >.
    if (v >= 2147483647.0f) return 2147483647;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
}
}  // namespace

// Leaves lv untouched, and val is set even when the key has no row.
void ModAttr::SetMod(std::string_view id, int value) {
    modID = std::string(id);
    Restore();
    val = value;
}

void ModAttr::InitModWithLv(std::string_view id, int level) {
    modID = std::string(id);
    Restore();
    SetValue(level);
}

bool ModAttr::Restore() {
    const MasterModDBRow* row = MasterModDBData::Get(modID);
    if (!row) {
        log::Error("modID:" + modID + " not found.");
        return false;
    }
    const int lang = texts::CrntLang();
    modType = UtilityMgr::StrToEnum<ModType>(modID);
    valType = UtilityMgr::StrToEnum<ValueType>(row->_valType);
    name = row->_name.At(lang);
    des = row->_des.At(lang);
    cat = row->_cat;
    rarity = row->_rarity;
    sort = row->_sort;
    isWeapon = row->_weapon == 1;
    isGlobal = row->_global == 1;
    isPhantom = row->_rank == 2;
    isShadow = row->_rank == 3;
    return true;
}

void ModAttr::SetValue(int level) {
    lv = level;
    const MasterModDBRow* row = MasterModDBData::Get(modID);
    if (!row) {
        log::Error("modID:" + modID + " not found.");
        return;
    }
    // A straight line from _min at level 0 to _max at level 100. With _min 10 and _max 30, level
    // 50 gives 20 and level 150 gives 40, unless the cap below is lower.
    const float raw = static_cast<float>(level) * static_cast<float>(row->_max - row->_min) / 100.0f +
                      static_cast<float>(row->_min);
    // Summed in 64 bits so that a large _max plus _exceed cannot overflow.
    const std::int64_t cap = static_cast<std::int64_t>(row->_max) + row->_exceed;
    const std::int64_t base = std::min<std::int64_t>(ToInt(std::nearbyint(raw)), cap);
    // The spread is drawn even when its range is [0, 0].
    const int r = Random::Global().Range(-row->_rangeMinus, row->_rangePlus + 1);
    // The spread is a percentage of the capped base: base 20 with r -10 gives -2, so val is 18. As
    // it is added after the cap, a positive draw can lift val above the cap.
    const float spread = static_cast<float>(r) / 100.0f * static_cast<float>(base);
    const std::int64_t v = base + ToInt(std::nearbyint(spread));
    // Low bases and negative spreads still yield at least 1.
    val = static_cast<int>(std::clamp<std::int64_t>(v, 1, 2147483647));
}

std::string ModAttr::GetValStr() const {
    switch (valType) {
        case ValueType::R:
            return " +" + std::to_string(val) + "%";
        case ValueType::F:
            return " +" + std::to_string(val);
        // Other value types show the name alone, without a number.
        default:
            return std::string();
    }
}

std::string ModAttr::GetName(bool withIcon, bool isLast) const {
    std::string str = name + GetValStr();
    // Each prefix goes in front of the string so far, so the mod's own icon ends up to the left of
    // this marker.
    if (isLast && (isPhantom || isShadow)) str = "<sprite=16 tint>" + str;
    if (withIcon) str = "<sprite=" + std::to_string(GetSprID()) + ">" + str;
    return str;
}

int ModAttr::GetSprID() const {
    // Phantom and Shadow override the category; otherwise categories 0 to 3 map to sprites 96 to
    // 99.
    if (isPhantom) return 102;
    if (isShadow) return 104;
    return cat + 96;
}

std::string ModAttr::GetCatStr() const {
    if (isPhantom) return "<#28CCDF>" + texts::GetLang("Phantom") + "</color>";
    if (isShadow) return "<#8E478C>" + texts::GetLang("Shadow") + "</color>";
    switch (cat) {
        case 0:
            return "<#E6482E>" + texts::Msg(UiMsg::CatOffense) + "</color>";
        case 1:
            return "<#3978A8>" + texts::Msg(UiMsg::CatDefense) + "</color>";
        case 2:
            return "<#F4B42A>" + texts::Msg(UiMsg::CatSupport) + "</color>";
        case 3:
            return "<#70A933>" + texts::Msg(UiMsg::CatRecover) + "</color>";
        default:
            return texts::Msg(UiMsg::CatUnknown);
    }
}

ModTotal::ModTotal(ModType type, int value)
    : name(EnumName(type) + std::to_string(value)), modType(type), val(value) {
    const MasterModDBRow* row = MasterModDBData::Get(EnumName(type));
    if (!row) {
        log::Error("modID:" + EnumName(type) + " not found.");
        return;
    }
    isGlobal = row->_global == 1;
}

void ModTotal::AddVal(int modVal) {
    val = UtilityMgr::SumInt(val, modVal);
    // The name holds the value, so it is rebuilt after each sum: DmgUp12 plus 5 becomes DmgUp17.
    name = EnumName(modType) + std::to_string(val);
}

}  // namespace ad
