// Loading a save category file: parse, then read keys as every kind the game stores.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/KvStore.h"

namespace {

struct Mod {
    std::string modID;
    int lv = 0;
    float val = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Mod, modID, lv, val)
};
struct Wpn {
    std::string id, uid;
    int lv = 0, pos = -1;
    bool isNew = false;
    std::vector<Mod> modList;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Wpn, id, uid, lv, pos, isNew, modList)
};

template <class T>
void ReadEvery(const ad::storage::Json& obj) {
    for (const auto& [key, value] : obj.items()) {
        (void)key;
        (void)ad::storage::ReadAs<T>(value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto j = ad::storage::ParseCategory(text, &why);
    if (!j) return 0;
    ReadEvery<int>(*j);
    ReadEvery<unsigned>(*j);
    ReadEvery<std::int64_t>(*j);
    ReadEvery<float>(*j);
    ReadEvery<bool>(*j);
    ReadEvery<std::string>(*j);
    ReadEvery<std::vector<int>>(*j);
    ReadEvery<std::vector<bool>>(*j);
    ReadEvery<std::map<std::string, int>>(*j);
    for (const auto& [key, value] : j->items()) {
        (void)key;
        // A record list read back is written again on the next save.
        if (auto wpns = ad::storage::ReadAs<std::vector<Wpn>>(value)) (void)ad::storage::Json(*wpns).dump();
    }
    // A loaded category is written back on the next flush.
    (void)j->dump(-1, ' ', false, ad::storage::Json::error_handler_t::replace);
    return 0;
}
