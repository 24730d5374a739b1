// The level scene built from content/Levels/Level_1.json: the objects it must hold, the plane of
// the chosen tier resting on the slingshot, ground and water that physics agrees with, and the
// empty fallback scene for a level file that is missing or damaged.

#include <algorithm>
#include <cmath>
#include <map>

#include "ContentFixture.h"
#include "Game/Content/Levels/GameplayTemplates.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Markers/LaunchPlatformColliderMarker.h"
#include "Game/Markers/RampColliderMarker.h"
#include "Game/Markers/WaterTriggerMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Others/Others/SlingshotConnection.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Physics/TerrainCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Terrain.h"

using namespace Engine;
using namespace ContentTest;
using Game::Content::Levels::LevelSceneReferences;
using Game::Features::PlaneFlight::PlaneVehicle;

namespace {

class LevelSceneTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        ASSERT_EQ(Game::Content::Planes::PlaneTemplates::RegisterAll(), 7);
        Game::Content::Levels::GameplayTemplates::RegisterAll();
    }
    void TearDown() override {
        RenderSystem::Uninstall();
        ContentFixture::TearDown();
    }

    static int CountNamed(const GameObject* root, std::string_view prefix) {
        int n = 0;
        root->ForEachInHierarchy([&](const GameObject* go) {
            if (go->name().rfind(prefix, 0) == 0) ++n;
        });
        return n;
    }
    static GameObject* Child(const GameObject* root, std::string_view path) {
        Transform* t = root->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
};

TEST_F(LevelSceneTest, TheFirstLevelHoldsTerrainWaterSlingshotFinishLinePropsAndCameras) {
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level_1");
    EXPECT_EQ(level->description->levelName, "Green Valley");

    // Terrain: a collider over the whole grid and the drawn chunks of 32 x 32 cells.
    ASSERT_TRUE(level->terrainCollider);
    EXPECT_EQ(level->terrainCollider->samplesX(), 257);
    EXPECT_EQ(level->terrainCollider->samplesZ(), 513);
    EXPECT_EQ(CountNamed(level->terrainObject.get(), "Chunk_"), 8 * 16);

    // Two lakes, the sea ahead and the sea behind, each with a water trigger on the Water layer.
    ASSERT_EQ(level->waterObjects.size(), 4u);
    for (const auto& water : level->waterObjects) {
        ASSERT_TRUE(water);
        auto* trigger = water->GetComponentInChildren<BoxCollider>();
        ASSERT_NE(trigger, nullptr) << water->name();
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_NE(trigger->GetComponent<Game::Markers::WaterTriggerMarker>(), nullptr);
        EXPECT_EQ(trigger->gameObject()->layer(), LayerMask::NameToLayer("Water"));
    }

    // The deck the plane rests on, marked for the launch code.
    ASSERT_TRUE(level->launchPlatform);
    GameObject* deck = Child(level->launchPlatform.get(), "Deck");
    ASSERT_NE(deck, nullptr);
    EXPECT_NE(deck->GetComponent<Game::Markers::LaunchPlatformColliderMarker>(), nullptr);
    EXPECT_NE(deck->GetComponent<Game::Markers::RampColliderMarker>(), nullptr);

    // The slingshot: two poles with rope anchors either side of the course, the drag limits behind.
    ASSERT_TRUE(level->slingshotPolesParent);
    ASSERT_TRUE(level->leftSlingshotPoleSlingshotConnectionParent);
    ASSERT_TRUE(level->rightSlingshotPoleSlingshotConnectionParent);
    EXPECT_LT(level->leftSlingshotPoleSlingshotConnectionParent->position().x, -3.0f);
    EXPECT_GT(level->rightSlingshotPoleSlingshotConnectionParent->position().x, 3.0f);
    Vector3 slingshot = level->slingshotPolesParent->position();
    EXPECT_LT(level->minPlanePositionZPoint->position().z, level->createPlanePoint->position().z);
    EXPECT_LE(level->createPlanePoint->position().z, slingshot.z + 10.0f);  // the drag's front limit

    // The finish line far down the course, with its trigger.
    ASSERT_TRUE(level->finishLine);
    EXPECT_NEAR(level->finishLine->transform()->position().z, 1250.0f, 0.01f);
    auto* finish = Child(level->finishLine.get(), "FinishTrigger");
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->GetComponent<BoxCollider>()->isTrigger());

    // Props of every kind the file names, and the ring placeholders.
    ASSERT_TRUE(level->props);
    for (const char* group : {"Rocks", "Clouds"}) {
        GameObject* g = Child(level->props.get(), group);
        ASSERT_NE(g, nullptr) << group;
        EXPECT_GT(g->transform()->childCount(), 10) << group;
    }
    // The trees are the terrain's: instances of one prototype per tree kind, planted with their
    // colliders.
    ASSERT_TRUE(level->drawnTerrain);
    const Engine::TerrainData& data = *level->drawnTerrain->terrainData;
    std::map<std::string, int> perKind;
    for (const Engine::TreeInstance& tree : data.treeInstances) {
        ASSERT_GE(tree.prototypeIndex, 0);
        ASSERT_LT(tree.prototypeIndex, static_cast<int>(data.treePrototypes.size()));
        ++perKind[data.treePrototypes[static_cast<size_t>(tree.prototypeIndex)].prefab->name()];
    }
    for (const char* kind : {"PineTree", "RoundTree", "Acacia"}) EXPECT_GT(perKind[kind], 10) << kind;
    ASSERT_EQ(level->drawnTerrain->plantedTrees().size(), data.treeInstances.size());
    GameObject* planted = level->drawnTerrain->plantedTrees()[0].get();
    EXPECT_TRUE(planted->activeInHierarchy());
    EXPECT_NE(planted->GetComponent<BoxCollider>(), nullptr);
    EXPECT_NEAR(planted->transform()->position().y,
                level->drawnTerrain->TreeWorldPosition(data.treeInstances[0]).y, 1e-3f);
    for (const auto& prototype : data.treePrototypes) EXPECT_FALSE(prototype.prefab->activeInHierarchy());
    EXPECT_EQ(level->rings.size(), 10u);

    // The cameras: the main camera with its brain, the controller, the upgrade camera on.
    ASSERT_TRUE(level->mainCamera);
    EXPECT_EQ(Camera::main(), level->mainCamera.get());
    EXPECT_TRUE(level->cameraBrain);
    ASSERT_TRUE(level->gameplayCameraController);
    ASSERT_TRUE(level->upgradeModeVirtualCamera);
    EXPECT_TRUE(level->upgradeModeVirtualCamera->IsOn());
    for (const auto& other : {level->slingshotModeVirtualCamera, level->flyModeVirtualCamera,
                              level->rocketsBoostVirtualCamera, level->slingshotTierUpgradeVirtualCamera}) {
        ASSERT_TRUE(other);
        EXPECT_FALSE(other->IsOn());
    }
}

TEST_F(LevelSceneTest, ThePlaneOfTheDefaultTierRestsOnTheSlingshotOnItsRopes) {
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    Step();  // the gameplay handler makes the plane in its first frame
    ASSERT_NE(level->CurrentPlane(), nullptr);
    EXPECT_EQ(level->CurrentPlaneTier(), 0);
    EXPECT_EQ(level->CurrentPlane()->gameObject()->name(), "Plane_Tier1(Clone)");
    EXPECT_EQ(level->CurrentPlane()->transform()->parent(), level->createPlanePoint.get());
    Step(100);  // two seconds of settling
    PlaneVehicle* plane = level->CurrentPlane();
    EXPECT_EQ(plane->physicsMode, PlaneVehicle::PhysicsMode::Attached);
    EXPECT_TRUE(plane->IsOnLaunchPlatformArea());
    Rigidbody* body = plane->GetPlaneModel()->mainRigidbody.get();
    float deckTop = level->slingshotPolesParent->position().y;
    EXPECT_GT(body->position().y, deckTop);
    EXPECT_LT(body->position().y, deckTop + 1.5f);
    EXPECT_NEAR(body->position().z, level->createPlanePoint->position().z, 0.2f);
    EXPECT_LT(body->velocity().magnitude(), 0.2f);  // resting under the flight gravity of -40
    // The cameras aim at it.
    EXPECT_EQ(level->gameplayCameraController->targetVehicle(), plane);
    // The ropes run from the pole anchors to the plane's rope attachment point.
    Transform* connection = plane->GetPlaneModel()->planeModelPoints->connectionPoint.get();
    for (const auto& rope : {level->CurrentRightRope(), level->CurrentLeftRope()}) {
        ASSERT_TRUE(rope);
        EXPECT_EQ(rope->targetConnectionPoint.get(), connection);
        EXPECT_NE(rope->planeAttachment(), nullptr);
        EXPECT_TRUE(rope->meshRenderer->enabled());
    }
    EXPECT_EQ(level->CurrentRightRope()->originConnectionPoint.get(),
              level->rightSlingshotPoleSlingshotConnectionParent.get());
    // The drag handler knows the plane and the slingshot's limits.
    ASSERT_TRUE(level->planeDragHandler);
    EXPECT_EQ(level->planeDragHandler->plane.get(), plane);
    EXPECT_EQ(level->planeDragHandler->slingshotPolesParent.get(), level->slingshotPolesParent.get());
    EXPECT_LT(level->planeDragHandler->GetMinPlanePositionZ(), body->position().z);
    EXPECT_GE(level->planeDragHandler->GetMaxPlanePositionZ(), body->position().z);
}

TEST_F(LevelSceneTest, TheTierProviderChoosesThePlane) {
    Game::Content::Levels::LevelScenes::planeTierProvider = [](const auto&) { return 2; };
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    Step();
    ASSERT_NE(level->CurrentPlane(), nullptr);
    EXPECT_EQ(level->CurrentPlaneTier(), 2);
    EXPECT_EQ(level->CurrentPlane()->gameObject()->name(), "Plane_Tier3(Clone)");
}

TEST_F(LevelSceneTest, PhysicsMeetsTheGroundWhereItIsDrawnAndBodiesRestOnIt) {
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    const auto& terrain = *level->terrain;
    struct Probe {
        float x, z;
    };
    for (Probe p :
         {Probe{0.0f, 60.0f}, Probe{30.0f, 250.0f}, Probe{-150.0f, 400.0f}, Probe{200.0f, 900.0f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 400.0f, p.z}, Vector3::down(), hit, 1000.0f,
                                     Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
            << p.x << ", " << p.z;
        EXPECT_NEAR(hit.point.y, terrain.HeightAt(p.x, p.z), 0.5f) << p.x << ", " << p.z;
    }
    // A ball dropped on the valley floor comes to rest on it, not below.
    GameObject* ball = GameObject::Create("Ball");
    float ground = terrain.HeightAt(30.0f, 250.0f);
    ball->transform()->SetPosition({30.0f, ground + 10.0f, 250.0f});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    Step(150);
    EXPECT_NEAR(ball->transform()->position().y, ground + 0.5f, 0.6f);
}

TEST_F(LevelSceneTest, TheLevelDrawsInFewCallsBecauseRepeatedMeshesAreInstanced) {
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    // Looking down the whole course from above, most of the level is in view.
    level->cameraBrain->SetEnabled(false);
    level->mainCamera->transform()->SetPositionAndRotation({0.0f, 90.0f, -60.0f},
                                                           Quaternion::Euler(12.0f, 0.0f, 0.0f));
    Step(2);
    const RenderStats& stats = RenderSystem::stats();
    EXPECT_GT(stats.instances, 500);
    EXPECT_LT(stats.drawCalls, 300);
}

TEST_F(LevelSceneTest, AMissingLevelFileIsLoggedWithItsPathAndTheEmptyFallbackSceneLoads) {
    LogCapture log;
    LevelSceneReferences* level = LoadLevel("Level_Missing");
    EXPECT_EQ(level, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level_Missing");
    EXPECT_TRUE(log.Contains(LogType::Error, "Levels/Level_Missing.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "empty fallback scene"));
    EXPECT_NE(GameObject::Find("EmptyLevelFallback"), nullptr);
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_EQ(GameObject::Find("Terrain"), nullptr);
    Step(5);  // and it keeps running
}

TEST_F(LevelSceneTest, ADamagedLevelFileFallsBackTheSameWayAndNamesTheFile) {
    MakeTempRoot();
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    for (Case c : {Case{"Level_Cut", "{\"levelName\": \"Cut\", \"terrain\": {", "not JSON"},
                   Case{"Level_WrongType", "{\"terrain\": {\"seed\": \"eleven\"}}", "terrain.seed"},
                   Case{"Level_Array", "[1, 2, 3]", "expected an object"}}) {
        WriteFile(std::string("Levels/") + c.name + ".json", c.text);
        LogCapture log;
        EXPECT_EQ(LoadLevel(c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(LogType::Error, std::string(c.name) + ".json")) << c.name;
        EXPECT_TRUE(log.Contains(LogType::Error, c.reason)) << c.name;
        EXPECT_NE(GameObject::Find("EmptyLevelFallback"), nullptr) << c.name;
    }
}

}  // namespace
