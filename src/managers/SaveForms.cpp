/*
 * Turns save data into JSON and back, mending damaged input where a field or entry can be kept or
 * dropped on its own. The writers build a JSON tree, or in WriteWpnList write over an old one. The
 * tree readers take a pointer that may be null for an absent value, fill in a default, and send
 * each mended value to Repaired with its path. Repaired feeds the innermost live RepairSummary, or
 * the log when there is none. ReadWpnListText is a strict direct reader of the weapon list that
 * gives up instead of mending, so it and ReadWpnList must agree on names, defaults and ranges.
 */
#include "managers/SaveForms.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonCursor.h"

namespace ad::saveform {

namespace {

std::string Str(std::string_view s) {
    return std::string(s);
}

// fmt prints the shortest text that reads back to the same double: 0.5 gives "0.5", where
// std::to_string would give "0.500000".
std::string FloatStr(double v) {
    return fmt::format("{}", v);
}

// Paths are built for every field read (a save of thousands of items): one allocation each.
std::string At(std::string_view where, std::size_t i) {
    // The 2 reserved beside the digits is for the brackets: "WPN_LIST" with 12 gives
    // "WPN_LIST[12]".
    const std::string n = std::to_string(i);
    std::string s;
    s.reserve(where.size() + n.size() + 2);
    s.append(where).append(1, '[').append(n).append(1, ']');
    return s;
}

// Chains with At to name one value in the log: At gives "WPN_LIST[3]", and Field with "lv" then
// gives "WPN_LIST[3].lv".
std::string Field(std::string_view where, std::string_view name) {
    std::string s;
    s.reserve(where.size() + name.size() + 1);
    s.append(where).append(1, '.').append(name);
    return s;
}

// "a string", "an object", ... for log lines.
std::string TypeOf(const Json& j) {
    const std::string t = j.type_name();
    const bool vowel = !t.empty() && std::string_view("aeiou").find(t[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + t;
}

// Null means the key is absent. A key holding JSON null still gives a pointer, so the Read
// functions take the first as a silent default and log the second as a wrong type. The pointer
// points into obj and lasts only as long as that entry does.
const Json* Member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// A list, or nothing (logged when present with another type).
const Json* ReadList(const Json* j, std::string_view where) {
    if (!j) return nullptr;
    if (j->is_array()) return j;
    Repaired(where, TypeOf(*j) + ", not a list; set to the default");
    return nullptr;
}

// The value for a name that can't be used is left to the caller: an empty result makes it drop the
// entry or put in a substitute. onBad is the end of the log line and should say which; when it
// ends in "dropped", RepairSummary::Add also counts a dropped entry.
template <class E>
std::optional<E> ReadEnumName(const Json& j, std::string_view where, std::string_view onBad) {
    if (!j.is_string()) {
        Repaired(where, TypeOf(j) + ", not a " + Str(EnumTypeName<E>()) + " name; " + Str(onBad));
        return std::nullopt;
    }
    const std::string name = j.get<std::string>();
    if (auto v = EnumFromName<E>(name)) return v;
    Repaired(where, "unknown " + Str(EnumTypeName<E>()) + " \"" + name + "\"; " + Str(onBad));
    return std::nullopt;
}

// An integer JSON value; one past the 64-bit range reads as the 64-bit maximum.
std::int64_t Int64Of(const Json& j) {
    // The parser stores non-negative integers as unsigned, so a plain signed read would wrap huge
    // ones: 18446744073709551615 would become -1, which is a valid pos. Read as the maximum
    // instead, it fails the caller's range check on the high side.
    if (!j.is_number_unsigned()) return j.get<std::int64_t>();
    const std::uint64_t u = j.get<std::uint64_t>();
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return u > kMax ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(u);
}

std::string LengthFix(std::size_t size, std::size_t count) {
    return "length " + std::to_string(size) + ", " + (size < count ? "padded" : "cut") + " to " +
           std::to_string(count);
}

// Pads with fill or cuts to count, logging the change.
template <class T>
void FitLength(std::vector<T>& list, std::size_t count, const T& fill, std::string_view where) {
    if (list.size() == count) return;
    // Worked out before the resize, since the text needs the old length: 2 entries fitted to 10
    // log "length 2, padded to 10".
    const std::string what = LengthFix(list.size(), count);
    list.resize(count, fill);
    Repaired(where, what);
}

// Members set one at a time: a braced list first builds a two-element array per member,
// which a save of thousands of weapons pays for.
Json EqpFields(const EqpAttr& e) {
    // These eight members plus fav and modList make the ten that WriteWpn counts and ReadWpnText
    // names. A new member has to be added there and in ReadEqpFields as well, or old entries are
    // rebuilt on every save and the strict reader refuses the list.
    Json j(Json::value_t::object);
    j["id"] = e.id;
    j["uid"] = e.uid;
    j["lv"] = e.lv;
    j["q"] = e.q;
    j["pos"] = e.pos;
    j["isNew"] = e.isNew;
    j["isShopItem"] = e.isShopItem;
    j["hasStock"] = e.hasStock;
    return j;
}

// The common fields of an arm or a weapon; false when the entry is not an object.
bool ReadEqpFields(const Json& j, std::string_view where, EqpAttr& e) {
    if (!j.is_object()) {
        Repaired(where, TypeOf(j) + ", not an item; dropped");
        return false;
    }
    // Only an entry that is no object is dropped; from here on each field is mended by itself, so
    // an item with a bad or missing id is kept with an empty one.
    e.id = ReadString(Member(j, "id"), Field(where, "id"), "");
    e.uid = ReadString(Member(j, "uid"), Field(where, "uid"), "");
    e.lv = ReadInt(Member(j, "lv"), Field(where, "lv"), 1, 1, EqpAttr::EQP_MAX_LV);
    e.q = ReadInt(Member(j, "q"), Field(where, "q"), 1, std::numeric_limits<int>::min(),
                  std::numeric_limits<int>::max());
    // An item out of the loadout is safer than one in a slot it never had.
    const Json* pos = Member(j, "pos");
    // pos doesn't go through ReadInt because clamping would equip the item: a saved 12 would
    // become the last position and could clash with the item there. An absent pos leaves -1
    // without a log line.
    e.pos = -1;
    if (pos) {
        if (!pos->is_number_integer()) {
            Repaired(Field(where, "pos"), TypeOf(*pos) + ", not an integer; set to -1");
        } else {
            const std::int64_t p = Int64Of(*pos);
            if (p < -1 || p >= kPosCount)
                Repaired(Field(where, "pos"), std::to_string(p) + " outside -1..7; set to -1");
            else
                e.pos = static_cast<int>(p);
        }
    }
    e.isNew = ReadBool(Member(j, "isNew"), Field(where, "isNew"), false);
    e.isShopItem = ReadBool(Member(j, "isShopItem"), Field(where, "isShopItem"), false);
    // An absent hasStock means true, unlike the other two flags. ReadWpnText sets the same
    // defaults.
    e.hasStock = ReadBool(Member(j, "hasStock"), Field(where, "hasStock"), true);
    return true;
}

// Two items of one kind in one position: the later one leaves the loadout.
template <class T>
void FreeSharedPositions(std::vector<std::shared_ptr<T>>& list, std::string_view where) {
    // owner[p] is the list index of the first item found in position p, or -1. The entries must be
    // non-null with pos already within -1..kPosCount-1, since pos is used as an index. With items
    // 4 and 9 both at position 2, item 4 keeps it and item 9 goes to -1.
    std::array<int, kPosCount> owner;
    owner.fill(-1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int p = list[i]->pos;
        if (p < 0) continue;
        int& o = owner[static_cast<std::size_t>(p)];
        if (o < 0) {
            o = static_cast<int>(i);
            continue;
        }
        Repaired(Field(At(where, i), "pos"), std::to_string(p) + " already held by " +
                                                 At(where, static_cast<std::size_t>(o)) + "; set to -1");
        list[i]->pos = -1;
    }
}

}  // namespace

namespace {
// Returns a reference to the pointer itself, so that RepairSummary can both read and replace it.
// Null means no summary is live and each repair is logged at once.
RepairSummary*& LiveSummary() {
    static RepairSummary* live = nullptr;
    return live;
}
// A repair as the log shows it; a value of a huge damaged entry is cut.
std::string RepairText(std::string_view where, std::string_view what) {
    constexpr std::size_t kMax = 160;
    std::string s = Str(where) + ": " + Str(what);
    if (s.size() > kMax) s = s.substr(0, kMax) + "...";
    return s;
}
}  // namespace

// Both parts are only read during the call; a summary keeps its own composed text, so callers may
// pass temporaries.
void Repaired(std::string_view where, std::string_view what) {
    if (RepairSummary* sum = LiveSummary()) {
        sum->Add(where, what);
        return;
    }
    log::Warn("[SaveMgr] " + RepairText(where, what));
}

// outer_ takes the summary that was live before the body replaces it, which lets summaries nest.
// While the inner one lives it gets all the repairs, and it doesn't pass them on to the outer one.
RepairSummary::RepairSummary(std::string category) : category_(std::move(category)), outer_(LiveSummary()) {
    LiveSummary() = this;
}

// Puts the outer summary back first, then reports. Summaries must therefore end in the reverse
// order of their creation, as scoped locals do. No repairs log nothing, and a single one is logged
// as if there were no summary.
RepairSummary::~RepairSummary() {
    LiveSummary() = outer_;
    if (count_ == 0) return;
    if (count_ == 1) {
        log::Warn("[SaveMgr] " + shown_[0]);
        return;
    }
    std::string line = "[SaveMgr] " + category_ + ": " + std::to_string(count_) + " repairs, " +
                       std::to_string(dropped_) + (dropped_ == 1 ? " entry" : " entries") + " dropped: ";
    for (std::size_t i = 0; i < shown_.size(); ++i) line += (i ? " | " : "") + shown_[i];
    // shown_ stops growing at kShown while count_ goes on, so the difference is the number of
    // repairs left out of the line.
    if (count_ > shown_.size()) line += " | and " + std::to_string(count_ - shown_.size()) + " more";
    log::Warn(line);
}

void RepairSummary::Add(std::string_view where, std::string_view what) {
    ++count_;
    // The wording of a repair carries meaning here: a text ending in "dropped" (7 letters) counts
    // as a lost entry, so "mod dropped" counts and "set to -1" doesn't. Keep that ending when
    // changing a message. The length test comes first because size() - 7 would wrap on a shorter
    // text.
    if (what.size() >= 7 && what.substr(what.size() - 7) == "dropped") ++dropped_;
    if (shown_.size() < kShown) shown_.push_back(RepairText(where, what));
}

// A wrong type gives def, but a number out of range gives the nearer bound: with 1..50 and def 1,
// a saved 80 reads as 50 and a text as 1. A number written with a fraction, such as 5.0, is no
// integer here and also gives def. def itself isn't checked against the range.
int ReadInt(const Json* j, std::string_view where, int def, int lo, int hi) {
    if (!j) return def;
    if (!j->is_number_integer()) {
        Repaired(where, TypeOf(*j) + ", not an integer; set to " + std::to_string(def));
        return def;
    }
    const std::int64_t v = Int64Of(*j);
    if (v < lo || v > hi) {
        const int fixed = v < lo ? lo : hi;
        Repaired(where, std::to_string(v) + " outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                            "; set to " + std::to_string(fixed));
        return fixed;
    }
    return static_cast<int>(v);
}

float ReadFloat(const Json* j, std::string_view where, float def, float lo, float hi) {
    if (!j) return def;
    if (!j->is_number()) {
        Repaired(where, TypeOf(*j) + ", not a number; set to " + FloatStr(def));
        return def;
    }
    // The range is tested on the double, before narrowing, so a value too large for a float is
    // clamped to hi and never cast.
    const double v = j->get<double>();
    if (v < lo || v > hi) {
        const float fixed = v < lo ? lo : hi;
        Repaired(where, FloatStr(v) + " outside " + FloatStr(lo) + ".." + FloatStr(hi) + "; set to " +
                            FloatStr(fixed));
        return fixed;
    }
    return static_cast<float>(v);
}

bool ReadBool(const Json* j, std::string_view where, bool def) {
    if (!j) return def;
    // Numbers aren't taken as flags: a saved 1 is logged and gives def.
    if (!j->is_boolean()) {
        Repaired(where, TypeOf(*j) + ", not a boolean; set to " + (def ? "true" : "false"));
        return def;
    }
    return j->get<bool>();
}

std::string ReadString(const Json* j, std::string_view where, const std::string& def) {
    if (!j) return def;
    if (!j->is_string()) {
        Repaired(where, TypeOf(*j) + ", not a text; set to \"" + def + "\"");
        return def;
    }
    return j->get<std::string>();
}

// --- writers ----------------------------------------------------------------------------

Json ArmToJson(const ArmAttr& arm) {
    return EqpFields(arm);
}

// val is stored beside modID and lv, so a load gets back the value the weapon had and needn't work
// it out from the level.
Json WpnToJson(const WpnAttr& wpn) {
    Json j = EqpFields(wpn);
    j["fav"] = wpn.fav;
    Json mods = Json::array();
    for (const ModAttr& m : wpn.modList) {
        Json mod(Json::value_t::object);
        mod["modID"] = m.modID;
        mod["lv"] = m.lv;
        mod["val"] = m.val;
        mods.push_back(std::move(mod));
    }
    j["modList"] = std::move(mods);
    return j;
}

// Null entries are left out, so indexes in the saved list can be lower than those in the
// inventory's list.
Json ArmListToJson(const std::vector<std::shared_ptr<ArmAttr>>& list) {
    Json j = Json::array();
    for (const auto& a : list)
        if (a) j.push_back(ArmToJson(*a));
    return j;
}

Json WpnListToJson(const std::vector<std::shared_ptr<WpnAttr>>& list) {
    Json j = Json::array();
    for (const auto& w : list)
        if (w) j.push_back(WpnToJson(*w));
    return j;
}

namespace {

// WpnToJson(wpn) written over an entry of the old list; an entry of another shape (from a
// file with other members) is made afresh.
void WriteWpn(Json& j, const WpnAttr& wpn) {
    // kMembers must equal the number of members WpnToJson writes, and kModMembers that of one mod.
    // contains comes before j["modList"] because operator[] would insert a missing key.
    constexpr std::size_t kMembers = 10, kModMembers = 3;
    if (!j.is_object() || j.size() != kMembers || !j.contains("modList") || !j["modList"].is_array()) {
        j = WpnToJson(wpn);
        return;
    }
    j["id"] = wpn.id;
    j["uid"] = wpn.uid;
    j["lv"] = wpn.lv;
    j["q"] = wpn.q;
    j["pos"] = wpn.pos;
    j["isNew"] = wpn.isNew;
    j["isShopItem"] = wpn.isShopItem;
    j["hasStock"] = wpn.hasStock;
    j["fav"] = wpn.fav;
    // Assigning to an absent name adds it. An old entry of ten members with another name in place
    // of "fav" has eleven by now, and is rebuilt so that the stray name doesn't stay in the save.
    if (j.size() != kMembers) {  // one of them was not there
        j = WpnToJson(wpn);
        return;
    }
    Json::array_t& mods = j["modList"].get_ref<Json::array_t&>();
    // Growing the list adds JSON nulls, which the object test in the loop turns into empty
    // objects; shrinking cuts the mods the weapon no longer has.
    mods.resize(wpn.modList.size());
    for (std::size_t i = 0; i < mods.size(); ++i) {
        const ModAttr& m = wpn.modList[i];
        Json& mod = mods[i];
        if (!mod.is_object() || mod.size() != kModMembers) mod = Json(Json::value_t::object);
        mod["modID"] = m.modID;
        mod["lv"] = m.lv;
        mod["val"] = m.val;
        // The same check as for the weapon: more than three members means that a stray name was
        // there.
        if (mod.size() != kModMembers) mod = Json{{"modID", m.modID}, {"lv", m.lv}, {"val", m.val}};
    }
}

}  // namespace

// Writes over the tree of an earlier save to reuse its entries and their memory. Entries are
// matched by place and not by uid, which is sound because WriteWpn sets each member anew.
void WriteWpnList(Json& into, const std::vector<std::shared_ptr<WpnAttr>>& list) {
    if (!into.is_array()) into = Json::array();
    Json::array_t& out = into.get_ref<Json::array_t&>();
    std::size_t n = 0;
    for (const auto& w : list) {
        if (!w) continue;
        if (n < out.size())
            WriteWpn(out[n], *w);
        else
            out.push_back(WpnToJson(*w));
        // n counts the weapons written and not the places in list, so a null weapon leaves no gap.
        // The resize after the loop then cuts entries left from a longer old list.
        ++n;
    }
    out.resize(n);
}

Json MapInfosToJson(const std::vector<MapInfo>& list) {
    Json j = Json::array();
    // Statuses are saved by name, so the enum's values can be reordered without harm, but a
    // renamed status makes ReadMapInfos drop the nodes saved with the old name.
    for (const MapInfo& m : list) j.push_back(Json{{"id", m.id}, {"status", EnumName(m.status)}});
    return j;
}

Json AreaStatusToJson(const std::vector<AreaStatus>& list) {
    Json j = Json::array();
    for (AreaStatus s : list) j.push_back(EnumName(s));
    return j;
}

// A list of [name, value] pairs keeps the dictionary's order in the file. It also means a name can
// occur twice in a damaged save, which ReadShardDict has to settle.
Json ShardDictToJson(const OrderedDict<std::string, int>& dict) {
    Json j = Json::array();
    for (const auto& [key, val] : dict) j.push_back(Json::array({key, val}));
    return j;
}

Json ShardSetsToJson(const std::array<ShardSet, kSetCount>& sets) {
    Json j = Json::array();
    for (const ShardSet& s : sets) j.push_back(Json{{"shardIDs", s.shardIDs}});
    return j;
}

// --- readers ----------------------------------------------------------------------------

std::vector<std::shared_ptr<ArmAttr>> ReadArmList(const Json* j) {
    std::vector<std::shared_ptr<ArmAttr>> out;
    const Json* list = ReadList(j, "ARM_LIST");
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto arm = std::make_shared<ArmAttr>();
        // Entries that can't be read are left out before FreeSharedPositions runs, so they hold no
        // position against a good item.
        if (ReadEqpFields((*list)[i], At("ARM_LIST", i), *arm)) out.push_back(std::move(arm));
    }
    FreeSharedPositions(out, "ARM_LIST");
    return out;
}

std::vector<std::shared_ptr<WpnAttr>> ReadWpnList(const Json* j) {
    std::vector<std::shared_ptr<WpnAttr>> out;
    const Json* list = ReadList(j, "WPN_LIST");
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const std::string where = At("WPN_LIST", i);
        auto wpn = std::make_shared<WpnAttr>();
        if (!ReadEqpFields(e, where, *wpn)) continue;
        // From here on a fault costs only the field or the mod, not the weapon.
        wpn->fav = ReadInt(Member(e, "fav"), Field(where, "fav"), 0, 0, 1);
        if (const Json* mods = ReadList(Member(e, "modList"), Field(where, "modList"))) {
            for (std::size_t k = 0; k < mods->size(); ++k) {
                const Json& m = (*mods)[k];
                const std::string mw = At(Field(where, "modList"), k);
                if (!m.is_object()) {
                    Repaired(mw, TypeOf(m) + ", not a mod; dropped");
                    continue;
                }
                const Json* id = Member(m, "modID");
                std::optional<ModType> type;
                // An absent name is reported here because ReadEnumName needs a value to look at.
                // Either way type stays empty and only this mod is skipped.
                if (!id)
                    Repaired(Field(mw, "modID"), "missing; mod dropped");
                else
                    type = ReadEnumName<ModType>(*id, Field(mw, "modID"), "mod dropped");
                if (!type) continue;
                ModAttr mod;
                mod.modID = EnumName(*type);
                mod.modType = *type;
                mod.lv = ReadInt(Member(m, "lv"), Field(mw, "lv"), 0, 0, EqpAttr::EQP_MAX_LV);
                mod.val = ReadInt(Member(m, "val"), Field(mw, "val"), 0, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max());
                wpn->modList.push_back(std::move(mod));
            }
        }
        out.push_back(std::move(wpn));
    }
    FreeSharedPositions(out, "WPN_LIST");
    return out;
}

namespace {

using storage::JsonCursor;

// Refuses a value out of range where ReadInt would clamp it, so that the strict reader never
// changes a value in silence.
std::optional<int> IntIn(JsonCursor& in, std::int64_t lo, std::int64_t hi) {
    const std::optional<std::int64_t> v = in.Int();
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return static_cast<int>(*v);
}

// A backslash marks an escape that is still undecoded in the text, so such a string is refused and
// not stored raw.
std::optional<std::string> PlainString(JsonCursor& in) {
    const std::optional<std::string_view> s = in.String();
    if (!s || s->find('\\') != std::string_view::npos) return std::nullopt;
    return std::string(*s);
}

// Runs read(name) for each member of an object, each name at most once among `names`.
template <std::size_t N, class Read>
bool ReadMembers(JsonCursor& in, const std::array<std::string_view, N>& names, Read read) {
    if (!in.Take('{')) return false;
    if (in.Take('}')) return true;
    // One bit per name, so N must not exceed the bits of an unsigned. For a weapon "lv" is index 2
    // and sets bit 4; a second "lv" finds the bit set and ends the read. Members may come in any
    // order, and absent ones aren't reported: the caller sets defaults beforehand or checks for
    // itself.
    unsigned seen = 0;
    do {
        const std::optional<std::string_view> name = in.String();
        if (!name || !in.Take(':')) return false;
        std::size_t k = 0;
        while (k < N && names[k] != *name) ++k;
        if (k == N || (seen >> k & 1u)) return false;
        seen |= 1u << k;
        if (!read(k)) return false;
    } while (in.Take(','));
    return in.Take('}');
}

bool ReadModText(JsonCursor& in, std::vector<ModAttr>& mods) {
    static constexpr std::array<std::string_view, 3> kNames = {"modID", "lv", "val"};
    ModAttr mod;
    bool named = false;
    const bool ok = ReadMembers(in, kNames, [&](std::size_t k) {
        if (k == 0) {
            const std::optional<std::string> id = PlainString(in);
            const std::optional<ModType> type = id ? EnumFromName<ModType>(*id) : std::nullopt;
            if (!type) return false;
            mod.modID = EnumName(*type);
            mod.modType = *type;
            named = true;
            return true;
        }
        const std::optional<int> v =
            k == 1 ? IntIn(in, 0, EqpAttr::EQP_MAX_LV)
                   : IntIn(in, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!v) return false;
        (k == 1 ? mod.lv : mod.val) = *v;
        return true;
    });
    // ReadMembers accepts an object without "modID", so named makes sure the mod has a type before
    // it joins the list.
    if (!ok || !named) return false;
    mods.push_back(std::move(mod));
    return true;
}

bool ReadWpnText(JsonCursor& in, WpnAttr& w) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "id", "uid", "lv", "q", "pos", "isNew", "isShopItem", "hasStock", "fav", "modList"};
    // The tree reader's defaults for a field left out.
    w.id.clear();
    w.uid.clear();
    w.lv = 1;
    w.q = 1;
    w.pos = -1;
    w.isNew = false;
    w.isShopItem = false;
    w.hasStock = true;
    w.fav = 0;
    // The case numbers are indexes into kNames, so the two must change together; the default case
    // takes lv (2), q (3), pos (4) and fav (8). On failure w is left half filled and the caller
    // has to discard it.
    return ReadMembers(in, kNames, [&](std::size_t k) {
        switch (k) {
            case 0:
            case 1: {
                std::optional<std::string> s = PlainString(in);
                if (s) (k == 0 ? w.id : w.uid) = std::move(*s);
                // Moving the text out doesn't empty the optional, so this still tells whether the
                // string was read.
                return s.has_value();
            }
            case 5:
            case 6:
            case 7: {
                const std::optional<bool> b = in.Bool();
                if (b) (k == 5 ? w.isNew : k == 6 ? w.isShopItem : w.hasStock) = *b;
                return b.has_value();
            }
            case 9: {
                if (!in.Take('[')) return false;
                if (in.Take(']')) return true;
                do {
                    if (!ReadModText(in, w.modList)) return false;
                } while (in.Take(','));
                return in.Take(']');
            }
            default: {
                const std::optional<int> v =
                    k == 2   ? IntIn(in, 1, EqpAttr::EQP_MAX_LV)
                    : k == 3 ? IntIn(in, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                    : k == 4 ? IntIn(in, -1, kPosCount - 1)
                             : IntIn(in, 0, 1);
                if (!v) return false;
                (k == 2 ? w.lv : k == 3 ? w.q : k == 4 ? w.pos : w.fav) = *v;
                return true;
            }
        }
    });
}

}  // namespace

// Gives a list only when the whole text has the expected form. Any unknown or repeated name, value
// out of range, escape or text after the list gives nullopt. No repair has been logged by then, so
// the same text can still go through ReadWpnList without double reports.
std::optional<std::vector<std::shared_ptr<WpnAttr>>> ReadWpnListText(std::string_view text) {
    JsonCursor in(text);
    std::vector<std::shared_ptr<WpnAttr>> out;
    if (!in.Take('[')) return std::nullopt;
    if (!in.Take(']')) {
        do {
            auto wpn = std::make_shared<WpnAttr>();
            if (!ReadWpnText(in, *wpn)) return std::nullopt;
            out.push_back(std::move(wpn));
        } while (in.Take(','));
        if (!in.Take(']')) return std::nullopt;
    }
    if (!in.AtEnd()) return std::nullopt;
    // Runs only once the read has succeeded. It is the one mending step here, and the same one
    // ReadWpnList ends with.
    FreeSharedPositions(out, "WPN_LIST");
    return out;
}

std::vector<MapInfo> ReadMapInfos(const Json* j) {
    std::vector<MapInfo> out;
    const Json* list = ReadList(j, "MAP_INFOS");
    if (!list) return out;
    std::unordered_set<std::string> seen;
    // A dropped node comes back from the map table with its first status.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const std::string where = At("MAP_INFOS", i);
        if (!e.is_object()) {
            Repaired(where, TypeOf(e) + ", not a map node; dropped");
            continue;
        }
        const Json* id = Member(e, "id");
        if (!id || !id->is_string()) {
            Repaired(Field(where, "id"),
                     (id ? TypeOf(*id) + ", not a text" : std::string("missing")) + "; node dropped");
            continue;
        }
        const Json* st = Member(e, "status");
        std::optional<MapStatus> status;
        if (!st)
            Repaired(Field(where, "status"), "missing; node dropped");
        else
            status = ReadEnumName<MapStatus>(*st, Field(where, "status"), "node dropped");
        if (!status) continue;
        MapInfo m;
        m.id = id->get<std::string>();
        m.status = *status;
        // The id is noted only after the id and the status have both proved readable. A damaged
        // entry thus doesn't block a good one with the same id later in the list; of two good ones
        // the first is kept.
        if (!seen.insert(m.id).second) {
            Repaired(where, "\"" + m.id + "\" saved twice; dropped");
            continue;
        }
        out.push_back(std::move(m));
    }
    return out;
}

// An area is known only by its place in the list, so a bad entry becomes Close and isn't dropped;
// dropping it would shift the later areas onto the wrong status.
std::vector<AreaStatus> ReadAreaStatus(const Json* j) {
    std::vector<AreaStatus> out;
    const Json* list = ReadList(j, "AREA_STATUS");
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto s = ReadEnumName<MapStatus>((*list)[i], At("AREA_STATUS", i), "set to Close");
        out.push_back(s.value_or(MapStatus::Close));
    }
    return out;
}

OrderedDict<std::string, int> ReadShardDict(const Json* j) {
    OrderedDict<std::string, int> out;
    const Json* list = ReadList(j, "SHARD_DICT");
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const std::string where = At("SHARD_DICT", i);
        if (!e.is_array() || e.size() != 2 || !e[1].is_number_integer()) {
            Repaired(where, "not a [mod name, value] pair; dropped");
            continue;
        }
        auto type = ReadEnumName<ModType>(e[0], where, "dropped");
        if (!type) continue;
        // The value is known to be an integer by now, so ReadInt can only clamp it to the range of
        // int.
        const int val =
            ReadInt(&e[1], where, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        const std::string key = EnumName(*type);
        if (const int* old = out.Find(key)) {
            // The dictionary keeps the best value held.
            Repaired(where, "\"" + key + "\" saved twice; the higher value kept");
            // The order in the file doesn't matter: 3 then 5, and 5 then 3, both end as 5.
            if (val > *old) out.Set(key, val);
            continue;
        }
        out.Set(key, val);
    }
    return out;
}

std::array<ShardSet, kSetCount> ReadShardSets(const Json* j) {
    std::array<ShardSet, kSetCount> out{};
    const Json* list = ReadList(j, "SHARD_SET");
    if (!list) return out;
    if (list->size() != static_cast<std::size_t>(kSetCount)) {
        Repaired("SHARD_SET", LengthFix(list->size(), static_cast<std::size_t>(kSetCount)));
    }
    // Sets past kSetCount are ignored, and those the file lacks keep the empty state out was made
    // with. A bad set is skipped in place, so the later ones keep their index.
    const std::size_t n = std::min(list->size(), static_cast<std::size_t>(kSetCount));
    for (std::size_t s = 0; s < n; ++s) {
        const Json& e = (*list)[s];
        const std::string where = At("SHARD_SET", s);
        const Json* ids = e.is_object() ? Member(e, "shardIDs") : nullptr;
        if (!ids || !ids->is_array()) {
            Repaired(where, "no list of shard ids; set to an empty set");
            continue;
        }
        std::vector<std::string> v;
        for (std::size_t k = 0; k < ids->size(); ++k)
            v.push_back(ReadString(&(*ids)[k], At(Field(where, "shardIDs"), k), ""));
        // Must come before the copy at the end of the loop, which writes v.size() ids into the
        // set's fixed slots.
        FitLength(v, static_cast<std::size_t>(ShardSet::SlotCount), std::string(), Field(where, "shardIDs"));
        // One shard fills one slot.
        std::unordered_set<std::string> used;
        for (std::size_t k = 0; k < v.size(); ++k) {
            // Empty ids are passed over before the insert, since many slots may be empty at once.
            // For "A", "", "A" the third slot is cleared and the first keeps the shard; clearing
            // instead of erasing keeps the other shards in their slots.
            if (v[k].empty() || used.insert(v[k]).second) continue;
            Repaired(At(Field(where, "shardIDs"), k), "\"" + v[k] + "\" already in this set; slot emptied");
            v[k].clear();
        }
        std::copy(v.begin(), v.end(), out[s].shardIDs.begin());
    }
    return out;
}

std::array<int, 2> ReadStoneNum(const Json* j) {
    std::array<int, 2> out{};
    const Json* list = ReadList(j, "STONE_NUM");
    if (!list) return out;
    std::vector<int> v;
    // Each number is mended before the length is: [-3] becomes [0] and then [0, 0], with two
    // repairs logged.
    for (std::size_t i = 0; i < list->size(); ++i)
        v.push_back(ReadInt(&(*list)[i], At("STONE_NUM", i), 0, 0, std::numeric_limits<int>::max()));
    FitLength(v, out.size(), 0, "STONE_NUM");
    std::copy(v.begin(), v.end(), out.begin());
    return out;
}

// An id saved twice merges silently in the set, as only its presence counts. TransactionIdsToJson
// writes the ids back in sorted order.
std::set<std::string> ReadTransactionIds(const Json* j) {
    std::set<std::string> out;
    const Json* list = ReadList(j, "IAP_CONSUMED");
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        if (e.is_string())
            out.insert(e.get<std::string>());
        else
            Repaired(At("IAP_CONSUMED", i), TypeOf(e) + ", not a transaction id; dropped");
    }
    return out;
}

Json TransactionIdsToJson(const std::set<std::string>& ids) {
    Json out = Json::array();
    for (const std::string& id : ids) out.push_back(id);
    return out;
}

std::vector<int> ReadTaskFlags(const Json* j) {
    // The first layer at 0 and the rest at -1 is the state for a save without flags.
    std::vector<int> def(static_cast<std::size_t>(kTaskLayerCount), -1);
    def[0] = 0;
    if (!j) return def;
    const Json* list = ReadList(j, "TASK_FLAGS");
    if (!list) return def;
    // An empty list can't be left to FitLength: padding with -1 would leave the first layer closed
    // too. A short list is padded, so [2, 0] keeps both values and the other layers get -1.
    if (list->empty()) {
        Repaired("TASK_FLAGS", "empty; set to the first layer open");
        return def;
    }
    std::vector<int> v;
    for (std::size_t i = 0; i < list->size(); ++i)
        v.push_back(ReadInt(&(*list)[i], At("TASK_FLAGS", i), -1, -1, kTaskReturnCount));
    FitLength(v, static_cast<std::size_t>(kTaskLayerCount), -1, "TASK_FLAGS");
    return v;
}

// Every doubt ends as true: an absent list, a bad entry and a missing tail all read as in stock.
// where is the key the caller read, used only for the log lines.
std::vector<bool> ReadStockFlags(const Json* j, std::string_view where) {
    std::vector<bool> v;
    const Json* list = ReadList(j, where);
    if (!list) return std::vector<bool>(static_cast<std::size_t>(kStockCount), true);
    for (std::size_t i = 0; i < list->size(); ++i) v.push_back(ReadBool(&(*list)[i], At(where, i), true));
    FitLength(v, static_cast<std::size_t>(kStockCount), true, where);
    return v;
}

}  // namespace ad::saveform
