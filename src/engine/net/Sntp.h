#pragma once
// One SNTP exchange over UDP (IPv4): a 48-byte client request, one reply, no retry.
//
//   ad::net::SntpResult r = ad::net::QuerySntp("pool.ntp.org", 123);   // blocks up to 3 s
//   if (r.ok) use(r.unixMillis); else log(r.error);
//
// The 3 s cover the whole query, the name lookup included: the lookup runs on a thread of its
// own, and a lookup still unanswered at the deadline fails the query (its thread ends when the
// resolver gives up).
//
// A reply counts only when it is a whole 48-byte header from a server (mode 4, version 1 to
// 4) that is synchronised (stratum 1 to 15, leap indicator not 3) and carries a transmit
// timestamp;
// anything else is a failed query. Timestamps are read in the NTP era they fall in, so the
// count goes on past 2036-02-07.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ad::net {

inline constexpr std::size_t kSntpPacketSize = 48;
inline constexpr int kSntpTimeoutMs = 3000;
// Seconds from 1900-01-01 to 1970-01-01.
inline constexpr std::int64_t kNtpToUnixSeconds = 2'208'988'800;

using SntpPacket = std::array<std::uint8_t, kSntpPacketSize>;

// Leap indicator 0, the version (3 gives a first byte of 0x1B, 4 of 0x23), mode 3 (client);
// everything else zero.
SntpPacket MakeSntpRequest(int version = 3);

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
    std::string error;      // why it failed, for the log
    bool noSocket = false;  // it failed before anything was sent: no UDP socket could be opened
};

// A name lookup's answer: the first IPv4 address (host byte order), or why there is none.
struct Ipv4Lookup {
    std::optional<std::uint32_t> address;
    std::string error;
};
// Blocking; called on the query's lookup thread.
using Resolver = std::function<Ipv4Lookup(const std::string& host)>;
// The system's resolver (getaddrinfo, IPv4 only).
Ipv4Lookup ResolveIpv4(const std::string& host);

// Resolves `host` through `resolve` (empty: ResolveIpv4), sends the request (of `version`) to
// `port` and waits for the reply, all within `timeoutMs`.
SntpResult QuerySntp(const std::string& host, int port, int timeoutMs = kSntpTimeoutMs,
                     const Resolver& resolve = ResolveIpv4, int version = 3);

}  // namespace ad::net
