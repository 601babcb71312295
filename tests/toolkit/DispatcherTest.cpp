#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "toolkit/Dispatcher.h"

namespace {

TEST(DispatchQueue, RunsInQueueOrderOnTheNextCallOnly) {
    ad::DispatchQueue q;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) q.Invoke([&ran, i] { ran.push_back(i); });
    EXPECT_TRUE(ran.empty());
    q.InvokePending();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(q.Empty());
    q.InvokePending();
    EXPECT_EQ(ran.size(), 5u);
}

TEST(DispatchQueue, ActionQueuedByAnActionRunsNextFrame) {
    ad::DispatchQueue q;
    std::vector<std::string> ran;
    q.Invoke([&] {
        ran.push_back("first");
        q.Invoke([&] { ran.push_back("queued inside"); });
    });
    q.Invoke([&] { ran.push_back("second"); });
    q.InvokePending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(q.Empty());
    q.InvokePending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued inside"}));
}

TEST(DispatchQueue, ThrowingActionIsLoggedAndTheRestRun) {
    ad::log::LogCapture cap;
    ad::DispatchQueue q;
    std::vector<int> ran;
    q.Invoke([&] { ran.push_back(0); });
    q.Invoke([] { throw std::runtime_error("ad callback broke"); });
    q.Invoke([] { throw 42; });
    q.Invoke([&] { ran.push_back(3); });
    q.InvokePending();
    EXPECT_EQ(ran, (std::vector<int>{0, 3}));
    EXPECT_TRUE(cap.Contains("Dispatcher: a queued action failed: ad callback broke"));
    EXPECT_TRUE(cap.Contains("Dispatcher: a queued action failed"));
    // Nothing runs twice.
    q.InvokePending();
    EXPECT_EQ(ran, (std::vector<int>{0, 3}));
}

TEST(DispatchQueue, ManyThreadsEachActionOnceInPerThreadOrder) {
    constexpr int kThreads = 8, kPerThread = 1000;
    ad::DispatchQueue q;
    // Touched on the main thread only, by the actions.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&q, &seen, t] {
            for (int i = 0; i < kPerThread; ++i)
                q.Invoke([&seen, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
        });
    }
    // Frames run while the threads are still queueing.
    int frames = 0;
    auto total = [&] {
        std::size_t n = 0;
        for (auto& s : seen) n += s.size();
        return n;
    };
    bool joined = false;
    while (!joined || !q.Empty()) {
        q.InvokePending();
        ++frames;
        if (!joined && frames > 3) {
            for (auto& th : threads) th.join();
            joined = true;
        }
    }
    q.InvokePending();
    EXPECT_EQ(total(), static_cast<std::size_t>(kThreads * kPerThread));
    for (int t = 0; t < kThreads; ++t) {
        const auto& s = seen[static_cast<std::size_t>(t)];
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[static_cast<std::size_t>(i)], i) << "thread " << t;
    }
}

}  // namespace
