/*
 * Checks the engine's event subjects: who receives a value, in which order, and when a
 * subscription ends. Values go in through OnNext and reach handlers directly or through Filter and
 * Throttle, while Subscription handles and Lifetime objects cut the connection. Delivery happens
 * inside the OnNext call, so the tests read their counters right after it without waiting. Several
 * tests change the subject from inside a running handler, where the order of subscribing decides
 * the result. Time comes from a clock function the test supplies, so no test sleeps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subject.h"

namespace {

TEST(Subject, DeliversToEverySubscriberInOrder) {
    ad::Subject<int> s;
    std::vector<std::string> got;
    // The returned handle is ignored, here and in many tests below: a subscription does not end
    // with its handle.
    s.Subscribe([&](int v) { got.push_back("a" + std::to_string(v)); });
    s.Subscribe([&](int v) { got.push_back("b" + std::to_string(v)); });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
    EXPECT_EQ(s.ObserverCount(), 2);
}

// Three subscriptions get two emissions. Between them, a ends by Dispose and b by its Lifetime
// being destroyed, so each counts 1. The handle of c merely goes out of scope, so c counts 2 and
// is the one observer left.
TEST(Subject, DisposeAndLifetimeEndTheSubscription) {
    ad::Subject<int> s;
    int a = 0, b = 0, c = 0;
    ad::Subscription sa = s.Subscribe([&](int) { ++a; });
    auto life = std::make_unique<ad::Lifetime>();
    s.Subscribe([&](int) { ++b; }).AddTo(*life);
    {
        ad::Subscription dropped = s.Subscribe([&](int) { ++c; });
    }  // dropping a handle keeps it
    s.OnNext(0);
    sa.Dispose();
    life.reset();
    s.OnNext(0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    EXPECT_TRUE(sa.IsDisposed());
    EXPECT_EQ(s.ObserverCount(), 1);
    // A handle that never had a subscription reports itself as disposed.
    EXPECT_TRUE(ad::Subscription().IsDisposed());
}

// Emission walks a snapshot: disposals made during it take effect for handlers whose turn
// has not come yet; subscriptions made during it wait for the next emission.
TEST(Subject, DisposalAndSubscriptionDuringEmission) {
    ad::Subject<int> s;
    std::vector<std::string> got;
    // Declared before the handlers because the second one captures them by reference, and later is
    // assigned only after that handler exists.
    ad::Subscription self, later, earlier;
    earlier = s.Subscribe([&](int) { got.push_back("earlier"); });
    self = s.Subscribe([&](int v) {
        got.push_back("self");
        // The handler goes on using its captures after this call, so disposing must not destroy
        // the closure while it runs.
        self.Dispose();     // itself
        later.Dispose();    // one whose turn is still to come: skipped now
        earlier.Dispose();  // one that already ran
        if (v == 1) s.Subscribe([&](int) { got.push_back("new"); });
    });
    later = s.Subscribe([&](int) { got.push_back("later"); });
    s.OnNext(1);
    EXPECT_EQ(got, (std::vector<std::string>{"earlier", "self"}));
    got.clear();
    // The first three are all disposed by now, so only the subscriber added during the first
    // emission hears this one.
    s.OnNext(2);
    EXPECT_EQ(got, std::vector<std::string>{"new"});
}

// The first handler destroys the Lifetime that holds the second subscription. The second is
// already in line for this emission, yet it must not run, since what it refers to may have gone
// with the Lifetime.
TEST(Subject, LifetimeEndingDuringEmissionSkipsTheRest) {
    ad::Subject<int> s;
    auto life = std::make_unique<ad::Lifetime>();
    int second = 0;
    s.Subscribe([&](int) { life.reset(); });
    s.Subscribe([&](int) { ++second; }).AddTo(*life);
    s.OnNext(0);
    EXPECT_EQ(second, 0);
}

TEST(Subject, NestedEmissionFromAHandler) {
    ad::Subject<int> s;
    std::vector<int> got;
    s.Subscribe([&](int v) {
        got.push_back(v);
        // The inner emission runs to its end inside the outer one. The test on v stops the
        // recursion, as the handler receives its own 2.
        if (v == 1) s.OnNext(2);
    });
    s.OnNext(1);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

// Both forms can be sent without an argument, and a Unit subject takes handlers with or without
// the parameter. One tick reaches two handlers, so t is 2.
TEST(Subject, UnitSubjects) {
    ad::Subject<void> done;
    ad::Subject<ad::Unit> tick;
    int d = 0, t = 0;
    done.Subscribe([&] { ++d; });
    tick.Subscribe([&](const ad::Unit&) { ++t; });
    tick.Subscribe([&] { ++t; });
    done.OnNext();
    tick.OnNext();
    EXPECT_EQ(d, 1);
    EXPECT_EQ(t, 2);
}

// Completion is heard once: the second OnCompleted and the later OnNext do nothing. Subscribing
// afterwards calls the completion handler within Subscribe itself, which takes the count from 1 to
// 2.
TEST(Subject, CompletedEndsTheSubject) {
    ad::Subject<int> s;
    int next = 0, completed = 0;
    s.Subscribe([&](int) { ++next; }, [&] { ++completed; });
    s.OnCompleted();
    s.OnCompleted();
    s.OnNext(1);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(completed, 1);
    s.Subscribe([&](int) { ++next; }, [&] { ++completed; });
    EXPECT_EQ(completed, 2);  // a late subscriber hears it at once
    EXPECT_TRUE(s.IsCompleted());
}

TEST(Subject, Filter) {
    ad::Subject<int> s;
    std::vector<int> got;
    s.Filter([](int v) { return v % 2 == 0; }).Subscribe([&](int v) { got.push_back(v); });
    for (int i = 0; i < 6; ++i) s.OnNext(i);
    EXPECT_EQ(got, (std::vector<int>{0, 2, 4}));

    bool inBattle = false;
    int frames = 0;
    ad::Subject<void> frame;
    // The predicate is asked at each emission, not once when subscribing. Of three frames the
    // first finds it false, the second counts, and the third comes after Dispose.
    ad::Subscription sub = frame.Filter([&] { return inBattle; }).Subscribe([&] { ++frames; });
    frame.OnNext();
    inBattle = true;
    frame.OnNext();
    sub.Dispose();
    frame.OnNext();
    EXPECT_EQ(frames, 1);
}

struct ThrottleCase {
    const char* name;
    std::vector<double> times;  // when each value is sent
    std::vector<int> passed;    // indices that get through
};

// In the fourth case 0.010 is shut out by 0.0, and 0.017 passes because it is measured from 0.0,
// not from the refused 0.010. Then 0.030 is only 0.013 later and is refused, while 0.033 is a full
// 0.016 later and passes. A gap equal to the window is enough.
TEST(Subject, ThrottleLetsTheFirstThroughThenShutsForTheWindow) {
    const std::vector<ThrottleCase> cases = {
        {"10 ms apart", {0.0, 0.010}, {0}},
        {"20 ms apart", {0.0, 0.020}, {0, 1}},
        {"exactly the window", {0.0, 0.016}, {0, 1}},
        {"window counts from the last passed", {0.0, 0.010, 0.017, 0.030, 0.033}, {0, 2, 4}},
        {"a burst in one frame", {1.0, 1.0, 1.0}, {0}},
    };
    for (const ThrottleCase& c : cases) {
        ad::Subject<int> s;
        double now = 0;
        std::vector<int> got;
        s.Throttle(0.016, [&] { return now; }).Subscribe([&](int v) { got.push_back(v); });
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            now = c.times[i];
            s.OnNext(static_cast<int>(i));
        }
        EXPECT_EQ(got, c.passed) << c.name;
    }
}

// At 0.5 the first subscription's window, opened at 0, is still shut, so a stays 1. The second
// starts fresh and lets its first value through. With one shared window b would be 0.
TEST(Subject, EachSubscriptionHasItsOwnThrottleWindow) {
    ad::Subject<int> s;
    double now = 0;
    auto throttled = s.Throttle(1.0, [&] { return now; });
    int a = 0, b = 0;
    throttled.Subscribe([&](int) { ++a; });
    s.OnNext(0);
    now = 0.5;
    throttled.Subscribe([&](int) { ++b; });
    s.OnNext(0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(Subject, ChainDisposesAsOne) {
    ad::Subject<int> s;
    int got = 0;
    double now = 0;
    auto life = std::make_unique<ad::Lifetime>();
    s.Filter([](int v) { return v > 0; })
        .Throttle(0.1, [&] { return now; })
        .Subscribe([&](int) { ++got; })
        .AddTo(*life);
    s.OnNext(1);
    life.reset();
    // Moves past the 0.1 window, so that the throttle cannot be what stops the second value; only
    // the ended Lifetime can.
    now = 1;
    s.OnNext(1);
    EXPECT_EQ(got, 1);
    // Ending the last link must also release the subscription the chain holds on the source.
    EXPECT_EQ(s.ObserverCount(), 0);
}

TEST(Subject, ObservableOutlivingItsSubject) {
    ad::Observable<int> obs;
    {
        ad::Subject<int> s;
        obs = s.AsObservable();
    }
    ad::Subscription sub = obs.Subscribe([](int) {});
    EXPECT_FALSE(sub.IsDisposed());  // nothing will ever come, and nothing breaks
}

}  // namespace
