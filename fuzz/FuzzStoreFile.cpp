// Reading the simulated store's file of pending purchases: any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "monetization/SimStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const ad::SimStore::File f = ad::SimStore::ParseFile(text);
        // An accepted file leaves an id to issue, or says none is left, and never a spent one.
        if (f.next < 1) std::abort();
    } catch (const std::exception&) {
        // Refused: the store sets the file aside.
    }
    return 0;
}
