#include "RigFixture.h"
#include "engine/Rendering/CameraView.h"

namespace RigTest {
namespace {

class Composer : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        target = MakeTarget("Target", {0, 0, 10});
        cam = MakeCamera("Cam", {});
        aim = cam->gameObject()->AddComponent<ComposerAim>();
        aim->deadZoneWidth = aim->deadZoneHeight = 0.2f;
        aim->softZoneWidth = aim->softZoneHeight = 0.6f;
        aim->horizontalDamping = aim->verticalDamping = 1.0f;
        cam->lookAt = target;
        Tick();  // the first update centres the target at once
    }
    /// A point 10 m ahead that appears at viewport x (y 0.5) for a camera looking along +z.
    Vector3 AtViewportX(float x) const {
        float hTan = Mathf::Tan(30.0f * Mathf::Deg2Rad) * 1080.0f / 1920.0f;
        return {(x - 0.5f) * 2.0f * hTan * 10.0f, 0.0f, 10.0f};
    }
    Vector3 AtViewportY(float y) const {
        float vTan = Mathf::Tan(30.0f * Mathf::Deg2Rad);
        return {0.0f, (y - 0.5f) * 2.0f * vTan * 10.0f, 10.0f};
    }
    /// Where the target is drawn, by the renderer's own projection.
    Vector3 Drawn() const {
        CameraView v = camera->view();
        return v.WorldToViewportPoint(target->position());
    }
    Transform* target = nullptr;
    RigCamera* cam = nullptr;
    ComposerAim* aim = nullptr;
};

TEST_F(Composer, FirstUpdatePutsTheTargetAtTheScreenPosition) {
    EXPECT_LT(Quaternion::Angle(shownRotation(), Quaternion::identity()), 0.01f);
    aim->screenX = 0.3f;
    aim->screenY = 0.7f;
    cam->SetEnabled(false);
    cam->SetEnabled(true);
    Tick();
    Vector2 at = ComposerAim::ViewportOf(target->position(), cam->state().position, cam->state().rotation,
                                         60.0f, camera->aspect(), Vector3::up());
    EXPECT_NEAR(at.x, 0.3f, 1e-4f);
    EXPECT_NEAR(at.y, 0.7f, 1e-4f);
    // The renderer agrees about which side is which.
    EXPECT_LT(Drawn().x, 0.5f);
    EXPECT_GT(Drawn().y, 0.5f);
}

TEST_F(Composer, InsideTheDeadZoneTheCameraDoesNotTurn) {
    target->SetPosition(AtViewportX(0.58f) + Vector3(0, 0.5f, 0));
    Tick(30);
    EXPECT_LT(Quaternion::Angle(shownRotation(), Quaternion::identity()), 1e-3f);
    EXPECT_NEAR(Drawn().x, 0.58f, 1e-4f);
}

TEST_F(Composer, OutsideTheSoftZoneTheTargetIsHeldAtItsEdge) {
    target->SetPosition(AtViewportX(0.97f));
    Tick();
    EXPECT_NEAR(Drawn().x, 0.8f, 1e-4f);
    EXPECT_NEAR(Drawn().y, 0.5f, 1e-4f);
    target->SetPosition(target->position() + Vector3(0, -30, 0));  // far below the picture
    Tick();
    Vector2 at = ComposerAim::ViewportOf(target->position(), cam->state().position, cam->state().rotation,
                                         60.0f, camera->aspect(), Vector3::up());
    EXPECT_NEAR(at.y, 0.2f, 1e-4f);
    EXPECT_LT(at.x, 0.8f);  // horizontally back in the soft zone: drifting in, damped
    EXPECT_GT(at.x, 0.75f);
    // Off both centre lines the rig's measure and the projection part by a little.
    EXPECT_NEAR(Drawn().y, 0.2f, 0.01f);
}

TEST_F(Composer, InTheSoftZoneTheTargetDriftsBackToTheDeadZoneEdge) {
    for (float fps : {30.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        target->SetPosition(AtViewportX(0.75f));
        Run(0.05f, fps);  // let the first frames pass
        cam->SetEnabled(false);
        cam->SetEnabled(true);
        aim->screenX = 0.5f;
        Tick(1, 1.0 / fps);  // re-centred at once
        target->SetPosition(cam->state().position + cam->state().rotation * (AtViewportX(0.75f)));
        Tick(1, 1.0 / fps);
        float first = Drawn().x;
        EXPECT_LT(first, 0.75f);
        EXPECT_GT(first, 0.6f);
        Run(1.0f - 1.0f / fps, fps);  // one damping time after the move
        EXPECT_NEAR(Drawn().x, 0.6f + 0.15f * 0.01f, 2e-4f);
        Run(2.0f, fps);
        EXPECT_NEAR(Drawn().x, 0.6f, 1e-4f);  // never pulled past the dead zone
    }
}

TEST_F(Composer, VerticalDampingWorksLikeHorizontal) {
    aim->verticalDamping = 0.0f;
    target->SetPosition(AtViewportY(0.72f));
    Tick();
    EXPECT_NEAR(Drawn().y, 0.6f, 1e-4f);  // no damping: straight to the dead zone edge
    EXPECT_NEAR(Drawn().x, 0.5f, 1e-4f);
}

TEST_F(Composer, BiasShiftsTheSoftZone) {
    aim->biasX = 0.5f;  // soft zone [0.4, 1.0]: nothing to hold on the left past the dead zone
    target->SetPosition(AtViewportX(0.2f));
    Tick();
    EXPECT_NEAR(Drawn().x, 0.4f, 1e-4f);
    aim->biasX = -0.5f;  // soft zone [0.0, 0.6]
    target->SetPosition({0, 0, 10});
    cam->SetEnabled(false);
    cam->SetEnabled(true);
    Tick();  // centred again
    target->SetPosition(AtViewportX(0.1f));
    Tick();
    EXPECT_GT(Drawn().x, 0.1f);  // inside the soft zone: damped, not jumped
    EXPECT_LT(Drawn().x, 0.2f);
}

TEST_F(Composer, PlainLookAtAimAddedAtRunTimeLooksStraightAtTheTarget) {
    Object::DestroyImmediate(aim);
    target->SetPosition({10, 5, 10});
    Tick();
    EXPECT_LT(Quaternion::Angle(shownRotation(), Quaternion::identity()),
              1e-3f);  // no aim: transform's rotation
    auto* look = cam->gameObject()->AddComponent<LookAtAim>();
    Tick();
    Vector3 forward = shownRotation() * Vector3::forward();
    EXPECT_NEAR(Vector3::Angle(forward, target->position()), 0.0f, 0.01f);
    EXPECT_NEAR((shownRotation() * Vector3::right()).y, 0.0f, 1e-4f);  // level
    look->SetEnabled(false);
    target->SetPosition({-10, 0, 10});
    Tick();
    EXPECT_NEAR(Vector3::Angle(shownRotation() * Vector3::forward(), Vector3(10, 5, 10)), 0.0f, 0.01f);
}

}  // namespace
}  // namespace RigTest
