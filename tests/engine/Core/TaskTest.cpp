/*
 * Checks tasks: coroutines that start running at the call, resume on the frame loop and end with a
 * value, a failure or a cancellation. The helpers at the top produce these outcomes, and the tests
 * advance the loop with Tick between looks at a task's state. The expected timing fits frames of
 * 0.02 s, so a delay of 0.05 s takes three of them.
 */
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Core/Task.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class TaskTest : public EngineFixture {};

Task<int> DelayedValue(float seconds, int value, CancellationToken token = {}) {
    // The false picks scaled time, so this delay stands still while the time scale is 0. With a
    // cancelled token the await throws and no value is returned.
    co_await Tasks::Delay(seconds, false, token);
    co_return value;
}

Task<> Sum(Journal& j, CancellationToken token) {
    int a = co_await DelayedValue(0.05f, 1, token);
    int b = co_await DelayedValue(0.05f, 2, token);
    j.push_back("sum " + std::to_string(a + b) + " at frame " + std::to_string(Time::frameCount()));
}

Task<> Fails() {
    co_await Tasks::NextFrame();
    throw std::runtime_error("task failed");
}

class Owner : public Behaviour {};

}  // namespace

TEST_F(TaskTest, StartsAtOnceAndResumesOnTheLoop) {
    Task<> t = Sum(j, {});
    EXPECT_FALSE(t.IsCompleted());
    Tick(2);
    EXPECT_FALSE(t.IsCompleted());
    // Six frames in all: the first delay ends in frame 2 and the second, begun there, in frame 5.
    Tick(4);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(j, (Journal{"sum 3 at frame 5"}));

    Task<int> ready = Tasks::FromResult(7);
    EXPECT_TRUE(ready.IsCompleted());
    EXPECT_EQ(ready.Result(), 7);
    EXPECT_TRUE(Tasks::CompletedTask().IsCompletedSuccessfully());
}

TEST_F(TaskTest, CancellationEndsTheTaskQuietly) {
    LogCapture log;
    CancellationTokenSource cts;
    Task<> t = Sum(j, cts.Token());
    Tick();
    cts.Cancel();
    bool errorCallback = false;
    // Must stay silent: a cancellation is not a failure, so neither the callback nor the log hears
    // of it.
    t.Forget([&](std::exception_ptr) { errorCallback = true; });
    Tick(5);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(errorCallback);
    EXPECT_TRUE(log.entries().empty());

    // Awaiting with an already cancelled token throws at once.
    Task<int> late = DelayedValue(1.0f, 1, cts.Token());
    EXPECT_TRUE(late.IsCanceled());
}

TEST_F(TaskTest, TokenOfAnObjectIsCancelledWhenItIsDestroyed) {
    GameObject* go = GameObject::Create("O");
    Owner* owner = go->AddComponent<Owner>();
    CancellationToken token = GetCancellationTokenOnDestroy(owner);
    Task<int> t = DelayedValue(10.0f, 5, token);
    Tick();
    EXPECT_FALSE(token.IsCancellationRequested());
    Object::Destroy(go);
    // The object is destroyed in this frame, which cancels the token; the task is given one more
    // frame to end.
    Tick();
    EXPECT_TRUE(token.IsCancellationRequested());
    Tick();
    EXPECT_TRUE(t.IsCanceled());
}

TEST_F(TaskTest, ForgetReportsAFailureToItsCallbackOrTheLog) {
    std::string seen;
    Fails().Forget([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            seen = ex.what();
        }
    });
    // Opened before either task throws, as both do so in the Tick below. The first failure goes to
    // its callback, the second, without one, to the log.
    LogCapture log;
    Fails().Forget();
    Tick();
    EXPECT_EQ(seen, "task failed");
    EXPECT_TRUE(log.Contains(LogType::Exception, "task failed"));
}

TEST_F(TaskTest, AwaitingAFaultedTaskRethrowsAndWhenAllWaitsForEveryTask) {
    auto awaitFailure = []() -> Task<std::string> {
        try {
            co_await Fails();
        } catch (const std::runtime_error& e) {
            co_return std::string("caught ") + e.what();
        }
        co_return std::string("nothing");
    };
    Task<std::string> caught = awaitFailure();
    // Results keep the order of the input, not of completion: the second task ends first, yet the
    // result is {1, 2}.
    Task<std::vector<int>> all =
        Tasks::WhenAll(std::vector<Task<int>>{DelayedValue(0.1f, 1), DelayedValue(0.02f, 2)});
    Tick(3);
    EXPECT_EQ(caught.Result(), "caught task failed");
    EXPECT_FALSE(all.IsCompleted());
    Tick(4);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    auto delay = [](float s) -> Task<> { co_await Tasks::Delay(s); };
    Task<> any = Tasks::WhenAny({delay(0.5f), delay(0.05f)});
    // Two frames make 0.04 s and four make 0.08 s, so the 0.05 s delay ends in the second pair,
    // long before the other.
    Tick(2);
    EXPECT_FALSE(any.IsCompleted());
    Tick(2);
    EXPECT_TRUE(any.IsCompleted());
}

TEST_F(TaskTest, RealtimeDelayAndWaitUntilAndRoutinesAwaitingTasks) {
    Time::SetTimeScale(0.0f);
    auto realtime = []() -> Task<> { co_await Tasks::Delay(0.1f, true); };
    Task<> r = realtime();
    bool flag = false;
    // Captures live in the lambda object, not in the coroutine frame, so the lambda must stay
    // alive while the task runs; a named local does that.
    auto until = [&flag]() -> Task<> { co_await Tasks::WaitUntil([&flag] { return flag; }); };
    Task<> u = until();
    Tick(6);
    EXPECT_TRUE(r.IsCompleted());
    EXPECT_FALSE(u.IsCompleted());
    flag = true;
    Tick();
    EXPECT_TRUE(u.IsCompleted());
    Time::SetTimeScale(1.0f);

    // A routine awaiting a task, stopped with its owner before the task completes.
    Owner* owner = GameObject::Create("O")->AddComponent<Owner>();
    Task<int> slow = DelayedValue(0.1f, 9);
    int got = 0;
    // Takes the task by value: both routines wait on the same task, each through its own handle.
    auto routine = [](Task<int> t, int& out) -> Routine { out = co_await t; };
    owner->StartCoroutine(routine(slow, got));
    Owner* second = GameObject::Create("P")->AddComponent<Owner>();
    int lost = 0;
    second->StartCoroutine(routine(slow, lost));
    // Ends the second routine with its owner. The task runs on for the first, and its completion
    // must not resume the stopped routine, or lost would become 9.
    Object::Destroy(second->gameObject());
    Tick(7);
    EXPECT_EQ(got, 9);
    EXPECT_EQ(lost, 0);
}

TEST_F(TaskTest, ResetDestroysTasksThatWouldNeverResume) {
    auto never = []() -> Task<> { co_await Tasks::WaitUntil([] { return false; }); };
    Task<> t = never();
    auto waiter = [](Task<> inner) -> Task<> { co_await inner; };
    Task<> w = waiter(t);
    EXPECT_EQ(Detail::TaskFrames::count(), 2);
    // Frees both frames, yet t and w can still be asked for their state and report a cancellation.
    FrameLoop::Reset();
    EXPECT_EQ(Detail::TaskFrames::count(), 0);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(w.IsCanceled());
}
