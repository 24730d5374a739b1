// The level markers: the finish line's remote distance factor and plane detection, the flag
// pole's distance and planting point, and the best-distance wall.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../game/Support/FakeRemoteConfigs.h"
#include "FakeScenes.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Objects/Others/BestDistanceWall.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Objects/Others/FlagPole.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Debug.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/TerrainCollider.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshConformDeformer.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "game/PlaneFlight/FlightFixture.h"

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::Vector3;
using Game::Content::Planes::PlaneParts;
using Game::Content::Planes::PlaneTemplateBuilder;
using Game::Content::Planes::PlaneTemplateSettings;
using Game::Core::Config::ABConfigs::LevelsDistanceConfig;
using Game::Objects::Others::BestDistanceWall;
using Game::Objects::Others::FinishLine;
using Game::Objects::Others::FlagPole;

// Builds the markers alone, without a level around them, and calls their methods directly where it
// can.
class MarkersTest : public FlightTest::FlightFixture {
protected:
    void TearDown() override {
        // The event is static, so a subscriber that captures a local counter must be gone before
        // the next test.
        FinishLine::onPlaneEnteredFinishLine = {};
        FlightFixture::TearDown();
    }
    /// A best-distance wall at that height with a bendable mesh, started.
    static BestDistanceWall* Wall(float height) {
        GameObject* root = GameObject::Create("BestDistanceWall");
        root->transform()->SetPosition({0, height, 0});
        auto* wall = root->AddComponent<BestDistanceWall>();
        GameObject* mesh = GameObject::Create("Wall", root->transform());
        // The mesh filter goes on before the deformer, and the step below starts both before a
        // test places the wall.
        mesh->AddComponent<Engine::MeshFilter>();
        wall->meshConformDeformer = mesh->AddComponent<Engine::MeshConformDeformer>();
        Step();
        return wall;
    }
    // The box is centred on the given point, so its top is half its height above that. It is solid
    // until the caller makes it a trigger.
    static GameObject* Box(const char* name, Vector3 centre, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(centre);
        go->AddComponent<BoxCollider>(Vector3::zero(), size);
        return go;
    }
};

// The level index picks the factor, and the line's z is multiplied by it: 1000 * 0.8 = 800 for
// index 1. A disabled config, an index outside the list, and a factor that is zero, negative, NaN
// or infinite all leave the line where it is.
TEST_F(MarkersTest, DistanceFactorsMoveTheLineOnlyForAValidFactorOfThisLevel) {
    struct Case {
        bool enabled;
        std::vector<float> factors;
        int level;
        float z;
    } cases[] = {
        {true, {1.2f, 0.8f}, 1, 800.0f},
        {true, {1.2f, 0.8f}, 0, 1200.0f},
        {false, {1.2f, 0.8f}, 1, 1000.0f},
        {true, {}, 0, 1000.0f},
        {true, {1.2f, 0.8f}, 2, 1000.0f},
        {true, {1.2f, 0.8f}, -1, 1000.0f},
        {true, {0.0f}, 0, 1000.0f},
        {true, {-0.5f}, 0, 1000.0f},
        {true, {std::numeric_limits<float>::quiet_NaN()}, 0, 1000.0f},
        {true, {std::numeric_limits<float>::infinity()}, 0, 1000.0f},
    };
    for (const Case& c : cases) {
        GameObject* line = GameObject::Create("FinishLine");
        // x and y are not zero, so scaling the whole position instead of z alone would show up
        // below.
        line->transform()->SetPosition({3.0f, 7.0f, 1000.0f});
        LevelsDistanceConfig config;
        config.enabled = c.enabled;
        config.distancesFactor = c.factors;
        bool moved = FinishLine::ApplyDistanceFactor(line->transform(), config, c.level);
        Vector3 p = line->transform()->position();
        EXPECT_FLOAT_EQ(p.z, c.z) << "level " << c.level;
        // The return value tells the caller whether the line moved, not merely whether the config
        // was enabled.
        EXPECT_EQ(moved, c.z != 1000.0f);
        EXPECT_FLOAT_EQ(p.x, 3.0f);
        EXPECT_FLOAT_EQ(p.y, 7.0f);
    }
}

TEST_F(MarkersTest, TheAdjustmentIsLoggedWithTheOldAndNewDistance) {
    Engine::LogCapture log;
    GameObject* line = GameObject::Create("FinishLine");
    line->transform()->SetPosition({0.0f, 0.0f, 1000.0f});
    LevelsDistanceConfig config{true, {1.2f, 0.8f}};
    FinishLine::ApplyDistanceFactor(line->transform(), config, 1);
    // The text is matched exactly, with the two spaces before the bracket. The percentage is the
    // factor, 0.8, not the change of -20%.
    EXPECT_TRUE(log.Contains("--- level.1 distance adjusted from 1000 to 800  (80%)"));
}

TEST_F(MarkersTest, ALineWithoutTheScenesFlowStaysWhereItWasBuilt) {
    // Enabled and valid for index 0, so the line would land at 500 if a lacking scenes manager
    // were taken for the first level.
    Game::Core::Config::ABConfigsHandler::levelsDistanceConfig = {true, {0.5f}};
    GameObject* go = GameObject::Create("FinishLine");
    go->transform()->SetPosition({0.0f, 0.0f, 1000.0f});
    auto* line = go->AddComponent<FinishLine>();
    Step();
    // -1 is outside any list of factors, and that is what keeps the line in place.
    EXPECT_EQ(line->GetActiveLevelIndex(), -1);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 1000.0f);
}

TEST_F(MarkersTest, OnlyThePlanesMainBodyFinishesTheLevel) {
    Engine::Physics::SetGravity(Vector3::zero());
    PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
    plane.root->transform()->SetPosition({0, 10, 0});
    GameObject* wing = plane.Part("WingLeft");
    // The joint goes before the wing is moved, so the 200 m shift cannot pull the main body along
    // with it. The wing is then unparented too and no longer follows the root.
    Engine::Object::DestroyImmediate(wing->GetComponent<Engine::Joint>());
    wing->transform()->SetParent(nullptr, true);
    wing->transform()->SetPosition({0, 10, 200});
    Step();

    int finished = 0;
    auto token = FinishLine::onPlaneEnteredFinishLine.Subscribe([&] { ++finished; });
    GameObject* go = Box("FinishLine", {0, 10, 200}, {2, 2, 2});
    // As a trigger the line reports the contact without stopping what flies into it.
    go->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* line = go->AddComponent<FinishLine>();
    line->triggerListener = go->AddComponent<Game::Utils::Others::ColliderListener>();
    Step(2);
    EXPECT_EQ(finished, 0) << "a detached wing never finishes";

    // Moves the line onto the plane rather than flying the plane to it; the detached wing stays
    // behind at z 200.
    go->transform()->SetPosition(plane.mainBody->position());
    Step(2);
    // At least one, not exactly one: the test makes no promise of a single event per crossing, so
    // a subscriber should not count on it.
    EXPECT_GE(finished, 1);
}

// A new mask only matters if the deformers run again, so applying it restarts them: an active one
// is off right after the call and on again a step later.
TEST_F(MarkersTest, UpdatingConformsRestartsEveryDeformerBelowTheLineWithItsMask) {
    GameObject* go = GameObject::Create("FinishLine");
    auto* line = go->AddComponent<FinishLine>();
    line->UpdateConforms();  // nothing below: nothing happens
    GameObject* wall = GameObject::Create("Wall", go->transform());
    auto* deformer = wall->AddComponent<Engine::MeshConformDeformer>();
    GameObject* hidden = GameObject::Create("Hidden", go->transform());
    auto* inactive = hidden->AddComponent<Engine::MeshConformDeformer>();
    // Switched off, yet it must still receive the mask, so that it is right when it is shown
    // later.
    hidden->SetActive(false);
    Step();
    // 1 << 4 is a mask with layer 4 alone in it, not the layer number.
    line->ApplyConformRaycastMask(1 << 4);
    EXPECT_FALSE(deformer->enabled());
    Step();
    EXPECT_TRUE(deformer->enabled());
    EXPECT_EQ(deformer->raycastMask, 1 << 4);
    EXPECT_EQ(inactive->raycastMask, 1 << 4);
}

TEST_F(MarkersTest, FlightDistanceIsTheHorizontalDistanceTruncated) {
    // Across x and z this is about 105.96, cut to 105. Counting the 10 m of height would give
    // about 106.4, and so 106.
    EXPECT_EQ(FlagPole::FlightDistance({3.7f, 10.0f, 105.9f}, Vector3::zero()), 105);
    EXPECT_EQ(FlagPole::FlightDistance({0.0f, 500.0f, 0.9f}, Vector3::zero()), 0);
    EXPECT_EQ(FlagPole::FlightDistance({10.0f, 0.0f, 20.0f}, {10.0f, -3.0f, 10.0f}), 10);
    // Converting NaN to an int is undefined in C++, so it has to be caught before the cast and
    // comes out as 0.
    EXPECT_EQ(FlagPole::FlightDistance({std::numeric_limits<float>::quiet_NaN(), 0, 0}, Vector3::zero()), 0);
}

TEST_F(MarkersTest, ThePoleStandsOnTheGroundBelowThePlaneNotOnThePlaneOrATrigger) {
    // The boxes stand at z 305, 5 m ahead of this point, and the hit is expected there: the pole
    // is planted in front of the plane, not straight under it.
    Vector3 q{40.0f, 20.0f, 300.0f};
    // Only the plane below: the empty hit would be the origin; no ground is found instead.
    GameObject* part = Box("PlanePart", {40.0f, 20.0f, 305.0f}, {4, 1, 4});
    part->AddComponent<Game::Markers::PlanePartColliderMarker>();
    // A pickup's trigger between the plane and the ground is no ground either.
    GameObject* ring = Box("RingTrigger", {40.0f, 10.0f, 305.0f}, {6, 6, 6});
    ring->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Step();
    // No ground gives an empty optional, so the caller can tell it from a real hit at the origin.
    EXPECT_FALSE(FlagPole::GroundBelow(q).has_value());

    Box("Ground", {40.0f, 1.0f, 305.0f}, {20, 2, 20});
    Step();
    std::optional<Vector3> p = FlagPole::GroundBelow(q);
    ASSERT_TRUE(p.has_value());
    // The box is centred at height 1 and 2 m high, so its top is at 2.
    EXPECT_NEAR(p->y, 2.0f, 1e-3f);
    EXPECT_NEAR(p->x, 40.0f, 1e-3f);
    EXPECT_NEAR(p->z, 305.0f, 1e-3f);
}

TEST_F(MarkersTest, TheForwardmostPointLiesOnTheMainBodysNose) {
    Engine::Physics::SetGravity(Vector3::zero());
    PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
    plane.root->transform()->SetPosition({0, 10, 0});
    // The step runs after the root was moved, and the body's position is read only then.
    Step();
    Vector3 body = plane.mainBody->position();
    Vector3 q = FlagPole::PlaneForwardmostPoint(*plane.vehicle);
    EXPECT_NEAR(q.x, body.x, 0.05f);
    EXPECT_NEAR(q.z, body.z + 1.5f, 0.1f);  // the fuselage is 3 m long
}

TEST_F(MarkersTest, TheBestDistanceWallShowsFromTenMetresAndHugsTheGroundBelow) {
    GameObject* ground = Box("Ground", {0, -1, 50}, {40, 2, 200});
    BestDistanceWall* wall = Wall(5.0f);
    GameObject* root = wall->gameObject();

    // The limit is inclusive: 9.9 hides the wall and 10.0 shows it. Hiding comes first, so the
    // second call also has to switch the same object back on.
    wall->Place(9.9f, 5.0f);
    EXPECT_FALSE(root->activeSelf());
    wall->Place(10.0f, 5.0f);
    EXPECT_TRUE(root->activeSelf());
    // The second argument is added to the best distance: 10 + 5 = 15.
    EXPECT_FLOAT_EQ(root->transform()->position().z, 15.0f);
    EXPECT_EQ(wall->meshConformDeformer->target.get(), ground);
    // All bits set, so the deformer may bend to ground on any layer.
    EXPECT_EQ(wall->meshConformDeformer->raycastMask, ~0);
}

// A weather volume or a pickup's trigger over the ground is no ground: the wall stands on the
// terrain below it, even when it was placed under a hill.
TEST_F(MarkersTest, TheBestDistanceWallStandsOnTheGroundUnderTriggersAndHills) {
    // Terrain 400 m on a side: flat at 0 up to z 250, a 60 m plateau from z 275 on.
    constexpr int kSamples = 65;
    // Heights run from 0 to 1 and are scaled by the terrain's 60 m.
    std::vector<float> heights(kSamples * kSamples, 0.0f);
    // Samples are 400 / 64 = 6.25 m apart. Row 44, at z 275, is the first high one; row 43, at
    // 268.75, is still flat, and the ground rises between the two.
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            heights[z * kSamples + x] = z * 400.0f / (kSamples - 1) >= 275.0f ? 1.0f : 0.0f;
    GameObject* ground = GameObject::Create("Terrain");
    // The terrain starts at its corner, so moving it by -200 puts x 0, where the wall stands, in
    // its middle.
    ground->transform()->SetPosition({-200, 0, 0});
    ground->AddComponent<Engine::TerrainCollider>()->SetHeights(kSamples, kSamples, heights, {400, 60, 400});
    // Reaches from the ground up to 40 m and from z 150 to 250. The first wall, at height 45 and z
    // 195 + 5 = 200, looks down on it before the terrain.
    GameObject* volume = Box("ShadeVolume", {0, 20, 200}, {40, 40, 100});
    volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
    struct Case {
        float best;
        GameObject* expected;
        float standsAt;
    } cases[] = {{195.0f, ground, 0.0f}, {315.0f, ground, 60.0f}};
    for (const Case& c : cases) {
        // Height 45 is above the flat part but 15 m inside the plateau. In the second case, at z
        // 315 + 5 = 320, a search going down from the wall itself would start below the surface,
        // and the wall has to rise to 60.
        BestDistanceWall* wall = Wall(45.0f);
        wall->Place(c.best, 5.0f);
        EXPECT_EQ(wall->meshConformDeformer->target.get(), c.expected) << c.best;
        EXPECT_NEAR(wall->transform()->position().y, c.standsAt, 1e-3f) << c.best;
    }
}

// The wall's material fades between hidden and fully shown; its picture keeps it see-through.
TEST_F(MarkersTest, TheBestDistanceWallFadesItsMaterialBetweenHiddenAndShown) {
    GameObject* root = GameObject::Create("BestDistanceWall");
    auto* wall = root->AddComponent<BestDistanceWall>();
    GameObject* mesh = GameObject::Create("Wall", root->transform());
    mesh->AddComponent<Engine::MeshFilter>();
    auto* renderer = mesh->AddComponent<Engine::MeshRenderer>();
    auto material = std::make_shared<Engine::Material>();
    material->color = Engine::Color(1.0f, 0.9f, 0.3f, 1.0f);
    renderer->SetSharedMaterial(material);
    wall->meshRenderer = renderer;
    // With no duration the alpha is set at once and the returned tween is already over, so a
    // caller has nothing to wait for.
    EXPECT_FALSE(wall->FadeTo(0.0f, 0.0f).IsActive());
    EXPECT_FLOAT_EQ(renderer->material()->color.a, 0.0f);
    Engine::Tweening::Tween back = wall->FadeTo(1.0f, 0.5f);
    EXPECT_TRUE(back.IsActive()) << "a fade the sequence can wait for";
    // 40 steps are 0.8 s, beyond the 0.5 s of the fade.
    Step(40);
    EXPECT_FALSE(back.IsActive());
    EXPECT_FLOAT_EQ(renderer->material()->color.a, 1.0f);
}

TEST_F(MarkersTest, OnlyAnAlternativeCityLevelFliesToItsAlternativeLine) {
    GameObject* holder = GameObject::Create("Handler");
    // Switched off before the handler is added, so it does not start up with most of its
    // references unset. The test only asks it for the current line.
    holder->SetActive(false);
    auto* handler = holder->AddComponent<Game::Handlers::GameplayHandler>();
    auto* usual = GameObject::Create("FinishLine")->AddComponent<FinishLine>();
    auto* alternative = GameObject::Create("AlternativeFinishLine")->AddComponent<FinishLine>();
    LevelGameplayTest::FakeScenes scenes;
    FakeRemoteConfigs configs;
    scenes.activeLevel = std::make_shared<Game::Data::LevelData>();
    handler->scenesManager = &scenes;
    handler->remoteConfigs = &configs;
    handler->finishLine = usual;
    using Game::Data::LevelTheme;
    struct Case {
        LevelTheme theme;
        bool useAlternative;
        bool hasAlternative;
        FinishLine* expected;
    } cases[] = {
        {LevelTheme::City, true, true, alternative},
        {LevelTheme::City, false, true, usual},
        {LevelTheme::NightCity, true, true, usual},
        {LevelTheme::City, true, false, usual},
    };
    for (const Case& c : cases) {
        // The handler reaches this same level object through the scenes manager, so changing the
        // theme in place is enough for the next case.
        scenes.activeLevel->levelTheme = c.theme;
        configs.levelOrder->UseAlternativeCityLevel = c.useAlternative;
        // Without an alternative line the usual one is used, even when theme and config both ask
        // for the other, so the result is not null. NightCity is a theme of its own and does not
        // count as City.
        handler->alternativeFinishLine = c.hasAlternative ? alternative : nullptr;
        EXPECT_EQ(handler->currentFinishLine(), c.expected)
            << static_cast<int>(c.theme) << " " << c.useAlternative << " " << c.hasAlternative;
    }
}

}  // namespace
