// The small world behaviours: the floating plane's bob and roll, the pulse of lit windows on
// their shared materials, a rotation kept whatever the parent does, and an effect that starts over
// each time its object is shown.

#include <gtest/gtest.h>

#include <cmath>

#include "Game/Content/Levels/CharacterTestScene.h"
#include "Game/Others/Others/ActivateEmission.h"
#include "Game/Others/Others/CharacterController.h"
#include "Game/Others/Others/FixedRotation.h"
#include "Game/Others/Others/FloatingPlane.h"
#include "Game/Others/Others/ParticlesReplayWhenEnabled.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/Button.h"

using namespace Engine;
using namespace Game::Others::Others;

namespace {

// The last test builds a whole scene, so the scene manager is reset as well, before the frame
// loop.
class WorldBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override {
        SceneManager::Reset();
        FrameLoop::Reset();
    }
};

TEST_F(WorldBehavioursTest, AFloatingPlaneBobsTenUnitsAndRollsAboutItsForwardAxis) {
    GameObject* go = GameObject::Create("Island");
    go->transform()->SetLocalPosition({3.0f, 50.0f, -2.0f});
    auto* f = go->AddComponent<FloatingPlane>();
    // The start position is taken from the object during this frame, which is why x = 3 and y = 50
    // are set beforehand. The phase is set to 0 afterwards to make the results exact.
    FrameLoop::Tick(0.02);  // Start
    f->phase = 0.0f;
    f->Apply(0.0f);
    EXPECT_NEAR(go->transform()->localPosition().y, 50.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(go->transform()->localRotation(), Quaternion::identity()), 0.0f, 1e-3f);

    // At a quarter turn the bob is at its peak, sin(pi / 2) x 10 = 10 above 50. The roll runs 1.5
    // times as fast, so its angle is 5 x sin(0.75 pi).
    f->Apply(Mathf::PI / 2.0f);
    EXPECT_NEAR(go->transform()->localPosition().y, 60.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->localPosition().x, 3.0f, 1e-5f);
    Vector3 euler = go->transform()->localRotation().eulerAngles();
    EXPECT_NEAR(euler.z, 5.0f * std::sin(0.75f * Mathf::PI), 0.02f);  // about 3.54 degrees
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
}

TEST_F(WorldBehavioursTest, WindowEmissionSwingsBetweenItsBoundsOnTheSharedMaterials) {
    GameObject* go = GameObject::Create("Tower");
    auto* e = go->AddComponent<ActivateEmission>();
    auto shared = Material::Create(Color::white());
    // The component works on this very material and not on a copy, so the change is visible to
    // whatever else uses it.
    e->windowsMaterials = {shared};
    // The bounds start on the wrong sides, so the first sample replaces both. The loop covers two
    // full periods of pi in steps of 0.01, fine enough to come within 0.001 of the extremes.
    float lo = 10.0f, hi = -10.0f;
    for (float t = 0.0f; t < 2.0f * Mathf::PI; t += 0.01f) {
        lo = std::min(lo, e->EmissionFactor(t));
        hi = std::max(hi, e->EmissionFactor(t));
    }
    EXPECT_NEAR(lo, 0.2f, 1e-3f);
    EXPECT_NEAR(hi, 1.5f, 1e-3f);
    EXPECT_NEAR(e->EmissionFactor(0.3f), e->EmissionFactor(0.3f + Mathf::PI), 1e-4f);  // period pi

    // One frame must switch the emission keyword on and write the colour. Green and blue are equal
    // and red is 0; green is at least about 0.2, the lower bound of the swing.
    FrameLoop::Tick(0.5);
    EXPECT_TRUE(shared->IsKeywordEnabled("_EMISSION"));
    Color c = shared->GetColor("_EmissionColor");
    EXPECT_FLOAT_EQ(c.r, 0.0f);
    EXPECT_GT(c.g, 0.19f);
    EXPECT_FLOAT_EQ(c.g, c.b);
}

TEST_F(WorldBehavioursTest, AFixedRotationHoldsWhateverItsParentDoes) {
    GameObject* parent = GameObject::Create("Boat");
    GameObject* flag = GameObject::Create("Flag", parent->transform());
    flag->AddComponent<FixedRotation>()->rotation = {0.0f, 90.0f, 0.0f};
    // The parent is tilted as well as turned. The flag's world rotation is checked only after a
    // frame, since turning the parent carries the child along until the component puts it back.
    for (float yaw : {0.0f, 45.0f, 170.0f}) {
        parent->transform()->SetRotation(Quaternion::Euler(10.0f, yaw, 0.0f));
        FrameLoop::Tick(0.02);
        EXPECT_NEAR(Quaternion::Angle(flag->transform()->rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)),
                    0.0f, 0.05f);
    }
}

TEST_F(WorldBehavioursTest, AnEffectStartsOverWhenShownAndIsClearedWhenHidden) {
    GameObject* go = GameObject::Create("Burst");
    auto* particles = go->AddComponent<ParticleSystem>();
    go->AddComponent<ParticlesReplayWhenEnabled>();
    FrameLoop::Tick(0.02);
    EXPECT_TRUE(particles->isPlaying());
    // No frame runs between hiding, showing and the checks, so the effect must react to the switch
    // itself and not wait for an update.
    go->SetActive(false);
    EXPECT_FALSE(particles->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(WorldBehavioursTest, TheCharacterTestScenesButtonsAnimateAndRagdollTheCharacterAndBack) {
    Game::Content::Levels::CharacterTestScene::Build();
    FrameLoop::Tick(0.02);  // Start wires the buttons
    auto* controller = GameObject::FindObjectOfType<CharacterController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->animator);
    // The argument includes bodies on inactive objects. The pointers are gathered once and used
    // again after each press, so switching must change these bodies and not replace them.
    auto bodies = controller->character->GetComponentsInChildren<Rigidbody>(true);
    ASSERT_EQ(bodies.size(), 11u);
    // True only if every body has the given state. Asking for false therefore means that all are
    // dynamic, which is stricter than not all being kinematic.
    auto allKinematic = [&](bool kinematic) {
        for (Rigidbody* b : bodies)
            if (b->isKinematic() != kinematic) return false;
        return true;
    };
    ASSERT_TRUE(allKinematic(true)) << "the animated pose to begin with";

    controller->walkButton->Press();
    // The short frame lets the press take effect, and the longer one gives the animator time to
    // reach the walk state.
    FrameLoop::Tick(0.02);
    FrameLoop::Tick(0.5);
    EXPECT_TRUE(controller->animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));

    // The switch happens within the press, with no frame in between. The same button works both
    // ways: the flag and the bodies must change together each time.
    controller->ragdollButton->Press();
    EXPECT_TRUE(controller->isRagdoll);
    EXPECT_TRUE(allKinematic(false));
    controller->ragdollButton->Press();
    EXPECT_FALSE(controller->isRagdoll);
    EXPECT_TRUE(allKinematic(true)) << "twice returns to kinematic bodies";
}

}  // namespace
