// The plane's fade and distance label, and the slingshot rope's drawn width, on real objects:
// each renderer fades with its own colours and gets them back; the label rides the camera follow
// point; the rope is never drawn thinner than 3 pixels, nor thinner than itself.

#include "BehavioursFixture.h"
#include "Game/Others/Others/SlingshotConnection.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/LineRenderer.h"
#include "engine/Rendering/MeshRenderer.h"

using namespace Engine;
using namespace BehavioursTest;
using Game::Features::PlaneFlight::PlaneVehicle;

namespace {

// Checks what ends up drawn: the opacity and materials of faded renderers, the place of the label
// and the width of the rope. The fade tests start from PaintedPlane, which fills red, blue, body
// and wing, and read the opacity back through Alpha. A first step lets the plane start before a
// test fades or flies it. The rope test needs no plane and builds its own camera and end points.
class PlaneLookAndRopeTest : public BehavioursFixture {
protected:
    /// The default plane with two renderers of different colours.
    Game::Content::Planes::PlaneParts PaintedPlane() {
        auto plane = Game::Content::Planes::PlaneTemplateBuilder::Build({});
        red = Material::Create(Color::red());
        blue = Material::Create(Color::blue());
        // Hangs a new renderer under the given part, so the two colours sit on different parts of
        // the same plane.
        auto paint = [](GameObject* part, std::shared_ptr<Material> m) {
            auto* r = GameObject::Create("Look", part->transform())->AddComponent<MeshRenderer>();
            r->SetSharedMaterial(std::move(m));
            return r;
        };
        body = paint(plane.mainBody->gameObject(), red);
        wing = paint(plane.Part("WingLeft"), blue);
        return plane;
    }
    static float Alpha(const MeshRenderer* r) {
        MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        // The fade's opacity lives in each renderer's own block, not in the shared material; a
        // block without an alpha counts as fully opaque.
        return block.hasAlpha ? block.alpha : 1.0f;
    }
    std::shared_ptr<Material> red, blue;
    MeshRenderer* body = nullptr;
    MeshRenderer* wing = nullptr;
};

TEST_F(PlaneLookAndRopeTest, AFadeKeepsEachRendererItsOwnColourAndGivesItsMaterialsBack) {
    auto plane = PaintedPlane();
    Step();
    plane.vehicle->ToggleFade(false, 0.5f);
    // The swap happens inside ToggleFade, before a step has run. The pointers are compared, so an
    // equal copy of red would not pass for the original.
    ASSERT_NE(body->sharedMaterial(), red) << "a see-through twin while fading";
    EXPECT_TRUE(body->sharedMaterial()->isTransparent());
    EXPECT_EQ(body->sharedMaterial()->color, Color::red());
    EXPECT_EQ(wing->sharedMaterial()->color, Color::blue()) << "not one material for the whole plane";
    // Half a second is 25 steps; 30 leave a margin.
    Step(30);
    EXPECT_NEAR(Alpha(body), 0.0f, 1e-4f);
    EXPECT_NEAR(Alpha(wing), 0.0f, 1e-4f);

    plane.vehicle->ToggleFade(true, 0.5f);
    EXPECT_NEAR(Alpha(body), 0.0f, 1e-4f) << "a fade in starts from nothing";
    // 15 of the 25 steps is 60% of the fade, so the opacity must be somewhere between the ends.
    // The wide bounds don't tie the test to one easing curve.
    Step(15);
    EXPECT_GT(Alpha(body), 0.1f);
    EXPECT_LT(Alpha(body), 0.9f);
    // 35 steps in all, past the end of the fade, when the original materials must be back by
    // identity.
    Step(20);
    EXPECT_EQ(body->sharedMaterial(), red);
    EXPECT_EQ(wing->sharedMaterial(), blue);
    EXPECT_FLOAT_EQ(Alpha(body), 1.0f);
}

TEST_F(PlaneLookAndRopeTest, APlaneThatCannotFadeOnlySwitchesItsRenderers) {
    auto plane = PaintedPlane();
    plane.vehicle->canFade = false;
    Step();
    // The duration has no effect here: the renderers switch within the call, so no step is needed
    // before the checks.
    plane.vehicle->ToggleFade(false, 0.5f);
    EXPECT_FALSE(body->enabled());
    EXPECT_EQ(body->sharedMaterial(), red);
    plane.vehicle->ToggleFade(true, 0.5f);
    EXPECT_TRUE(wing->enabled());
}

TEST_F(PlaneLookAndRopeTest, TheDistanceLabelRidesTheCameraFollowPoint) {
    Physics::SetGravity(Vector3::zero());
    auto plane = OneBodyPlane();
    auto* label =
        GameObject::Create("Label")->AddComponent<Game::UI::WorldSpaceUIHolders::DistanceCounterLabel>();
    plane.vehicle->SetDistanceCounterLabel(label);
    Transform* follow = plane.model->planeModelPoints->cameraFollowPoint.get();
    EXPECT_EQ(label->followTarget.get(), follow);
    Step();  // the plane starts (on the slingshot)
    // Flying is set after the first step because the start puts the plane on the slingshot and
    // would undo it.
    plane.vehicle->SetPhysicsMode(PlaneVehicle::PhysicsMode::Flying);
    plane.mainBody->SetVelocity({0, 0, 20});
    // 25 steps at 20 m/s carry the plane about 10 m. The second check is needed because a label
    // and a follow point that both stood still would pass the first.
    Step(25);
    EXPECT_NEAR(label->transform()->position().z, follow->position().z, 1e-3f);
    EXPECT_GT(label->transform()->position().z, 9.0f);
}

TEST_F(PlaneLookAndRopeTest, TheRopeIsDrawnAtLeastThreePixelsWideAndNeverThinnerThanItself) {
    GameObject* cam = GameObject::Create("Camera");
    // The rope is handed no camera, so the tag marks this one as the main camera.
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    GameObject* pole = GameObject::Create("Pole");
    pole->transform()->SetPosition({0, 0, 1});  // a metre from the camera
    GameObject* planePoint = GameObject::Create("PlanePoint");
    // A pixel covers more world the farther away it is. At 60 degrees the view is about 1.155 m
    // high per metre of distance, so on a 1000-pixel screen 3 pixels are about 0.0035 m at 1 m but
    // 0.21 m here.
    planePoint->transform()->SetPosition({0, 0, 60});
    GameObject* ropeObject = GameObject::Create("Rope");
    auto* line = ropeObject->AddComponent<LineRenderer>();
    auto* rope = ropeObject->AddComponent<Game::Others::Others::SlingshotConnection>();
    rope->meshRenderer = line;
    rope->Setup(pole->transform(), planePoint->transform());
    Step(2);
    using Game::Others::Others::SlingshotConnection;
    // Thickness is doubled to get the full width.
    float own = SlingshotConnection::Thickness * 2.0f;
    // The drawn width is the curve times the multiplier, so neither is compared alone; 0 is the
    // pole's end of the line and 1 the plane's.
    float nearWidth = line->widthCurve.Evaluate(0.0f) * line->widthMultiplier;
    float farWidth = line->widthCurve.Evaluate(1.0f) * line->widthMultiplier;
    Vector3 far = line->positions().back();
    float pixelsPerMetreFar = 1.0f / SlingshotConnection::WorldWidthOfPixels(1.0f, far, *camera);
    ASSERT_GT(camera->pixelHeight(), 0);
    EXPECT_NEAR(nearWidth, own, 1e-5f) << "close by, its own width already covers 3 pixels";
    EXPECT_GT(farWidth, own);
    EXPECT_NEAR(farWidth * pixelsPerMetreFar, SlingshotConnection::MinimumPixelWidth, 0.1f);
}

}  // namespace
