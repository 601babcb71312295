#pragma once
// A class's own name for log lines ("GameMgr" for ad::GameMgr), from the compiler's type info.
#include <string>
#include <string_view>
#include <typeinfo>

namespace ad {

namespace detail {
std::string ShortTypeName(const char* mangled);
}  // namespace detail

template <class T>
std::string_view TypeNameOf() {
    static const std::string name = detail::ShortTypeName(typeid(T).name());
    return name;
}

}  // namespace ad
