/*
 * Checks the order in which a state machine runs its start, update and complete actions, and what
 * happens on repeated, forced, unknown and cleared states. Most tests use Traced, whose actions
 * append their names to a trace that is compared with the expected sequence. A behaviour has to be
 * added before its state is entered. SetState runs the actions of a switch before it returns,
 * while the update action waits for a call to Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "toolkit/StateMachine.h"

namespace {

// Idle comes first and so has the value zero, which is the state a fresh machine reports.
AD_ENUM(Phase, Idle, Attack, Wait)

// A machine whose actions write what ran into a trace.
struct Traced {
    ad::StateMachine<Phase> sm;
    std::vector<std::string> trace;

    void AddTraced(Phase p) {
        const std::string n = ad::EnumName(p);
        // The actions keep their own copy of n, since they run after this call has ended. They
        // also hold this, so a Traced must stay where it is while its machine is in use.
        sm.Add(
            p, [this, n] { trace.push_back("start " + n); }, [this, n] { trace.push_back("update " + n); },
            [this, n] { trace.push_back("complete " + n); });
    }
};

TEST(StateMachine, FreshMachineNeedsAForcedFirstSwitch) {
    Traced t;
    t.AddTraced(Phase::Idle);
    t.AddTraced(Phase::Attack);
    t.sm.Update();
    t.sm.SetState(Phase::Idle);  // already the zero value: nothing runs
    t.sm.Update();
    EXPECT_TRUE(t.trace.empty());
    // Forcing enters Idle for the first time, so start runs with no complete before it.
    t.sm.SetState(Phase::Idle, true);
    t.sm.Update();
    EXPECT_EQ(t.trace, (std::vector<std::string>{"start Idle", "update Idle"}));
    EXPECT_EQ(t.sm.GetState(), Phase::Idle);
}

TEST(StateMachine, SwitchRunsCompleteThenStart) {
    struct Case {
        Phase to;
        bool force;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {Phase::Attack, false, {"complete Idle", "start Attack"}},
        {Phase::Attack, true, {"complete Idle", "start Attack"}},
        {Phase::Idle, false, {}},
        {Phase::Idle, true, {"complete Idle", "start Idle"}},
    };
    for (const Case& c : cases) {
        Traced t;
        t.AddTraced(Phase::Idle);
        t.AddTraced(Phase::Attack);
        t.sm.SetState(Phase::Idle, true);
        // Drops the "start Idle" of the setup, leaving only what the tested switch runs.
        t.trace.clear();
        t.sm.SetState(c.to, c.force);
        EXPECT_EQ(t.trace, c.trace) << ad::EnumName(c.to) << " force " << c.force;
        EXPECT_EQ(t.sm.GetState(), c.to);
    }
}

TEST(StateMachine, StartActionMayMoveOnAtOnce) {
    Traced t;
    std::vector<std::string>& trace = t.trace;
    t.sm.Add(
        Phase::Idle,
        [&] {
            trace.push_back("start Idle");
            t.sm.SetState(Phase::Wait);
        },
        nullptr, [&] { trace.push_back("complete Idle"); });
    t.AddTraced(Phase::Wait);
    t.sm.SetState(Phase::Idle, true);
    // The inner switch to Wait finishes inside the outer SetState(Idle), which must not put Idle
    // back afterwards.
    EXPECT_EQ(t.sm.GetState(), Phase::Wait);
    EXPECT_EQ(trace, (std::vector<std::string>{"start Idle", "complete Idle", "start Wait"}));
}

TEST(StateMachine, MissingActionsDoNothing) {
    ad::StateMachine<Phase> sm;
    sm.Add(Phase::Attack);
    // Idle was never added, yet leaving it is accepted because the fresh machine had not entered
    // it.
    sm.SetState(Phase::Attack);
    sm.Update();
    sm.SetState(Phase::Attack, true);
    EXPECT_EQ(sm.GetState(), Phase::Attack);
}

TEST(StateMachine, DebugLogLines) {
    ad::log::LogCapture cap;
    ad::StateMachine<Phase> sm;
    sm.debugLog = true;
    sm.Add(Phase::Idle);
    sm.Add(Phase::Attack);
    sm.SetState(Phase::Attack);
    // An unforced switch to the current state changes nothing but still logs its own line.
    sm.SetState(Phase::Attack);
    ASSERT_EQ(cap.Lines().size(), 2u);
    EXPECT_EQ(cap.Lines()[0].text, "Change state to:Attack");
    EXPECT_EQ(cap.Lines()[1].text, "Same state:Attack");
    sm.debugLog = false;
    // This is a real change, so the count staying at 2 shows that the flag silences the log.
    sm.SetState(Phase::Idle);
    EXPECT_EQ(cap.Lines().size(), 2u);
}

TEST(StateMachine, ProgrammingErrorsFailAtOnce) {
    ad::log::LogCapture cap;
    Traced t;
    t.AddTraced(Phase::Idle);
    // A key can be added only once until Clear is called.
    EXPECT_THROW(t.sm.Add(Phase::Idle), std::logic_error);
    t.sm.SetState(Phase::Idle, true);
    t.trace.clear();
    // The old state's complete action has run before the unknown key fails.
    EXPECT_THROW(t.sm.SetState(Phase::Wait), std::logic_error);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"complete Idle"}));
}

TEST(StateMachine, ClearForgetsBehavioursButKeepsTheState) {
    Traced t;
    t.AddTraced(Phase::Idle);
    t.AddTraced(Phase::Attack);
    t.sm.SetState(Phase::Attack);
    t.sm.Clear();
    t.trace.clear();
    t.sm.Update();
    EXPECT_TRUE(t.trace.empty());
    EXPECT_EQ(t.sm.GetState(), Phase::Attack);
    // The table is empty again, so the keys can be added anew.
    t.AddTraced(Phase::Idle);
    // Attack is still the reported state, but its behaviour is gone, so no complete action
    // precedes "start Idle".
    t.sm.SetState(Phase::Idle);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"start Idle"}));
}

TEST(StateMachine, UpdateActionMayClearItsOwnMachine) {
    ad::StateMachine<Phase> sm;
    int updates = 0;
    sm.Add(Phase::Attack, nullptr, [&] {
        ++updates;
        // Clears the table while one of its own actions is running. The second Update then finds
        // nothing to call, so updates stays at 1.
        sm.Clear();
    });
    sm.SetState(Phase::Attack);
    sm.Update();
    sm.Update();
    EXPECT_EQ(updates, 1);
}

}  // namespace
