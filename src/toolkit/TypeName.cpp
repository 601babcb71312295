/*
 * Turns a compiler's type name into the bare class name, falling back to the raw name when
 * demangling fails.
 */
#include "toolkit/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ad::detail {

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // Drop the namespaces of the class itself, not those inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // "ad::Pool<ad::FxObj>" gives "Pool<ad::FxObj>": the inner "::" sits at depth 1.
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

}  // namespace ad::detail
