// The authored flight tuning (content/Configs/PlaneFlightControllerConfig.json) on the default
// plane template at the game's gravity of 40, over flat terrain: it flies, glides, climbs under
// thrust, stalls when too slow and steers both ways.

#include <algorithm>
#include <vector>

#include "FlightFixture.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerConfig.h"
#include "engine/Physics/TerrainCollider.h"

using namespace Engine;
using namespace FlightTest;
using Game::Content::Planes::PlaneParts;
using Game::Content::Planes::PlaneTemplateBuilder;
using Game::Content::Planes::PlaneTemplateSettings;
using Game::Data::LevelTheme;
using Game::Features::PlaneFlight::Config::SOPlaneFlightControllerConfig;

namespace {

// A full pull at slingshot level 0 leaves the deck at about 58 m/s, some 20 m over the valley.
constexpr float kFullPullSpeed = 58.0f;
constexpr float kDeckHeight = 20.0f;

class FlightTuningTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        // Flat ground: a 513 x 513 height grid 2 km on a side, all at 0.
        GameObject* ground = GameObject::Create("Terrain");
        ground->transform()->SetPosition({-1000, 0, -200});
        auto* terrain = ground->AddComponent<TerrainCollider>();
        terrain->SetHeights(513, 513, std::vector<float>(513 * 513, 0.0f), {2000, 100, 2000});
        config = SOPlaneFlightControllerConfig::Load().config;
        ASSERT_NE(config, nullptr);
    }

    /// A plane (the default one, or the content plane of that name) with the authored tuning of
    /// the theme and tier, flying level along +z.
    PlaneParts Launch(int tier, float speed, float height, LevelTheme theme = LevelTheme::Sabana,
                      const char* planeName = nullptr) {
        PlaneTemplateSettings settings;
        if (planeName != nullptr) {
            auto description = Game::Content::Planes::PlaneTemplates::Load(planeName);
            EXPECT_TRUE(description.has_value()) << planeName;
            if (description) settings = Game::Content::Planes::PlaneTemplates::ToSettings(*description);
        }
        PlaneParts plane = PlaneTemplateBuilder::Build(settings);
        plane.controller->configHook.getConfig = [this] { return config; };
        plane.controller->configHook.getLevelTheme = [theme] { return std::optional(theme); };
        plane.controller->configHook.getEngineTier = [tier] { return tier; };
        plane.root->transform()->SetPosition({0, height, 0});
        Step();
        SetVelocity(plane.model, {0, 0, speed});
        plane.controller->SetEnabled(true);
        return plane;
    }

    /// Steps until the plane touches the ground (or maxSeconds pass); the distance flown along z.
    float FlyUntilTouchdown(const PlaneParts& plane, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / 0.02f); ++i) {
            Step();
            if (plane.vehicle->isGrounded()) break;
        }
        return plane.mainBody->position().z;
    }

    /// One stick movement of a steered flight: from step `at` on, the stick's y is `y`.
    struct Stick {
        int at;
        float y;
    };
    /// A tier-0 plane at a full pull, flown with the given stick movements until it touches down.
    float FlySteered(const std::vector<Stick>& plan) {
        PlaneParts plane = Launch(0, kFullPullSpeed, kDeckHeight);
        size_t next = 0;
        for (int i = 0; i < 3000 && !plane.vehicle->isGrounded(); ++i) {
            for (; next < plan.size() && plan[next].at == i; ++next) SetInput(plane, {0, plan[next].y});
            Step();
        }
        return plane.mainBody->position().z;
    }

    std::shared_ptr<const Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig> config;
};

TEST_F(FlightTuningTest, AFirstPlaneAtAFullPullLandsAFewHundredMetresOutHandsOff) {
    PlaneParts plane = Launch(0, kFullPullSpeed, kDeckHeight);
    ASSERT_GT(plane.controller->engines[0].thrust, 0.0f);
    ASSERT_GT(plane.controller->liftMult, 0.0f);
    float distance = FlyUntilTouchdown(plane, 60.0f);
    // Well short of the first level's finish at 1250 m: the upgrades and the stick must matter.
    EXPECT_GE(distance, 200.0f);
    EXPECT_LE(distance, 450.0f);
    EXPECT_TRUE(plane.vehicle->isGrounded());
}

TEST_F(FlightTuningTest, EverySlingshotLevelThrowsTheFirstPlaneVisiblyFurther) {
    // The deck speeds of a full pull at slingshot levels 0 to 4 (the multiplier grows by half its
    // first value per level, so the launch energy does too).
    float previous = 0.0f;
    for (float speed : {58.0f, 71.0f, 82.0f, 92.0f, 100.0f}) {
        FrameLoop::Reset();
        SetUp();
        float distance = FlyUntilTouchdown(Launch(0, speed, kDeckHeight), 60.0f);
        EXPECT_GT(distance, previous + 60.0f) << speed << " m/s";
        previous = distance;
    }
}

// The stick pushed up (y > 0) lowers the nose by 40 degrees a second at full deflection.
TEST_F(FlightTuningTest, GentleDivesAndPullUpsFlyFurtherThanHandsOffAndAHardPullUpStalls) {
    const float handsOff = FlySteered({});
    // Dives of 5 degrees, each turned back into height by a gentle pull-up to 2 degrees nose-up.
    std::vector<Stick> gentle = {{50, 0.25f}, {75, 0.0f}};
    for (int cycle = 0, at = 150; cycle < 3; ++cycle, at += 220) {
        gentle.push_back({at, -0.25f});
        gentle.push_back({at + 35, 0.0f});
        gentle.push_back({at + 110, 0.25f});
        gentle.push_back({at + 145, 0.0f});
    }
    struct Case {
        const char* style;
        std::vector<Stick> plan;
        float minShare, maxShare;  // of the hands-off distance
    } cases[] = {
        {"gentle dives and pull-ups", gentle, 1.2f, 10.0f},
        {"a hard pull-up (40 degrees)", {{50, -1.0f}, {100, 0.0f}}, 0.0f, 0.7f},
        {"a steep dive (20 degrees)", {{50, 0.5f}, {100, 0.0f}}, 0.0f, 0.8f},
    };
    for (const Case& c : cases) {
        FrameLoop::Reset();
        SetUp();
        float distance = FlySteered(c.plan);
        EXPECT_GE(distance, handsOff * c.minShare) << c.style << " against " << handsOff << " m hands off";
        EXPECT_LE(distance, handsOff * c.maxShare) << c.style << " against " << handsOff << " m hands off";
    }
}

TEST_F(FlightTuningTest, ALandedPlaneWhoseFlightModelRunsOnStaysOnTheSurfaceForTenSeconds) {
    PlaneParts plane = Launch(1, 60.0f, 5.0f);
    FlyUntilTouchdown(plane, 60.0f);
    ASSERT_TRUE(plane.vehicle->isGrounded());
    float lowest = plane.mainBody->position().y;
    for (int i = 0; i < 500; ++i) {
        Step();
        lowest = std::min(lowest, plane.mainBody->position().y);
    }
    ASSERT_TRUE(plane.controller->isActiveAndEnabled()) << "the flight model ran on throughout";
    // The fuselage's centre sits 0.35 above its underside: it never went under the ground.
    EXPECT_GT(lowest, 0.2f);
    EXPECT_LT(plane.mainBody->position().y, 3.0f) << "and it stayed down";
}

TEST_F(FlightTuningTest, HigherEngineTiersFlyFurtherEachWithItsPlane) {
    // The first level's planes: the biplane (four wing bodies) at tier 1, the heavy racer from 2 on.
    const char* planes[] = {"Plane_Tier1", "Plane_Tier2", "Plane_Tier3",
                            "Plane_Tier3", "Plane_Tier3", "Plane_Tier3"};
    float previous = 0.0f;
    for (int tier = 0; tier <= 5; ++tier) {
        FrameLoop::Reset();
        SetUp();
        float distance = FlyUntilTouchdown(
            Launch(tier, kFullPullSpeed, kDeckHeight, LevelTheme::Sabana, planes[tier]), 60.0f);
        EXPECT_GT(distance, previous + 30.0f) << "tier " << tier << ": " << distance << " m";
        previous = distance;
    }
}

// A level's special plane takes a tier tuned for a heavier regular plane: with its own share of
// the lift and drag it flies about as far as the plane it replaces (the wingsuit flew seven times
// as far, the sun plane twice), not shorter either.
TEST_F(FlightTuningTest, SpecialPlanesFlyAboutAsFarAsThePlaneOfTheirTier) {
    const struct {
        int tier;
        const char* plane;
        const char* replaces;
    } cases[] = {
        {1, "Plane_HangGlider", "Plane_Tier2"},
        {2, "Plane_Solar", "Plane_Tier3"},
        {2, "Plane_Sea", "Plane_Tier3"},
        {2, "Plane_Wingsuit", "Plane_Tier3"},
    };
    for (const auto& c : cases) {
        FrameLoop::Reset();
        SetUp();
        float regular = FlyUntilTouchdown(
            Launch(c.tier, kFullPullSpeed, kDeckHeight, LevelTheme::Sabana, c.replaces), 60.0f);
        FrameLoop::Reset();
        SetUp();
        float special = FlyUntilTouchdown(
            Launch(c.tier, kFullPullSpeed, kDeckHeight, LevelTheme::Sabana, c.plane), 60.0f);
        EXPECT_GE(special, regular * 0.9f) << c.plane << ": " << special << " m against " << regular;
        EXPECT_LE(special, regular * 1.2f) << c.plane << ": " << special << " m against " << regular;
    }
}

TEST_F(FlightTuningTest, TheTopTierClimbsUnderThrust) {
    PlaneParts plane = Launch(5, 60.0f, 5.0f, LevelTheme::Sabana, "Plane_Tier3");
    Step(1000);  // 20 s
    EXPECT_FALSE(plane.vehicle->isGrounded());
    EXPECT_GT(plane.mainBody->position().y, 15.0f);
    EXPECT_GT(plane.mainBody->velocity().y, 0.0f);
}

TEST_F(FlightTuningTest, WithTheEngineOffANoseDownPlaneGlides) {
    PlaneParts plane = Launch(1, 60.0f, 80.0f);
    plane.controller->engines[0].thrust = 0.0f;
    Step(40);                 // the launch stabilisation is done
    SetInput(plane, {0, 1});  // stick up: nose down
    Step(5);                  // 5 steps x 0.02 s x 40 degrees per second: 4 degrees
    SetInput(plane, {0, 0});
    Step(100);  // settle
    float y0 = plane.mainBody->position().y, z0 = plane.mainBody->position().z;
    Step(250);  // 5 s of gliding
    float sink = y0 - plane.mainBody->position().y;
    float run = plane.mainBody->position().z - z0;
    EXPECT_FALSE(plane.vehicle->isGrounded());
    EXPECT_GT(plane.mainBody->velocity().magnitude(), 45.0f);  // it keeps its speed
    EXPECT_GT(sink, 0.0f);
    EXPECT_GT(run / sink, 8.0f);  // a glide ratio, not a fall
}

TEST_F(FlightTuningTest, APlaneThatIsTooSlowStallsAndDrops) {
    PlaneParts fast = Launch(1, 60.0f, 40.0f);
    Step(50);
    EXPECT_GT(fast.mainBody->position().y, 35.0f);
    EXPECT_LT(fast.controller->GetTelemetrySnapshot().AngleOfAttackDegrees, 10.0f);

    FrameLoop::Reset();
    SetUp();
    PlaneParts slow = Launch(1, 20.0f, 40.0f);
    float maxAlpha = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Step();
        maxAlpha = std::max(maxAlpha, slow.controller->GetTelemetrySnapshot().AngleOfAttackDegrees);
    }
    EXPECT_GT(maxAlpha, 16.875f);  // past the onset of the lift loss
    EXPECT_LT(slow.mainBody->velocity().y, -15.0f);
    EXPECT_LT(slow.mainBody->position().y, 30.0f);
}

TEST_F(FlightTuningTest, TheJoystickTurnsThePlaneLeftAndRight) {
    for (float x : {1.0f, -1.0f}) {
        FrameLoop::Reset();
        SetUp();
        PlaneParts plane = Launch(1, 60.0f, 20.0f);
        Step(40);
        SetInput(plane, {x, 0});
        Step(15);  // 0.3 s: crisp
        EXPECT_GT(plane.mainBody->velocity().x * x, 10.0f) << "stick " << x;
        EXPECT_LT(plane.controller->GetCurrentRollDegrees() * x, -10.0f) << "banks into the turn";
        Step(35);
        SetInput(plane, {0, 0});
        Step(50);
        EXPECT_GT(plane.mainBody->position().x * x, 15.0f) << "stick " << x;
        EXPECT_NEAR(plane.controller->GetCurrentRollDegrees(), 0.0f, 1.0f) << "levels out";
        EXPECT_NEAR(plane.mainBody->velocity().x, 0.0f, 1.0f) << "flies straight again";
        EXPECT_FALSE(plane.vehicle->isGrounded());
    }
}

TEST_F(FlightTuningTest, TutorialThemesGetTheirOwnGentlerSet) {
    PlaneParts regular = Launch(1, 60.0f, 5.0f, LevelTheme::City);
    float regularLift = regular.controller->liftMult;
    float regularPitch = regular.controller->xRotSpeed;
    FrameLoop::Reset();
    SetUp();
    PlaneParts tutorial = Launch(1, 60.0f, 5.0f, LevelTheme::CityTutorial);
    EXPECT_GT(tutorial.controller->liftMult, regularLift);
    EXPECT_LT(tutorial.controller->xRotSpeed, regularPitch);
}

}  // namespace
