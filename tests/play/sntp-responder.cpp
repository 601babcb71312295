// The tests' time server as a program, for the play runner:
//   sntp-responder UNIX_SECONDS     prints the port it serves on 127.0.0.1, then answers every
//                                   request with that time until SIGTERM (at most 15 minutes)
#include <signal.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "SntpResponder.h"

int main(int argc, char** argv) {
    long long seconds = 0;
    const char* arg = argc == 2 ? argv[1] : "";
    const auto [end, ec] = std::from_chars(arg, arg + std::strlen(arg), seconds);
    if (argc != 2 || ec != std::errc() || *end != '\0' || seconds <= 0) {
        std::fprintf(stderr, "usage: sntp-responder UNIX_SECONDS\n");
        return 2;
    }
    // Waited for below rather than handled.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    sigprocmask(SIG_BLOCK, &stop, nullptr);

    ad::test::SntpResponder server(seconds);
    if (!server.ok()) {
        std::fprintf(stderr, "sntp-responder: cannot bind a UDP port on 127.0.0.1: %s\n",
                     std::strerror(errno));
        return 1;
    }
    std::printf("%d\n", server.port());
    std::fflush(stdout);
    timespec limit{15 * 60, 0};
    sigtimedwait(&stop, nullptr, &limit);
    std::fprintf(stderr, "sntp-responder: answered %d requests\n", server.answered());
    return 0;
}
