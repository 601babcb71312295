#pragma once
// One SNTP exchange over UDP (IPv4): a 48-byte client request, one reply, no retry.
//
//   ad::net::SntpResult r = ad::net::QuerySntp("pool.ntp.org", 123);   // blocks up to 3 s
//   if (r.ok) use(r.unixMillis); else log(r.error);
//
// A reply counts only when it is a whole 48-byte header from a server (mode 4, version 1 to
// 4) that is synchronised (stratum 1 to 15, leap indicator not 3) and carries a transmit
// timestamp;
// anything else is a failed query. Timestamps are read in the NTP era they fall in, so the
// count goes on past 2036-02-07.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ad::net {

inline constexpr std::size_t kSntpPacketSize = 48;
inline constexpr int kSntpTimeoutMs = 3000;
// Seconds from 1900-01-01 to 1970-01-01.
inline constexpr std::int64_t kNtpToUnixSeconds = 2'208'988'800;

using SntpPacket = std::array<std::uint8_t, kSntpPacketSize>;

// Leap indicator 0, version 3, mode 3 (client); everything else zero.
SntpPacket MakeSntpRequest();

struct SntpTimestamp {
    std::uint32_t seconds = 0;   // since the start of the era
    std::uint32_t fraction = 0;  // units of 2^-32 s
};

// The transmit timestamp of a valid reply; nothing (and the reason in `why`) otherwise.
std::optional<SntpTimestamp> ParseSntpReply(const std::uint8_t* data, std::size_t size,
                                            std::string* why = nullptr);

// Unix milliseconds of an NTP timestamp: seconds x 1000 plus the fraction's whole
// milliseconds. A seconds field with its top bit clear is taken as era 1 (from 2036).
std::int64_t NtpToUnixMillis(SntpTimestamp t);

struct SntpResult {
    bool ok = false;
    std::int64_t unixMillis = 0;
    std::string error;  // why it failed, for the log
};

// Resolves `host` (IPv4, first address), sends the request to `port` and waits up to
// `timeoutMs` for the reply.
SntpResult QuerySntp(const std::string& host, int port, int timeoutMs = kSntpTimeoutMs);

}  // namespace ad::net
