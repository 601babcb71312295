#pragma once
// Enums that know their own names. C++ has no reflection, so AD_ENUM keeps the
// enumerator text next to the enum:
//
//   AD_ENUM(MapStatus, Hide, Unknown, Close, Open, Clear)
//
// gives `enum class MapStatus : int`, and EnumTypeName<MapStatus>() == "MapStatus",
// EnumName(MapStatus::Clear) == "Clear", EnumCount<MapStatus>() == 5,
// EnumFromName<MapStatus>("Open") == MapStatus::Open. Explicit integer values
// (`A = 4`) are allowed; later enumerators count on from them as in C++.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ad {

class EnumInfo {
  public:
    EnumInfo(const char* typeName, const char* enumerators);

    std::string_view typeName() const { return typeName_; }
    int count() const { return static_cast<int>(names_.size()); }
    // Name by declaration position.
    std::string_view nameAt(int index) const { return names_[static_cast<std::size_t>(index)]; }
    int valueAt(int index) const { return values_[static_cast<std::size_t>(index)]; }
    // Name of a value; empty when no enumerator has it.
    std::string_view nameOf(int value) const;
    std::optional<int> valueOf(std::string_view name) const;  // exact, case-sensitive

  private:
    std::string typeName_;
    std::vector<std::string> names_;
    std::vector<int> values_;
};

template <class E>
const EnumInfo& EnumInfoOf() {
    return AdEnumInfo(static_cast<E*>(nullptr));
}

template <class E>
std::string_view EnumTypeName() {
    return EnumInfoOf<E>().typeName();
}

template <class E>
int EnumCount() {
    return EnumInfoOf<E>().count();
}

template <class E>
std::string EnumName(E v) {
    return std::string(EnumInfoOf<E>().nameOf(static_cast<int>(v)));
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    auto v = EnumInfoOf<E>().valueOf(name);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

// Values in declaration order.
template <class E>
std::vector<E> EnumValues() {
    const EnumInfo& info = EnumInfoOf<E>();
    std::vector<E> out;
    out.reserve(static_cast<std::size_t>(info.count()));
    for (int i = 0; i < info.count(); ++i) out.push_back(static_cast<E>(info.valueAt(i)));
    return out;
}

}  // namespace ad

#define AD_ENUM(Name, ...)                                     \
    enum class Name : int { __VA_ARGS__ };                     \
    inline const ::ad::EnumInfo& AdEnumInfo(Name*) {           \
        static const ::ad::EnumInfo info(#Name, #__VA_ARGS__); \
        return info;                                           \
    }
