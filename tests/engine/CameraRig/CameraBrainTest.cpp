/*
 * Checks which virtual camera the brain shows and how it moves the picture from one to the next.
 * Tests build cameras with the fixture's helpers, advance time with Tick, and compare the shown
 * position, rotation and lens with values worked out by hand. The counts rest on a tick of 1/50 s:
 * 25 ticks are half of a one-second blend and 50 complete it. The tick that notices a switch still
 * shows the blend at weight 0, so counting starts after it.
 */
#include "RigFixture.h"

namespace RigTest {
namespace {

using Brain = RigFixture;

TEST(CameraBlendDefinition, EveryStyleRunsFromZeroToOneWithItsShape) {
    struct Case {
        CameraBlendStyle style;
        float atQuarter;
        float atHalf;
    };
    // The values follow from simple curves. EaseInOut is 3t² - 2t³, so at 0.25 it gives 0.1875 -
    // 0.03125 = 0.15625. EaseIn fits 2t² - t³ and HardIn is t³; the two Out styles are these
    // mirrored, 1 - f(1 - t).
    const Case cases[] = {
        {CameraBlendStyle::Linear, 0.25f, 0.5f},       {CameraBlendStyle::EaseInOut, 0.15625f, 0.5f},
        {CameraBlendStyle::EaseIn, 0.109375f, 0.375f}, {CameraBlendStyle::EaseOut, 0.296875f, 0.625f},
        {CameraBlendStyle::HardIn, 0.015625f, 0.125f}, {CameraBlendStyle::HardOut, 0.578125f, 0.875f},
    };
    for (const Case& c : cases) {
        CameraBlendDefinition d(c.style, 1.0f);
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_FLOAT_EQ(d.Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(d.Evaluate(1.0f), 1.0f);
        EXPECT_NEAR(d.Evaluate(0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(d.Evaluate(0.5f), c.atHalf, 1e-5f);
        // Steps of 0.05 show that the weight never goes back on the way.
        float last = 0.0f;
        for (int i = 1; i <= 20; ++i) {
            float w = d.Evaluate(static_cast<float>(i) / 20.0f);
            EXPECT_GE(w, last);
            last = w;
        }
        EXPECT_FLOAT_EQ(d.Evaluate(-1.0f), 0.0f);
        EXPECT_FLOAT_EQ(d.Evaluate(2.0f), 1.0f);
    }
    CameraBlendDefinition custom(CameraBlendStyle::Custom, 1.0f);
    // The curve climbs to 2, so at 0.75 it gives 1.5 and the weight has to be held at 1.
    custom.customCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(custom.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(custom.Evaluate(0.75f), 1.0f);  // clamped
    // A cut has no duration whatever time it is given, and a negative time counts as zero.
    EXPECT_FLOAT_EQ(CameraBlendDefinition(CameraBlendStyle::Cut, 3.0f).duration(), 0.0f);
    EXPECT_FLOAT_EQ(CameraBlendDefinition(CameraBlendStyle::Linear, -1.0f).duration(), 0.0f);
}

TEST_F(Brain, ShowsTheFirstCameraAtOnceWithItsLens) {
    RigCamera* a = MakeCamera("A", {1, 2, 3}, {10, 20, 0});
    a->lens.fieldOfView = 45.0f;
    a->lens.nearClipPlane = 0.5f;
    a->lens.farClipPlane = 800.0f;
    Tick();
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(shownPosition(), {1, 2, 3}, 1e-5f);
    EXPECT_LT(AngleBetween(shownRotation(), Quaternion::Euler(10, 20, 0)), 0.01f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 800.0f);
}

TEST_F(Brain, BlendReachesTheNewCameraInTheConfiguredTime) {
    brain->defaultBlend = CameraBlendDefinition(CameraBlendStyle::EaseInOut, 1.0f);
    RigCamera* a = MakeCamera("A", {0, 0, 0}, {0, 0, 0});
    a->lens.fieldOfView = 40.0f;
    Tick();
    RigCamera* b = MakeCamera("B", {10, 0, 0}, {0, 90, 0});
    b->lens.fieldOfView = 80.0f;
    // B is enabled and A disabled before the same tick, so the brain sees a single switch.
    a->SetEnabled(false);
    Tick();  // the switch: the blend starts from A's picture
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    ASSERT_TRUE(brain->isBlending());
    // A is disabled by now but is still the camera the blend starts from.
    EXPECT_EQ(brain->activeBlend()->from.get(), a);
    ExpectNear(shownPosition(), {0, 0, 0}, 1e-4f);

    Tick(25);  // half-way: ease-in-out weight 0.5
    EXPECT_NEAR(brain->activeBlend()->progress(), 0.5f, 1e-4f);
    ExpectNear(shownPosition(), {5, 0, 0}, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(shownRotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);

    // 25 + 24 ticks are 0.98 s, so the blend must still be running; the next tick completes it.
    Tick(24);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_GT(Vector3::Distance(shownPosition(), {10, 0, 0}), 1e-4f);
    Tick();  // one second after the switch
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(shownPosition(), {10, 0, 0}, 1e-5f);
    EXPECT_LT(AngleBetween(shownRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
}

TEST_F(Brain, CutAndZeroTimeSwitchAtOnce) {
    for (CameraBlendDefinition d : {CameraBlendDefinition(CameraBlendStyle::Cut, 2.0f),
                                    CameraBlendDefinition(CameraBlendStyle::Linear, 0.0f)}) {
        brain->defaultBlend = d;
        RigCamera* a = MakeCamera("A", {0, 0, 0});
        Tick();
        RigCamera* b = MakeCamera("B", {0, 5, 0});
        Tick();
        EXPECT_FALSE(brain->isBlending());
        ExpectNear(shownPosition(), {0, 5, 0}, 1e-5f);
        // Removes both cameras at once, so that the second pass does not have them competing with
        // its own pair.
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(Brain, PicksHighestPriorityThenTheLastEnabled) {
    // With a cut, the picture shows the choice on the same tick.
    brain->defaultBlend = CameraBlendDefinition(CameraBlendStyle::Cut, 0.0f);
    RigCamera* low = MakeCamera("Low", {1, 0, 0}, {}, 5);
    RigCamera* high = MakeCamera("High", {2, 0, 0}, {}, 20);
    RigCamera* same = MakeCamera("Same", {3, 0, 0}, {}, 5);
    Tick();
    EXPECT_EQ(brain->activeVirtualCamera(), high);
    high->SetEnabled(false);
    Tick();
    EXPECT_EQ(brain->activeVirtualCamera(), same);  // enabled after `low`
    // Switching the camera off and on moves it to the end of the enabling order, which decides
    // between equal priorities.
    low->SetEnabled(false);
    low->SetEnabled(true);
    Tick();
    EXPECT_EQ(brain->activeVirtualCamera(), low);  // re-enabled last
    // An inactive object takes its camera out of the choice just as a disabled component does.
    low->gameObject()->SetActive(false);
    same->SetEnabled(false);
    Tick();
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    ExpectNear(shownPosition(), {1, 0, 0}, 1e-5f);  // left where it was
}

TEST_F(Brain, OutgoingCameraFeedsTheBlendWhileEnabled) {
    brain->defaultBlend = CameraBlendDefinition(CameraBlendStyle::Linear, 1.0f);
    RigCamera* a = MakeCamera("A", {0, 0, 0}, {}, 10);
    Tick();
    // B wins by its priority, so A can stay enabled while it is being blended out.
    RigCamera* b = MakeCamera("B", {10, 0, 0}, {}, 20);
    Tick();
    a->transform()->SetPosition({0, 10, 0});  // A still enabled: the blend follows it
    Tick(25);
    // weight 0.5 between A (now at y 10) and B
    ExpectNear(shownPosition(), {5, 5, 0}, 1e-3f);
    a->SetEnabled(false);
    a->transform()->SetPosition({0, 100, 0});  // disabled: its last state stands
    Tick(5);
    // After 30 ticks the weight is 0.6: x is 0.6 x 10 = 6 and y is 0.4 x 10 = 4. Had the blend
    // followed A to y 100, y would be 40.
    ExpectNear(shownPosition(), {6, 4, 0}, 1e-3f);
    (void)b;
}

TEST_F(Brain, InterruptedBlendStartsFromThePictureOfThatMoment) {
    brain->defaultBlend = CameraBlendDefinition(CameraBlendStyle::Linear, 1.0f);
    RigCamera* a = MakeCamera("A", {0, 0, 0});
    Tick();
    RigCamera* b = MakeCamera("B", {10, 0, 0});
    Tick();
    Tick(50 / 2);
    ExpectNear(shownPosition(), {5, 0, 0}, 1e-3f);
    // C has the same priority as B and is enabled later, so it takes over in the middle of the
    // blend.
    RigCamera* c = MakeCamera("C", {5, 10, 0});
    Tick();  // no jump on the switch
    ExpectNear(shownPosition(), {5, 0, 0}, 1e-3f);
    // No single camera matches the picture at that moment, so the blend starts from a stored state
    // and has no source camera.
    EXPECT_EQ(brain->activeBlend()->from.get(), nullptr);
    Tick(25);
    // Half-way from the picture at the switch, (5, 0, 0), to C at (5, 10, 0).
    ExpectNear(shownPosition(), {5, 5, 0}, 1e-3f);
    Tick(25);
    ExpectNear(shownPosition(), {5, 10, 0}, 1e-5f);
    EXPECT_FALSE(brain->isBlending());
    (void)a;
    (void)b;
    (void)c;
}

/// Moves its object in LateUpdate, to show the rig runs after the behaviours' LateUpdate.
class LateMover : public Clonable<LateMover, Behaviour> {
public:
    float x = 0.0f;
    // Adds one per frame, so the target's x equals the number of ticks run.
    void LateUpdate() override { transform()->SetPosition({x += 1.0f, 0, 0}); }
};

TEST_F(Brain, RunsAfterTheBehavioursLateUpdateAndOnScaledTime) {
    Transform* target = MakeTarget("Target", {});
    target->gameObject()->AddComponent<LateMover>();
    RigCamera* cam = MakeCamera("Cam", {});
    auto* body = cam->gameObject()->AddComponent<FollowBody>();
    body->bindingMode = FollowBindingMode::WorldSpace;
    body->followOffset = {0, 0, -5};
    // Without damping the camera sits exactly at target plus offset, so any lag seen would come
    // from the order of updates.
    body->xDamping = body->yDamping = body->zDamping = 0.0f;
    cam->follow = target;
    Tick(3);
    // Had the rig run before LateUpdate, x would be one behind, 2 instead of 3.
    ExpectNear(shownPosition(), {3, 0, -5}, 1e-5f);

    brain->defaultBlend = CameraBlendDefinition(CameraBlendStyle::Linear, 1.0f);
    RigCamera* other = MakeCamera("Other", {0, 50, 0}, {}, 20);
    // Time stands still before the tick that starts the blend, so 100 ticks must leave it at its
    // beginning.
    Time::SetTimeScale(0.0f);
    Tick(100);
    EXPECT_NEAR(brain->activeBlend()->timeInBlend, 0.0f, 1e-6f);  // paused
    brain->ignoreTimeScale = true;
    // The same blend now runs on unscaled time and ends within 50 ticks, although the time scale
    // is still zero.
    Tick(50);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(shownPosition(), {0, 50, 0}, 1e-5f);
    (void)other;
}

TEST_F(Brain, LensRollTurnsThePictureButNotTheVirtualCamera) {
    RigCamera* a = MakeCamera("A", {0, 0, 0});
    a->lens.dutch = 30.0f;
    Tick();
    Vector3 up = shownRotation() * Vector3::up();
    EXPECT_NEAR(Vector3::Angle(up, Vector3::up()), 30.0f, 0.01f);
    EXPECT_LT(up.x, 0.0f);  // right side up, like a positive z angle
    // The view direction is unchanged, so the lens adds a pure roll about it.
    EXPECT_NEAR(Vector3::Angle(shownRotation() * Vector3::forward(), Vector3::forward()), 0.0f, 0.01f);
    EXPECT_LT(AngleBetween(a->transform()->rotation(), Quaternion::identity()), 0.01f);
}

TEST_F(Brain, ReenabledCameraJumpsToItsPlace) {
    Transform* target = MakeTarget("Target", {});
    RigCamera* cam = MakeCamera("Cam", {});
    auto* body = cam->gameObject()->AddComponent<FollowBody>();
    body->bindingMode = FollowBindingMode::WorldSpace;
    body->followOffset = {0, 2, -5};
    cam->follow = target;
    Tick();
    ExpectNear(shownPosition(), {0, 2, -5}, 1e-5f);  // first update: no damping
    target->SetPosition({100, 0, 0});
    Tick();
    EXPECT_LT(shownPosition().x, 50.0f);  // damped
    // No tick runs between the two calls, so the brain never sees the camera disabled; enabling it
    // must by itself drop the damping state, or the camera would go on trailing the target.
    cam->SetEnabled(false);
    cam->SetEnabled(true);
    Tick();
    ExpectNear(shownPosition(), {100, 2, -5}, 1e-4f);
}

}  // namespace
}  // namespace RigTest
