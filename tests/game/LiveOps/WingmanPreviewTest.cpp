/*
 * Checks the shop's preview of a plane and its pilot. Two small templates stand in for the game's
 * models, and a spawner builds the preview from them under a content object that is scaled, framed
 * by the camera fitter and turned by dragging. SetEquipped switches between the pilot in the plane
 * and a character standing beside it. The size and turn formulas are also checked on their own,
 * with plain numbers.
 */
#include "Game/Core/GameBehaviour.h"
#include "Game/Shop/CharacterPreviewRotator.h"
#include "Game/Shop/DisableRagdoll.h"
#include "Game/Shop/PlaneShopPreviewSpawner.h"
#include "Game/Shop/PreviewCameraFitter.h"
#include "LiveOpsFixture.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Primitives.h"
#include "engine/UI/RectTransform.h"

using namespace LiveOpsTest;
using Engine::GameObject;
using Engine::Vector3;
using Game::Shop::PlaneShopPreviewSpawner;
using Game::Shop::PreviewCameraFitter;

namespace {

/// A script of the game's own kind, which the preview must freeze.
class PlaneScript : public Engine::Clonable<PlaneScript, Game::Core::GameBehaviour> {};

constexpr const char* PlaneTemplate = "Tests/PreviewPlane";
constexpr const char* StandingTemplate = "Tests/StandingPilot";

// The body sits 2 above the root, so a centred preview has to move the plane down by 2. The body
// is 3 wide and 4 deep, which gives a horizontal diagonal of 5, larger than its height even with
// the pilot on top.
GameObject* BuildPlane() {
    GameObject* root = GameObject::Create("PreviewPlane");
    root->AddComponent<PlaneScript>();
    GameObject* body =
        Engine::Primitives::Create(Engine::PrimitiveType::Cube, "MainRigidbody", root->transform());
    body->transform()->SetLocalScale({3.0f, 1.0f, 4.0f});
    body->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    body->AddComponent<Engine::Rigidbody>();
    GameObject* pilot = Engine::Primitives::Create(Engine::PrimitiveType::Cube, "Pilot", body->transform());
    pilot->SetTag("CharacterTop");
    pilot->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    return root;
}

GameObject* BuildStanding() {
    GameObject* root = Engine::Primitives::Create(Engine::PrimitiveType::Cube, "Standing");
    root->AddComponent<Engine::Rigidbody>();
    root->AddComponent<Game::Shop::DisableRagdoll>();  // the default would drop it as a ragdoll
    return root;
}

class WingmanPreviewTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        Engine::Templates::Register(PlaneTemplate, BuildPlane);
        Engine::Templates::Register(StandingTemplate, BuildStanding);
        Engine::LayerMask::SetLayerName(12, "Poster");
        GameObject* rig = GameObject::Create("Rig");
        // The rig stays inactive while it is put together, so its components are switched on only
        // after the fitter, the templates and the plane's name are set.
        rig->SetActive(false);
        GameObject* cameraObject = GameObject::Create("Camera", rig->transform());
        cameraObject->AddComponent<Engine::Camera>();
        fitter = cameraObject->AddComponent<PreviewCameraFitter>();
        spawner =
            GameObject::Create("PreviewRoot", rig->transform())->AddComponent<PlaneShopPreviewSpawner>();
        spawner->fitter = fitter;
        spawner->outsideCharacterTemplate = Engine::Template(StandingTemplate);
        spawner->currentPlaneTemplate = [] { return std::string(PlaneTemplate); };
        rig->SetActive(true);
        Tick();
    }
    // The template registry is shared, so its entries are removed to keep them from later tests.
    void TearDown() override {
        Engine::Templates::Clear();
        LiveOpsFixture::TearDown();
    }
    PreviewCameraFitter* fitter = nullptr;
    PlaneShopPreviewSpawner* spawner = nullptr;
};

}  // namespace

TEST(WingmanPreviewSizes, ContentScaleAndFramingFollowTheBounds) {
    // 4 high, 3 by 4 wide and deep: the larger of 4 and 5 is 5.
    EXPECT_NEAR(PlaneShopPreviewSpawner::ContentScaleFor({3, 4, 4}, 1.02f, 1.0f, 0.02f, 0.35f), 0.204f,
                1e-5f);
    // The diagonal is about 0.14, so 1.02 / 0.14 would be near 7. The upper limit of 0.35 applies.
    EXPECT_FLOAT_EQ(PlaneShopPreviewSpawner::ContentScaleFor({0.1f, 0.1f, 0.1f}, 1.02f, 1.0f, 0.02f, 0.35f),
                    0.35f);
    // Here the diagonal is about 1273 and the quotient falls below 0.001, so the lower limit of
    // 0.02 applies.
    EXPECT_FLOAT_EQ(PlaneShopPreviewSpawner::ContentScaleFor({900, 900, 900}, 1.02f, 1.0f, 0.02f, 0.35f),
                    0.02f);
    Engine::Bounds bounds(Vector3::zero(), {6, 4, 8});
    // Width 6 and depth 8 give a diagonal of 10, half of it 5. Divided by the aspect of 2 that is
    // 2.5, more than the half height of 2, so the width decides the size.
    EXPECT_FLOAT_EQ(PreviewCameraFitter::OrthoSizeFor(bounds, 1.05f, 2.0f), 1.05f * 5.0f / 2.0f);
    // A drag over a tenth of the screen, 108 of 1080, turns a tenth of 200 degrees. The sign is
    // opposite to the drag.
    EXPECT_FLOAT_EQ(Game::Shop::CharacterPreviewRotator::TurnDegrees(108, 1080, 200), -20.0f);
}

TEST_F(WingmanPreviewTest, UnequippedThePilotHidesAndACharacterStandsBesideAFrozenPlane) {
    spawner->SetEquipped(false);
    Tick();
    GameObject* plane = spawner->plane();
    ASSERT_NE(plane, nullptr);
    EXPECT_FALSE(spawner->inPlaneCharacter()->activeSelf());
    GameObject* standing = spawner->outsideCharacter();
    ASSERT_NE(standing, nullptr);
    auto* pose = standing->GetComponent<Game::Shop::DisableRagdoll>();
    EXPECT_FALSE(pose->enableRagdoll);
    EXPECT_TRUE(standing->GetComponent<Engine::Rigidbody>()->isKinematic());
    // Frozen: no physics, no game scripts, on the preview's layer.
    EXPECT_FALSE(plane->GetComponent<PlaneScript>()->enabled());
    // Passing true includes inactive children, so the parts of the hidden pilot are checked as
    // well.
    for (auto* body : plane->GetComponentsInChildren<Engine::Rigidbody>(true))
        EXPECT_TRUE(body->isKinematic());
    for (auto* collider : plane->GetComponentsInChildren<Engine::Collider>(true))
        EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(plane->layer(), 12);
    EXPECT_EQ(standing->layer(), 12);
    // Centred on its main body, at the size the preview wants.
    EXPECT_NEAR(plane->transform()->localPosition().y, -2.0f, 1e-4f);
    EXPECT_NEAR(spawner->content()->localScale().x, 0.204f, 0.01f);
}

TEST_F(WingmanPreviewTest, ATogglekeepsTheTurnAndTheFramingAndRemovesTheStandingCharacter) {
    spawner->SetEquipped(false);
    const float size = fitter->lockedSize();
    // Rules out a size that was never set. Without this, the later comparison could pass on two
    // zeros.
    EXPECT_GT(size, 0.0f);
    spawner->content()->SetRotation(Engine::Quaternion::Euler(0.0f, 70.0f, 0.0f));
    const Engine::Quaternion turn = spawner->content()->rotation();
    // No Tick follows, so the pilot, the removal of the standing character and the unchanged turn
    // must all be in place when SetEquipped returns.
    spawner->SetEquipped(true);
    EXPECT_TRUE(spawner->inPlaneCharacter()->activeSelf());
    EXPECT_EQ(spawner->outsideCharacter(), nullptr);
    EXPECT_NEAR(Engine::Quaternion::Angle(spawner->content()->rotation(), turn), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(fitter->lockedSize(), size);
    EXPECT_EQ(spawner->content()->childCount(), 1);
}

TEST_F(WingmanPreviewTest, ADragThatStartsOutsideTheAreaDoesNotTurn) {
    GameObject* area = GameObject::Create("DragArea");
    auto* rect = area->AddComponent<Engine::UI::RectTransform>();
    rect->Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto* rotator = area->AddComponent<Game::Shop::CharacterPreviewRotator>();
    rotator->SetPivot(spawner->content());
    const Engine::Quaternion before = spawner->content()->rotation();
    // The press at 500 lies outside the 100 by 100 area. The pointer then moves 200 to the right,
    // and that must not count as a drag.
    rotator->Step(true, true, false, {500, 500});
    rotator->Step(false, true, false, {700, 500});
    EXPECT_FALSE(rotator->dragging());
    EXPECT_NEAR(Engine::Quaternion::Angle(spawner->content()->rotation(), before), 0.0f, 0.01f);
    rotator->Step(true, true, false, {50, 50});
    // The pointer ends at 150, beyond the area's edge, and the content still turns: where the drag
    // starts decides, not where it goes.
    rotator->Step(false, true, false, {150, 50});
    EXPECT_TRUE(rotator->dragging());
    EXPECT_GT(Engine::Quaternion::Angle(spawner->content()->rotation(), before), 1.0f);
}
