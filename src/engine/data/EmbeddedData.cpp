/*
 * Looks files up by exact name in a generated table, walking it from the start on every call, so
 * the first of two equal names wins.
 */
#include "engine/data/EmbeddedData.h"

#include <utility>

namespace ad::data {

// Defined in the generated embedded_data.cpp.
std::pair<std::string_view, std::string_view> const* Files(std::size_t& count);

std::string_view Find(std::string_view name) {
    std::size_t n = 0;
    auto* files = Files(n);
    for (std::size_t i = 0; i < n; ++i)
        if (files[i].first == name) return files[i].second;
    return {};
}

// Tells an embedded but empty file from a missing one, which look the same through Find.
bool Has(std::string_view name) {
    std::size_t n = 0;
    auto* files = Files(n);
    for (std::size_t i = 0; i < n; ++i)
        if (files[i].first == name) return true;
    return false;
}

std::vector<std::string> Names() {
    std::size_t n = 0;
    auto* files = Files(n);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.emplace_back(files[i].first);
    return out;
}

}  // namespace ad::data
