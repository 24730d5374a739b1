/*
 * Checks listeners that return a task, mixed with plain ones on the same signal. A dispatch runs
 * its listeners one after another: at a pending task it returns to the caller, and the rest follow
 * in later frames once that task has ended. Tests hold a listener back with a gate flag, open the
 * gate, and call Tick to let the waits resume. The journal then shows the order, including what
 * happens when a listener throws late or an owner is destroyed in the meantime.
 */
#include <stdexcept>

#include "SignalFixture.h"
#include "engine/Core/CancellationToken.h"
#include "engine/Core/Task.h"

using namespace Halvorn::SignalHub;
using namespace SignalTest;
using Engine::CancellationToken;
using Engine::CancellationTokenSource;
using Engine::LogCapture;
using Engine::Task;
using Engine::Tasks;

namespace SignalTest {

/// An awaitable listener method: waits until released, then records.
class Loader : public Engine::Behaviour {
public:
    Journal* journal = nullptr;
    bool released = false;

    Task<> OnScoreAsync(int v) {
        journal->push_back("load " + std::to_string(v));
        // The token ends the wait when this component is destroyed, since the condition reads a
        // field of the component.
        co_await Tasks::WaitUntil([this] { return released; }, Engine::GetCancellationTokenOnDestroy(this));
        journal->push_back("loaded " + std::to_string(v));
    }
};

}  // namespace SignalTest

namespace {

class AwaitableListenersTest : public SignalFixture {
protected:
    /// An awaitable listener that waits for gate, then records label (or throws).
    ScoreSignal::AsyncListener Waiting(const std::string& label, bool& gate, bool fail = false,
                                       CancellationToken token = {}) {
        // The gate is captured by reference so that a test can open it later; it must outlive the
        // wait. A coroutine lambda reads its captures from the closure object and not from its own
        // frame, so the stored handler also has to stay alive until the task has ended.
        return [this, label, &gate, fail, token](int v) -> Task<> {
            j.push_back(label + " waits " + std::to_string(v));
            co_await Tasks::WaitUntil([&gate] { return gate; }, token);
            if (fail) throw std::runtime_error("late failure");
            j.push_back(label + " done " + std::to_string(v));
        };
    }
    ScoreSignal::Listener Plain(const std::string& label) {
        return [this, label](int v) { j.push_back(label + " " + std::to_string(v)); };
    }
};

TEST_F(AwaitableListenersTest, DispatchReturnsAtAPendingTaskAndTheRestRunWhenItCompletes) {
    bool gate = false;
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(nullptr, Plain("first"));
    score.AddListener(nullptr, Waiting("slow", gate));
    score.AddListener(nullptr, Plain("after"));
    score.AddListener(nullptr, [this](int v) -> Task<> {  // already complete: no waiting
        j.push_back("ready " + std::to_string(v));
        return Tasks::CompletedTask();
    });

    score.Dispatch(1);
    EXPECT_EQ(j, (Journal{"first 1", "slow waits 1"}));
    // Frames alone do not move the dispatch on; it stays at the slow listener while the gate is
    // closed.
    Tick(3);
    EXPECT_EQ(j.size(), 2u);
    gate = true;
    // One frame is enough for the remaining three entries, because neither the plain listener nor
    // the completed task makes the dispatch wait again.
    Tick();
    EXPECT_EQ(j, (Journal{"first 1", "slow waits 1", "slow done 1", "after 1", "ready 1"}));
}

TEST_F(AwaitableListenersTest, DispatchAsyncCompletesAfterEveryListener) {
    bool gateA = false, gateB = false;
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(nullptr, Waiting("a", gateA));
    score.AddListener(nullptr, Waiting("b", gateB));
    Task<> all = score.DispatchAsync(2);
    EXPECT_FALSE(all.IsCompleted());
    gateA = true;
    Tick(2);
    EXPECT_FALSE(all.IsCompleted());
    // The second listener has started but is still waiting, and it started after the first was
    // done. Listeners running side by side would give "a waits 2", "b waits 2", "a done 2".
    EXPECT_EQ(j, (Journal{"a waits 2", "a done 2", "b waits 2"}));
    gateB = true;
    Tick(2);
    EXPECT_TRUE(all.IsCompletedSuccessfully());
}

TEST_F(AwaitableListenersTest, LateFailuresAreReportedAndCancellationsAreNot) {
    LogCapture log;
    bool gate = false;
    CancellationTokenSource cancel;
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(nullptr, Waiting("failing", gate, true));
    score.AddListener(nullptr, Waiting("cancelled", gate, false, cancel.Token()));
    score.AddListener(nullptr, Plain("after"));
    Task<> all = score.DispatchAsync(3);
    gate = true;
    Tick(2);  // a wait parked in a frame is checked from the next one on
    EXPECT_EQ(log.entries().size(), 1u);
    ASSERT_FALSE(log.entries().empty());
    EXPECT_TRUE(log.entries()[0].message.starts_with("Signal listener '"));
    // The name between the quotes is left open, so the start of the message and the part after the
    // name are matched apart.
    EXPECT_NE(log.entries()[0].message.find(
                  "' failed for 'SignalTest.ScoreSignal'. ---> std::runtime_error: late failure"),
              std::string::npos);

    // The second listener now waits with gate open but is cancelled before it resumes.
    gate = false;
    cancel.Cancel();
    Tick(2);
    // The task succeeds although a listener threw: failures go to the log and not to whoever
    // awaits the dispatch.
    EXPECT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(j.back(), "after 3");
}

TEST_F(AwaitableListenersTest, ListenersWhoseOwnerWentWhileTheDispatchWaitedAreSkipped) {
    bool gate = false;
    Listener* owner = MakeListener(j, "owner");
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(nullptr, Waiting("slow", gate));
    score.AddListener(owner, &Listener::OnScore);
    score.AddListener(nullptr, Plain("ownerless"));
    score.Dispatch(4);
    // The owner was alive when the dispatch began and is gone when its turn comes. Its listener is
    // skipped, so the owner is checked at the time of the call and not once at the start.
    Engine::Object::Destroy(owner->gameObject());
    Tick();  // the owner goes at the end of this frame
    gate = true;
    Tick();
    EXPECT_EQ(j, (Journal{"slow waits 4", "slow done 4", "ownerless 4"}));
}

TEST_F(AwaitableListenersTest, AwaitableMethodsAreAddedAndRemovedByTheirMethod) {
    Loader* loader = Engine::GameObject::Create("loader")->AddComponent<Loader>();
    loader->journal = &j;
    auto& score = SignalHub::Get<ScoreSignal>();
    score.AddListener(loader, &Loader::OnScoreAsync);
    score.AddListener(nullptr, Plain("next"));
    score.Dispatch(5);
    loader->released = true;
    Tick(2);
    EXPECT_EQ(j, (Journal{"load 5", "loaded 5", "next 5"}));

    j.clear();
    // The method pointer and object are enough to find the addition; no id or handler has to be
    // kept.
    score.RemoveListener(loader, &Loader::OnScoreAsync);
    score.Dispatch(6);
    // No Tick is needed, as the listener left on the signal is a plain one and runs within
    // Dispatch.
    EXPECT_EQ(j, (Journal{"next 6"}));
}

TEST_F(AwaitableListenersTest, AnAwaitableHandlerReaddedForAnotherOwnerStaysWhenTheFirstOwnerGoes) {
    Listener* first = MakeListener(j, "first");
    Listener* second = MakeListener(j, "second");
    auto& score = SignalHub::Get<ScoreSignal>();
    ScoreSignal::AsyncListener handler = [this](int v) -> Task<> {
        j.push_back("shared " + std::to_string(v));
        return Tasks::CompletedTask();
    };
    score.AddListener(first, handler);
    score.RemoveListener(handler);
    score.AddListener(second, handler);
    // Removing the handler must also have cut its tie to the first owner. If that tie were still
    // there, this destruction could take off the equal handler that now belongs to the second
    // owner, and the journal would stay empty.
    Engine::Object::DestroyImmediate(first->gameObject());
    score.Dispatch(7);
    EXPECT_EQ(j, (Journal{"shared 7"}));
}

}  // namespace
