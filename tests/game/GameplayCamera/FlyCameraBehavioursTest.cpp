// The small components around the fly camera: refocus zones, terrain-aligned horizon zones and
// the upgrade camera's navigation-bar pitch.

#include "CameraFixture.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/OGOptimization/DecalShadow.h"
#include "Game/OGOptimization/DecalShadowManager.h"
#include "Game/Others/VirtualCamera/BannerABUpgradeModeVirtualCameraTweaker.h"
#include "Game/Others/VirtualCamera/FlyVirtualCameraRefocusBehavior.h"
#include "Game/Others/VirtualCamera/FlyVirtualCameraRefocusTrigger.h"
#include "Game/Others/VirtualCamera/FlyVirtualCameraTerrainAlignedHorizon.h"
#include "Game/Others/VirtualCamera/FlyVirtualCameraTerrainAlignedHorizonTrigger.h"
#include "Game/Signals/CameraTerrainAlignedHorizonTriggerEnteredSignal.h"
#include "Game/Signals/CameraTerrainAlignedHorizonTriggerExitedSignal.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"

namespace CameraTest {
namespace {

using Game::Core::GameStates::GameState;
using Game::Others::VirtualCamera::BannerABUpgradeModeVirtualCameraTweaker;
using Game::Others::VirtualCamera::FlyVirtualCameraRefocusBehavior;
using Game::Others::VirtualCamera::FlyVirtualCameraRefocusTrigger;
using Game::Others::VirtualCamera::FlyVirtualCameraTerrainAlignedHorizon;
using Game::Utils::Others::ColliderListener;
using Halvorn::SignalHub::SignalHub;

// The helpers raise trigger events and signals directly instead of flying the plane into a
// collider, so a test fixes the very step at which a zone is entered. Step counts stand for time:
// 25 steps are half a second, so one step is 0.02 s.
class FlyCameraBehaviours : public CameraFixture {
protected:
    // The zone gets a listener but no collider of its own, because entries come through Enter. The
    // fields are filled in before SubscribeToEvents so that the subscription finds its listener.
    FlyVirtualCameraRefocusTrigger* MakeZone(Vector3 angles, Vector3 offset) {
        GameObject* go = GameObject::Create("RefocusZone");
        auto* listener = go->AddComponent<ColliderListener>();
        auto* zone = go->AddComponent<FlyVirtualCameraRefocusTrigger>();
        zone->refocusLocalEulerAngles = angles;
        zone->refocusDistanceOffset = offset;
        zone->triggerListener = listener;
        zone->SubscribeToEvents();
        return zone;
    }
    static void Enter(FlyVirtualCameraRefocusTrigger* zone, Collider* other) {
        zone->triggerListener->triggerEnterEvent.Invoke(zone->triggerListener.get(), other);
    }
    static void Entered() {
        SignalHub::Get<Game::Signals::CameraTerrainAlignedHorizonTriggerEnteredSignal>().Dispatch();
    }
    static void Exited() {
        SignalHub::Get<Game::Signals::CameraTerrainAlignedHorizonTriggerExitedSignal>().Dispatch();
    }
    /// A ground slab rising 10 degrees towards +z over the given stretch of the course.
    static void Slope(float fromZ, float toZ) {
        GameObject* ground = GameObject::Create("Ground");
        // Just the middle of the slab lies at height 0. For -50 to 300 the centre is z = 125, so
        // the ground under the origin is about 125 * tan(10) = 22 m lower, well below the plane at
        // 30 m.
        ground->transform()->SetPosition({0, 0, (fromZ + toZ) * 0.5f});
        ground->transform()->SetEulerAngles({-10, 0, 0});
        // The length is measured along the tilted slab, so 350 m cover about 345 m of the course.
        ground->AddComponent<BoxCollider>(Vector3::zero(), Vector3(200, 1, toZ - fromZ));
    }
    /// The scene, earth's gravity and a plane held 30 m up over the origin.
    void HoldPlaneAloft() {
        BuildScene(MakeConfig());
        // Set by hand because the horizon tests expect exactly this vector back when the zone is
        // left.
        Physics::SetGravity({0, -9.81f, 0});
        MakePlane();
        // Kinematic bodies ignore gravity, so the plane stays over the slope while the tests tilt
        // and strengthen it.
        for (const auto& body : plane.model->GetAllRigidbodiesList()) body->SetIsKinematic(true);
        plane.mainBody->SetPosition({0, 30, 0});
    }
    // The camera and the injected services must be in place before the next Step, in which the
    // component starts. Callers therefore send Entered after that Step.
    FlyVirtualCameraTerrainAlignedHorizon* MakeHorizon() {
        auto* horizon = GameObject::Create("Horizon")->AddComponent<FlyVirtualCameraTerrainAlignedHorizon>();
        horizon->flyVirtualCamera = fly;
        resolver->Inject(horizon);
        return horizon;
    }
};

TEST_F(FlyCameraBehaviours, RefocusZoneTurnsTheFlyCameraOverOneSecond) {
    BuildScene(MakeConfig());
    MakePlane();
    auto* behaviour = GameObject::Create("Refocus")->AddComponent<FlyVirtualCameraRefocusBehavior>();
    behaviour->flyVirtualCamera = fly;
    behaviour->SubscribeToEvents();
    FlyVirtualCameraRefocusTrigger* zone = MakeZone({10, 30, 0}, {0, 12, -25});
    Step();
    Transform* t = fly->rigTransform();
    Quaternion startRotation = t->localRotation();
    Vector3 startOffset = fly->body()->followOffset;

    // The rock is no part of the plane, so its entry must be ignored. The ten steps give a wrongly
    // started turn 0.2 s to show in the offset.
    Collider* notPlane = GameObject::Create("Rock")->AddComponent<BoxCollider>();
    Enter(zone, notPlane);
    Step(10);
    EXPECT_EQ(fly->body()->followOffset, startOffset);

    Enter(zone, plane.mainBody->GetComponent<Collider>());
    EXPECT_EQ(behaviour->currentFlyVirtualCameraRefocusTrigger.get(), zone);
    Step(25);  // half a second: half-way on the in-out curve
    // From a start of (0, 20, -35), for example, half-way to (0, 12, -25) is (0, 16, -30).
    ExpectNear(fly->body()->followOffset, (startOffset + Vector3(0, 12, -25)) * 0.5f, 0.05f);
    Step(25);
    ExpectNear(fly->body()->followOffset, {0, 12, -25}, 1e-4f);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(10, 30, 0)), 0.01f);
    // Guards the check above: had the camera started near the zone's angles, that check would pass
    // without any turn.
    EXPECT_GT(Quaternion::Angle(startRotation, Quaternion::Euler(10, 30, 0)), 5.0f);

    // The zone that is current already does nothing.
    fly->body()->followOffset = {1, 2, 3};
    // A restarted turn would pull the hand-set offset back to (0, 12, -25) well within these 60
    // steps, which outlast the one-second blend.
    Enter(zone, plane.mainBody->GetComponent<Collider>());
    Step(60);
    ExpectNear(fly->body()->followOffset, {1, 2, 3}, 1e-5f);
}

TEST_F(FlyCameraBehaviours, HorizonTiltsGravityAndCameraOnlyInFlightAndComesBack) {
    HoldPlaneAloft();
    Slope(-50, 300);
    FlyVirtualCameraTerrainAlignedHorizon* horizon = MakeHorizon();
    Step();  // it subscribes when it starts
    Vector3 offset = fly->body()->followOffset;
    Quaternion rotation = fly->rigTransform()->localRotation();

    // The state is read when the signal arrives, so the same signal is refused in Launch and
    // accepted in InFlight.
    stateMachine.state = GameState::Launch;
    Entered();
    EXPECT_FALSE(horizon->isActive());  // not before the launch

    stateMachine.state = GameState::InFlight;
    Entered();
    ASSERT_TRUE(horizon->isActive());
    Step(150);  // three seconds of probing and smoothing
    // The target has its own strength of 40, not the 9.81 of the scene. At right angles to a 10
    // degree slope that is about (0, -39.4, 6.9), which gives the tilt and the positive z checked
    // below.
    EXPECT_NEAR(horizon->targetGravity().magnitude(), 40.0f, 1e-3f);
    float tilt = Vector3::Angle(Physics::gravity(), Vector3::down());
    EXPECT_NEAR(tilt, 10.0f, 0.5f);
    EXPECT_NEAR(Physics::gravity().magnitude(), 40.0f, 0.5f);
    EXPECT_GT(Physics::gravity().z, 0.0f);  // leaning down the slope's rise
    EXPECT_GT(Vector3::Angle(fly->body()->followOffset, offset), 5.0f);

    // A marker value: if the second entry stored the defaults again, leaving would bring back -20
    // instead of -9.81.
    Physics::SetGravity({0, -20, 0});
    Entered();  // a second entry changes nothing: the defaults are not stored again
    Step();
    Exited();
    EXPECT_FALSE(horizon->isActive());
    ExpectNear(Physics::gravity(), {0, -9.81f, 0}, 1e-4f);  // at once
    EXPECT_TRUE(horizon->isResetting());
    // Gravity snaps back but the camera blends back over 50 steps, so the half-way check needs the
    // offset at the moment of leaving as its start.
    Vector3 leaving = fly->body()->followOffset;
    Step(25);
    ExpectNear(fly->body()->followOffset, (leaving + offset) * 0.5f, 0.05f);
    Step(25);
    ExpectNear(fly->body()->followOffset, offset, 1e-4f);
    EXPECT_LT(Quaternion::Angle(fly->rigTransform()->localRotation(), rotation), 0.01f);
    EXPECT_FALSE(horizon->isResetting());

    // The end of the flight stops it too.
    Entered();
    ASSERT_TRUE(horizon->isActive());
    // The state machine still says InFlight here, so it is the signal alone that stops the
    // horizon.
    SignalHub::Get<Game::Signals::GameStateChangedSignal>().Dispatch(GameState::InFlight, GameState::Failed);
    EXPECT_FALSE(horizon->isActive());
}

// A slope needs both probes. With one hit the target stays at the gravity found on entry, so even
// its strength does not go to 40.
TEST_F(FlyCameraBehaviours, HorizonKeepsItsTargetsWhenOnlyOneProbeHits) {
    HoldPlaneAloft();
    Slope(-10, 10);  // under the plane, but not 40 m ahead
    FlyVirtualCameraTerrainAlignedHorizon* horizon = MakeHorizon();
    Step();
    stateMachine.state = GameState::InFlight;
    Entered();
    Step(30);
    ExpectNear(horizon->targetGravity(), {0, -9.81f, 0}, 1e-4f);
    ExpectNear(Physics::gravity(), {0, -9.81f, 0}, 1e-4f);
}

TEST_F(FlyCameraBehaviours, HorizonProbesBeforeTheBlobShadowBatchGoesOut) {
    using Game::OGOptimization::DecalShadow;
    using Game::OGOptimization::DecalShadowManager;
    HoldPlaneAloft();
    Slope(-50, 300);
    // Made first, so its late update would run ahead of the manager's if it probed there.
    FlyVirtualCameraTerrainAlignedHorizon* horizon = MakeHorizon();
    // The manager keeps static state, so it is reset before use and again at the end to leave
    // nothing for later tests.
    DecalShadowManager::ResetStatics();
    auto* manager = GameObject::Create("Shadows")->AddComponent<DecalShadowManager>();
    GameObject* blob =
        Primitives::CreateWithMesh("Blob", MeshFactory::Quad(), Material::Create(Color::black()));
    auto* shadow = blob->AddComponent<DecalShadow>();
    shadow->Init(plane.mainBody->transform(), Vector3::zero());
    Step();
    stateMachine.state = GameState::InFlight;
    Entered();
    ASSERT_TRUE(horizon->isActive());
    Step(50);
    // Without this check the zero count below would prove little, since a horizon that never
    // probed could not wait for the batch either. The enabled renderer likewise shows that the
    // shadow was really at work.
    EXPECT_GT(Vector3::Angle(Physics::gravity(), Vector3::down()), 2.0f) << "the probes found the slope";
    EXPECT_TRUE(shadow->meshRenderer()->enabled());
    EXPECT_EQ(manager->earlyCompletions(), 0) << "a probe waited for the shadow batch";
    DecalShadowManager::ResetStatics();
}

TEST_F(FlyCameraBehaviours, NavigationBarPitchesTheUpgradeCameraOnce) {
    BuildScene(MakeConfig());
    Transform* t = upgrade->rigTransform();
    float pitch = t->localEulerAngles().x;
    // A reference, so that the switches below reach the static config the tweaker reads. It is
    // turned off again at the end because other tests share it.
    auto& navigationBar = Game::Core::Config::ABConfigsHandler::navigationBarConfig;
    navigationBar.enabled = false;
    auto* off = GameObject::Create("TweakOff")->AddComponent<BannerABUpgradeModeVirtualCameraTweaker>();
    off->upgradeModeVirtualCamera = upgrade;
    Step();
    EXPECT_NEAR(t->localEulerAngles().x, pitch, 1e-3f);

    // Switched on before the second tweaker exists, so the setting is there when that component
    // starts in the next Step.
    navigationBar.enabled = true;
    auto* on = GameObject::Create("TweakOn")->AddComponent<BannerABUpgradeModeVirtualCameraTweaker>();
    on->upgradeModeVirtualCamera = upgrade;
    Step();
    EXPECT_NEAR(t->localEulerAngles().x, pitch + 12.0f, 1e-3f);
    // Clears the isTweaked flag but leaves the camera's pitch alone: the 12 degrees are neither
    // taken back nor added twice.
    on->OnEnabledNoAds();
    EXPECT_NEAR(t->localEulerAngles().x, pitch + 12.0f, 1e-3f);
    EXPECT_FALSE(on->isTweaked);
    navigationBar.enabled = false;
}

}  // namespace
}  // namespace CameraTest
