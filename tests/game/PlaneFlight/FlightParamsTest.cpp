// The flight model's parameter sets: which set the remote configuration gives a level's theme and
// engine tier, how a set is copied onto the controller, and the run-time override.

#include "FlightFixture.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerConfig.h"

using namespace Engine;
using namespace FlightTest;
using Game::Data::LevelTheme;
using Game::Features::PlaneFlight::FlightParams;
using Game::Features::PlaneFlight::PlaneFlightController;
using Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig;
using Game::Features::PlaneFlight::Config::PlaneFlightControllerLevelConfig;

namespace {

/// A parameter set recognisable by its lift multiplier.
FlightParams Tagged(float liftMult) {
    FlightParams p;
    p.LiftMult = liftMult;
    return p;
}

// Builds a level's tier table. A tier given as nullopt is still stored, as a key with a null set,
// which lets a test tell a null tier from an absent one.
PlaneFlightControllerLevelConfig Tiers(
    std::initializer_list<std::pair<int, std::optional<FlightParams>>> tiers) {
    PlaneFlightControllerLevelConfig level;
    for (const auto& [tier, params] : tiers) level.Upgrades.Set(tier, params);
    return level;
}

// Holds a controller whose remote lookup is fed from the fixture's own members. A test edits
// config, theme or tier and calls Resolve; the number it returns tells which tagged set was
// applied.
class FlightParamsTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        GameObject* go = GameObject::Create("Controller");
        controller = go->AddComponent<PlaneFlightController>();
        // Switched off so that the tests run the lookup by hand; the last test enables it again to
        // see the controller do this itself.
        controller->SetEnabled(false);
        config = std::make_shared<PlaneFlightControllerConfig>();
        // The hooks capture this and read the members when called, so a change made after SetUp
        // counts from the next lookup on.
        controller->configHook.getConfig = [this] { return config; };
        controller->configHook.getLevelTheme = [this] { return theme; };
        controller->configHook.getEngineTier = [this] { return tier; };
        controller->liftMult = -1.0f;  // the template's value, kept when no set applies
    }
    /// The lift multiplier after the remote lookup.
    float Resolve() {
        // Reset before each lookup, so that a value left by an earlier set cannot pass for a new
        // result. A return of -1 therefore means that no set was applied.
        controller->liftMult = -1.0f;
        controller->ApplyPhysicsConfigOverrides();
        return controller->liftMult;
    }

    PlaneFlightController* controller = nullptr;
    std::shared_ptr<PlaneFlightControllerConfig> config;
    // nullopt stands for a level without data.
    std::optional<LevelTheme> theme = LevelTheme::City;
    int tier = 1;
};

TEST_F(FlightParamsTest, AKeyServesEveryThemeWhoseBitsItHolds) {
    // City fits both keys, and the combined one wins with 1 because it was stored first. Sea and
    // City | Sea fit only the combined key, since the plain City key lacks the Sea bit.
    config->LevelConfigsByTheme.Set(LevelTheme::City | LevelTheme::Sea, Tiers({{1, Tagged(1.0f)}}));
    config->LevelConfigsByTheme.Set(LevelTheme::City, Tiers({{1, Tagged(2.0f)}}));
    for (LevelTheme t : {LevelTheme::City, LevelTheme::Sea, LevelTheme::City | LevelTheme::Sea}) {
        theme = t;
        EXPECT_EQ(Resolve(), 1.0f) << static_cast<int>(t);  // the first stored match wins
    }
    config->LevelConfigsByTheme = {};
    config->LevelConfigsByTheme.Set(LevelTheme::City, Tiers({{1, Tagged(2.0f)}}));
    theme = LevelTheme::City | LevelTheme::Sea;
    LogCapture log;
    EXPECT_EQ(Resolve(), -1.0f);  // a City-only key does not serve a City and Sea level
    EXPECT_TRUE(log.Contains(LogType::Warning, "no flight tuning for level theme"));
}

TEST_F(FlightParamsTest, AMissingTierFallsBackToTheHighestNonNullTier) {
    // Tier 7 is the highest key but null, so the fallback passes over it and takes 5. Asking for
    // tier 2 (absent) or tier 3 (null) gives 5, while tier 1 has its own set and gives 1.
    config->LevelConfigsByTheme.Set(
        LevelTheme::City,
        Tiers({{1, Tagged(1.0f)}, {5, Tagged(5.0f)}, {7, std::nullopt}, {3, std::nullopt}}));
    tier = 2;
    EXPECT_EQ(Resolve(), 5.0f);
    tier = 3;  // present but null
    EXPECT_EQ(Resolve(), 5.0f);
    tier = 1;
    EXPECT_EQ(Resolve(), 1.0f);
}

TEST_F(FlightParamsTest, EveryMissingPieceLeavesTheTemplateValues) {
    config->LevelConfigsByTheme.Set(LevelTheme::City, Tiers({{1, Tagged(1.0f)}}));
    // A negative tier is not treated as a missing one: falling back to the highest tier would give
    // 1 here, not -1.
    tier = -1;
    EXPECT_EQ(Resolve(), -1.0f);
    tier = 1;
    theme = std::nullopt;  // no level data
    EXPECT_EQ(Resolve(), -1.0f);
    theme = LevelTheme::Unknown;
    EXPECT_EQ(Resolve(), -1.0f);
    theme = LevelTheme::City;
    // Here the hook is present but hands back a null config; the step after it replaces the hooks
    // with default ones.
    controller->configHook.getConfig = [] { return std::shared_ptr<const PlaneFlightControllerConfig>(); };
    EXPECT_EQ(Resolve(), -1.0f);
    controller->configHook = {};
    EXPECT_EQ(Resolve(), -1.0f);
}

TEST_F(FlightParamsTest, AbsentGroupsKeepTheControllersValuesAndLeftOutKeysGiveTheRecordDefaults) {
    // These starting values differ from what the set would write, so a kept value can be told from
    // an overwritten one.
    controller->stallLiftForceClamp = 77.0f;
    controller->stabilizationDuration = 2.0f;
    controller->stabilizationTargetPitchDegrees = 9.0f;
    controller->liftDefaultSinMultiplier = 2.0f;
    FlightParams p;
    p.Stalling.reset();
    p.Stabilization.reset();
    // A group that is present but empty still overwrites: the sine multiplier goes from 2 to the
    // record's 0, whereas the groups reset above leave their fields alone, except for the
    // stabilisation duration.
    p.Lift = Game::Features::PlaneFlight::Config::PlaneFlightControllerLift{};  // a JSON "Lift": {}
    p.Lift->PostStallLiftRetention = -0.5f;
    config->LevelConfigsByTheme.Set(LevelTheme::City, Tiers({{1, p}}));
    Resolve();
    EXPECT_EQ(controller->stallLiftForceClamp, 77.0f);
    EXPECT_EQ(controller->stabilizationTargetPitchDegrees, 9.0f);
    EXPECT_EQ(controller->stabilizationDuration, 0.0f);  // a set without stabilisation runs none
    EXPECT_EQ(controller->liftDefaultSinMultiplier, 0.0f);
    EXPECT_EQ(controller->liftPostStallLiftRetention, 1.0f);  // not positive: no loss after the stall
    EXPECT_EQ(controller->angleOfAttackOffsetDegrees, 0.0f);  // the record's default, not -5
}

TEST_F(FlightParamsTest, ThrustGoesToTheActiveEnginesByIndex) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    b->SetActive(false);
    controller->engines = {{a->transform(), 1.0f}, {b->transform(), 2.0f}, {c->transform(), 3.0f}};
    FlightParams p;
    // The inactive engine still uses up its index: 20 belongs to B and is dropped, not passed on
    // to C, which has no third value and keeps 3.
    p.Engines->Thrust = {10.0f, 20.0f};
    controller->ApplyParams(&p);
    EXPECT_EQ(controller->engines[0].thrust, 10.0f);
    EXPECT_EQ(controller->engines[1].thrust, 2.0f);  // switched off: kept
    EXPECT_EQ(controller->engines[2].thrust, 3.0f);  // beyond the array: kept
    // C takes the value at its own index, 300, although B is skipped; the fourth value has no
    // engine and is ignored.
    p.Engines->Thrust = {100.0f, 200.0f, 300.0f, 400.0f};
    controller->ApplyParams(&p);
    EXPECT_EQ(controller->engines[2].thrust, 300.0f);
}

TEST_F(FlightParamsTest, TheRuntimeOverrideAppliesOverTheRemoteSetAndClearingRestoresTheBaseline) {
    controller->liftMult = 0.3f;
    FlightParams over = Tagged(9.0f);
    // With true the override takes effect at once, without a lookup. The 0.3 set just before is
    // the baseline that clearing returns to.
    controller->SetRuntimeParamsOverride(&over, true);
    EXPECT_TRUE(controller->HasRuntimeParamsOverride());
    EXPECT_EQ(controller->liftMult, 9.0f);
    // A matching remote set now exists, yet the lookup leaves the override's 9 in place.
    config->LevelConfigsByTheme.Set(LevelTheme::City, Tiers({{1, Tagged(1.0f)}}));
    controller->ApplyPhysicsConfigOverrides();
    EXPECT_EQ(controller->liftMult, 9.0f);
    EXPECT_EQ(controller->GetRuntimeParamsOverrideSnapshot()->LiftMult, 9.0f);
    // Clearing brings back 0.3, the value from before the override, and not the remote set's 1.
    controller->ClearRuntimeParamsOverride(true);
    EXPECT_FALSE(controller->HasRuntimeParamsOverride());
    EXPECT_EQ(controller->liftMult, 0.3f);
}

TEST_F(FlightParamsTest, ASnapshotReappliedChangesNothing) {
    controller->liftMult = 0.07f;
    controller->xAxisMovementRollMaxAngle = 33.0f;
    controller->pitchEnergyExchangeUpRate = 0.4f;
    controller->stabilizationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    FlightParams snapshot = controller->BuildParamsSnapshot();
    // The fields are changed after the snapshot, so the checks pass only if applying it writes the
    // old values back. The curve is left as it was, and its check shows that it survives the round
    // trip.
    controller->liftMult = 1.0f;
    controller->xAxisMovementRollMaxAngle = 1.0f;
    controller->pitchEnergyExchangeUpRate = 1.0f;
    controller->ApplyParams(&snapshot);
    EXPECT_EQ(controller->liftMult, 0.07f);
    EXPECT_EQ(controller->xAxisMovementRollMaxAngle, 33.0f);
    EXPECT_EQ(controller->pitchEnergyExchangeUpRate, 0.4f);
    EXPECT_EQ(controller->stabilizationCurve, AnimationCurve::EaseInOut(0, 0, 1, 1));
}

TEST_F(FlightParamsTest, AControllerWithoutAPlaneAppliesItsSetAndOtherwiseDoesNothing) {
    config->LevelConfigsByTheme.Set(LevelTheme::City, Tiers({{1, Tagged(4.0f)}}));
    // No Resolve here: enabling the controller and running frames must perform the lookup, taking
    // the lift multiplier from SetUp's -1 to 4.
    controller->SetEnabled(true);
    Step(3);
    EXPECT_TRUE(controller->isInit());
    EXPECT_EQ(controller->liftMult, 4.0f);
    PlaneFlightController::TelemetrySnapshot t;
    // Without a plane the call reports false, and the caller's snapshot reads zero speed.
    EXPECT_FALSE(controller->TryGetTelemetrySnapshot(t));
    EXPECT_EQ(t.Speed, 0.0f);
}

}  // namespace
