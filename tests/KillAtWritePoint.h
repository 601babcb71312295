#pragma once
// Runs `work` in a child process that is killed (SIGKILL) just before its n-th durable save
// step (engine/storage/CommitUnit.h, WritePoint), as a power cut or a crash would stop it.
//
//   for (int n = 1;; ++n) {
//       const test::Killed k = test::RunKilledAt(n, [&] { DoTheAction(); });
//       ...check the save on disk...
//       if (!k.killed) break;   // the work had fewer than n steps: every point is covered
//   }
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/CommitUnit.h"

namespace ad::test {

struct Killed {
    bool killed = false;  // false: the work ran to its end
    bool failed = false;  // the child neither finished nor was killed by its hook
};

inline Killed RunKilledAt(int n, const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid < 0) return {false, true};
    if (pid == 0) {
        log::SetConsoleLevel(log::Level::Error);
        int seen = 0;
        storage::SetWritePointHook([&](const char*, const std::string&) {
            if (++seen == n) ::raise(SIGKILL);
        });
        work();
        ::_exit(0);  // no destructors, no atexit: the parent's state is not the child's
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return {false, true};
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return {true, false};
    return {false, !(WIFEXITED(status) && WEXITSTATUS(status) == 0)};
}

}  // namespace ad::test
