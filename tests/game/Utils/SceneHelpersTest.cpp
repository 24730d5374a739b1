// The helpers that read scene objects as a whole: interface rectangle edges in world space, the
// inside test of a mesh collider, nearest hits with a component, screen distances, the camera
// conversions of camera-space canvases, collider lists and renderer boxes.

#include <gtest/gtest.h>

#include "Game/Utils/Others/Extensions.h"
#include "Game/Utils/Others/TerrainDataCloner.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Physics/TerrainCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Terrain.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

using namespace Game::Utils::Others;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

namespace {

// The frame loop and the physics settings are static, so whatever one test changes would still
// hold in the next. Both are reset before and after each test; the mesh test, for one, turns
// back-face hits off and relies on this to undo it.
class SceneHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
    }
    // Creates the object under the given parent, or as a root for null, and sets all five layout
    // values in one call. The returned pointer is used without being deleted by the tests.
    static RectTransform* Rect(const char* name, Engine::Transform* parent, Vector2 anchorMin,
                               Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
        auto* rt = Engine::GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rt->Set(anchorMin, anchorMax, pivot, position, size);
        return rt;
    }
    // Here x and y are the lower-left corner in world space, so the top edge is y plus height. The
    // label is printed on a failure, because the failing line is the same for each caller.
    static void ExpectRect(const Engine::Rect& r, float x, float y, float w, float h, const char* what) {
        EXPECT_NEAR(r.x, x, 1e-3f) << what;
        EXPECT_NEAR(r.y, y, 1e-3f) << what;
        EXPECT_NEAR(r.width, w, 1e-3f) << what;
        EXPECT_NEAR(r.height, h, 1e-3f) << what;
    }
};

// A 400 x 200 parent centred on (1000, 500) at twice the size; a stretched child with its pivot in
// the top-left corner, so pivot, offsets and scale all show in the world rectangle.
TEST_F(SceneHelpersTest, RectangleEdgesAndTheWorldRectangleFollowOffsetsPivotAndScale) {
    // In world space this parent spans 600 to 1400 across and 300 to 700 up: half of 400 x 2 and
    // half of 200 x 2 on either side of (1000, 500).
    RectTransform* parent = Rect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
    parent->SetPosition({1000, 500, 0});
    parent->SetLocalScale({2, 2, 1});
    // With anchors at 0 and 1 and a zero size the child fills the parent exactly, so the four
    // insets set next account for the whole difference.
    RectTransform* child = Rect("Child", parent, {0, 0}, {1, 1}, {0, 1}, {}, {});

    // Insets are given as positive distances inwards in the parent's local units, yet right and
    // top are stored negated in offsetMax. The parent's scale of 2 then applies: left is 600 + 10
    // x 2 = 620, bottom 300 + 5 x 2 = 310, width (400 - 30) x 2 = 740 and height (200 - 20) x 2 =
    // 360.
    Extensions::SetLeft(child, 10);
    Extensions::SetRight(child, 20);
    Extensions::SetBottom(child, 5);
    Extensions::SetTop(child, 15);
    EXPECT_EQ(child->offsetMin(), Vector2(10, 5));
    EXPECT_EQ(child->offsetMax(), Vector2(-20, -15));
    ExpectRect(Extensions::GetWorldRect(child), 620, 310, 740, 360, "inset child");
    EXPECT_NEAR(Extensions::GetLeftPositionX(child), 620, 1e-3f);
    EXPECT_NEAR(Extensions::GetRightPositionX(child), 1360, 1e-3f);
    EXPECT_NEAR(Extensions::GetBottomPositionY(child), 310, 1e-3f);
    EXPECT_NEAR(Extensions::GetTopPositionY(child), 670, 1e-3f);
    // The middle of the edges is (620 + 1360) / 2 = 990 and (310 + 670) / 2 = 490. Reading the
    // transform's position instead would give the pivot at (620, 670).
    Vector3 centre = Extensions::GetCenterPosition(child);
    EXPECT_NEAR(centre.x, 990, 1e-3f) << "the centre, not the top-left pivot";
    EXPECT_NEAR(centre.y, 490, 1e-3f);

    // The insets of 10, 20, 5 and 15 are gone after this call, which leaves the parent's own world
    // rectangle.
    Extensions::AnchorToCorners(child);
    ExpectRect(Extensions::GetWorldRect(child), 600, 300, 800, 400, "filling the parent");

    // Both anchors sit at the parent's centre, so size and position are plain local amounts. The
    // centre moves to (1000 + 40 x 2, 500 - 20 x 2) = (1080, 460), and a 100 x 60 box around it
    // starts at (1030, 430).
    RectTransform* badge = Rect("Badge", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    // Each setter writes one axis only. Checking the pairs after both calls shows that the second
    // did not overwrite what the first had set.
    Extensions::SetWidth(badge, 50);
    Extensions::SetHeight(badge, 30);
    Extensions::SetAnchoredPositionX(badge, 40);
    Extensions::SetAnchoredPositionY(badge, -20);
    EXPECT_EQ(badge->sizeDelta(), Vector2(50, 30));
    EXPECT_EQ(badge->anchoredPosition(), Vector2(40, -20));
    ExpectRect(Extensions::GetWorldRect(badge), 1030, 430, 100, 60, "centred badge");
}

// The cube is 2 on a side and centred on x = 10, so it fills x from 9 to 11 and y and z from -1 to
// 1. Placing it away from the origin makes a test done in local space without converting the point
// fail.
TEST_F(SceneHelpersTest, APointIsInsideAClosedMeshOnlyWhenItLeavesThroughABackFace) {
    Engine::GameObject* go = Engine::GameObject::Create("Rock");
    go->transform()->SetPosition({10, 0, 0});
    auto* mesh = go->AddComponent<Engine::MeshCollider>();
    mesh->SetMesh(*Engine::MeshFactory::Cube(Vector3(2, 2, 2)));
    // This switch belongs to all physics queries. It starts off here so that the check inside the
    // loop fails as soon as one call leaves it on.
    Engine::Physics::SetQueriesHitBackfaces(false);

    struct Case {
        Vector3 point;
        bool inside;
        const char* what;
    };
    // The outside points lie on both sides along z and beside the cube on x, so a ray that first
    // enters the mesh must not count as inside. The last point has x = 11, exactly on a face, and
    // such a border point counts as outside.
    for (const Case& c :
         {Case{{10, 0, 0}, true, "the centre"}, Case{{10.5f, 0.5f, -0.5f}, true, "off centre"},
          Case{{10, 0, -3}, false, "in front of the rock"}, Case{{10, 0, 3}, false, "behind it"},
          Case{{13, 0, 0}, false, "beside it"}, Case{{11, 0.2f, 0}, false, "on the border of its box"}}) {
        EXPECT_EQ(Utils::PositionIsInsideMeshCollider(c.point, mesh), c.inside) << c.what;
        EXPECT_FALSE(Engine::Physics::queriesHitBackfaces()) << "the setting is restored: " << c.what;
    }
}

// Carries no data, since the search goes by component type alone.
struct Marker : Engine::Clonable<Marker, Engine::Behaviour> {};

// Three unit boxes stand on the ray, with their near faces at z = 2.5, 5.5 and 8.5. The search has
// to pass the first, which has no marker, and stop at the second.
TEST_F(SceneHelpersTest, TheNearestHitWithTheComponentOnItselfOrAParentWins) {
    auto box = [](const char* name, float z, Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3::one());
        return go;
    };
    box("Plain", 3);
    // The farther match is created before the nearer one, so returning matches in creation order
    // would give the wrong box.
    Engine::GameObject* far = box("Far", 9);
    far->AddComponent<Marker>();
    // The holder has the marker but no collider. It stays at the origin, so the child's world
    // position is simply z = 6.
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->AddComponent<Marker>();
    Engine::GameObject* child = box("Child", 6, holder->transform());

    Engine::RaycastHit hit = Utils::GetFirstRaycastHitWithComponent<Marker>({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject(), child) << "the parent's marker counts, and it is nearer";
    // A range of 4 reaches only the plain box. With no match the result is still a hit value, and
    // callers must test its collider for null.
    EXPECT_EQ(Utils::GetFirstRaycastHitWithComponent<Marker>({0, 0, 0}, {0, 0, 1}, 4).collider, nullptr);
}

TEST_F(SceneHelpersTest, ScreenDistancesAndFrontFaces) {
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    // A canvas distance is multiplied by the scale factor: 300 x 0.5 = 150.
    canvas->SetScaleFactor(0.5f);
    EXPECT_FLOAT_EQ(Extensions::ToNormalizedScreenDistance(300, canvas), 150);

    // The facing depends on how the normal points against the ray direction. The three normals
    // give dot products of -1, 1 and 0, and only the positive one is a back face.
    Engine::Ray ray({0, 0, 0}, {0, 0, 1});
    Engine::RaycastHit hit;
    hit.normal = {0, 0, -1};
    EXPECT_TRUE(Extensions::HitFrontFace(hit, ray));
    hit.normal = {0, 0, 1};
    EXPECT_FALSE(Extensions::HitFrontFace(hit, ray));
    hit.normal = {1, 0, 0};
    EXPECT_TRUE(Extensions::HitFrontFace(hit, ray)) << "a grazing hit counts as the front";
}

// The main camera at the origin, the canvas camera off to the side with its canvas 10 m ahead.
TEST_F(SceneHelpersTest, CameraSpaceCanvasPositionsConvertAtTheCanvasDepth) {
    Engine::GameObject* mainObject = Engine::GameObject::Create("Main");
    // The tag makes this camera the main one although a second camera exists; the assertion below
    // confirms it before any conversion is tried.
    mainObject->SetTag("MainCamera");
    auto* mainCamera = mainObject->AddComponent<Engine::Camera>();
    Engine::GameObject* uiObject = Engine::GameObject::Create("UICamera");
    uiObject->transform()->SetPosition({100, 0, 0});
    auto* uiCamera = uiObject->AddComponent<Engine::Camera>();
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    canvas->transform()->SetPosition({100, 0, 10});
    ASSERT_EQ(Engine::Camera::main(), mainCamera);

    // The point is 20 ahead of the main camera and the canvas 10 ahead of its own, so the offset
    // (2, 4) shrinks by 10 / 20 to (1, 2). Adding the canvas camera's x of 100 gives (101, 2).
    // Both cameras keep their default lens, without which the plain halving would not hold.
    Vector2 onCanvas =
        Utils::WorldPositionToScreenSpaceCameraPosition({2, 4, 20}, mainCamera, uiCamera, canvas);
    EXPECT_NEAR(onCanvas.x, 101, 1e-3f) << "half the offset: the canvas is half as deep";
    EXPECT_NEAR(onCanvas.y, 2, 1e-3f);
    // The way back does not restore (2, 4, 20), because the original depth is lost. It gives the
    // point on the same line of sight at the canvas depth, (1, 2, 10), seen from the main camera.
    Vector3 back = Utils::ScreenSpaceCameraPositionToWorldPosition({101, 2, 10}, uiCamera, canvas);
    EXPECT_NEAR(back.x, 1, 1e-3f);
    EXPECT_NEAR(back.y, 2, 1e-3f);
    EXPECT_NEAR(back.z, 10, 1e-3f);
}

TEST_F(SceneHelpersTest, CollidersComeKindByKindAndChildBoxesLeaveTheObjectsOwnOut) {
    Engine::GameObject* go = Engine::GameObject::Create("Prop");
    // The sphere is added before the box but expected after it, so the list is ordered by collider
    // kind and not by the order of adding. The child's box must not appear in it.
    auto* sphere = go->AddComponent<Engine::SphereCollider>(0.5f);
    auto* box = go->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3::one());
    Engine::GameObject::Create("Child", go->transform())
        ->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3::one());
    EXPECT_EQ(Extensions::GetAllColliderComponents(go), (std::vector<Engine::Collider*>{box, sphere}));

    // Places the object in world space and gives it a unit cube, which reaches 0.5 to each side of
    // that position.
    auto renderer = [](Engine::GameObject* object, Vector3 position) {
        object->transform()->SetPosition(position);
        object->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::MeshFactory::Cube();
        object->AddComponent<Engine::MeshRenderer>();
    };
    // The root's own cube sits far out at x = 50. If it were counted in the later box, the maximum
    // would be 50.5 instead of 4.5.
    renderer(go, {50, 0, 0});
    Engine::Bounds own = Extensions::GetAllChildrenRenderersCombinedBounds(go);
    EXPECT_EQ(own.size(), Vector3::zero()) << "only the object's own renderer: the zero box";
    Engine::GameObject* a = Engine::GameObject::Create("A", go->transform());
    renderer(a, {0, 0, 0});
    Engine::GameObject* b = Engine::GameObject::Create("B", a->transform());
    // This object is a grandchild and inactive, so the search must go deeper than one level and
    // include hidden objects. Its cube spans 3.5 to 4.5, which joined with -0.5 to 0.5 from the
    // first gives -0.5 to 4.5.
    b->SetActive(false);
    renderer(b, {4, 0, 0});
    Engine::Bounds both = Extensions::GetAllChildrenRenderersCombinedBounds(go);
    EXPECT_NEAR(both.min().x, -0.5f, 1e-3f);
    EXPECT_NEAR(both.max().x, 4.5f, 1e-3f) << "inactive descendants count";
}

}  // namespace

namespace {

// Two levels share one terrain data object; a change made after the clone reaches only one.
TEST_F(SceneHelpersTest, AClonedTerrainOwnsItsDataAndItsColliderFollowsTheCopy) {
    auto shared = std::make_shared<Engine::TerrainData>();
    // Three samples over 20 units lie 10 apart, so index 4 (row 1, column 1) is the point (10, 10)
    // sampled further down.
    shared->heightmap = Engine::HeightGrid::Flat(3, 3, 20.0f, 20.0f);
    shared->heightmap.heights[4] = 8.0f;  // a hill in the middle
    shared->size = {20.0f, 8.0f, 20.0f};
    shared->treeInstances.push_back({{0.5f, 0.0f, 0.5f}, 1.0f, 1.0f, 0});

    auto* ground = Engine::GameObject::Create("Terrain");
    auto* collider = ground->AddComponent<Engine::TerrainCollider>();
    // The collider is on the parent while only the drawn terrain on the child is passed to the
    // clone call. The collider gets no data in this test, so its later samples can come only from
    // that call.
    auto* drawn =
        Engine::GameObject::Create("TerrainMesh", ground->transform())->AddComponent<Engine::Terrain>();
    drawn->terrainData = shared;

    ASSERT_TRUE(Utils::CloneTerrainData(drawn));
    ASSERT_NE(drawn->terrainData, shared);
    // Changing a height and emptying the trees checks that both lists were copied in depth. A copy
    // that shared them would change the original too.
    drawn->terrainData->heightmap.heights[4] = 2.0f;
    drawn->terrainData->treeInstances.clear();
    EXPECT_FLOAT_EQ(shared->heightmap.heights[4], 8.0f);
    EXPECT_EQ(shared->treeInstances.size(), 1u);

    // The collider was rebuilt from the copy as it stood at the clone: the hill is 8 m high.
    EXPECT_EQ(collider->samplesX(), 3);
    // The drawn data already says 2 here, yet the collider still answers 8. Editing the heights
    // after a clone therefore does not move the collision surface by itself.
    EXPECT_NEAR(collider->SampleHeight({10.0f, 0.0f, 10.0f}), 8.0f, 1e-3f);
    EXPECT_NEAR(collider->SampleHeight({0.0f, 0.0f, 0.0f}), 0.0f, 1e-3f);

    // Null input is answered with false or null, with no terrain needed.
    EXPECT_FALSE(Utils::CloneTerrainData(nullptr));
    EXPECT_EQ(TerrainDataCloner::Clone(nullptr), nullptr);
}

}  // namespace
