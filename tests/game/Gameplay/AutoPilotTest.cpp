// The autopilot of the scripted player's "fly" step: the pitch it wants for what it sees, the
// stick that gets it there past the stick's dead zone, and what it sees of the ground, water and
// trees ahead.

#include <gtest/gtest.h>

#include <vector>

#include "Game/Automation/AutoPilot.h"
#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Markers/WaterTriggerMarker.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Game::Automation::AutoPilot;
using Game::Automation::FlightReading;

FlightReading Seen(float below, float ahead, float pitch, float speed) {
    FlightReading r;
    r.heightAboveGround = below;
    r.heightAboveGroundAhead = ahead;
    r.pitchDegrees = pitch;
    r.speed = speed;
    return r;
}

TEST(AutoPilotTest, ItTradesSpeedForHeightAndPullsUpForTheGroundAhead) {
    const struct {
        const char* what;
        FlightReading seen;
        float lowest, highest;  // the wanted pitch, degrees
    } cases[] = {
        {"at cruise speed and height: level", Seen(10, 10, 0, 55), -0.01f, 0.01f},
        {"fast: the surplus goes into height", Seen(10, 10, 0, 70), 4.0f, 6.0f},
        {"slow and high: nose down for speed", Seen(40, 40, 0, 30), -6.0f, -6.0f},
        {"slow near the ground: never a climb", Seen(9, 9, 0, 30), -6.0f, 0.0f},
        {"a hill ahead: up", Seen(30, 2, 0, 55), 3.5f, 6.0f},
        {"a steep climb is never asked", Seen(1, -20, 0, 90), 6.0f, 6.0f},
    };
    for (const auto& c : cases) {
        float pitch = AutoPilot::TargetPitch(c.seen);
        EXPECT_GE(pitch, c.lowest) << c.what;
        EXPECT_LE(pitch, c.highest) << c.what;
    }
}

TEST(AutoPilotTest, TheStickMovesPastItsDeadZoneTowardsTheWantedPitch) {
    // Wanted: level (cruise speed and height).
    EXPECT_EQ(AutoPilot::Stick(Seen(10, 10, 0.2f, 55)).y, 0.0f) << "close enough: let be";
    float down = AutoPilot::Stick(Seen(10, 10, 3.0f, 55)).y;  // nose too high: push (nose down)
    EXPECT_GT(down, AutoPilot::StickDeadZone);
    float up = AutoPilot::Stick(Seen(10, 10, -3.0f, 55)).y;
    EXPECT_LT(up, -AutoPilot::StickDeadZone);
    EXPECT_FLOAT_EQ(AutoPilot::Stick(Seen(10, 10, 40.0f, 55)).y, AutoPilot::MaxStick);
    EXPECT_EQ(AutoPilot::Stick(Seen(10, 10, 1.0f, 55)).x, 0.0f) << "wings level";
}

class AutoPilotWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::Physics::SetGravity(Vector3::zero());
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
    }
    static GameObject* Box(const char* name, Vector3 centre, Vector3 size, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(centre);
        go->AddComponent<Engine::BoxCollider>(Vector3::zero(), size)->SetIsTrigger(trigger);
        return go;
    }
    /// A plane flying level along +z at 50 m/s from (0, height, 0), without gravity.
    static Engine::Rigidbody* Plane(float height) {
        GameObject* go = GameObject::Create("Plane");
        go->transform()->SetPosition({0, height, 0});
        go->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3(6, 1, 3));
        go->AddComponent<Game::Markers::PlanePartColliderMarker>();
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetVelocity({0, 0, 50});
        return body;
    }
    static void Step() { Engine::FrameLoop::Tick(0.02); }
};

TEST_F(AutoPilotWorld, ItSeesTheGroundWaterAndATreeOnItsWayButNoPickups) {
    Box("Ground", {0, -1, 200}, {100, 2, 600});
    Box("Coins", {0, 15, 40}, {10, 4, 10}, true);  // a pickup trigger right under the plane's path
    GameObject* water = Box("Lake", {0, -1, 400}, {100, 4, 100}, true);
    water->AddComponent<Game::Markers::WaterTriggerMarker>();
    Engine::Rigidbody* plane = Plane(20);
    Step();
    AutoPilot pilot;
    auto reading = pilot.Read(*plane);
    ASSERT_TRUE(reading.has_value());
    EXPECT_NEAR(reading->heightAboveGround, 20.0f, 0.6f) << "the pickup under it is no ground";
    EXPECT_NEAR(reading->heightAboveGroundAhead, 20.0f, 0.6f);
    EXPECT_NEAR(*pilot.GroundHeight({0, 0, 400}), 1.0f, 1e-3f) << "the lake's surface";

    // A tree 21 m tall 40 m ahead, in the way, narrower than anything a single ray ahead finds.
    Box("Tree", {1.5f, 10.5f, 40}, {1, 21, 1});
    Step();
    reading = pilot.Read(*plane);
    ASSERT_TRUE(reading.has_value());
    EXPECT_NEAR(reading->heightAboveGroundAhead, -1.0f, 0.1f) << "a metre under the tree's top";
    EXPECT_GT(AutoPilot::TargetPitch(*reading), 0.0f) << "so it climbs";
}

}  // namespace
