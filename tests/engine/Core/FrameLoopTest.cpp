/*
 * Drives whole frames through the fixture's Tick and checks what a frame does: the order of
 * phases, systems and behaviour callbacks, the clock values and the input state. Systems stay
 * registered as long as their tokens live. Input is fed before a tick and read after it, since the
 * tick turns queued events into that frame's state. Durations are passed in, so the results don't
 * depend on real time.
 */
#include "EngineFixture.h"
#include "engine/Core/Input.h"
#include "engine/Core/Routine.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class FrameLoopTest : public EngineFixture {};

class Host : public Behaviour {};

}  // namespace

TEST_F(FrameLoopTest, PhasesRunInFrameOrderAndSystemsByOrder) {
    std::vector<Subscription> systems;
    auto add = [&](FramePhase phase, int order, const char* name) {
        systems.push_back(FrameLoop::AddSystem(phase, order, [this, name] { j.push_back(name); }));
    };
    add(FramePhase::EndOfFrame, 0, "end");
    add(FramePhase::Render, 0, "render");
    add(FramePhase::LateUpdate, 0, "late system");
    add(FramePhase::PreLateUpdate, 0, "pre-late");
    add(FramePhase::Update, 0, "update system");
    add(FramePhase::PreUpdate, 0, "pre-update");
    add(FramePhase::FixedUpdate, 5, "physics");
    add(FramePhase::FixedUpdate, -5, "before physics");
    add(FramePhase::EarlyUpdate, 0, "input");
    AddProbe(GameObject::Create("P"), j, "p");
    Host* host = GameObject::Create("H")->AddComponent<Host>();
    // Passing the journal as a parameter keeps the reference in the coroutine frame; a capture
    // would live in the closure object, which would then have to outlive the coroutine.
    auto routine = [](Journal& j) -> Routine {
        while (true) {
            co_await NextFrame{};
            j.push_back("routine");
        }
    };
    host->StartCoroutine(routine(j));
    j.clear();
    Tick();
    // Behaviours run before the systems of the same phase, even one with order -5, and coroutines
    // resume between the two in Update. The default tick of 0.02 s gives exactly one fixed step.
    EXPECT_EQ(j, (Journal{"input", "p:Start", "p:FixedUpdate", "before physics", "physics", "pre-update",
                          "p:Update", "routine", "update system", "pre-late", "p:LateUpdate", "late system",
                          "render", "end"}));

    j.clear();
    systems.clear();  // tokens gone: systems gone
    Tick();
    EXPECT_EQ(j, (Journal{"p:FixedUpdate", "p:Update", "routine", "p:LateUpdate"}));
}

TEST_F(FrameLoopTest, SystemsAddedOrRemovedWhileTheirPhaseRuns) {
    Subscription late;
    Subscription second;
    Subscription first = FrameLoop::AddSystem(FramePhase::Update, 0, [&] {
        j.push_back("first");
        second.Reset();
        // Order -1 places the new system ahead of first, but the phase already running doesn't
        // pick it up; it leads from the second tick.
        if (!late.active()) late = FrameLoop::AddSystem(FramePhase::Update, -1, [&] { j.push_back("late"); });
    });
    second = FrameLoop::AddSystem(FramePhase::Update, 1, [&] { j.push_back("second"); });
    Tick();
    Tick();
    EXPECT_EQ(j, (Journal{"first", "late", "first"}));
}

TEST_F(FrameLoopTest, TimeFollowsTheFedFrameDurations) {
    int steps = 0;
    Subscription count = FrameLoop::AddSystem(FramePhase::FixedUpdate, 0, [&] {
        ++steps;
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
    });
    Tick(5, 1.0 / 60.0);
    EXPECT_EQ(steps, 4);  // 0.0833 s in steps of 0.02 s
    EXPECT_FALSE(Time::inFixedTimeStep());
    Time::SetTimeScale(0.0f);
    // At scale 0 no fixed step runs and scaled time stands still, while unscaled time gains 5 *
    // 0.02 = 0.1 s.
    Tick(5);
    EXPECT_EQ(steps, 4);
    EXPECT_NEAR(Time::time(), 5.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 5.0f / 60.0f + 0.1f, 1e-5f);

    // Reset also brings the time scale back to 1; otherwise time() would stay at 0 below.
    Time::Reset();
    Tick(3, 0.05);  // 0.15 s: seven fixed steps of 0.02 s
    EXPECT_NEAR(Time::time(), 0.15f, 1e-5f);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_NEAR(Time::fixedTime(), 0.14f, 1e-5f);

    Time::SetTimeScale(0.5f);
    Tick(1, 1.0);  // clamped to maximumDeltaTime, then scaled
    // 1.0 s is cut to 1/3 s and halved to about 0.167 s; the unscaled and real-time values keep
    // the full second, 0.15 + 1.0 = 1.15.
    EXPECT_NEAR(Time::deltaTime(), (1.0f / 3.0f) * 0.5f, 1e-5f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.15f, 1e-5f);
}

TEST_F(FrameLoopTest, InputEdgesLastOneFrameAndQuickClicksSpreadOverTwo) {
    Input::FeedMousePosition({100, 200});
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(0, false);       // released within the same frame
    Input::FeedKey(KeyCode::Escape, true);  // queued behind the release: next frame
    Tick();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Button 0 also shows up as a touch, which begins and ends with it.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // Escape is still queued, so the mouse press alone makes this true.
    EXPECT_TRUE(Input::anyKeyDown());

    Tick();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Tick();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    EXPECT_EQ(Input::touchCount(), 0);
    Input::FeedMouseButton(0, true);
    Tick();
    Input::FeedMousePosition({110, 200});
    Tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is 110 - 100 = 10, the movement since the previous frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
    Tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    EXPECT_EQ(KeyCodeFromName("F5"), KeyCode::F5);
    EXPECT_EQ(KeyCodeFromName("Alpha3"), KeyCode::Alpha3);
    EXPECT_EQ(KeyCodeFromName("Q"), KeyCode::Q);
    EXPECT_EQ(KeyCodeFromName("F13"), KeyCode::None);
}
