// The small reusable components: throttled stay reports, the self-destruct timer in game time,
// the platform switch, the offset follower and the routine-per-state machine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Utils/Others/ColliderListener.h"
#include "Game/Utils/Others/DestroyInSeconds.h"
#include "Game/Utils/Others/PlatformToggle.h"
#include "Game/Utils/Others/StateMachine.h"
#include "Game/Utils/Others/TransformOffsetFollower.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"

using namespace Game::Utils::Others;

namespace {

// Length of one simulated frame in seconds; the frame counts below are worked out from 60 frames
// to the second.
constexpr double kFrame = 1.0 / 60.0;

class SmallBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::FrameLoop::Reset(); }
    void TearDown() override { Engine::FrameLoop::Reset(); }
    // Advances the loop by n whole frames, so time passes only when a test asks for it.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(kFrame);
    }
};

TEST_F(SmallBehavioursTest, StayReportsPassOncePerCooldownAndAllWithout) {
    auto* listener = Engine::GameObject::Create("Trigger")->AddComponent<ColliderListener>();
    int stays = 0;
    auto token = listener->triggerStayEvent.Subscribe([&](ColliderListener*, Engine::Collider*) { ++stays; });
    // Half a second is 30 frames. The first report starts the cooldown, but others at the same
    // moment still pass, so several colliders touching in one step are all reported.
    listener->triggerStayDetectionCooldown = 0.5f;
    Engine::BehaviourMessages::TriggerStay(listener, nullptr);
    Engine::BehaviourMessages::TriggerStay(listener, nullptr);  // the same physics step: passes too
    EXPECT_EQ(stays, 2);
    // 25 frames are about 0.42 s, still inside the cooldown.
    for (int frame = 0; frame < 25; ++frame) {
        Frames(1);
        Engine::BehaviourMessages::TriggerStay(listener, nullptr);
    }
    EXPECT_EQ(stays, 2) << "held back during the cooldown";
    // Ten more make 35 frames, about 0.58 s. The check asks for at least 3 and does not fix the
    // exact frame on which the cooldown ends.
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        Engine::BehaviourMessages::TriggerStay(listener, nullptr);
    }
    EXPECT_GE(stays, 3) << "reports pass again once the cooldown is over";

    auto* open = Engine::GameObject::Create("Open")->AddComponent<ColliderListener>();
    int openStays = 0;
    auto t2 = open->triggerStayEvent.Subscribe([&](ColliderListener*, Engine::Collider*) { ++openStays; });
    for (int frame = 0; frame < 5; ++frame) {
        Engine::BehaviourMessages::TriggerStay(open, nullptr);
        Frames(1);
    }
    EXPECT_EQ(openStays, 5) << "cooldown -1: every report";
}

TEST_F(SmallBehavioursTest, DestroyInSecondsCountsGameTime) {
    auto* go = Engine::GameObject::Create("Shortlived");
    go->AddComponent<DestroyInSeconds>()->time = 2.0f;
    Engine::Ref<Engine::GameObject> ref(go);
    // One frame runs before time is stopped, so the component has begun when the pause comes.
    Frames(1);
    Engine::Time::SetTimeScale(0.0f);
    // 300 frames would be 5 s at normal speed, well over the 2 s limit, but at time scale 0 none
    // of it counts.
    Frames(300);
    EXPECT_TRUE(ref);
    Engine::Time::SetTimeScale(1.0f);
    // With the first frame this makes 120 frames, or 2 s of game time, and the object is still
    // there. It must go within the three frames that follow.
    Frames(119);
    EXPECT_TRUE(ref);
    Frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(SmallBehavioursTest, PlatformToggleKeepsOnlyAndroidOnlyObjects) {
    // Having the Android flag is not enough: with the iOS flag set as well, the object is switched
    // off.
    auto* both = Engine::GameObject::Create("Both")->AddComponent<PlatformToggle>();
    both->isIos = true;
    both->isAndroid = true;
    auto* android = Engine::GameObject::Create("Android")->AddComponent<PlatformToggle>();
    android->isAndroid = true;
    Frames(2);
    EXPECT_FALSE(both->gameObject()->activeSelf());
    EXPECT_TRUE(android->gameObject()->activeSelf());
}

TEST_F(SmallBehavioursTest, TheFollowerKeepsItsHeightWithFollowYOff) {
    auto* target = Engine::GameObject::Create("Target");
    auto* go = Engine::GameObject::Create("Follower");
    go->transform()->SetPosition({1, 5, 1});
    auto* follower = go->AddComponent<TransformOffsetFollower>();
    follower->followY = false;
    // Setup fixes the offset while the target is at the origin, so it is (1, 5, 1). After the move
    // the follower stands at (10 + 1, 30 + 1) on x and z, while its height stays 5 and not 25.
    follower->Setup(target->transform());
    target->transform()->SetPosition({10, 20, 30});
    Frames(1);
    EXPECT_EQ(go->transform()->position(), Engine::Vector3(11, 5, 31));
}

// Never ends by itself, so only the state machine can stop it. The log is held by reference and
// must outlive the routine; the name is a copy kept with the routine.
Engine::Routine Forever(std::vector<std::string>& log, std::string name) {
    while (true) {
        log.push_back(name);
        co_await Engine::NextFrame();
    }
}

TEST_F(SmallBehavioursTest, StateMachineRunsOneStateRoutineAtATime) {
    auto* machine = Engine::GameObject::Create("Machine")->AddComponent<StateMachine>();
    std::vector<std::string> log;
    // A routine runs up to its first wait as soon as the state is set, and once more in the next
    // frame, hence two entries per state. Setting "b" ends "a", or a third "a" would appear.
    machine->SetState("a", [&] { return Forever(log, "a"); });
    Frames(1);
    machine->SetState("b", [&] { return Forever(log, "b"); });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "b"}));
    EXPECT_TRUE(machine->CurrentStateIsState("b"));
    // Stopping clears the current state at once, and the size check after another frame shows that
    // the routine does not resume.
    machine->StopCurrentState();
    EXPECT_FALSE(machine->CurrentStateIsState("b"));
    Frames(1);
    EXPECT_EQ(log.size(), 4u);
}

}  // namespace
