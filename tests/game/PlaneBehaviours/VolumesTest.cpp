// The world volumes, the lighting areas and the flight effects: gravity turned by a volume, the
// safe box's single limit event, the governing lighting and light areas, and the speed streaks.

#include "BehavioursFixture.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/Fx/CameraFxController.h"
#include "Game/Objects/Others/LightingChanger.h"
#include "Game/Objects/Others/SolarPanel.h"
#include "Game/Others/Others/GravityChangeTrigger.h"
#include "Game/Others/Others/LightArea.h"
#include "Game/Others/Others/LightingChangeArea.h"
#include "Game/Others/Others/SafeLimits.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/RenderSettings.h"

using namespace Engine;
using namespace BehavioursTest;
using Game::Core::Config::ABConfigsHandler;
using Game::Features::PlaneFlight::PlaneVehicle;
using Game::Utils::Others::ColliderListener;
namespace O = Game::Others::Others;
using Mode = PlaneVehicle::PhysicsMode;

namespace {

// Sends planes and panels through world volumes and checks which one takes effect and what is
// restored on leaving. The gravity and safe box tests move a real body; the lighting and panel
// tests raise the listener's enter and exit events by hand, which fixes their order exactly. The
// limit events and render settings are global, so TearDown puts them back for the next test.
// Switches in the config are set before the component that reads them is created.
class VolumesTest : public BehavioursFixture {
protected:
    void TearDown() override {
        O::SafeLimits::OnPlaneExceedsLimits.Clear();
        O::SafeLimits::OnSetupSafeLimits.Clear();
        RenderSettings::Reset();
        BehavioursFixture::TearDown();
    }
    /// A trigger box with a listener and, set up before it wakes, the component setup() adds.
    template <class T, class Setup>
    static T* Volume(Vector3 center, Vector3 size, Setup setup) {
        // The batch ends when the function returns, so the component wakes with the listener that
        // setup gave it. Waking inside AddComponent, it would have none yet.
        ActivationBatch batch;
        GameObject* go = GameObject::Create("Volume");
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>(Vector3::zero(), size)->SetIsTrigger(true);
        auto* listener = go->AddComponent<ColliderListener>();
        T* t = go->AddComponent<T>();
        setup(t, listener, go->GetComponent<BoxCollider>());
        return t;
    }
};

TEST_F(VolumesTest, AGravityVolumeTurnsTheWorldsGravityAtFortyWhenThePlaneFliesIn) {
    // The direction is scaled to length 40 whatever its own length: (3, 0, 4) has length 5, so it
    // becomes (0.6, 0, 0.8) x 40 = (24, 0, 32). A zero direction has no length to divide by and
    // must give zero gravity.
    const std::pair<Vector3, Vector3> cases[] = {
        {{0, -2, 0}, {0, -40, 0}}, {{3, 0, 4}, {24, 0, 32}}, {{0, 0, 0}, {0, 0, 0}}};
    for (auto [direction, gravity] : cases) {
        Vector3 g = O::GravityChangeTrigger::GravityFor(direction);
        EXPECT_NEAR((g - gravity).magnitude(), 0.0f, 1e-4f);
    }
    // On real bodies: a plane gliding into the volume turns gravity sideways.
    Physics::SetGravity(Vector3::zero());
    // Centred at z 20 and 10 deep, the box spans z 15 to 25, ahead of the plane at the origin.
    Volume<O::GravityChangeTrigger>({0, 0, 20}, {20, 20, 10}, [](auto* t, ColliderListener* l, BoxCollider*) {
        t->newGravityDirection = {3, 0, 4};
        t->triggerListener = l;
    });
    auto plane = OneBodyPlane();
    Step();
    plane.vehicle->SetPhysicsMode(Mode::Flying);
    plane.mainBody->SetVelocity({0, 0, 30});
    // At 30 m/s the near face is reached after about 0.5 s, or 25 steps; 40 leave a margin.
    Step(40);
    EXPECT_NEAR((Physics::gravity() - Vector3(24, 0, 32)).magnitude(), 0.0f, 1e-3f);
}

TEST_F(VolumesTest, TheSafeBoxRaisesOneLimitEventAtTheNextCheckAndLogsTheOffset) {
    ABConfigsHandler::safeLimitsConfig.enabled = true;
    struct Case {
        Vector3 offset;
        bool exceeds;
    };
    // The first two cases lie half a metre beyond a limit, 600 to the side and 200 below. The
    // third stays just inside to the side and above, and its 1000 m forward shows that flying far
    // ahead is no breach.
    for (Case c : {Case{{600.5f, 0, 0}, true}, Case{{0, -200.5f, 0}, true}, Case{{599, 599, 1000}, false}}) {
        auto* limits = GameObject::Create("SafeLimits")->AddComponent<O::SafeLimits>();
        auto plane = OneBodyPlane();
        Step();
        int events = 0;
        auto sub = O::SafeLimits::OnPlaneExceedsLimits.Subscribe([&] { ++events; });
        // Sent by hand, since this is how the limits learn which plane to watch.
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneCreatedSignal>().Dispatch(plane.vehicle);
        // Kinematic, so the plane stays where it is put. Over the 210 steps a free fall at 40
        // would cover some 350 m and push the third case out of the box.
        plane.mainBody->SetIsKinematic(true);
        Vector3 start = plane.mainBody->position();
        LogCapture log;
        plane.mainBody->SetPosition(start + c.offset);
        Step(60);  // past the check after one second
        EXPECT_EQ(events, c.exceeds ? 1 : 0) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(log.Contains("Plane exceeds limit"), c.exceeds);
        Step(150);  // staying out raises nothing more
        EXPECT_EQ(events, c.exceeds ? 1 : 0);
        // The watch ends with the event, which is why staying outside raises no second one; a
        // plane inside is still being watched.
        EXPECT_EQ(limits->watching(), !c.exceeds);
        // Destroyed at once, or these limits would still be there to hear the next case's plane
        // and could add to its count.
        Object::DestroyImmediate(limits->gameObject());
        Object::DestroyImmediate(plane.root);
    }
}

TEST_F(VolumesTest, WithTheSafeBoxOffNothingIsCheckedButTheSetUpIsAnnounced) {
    auto* limits = GameObject::Create("SafeLimits")->AddComponent<O::SafeLimits>();
    auto plane = OneBodyPlane();
    Step();
    float announcedUp = 0.0f;
    // Subscribed before the dispatch, because the announcement is made inside it.
    auto sub = O::SafeLimits::OnSetupSafeLimits.Subscribe([&](float up, float) { announcedUp = up; });
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneCreatedSignal>().Dispatch(plane.vehicle);
    EXPECT_FLOAT_EQ(announcedUp, 600.0f);
    EXPECT_FALSE(limits->watching());
}

TEST_F(VolumesTest, TheGoverningLightingAreaIsTheHighestThenTheLaterAndTheSceneValuesComeBack) {
    GameObject* sunObject = GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Light>();
    // This and the ambient grey are the scene's own values, expected back once the last area is
    // left, so they are set before the plane exists.
    sun->intensity = 1.0f;
    RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.5f);
    auto plane = OneBodyPlane();
    auto* changer = plane.root->GetComponent<Game::Objects::Others::LightingChanger>();
    ASSERT_NE(changer, nullptr);
    ColliderListener* listener = changer->colliderListener.get();
    ASSERT_NE(listener, nullptr);
    Step();
    auto area = [](int priority, float intensity, Color ambient, int colliders = 1) {
        GameObject* go = GameObject::Create("Area");
        auto* a = go->AddComponent<O::LightingChangeArea>();
        a->priority = priority;
        a->directionalLightIntensity = intensity;
        a->environmentLightingAmbientColor = ambient;
        std::vector<BoxCollider*> boxes;
        for (int i = 0; i < colliders; ++i) {
            // The colliders sit on children of the area, so the area must be found from a child's
            // collider.
            GameObject* part = GameObject::Create("Part", go->transform());
            boxes.push_back(part->AddComponent<BoxCollider>());
        }
        return boxes;
    };
    auto a = area(1, 0.3f, Color::red(), 2);
    auto b = area(2, 0.6f, Color::blue());
    // 40 steps are 0.8 s, enough for the light to reach its new values before they are read.
    auto settle = [] { Step(40); };
    auto lights = [&](float intensity, Color ambient) {
        EXPECT_NEAR(sun->intensity, intensity, 1e-3f);
        // Red and blue are enough to tell the colours apart: green reads 0 in both, red and blue
        // in one each, and the scene's grey 0.5 in both.
        EXPECT_NEAR((RenderSettings::ambientLight - ambient).r, 0.0f, 1e-3f);
        EXPECT_NEAR((RenderSettings::ambientLight - ambient).b, 0.0f, 1e-3f);
    };
    listener->triggerEnterEvent.Invoke(listener, a[0]);
    listener->triggerEnterEvent.Invoke(listener, a[1]);  // the same area through its other collider
    settle();
    lights(0.3f, Color::red());
    // B has priority 2 against A's 1, so it takes over while A is still occupied, and leaving it
    // hands back to A.
    listener->triggerEnterEvent.Invoke(listener, b[0]);
    settle();
    lights(0.6f, Color::blue());
    listener->triggerExitEvent.Invoke(listener, b[0]);
    settle();
    lights(0.3f, Color::red());
    // Still inside A's second collider: A governs until its last collider is left.
    listener->triggerExitEvent.Invoke(listener, a[0]);
    settle();
    lights(0.3f, Color::red());
    // A's last collider is left, so no area governs and the scene's own values return.
    listener->triggerExitEvent.Invoke(listener, a[1]);
    settle();
    lights(1.0f, Color(0.5f, 0.5f, 0.5f));

    // Equal priorities: the later entered governs, and leaving it hands back to the first.
    auto c = area(1, 0.8f, Color::green());
    // Both have priority 1, so the order of entering decides: 0.3 from A gives way to 0.8 from C,
    // and A's 0.3 returns when C is left.
    listener->triggerEnterEvent.Invoke(listener, a[0]);
    listener->triggerEnterEvent.Invoke(listener, c[0]);
    settle();
    lights(0.8f, Color::green());
    listener->triggerExitEvent.Invoke(listener, c[0]);
    settle();
    lights(0.3f, Color::red());
}

TEST_F(VolumesTest, ASolarPanelInALightAreaInsideAHigherShadowStaysOffUntilTheShadowIsLeft) {
    Physics::SetGravity(Vector3::zero());
    auto plane = OneBodyPlane();
    GameObject* panelObject = GameObject::Create("Panel", plane.mainBody->transform());
    auto* panelRenderer = panelObject->AddComponent<MeshRenderer>();
    panelRenderer->SetSharedMaterial(Material::Create(Color::white()));
    auto* listener = panelObject->AddComponent<ColliderListener>();
    auto* panel = panelObject->AddComponent<Game::Objects::Others::SolarPanel>();
    panel->meshRenderer = panelRenderer;
    panel->colliderListener = listener;
    // The panel was enabled before its fields were set, so it is switched off and on to enable it
    // again with the listener in place.
    panelObject->SetActive(false);
    panelObject->SetActive(true);
    Step();
    plane.vehicle->SetPhysicsMode(Mode::Flying);
    auto lightArea = [](O::LightArea::Type type, int priority) {
        GameObject* go = GameObject::Create("Area");
        auto* a = go->AddComponent<O::LightArea>();
        a->type = type;
        a->priority = priority;
        return go->AddComponent<BoxCollider>();
    };
    BoxCollider* shadow = lightArea(O::LightArea::Type::Shadow, 2);
    BoxCollider* light = lightArea(O::LightArea::Type::Light, 1);
    // The shadow is entered first on purpose: the light comes later but has the lower priority, so
    // the shadow must still govern.
    listener->triggerEnterEvent.Invoke(listener, shadow);
    listener->triggerEnterEvent.Invoke(listener, light);
    Step();
    EXPECT_FALSE(panel->IsOn());
    // The plane is at rest without gravity, so a push from the panel would show here.
    EXPECT_NEAR(plane.mainBody->velocity().z, 0.0f, 1e-4f);
    listener->triggerExitEvent.Invoke(listener, shadow);
    Step();
    EXPECT_TRUE(panel->IsOn());
    EXPECT_NEAR(plane.mainBody->velocity().z, 10.0f, 1e-3f) << "the panel's speed boost along the nose";
}

TEST_F(VolumesTest, CameraStreaksPlayAboveFortyAlongTheNoseAndStopAtTheCrash) {
    ABConfigsHandler::FxConfig.UseNewCameraSpeedEffects = true;
    Physics::SetGravity(Vector3::zero());
    GameObject* cam = GameObject::Create("Camera");
    GameObject* streakObject = GameObject::Create("Streaks", cam->transform());
    auto* streaks = streakObject->AddComponent<ParticleSystem>();
    // Keeps the streaks from starting by themselves, so emission comes from the controller.
    streaks->playOnAwake = false;
    auto* fx = cam->AddComponent<Game::Features::Fx::CameraFxController>();
    fx->speedFx = streaks;
    auto plane = OneBodyPlane();
    Step();
    plane.vehicle->SetPhysicsMode(Mode::Flying);
    // The two speeds lie 0.1 on either side of 40, which pins the threshold closely.
    for (auto [speed, playing] : {std::pair{39.9f, false}, std::pair{40.1f, true}}) {
        plane.mainBody->SetVelocity({0, 0, speed});
        Step(3);
        EXPECT_EQ(streaks->isEmitting(), playing) << speed;
    }
    // The test does not lower the speed, which was last set above the threshold, so it is the
    // crashed mode that has to stop the streaks.
    plane.vehicle->SetPhysicsMode(Mode::Crashed);
    Step();
    EXPECT_FALSE(streaks->isEmitting()) << "the crash stops them at the next step";
}

}  // namespace
