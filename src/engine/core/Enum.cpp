/*
 * Parses the enumerator text that AD_ENUM captures into two parallel vectors, names and values, in
 * declaration order. Lookups are linear scans, and the views they return point into the stored
 * names, so they are valid as long as the EnumInfo lives.
 */
#include "engine/core/Enum.h"

#include <cctype>
#include <cstdlib>

namespace ad {
namespace {

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

EnumInfo::EnumInfo(const char* typeName, const char* enumerators) : typeName_(typeName) {
    std::string_view all(enumerators);
    int next = 0;
    while (!all.empty()) {
        std::size_t comma = all.find(',');
        std::string item = Trim(all.substr(0, comma));
        all = comma == std::string_view::npos ? std::string_view() : all.substr(comma + 1);
        if (item.empty()) continue;  // trailing comma
        std::size_t eq = item.find('=');
        // For "A = 4, B" this stores 4 for A and leaves next at 5 for B; base 0 also reads hex
        // such as 0x10.
        if (eq != std::string::npos) {
            next = static_cast<int>(std::strtol(Trim(item.substr(eq + 1)).c_str(), nullptr, 0));
            item = Trim(item.substr(0, eq));
        }
        names_.push_back(item);
        values_.push_back(next++);
    }
}

std::string_view EnumInfo::nameOf(int value) const {
    // When two enumerators share a value, the one declared first gives the name.
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (values_[i] == value) return names_[i];
    return {};
}

std::optional<int> EnumInfo::valueOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return values_[i];
    return std::nullopt;
}

}  // namespace ad
