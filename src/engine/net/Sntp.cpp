/*
 * Asks a time server for the time over UDP and turns its answer into Unix milliseconds. QuerySntp
 * fixes one deadline at the start, then spends it on the name lookup, which runs on a detached
 * thread, and on the wait for the reply. Building the request, checking the reply and converting
 * its timestamp are separate functions that touch no socket and work on plain values. A failed
 * step ends the query with its reason in the result's error text.
 */
#include "engine/net/Sntp.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ad::net {
namespace {

// Each byte is widened before its shift, since a plain byte would become a signed int and overflow
// at 24 bits. Going byte by byte also makes the host's byte order and the pointer's alignment
// irrelevant.
std::uint32_t ReadBe32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Closes on every way out.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        // A socket that failed to open is held as -1 and has nothing to close.
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

SntpResult Fail(std::string why) {
    SntpResult r;
    r.error = std::move(why);
    return r;
}

// Describes the current errno, so it has to run before another system call can change it.
std::string Errno() {
    return std::strerror(errno);
}

}  // namespace

SntpPacket MakeSntpRequest(int version) {
    SntpPacket p{};
    // Only the low three bits of the version fit its field: 9 would go out as 1.
    p[0] = static_cast<std::uint8_t>(((version & 0x7) << 3) | 3);
    return p;
}

std::optional<SntpTimestamp> ParseSntpReply(const std::uint8_t* data, std::size_t size, std::string* why) {
    auto reject = [&](std::string reason) -> std::optional<SntpTimestamp> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // The size is settled first, as the reads below reach up to byte 47.
    if (!data || size != kSntpPacketSize)
        return reject("reply of " + std::to_string(size) + " bytes, not " + std::to_string(kSntpPacketSize));
    // The first byte packs two bits of leap indicator, three of version and three of mode: 0x24
    // reads as leap 0, version 4, mode 4.
    const int leap = data[0] >> 6;
    const int version = (data[0] >> 3) & 0x7;
    const int mode = data[0] & 0x7;
    const int stratum = data[1];
    if (mode != 4) return reject("reply mode " + std::to_string(mode) + ", not a server's (4)");
    if (version < 1 || version > 4)
        return reject("reply version " + std::to_string(version) + " outside 1 to 4");
    if (leap == 3) return reject("server not synchronised (leap indicator 3)");
    if (stratum < 1 || stratum > 15) return reject("stratum " + std::to_string(stratum) + " outside 1 to 15");
    SntpTimestamp t{ReadBe32(data + 40), ReadBe32(data + 44)};
    if (t.seconds == 0 && t.fraction == 0) return reject("transmit timestamp is zero");
    return t;
}

std::int64_t NtpToUnixMillis(SntpTimestamp t) {
    // Era 1 adds 2^32 seconds: a seconds field of 0 becomes 4294967296, which is 2085978496 in
    // Unix seconds. The fraction is scaled in 64 bits before the shift, so 0x80000000 gives 500
    // ms.
    const std::uint64_t era = (t.seconds & 0x80000000u) ? 0 : 1;
    const std::uint64_t seconds = (era << 32) + t.seconds;
    const std::uint64_t ms = seconds * 1000 + ((std::uint64_t{t.fraction} * 1000) >> 32);
    return static_cast<std::int64_t>(ms) - kNtpToUnixSeconds * 1000;
}

Ipv4Lookup ResolveIpv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    Ipv4Lookup out;
    if (const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); rc != 0 || !found) {
        out.error = rc != 0 ? ::gai_strerror(rc) : "no address";
        return out;
    }
    // The hints ask for AF_INET alone, so the first entry has the size and layout of a
    // sockaddr_in.
    sockaddr_in addr{};
    std::memcpy(&addr, found->ai_addr, sizeof addr);
    ::freeaddrinfo(found);
    out.address = ntohl(addr.sin_addr.s_addr);
    return out;
}

namespace {

// The lookup on a thread of its own, waited for until the deadline. The state is shared, so a
// lookup that answers after the query gave up writes into nothing the caller still holds.
Ipv4Lookup LookUpBy(const std::string& host, const Resolver& resolve,
                    std::chrono::steady_clock::time_point deadline, bool& timedOut) {
    struct Pending {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        Ipv4Lookup result;
    };
    // The thread captures copies of the host and the resolver, because it is detached and can
    // outlast this call and the caller's references.
    auto pending = std::make_shared<Pending>();
    try {
        std::thread([pending, host, resolve] {
            Ipv4Lookup r = resolve(host);
            std::lock_guard<std::mutex> lock(pending->m);
            pending->result = std::move(r);
            pending->done = true;
            pending->cv.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        // Not a timeout: the caller then goes on to report the error text returned here.
        timedOut = false;
        return Ipv4Lookup{std::nullopt, std::string("no thread for the lookup: ") + e.what()};
    }
    std::unique_lock<std::mutex> lock(pending->m);
    // The predicate covers a lookup that finished before the wait began, and wake-ups without a
    // result.
    timedOut = !pending->cv.wait_until(lock, deadline, [&] { return pending->done; });
    return timedOut ? Ipv4Lookup{} : std::move(pending->result);
}

}  // namespace

SntpResult QuerySntp(const std::string& host, int port, int timeoutMs, const Resolver& resolve, int version) {
    if (host.empty()) return Fail("no time server is set");
    if (port < 1 || port > 65535) return Fail("port " + std::to_string(port) + " outside 1 to 65535");
    using Clock = std::chrono::steady_clock;
    // A steady clock keeps the limit right even if the system time is changed during the query.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool lookupTimedOut = false;
    const Ipv4Lookup found =
        LookUpBy(host, resolve ? resolve : Resolver(ResolveIpv4), deadline, lookupTimedOut);
    if (lookupTimedOut)
        return Fail("cannot resolve " + host + ": no answer within " + std::to_string(timeoutMs) + " ms");
    if (!found.address) return Fail("cannot resolve " + host + ": " + found.error);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(*found.address);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));

    Fd sock(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (sock.get() < 0) {
        SntpResult r = Fail("cannot open a UDP socket: " + Errno());
        r.noSocket = true;
        return r;
    }
    // On a UDP socket this sends nothing. It fixes the peer, so datagrams from other addresses are
    // not delivered, and an unreachable port can show up as an error from a later call.
    if (::connect(sock.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
        return Fail("cannot reach " + host + ": " + Errno());

    SntpPacket buf = MakeSntpRequest(version);
    if (::send(sock.get(), buf.data(), buf.size(), 0) != static_cast<ssize_t>(buf.size()))
        return Fail("cannot send to " + host + ": " + Errno());

    // The same buffer takes the reply, so the request is wiped from it first.
    buf.fill(0);
    // The time left is worked out anew on each turn, so interrupted waits do not add up to more
    // than the deadline. Less than a whole millisecond left is cut to 0 and ends the query.
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Fail("no reply from " + host + " within " + std::to_string(timeoutMs) + " ms");
        pollfd p{sock.get(), POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail("waiting for " + host + ": " + Errno());
        if (n == 0) continue;  // the deadline check above ends it
        // A longer datagram (extension fields) is cut to its 48-byte header.
        const ssize_t got = ::recv(sock.get(), buf.data(), buf.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Fail("no reply from " + host + ": " + Errno());
        std::string why;
        const auto t = ParseSntpReply(buf.data(), static_cast<std::size_t>(got), &why);
        // The first datagram received decides the query; after a bad one there is no further wait.
        if (!t) return Fail("bad reply from " + host + ": " + why);
        SntpResult r;
        r.ok = true;
        r.unixMillis = NtpToUnixMillis(*t);
        return r;
    }
}

}  // namespace ad::net
