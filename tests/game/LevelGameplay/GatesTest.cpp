// Math gates: the payout under a gate sum, the layout choice, firing once, and the push gate.

#include <gtest/gtest.h>

#include <memory>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/qmr/GateBehaviour.h"
#include "Game/qmr/GatesHandler.h"
#include "Game/qmr/GravityGateEffect.h"
#include "Game/qmr/MultiplicatorMoneyGateEffect.h"
#include "engine/Core/Debug.h"
#include "engine/Physics/BoxCollider.h"
#include "game/PlaneFlight/FlightFixture.h"

namespace {

using Engine::BigInteger;
using Engine::GameObject;
using Engine::Vector3;
using Game::Content::Planes::PlaneParts;
using Game::Content::Planes::PlaneTemplateBuilder;
using Game::Content::Planes::PlaneTemplateSettings;
using Game::Core::Config::ABConfigs::MathGatesConfig;
using Game::qmr::GateBehaviour;
using Game::qmr::GatesHandler;
using Game::qmr::GravityGateEffect;
using Game::qmr::MultiplicatorMoneyGateEffect;

// Flies a plane through math gates built in code. The gate effects announce themselves through
// static events, which outlive a single test.
class GatesTest : public FlightTest::FlightFixture {
protected:
    void TearDown() override {
        // Assigning empty events drops the subscribers. Their lambdas capture locals of the test
        // by reference, so one left behind would write to dead variables in a later test.
        MultiplicatorMoneyGateEffect::addMultiplicator = {};
        GravityGateEffect::onSpawnTempRockets = {};
        GravityGateEffect::onDespawnTempRockets = {};
        FlightFixture::TearDown();
    }
    /// A bare fuselage floating without gravity, so a push shows as its own speed.
    PlaneParts Fuselage() {
        Engine::Physics::SetGravity(Vector3::zero());
        PlaneTemplateSettings settings;
        settings.parts.clear();
        PlaneParts plane = PlaneTemplateBuilder::Build(settings);
        plane.root->transform()->SetPosition({0, 50, 0});
        // One step runs with the plane at height 50, before the caller puts a gate around it.
        Step();
        return plane;
    }
    // Builds a gate whose box is a trigger, so the plane passes through it instead of hitting it.
    // It is 6 m wide and high but 1 m thick.
    static GateBehaviour* Gate(Vector3 at) {
        GameObject* go = GameObject::Create("Gate");
        go->transform()->SetPosition(at);
        go->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3{6, 6, 1})->SetIsTrigger(true);
        return go->AddComponent<GateBehaviour>();
    }
};

struct CountingEffect : Game::qmr::GateEffect {
    int applied = 0;
    void Apply(GateBehaviour&, Game::Features::PlaneFlight::PlaneVehicle&) override { ++applied; }
};

// A positive sum multiplies and a negative one divides by its size: 1234 at -3 gives 411, the
// remainder dropped, and 1.5 + 2.0 gives 1234 * 3.5 = 4319. A sum of exactly 0 leaves the payout
// alone, yet 0.0004 gives 0, because it comes to 0 thousandths; zero therefore has to be
// recognised before the rounding.
TEST_F(GatesTest, AGateSumMultipliesOrDividesThePayoutInThousandths) {
    struct Case {
        float m;
        const char* expected;
    } cases[] = {
        {2.0f, "2468"}, {-2.0f, "617"},         {-3.0f, "411"},
        {0.0004f, "0"}, {2.0f + -2.0f, "1234"}, {1.5f + 2.0f, "4319"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultiplicatorMoneyGateEffect::ApplyToAmount(BigInteger(1234), c.m).ToString(), c.expected)
            << "m = " << c.m;
    // Far past 32 bits, nothing wraps.
    EXPECT_EQ(MultiplicatorMoneyGateEffect::ApplyToAmount(BigInteger::Parse("5000000000"), 2.0f).ToString(),
              "10000000000");
    // 10^20 is past 64 bits as well, so the product must stay in BigInteger all the way.
    EXPECT_EQ(MultiplicatorMoneyGateEffect::ApplyToAmount(BigInteger::Parse("100000000000000000000"), 3.0f)
                  .ToString(),
              "300000000000000000000");
}

TEST_F(GatesTest, TheLayoutOfThisLevelKindIsShownAndAllOthersHidden) {
    Engine::LogCapture log;
    GameObject* go = GameObject::Create("Gates");
    auto* handler = go->AddComponent<GatesHandler>();
    GameObject* a = GameObject::Create("LayoutA", go->transform());
    GameObject* b = GameObject::Create("LayoutB", go->transform());
    handler->gates = {a, b};
    handler->level = GatesHandler::Level::house;

    struct Case {
        MathGatesConfig config;
        // -1 means no layout: neither index matches, so both objects must be inactive.
        int shown;
    } cases[] = {
        {{false, false, 1, 1, 1}, -1}, {{true, false, 0, 1, 0}, 1},  {{true, false, 1, 0, 1}, 0},
        {{true, false, 0, -1, 0}, -1}, {{true, false, 0, 2, 0}, -1},
    };
    // The same handler goes through all the cases, so a layout shown by one case must be hidden by
    // the next. For the house level the second of the three numbers decides: {0, 1, 0} shows index
    // 1 and {1, 0, 1} shows index 0.
    for (const Case& c : cases) {
        handler->ApplyLayout(c.config);
        EXPECT_EQ(handler->shownLayout(), c.shown);
        EXPECT_EQ(a->activeSelf(), c.shown == 0);
        EXPECT_EQ(b->activeSelf(), c.shown == 1);
    }
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Careful, index is bigger than array count"));
}

TEST_F(GatesTest, AGateFiresItsEffectsOnceInOrder) {
    PlaneParts plane = Fuselage();
    auto first = std::make_shared<CountingEffect>();
    auto money = std::make_shared<MultiplicatorMoneyGateEffect>();
    money->multiplicator = 1.5f;
    float sum = 0.0f;
    auto token = MultiplicatorMoneyGateEffect::addMultiplicator.Subscribe([&](float m) {
        // Runs while the money effect applies, so the count is already 1 only if the first effect
        // went before it.
        EXPECT_EQ(first->applied, 1) << "effects apply in array order";
        sum += m;
    });
    GateBehaviour* gate = Gate({0, 50, 0});
    // The gate has to survive its pickup, because the test reads its state and calls Pass on it
    // afterwards.
    gate->destroyOnPickup = false;
    gate->effects = {first, money};
    Step(3);  // every collider of the plane is inside the gate at once
    EXPECT_FALSE(gate->active);
    EXPECT_EQ(first->applied, 1);
    EXPECT_FLOAT_EQ(sum, 1.5f);
    EXPECT_EQ(money->plane.get(), plane.vehicle);
    // A spent gate refuses a direct call too, not just another collider contact.
    EXPECT_FALSE(gate->Pass(*plane.vehicle));
}

TEST_F(GatesTest, APushGateAcceleratesThePlaneForItsDurationEvenWhenItIsGone) {
    PlaneParts plane = Fuselage();
    auto push = std::make_shared<GravityGateEffect>();
    push->gravityModifer = {0, 1, 0};
    push->duration = 1.0f;
    push->activateRocket = true;
    int spawned = 0, despawned = 0;
    // Adds 1 only when the event carries true, so a spawn event with false would leave the count
    // at 0.
    auto a = GravityGateEffect::onSpawnTempRockets.Subscribe([&](bool on) { spawned += on; });
    auto b = GravityGateEffect::onDespawnTempRockets.Subscribe([&] { ++despawned; });
    GateBehaviour* gate = Gate({0, 50, 0});
    gate->effects = {push};  // destroyed on pickup, as gates are by default
    Engine::Ref<GateBehaviour> ref(gate);
    Step(2);
    EXPECT_FALSE(ref) << "the gate is gone";
    EXPECT_EQ(spawned, 1);
    Step(60);
    // The modifier of 1 works out at about 100 m/s gained over the 1 s duration. At 0.02 s a step
    // that is 2 m/s per step, so the tolerance of 2.5 allows for one step more or less.
    EXPECT_NEAR(plane.mainBody->velocity().y, 100.0f, 2.5f);
    EXPECT_EQ(despawned, 1);
    float after = plane.mainBody->velocity().y;
    Step(20);
    EXPECT_NEAR(plane.mainBody->velocity().y, after, 0.01f) << "the push ends with its duration";
}

}  // namespace
