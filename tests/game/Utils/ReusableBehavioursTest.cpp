// The reusable components added for props and interfaces: the looping prop animator, the
// billboard, the frame setter's timing, the scroll-view relay, the collider list of the contact
// relay and short-lived particle copies.

#include <gtest/gtest.h>

#include <cmath>

#include "Game/Core/GameBehaviour.h"
#include "Game/Utils/Others/AnimationFrameSetter.h"
#include "Game/Utils/Others/CameraLooker.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "Game/Utils/Others/ScrollRectListener.h"
#include "Game/Utils/Others/TransformChanger.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/UIParticle.h"

using namespace Game::Utils::Others;
using Engine::Vector3;

namespace {

// Fifty frames make a second; the tolerances below are sized for timing that can be off by about
// one frame.
constexpr double kFrame = 0.02;

class ReusableBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::FrameLoop::Reset(); }
    // The drag events are static, and subscribers registered by a test capture its local
    // variables. They must be cleared here, or a later drag would call into variables that no
    // longer exist.
    void TearDown() override {
        ScrollViewListener::ResetStaticEvents();
        Engine::FrameLoop::Reset();
    }
    // Rounding matters because a quotient such as 1.04 / 0.02 may come out just below 52, and a
    // plain cast would then lose a frame.
    static void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i)
            Engine::FrameLoop::Tick(kFrame);
    }
    // Angles are read in the range 0 to 360. Mapping the upper half to negative values makes 359.5
    // read as -0.5, so a comparison with zero works on both sides.
    static float Yaw(const Engine::GameObject* go) {
        float y = go->transform()->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

// A turn of 90 degrees over a second, a second's rest, the turn back, a rest, and again; position
// and scale never move.
TEST_F(ReusableBehavioursTest, TheDifferenceLoopTurnsRestsAndTurnsBack) {
    Engine::GameObject* go = Engine::GameObject::Create("Windmill");
    go->transform()->SetLocalPosition({3, 0, 0});
    // The object is inactive while its component is added and configured, so the loop starts on
    // activation with these settings and not with the defaults. The other animator tests rely on
    // the same order.
    go->SetActive(false);
    auto* changer = go->AddComponent<TransformChanger>();
    changer->waitFirstTime = false;
    changer->endEulerRotationDifference = {0, 90, 0};
    go->SetActive(true);

    // The waits add up: 1.04 s is just after the first turn, 1.94 still within the rest, 3.0 at
    // the end of the way back, 3.5 within the second rest and 4.5 in the middle of the next turn.
    Seconds(1.04);
    EXPECT_NEAR(Yaw(go), 90.0f, 1.0f) << "turned within the first second";
    Seconds(0.9);
    EXPECT_NEAR(Yaw(go), 90.0f, 1.0f) << "resting at the end pose";
    Seconds(1.06);
    EXPECT_NEAR(Yaw(go), 0.0f, 1.0f) << "turned back in the third second";
    Seconds(0.5);
    EXPECT_NEAR(Yaw(go), 0.0f, 1.0f) << "resting at the start pose";
    Seconds(1.0);
    EXPECT_GT(Yaw(go), 30.0f) << "and turning again";
    // The differences for position and scale were left unset, so the loop must keep the pose it
    // found, including the offset of 3.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
}

TEST_F(ReusableBehavioursTest, TeleportingBackJumpsToTheStartPoseAfterTheRest) {
    Engine::GameObject* go = Engine::GameObject::Create("Piston");
    go->SetActive(false);
    auto* changer = go->AddComponent<TransformChanger>();
    changer->waitFirstTime = false;
    changer->teleportBack = true;
    changer->endPositionDifference = {0, 2, 0};
    go->SetActive(true);
    // The rest at the end pose lasts until about 2 s. Checks at 1.9 and 2.04 s surround that
    // moment closely enough that a gradual return over a second would still be far from zero. At
    // 2.84 s the next move has not begun.
    Seconds(1.9);
    EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-3f);
    Seconds(0.14);
    EXPECT_EQ(go->transform()->localPosition().y, 0.0f) << "jumped back in one frame";
    Seconds(0.8);
    EXPECT_EQ(go->transform()->localPosition().y, 0.0f) << "and rests at the start";
}

// In one second the position goes from 0 to 2 and the scale from 1 to 1 + 0.5 = 1.5. The
// tolerances exceed one frame's step, 0.04 and 0.01, so one frame more or less at the start does
// not matter.
TEST_F(ReusableBehavioursTest, TheSpeedLoopMovesEveryFrameByTheFrameDuration) {
    Engine::GameObject* go = Engine::GameObject::Create("Cloud");
    go->SetActive(false);
    auto* changer = go->AddComponent<TransformChanger>();
    changer->transformChangeMode = TransformChanger::TransformChangeMode::Speed;
    changer->positionSpeed = {2, 0, 0};
    changer->scaleSpeed = {0, 0.5f, 0};
    go->SetActive(true);
    Seconds(1.0);
    EXPECT_NEAR(go->transform()->position().x, 2.0f, 0.05f);
    EXPECT_NEAR(go->transform()->localScale().y, 1.5f, 0.03f);
}

TEST_F(ReusableBehavioursTest, ABillboardTakesTheMainCamerasRotation) {
    Engine::GameObject* sign = Engine::GameObject::Create("Sign");
    sign->AddComponent<CameraLooker>();
    Engine::FrameLoop::Tick(kFrame);
    EXPECT_EQ(sign->transform()->rotation(), Engine::Quaternion::identity()) << "no camera: unchanged";
    // The camera appears after the sign has already been through a frame, so a lookup done once at
    // startup would miss it. The tag is what makes it the main camera.
    Engine::GameObject* cam = Engine::GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Engine::Camera>();
    cam->transform()->SetRotation(Engine::Quaternion::Euler({20, 135, 0}));
    Engine::FrameLoop::Tick(kFrame);
    // The angle between the rotations is compared, not their components, because a quaternion and
    // its negative describe the same rotation.
    EXPECT_NEAR(Engine::Quaternion::Angle(sign->transform()->rotation(), cam->transform()->rotation()), 0.0f,
                1e-3f);
}

// The share is frame / (length * rate): 15 / (1 * 30) and 6 / (0.5 * 24) both give 0.5. A clip of
// zero length has no frames to divide by and gives 0.
TEST_F(ReusableBehavioursTest, AFramesTimeIsItsShareOfTheClipsFrames) {
    EXPECT_FLOAT_EQ(AnimationFrameSetter::NormalizedTimeOfFrame(15, 1.0f, 30.0f), 0.5f);
    EXPECT_FLOAT_EQ(AnimationFrameSetter::NormalizedTimeOfFrame(6, 0.5f, 24.0f), 0.5f);
    EXPECT_FLOAT_EQ(AnimationFrameSetter::NormalizedTimeOfFrame(3, 0.0f, 30.0f), 0.0f)
        << "a clip without length";
}

TEST_F(ReusableBehavioursTest, ScrollDragsReachTheSharedEventsWithTheirListener) {
    auto* a = Engine::GameObject::Create("ShopScroll")->AddComponent<ScrollRectListener>();
    auto* b = Engine::GameObject::Create("LevelsScroll")->AddComponent<ScrollViewListener>();
    std::vector<std::string> heard;
    // The label is captured by value because the parameter is gone once this helper returns, while
    // the list is captured by reference so that all three subscribers write to one sequence.
    auto note = [&](const char* what) {
        return [&heard, what](ScrollViewListener* l, Engine::UI::PointerEventData&) {
            heard.push_back(std::string(what) + ":" + l->gameObject()->name());
        };
    };
    // Subscribing through either class name reaches the same events: the first and third handlers
    // are registered on one class and still hear the listener of the other. The dragging flag, in
    // contrast, belongs to each listener.
    auto t1 = ScrollViewListener::onBeginDrag.Subscribe(note("begin"));
    auto t2 = ScrollRectListener::onDrag.Subscribe(note("drag"));
    auto t3 = ScrollViewListener::onEndDrag.Subscribe(note("end"));
    Engine::UI::PointerEventData data;
    a->OnBeginDrag(data);
    EXPECT_TRUE(a->isDragging);
    EXPECT_FALSE(b->isDragging);
    a->OnDrag(data);
    b->OnBeginDrag(data);
    a->OnEndDrag(data);
    EXPECT_FALSE(a->isDragging);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin:ShopScroll", "drag:ShopScroll", "begin:LevelsScroll",
                                               "end:ShopScroll"}));
}

TEST_F(ReusableBehavioursTest, TheContactRelayListsItsOwnCollidersAndRestartsThem) {
    Engine::GameObject* go = Engine::GameObject::Create("Water");
    go->SetActive(false);
    auto* sphere = go->AddComponent<Engine::SphereCollider>(1.0f);
    auto* box = go->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3::one());
    Engine::GameObject::Create("Child", go->transform())
        ->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3::one());
    auto* listener = go->AddComponent<ColliderListener>();
    go->SetActive(true);
    // The child's collider is not counted, so the list covers only the object itself. The count is
    // asserted before the list is indexed.
    ASSERT_EQ(listener->collidersList.size(), 2u);
    // The box comes first although the sphere was added first, so the order in the list is not the
    // order of adding.
    EXPECT_EQ(listener->collidersList[0].get(), box);
    EXPECT_EQ(listener->collidersList[1].get(), sphere);
    listener->DeactivateAndActivateColliders();
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(sphere->enabled());
}

// Adds nothing of its own; it makes the spawning helper of its base class callable from a
// component on a live object.
class Spawner : public Game::Core::GameBehaviour {};

TEST_F(ReusableBehavioursTest, ParticleCopiesGoAfterTheMainDuration) {
    auto* spawner = Engine::GameObject::Create("Spawner")->AddComponent<Spawner>();
    Engine::GameObject* templateObject = Engine::GameObject::Create("Burst");
    templateObject->transform()->SetRotation(Engine::Quaternion::Euler({0, 45, 0}));
    auto* burst = templateObject->AddComponent<Engine::ParticleSystem>();
    // The copy takes this duration from the template and is destroyed by it: present after 0.4 s,
    // gone after 0.6 s.
    burst->main().duration = 0.5f;

    Engine::ParticleSystem* copy =
        spawner->InstantiateParticleSystemAndDestroyAfterDone(burst, {5, 1, 0}, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, burst);
    // The raw pointer would dangle once the copy is destroyed. The reference can still be tested
    // then and turns false.
    Engine::Ref<Engine::GameObject> copied(copy->gameObject());
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 1, 0));
    // The position comes from the argument, but the rotation is the template's own.
    EXPECT_NEAR(
        Engine::Quaternion::Angle(copy->transform()->rotation(), templateObject->transform()->rotation()),
        0.0f, 1e-3f);
    Seconds(0.4);
    EXPECT_TRUE(copied) << "still playing";
    Seconds(0.2);
    EXPECT_FALSE(copied) << "the whole copied object is gone";

    // A screen effect holds several systems of different length. With 1 s on the first and 3 s on
    // the second, a copy already gone at 1.1 s shows that the first sets the lifetime, not the
    // longest.
    Engine::GameObject* screenTemplate = Engine::GameObject::Create("Sparkles");
    auto* effect = screenTemplate->AddComponent<Engine::UI::UIParticle>();
    Engine::GameObject::Create("First", screenTemplate->transform())
        ->AddComponent<Engine::ParticleSystem>()
        ->main()
        .duration = 1.0f;
    Engine::GameObject::Create("Second", screenTemplate->transform())
        ->AddComponent<Engine::ParticleSystem>()
        ->main()
        .duration = 3.0f;
    Engine::UI::UIParticle* screenCopy =
        spawner->InstantiateParticleSystemAndDestroyAfterDone(effect, {}, nullptr);
    ASSERT_NE(screenCopy, nullptr);
    EXPECT_EQ(screenCopy->particles().size(), 2u) << "the copy lists its own systems";
    Engine::Ref<Engine::GameObject> screenCopied(screenCopy->gameObject());
    Seconds(1.1);
    EXPECT_FALSE(screenCopied) << "timed by the first system of the effect";
    EXPECT_TRUE(Engine::Ref<Engine::GameObject>(screenTemplate)) << "the template stays";
}

}  // namespace
