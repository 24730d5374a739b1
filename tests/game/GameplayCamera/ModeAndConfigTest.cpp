// Mode switches, the resolution of the configuration by theme and engine level, and what applying
// it does to the cameras.

#include "CameraFixture.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Game/Signals/UpgradeWithoutSetupSignal.h"

namespace CameraTest {
namespace {

using Game::Data::LevelTheme;

class ModeAndConfig : public CameraFixture {};

// The first loop takes the modes whose camera the controller already holds. The second part covers
// EngineTierUpgrade, the mode whose camera the caller passes in.
TEST_F(ModeAndConfig, EachModeSwitchesToItsCameraAndTheBrainShowsIt) {
    BuildScene(MakeConfig());
    struct Case {
        CameraMode mode;
        VirtualCamera* expected;
    };
    const Case cases[] = {{CameraMode::Slingshot, slingshot},
                          {CameraMode::Upgrade, upgrade},
                          {CameraMode::Fly, fly},
                          {CameraMode::SlingshotTierUpgrade, tierUpgrade}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        controller->SwitchToCameraMode(c.mode, nullptr);
        // The rockets camera is the expected one in no case, so this also proves that it stays off
        // in all four modes.
        for (VirtualCamera* v : {slingshot, upgrade, fly, rockets, tierUpgrade})
            EXPECT_EQ(v->IsOn(), v == c.expected);
        EXPECT_EQ(controller->GetCurrentVirtualCamera(), c.expected);
        // The switch itself must show in IsOn() right after the call. The brain's active camera is
        // asked for only after a step.
        Step();
        EXPECT_EQ(brain->activeVirtualCamera(), c.expected->rig());
    }

    VirtualCamera* engineTier = MakeVirtualCamera("EngineTierCamera", false);
    controller->SwitchToCameraMode(CameraMode::EngineTierUpgrade, engineTier);
    EXPECT_TRUE(engineTier->IsOn());
    // The last case of the loop left tierUpgrade on, so this shows that switching to a passed-in
    // camera turns the previous one off.
    EXPECT_FALSE(tierUpgrade->IsOn());
    // No registered camera is on: the camera last switched to is current.
    EXPECT_EQ(controller->GetCurrentVirtualCamera(), engineTier);
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), engineTier->rig());

    // EngineTierUpgrade without a camera, and an unknown mode, change nothing.
    controller->SwitchToCameraMode(CameraMode::EngineTierUpgrade, nullptr);
    // The camera passed here is a valid one, so it is the unknown mode alone that makes the call
    // do nothing.
    controller->SwitchToCameraMode(static_cast<CameraMode>(9), engineTier);
    EXPECT_TRUE(engineTier->IsOn());
    EXPECT_EQ(controller->GetCurrentVirtualCamera(), engineTier);
    controller->SwitchToCameraMode(CameraMode::Upgrade, nullptr);
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), upgrade->rig());  // enabled last
}

TEST_F(ModeAndConfig, CamerasRegisterInOrderWithoutMissingOnesOrDuplicates) {
    BuildScene(MakeConfig());
    // The fly camera now fills two slots and the upgrade slot is empty, so the refreshed list must
    // hold slingshot, fly and rockets, each once.
    controller->slingshotTierUpgradeVirtualCamera = fly;
    controller->upgradeModeVirtualCamera = nullptr;
    controller->RefreshReferences();
    const auto& list = controller->virtualCamerasList();
    // An ASSERT, because the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].get(), slingshot);
    EXPECT_EQ(list[1].get(), fly);
    EXPECT_EQ(list[2].get(), rockets);
}

TEST_F(ModeAndConfig, MissingRenderingCameraOrBrainIsLoggedOnce) {
    int errors = 0;
    // Only errors that name cameraBrain are counted, so other messages cannot disturb the numbers.
    // The lambda holds a reference to the local counter and must be removed before the test
    // returns.
    int id = Debug::AddListener([&](const LogEntry& e) {
        if (e.type == LogType::Error && e.message.find("cameraBrain") != std::string::npos) ++errors;
    });
    BuildScene(MakeConfig());
    EXPECT_EQ(errors, 0);
    controller->cameraBrain = nullptr;
    controller->RefreshReferences();
    controller->RefreshReferences();
    EXPECT_EQ(errors, 1);
    // One refresh with the brain back in place arms the message again. Without it the next loss
    // would stay silent and the count would remain 1.
    controller->cameraBrain = brain;
    controller->RefreshReferences();
    controller->cameraBrain = nullptr;
    controller->RefreshReferences();
    EXPECT_EQ(errors, 2);  // logged again after the references were whole once more
    Step(3);               // without a brain the per-step work is skipped
    // The checks above are EXPECTs, which carry on after a failure, so this removal is reached
    // even when one of them fails.
    Debug::RemoveListener(id);
}

// The resolution is a static function of the level's table, the engine level and the step, so this
// test needs no scene or fixture.
TEST(ResolveCameraParams, TierRangesFallbacksAndDefaults) {
    Cfg::GameplayCameraLevelConfig level;
    // Replaces the whole table with one group per pair. The marker goes into SpeedBaseFov purely
    // as a label that tells which group answered.
    auto groups = [&level](std::initializer_list<std::pair<std::vector<int32_t>, float>> list) {
        level.UpgradeGroups.clear();
        for (const auto& [tiers, marker] : list) {
            auto& g = level.UpgradeGroups.emplace_back();
            g.UpgradeTiers = tiers;
            g.Params->SpeedBaseFov = marker;
        }
    };
    groups({{{0}, 1.0f}, {{2}, 2.0f}});
    auto pick = [&](int engineLevel, int step) -> float {
        const Cfg::GameplayCameraParams* p =
            GameplayCameraController::ResolveCameraParams(level, engineLevel, step);
        // Zero stands for "no parameters found". The markers are all above zero, so the two cannot
        // be confused.
        return p != nullptr ? p->SpeedBaseFov : 0.0f;
    };
    EXPECT_EQ(pick(5, 5), 1.0f);   // tier 0 runs 0..5
    // With a step of 5, tier n above 0 runs from 5n + 1 to 5n + 5, so tier 2 covers 11 to 15 and
    // holds 12.
    EXPECT_EQ(pick(12, 5), 2.0f);  // tier 2 runs 11..15
    // No group covers 17. Tier 0 ends at 5 and tier 2 at 15, both below it, and the higher end
    // wins.
    EXPECT_EQ(pick(17, 5), 2.0f);  // the range ending highest below 17
    EXPECT_EQ(pick(8, 5), 1.0f);   // 0..5 ends below 8, 11..15 does not
    EXPECT_EQ(pick(-1, 5), 0.0f);  // tiered groups need a level; no default group

    groups({{{1}, 1.0f}, {{}, 7.0f}, {{}, 8.0f}});
    // Tier 1 ends at 10, which is not below 5, so it is no fallback here. Two groups without tiers
    // remain, and 7 comes before 8.
    EXPECT_EQ(pick(5, 5), 7.0f);  // tier 1 is 6..10: the first default group answers
    EXPECT_EQ(pick(6, 5), 1.0f);  // not 5 in tier 1, but 6
    EXPECT_EQ(pick(-3, 5), 7.0f);

    groups({{{0}, 1.0f}});
    level.UpgradeGroups[0].Params.reset();  // a group without params is skipped
    // Level 0 lies inside tier 0, so a match alone is not enough: the group must also have params
    // to give.
    EXPECT_EQ(pick(0, 5), 0.0f);
}

TEST_F(ModeAndConfig, ThemeEntryExactOrContainingWinsAndPosesFollowTheConfig) {
    auto config = MakeConfig(LevelTheme::Sabana | LevelTheme::House);
    config->LevelConfigsByTheme.Add(LevelTheme::City,
                                    Cfg::GameplayCameraLevelConfig{});  // no groups: skipped
    config->LevelConfigsByTheme.Add(LevelTheme::Farm | LevelTheme::City, Cfg::GameplayCameraLevelConfig{});
    (*config->LevelConfigsByTheme.Find(LevelTheme::Farm | LevelTheme::City))->UpgradeGroups.emplace_back();
    // Index 0 is the Sabana and House entry, index 2 the Farm and City one. They get different
    // slingshot poses, so the pose seen later tells which entry was used.
    Cfg::GameplayCameraParams& other = ParamsOf(*config, 0);
    other.VirtualCameras->Slingshot = Cfg::GameplayCameraTransformConfig({0, 1, -1}, {0, 0, 0}, 30.0f);
    Cfg::GameplayCameraParams& chosen = ParamsOf(*config, 2);
    chosen.VirtualCameras->Slingshot = Cfg::GameplayCameraTransformConfig({0, 7, -15}, {20, 0, 0}, 0.5f);
    chosen.VirtualCameras->Upgrade.reset();  // the scene's own pose comes back
    BuildScene(config);

    Transform* t = slingshot->rigTransform();
    // The exact City entry has no groups, so the answer comes from the combined entry that
    // contains City.
    ExpectNear(t->localPosition(), {0, 7, -15}, 1e-5f);
    EXPECT_NEAR(t->localEulerAngles().x, 20.0f, 1e-3f);
    // The record asks for 0.5, below the lower limit, so the lens ends up at 1.
    EXPECT_FLOAT_EQ(slingshot->rig()->lens.fieldOfView, 1.0f);  // at least 1
    ExpectNear(upgrade->rigTransform()->localPosition(), {12, 6, 29}, 1e-5f);
    EXPECT_FLOAT_EQ(upgrade->rig()->lens.fieldOfView, 55.0f);
    // Rocket boost lens: its record (75) or the speed maximum, whichever is larger.
    EXPECT_FLOAT_EQ(controller->rocketsBoostTargetFov, 80.0f);
    EXPECT_FLOAT_EQ(rockets->rig()->lens.fieldOfView, 80.0f);

    // A theme no entry contains keeps the parameters in effect.
    context.level.levelTheme = LevelTheme::Zoo;
    // A pose set by hand serves as a marker: had ApplyConfig written the cameras again, it would
    // be overwritten.
    t->SetLocalPosition({1, 2, 3});
    controller->ApplyConfig();
    ExpectNear(t->localPosition(), {1, 2, 3}, 1e-5f);
    context.level.levelTheme = LevelTheme::House;
    controller->ApplyConfig();
    // House is only part of the Sabana and House entry, yet that is enough to select it, and its
    // pose replaces the marker.
    ExpectNear(t->localPosition(), {0, 1, -1}, 1e-5f);
    context.hasLevel = false;
    t->SetLocalPosition({4, 4, 4});
    controller->ApplyConfig();
    // Without a level the call leaves the cameras as they are, just as with an unmatched theme.
    ExpectNear(t->localPosition(), {4, 4, 4}, 1e-5f);
}

TEST_F(ModeAndConfig, TierUpgradeAndEngineUpgradeSignalsApplyTheConfigAgain) {
    auto config = std::make_shared<Cfg::GameplayCameraConfig>();
    config->LevelConfigsByTheme.Add(LevelTheme::City, Cfg::GameplayCameraLevelConfig{});
    auto& level = **config->LevelConfigsByTheme.Find(LevelTheme::City);
    // Tier 0 gets a base field of view of 50 and tier 1 gets 60, so that one number shows which
    // group is in effect.
    for (int tier : {0, 1}) {
        auto& g = level.UpgradeGroups.emplace_back();
        g.UpgradeTiers = {tier};
        g.Params->SpeedBaseFov = 50.0f + static_cast<float>(tier) * 10.0f;
        g.Params->SpeedMaxFov = 90.0f;
    }
    BuildScene(config);
    EXPECT_FLOAT_EQ(controller->cameraParams().SpeedBaseFov, 50.0f);
    // Raising the level changes nothing by itself. The new group takes effect only once a signal
    // has the config applied again.
    context.engineLevel = 7;
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneTierUpgradedSignal>().Dispatch(false);
    EXPECT_FLOAT_EQ(controller->cameraParams().SpeedBaseFov, 50.0f);  // only the start of the show
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::UpgradeWithoutSetupSignal>().Dispatch(
        Game::Managers::Upgrades::UpgradeType::Slingshot);
    // The level is already 7 here, so a value of 50 proves that a slingshot upgrade does not apply
    // the config.
    EXPECT_FLOAT_EQ(controller->cameraParams().SpeedBaseFov, 50.0f);
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneTierUpgradedSignal>().Dispatch(true);
    EXPECT_FLOAT_EQ(controller->cameraParams().SpeedBaseFov, 60.0f);
    context.engineLevel = 0;
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::UpgradeWithoutSetupSignal>().Dispatch(
        Game::Managers::Upgrades::UpgradeType::Engine);
    EXPECT_FLOAT_EQ(controller->cameraParams().SpeedBaseFov, 50.0f);
}

TEST_F(ModeAndConfig, TransitionDelaysSwitchesAndSetsTheBrainsBlend) {
    auto config = MakeConfig();
    auto& transition = ParamsOf(*config).Transition.emplace();
    // Steps are 0.02 seconds long, so half a second is 25 steps: after 24 the switch is still
    // waiting, and the next one carries it out.
    transition.DelaySeconds = 0.5f;
    transition.DurationSeconds = 0.8f;
    transition.BlendStyle = Cfg::GameplayCameraBlendStyle::Linear;
    BuildScene(config);
    controller->SwitchToCameraMode(CameraMode::Upgrade);
    // The blend is already in place while the switch is pending, so it is there when the camera
    // finally changes.
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Linear);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.8f);
    EXPECT_FALSE(upgrade->IsOn());
    EXPECT_TRUE(controller->hasPendingSwitch());
    Step(24);
    EXPECT_FALSE(upgrade->IsOn());
    Step(1);  // half a second after the request
    EXPECT_TRUE(upgrade->IsOn());
    EXPECT_FALSE(controller->hasPendingSwitch());

    controller->SwitchToCameraMode(CameraMode::Slingshot);
    Step(10);
    controller->SwitchToCameraMode(CameraMode::Fly);  // cancels the slingshot switch
    // That makes 30 steps since the slingshot request, past its delay of 25, but only 20 since the
    // fly request. Slingshot would be on by now had it not been cancelled.
    Step(20);
    EXPECT_FALSE(slingshot->IsOn());
    // The old camera stays on through the whole delay and goes off only when the new one comes on.
    EXPECT_TRUE(upgrade->IsOn());
    Step(5);
    EXPECT_TRUE(fly->IsOn());
    EXPECT_FALSE(slingshot->IsOn());
    EXPECT_FALSE(upgrade->IsOn());

    // Without a transition record the brain's own blend comes back.
    context.level.levelTheme = LevelTheme::City;
    // Handing over a new config is not enough; the ApplyConfig call below puts it into effect.
    remoteConfigs.SetGameplayCameraConfig(MakeConfig());
    controller->ApplyConfig();
    EXPECT_FALSE(controller->activeTransitionConfig().has_value());
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Cut);
    controller->SwitchToCameraMode(CameraMode::Upgrade);
    // No step runs between the request and this check: without a transition there is no delay.
    EXPECT_TRUE(upgrade->IsOn());
}

}  // namespace
}  // namespace CameraTest
