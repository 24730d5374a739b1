// The slingshot ropes: the particle rope settles under gravity and stays on its ends, lets go of
// an end whose attachment or target is destroyed, and the connection component builds, releases
// at the launch event and removes itself on a rebuild request.

#include "Game/Others/Others/SlingshotConnection.h"
#include "Game/Signals/SlingshotConnectionsRebuildRequestedSignal.h"
#include "LaunchFixture.h"
#include "engine/Ropes/RopeSimulation.h"

using namespace LaunchTest;
using Engine::Vector3;
using Game::Others::Others::SlingshotConnection;

namespace {

TEST(RopeSimulation, ARopePinnedAtBothEndsSagsAndSettlesWithoutStretching) {
    Engine::RopeSimulation rope;
    rope.Build({0, 0, 0}, {4, 0, 0}, 0.5f);
    // Four units at a spacing of 0.5 make 8 segments and so 9 particles. The ends are therefore 0
    // and 8, and the middle is 4.
    ASSERT_EQ(rope.particleCount(), 9);
    rope.SetPinned(0, true);
    rope.SetPinned(8, true);
    // Keeping only part of the velocity damps the swing, so that 300 steps of 0.02, or 6 seconds,
    // are enough to come to rest.
    rope.velocityRetention = 0.9f;
    for (int i = 0; i < 300; ++i) rope.Step(0.02f);
    const Vector3 middle = rope.ParticlePosition(4);
    std::vector<Vector3> before;
    rope.GetPositions(before);
    // One more step is compared with the middle's earlier position: a rope at rest may hardly
    // move, while one that still swings would fail.
    rope.Step(0.02f);
    EXPECT_NEAR(Vector3::Distance(rope.ParticlePosition(4), middle), 0.0f, 1e-3f);  // at rest
    EXPECT_NEAR(rope.ParticlePosition(0).x, 0.0f, 1e-6f);
    EXPECT_NEAR(rope.ParticlePosition(8).x, 4.0f, 1e-6f);
    // Taut between its ends it cannot sag much, and it stays about its length.
    EXPECT_LE(middle.y, 0.0f);
    EXPECT_NEAR(rope.CurrentLength(), 4.0f, 0.2f);
}

TEST(RopeSimulation, ASlackRopeHangsAndAReleasedEndFalls) {
    Engine::RopeSimulation rope;
    rope.Build({0, 0, 0}, {0, 0, 4}, 0.25f);
    rope.SetPinned(0, true);
    rope.SetPinned(rope.particleCount() - 1, true);
    // The rope was built 4 long and its ends are now 2 apart, so half its length is spare and the
    // middle must hang well below the pins.
    rope.SetParticlePosition(rope.particleCount() - 1, {0, 0, 2}, true);  // ends closer: slack
    for (int i = 0; i < 300; ++i) rope.Step(0.02f);
    EXPECT_LT(rope.ParticlePosition(rope.particleCount() / 2).y, -0.5f);
    // With one pin left, the free end should come to rest about 4 below the start and directly
    // under it. The run is longer than before because the rope first has to swing down and lose
    // its speed.
    rope.SetPinned(rope.particleCount() - 1, false);
    for (int i = 0; i < 500; ++i) rope.Step(0.02f);
    // Hanging straight down from the remaining pin, about its length.
    EXPECT_NEAR(rope.ParticlePosition(0).y, 0.0f, 1e-6f);
    EXPECT_NEAR(rope.ParticlePosition(rope.particleCount() - 1).y, -4.0f, 0.3f);
    EXPECT_NEAR(rope.ParticlePosition(rope.particleCount() - 1).z, 0.0f, 0.3f);
}

TEST(RopeSimulation, BadInputGivesAUsableRope) {
    Engine::RopeSimulation rope;
    // A spacing of zero cannot divide the length, so the rope falls back to its two ends and a
    // single segment.
    rope.Build({0, 0, 0}, {100, 0, 0}, 0.0f);
    EXPECT_EQ(rope.particleCount(), 2);
    // 1000 units at 0.01 would ask for about 100000 segments. The last argument caps the particles
    // at 64, which bounds the cost of a step.
    rope.Build({0, 0, 0}, {1000, 0, 0}, 0.01f, 0.1f, 64);
    EXPECT_EQ(rope.particleCount(), 64);
    // Indices outside the rope and a negative time step must be ignored without touching memory
    // out of range, and asking about such an index answers false.
    rope.SetPinned(-1, true);
    rope.SetPinned(999, true);
    rope.Step(-1.0f);
    EXPECT_FALSE(rope.IsPinned(999));
}

class SlingshotRopesTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        // The sag and fall checks below need a downward pull of a known size, so gravity is set
        // here for these tests.
        Engine::Physics::SetGravity({0, -9.81f, 0});
        pole = Engine::GameObject::Create("PoleAnchor")->transform();
        pole->SetPosition({2, 3, -10});
        planeAnchor = Engine::GameObject::Create("PlaneAnchor")->transform();
        planeAnchor->SetPosition({0, 1, 0});
    }
    SlingshotConnection* MakeRope(bool isChain, bool withRenderer) {
        Engine::GameObject* go = Engine::GameObject::Create("Rope");
        // Each rope is a child of the pole with no offset of its own. The rebuild test relies on
        // this when it counts the pole's children.
        go->transform()->SetParent(pole, false);
        auto* rope = go->AddComponent<SlingshotConnection>();
        // The kind of rope has to be chosen before Setup, which builds the particles with a
        // spacing that depends on it. The renderer is optional and is also assigned first.
        rope->isChain = isChain;
        if (withRenderer) rope->meshRenderer = go->AddComponent<Engine::LineRenderer>();
        rope->Setup(pole, planeAnchor);
        return rope;
    }
    // Setup takes the pole first and the plane second, so particle 0 is the pole end and the last
    // particle is the plane end.
    static Vector3 Last(const SlingshotConnection* rope) {
        const auto& sim = rope->rope().simulation;
        return sim.ParticlePosition(sim.particleCount() - 1);
    }
    Engine::Transform* pole = nullptr;
    Engine::Transform* planeAnchor = nullptr;
};

TEST_F(SlingshotRopesTest, TheRopeIsBuiltFromItsTwoEndsAndFollowsThePlaneAnchor) {
    SlingshotConnection* rope = MakeRope(false, true);
    const auto& blueprint = *rope->rope().blueprint;
    EXPECT_FLOAT_EQ(blueprint.thickness, 0.015f);
    EXPECT_FLOAT_EQ(blueprint.resolution, 0.02f);
    ASSERT_EQ(blueprint.path.size(), 2u);
    EXPECT_EQ(blueprint.path[0].name, "A");
    EXPECT_EQ(blueprint.path[1].name, "B");
    // The blueprint path is in the rope's own space, where the pole end is the origin, while the
    // simulation's particles are compared with world positions.
    EXPECT_NEAR(Vector3::Distance(blueprint.path[0].position, Vector3::zero()), 0.0f, 1e-4f);  // local space
    EXPECT_NEAR(Vector3::Distance(rope->rope().simulation.ParticlePosition(0), pole->position()), 0.0f,
                1e-4f);
    // Pulling back brings the anchor from about 10.4 units away from the pole to about 4.9. The
    // rope goes slack, yet both ends must stay on their targets.
    planeAnchor->SetPosition({0, 1, -6});  // pulled back
    Step(50);
    EXPECT_NEAR(Vector3::Distance(Last(rope), planeAnchor->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(rope->rope().simulation.ParticlePosition(0), pole->position()), 0.0f,
                1e-4f);
    EXPECT_TRUE(rope->meshRenderer->enabled());
    EXPECT_EQ(rope->meshRenderer->positionCount(), rope->rope().simulation.particleCount());
    // A chain is finer.
    SlingshotConnection* chain = MakeRope(true, false);
    // The rest lengths of the segments are compared, not the particle counts, because the chain is
    // built after the anchor moved closer and is a shorter rope.
    EXPECT_LT(chain->rope().simulation.restSegmentLength(), rope->rope().simulation.restSegmentLength());
}

TEST_F(SlingshotRopesTest, TheLaunchEventFreesOnlyThePlaneEnd) {
    SlingshotConnection* right = MakeRope(false, false);
    SlingshotConnection* left = MakeRope(true, false);  // no renderer: works the same
    // The event is shared by the ropes, so one call must drop the plane attachment on both and
    // leave each pole attachment in place.
    PlaneDragHandler::onTriggeredReleaseConnections.Invoke();
    for (SlingshotConnection* rope : {right, left}) {
        EXPECT_EQ(rope->planeAttachment(), nullptr);
        ASSERT_NE(rope->poleAttachment(), nullptr);
    }
    planeAnchor->SetPosition({0, 1, 30});  // the plane flies off
    Step(200);
    for (SlingshotConnection* rope : {right, left}) {
        // Group 0 is the pole end and group 1 the plane end. With the plane now at z 30, a rope
        // still held there would be dragged along instead of hanging.
        EXPECT_FALSE(rope->rope().IsGroupPinned(1));
        EXPECT_TRUE(rope->rope().IsGroupPinned(0));
        // The ropes were built about 10.4 long, so a free end can hang some 10 below the pole. A
        // margin of 5 leaves room for swing and stretch.
        EXPECT_LT(Last(rope).y, pole->position().y - 5.0f);  // hangs from the pole
        EXPECT_NEAR(Vector3::Distance(rope->rope().simulation.ParticlePosition(0), pole->position()), 0.0f,
                    1e-4f);
    }
}

TEST_F(SlingshotRopesTest, ALetGoRopeSleepsAtRestOrOutOfViewAndWakesWhenThePoleMovesOrOnSetup) {
    Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Engine::Camera>();
    // With no rotation the camera looks along +z, which puts the pole 10 units in front of it.
    cam->transform()->SetPosition({2, 3, -20});  // looking at the pole
    SlingshotConnection* rope = MakeRope(false, false);
    Step(20);
    EXPECT_FALSE(rope->ShouldSleep());  // held by the plane
    PlaneDragHandler::onTriggeredReleaseConnections.Invoke();
    Step(5);
    EXPECT_FALSE(rope->ShouldSleep());  // swinging where the camera sees it
    const Vector3 swinging = Last(rope);
    // Half a turn about the y axis makes the camera look along -z, away from the rope. That alone
    // must put the rope to sleep while it is still in mid-swing.
    cam->transform()->SetRotation(Engine::Quaternion::Euler(0, 180, 0));  // the camera turns away
    Step(5);
    EXPECT_TRUE(rope->ShouldSleep());
    const Vector3 frozen = Last(rope);
    // The match is exact: the free end does not move at all in the steps after the turn.
    EXPECT_EQ(frozen, swinging);  // stopped where it was
    Step(20);
    EXPECT_EQ(Last(rope), frozen);
    // The camera still looks away here, so the pole's move alone has to bring the pinned end
    // along, and within a single step.
    pole->SetPosition({2, 4, -10});  // a moved pole must be followed
    Step();
    EXPECT_NEAR(Vector3::Distance(rope->rope().simulation.ParticlePosition(0), pole->position()), 0.0f,
                1e-4f);
    // Seen again it swings out, then rests and sleeps where it hangs.
    cam->transform()->SetRotation(Engine::Quaternion::identity());
    // The rope was stopped in mid-swing, so it needs a long run to lose that motion before it can
    // sleep from being at rest while in view.
    Step(2000);
    EXPECT_TRUE(rope->ShouldSleep());
    EXPECT_LT(Last(rope).y, pole->position().y - 5.0f);
    EXPECT_NEAR(Last(rope).z, pole->position().z, 0.05f);
    // A new set-up holds the plane again and wakes it.
    rope->Setup(pole, planeAnchor);
    // This is checked before any step: Setup itself must end the sleep, since a sleeping rope
    // would not be pulled to the plane anchor.
    EXPECT_FALSE(rope->ShouldSleep());
    Step(5);
    EXPECT_NEAR(Vector3::Distance(Last(rope), planeAnchor->position()), 0.0f, 1e-4f);
    (void)camera;
}

TEST_F(SlingshotRopesTest, AnEndWhoseTargetIsDestroyedLetsGo) {
    SlingshotConnection* rope = MakeRope(false, false);
    // No release event is sent here. The attachment has to notice that its target is gone and
    // unpin group 1 by itself, while the pole end stays held.
    Engine::Object::DestroyImmediate(planeAnchor->gameObject());
    Step(100);
    EXPECT_FALSE(rope->rope().IsGroupPinned(1));
    EXPECT_TRUE(rope->rope().IsGroupPinned(0));
    EXPECT_LT(Last(rope).y, 0.0f);
}

TEST_F(SlingshotRopesTest, ARebuildRequestRemovesEveryOldRope) {
    MakeRope(false, false);
    MakeRope(false, false);
    Step();
    // The request must reach only the ropes that exist when it is sent. Two new ones are made
    // right after it, before the next step, so the count of 2 shows that the old pair went and the
    // new pair stayed.
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::SlingshotConnectionsRebuildRequestedSignal>()
        .Dispatch();
    MakeRope(false, false);
    MakeRope(false, false);
    Step();
    EXPECT_EQ(pole->childCount(), 2);
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::SlingshotConnectionsRebuildRequestedSignal>()
        .Dispatch();
    // The count is read after a step, which gives the ropes a frame in which to remove themselves.
    Step();
    EXPECT_EQ(pole->childCount(), 0);
}

}  // namespace
