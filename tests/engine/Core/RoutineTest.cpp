/*
 * Checks how coroutines run on the frame loop: when they start, where in a frame they resume, and
 * what ends them. The coroutines at the top write to a journal, counter or flag through
 * references, so those must outlive the coroutine frame. A test starts them on a Host or a
 * RoutineRunner, advances the loop with Tick and compares what was written. The expected frame
 * numbers fit frames of 0.02 s.
 */
#include "EngineFixture.h"
#include "engine/Core/Routine.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class RoutineTest : public EngineFixture {};

class Host : public Behaviour {};

// Takes label by value, so the coroutine frame owns a copy; a reference to the caller's temporary
// would dangle after the first suspension.
Routine Steps(Journal& j, std::string label) {
    j.push_back(label + ":begin");
    co_await NextFrame{};
    j.push_back(label + ":frame " + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{0.1f};
    j.push_back(label + ":after 0.1 at frame " + std::to_string(Time::frameCount()));
}

Routine Child(Journal& j) {
    j.push_back("child:begin");
    co_await NextFrame{};
    j.push_back("child:end");
}

Routine Parent(Journal& j) {
    j.push_back("parent:begin");
    co_await Child(j);
    j.push_back("parent:after child");
}

// Counts resumptions plus one: the first increment comes at the start, before a frame has run.
Routine Forever(int& counter) {
    while (true) {
        ++counter;
        co_await NextFrame{};
    }
}

Routine Timed(bool realtime, bool& done) {
    if (realtime)
        co_await WaitForSecondsRealtime{0.1f};
    else
        co_await WaitForSeconds{0.1f};
    done = true;
}

/// Holds a flag that tells whether the frame was destroyed.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

Routine Guarded(bool& destroyed) {
    Sentinel s{&destroyed};
    // The condition is never true, so the body can't finish by itself, and s goes away when the
    // suspended frame is destroyed.
    co_await WaitUntil([] { return false; });
}

}  // namespace

TEST_F(RoutineTest, RunsToFirstAwaitThenResumesAfterUpdate) {
    Host* host = GameObject::Create("H")->AddComponent<Host>();
    host->StartCoroutine(Steps(j, "r"));
    EXPECT_EQ(j, (Journal{"r:begin"}));
    // The 0.1 s wait begins in frame 0 and needs five frames of 0.02 s, so it ends in frame 5, the
    // sixth of these seven ticks.
    Tick(7);  // started between frames: "next frame" is frame 0
    EXPECT_EQ(j, (Journal{"r:begin", "r:frame 0", "r:after 0.1 at frame 5"}));
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    Host* host = GameObject::Create("H")->AddComponent<Host>();
    host->StartCoroutine(Parent(j));
    // One frame is enough for both: the child ends in it and the parent goes on without waiting
    // for another.
    Tick();
    EXPECT_EQ(j, (Journal{"parent:begin", "child:begin", "child:end", "parent:after child"}));
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroButRealtimeWaitsGoOn) {
    Host* host = GameObject::Create("H")->AddComponent<Host>();
    bool scaledDone = false, realDone = false;
    host->StartCoroutine(Timed(false, scaledDone));
    host->StartCoroutine(Timed(true, realDone));
    // Stops scaled time after both waits have begun. Ten frames then give the realtime wait 0.2 s
    // and the scaled one nothing.
    Time::SetTimeScale(0.0f);
    Tick(10);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1.0f);
    Tick(6);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, StopsWithItsOwnerAndItsFrameIsDestroyed) {
    struct Case {
        const char* what;
        std::function<void(Host*)> stop;
    };
    std::vector<Case> cases = {
        {"disabled", [](Host* h) { h->SetEnabled(false); }},
        {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
        {"destroyed", [](Host* h) { Object::Destroy(h->gameObject()); }},
        {"StopAllCoroutines", [](Host* h) { h->StopAllCoroutines(); }},
    };
    // Each way of stopping gets a new host. counter and destroyed live for one pass of the loop,
    // so the coroutines that refer to them must be gone before it ends.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Host* host = GameObject::Create("H")->AddComponent<Host>();
        int counter = 0;
        bool destroyed = false;
        host->StartCoroutine(Forever(counter));
        host->StartCoroutine(Guarded(destroyed));
        Tick(2);
        EXPECT_EQ(counter, 3);
        c.stop(host);
        Tick(3);
        EXPECT_TRUE(destroyed);
        // Allows one step more than the 3 above, because Destroy takes effect at the end of a
        // frame and the routine may still run in it.
        EXPECT_LE(counter, 4);
        int before = counter;
        Tick(2);
        EXPECT_EQ(counter, before);
    }
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOneAndARoutineMayStopItself) {
    Host* host = GameObject::Create("H")->AddComponent<Host>();
    int a = 0, b = 0;
    Coroutine ca = host->StartCoroutine(Forever(a));
    host->StartCoroutine(Forever(b));
    Tick();
    // a stays at 2, one from the start and one from the single tick; b runs two more frames and
    // gets to 4.
    host->StopCoroutine(ca);
    Tick(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);

    // Disabling its own behaviour from inside a routine ends it at its next suspension.
    auto selfStop = [](Host* h, int& steps) -> Routine {
        ++steps;
        h->SetEnabled(false);
        ++steps;  // still runs up to the next await
        co_await NextFrame{};
        ++steps;
    };
    int steps = 0;
    Host* other = GameObject::Create("O")->AddComponent<Host>();
    other->StartCoroutine(selfStop(other, steps));
    Tick(2);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, WaitsForFixedStepsEndOfFrameAndConditions) {
    Host* host = GameObject::Create("H")->AddComponent<Host>();
    bool flag = false;
    // State comes in as parameters, not captures: a coroutine frame holds its parameters, while
    // captures stay in the lambda object.
    auto routine = [](Journal& j, bool& flag) -> Routine {
        co_await WaitForFixedUpdate{};
        j.push_back(Time::inFixedTimeStep() ? "fixed" : "not fixed");
        co_await WaitForEndOfFrame{};
        j.push_back("end of frame " + std::to_string(Time::frameCount()));
        co_await WaitUntil([&flag] { return flag; });
        j.push_back("flag");
        co_await WaitWhile([&flag] { return flag; });
        j.push_back("flag cleared");
    };
    host->StartCoroutine(routine(j, flag));
    // Frame 0 takes the routine through its fixed step and its end; the next two frames find flag
    // false and change nothing.
    Tick(3);
    EXPECT_EQ(j, (Journal{"fixed", "end of frame 0"}));
    flag = true;
    Tick();
    // Cleared only after a tick with it set: the routine has to pass WaitUntil first, and
    // WaitWhile then holds it while flag is true.
    flag = false;
    Tick();
    EXPECT_EQ(j, (Journal{"fixed", "end of frame 0", "flag", "flag cleared"}));
}

TEST_F(RoutineTest, StartRefusedWhileInactiveAndErrorsAreLogged) {
    GameObject* go = GameObject::Create("H");
    Host* host = go->AddComponent<Host>();
    go->SetActive(false);
    LogCapture log;
    int counter = 0;
    // Calling Forever creates the routine without running its body, so a refused start leaves
    // counter at 0 and the returned handle tests false.
    EXPECT_FALSE(host->StartCoroutine(Forever(counter)));
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Coroutine couldn't be started"));

    go->SetActive(true);
    auto failing = []() -> Routine {
        // Suspends first, so the exception is thrown while the loop resumes the routine, not
        // inside StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    host->StartCoroutine(failing());
    Tick(2);
    EXPECT_TRUE(log.Contains(LogType::Exception, "routine failed"));
}

TEST_F(RoutineTest, ARunnerOutsideBehavioursKeepsRoutinesAcrossSceneLoads) {
    SceneManager::RegisterScene("Scenes/One", 0, [](Scene) { GameObject::Create("one"); });
    SceneManager::RegisterScene("Scenes/Two", 1, [](Scene) { GameObject::Create("two"); });
    RoutineRunner runner;
    int counter = 0;
    Coroutine c = runner.Start(Forever(counter));
    SceneManager::LoadScene(0);
    Tick();
    SceneManager::LoadScene(1);
    Tick(2);
    // One from the start and one for each of the three frames, with the two loads in between.
    EXPECT_EQ(counter, 4);
    EXPECT_TRUE(runner.IsRunning(c));
    EXPECT_EQ(runner.runningCount(), 1);
}
