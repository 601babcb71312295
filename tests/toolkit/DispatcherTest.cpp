/*
 * Checks that work queued on one thread runs later, in queue order, on the thread that drains the
 * queue. The first tests drive a bare DispatchQueue and call InvokePending themselves, each call
 * standing for one frame. The later ones put a Dispatcher component into a scene, where RunFrame
 * does the draining and the static Instance lets a worker thread find it. What ties the two halves
 * together is that Invoke stores the action and never runs it on the spot.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "toolkit/Dispatcher.h"

namespace {

TEST(DispatchQueue, RunsInQueueOrderOnTheNextCallOnly) {
    ad::DispatchQueue q;
    std::vector<int> ran;
    // i is captured by value because the action runs after the loop variable is gone; ran by
    // reference so the test sees the result.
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
        // Queued while InvokePending is already draining. The call must run only what was waiting
        // when it began, or an action that queues itself again would never let the frame end.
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
    // An int is not a std::exception and has no what() text, so a handler for std::exception alone
    // would let it escape from InvokePending and lose the actions behind it.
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
    // Empty() settles nothing until the threads are joined, since one of them may queue more right
    // after the look. The fourth pass joins, and later passes drain what is left.
    while (!joined || !q.Empty()) {
        q.InvokePending();
        ++frames;
        if (!joined && frames > 3) {
            // Nothing drains during the join, so this relies on Invoke not waiting for room in the
            // queue.
            for (auto& th : threads) th.join();
            joined = true;
        }
    }
    q.InvokePending();
    EXPECT_EQ(total(), static_cast<std::size_t>(kThreads * kPerThread));
    for (int t = 0; t < kThreads; ++t) {
        const auto& s = seen[static_cast<std::size_t>(t)];
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kPerThread));
        // With exactly 1000 entries, finding i at index i rules out lost, repeated and reordered
        // actions at once.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[static_cast<std::size_t>(i)], i) << "thread " << t;
    }
}

}  // namespace

namespace {

class DispatcherSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { scene.MakeCurrent(); }
    ad::Scene scene{"Main"};
    // Destroyed before scene, as members go in reverse order, so lines logged while the scene is
    // torn down fall outside the capture.
    ad::log::LogCapture cap;
};

TEST_F(DispatcherSceneTest, RunsWhatOtherThreadsQueuedOnTheNextFrame) {
    ad::Dispatcher* d = nullptr;
    scene.Build([&](ad::Scene& s) { d = s.CreateNode("Dispatcher")->AddComponent<ad::Dispatcher>(); });
    ASSERT_EQ(ad::Dispatcher::Instance(), d);
    std::vector<int> ran;
    std::thread worker([&ran] {
        for (int i = 0; i < 3; ++i) ad::Dispatcher::Instance()->Invoke([&ran, i] { ran.push_back(i); });
    });
    // After the join all three actions are queued but none has run. They run inside RunFrame on
    // this thread, so ran needs no lock.
    worker.join();
    EXPECT_TRUE(ran.empty());
    scene.RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    scene.RunFrame();
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(DispatcherSceneTest, SecondDispatcherGoesSilently) {
    ad::Dispatcher* first = nullptr;
    scene.Build([&](ad::Scene& s) {
        first = s.CreateNode("Dispatcher")->AddComponent<ad::Dispatcher>();
        s.CreateNode("Dispatcher2")->AddComponent<ad::Dispatcher>();
    });
    scene.RunFrame();
    // The surplus component must take its whole node with it, not just itself.
    EXPECT_EQ(scene.Find("Dispatcher2"), nullptr);
    EXPECT_EQ(ad::Dispatcher::Instance(), first);
    EXPECT_TRUE(cap.Lines().empty());
    // Only the survivor drains, once per frame.
    int runs = 0;
    first->Invoke([&] { ++runs; });
    scene.RunFrame();
    EXPECT_EQ(runs, 1);
}

TEST_F(DispatcherSceneTest, InstanceEndsWithItsScene) {
    {
        ad::Scene old("Old");
        old.Build([](ad::Scene& s) { s.CreateNode("Dispatcher")->AddComponent<ad::Dispatcher>(); });
        EXPECT_NE(ad::Dispatcher::Instance(), nullptr);
    }
    EXPECT_EQ(ad::Dispatcher::Instance(), nullptr);
    ad::Dispatcher* next = nullptr;
    // If Instance still pointed at the dead component, the new one could take itself for a second
    // dispatcher and go.
    scene.Build([&](ad::Scene& s) { next = s.CreateNode("Dispatcher")->AddComponent<ad::Dispatcher>(); });
    EXPECT_EQ(ad::Dispatcher::Instance(), next);
}

TEST_F(DispatcherSceneTest, InactiveDispatcherHoldsItsQueue) {
    ad::Dispatcher* d = nullptr;
    scene.Build([&](ad::Scene& s) { d = s.CreateNode("Dispatcher")->AddComponent<ad::Dispatcher>(); });
    int runs = 0;
    d->Invoke([&] { ++runs; });
    d->node()->SetActive(false);
    // An inactive node gets no drain, but the action stays queued and runs in the first frame
    // after the node is active again.
    scene.RunFrame();
    EXPECT_EQ(runs, 0);
    d->node()->SetActive(true);
    scene.RunFrame();
    EXPECT_EQ(runs, 1);
}

}  // namespace
