/*
 * Stands a small mesh 10 m above box colliders, ticks the frame loop and compares the world
 * heights of its vertices with the ground below. The helpers build the ground, the two-column wall
 * and the world-space vertex list that the tests share. A first tick makes the deformer conform;
 * after that a test changes a setting and conforms again by calling Conform, by re-enabling the
 * component or by ticking with SetAlwaysChanging on. Settings alone move nothing, so a check must
 * follow one of these.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/MeshConformDeformer.h"
#include "engine/Rendering/MeshFilter.h"

using namespace Engine;

namespace {

class MeshConformDeformerTest : public ::testing::Test {
protected:
    // The frame loop, physics settings and console switch are global, so they are reset on both
    // sides of a test. Otherwise objects and settings of one test would reach the next.
    void SetUp() override {
        FrameLoop::Reset();
        Physics::ResetSettings();
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        FrameLoop::Reset();
        Physics::ResetSettings();
        Debug::SetConsoleEnabled(true);
    }
    static void Frame() { FrameLoop::Tick(0.02); }

    static GameObject* Ground(const char* name, Vector3 centre, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(centre);
        // The box is centred on the object, so its top is at centre.y + size.y / 2: a centre at
        // -0.5 with height 1 puts the ground at 0.
        go->AddComponent<BoxCollider>(Vector3::zero(), size);
        return go;
    }
    /// Two columns at x -1 and 1, rows at y 0 and 2, placed 10 m up.
    static GameObject* Wall() {
        auto mesh = std::make_shared<Mesh>("Strip");
        mesh->SetVertices({{-1, 0, 0}, {-1, 2, 0}, {1, 0, 0}, {1, 2, 0}});
        mesh->SetTriangles({0, 1, 3, 0, 3, 2});
        GameObject* go = GameObject::Create("Wall");
        go->transform()->SetPosition({0, 10, 0});
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        // The first conform comes with the next Frame, so a setting made right after AddComponent
        // is still in time. An offset of 0 lets the tests expect the ground height itself.
        go->AddComponent<MeshConformDeformer>()->groundOffset = 0.0f;
        return go;
    }
    static std::vector<Vector3> World(GameObject* wall) {
        std::vector<Vector3> out;
        // The mesh is fetched through the filter on each call, so the result is right whether the
        // deformer edits the mesh or puts another in its place.
        for (Vector3 v : wall->GetComponent<MeshFilter>()->sharedMesh->vertices())
            out.push_back(wall->transform()->TransformPoint(v));
        return out;
    }
};

TEST_F(MeshConformDeformerTest, EachColumnStandsOnTheGroundBelowItKeepingItsHeight) {
    Ground("Low", {-1, -0.5f, 0}, {1, 1, 4});  // top at 0
    Ground("High", {1, 2.5f, 0}, {1, 1, 4});   // top at 3
    GameObject* wall = Wall();
    Frame();
    auto v = World(wall);
    EXPECT_NEAR(v[0].y, 0.0f, 0.02f);
    EXPECT_NEAR(v[1].y, 2.0f, 0.02f);
    EXPECT_NEAR(v[2].y, 3.0f, 0.02f);
    EXPECT_NEAR(v[3].y, 5.0f, 0.02f);
    EXPECT_EQ(wall->GetComponent<MeshConformDeformer>()->conformCount(), 1);
}

TEST_F(MeshConformDeformerTest, MaskTargetAndNothingBelowDecideWhatTheFootMeets) {
    Ground("Roof", {0, 5, 0}, {4, 1, 4}, 3);  // top at 5.5, on layer 3
    GameObject* floor = Ground("Floor", {0, -0.5f, 0}, {4, 1, 4});
    GameObject* wall = Wall();
    auto* deformer = wall->GetComponent<MeshConformDeformer>();
    Frame();
    EXPECT_NEAR(World(wall)[0].y, 5.5f, 0.02f);  // nearest hit first

    deformer->raycastMask = ~(1 << 3);
    deformer->SetEnabled(false);
    deformer->SetEnabled(true);  // re-enabling conforms anew
    // There is no Frame in between: enabling the component conforms at once.
    EXPECT_NEAR(World(wall)[0].y, 0.0f, 0.02f);

    deformer->raycastMask = ~0;
    deformer->target = floor;  // only the floor counts now, under the roof
    deformer->Conform();
    EXPECT_NEAR(World(wall)[0].y, 0.0f, 0.02f);

    GameObject::Destroy(floor);
    Frame();
    deformer->target = nullptr;
    deformer->raycastMask = 0;  // nothing to meet: the mesh keeps its rest pose
    deformer->Conform();
    // Wall's foot was at 0 after the last conform; finding it back at 10 shows that conforming
    // starts from the rest pose and not from the previous result.
    EXPECT_NEAR(World(wall)[0].y, 10.0f, 0.02f);
}

TEST_F(MeshConformDeformerTest, KeepingTheTopStretchesEachColumnDownToTheGroundAboveTheFloor) {
    // A curtain of two columns with rows at 0, 1 and 2, hung 10 m up: its top row at 12.
    struct Case {
        const char* what;
        float leftGround, rightGround;
        float floor;
        float leftFoot, leftMiddle, rightFoot, rightMiddle;
    };
    const float none = -Mathf::Infinity;
    // The top row stays at 12 and the middle row, halfway up at rest, ends halfway between foot
    // and top. Ground at 3 gives (3 + 12) / 2 = 7.5. Ground at 14 is above the top, so the foot
    // stops at 12 and the column has no height. Ground at -8 under a floor of 2 gives a foot at 2
    // and a middle at 7.
    const Case cases[] = {
        {"low and high ground", 0.0f, 3.0f, none, 0.0f, 6.0f, 3.0f, 7.5f},
        {"ground above the top flattens onto it", 0.0f, 14.0f, none, 0.0f, 6.0f, 12.0f, 12.0f},
        {"the floor holds the foot up", -8.0f, 3.0f, 2.0f, 2.0f, 7.0f, 3.0f, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share one test, so each starts and ends with a reset of its own. Without it the
        // right-hand ground at 14 from the second case would still be there in the third.
        SetUp();
        Ground("Left", {-1, c.leftGround - 0.5f, 0}, {1, 1, 4});
        Ground("Right", {1, c.rightGround - 0.5f, 0}, {1, 1, 4});
        auto mesh = std::make_shared<Mesh>("Curtain");
        mesh->SetVertices({{-1, 0, 0}, {-1, 1, 0}, {-1, 2, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}});
        mesh->SetTriangles({0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4});
        GameObject* curtain = GameObject::Create("Curtain");
        curtain->transform()->SetPosition({0, 10, 0});
        curtain->AddComponent<MeshFilter>()->sharedMesh = mesh;
        auto* deformer = curtain->AddComponent<MeshConformDeformer>();
        deformer->groundOffset = 0.0f;
        deformer->keepTop = true;
        deformer->groundFloor = c.floor;
        Frame();
        auto v = World(curtain);
        EXPECT_NEAR(v[0].y, c.leftFoot, 0.02f);
        EXPECT_NEAR(v[1].y, c.leftMiddle, 0.02f);
        EXPECT_NEAR(v[2].y, 12.0f, 0.02f);
        EXPECT_NEAR(v[3].y, c.rightFoot, 0.02f);
        EXPECT_NEAR(v[4].y, c.rightMiddle, 0.02f);
        EXPECT_NEAR(v[5].y, 12.0f, 0.02f);
        TearDown();
    }
    // Without keepTop the floor holds whole columns up; with nothing below it is the ground.
    GameObject* bed = Ground("Bed", {0, -8.5f, 0}, {4, 1, 4});
    GameObject* wall = Wall();
    auto* deformer = wall->GetComponent<MeshConformDeformer>();
    // The bed's top is at -8, so without this floor the foot would go there.
    deformer->groundFloor = 0.0f;
    Frame();
    EXPECT_NEAR(World(wall)[0].y, 0.0f, 0.02f);
    EXPECT_NEAR(World(wall)[1].y, 2.0f, 0.02f);
    GameObject::Destroy(bed);
    Frame();
    deformer->groundFloor = -3.0f;
    deformer->Conform();
    EXPECT_NEAR(World(wall)[0].y, -3.0f, 0.02f);
}

TEST_F(MeshConformDeformerTest, AlwaysChangingFollowsMovingGroundOnlyWhileSet) {
    GameObject* ground = Ground("Ground", {0, -0.5f, 0}, {4, 1, 4});
    GameObject* wall = Wall();
    auto* deformer = wall->GetComponent<MeshConformDeformer>();
    Frame();
    deformer->SetAlwaysChanging(true);
    ground->transform()->SetPosition({0, 1.5f, 0});
    Frame();
    // Two ticks give the moved collider time to be seen, whichever of the two is handled first
    // within a tick.
    Frame();
    EXPECT_NEAR(World(wall)[0].y, 2.0f, 0.02f);
    deformer->SetAlwaysChanging(false);
    ground->transform()->SetPosition({0, -0.5f, 0});
    Frame();
    Frame();
    EXPECT_NEAR(World(wall)[0].y, 2.0f, 0.02f);
}

}  // namespace
