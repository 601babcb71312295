// Parsing a time server's reply: any bytes, any length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/Sntp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto t = ad::net::ParseSntpReply(data, size, &why);
    if (t) {
        const std::int64_t ms = ad::net::NtpToUnixMillis(*t);
        // Every accepted time lies between 1968 and 2104.
        if (ms < -63'158'400'000LL || ms > 4'294'967'296'000LL) std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    return 0;
}
