/*
 * Steps a ParticleSimulation by hand at a fixed 0.02 s and checks how many particles live, where
 * they are and how they look. Tests of timed emission call Play first and then Advance, while
 * others place particles directly with Emit and need no Play. Counts are mostly read just before
 * and just after an event, so that rounding in the summed time cannot decide the result. Each test
 * builds its own simulation, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "engine/Rendering/ParticleSimulation.h"

using namespace Engine;

namespace {

constexpr float Step = 0.02f;
const Matrix4x4 Identity = Matrix4x4::identity();

// Adding 0.5 before the cast rounds to the nearest step count: 0.48 / 0.02 may come out just under
// 24, and plain truncation would then lose a step. The pose stays the same for the whole call, so
// a moving emitter needs its own loop of Update calls.
void Advance(ParticleSimulation& s, float seconds, const Matrix4x4& pose = Identity,
             Vector3 gravity = {0, -10, 0}) {
    int steps = static_cast<int>(seconds / Step + 0.5f);
    for (int i = 0; i < steps; ++i) s.Update(Step, pose, gravity);
}

// A 100 s lifetime outlasts these runs, so particleCount equals the number emitted so far.
ParticleSimulation LongLived(float rate) {
    ParticleSimulation s;
    s.main.startLifetime = 100.0f;
    s.emission.rateOverTime = rate;
    return s;
}

TEST(ParticleSimulation, EmitsAtItsRateOnAFixedStep) {
    struct Case {
        float rate;
        float seconds;
        int expected;
    };
    // At 7/s a step earns only 0.14 of a particle, so the fraction has to carry over between
    // steps. At 0.5/s, 3 s earn 1.5 particles and only the whole one appears.
    for (Case k :
         {Case{10, 1, 10}, Case{10, 2.5f, 25}, Case{7, 1, 7}, Case{50, 0.5f, 25}, Case{0.5f, 3, 1}}) {
        ParticleSimulation s = LongLived(k.rate);
        s.Play();
        Advance(s, k.seconds);
        EXPECT_EQ(s.particleCount(), k.expected) << k.rate << "/s for " << k.seconds << " s";
    }
}

TEST(ParticleSimulation, BurstsFireAtTheirTimesAndRepeatEachCycle) {
    ParticleSimulation s = LongLived(0.0f);
    s.main.duration = 1.0f;
    // The second burst emits 3 particles at 0.51 s and 3 more 0.2 s later, at 0.71 s. Both times
    // fall between steps, which keeps the checks clear of rounding.
    s.emission.bursts = {{0.0f, 5, 1, 0.0f}, {0.51f, 3, 2, 0.2f}};
    s.Play();
    s.Update(Step, Identity);
    EXPECT_EQ(s.particleCount(), 5);
    Advance(s, 0.48f);  // t = 0.5: the second burst has not fired yet
    EXPECT_EQ(s.particleCount(), 5);
    Advance(s, 0.04f);
    EXPECT_EQ(s.particleCount(), 8);
    // Time goes from 0.54 to 0.74 s, past the repeat at 0.71 s.
    Advance(s, 0.2f);
    EXPECT_EQ(s.particleCount(), 11);
    Advance(s, 0.3f);  // the loop starts again: the first burst fires once more
    EXPECT_EQ(s.particleCount(), 16);
}

TEST(ParticleSimulation, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSimulation s;
    s.main.startLifetime = 0.5f;
    s.emission.rateOverTime = 0.0f;
    // Play is never called: emitted particles age and die on Update alone.
    s.Emit(4);
    Advance(s, 0.48f);
    EXPECT_EQ(s.particleCount(), 4);
    Advance(s, 0.04f);
    EXPECT_EQ(s.particleCount(), 0);
}

TEST(ParticleSimulation, MaxParticlesCapsEmission) {
    ParticleSimulation s = LongLived(1000.0f);
    s.main.maxParticles = 30;
    s.Play();
    Advance(s, 1.0f);
    EXPECT_EQ(s.particleCount(), 30);
}

TEST(ParticleSimulation, OneShotStopsPlayingOnceItsParticlesAreGone) {
    ParticleSimulation s;
    s.main.looping = false;
    s.main.duration = 1.0f;
    s.main.startLifetime = 0.5f;
    s.emission.rateOverTime = 20.0f;
    s.Play();
    // Emission ends at 1.0 s, but particles born after 0.6 s are still within their 0.5 s
    // lifetime.
    Advance(s, 1.1f);
    EXPECT_FALSE(s.isEmitting());
    EXPECT_TRUE(s.isPlaying()) << "still playing while its particles live";
    int left = s.particleCount();
    EXPECT_GT(left, 0);
    // At 1.7 s even a particle born at 1.0 s is gone, since it dies at 1.5 s.
    Advance(s, 0.6f);
    EXPECT_EQ(s.particleCount(), 0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isStopped());
}

TEST(ParticleSimulation, StopLetsParticlesFinishUnlessToldToClear) {
    ParticleSimulation s;
    s.main.startLifetime = 1.0f;
    s.emission.rateOverTime = 50.0f;
    s.Play();
    Advance(s, 0.5f);
    int live = s.particleCount();
    ASSERT_EQ(live, 25);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.IsAlive());
    // At 0.7 s the oldest particle is still under its 1 s lifetime, so any change in the count
    // would come from new emission.
    Advance(s, 0.2f);
    EXPECT_EQ(s.particleCount(), live) << "no new particles, the old ones live on";
    Advance(s, 1.0f);
    EXPECT_EQ(s.particleCount(), 0);

    s.Play();
    Advance(s, 0.5f);
    s.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(s.particleCount(), 0);
}

TEST(ParticleSimulation, PlayOnAPlayingSystemGoesOn) {
    ParticleSimulation s = LongLived(10.0f);
    s.Play();
    Advance(s, 0.6f);
    float t = s.time();
    s.Play();
    // The clock tells a continued run from a restarted one, which would begin again from zero.
    EXPECT_FLOAT_EQ(s.time(), t);
    Advance(s, 0.4f);
    EXPECT_EQ(s.particleCount(), 10);
}

TEST(ParticleSimulation, PauseFreezesEverything) {
    ParticleSimulation s = LongLived(10.0f);
    // The particles need a speed here, or an unchanged position would not prove that movement had
    // stopped.
    s.main.startSpeed = 1.0f;
    s.Play();
    Advance(s, 0.5f);
    Vector3 p = s.particles().front().position;
    s.Pause();
    Advance(s, 1.0f);
    EXPECT_EQ(s.particleCount(), 5);
    EXPECT_EQ(s.particles().front().position, p);
    s.Play();
    Advance(s, 0.5f);
    EXPECT_EQ(s.particleCount(), 10);
}

TEST(ParticleSimulation, StartDelayHoldsEmissionBack) {
    ParticleSimulation s = LongLived(10.0f);
    s.main.startDelay = 0.5f;
    s.Play();
    Advance(s, 0.5f);
    EXPECT_EQ(s.particleCount(), 0);
    // The delay is not made up afterwards: 1.5 s have passed, but only the last 1.0 s emits,
    // giving 10 and not 15.
    Advance(s, 1.0f);
    EXPECT_EQ(s.particleCount(), 10);
}

TEST(ParticleSimulation, TheSameSeedGivesTheSameParticles) {
    auto make = [](int seed) {
        ParticleSimulation s(seed);
        // Ranges rather than single values make speed and size depend on the seed.
        s.main.startSpeed = {1.0f, 5.0f};
        s.main.startSize = {0.1f, 2.0f};
        s.shape.shapeType = ParticleShapeType::Sphere;
        s.Play();
        Advance(s, 1.0f);
        return s;
    };
    ParticleSimulation a = make(3), b = make(3), c = make(4);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the count of
    // the first.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
    }
    EXPECT_NE(a.particles()[0].position, c.particles()[0].position);
}

TEST(ParticleSimulation, ShapesEmitWhereAndWhereToTheySay) {
    // The shape type is left at its default, so the checks below also depend on that default. No
    // Update runs, so positions and velocities are those at birth.
    ParticleSimulation cone;
    cone.shape.angle = 30.0f;
    cone.shape.radius = 2.0f;
    cone.Emit(200);
    for (const Particle& p : cone.particles()) {
        EXPECT_NEAR(p.position.z, 0.0f, 1e-5f);
        EXPECT_LE(Vector2(p.position.x, p.position.y).magnitude(), 2.0f + 1e-4f);
        EXPECT_LE(Vector3::Angle(Vector3::forward(), p.velocity), 30.0f + 1e-3f);
    }
    ParticleSimulation shell;
    shell.shape.shapeType = ParticleShapeType::Sphere;
    shell.shape.radius = 3.0f;
    // Zero thickness leaves only the surface, so each particle starts at the full radius of 3.
    shell.shape.radiusThickness = 0.0f;
    shell.Emit(100);
    for (const Particle& p : shell.particles()) {
        EXPECT_NEAR(p.position.magnitude(), 3.0f, 1e-3f);
        EXPECT_GT(Vector3::Dot(p.position, p.velocity), 0.0f) << "moves outwards";
    }
}

TEST(ParticleSimulation, GravityAndSpaces) {
    // Gravity modifier 0.5 of a 10 m/s^2 world: after 1 s a resting particle falls 2.5 m (give or take the
    // step).
    ParticleSimulation fall;
    fall.main.startSpeed = 0.0f;
    fall.main.gravityModifier = 0.5f;
    fall.main.startLifetime = 10.0f;
    fall.shape.enabled = false;
    fall.Emit(1);
    Advance(fall, 1.0f);
    // Half of 5 m/s^2 over 1 s squared is 2.5 m. Fifty steps give 2.55 m if velocity is updated
    // before position and 2.45 m the other way round, and the tolerance accepts both.
    EXPECT_NEAR(fall.particles()[0].position.y, -2.5f, 0.1f);

    // World space: particles stay where they were born when the emitter moves; local space: they move with
    // it.
    for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        ParticleSimulation s;
        s.main.simulationSpace = space;
        s.main.startSpeed = 0.0f;
        s.main.startLifetime = 10.0f;
        s.shape.enabled = false;
        // Emit takes no pose, so this Update has to come first to put the emitter at x = 5.
        s.Update(Step, Matrix4x4::Translate({5, 0, 0}));
        s.Emit(1);
        Matrix4x4 moved = Matrix4x4::Translate({5, 0, 20});
        s.Update(Step, moved);
        std::vector<ParticleInstance> out;
        s.CollectInstances(moved, out);
        ASSERT_EQ(out.size(), 1u);
        Vector3 expected = space == ParticleSimulationSpace::World ? Vector3(5, 0, 0) : Vector3(5, 0, 20);
        EXPECT_EQ(out[0].position, expected);
        EXPECT_TRUE(s.WorldBounds(moved).Contains(expected));
    }
}

TEST(ParticleSimulation, ColourAndSizeFollowTheLifetimeCurves) {
    ParticleSimulation s;
    s.main.startLifetime = 1.0f;
    s.main.startSize = 2.0f;
    s.main.startColor = Color(1, 0, 0, 1);
    s.sizeOverLifetime.enabled = true;
    s.sizeOverLifetime.size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    s.colorOverLifetime.enabled = true;
    // The gradient multiplies the start colour: halfway through, alpha is 1 * 0.5, while white
    // leaves the red as it was. A gradient that replaced the colour would raise green to 1.
    s.colorOverLifetime.color = Gradient::Between(Color::white(), Color::white().WithAlpha(0.0f));
    s.Emit(1);
    Advance(s, 0.5f);
    EXPECT_NEAR(s.particles()[0].size, 1.0f, 1e-3f);
    EXPECT_NEAR(s.particles()[0].color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(s.particles()[0].color.r, 1.0f, 1e-5f);
    EXPECT_NEAR(s.particles()[0].color.g, 0.0f, 1e-5f);
}

TEST(ParticleSimulation, RateOverDistanceFollowsTheEmitter) {
    ParticleSimulation s = LongLived(0.0f);
    s.main.simulationSpace = ParticleSimulationSpace::World;
    s.emission.rateOverDistance = 2.0f;
    s.Play();
    // The first of the 51 updates only sets the starting point, leaving 50 moves of 0.1 m.
    for (int i = 0; i <= 50; ++i) s.Update(Step, Matrix4x4::Translate({0, 0, 0.1f * static_cast<float>(i)}));
    EXPECT_EQ(s.particleCount(), 10);  // 5 m at 2 per metre
}

}  // namespace
