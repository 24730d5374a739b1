/*
 * Assembles a small camera scene by hand and drives it with fixed frames. A test makes a
 * configuration, edits it through ParamsOf, passes it to BuildScene and may add a plane with
 * MakePlane; Step then advances the engine. The fakes answer the controller's questions from
 * public fields, which tests set directly. Frame loop, physics, layer names and console output are
 * global state, so SetUp and TearDown both put them in order.
 */
#pragma once
// Shared fixture of the gameplay camera tests: a clean engine and physics, a rendering camera with
// its brain, the five virtual cameras of a level as the level scene sets them up, a plane, and
// the controller injected with a configuration and a level context.

#include <gtest/gtest.h>

#include <memory>

#include "Game/Content/Planes/PlaneTemplateBuilder.h"
#include "Game/Core/DI/SceneInjector.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Data/LevelData.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraConfig.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/GameplayCamera/Seams/IGameplayCameraContext.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Managers/RemoteConfigs/RemoteConfigsManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/ComposerAim.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/NoiseComponent.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Di/ContainerBuilder.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Screen.h"

namespace CameraTest {

using namespace Engine;
using Game::Features::GameplayCamera::CameraMode;
using Game::Features::GameplayCamera::GameplayCameraController;
using Game::Features::PlaneFlight::PlaneVehicle;
using Game::Others::VirtualCamera::VirtualCamera;
using PhysicsMode = PlaneVehicle::PhysicsMode;
namespace Cfg = Game::Features::GameplayCamera::Config;

// A layer index, not a bit mask. SetUp binds the name to it and TearDown resets the layer names.
inline constexpr int kPlaneLayer = 8;

/// The level context the composition root would give: level data, engine level, tier step, and
/// which objects are flag poles.
class FakeContext final : public Game::Features::GameplayCamera::Seams::IGameplayCameraContext {
public:
    Game::Data::LevelData level;
    // Set to false to act as if no level were active: the level data getter then returns null.
    bool hasLevel = true;
    int engineLevel = 0;
    int tierStep = 5;
    const Transform* flagPole = nullptr;

    const Game::Data::LevelData* GetActiveSceneLevelData() override { return hasLevel ? &level : nullptr; }
    // The same level is returned whichever upgrade type is asked for.
    int GetCurrentLevelUpgradeLevel(Game::Managers::Upgrades::UpgradeType) override { return engineLevel; }
    int GetStepsTiersCount() override { return tierStep; }
    // The null check matters because flagPole is null by default; without it a null target would
    // count as a flag pole.
    bool IsFlagPole(const Transform* target) override { return target != nullptr && target == flagPole; }
};

// Accepts every change of state without checking the transition or notifying anyone, so a test can
// jump straight to the state it needs.
class FakeStateMachine final : public Game::Core::GameStates::IGameStateMachine {
public:
    Game::Core::GameStates::GameState state = Game::Core::GameStates::GameState::Idle;
    Game::Core::GameStates::GameState ActiveState() const override { return state; }
    bool Is(Game::Core::GameStates::GameState s) const override { return s == state; }
    void ChangeState(Game::Core::GameStates::GameState next) override { state = next; }
};

/// A configuration with one entry for the theme and one default group with default params; edit
/// them in place through ParamsOf (copies of the nested records upset GCC's uninitialised check).
inline std::shared_ptr<Cfg::GameplayCameraConfig> MakeConfig(
    Game::Data::LevelTheme theme = Game::Data::LevelTheme::City) {
    auto config = std::make_shared<Cfg::GameplayCameraConfig>();
    // The entry is added empty and its group is then created in place inside the map, which avoids
    // copying the nested records.
    config->LevelConfigsByTheme.Add(theme, Cfg::GameplayCameraLevelConfig{});
    (*config->LevelConfigsByTheme.Find(theme))->UpgradeGroups.emplace_back();
    return config;
}
// The entry is a position in the map's iteration order, not a theme, and must be below the number
// of themes added. With the defaults 0 and 0 it reaches the single group that MakeConfig creates.
inline Cfg::GameplayCameraParams& ParamsOf(Cfg::GameplayCameraConfig& config, int entry = 0, int group = 0) {
    auto it = config.LevelConfigsByTheme.begin() + entry;
    return *it->second->UpgradeGroups.at(static_cast<size_t>(group)).Params;
}

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Physics::ResetSettings();
        LayerMask::SetLayerName(kPlaneLayer, "Plane");
        // Set after the physics reset, so that the reset cannot undo it. With no gravity a plane
        // does not sink while frames are stepped.
        Physics::SetGravity(Vector3::zero());
        Screen::Reset();
        Debug::SetConsoleEnabled(false);
        // Matches the default theme of MakeConfig. A test that builds its configuration for
        // another theme must change this too, or the level's theme has no entry.
        context.level.levelTheme = Game::Data::LevelTheme::City;
    }
    void TearDown() override {
        // The injector was built on the resolver, so it goes first. The resolver is null when a
        // test never called BuildScene, hence the check.
        injector.reset();
        if (resolver) resolver->Dispose();
        resolver.reset();
        FrameLoop::Reset();
        Physics::ResetSettings();
        LayerMask::ResetLayerNames();
        Debug::SetConsoleEnabled(true);
    }

    static void Step(int frames = 1) {
        // Each frame lasts 0.02 seconds, so Step(50) advances one second.
        for (int i = 0; i < frames; ++i) FrameLoop::Tick(0.02);
    }

    // Without a body the camera gets no follow component and the offset is unused; it stays where
    // it is placed.
    static VirtualCamera* MakeVirtualCamera(const char* name, bool body, Vector3 offset = {0, 20, -35}) {
        GameObject* go = GameObject::Create(name);
        auto* rig = go->AddComponent<RigCamera>();
        if (body) {
            auto* b = go->AddComponent<FollowBody>();
            b->followOffset = offset;
            b->bindingMode = FollowBindingMode::LockToTargetWithWorldUp;
            b->xDamping = 0.5f;
            b->yDamping = 0.8f;
            b->zDamping = 0.3f;
        }
        // The noise component is present but silent until something raises its gain.
        go->AddComponent<NoiseComponent>()->amplitudeGain = 0.0f;
        // The rig starts disabled, so building the cameras does not by itself put one of them in
        // charge.
        rig->SetEnabled(false);
        auto* handle = go->AddComponent<VirtualCamera>();
        handle->virtualCamera = rig;
        return handle;
    }

    /// Builds the scene; the configuration is applied as the controller is enabled.
    void BuildScene(std::shared_ptr<const Cfg::GameplayCameraConfig> config) {
        // The configuration has to be in place before the holder is activated at the end, because
        // the controller applies it then.
        remoteConfigs.SetGameplayCameraConfig(std::move(config));
        ContainerBuilder builder;
        builder.RegisterInstance(remoteConfigs).As<Game::Managers::RemoteConfigs::IRemoteConfigsManager>();
        builder.RegisterInstance(context).As<Game::Features::GameplayCamera::Seams::IGameplayCameraContext>();
        builder.RegisterInstance(stateMachine).As<Game::Core::GameStates::IGameStateMachine>();
        resolver = builder.Build();
        // The injector is ready before the first scene object is created, so the controller can
        // get its dependencies when it comes up.
        injector = std::make_unique<Game::Core::DI::SceneInjector>(*resolver);
        injector->Initialize();

        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        brain = cam->AddComponent<CameraBrain>();
        // A cut of zero length makes a camera switch show at once, so tests need not wait for a
        // blend to finish.
        brain->defaultBlend = CameraBlendDefinition(CameraBlendStyle::Cut, 0.0f);

        // Sits closer than the default offset: 14 behind and 6 up instead of 35 behind and 20 up.
        slingshot = MakeVirtualCamera("SlingshotCamera", true, {0, 6, -14});
        upgrade = MakeVirtualCamera("UpgradeCamera", false);
        fly = MakeVirtualCamera("FlyCamera", true);
        rockets = MakeVirtualCamera("RocketsBoostCamera", true);
        tierUpgrade = MakeVirtualCamera("SlingshotTierUpgradeCamera", false);
        // This camera has no follow body, so its position and field of view are set by hand as
        // known values to compare against.
        upgrade->rigTransform()->SetPosition({12, 6, 29});
        upgrade->rig()->lens.fieldOfView = 55.0f;

        GameObject* holder = GameObject::Create("GameplayCamera");
        // Kept inactive while the references are assigned. On an active object the controller
        // would be enabled as soon as it was added, with its cameras still null.
        holder->SetActive(false);
        controller = holder->AddComponent<GameplayCameraController>();
        controller->gameplayCamera = camera;
        controller->cameraBrain = brain;
        controller->slingshotModeVirtualCamera = slingshot;
        controller->upgradeModeVirtualCamera = upgrade;
        controller->flyModeVirtualCamera = fly;
        controller->rocketsBoostVirtualCamera = rockets;
        controller->slingshotTierUpgradeVirtualCamera = tierUpgrade;
        controller->boostNoiseProfile = NoiseProfile::Shake6D();
        holder->SetActive(true);
    }

    /// A plane on the ground at the origin, heading +z.
    PlaneVehicle* MakePlane() {
        Game::Content::Planes::PlaneTemplateSettings settings;
        // The whole set of parts is kept because followPoint needs the model; a second call
        // replaces it, and followPoint then refers to the newer plane.
        plane = Game::Content::Planes::PlaneTemplateBuilder::Build(settings);
        return plane.vehicle;
    }
    // Call MakePlane first, as the model is read without a check.
    Transform* followPoint() const { return plane.model->planeModelPoints->cameraFollowPoint.get(); }

    FakeContext context;
    FakeStateMachine stateMachine;
    Game::Managers::RemoteConfigs::RemoteConfigsManager remoteConfigs;
    std::unique_ptr<Resolver> resolver;
    // Declared after the resolver, so it is also destroyed before it.
    std::unique_ptr<Game::Core::DI::SceneInjector> injector;
    // These pointers stay null until BuildScene has run.
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* slingshot = nullptr;
    VirtualCamera* upgrade = nullptr;
    VirtualCamera* fly = nullptr;
    VirtualCamera* rockets = nullptr;
    VirtualCamera* tierUpgrade = nullptr;
    GameplayCameraController* controller = nullptr;
    Game::Content::Planes::PlaneParts plane;
};

// The tolerance applies to each axis, not to the distance: with 0.1, points that differ by 0.1 on
// all three axes pass although they are about 0.17 apart.
inline void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace CameraTest
