/*
 * Tests the game's clocks against time servers that run on the loopback interface. A server thread
 * answers, spoils or withholds a reply; the code under test reaches it through the server address
 * held statically in TimeChecker, which the fixture sets again after its tests. The first part
 * checks the reply parser, the timestamp conversion and the blocking query behind OnlineClock and
 * TimeMgr. The later part drives NTPDate, whose request runs on a thread while scene frames
 * advance its wait. Tests that measure a wait use the steady clock, and frame lengths are given in
 * microseconds of scene time.
 */
#include "services/TimeMgr.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/Sntp.h"
#include "services/NTPDate.h"
#include "SntpResponder.h"

namespace ad {
namespace {

using net::SntpPacket;

// A one-shot SNTP server on 127.0.0.1 at a free port: answers the first request with
// what `reply` makes of it (nothing: stays silent), then ends. Waits at most `waitMs`.
class LoopbackSntp {
  public:
    using Reply = std::function<std::optional<std::vector<std::uint8_t>>(const SntpPacket& request)>;

    // The socket is bound before the constructor returns, so port() is valid at once and a request
    // sent before the thread reaches poll waits in the socket's queue.
    explicit LoopbackSntp(Reply reply, int waitMs = 6000) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads back which one it
        // chose.
        a.sin_port = 0;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, when fd_ is bound and the members declared after thread_ have been
        // initialised; the lambda uses both through this.
        thread_ = std::thread([this, reply = std::move(reply), waitMs] {
            pollfd p{fd_, POLLIN, 0};
            // A timeout or a poll error ends the thread with gotRequest_ still false.
            if (::poll(&p, 1, waitMs) != 1) return;
            SntpPacket req{};
            sockaddr_in from{};
            socklen_t flen = sizeof from;
            const ssize_t n =
                ::recvfrom(fd_, req.data(), req.size(), 0, reinterpret_cast<sockaddr*>(&from), &flen);
            // recvfrom cuts a longer datagram to the buffer, so it is a shorter one that is
            // dropped here.
            if (n != static_cast<ssize_t>(req.size())) return;
            // Stored before the atomic flag is raised: a test that has seen gotRequest() return
            // true can read request() without a data race.
            request_ = req;
            gotRequest_ = true;
            // The request is already recorded at this point, so a server that stays silent still
            // reports that it was asked.
            if (auto bytes = reply(req))
                ::sendto(fd_, bytes->data(), bytes->size(), 0, reinterpret_cast<sockaddr*>(&from), flen);
        });
    }
    // Joins before closing because the thread still uses fd_. If no request ever came, this blocks
    // until the poll runs out, at most waitMs after the thread began to wait.
    ~LoopbackSntp() {
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    bool gotRequest() const { return gotRequest_; }
    SntpPacket request() const { return request_; }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> gotRequest_{false};
    SntpPacket request_{};
};

// Writes v in network order, high byte first: 0x11223344 becomes 11 22 33 44. The vector is not
// grown, so at + 3 must lie inside it.
void PutBe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 24);
    b[at + 1] = static_cast<std::uint8_t>(v >> 16);
    b[at + 2] = static_cast<std::uint8_t>(v >> 8);
    b[at + 3] = static_cast<std::uint8_t>(v);
}

// A well-formed server reply: LI 0, version 3, mode 4, stratum 2.
std::vector<std::uint8_t> ServerReply(std::uint32_t seconds, std::uint32_t fraction) {
    std::vector<std::uint8_t> b(48, 0);
    // In binary 00 011 100: two bits of leap indicator, three of version, three of mode. The first
    // bytes used in the tests below split the same way.
    b[0] = 0x1C;
    b[1] = 2;
    // The transmit timestamp fills the last eight bytes: whole seconds at 40, the binary fraction
    // of a second at 44.
    PutBe32(b, 40, seconds);
    PutBe32(b, 44, fraction);
    return b;
}

// The lambda keeps its own copy of the bytes, so a temporary may be passed in, and it gives the
// same reply whatever the request holds.
LoopbackSntp::Reply Answer(std::vector<std::uint8_t> bytes) {
    return [bytes](const SntpPacket&) { return std::optional(bytes); };
}

class TimeMgrTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Server and resolver are static state that outlives a test. Left alone, the next query
        // would go to a loopback port already closed or to a resolver belonging to a finished
        // test.
        TimeChecker::SetServer("pool.ntp.org", 123);
        TimeChecker::SetResolver({});
    }
    void UseServer(const LoopbackSntp& s) { TimeChecker::SetServer("127.0.0.1", s.port()); }
};

// NTP seconds count from 1900, so 3913056000 - 2208988800 = 1704067200 in Unix time. The fraction
// 0x80000000 is half of 2^32, that is 500 ms: ntpTime keeps it, onlineTime holds whole seconds.
TEST_F(TimeMgrTest, QueryReadsTheTransmitTimestamp) {
    LoopbackSntp server(Answer(ServerReply(3913056000u, 0x80000000u)));
    UseServer(server);
    OnlineClock clock;
    int fired = 0;
    clock.OnTimeCheckDone.Subscribe([&] { ++fired; });
    ASSERT_TRUE(clock.UpdateOnlineTime());
    EXPECT_EQ(clock.onlineTime, 1704067200);  // 2024-01-01 00:00:00 UTC, the half second dropped
    EXPECT_EQ(TimeChecker::ntpTime, 1704067200500);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(clock.ServerCheckIsDone());
    // Checked with ASSERT because request() has a meaning only once the flag is set.
    ASSERT_TRUE(server.gotRequest());
    SntpPacket expected{};
    // In binary 00 011 011: version 3, mode 3 (client). The rest of the request must be zero.
    expected[0] = 0x1B;
    EXPECT_EQ(server.request(), expected);
}

TEST(SntpConversion, MillisecondsAndEras) {
    struct Row {
        std::uint32_t seconds, fraction;
        std::int64_t unixMillis;
        const char* what;
    };
    // Milliseconds are rounded down: one is 4294967.296 fraction units, so 4294968 gives 1 and
    // 0xFFFFFFFF gives 999. In these rows seconds with the top bit set belong to era 0, and those
    // with it clear to era 1, where 2^32 is added: 0 + 4294967296 - 2208988800 = 2085978496.
    const std::vector<Row> rows = {
        {3913056000u, 0x80000000u, 1704067200500, "2024-01-01 and a half second"},
        {2208988800u, 0, 0, "the Unix epoch"},
        {3913056000u, 0xFFFFFFFFu, 1704067200999, "a fraction just below a second"},
        {3913056000u, 4294968u, 1704067200001, "one millisecond"},
        {0xFFFFFFFFu, 0, 2085978495000, "the last second of era 0 (2036-02-07 06:28:15)"},
        {0u, 1, 2085978496000, "the first instant of era 1"},
        {123010304u, 0, 2208988800000, "2040-01-01 in era 1"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(net::NtpToUnixMillis({r.seconds, r.fraction}), r.unixMillis) << r.what;
    // Checked at compile time, so SwapEndianness must stay constexpr. The second value has its top
    // bit set, which a swap through signed shifts would smear over the result.
    static_assert(TimeChecker::SwapEndianness(0x11223344u) == 0x44332211u);
    static_assert(TimeChecker::SwapEndianness(0xFF000001u) == 0x010000FFu);
}

TEST(SntpReply, MalformedRepliesAreRejected) {
    struct Row {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Each entry breaks one property of a reply that is otherwise good. In the first byte, 0x1D is
    // mode 5, 0x2C is 00 101 100 (version 5), and 0xDC is 11 011 100, leap indicator 3, which
    // means the server's clock is not synchronised.
    const std::vector<Row> rows = {
        {"short", [](auto& b) { b.resize(40); }},
        {"one byte short", [](auto& b) { b.resize(47); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"too long", [](auto& b) { b.resize(49); }},
        {"client mode", [](auto& b) { b[0] = 0x1B; }},
        {"broadcast mode", [](auto& b) { b[0] = 0x1D; }},
        {"version 0", [](auto& b) { b[0] = 0x04; }},
        {"version 5", [](auto& b) { b[0] = 0x2C; }},
        {"version 7", [](auto& b) { b[0] = 0x3C; }},
        {"stratum 0 (kiss of death)", [](auto& b) { b[1] = 0; }},
        {"stratum 16", [](auto& b) { b[1] = 16; }},
        {"unsynchronised", [](auto& b) { b[0] = 0xDC; }},
        {"zero transmit time", [](auto& b) { std::fill(b.begin() + 40, b.end(), 0); }},
    };
    for (const Row& r : rows) {
        // Built afresh for each row, so one row's damage does not carry over to the next.
        auto b = ServerReply(3913056000u, 0);
        r.spoil(b);
        std::string why;
        EXPECT_FALSE(net::ParseSntpReply(b.data(), b.size(), &why)) << r.what;
        // A refusal must also give its reason, since the callers put that text into their error.
        EXPECT_FALSE(why.empty()) << r.what;
    }
    // The accepted side of the limits: versions 1 and 4, stratum 15, and leap indicator 1 (0x64 is
    // 01 100 100). The changes add up, so the last check still has stratum 15.
    auto ok = ServerReply(3913056000u, 0);
    ok[0] = 0x0C;  // version 1, leap indicator 0
    EXPECT_TRUE(net::ParseSntpReply(ok.data(), ok.size()));
    ok[0] = 0x24;  // version 4, leap indicator 0
    ok[1] = 15;
    EXPECT_TRUE(net::ParseSntpReply(ok.data(), ok.size()));
    ok[0] = 0x64;  // a leap second announced is still a valid time
    EXPECT_TRUE(net::ParseSntpReply(ok.data(), ok.size()));
}

TEST_F(TimeMgrTest, MalformedReplyOverTheWireFailsWithoutTheEvent) {
    // Each lambda is called on the spot to build one spoiled reply: 44 bytes instead of 48,
    // stratum 0, client mode as in an echo, and 0x34, which is 00 110 100, version 6.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> rows = {
        {"partial",
         [] {
             auto b = ServerReply(3913056000u, 0);
             b.resize(44);
             return b;
         }()},
        {"stratum 0",
         [] {
             auto b = ServerReply(3913056000u, 0);
             b[1] = 0;
             return b;
         }()},
        {"echoed request",
         [] {
             auto b = ServerReply(3913056000u, 0);
             b[0] = 0x1B;
             return b;
         }()},
        {"version 6",
         [] {
             auto b = ServerReply(3913056000u, 0);
             b[0] = 0x34;
             return b;
         }()},
    };
    for (const auto& [what, bytes] : rows) {
        // A new server for every row, as each one answers a single request.
        LoopbackSntp server(Answer(bytes));
        UseServer(server);
        OnlineClock clock;
        int fired = 0;
        clock.OnTimeCheckDone.Subscribe([&] { ++fired; });
        log::LogCapture cap;
        EXPECT_FALSE(clock.UpdateOnlineTime()) << what;
        EXPECT_EQ(fired, 0) << what;
        EXPECT_EQ(clock.onlineTime, 0) << what;
        EXPECT_TRUE(cap.ContainsPart("[TimeChecker] Network time failed: bad reply from 127.0.0.1")) << what;
    }
}

TEST_F(TimeMgrTest, SilentServerFailsAfterThreeSecondsWithNoEvent) {
    // The server thread ends after the request, but its socket stays open until the destructor.
    // The port therefore remains bound, and the client meets silence rather than a refusal.
    LoopbackSntp server([](const SntpPacket&) { return std::nullopt; });
    UseServer(server);
    OnlineClock clock;
    int fired = 0;
    clock.OnTimeCheckDone.Subscribe([&] { ++fired; });
    log::LogCapture cap;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(clock.UpdateOnlineTime());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The lower bound catches a query that gives up early, the upper one a query that waits again
    // after the first timeout.
    EXPECT_GE(took, 2.9);
    EXPECT_LT(took, 4.5);
    EXPECT_EQ(fired, 0);
    // With no online time the group stamp is 0.
    EXPECT_EQ(clock.GetGroupTimeStamp(4), 0);
    EXPECT_TRUE(cap.ContainsPart("no reply from 127.0.0.1 within 3000 ms"));
}

// A loopback port that nobody listens on: the query is refused at once.
int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // The port has to be read before the close. After it no socket holds that number, and on
    // loopback a connected UDP socket learns of this as an error instead of waiting.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

TEST(SntpQuery, RefusedPortAndBadPortFail) {
    const auto t0 = std::chrono::steady_clock::now();
    const net::SntpResult r = net::QuerySntp("127.0.0.1", ClosedLoopbackPort());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // Tells a refusal from a timeout: the silent server above costs the full 3 s.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 2.0);
    EXPECT_FALSE(net::QuerySntp("127.0.0.1", 0, 100).ok);
    // Above 65535. Cut to 16 bits it would become 4464, a valid port, so the range has to be
    // checked before any narrowing.
    EXPECT_FALSE(net::QuerySntp("127.0.0.1", 70000, 100).ok);
    // Headless play sets no server: it fails at once without a name lookup.
    const net::SntpResult none = net::QuerySntp("", 123, 100);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.error, "no time server is set");
}

TEST(OnlineClock, GroupTimeStampWindows) {
    struct Row {
        std::int64_t online;
        double game;
        int hour;
        int index;
    };
    // The index is the whole part of (online + game) / (hour x 3600). For 4 hours, 1704067200 /
    // 14400 is exactly 118338, so the next window opens once 14400 s of game time have passed and
    // not at 14399.9. The last row exceeds an int: 2^45 / 3600 is 9773436691, and the remainder by
    // 2147483647 is 1183502103.
    const std::vector<Row> rows = {
        {1704067200, 14399.9, 4, 118338},
        {1704067200, 14400.0, 4, 118339},
        {1704067200, 0.0, 4, 118338},
        {1704067200, 0.0, 1, 473352},
        {1704067200, 0.0, 24, 19723},
        {0, 0.0, 4, 0},                    // offline
        {0, 0.0, 0, 0},                    // hour 0: logged
        {1704067200, 0.0, -4, 0},          // negative hour: logged
        {1704067200, 0.0, 2147483647, 0},  // hour x 3600 does not overflow
        {std::int64_t{1} << 45, 0.0, 1, static_cast<int>(((std::int64_t{1} << 45) / 3600) % 2147483647)},
    };
    for (const Row& r : rows) {
        OnlineClock c;
        c.onlineTime = r.online;
        c.gameTime = r.game;
        log::LogCapture cap;
        EXPECT_EQ(c.GetGroupTimeStamp(r.hour), r.index) << r.online << " " << r.game << " " << r.hour;
        // Hours of zero or below must leave a log line besides returning 0; offline, the 0 comes
        // without that check.
        if (r.hour <= 0) {
            EXPECT_TRUE(
                cap.Contains("GetGroupTimeStamp: hour must be above 0, got " + std::to_string(r.hour)));
        }
    }
    OnlineClock c;
    c.onlineTime = 100;
    c.AddGameTime(2.75);
    // 100 + 2.75 is cut to 102, while GameTime() below keeps the fraction.
    EXPECT_EQ(c.GetCrntTime(), 102);
    EXPECT_DOUBLE_EQ(c.GameTime(), 2.75);
}

TEST(OnlineClock, TheEventFiresOnceAndIsNotReplayed) {
    OnlineClock c;
    int early = 0, late = 0;
    c.OnTimeCheckDone.Subscribe([&] { ++early; });
    // This overload takes the query as a function returning Unix seconds or nothing, so no network
    // is involved.
    EXPECT_TRUE(c.UpdateOnlineTime([] { return std::optional<std::int64_t>(1704067200); }));
    c.OnTimeCheckDone.Subscribe([&] { ++late; });
    // A second success updates onlineTime but does not fire again. The late subscriber gets
    // neither the past event nor a new one.
    EXPECT_TRUE(c.UpdateOnlineTime([] { return std::optional<std::int64_t>(1704067300); }));
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(c.onlineTime, 1704067300);
}

// The shop tells a failed check (it needs the network clock) from one still to come.
TEST(OnlineClock, AFailedCheckIsToldFromOneStillToCome) {
    const std::optional<std::int64_t> none, some = 1704067200;
    struct Case {
        std::vector<std::optional<std::int64_t>> answers;  // one query each
        bool failed;
    };
    // The latest answer decides: {none, some} is not failed, {some, none} is. With no query made
    // yet the check has not failed.
    const Case cases[] = {
        {{}, false}, {{none}, true}, {{some}, false}, {{none, some}, false}, {{some, none}, true},
    };
    for (const Case& c : cases) {
        OnlineClock clock;
        for (const auto& a : c.answers) clock.UpdateOnlineTime([a] { return a; });
        EXPECT_EQ(clock.TimeCheckFailed(), c.failed) << c.answers.size();
    }
}

TEST_F(TimeMgrTest, TheManagerQueriesAtStartAndCountsUnscaledFrames) {
    LoopbackSntp server(Answer(ServerReply(3913056000u, 0)));
    UseServer(server);
    Scene scene("Main");
    scene.MakeCurrent();
    scene.Build([](Scene& s) { s.CreateNode("TimeMgr")->AddComponent<TimeMgr>(); });
    int fired = 0;
    // Subscribed after Build and before the first frame, because the query runs in Start during
    // that frame and the event is not replayed.
    TimeMgr::Inst()->OnTimeCheckDone.Subscribe([&] { ++fired; });
    scene.time().SetTimeScale(3.0f);  // the debug menu's fast mode does not speed the clock
    scene.RunFrame(500000);           // Start queries; the frame's Update already counts
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(TimeMgr::Inst()->onlineTime, 1704067200);
    scene.RunFrames(3, 500000);
    // One frame and then three, 0.5 s each, make 2.0. Scaled by 3 it would be 6.0.
    EXPECT_DOUBLE_EQ(TimeMgr::Inst()->gameTime, 2.0);
    EXPECT_EQ(TimeMgr::Inst()->GetCrntTime(), 1704067202);
}

TEST_F(TimeMgrTest, AManagerWhoseQueryFailedNeverCounts) {
    TimeChecker::SetServer("127.0.0.1", ClosedLoopbackPort());
    Scene scene("Main");
    scene.MakeCurrent();
    scene.Build([](Scene& s) { s.CreateNode("TimeMgr")->AddComponent<TimeMgr>(); });
    int fired = 0;
    TimeMgr::Inst()->OnTimeCheckDone.Subscribe([&] { ++fired; });
    // 2.5 s of frames go by, yet gameTime stays 0 because no online time was ever obtained.
    scene.RunFrames(5, 500000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(TimeMgr::Inst()->gameTime, 0.0);
    EXPECT_EQ(TimeMgr::Inst()->GetGroupTimeStamp(4), 0);
}

// A name server that never answers: the resolver blocks until the test lets it go.
struct HangingResolver {
    std::shared_ptr<std::promise<void>> release = std::make_shared<std::promise<void>>();
    // Initialised from release, so it must be declared after it. A shared future lets several
    // blocked lookups wait for the same signal.
    std::shared_future<void> released = release->get_future().share();
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    net::Resolver Get() const {
        // Captures copies and not this: a lookup abandoned by its query may still be running when
        // this struct is gone, and then touches only the shared state.
        return [released = released, calls = calls](const std::string&) {
            ++*calls;
            released.wait();
            return net::Ipv4Lookup{std::nullopt, "released"};
        };
    }
    // Lets the lookups that are still blocked return.
    ~HangingResolver() { release->set_value(); }
};

TEST_F(TimeMgrTest, AnUnansweredNameLookupEndsTheStartWithinThreeSeconds) {
    HangingResolver dns;
    {
        const auto t0 = std::chrono::steady_clock::now();
        // First the query by itself with a 500 ms limit, then the same resolver through TimeMgr,
        // where the limit is 3000 ms.
        const net::SntpResult r = net::QuerySntp("time.example", 123, 500, dns.Get());
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.5);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "cannot resolve time.example: no answer within 500 ms");
    }
    TimeChecker::SetServer("time.example", 123);
    TimeChecker::SetResolver(dns.Get());
    Scene scene("Main");
    scene.MakeCurrent();
    scene.Build([](Scene& s) { s.CreateNode("TimeMgr")->AddComponent<TimeMgr>(); });
    int fired = 0;
    TimeMgr::Inst()->OnTimeCheckDone.Subscribe([&] { ++fired; });
    log::LogCapture cap;
    const auto t0 = std::chrono::steady_clock::now();
    scene.RunFrame(500000);  // the start: the whole query
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(took, 2.9);
    EXPECT_LT(took, 4.0);
    // One lookup for the direct query and one for the manager's start, so a timeout is not
    // followed by a retry.
    EXPECT_EQ(*dns.calls, 2);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(cap.Contains(
        "[TimeChecker] Network time failed: cannot resolve time.example: no answer within 3000 ms"));
    scene.RunFrames(3, 500000);
    // The three later frames do not count, since the start brought no time.
    EXPECT_EQ(TimeMgr::Inst()->gameTime, 0.0);
}

TEST(SntpQuery, TheLookupAndTheReplyShareOneDeadline) {
    // A slow lookup leaves the reply only what is left of the time.
    LoopbackSntp server([](const SntpPacket&) { return std::nullopt; }, 3000);
    const auto t0 = std::chrono::steady_clock::now();
    // The lookup uses 600 of the 1000 ms, which leaves about 400 for the reply. The error still
    // names the whole limit.
    const net::SntpResult r = net::QuerySntp("slow.example", server.port(), 1000, [](const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        // The address is in host byte order, as INADDR_LOOPBACK is defined; the request reaching
        // the server below confirms it.
        return net::Ipv4Lookup{INADDR_LOOPBACK, ""};
    });
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "no reply from slow.example within 1000 ms");
    EXPECT_GE(took, 0.95);
    EXPECT_LT(took, 1.8);
    EXPECT_TRUE(server.gotRequest());
    // A lookup that fails says why, at once.
    const net::SntpResult bad = net::QuerySntp("none.example", 123, 1000, [](const std::string&) {
        return net::Ipv4Lookup{std::nullopt, "Name or service not known"};
    });
    // The resolver's own text follows the host name in the error.
    EXPECT_EQ(bad.error, "cannot resolve none.example: Name or service not known");
}

// The threaded client on a scene of its own. Frames are 1 ms of the scene's clock, with a real
// millisecond between them, so a loopback answer comes well inside the 3 s wait.
class NTPDateTest : public TimeMgrTest {
  protected:
    void SetUp() override {
        scene.MakeCurrent();
        // Build runs the callback before it returns, which the subscriptions on the next lines
        // rely on: ntp is null until then.
        scene.Build([this](Scene& s) { ntp = s.CreateNode("NTPDate")->AddComponent<NTPDate>(); });
        ntp->OnTimeInitialized.Subscribe([this] { ++initialized; });
        ntp->OnTimeRequestError.Subscribe([this] { ++errors; });
    }
    // Runs frames until the request is over and its waiting routine has seen it end, at most
    // 3,500 of them.
    void RunUntilSet() {
        // Both conditions are needed. On a repeated request isTimeInitialized is already true, so
        // only ThreadRunning() shows that work is under way. 3,500 frames of 1 ms exceed the 3 s
        // wait, so the fallback to the device clock also fits inside the loop.
        for (int i = 0; i < 3500 && (ntp->ThreadRunning() || !ntp->isTimeInitialized); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            scene.RunFrame(1000);
        }
        scene.RunFrames(2, 1000);
    }
    // Wall-clock time since the Unix epoch, in the same unit as ntpDate, so the two can be
    // compared directly.
    static std::int64_t DeviceMillis() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    Scene scene{"Main"};
    NTPDate* ntp = nullptr;
    int initialized = 0;
    int errors = 0;
};

TEST_F(NTPDateTest, AnAnswerSetsTheTimeFromAVersionFourRequest) {
    LoopbackSntp server(Answer(ServerReply(3913056000u, 0x80000000u)));
    UseServer(server);
    ntp->GetNetworkTimeAsync();
    RunUntilSet();
    ASSERT_TRUE(ntp->isTimeInitialized);
    EXPECT_EQ(ntp->ntpDate, 1704067200500);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(errors, 0);
    SntpPacket expected{};
    // In binary 00 100 011: version 4, mode 3. The blocking client above sends 0x1B, version 3.
    expected[0] = 0x23;
    EXPECT_EQ(server.request(), expected);
    // The date goes on with the real time since the answer.
    const std::int64_t at = ntp->Date();
    EXPECT_GE(at, 1704067200500);
    EXPECT_LT(at, 1704067200500 + 3000);
    scene.RunFrames(2, 500000);
    // Two frames of 0.5 s add exactly 1000 ms although hardly any real time passes: Date()
    // advances with the scene's clock.
    EXPECT_EQ(ntp->Date(), at + 1000);
}

TEST_F(NTPDateTest, WithoutAnAnswerTheDeviceClockStandsIn) {
    struct Case {
        const char* name;
        bool refused;  // no server at the port: the request fails at once; else it stays silent
        const char* requestLog;
    };
    const Case cases[] = {{"refused", true, "Cannot get time via NTP: "}, {"late", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the counters, and further down isTimeInitialized, are
        // put back before each.
        initialized = errors = 0;
        // Declared outside the branch so the server lives until the end of the case, when its
        // delayed answer is awaited.
        std::optional<LoopbackSntp> late;
        if (c.refused) {
            TimeChecker::SetServer("127.0.0.1", ClosedLoopbackPort());
        } else {
            // Answers half a second of real time after the 3 s of the scene's clock have run.
            late.emplace([](const SntpPacket&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return std::optional(ServerReply(3913056000u, 0));
            });
            UseServer(*late);
        }
        log::LogCapture cap;
        ntp->isTimeInitialized = false;
        // Taken on either side of the request: a fallback date must lie between the two readings.
        const std::int64_t before = DeviceMillis();
        ntp->GetNetworkTimeAsync();
        // A refusal comes from the request's thread and needs real time, hence the paced frames.
        // The silent case needs just scene time, which can run far ahead of the server's 500 ms
        // sleep.
        if (c.refused)
            RunUntilSet();
        else
            scene.RunFrames(91);  // 3 s and a frame, at once
        const std::int64_t after = DeviceMillis();
        ASSERT_TRUE(ntp->isTimeInitialized);
        EXPECT_GE(ntp->ntpDate, before);
        EXPECT_LE(ntp->ntpDate, after);
        // The fallback raises both events: the error, and the initialisation, because a usable
        // time now exists.
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(initialized, 1);
        EXPECT_TRUE(cap.Contains("[NTPData] NTP is using device time."));
        if (c.requestLog) {
            EXPECT_TRUE(cap.ContainsPart(c.requestLog));
        }
        if (late) {
            // An answer that arrives after the fallback must neither replace the date already
            // shown nor raise another error.
            const std::int64_t shown = ntp->ntpDate;
            ntp->Dispose();  // the answer has come in by now
            ASSERT_TRUE(late->gotRequest());
            scene.RunFrames(3);
            EXPECT_EQ(ntp->ntpDate, shown);
            EXPECT_EQ(errors, 1);
        }
    }
}

TEST_F(NTPDateTest, OneRequestAtATimeAndAskingAgain) {
    // Unlike LoopbackSntp this server answers repeatedly and counts its answers, so the test can
    // tell whether a request was really sent.
    test::SntpResponder server(1704067200);
    ASSERT_TRUE(server.ok());
    TimeChecker::SetServer("127.0.0.1", server.port());
    log::LogCapture cap;
    ntp->GetNetworkTimeAsync();
    // Refused with a log line while the first request is running; the count of one answer below
    // proves nothing was queued.
    ntp->GetNetworkTimeAsync();
    EXPECT_TRUE(cap.Contains("[NTPDate] Thread is running."));
    RunUntilSet();
    EXPECT_EQ(ntp->ntpDate, 1704067200000);
    EXPECT_EQ(server.answered(), 1);

    // Back from a pause with the clock as it was: nothing. With the uptime gone back: a request.
    ntp->Date();
    ntp->OnApplicationPause(true);
    ntp->OnApplicationPause(false);
    EXPECT_FALSE(ntp->ThreadRunning());
    // Moved on by 60 s, so the second answer can be told from the first.
    server.SetTime(1704067260);
    // Uptime restarts when a device boots. A stored value 10 ahead of the current one looks like
    // such a restart, after which the remembered date cannot be carried forward.
    ntp->lastSystemUptime = ntp->GetSystemUptime() + 10;
    ntp->OnApplicationPause(false);
    RunUntilSet();
    EXPECT_EQ(server.answered(), 2);
    EXPECT_EQ(ntp->ntpDate, 1704067260000);
    EXPECT_EQ(initialized, 1);  // the time was known all along

    // Reset forgets the time: the next answer initialises it again.
    server.SetTime(1704067320);
    // Reset also starts a new request itself: no call to GetNetworkTimeAsync follows, yet an
    // answer arrives.
    ntp->Reset();
    EXPECT_FALSE(ntp->isTimeInitialized);
    RunUntilSet();
    EXPECT_EQ(ntp->ntpDate, 1704067320000);
    EXPECT_EQ(initialized, 2);
    EXPECT_EQ(errors, 0);
}

TEST(LongExt, ToDateStrHasNoLeadingZeroOnTheHour) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 1704067200 is midnight UTC, so the added parts are the time of day. Minutes and seconds keep
    // their leading zero; the hour does not.
    EXPECT_EQ(LongExt::ToDateStr(1704067200 + 3 * 3600 + 4 * 60 + 5), "3:04:05");
    EXPECT_EQ(LongExt::ToDateStr(1704067200 + 23 * 3600 + 59 * 60 + 59), "23:59:59");
}

}  // namespace
}  // namespace ad
