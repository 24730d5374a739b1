/*
 * Shakes a motionless camera at (0, 10, 0) and compares the raw noise samples, the rendered pose
 * and the virtual camera's own transform. As nothing else moves the camera, a rendered offset from
 * that point comes from the noise.
 */
#include "RigFixture.h"

namespace RigTest {
namespace {

class Noise : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        cam = MakeCamera("Cam", {0, 10, 0});
        noise = cam->gameObject()->AddComponent<NoiseComponent>();
        noise->noiseProfile = NoiseProfile::Shake6D();
    }
    RigCamera* cam = nullptr;
    NoiseComponent* noise = nullptr;
};

TEST_F(Noise, ShakeStaysWithinTheProfileTimesTheGain) {
    const NoiseProfile& p = *noise->noiseProfile;
    for (float gain : {1.0f, 0.2f, 3.0f}) {
        SCOPED_TRACE(gain);
        noise->amplitudeGain = gain;
        // Faster noise lets the 600 frames, 12 s of game time, cover more of the shake.
        noise->frequencyGain = 4.0f;
        float peak[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 600; ++i) {
            Tick();
            float v[6];
            noise->Sample(v);
            for (int c = 0; c < 6; ++c) {
                EXPECT_LE(std::fabs(v[c]), p.MaxAmplitude(c) * gain + 1e-5f);
                peak[c] = std::max(peak[c], std::fabs(v[c]));
            }
            Vector3 offset = shownPosition() - Vector3(0, 10, 0);
            // Channels 0 to 2 are the position axes. Each has its own limit, so the offset can be
            // no longer than the root of their summed squares.
            EXPECT_LE(offset.magnitude(), gain * Mathf::Sqrt(p.MaxAmplitude(0) * p.MaxAmplitude(0) +
                                                             p.MaxAmplitude(1) * p.MaxAmplitude(1) +
                                                             p.MaxAmplitude(2) * p.MaxAmplitude(2)) +
                                              1e-4f);
        }
        // The upper limits alone would also pass for noise that stays at zero.
        for (int c = 0; c < 6; ++c) EXPECT_GT(peak[c], p.MaxAmplitude(c) * gain * 0.2f);  // it does shake
    }
}

TEST_F(Noise, ShakeIsNeverWrittenToTheVirtualCamera) {
    Tick(20);
    EXPECT_GT(Vector3::Distance(shownPosition(), {0, 10, 0}), 1e-4f);
    EXPECT_EQ(cam->transform()->position(), Vector3(0, 10, 0));
    EXPECT_LT(Quaternion::Angle(cam->transform()->rotation(), Quaternion::identity()), 1e-4f);
}

TEST_F(Noise, ZeroGainsOrNoProfileHoldStill) {
    // Stops the noise where it is, not at zero, so two samples 50 frames apart must match.
    noise->frequencyGain = 0.0f;
    Tick(5);
    float frozen[6], later[6];
    noise->Sample(frozen);
    Tick(50);
    noise->Sample(later);
    for (int c = 0; c < 6; ++c) EXPECT_FLOAT_EQ(frozen[c], later[c]);

    noise->frequencyGain = 4.0f;
    // Here the noise keeps running but is scaled to nothing.
    noise->amplitudeGain = 0.0f;
    Tick(10);
    ExpectNear(shownPosition(), {0, 10, 0}, 1e-6f);
    EXPECT_LT(Quaternion::Angle(shownRotation(), Quaternion::identity()), 1e-4f);

    // Full gain again, so that the missing profile alone must hold the camera still.
    noise->amplitudeGain = 1.0f;
    noise->noiseProfile = nullptr;
    Tick();
    ExpectNear(shownPosition(), {0, 10, 0}, 1e-6f);
}

}  // namespace
}  // namespace RigTest
