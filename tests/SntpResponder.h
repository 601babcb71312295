#pragma once
// A time server for tests on 127.0.0.1 only, at a free port: answers every SNTP request with
// one fixed time (a synchronised server's reply, stratum 2), so a game started twice over it
// sees the same moment and the same four-hour window. SetTime moves the clock, e.g. to follow
// a game's virtual clock from one start to the next.
//
//   test::SntpResponder server(1704081595);          // 2024-01-01 03:59:55 UTC
//   TimeMgr::SetServer("127.0.0.1", server.port());
//   server.SetTime(1704081595 + 3600);               // the next start sees an hour later
//
// The play runner starts tests/play/sntp-responder (the same server as a program) for scripts
// that ask for it with a line "#@ sntp UNIX_SECONDS".
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

namespace ad::test {

class SntpResponder {
  public:
    static constexpr std::int64_t kNtpToUnixSeconds = 2'208'988'800;

    explicit SntpResponder(std::int64_t unixSeconds) : seconds_(unixSeconds) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~SntpResponder() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    SntpResponder(const SntpResponder&) = delete;
    SntpResponder& operator=(const SntpResponder&) = delete;

    void SetTime(std::int64_t unixSeconds) { seconds_ = unixSeconds; }
    bool ok() const { return port_ != 0; }
    int port() const { return port_; }
    int answered() const { return answered_; }

  private:
    static void PutBe32(std::uint8_t* p, std::uint32_t v) {
        p[0] = static_cast<std::uint8_t>(v >> 24);
        p[1] = static_cast<std::uint8_t>(v >> 16);
        p[2] = static_cast<std::uint8_t>(v >> 8);
        p[3] = static_cast<std::uint8_t>(v);
    }

    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) != 1) continue;
            std::array<std::uint8_t, 48> req{};
            sockaddr_in from{};
            socklen_t flen = sizeof from;
            const ssize_t n =
                ::recvfrom(fd_, req.data(), req.size(), 0, reinterpret_cast<sockaddr*>(&from), &flen);
            if (n != static_cast<ssize_t>(req.size())) continue;
            std::array<std::uint8_t, 48> reply{};
            reply[0] = 0x1C;  // leap indicator 0, version 3, mode 4 (server)
            reply[1] = 2;     // stratum
            // The client's transmit time comes back as the originate time.
            for (int i = 0; i < 8; ++i) reply[24 + i] = req[40 + i];
            const auto ntp = static_cast<std::uint32_t>(seconds_ + kNtpToUnixSeconds);
            PutBe32(&reply[16], ntp);  // reference
            PutBe32(&reply[32], ntp);  // receive
            PutBe32(&reply[40], ntp);  // transmit
            // Counted before it goes: a client may read the reply before this thread runs again.
            ++answered_;
            ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), flen);
        }
    }

    std::atomic<std::int64_t> seconds_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

}  // namespace ad::test
