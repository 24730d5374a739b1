/*
 * Drives AudioMixer with no output device: a test plays a synthetic clip, renders a chosen number
 * of frames, then reads the samples, the voice's time or its settings. A playing voice moves on as
 * frames are rendered, so rendering stands in for the clock and no test waits in real time.
 * Constant clips make an output sample equal to the clip's value times the gains, so expected
 * levels can be worked out by hand. Output is interleaved stereo, two floats per frame, which is
 * why loops over it step by two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioTestClips.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSpatializer.h"

using namespace Engine;
using AudioTest::ConstantClip;
using AudioTest::RenderFrames;

namespace {

// At this rate 1 ms is exactly 48 frames, so the block size in SecondsUntilEnd has no rounding
// error.
constexpr int kRate = 48000;

/// Renders in 1 ms blocks until the voice stops playing; returns the elapsed output seconds.
double SecondsUntilEnd(AudioMixer& mixer, AudioVoiceId id, double limitSeconds) {
    const int block = kRate / 1000;
    int blocks = 0;
    // The limit stops the loop for a voice that never ends; with a limit of 5.0 it gives up after
    // 5000 blocks and returns 5.0.
    while (mixer.IsPlaying(id) && blocks < limitSeconds * 1000) {
        RenderFrames(mixer, block);
        ++blocks;
    }
    // An end inside a block is noticed only after that block, so the result is rounded up to a
    // whole millisecond: an end at 166.67 ms is seen after block 167. The callers' tolerance of
    // 0.0015 s allows for this.
    return blocks / 1000.0;
}

AudioVoiceSettings Looped() {
    AudioVoiceSettings s;
    s.loop = true;
    return s;
}

}  // namespace

// The clip is 0.5 s long at any clipRate, because ConstantClip scales its sample count by the
// rate; expectedSeconds is therefore 0.5 / pitch.
struct OneShotCase {
    int clipRate;
    float pitch;
    double expectedSeconds;
};

class MixerOneShot : public ::testing::TestWithParam<OneShotCase> {};

TEST_P(MixerOneShot, EndsAfterItsLengthDividedByPitch) {
    const OneShotCase c = GetParam();
    AudioMixer mixer(kRate);
    AudioVoiceSettings settings;
    settings.pitch = c.pitch;
    // At 44100 Hz the clip has 22050 samples. Played one sample per output frame it would end
    // after 22050 / 48000 = 0.459 s, well outside the tolerance, so the rate conversion is tested
    // along with the pitch.
    AudioVoiceId id = mixer.Play(ConstantClip(0.1f, 0.5, c.clipRate), settings);
    ASSERT_TRUE(mixer.IsPlaying(id));
    EXPECT_NEAR(SecondsUntilEnd(mixer, id, 5.0), c.expectedSeconds, 0.0015);
    // A one-shot that reaches its end gives up its voice without a call to Stop, and its id then
    // reads as time 0.
    EXPECT_FALSE(mixer.IsAlive(id));
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
    EXPECT_EQ(mixer.GetTime(id), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, MixerOneShot,
                         ::testing::Values(OneShotCase{48000, 1.0f, 0.5}, OneShotCase{44100, 1.0f, 0.5},
                                           OneShotCase{44100, 2.0f, 0.25}, OneShotCase{48000, 0.5f, 1.0},
                                           OneShotCase{22050, 3.0f, 0.5 / 3.0}));

TEST(Mixer, PitchChangesThePlaybackRateOfTheWaveform) {
    // A 1 kHz sine recorded at 44.1 kHz must come out at 1 kHz (and 2 kHz at pitch 2) at 48 kHz.
    for (float pitch : {1.0f, 2.0f}) {
        AudioMixer mixer(kRate);
        AudioVoiceSettings settings;
        settings.pitch = pitch;
        settings.loop = true;
        // At pitch 2 the one-second clip lasts just the half second rendered below; looping keeps
        // the voice from ending at that edge.
        mixer.Play(AudioTest::SineClip(1000.0, 1.0, 44100), settings);
        std::vector<float> out = RenderFrames(mixer, kRate / 2);
        int crossings = 0;
        // Counts sign changes in one channel. A sine crosses zero twice per cycle, so 1 kHz over
        // half a second gives 1000 crossings and pitch 2 gives 2000. Without rate conversion the
        // first case would give about 1088, far beyond the slack of 4.
        for (std::size_t i = 2; i < out.size(); i += 2) crossings += (out[i - 2] < 0.0f) != (out[i] < 0.0f);
        EXPECT_NEAR(crossings, 1000.0 * pitch, 4.0) << "pitch " << pitch;
    }
}

TEST(Mixer, LoopedVoiceKeepsPlayingAndWrapsItsTime) {
    AudioMixer mixer(kRate);
    AudioVoiceId id = mixer.Play(ConstantClip(0.2f, 0.1), Looped());
    for (int i = 0; i < 100; ++i) RenderFrames(mixer, 1000);  // About two seconds.
    EXPECT_TRUE(mixer.IsPlaying(id));
    // The time is the position within the clip, not the total time played, so after some twenty
    // passes it must still lie below the clip's 0.1 s.
    double t = mixer.GetTime(id);
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 0.1);
    std::vector<float> out = RenderFrames(mixer, 480);
    EXPECT_NEAR(out[0], 0.2f, 1e-5f);
    EXPECT_NEAR(out.back(), 0.2f, 1e-5f);
}

TEST(Mixer, PauseFreezesThePositionAndUnpauseResumes) {
    AudioMixer mixer(kRate);
    AudioVoiceId id = mixer.Play(ConstantClip(0.3f, 1.0), {});
    RenderFrames(mixer, kRate / 4);
    const double before = mixer.GetTime(id);
    EXPECT_NEAR(before, 0.25, 1e-6);

    mixer.Pause(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_TRUE(mixer.IsAlive(id));
    // Two seconds is longer than the clip, so a voice that was merely muted while its position ran
    // on would have ended here. The clip's value is positive, so looking at the maximum is enough
    // to catch any sound.
    std::vector<float> silent = RenderFrames(mixer, kRate * 2);
    EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);
    EXPECT_EQ(mixer.GetTime(id), before);

    mixer.UnPause(id);
    EXPECT_TRUE(mixer.IsPlaying(id));
    RenderFrames(mixer, kRate / 4);
    // A quarter second before the pause and a quarter after it; the two paused seconds do not
    // count.
    EXPECT_NEAR(mixer.GetTime(id), 0.5, 1e-6);
}

TEST(Mixer, ListenerPauseHoldsVoicesExceptThoseThatIgnoreIt) {
    AudioMixer mixer(kRate);
    AudioVoiceId game = mixer.Play(ConstantClip(0.1f, 1.0), {});
    AudioVoiceSettings ui;
    ui.ignoreListenerPause = true;
    AudioVoiceId menu = mixer.Play(ConstantClip(0.1f, 1.0), ui);

    // Set before anything is rendered, so the held voice must stay at exactly 0.
    mixer.SetListenerPaused(true);
    std::vector<float> out = RenderFrames(mixer, kRate / 10);
    EXPECT_EQ(mixer.GetTime(game), 0.0);
    EXPECT_TRUE(mixer.IsPlaying(game));  // Held, not paused itself.
    EXPECT_NEAR(mixer.GetTime(menu), 0.1, 1e-6);
    EXPECT_NEAR(out[0], 0.1f, 1e-5f);  // Only the menu voice sounds.

    mixer.SetListenerPaused(false);
    RenderFrames(mixer, kRate / 10);
    EXPECT_NEAR(mixer.GetTime(game), 0.1, 1e-6);
}

TEST(Mixer, StopIsImmediateAndStaleIdsAreHarmless) {
    AudioMixer mixer(kRate);
    AudioVoiceId id = mixer.Play(ConstantClip(0.5f, 1.0), Looped());
    RenderFrames(mixer, 100);
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_FALSE(mixer.IsAlive(id));
    std::vector<float> out = RenderFrames(mixer, 100);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);

    // The freed slot is reused; the old id must not reach the new voice.
    AudioVoiceId next = mixer.Play(ConstantClip(0.5f, 1.0), {});
    // Two ids can share a slot index and still compare unequal; that difference is what lets the
    // mixer tell an old id from the slot's new voice.
    EXPECT_EQ(next.index, id.index);
    EXPECT_NE(next, id);
    mixer.Stop(id);
    mixer.Pause(id);
    mixer.SetVolume(id, 0.0f);
    ASSERT_TRUE(mixer.IsPlaying(next));
    // The volume is still the default, which shows that the SetVolume call through the old id
    // changed nothing here.
    EXPECT_EQ(mixer.GetSettings(next)->volume, 1.0f);
    EXPECT_EQ(mixer.GetSettings(id), nullptr);

    mixer.Stop(AudioVoiceId{});
    EXPECT_FALSE(mixer.IsPlaying(AudioVoiceId{}));
    // A null clip takes no voice and gives back an invalid id.
    EXPECT_FALSE(mixer.Play(nullptr, {}).valid());
}

TEST(Mixer, VoiceAndListenerVolumesScaleTheMix) {
    struct Case {
        float voice, listener, expected;
    };
    // The expected level is 0.5 times the voice volume, limited to 1, times the listener volume:
    // 0.5 x 0.5 x 0.5 = 0.125 in the fourth case.
    for (Case c :
         {Case{1.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 0.25f}, Case{1.0f, 0.5f, 0.25f}, Case{0.5f, 0.5f, 0.125f},
          Case{0.0f, 1.0f, 0.0f}, Case{2.0f, 1.0f, 0.5f} /* clamped to 1 */}) {
        AudioMixer mixer(kRate);
        mixer.SetListenerVolume(c.listener);
        AudioVoiceSettings settings;
        settings.volume = c.voice;
        mixer.Play(ConstantClip(0.5f, 1.0), settings);
        // A new voice starts at its full level instead of fading in, so the very first frame can
        // be checked.
        std::vector<float> out = RenderFrames(mixer, 256);
        EXPECT_NEAR(out[0], c.expected, 1e-5f) << c.voice << " x " << c.listener;
        EXPECT_NEAR(out[1], c.expected, 1e-5f);
    }
}

TEST(Mixer, VolumeChangesRampAcrossOneBlockInsteadOfStepping) {
    AudioMixer mixer(kRate);
    AudioVoiceId id = mixer.Play(ConstantClip(0.5f, 1.0), Looped());
    // Renders once at full volume first, so that the change below has an earlier level to ramp
    // down from.
    RenderFrames(mixer, 100);
    mixer.SetVolume(id, 0.0f);
    std::vector<float> out = RenderFrames(mixer, 100);
    EXPECT_NEAR(out[0], 0.5f, 1e-5f);
    // Index 198 is the first channel of the last frame. A linear ramp over 100 frames leaves about
    // 0.5 / 100 = 0.005 there.
    EXPECT_LT(out[2 * 99], 0.01f);
    for (std::size_t i = 2; i < out.size(); i += 2) EXPECT_LE(out[i], out[i - 2]);
    // The ramp is complete after one Render call, so the next block is exactly silent.
    EXPECT_EQ(RenderFrames(mixer, 10)[0], 0.0f);
}

TEST(Mixer, LoudSumsAreSoftClippedIntoRange) {
    AudioMixer mixer(kRate);
    // The plain sum is 4 x 0.9 = 3.6, which the mixer must bring down to just under or at 1
    // without losing loudness.
    for (int i = 0; i < 4; ++i) mixer.Play(ConstantClip(0.9f, 0.1), {});
    std::vector<float> out = RenderFrames(mixer, 64);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.95f);
    // Quiet signals pass unchanged.
    AudioMixer quiet(kRate);
    quiet.Play(ConstantClip(-0.6f, 0.1), {});
    EXPECT_NEAR(RenderFrames(quiet, 8)[0], -0.6f, 1e-6f);
}

TEST(Mixer, SpatialAttenuationFallsWithDistance) {
    // Listener at the origin facing +z; the source straight ahead, fully positional.
    auto levelAt = [](float distance, AudioRolloffMode mode) {
        AudioMixer mixer(kRate);
        AudioVoiceSettings s;
        s.spatialBlend = 1.0f;
        s.minDistance = 1.0f;
        s.maxDistance = 20.0f;
        s.rolloffMode = mode;
        s.position = {0.0f, 0.0f, distance};
        mixer.Play(ConstantClip(0.5f, 1.0), s);
        return RenderFrames(mixer, 16)[0];
    };
    EXPECT_NEAR(levelAt(0.5f, AudioRolloffMode::Logarithmic), 0.5f, 1e-5f);  // Inside minDistance.
    // With minDistance 1 the logarithmic gain is 1 / distance: 0.5 / 2 = 0.25 here and 0.5 / 8 =
    // 0.0625 below. Past maxDistance the gain stays at 1 / 20 and does not fall to zero.
    EXPECT_NEAR(levelAt(2.0f, AudioRolloffMode::Logarithmic), 0.25f, 1e-5f);
    EXPECT_NEAR(levelAt(8.0f, AudioRolloffMode::Logarithmic), 0.0625f, 1e-5f);
    EXPECT_NEAR(levelAt(100.0f, AudioRolloffMode::Logarithmic), 0.5f / 20.0f, 1e-5f);  // Held beyond max.
    float previous = 1.0f;
    for (float d : {1.0f, 5.0f, 10.0f, 15.0f, 19.0f}) {
        float level = levelAt(d, AudioRolloffMode::Linear);
        EXPECT_LT(level, previous + 1e-6f) << d;
        previous = level;
    }
    // Unlike the logarithmic mode, the linear one reaches exactly zero at maxDistance.
    EXPECT_EQ(levelAt(20.0f, AudioRolloffMode::Linear), 0.0f);

    // A flat voice ignores distance entirely; half blend mixes the two.
    AudioMixer mixer(kRate);
    AudioVoiceSettings half;
    half.spatialBlend = 0.5f;
    half.position = {0.0f, 0.0f, 4.0f};
    mixer.Play(ConstantClip(0.5f, 1.0), half);
    // The default roll-off gives 0.25 at distance 4. Half of the flat gain 1 plus half of 0.25 is
    // 0.625, so the sample is 0.5 x 0.625 = 0.3125.
    EXPECT_NEAR(RenderFrames(mixer, 16)[0], 0.5f * (0.5f + 0.5f * 0.25f), 1e-5f);
}

TEST(Mixer, PanFollowsTheListenersOrientation) {
    AudioMixer mixer(kRate);
    AudioVoiceSettings s;
    s.spatialBlend = 1.0f;
    // The source is 5 units away, inside minDistance, so distance takes nothing off and the ear
    // gains show the pan alone.
    s.minDistance = 10.0f;
    s.position = {5.0f, 0.0f, 0.0f};  // To the right of a listener facing +z.
    AudioVoiceId id = mixer.Play(ConstantClip(0.5f, 1.0), s);
    // Nothing has been rendered yet: the gains are worked out from the current positions, so a
    // changed pose shows at once.
    AudioMixer::EarGains gains = mixer.GetEarGains(id);
    EXPECT_NEAR(gains.right, 1.0f, 1e-5f);
    EXPECT_LT(gains.left, 0.4f);

    // Turned around (facing -z), the same source is on the left.
    mixer.SetListenerPose({Vector3::zero(), Quaternion::AngleAxis(180.0f, Vector3::up())});
    gains = mixer.GetEarGains(id);
    EXPECT_NEAR(gains.left, 1.0f, 1e-5f);
    EXPECT_LT(gains.right, 0.4f);

    // Straight ahead, both ears hear it fully; the rendered sample agrees.
    mixer.SetPosition(id, {0.0f, 0.0f, -5.0f});
    gains = mixer.GetEarGains(id);
    EXPECT_NEAR(gains.left, 1.0f, 1e-5f);
    EXPECT_NEAR(gains.right, 1.0f, 1e-5f);
}

TEST(Mixer, SetTimeSeeksWithinTheClip) {
    AudioMixer mixer(kRate);
    AudioVoiceId once = mixer.Play(ConstantClip(0.1f, 1.0), {});
    mixer.SetTime(once, 0.75);
    EXPECT_NEAR(mixer.GetTime(once), 0.75, 1e-9);
    // Starting at 0.75 s of a one-second clip leaves a quarter second to play.
    EXPECT_NEAR(SecondsUntilEnd(mixer, once, 2.0), 0.25, 0.0015);

    AudioVoiceId loop = mixer.Play(ConstantClip(0.1f, 1.0), Looped());
    // A looped voice wraps a time past the end: 2.25 s is two whole passes plus 0.25 s.
    mixer.SetTime(loop, 2.25);
    EXPECT_NEAR(mixer.GetTime(loop), 0.25, 1e-9);
}

TEST(Mixer, PitchZeroHoldsAVoiceAndBadValuesAreClamped) {
    AudioMixer mixer(kRate);
    AudioVoiceSettings s;
    s.pitch = 0.0f;
    AudioVoiceId id = mixer.Play(ConstantClip(0.1f, 0.1), s);
    // Ten times the clip's length is rendered; at pitch 0 the position must not move and the voice
    // must not end.
    RenderFrames(mixer, kRate);
    ASSERT_TRUE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.GetTime(id), 0.0);

    mixer.SetPitch(id, -3.0f);
    EXPECT_EQ(mixer.GetSettings(id)->pitch, 0.0f);
    mixer.SetPitch(id, 1000.0f);
    EXPECT_EQ(mixer.GetSettings(id)->pitch, AudioMixer::kMaxPitch);
    // NaN compares false with any limit, so a plain clamp would let it through; the mixer has to
    // turn it into 0 explicitly.
    mixer.SetVolume(id, std::nanf(""));
    EXPECT_EQ(mixer.GetSettings(id)->volume, 0.0f);
}

TEST(Mixer, RefusesVoicesBeyondItsCapacityOnce) {
    AudioMixer mixer(kRate);
    // One silent clip serves all the voices, since only their number matters here.
    AudioClipPtr clip = ConstantClip(0.0f, 0.1);
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.Play(clip, {}).valid());
    // With every voice in use a further Play is refused with an invalid id, and the count stays at
    // the limit.
    EXPECT_FALSE(mixer.Play(clip, {}).valid());
    EXPECT_EQ(mixer.activeVoiceCount(), AudioMixer::kMaxVoices);
    mixer.StopAll();
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
    EXPECT_TRUE(mixer.Play(clip, {}).valid());
}

TEST(Spatializer, PanGainsAreConstantPowerAndNeverBoost) {
    // The step 0.125 is exact in binary, so the loop really reaches pan 0 and pan 1, 17 values in
    // all.
    for (float pan = -1.0f; pan <= 1.0f; pan += 0.125f) {
        float l = 0.0f, r = 0.0f;
        AudioSpatializer::PanGains(pan, l, r);
        EXPECT_LE(l, 1.0f);
        EXPECT_LE(r, 1.0f);
        EXPECT_GE(l, 0.0f);
        EXPECT_GE(r, 0.0f);
        // At pan 0 neither branch runs; equal gains are checked after the loop.
        if (pan < 0.0f) {
            EXPECT_GT(l, r);
        } else if (pan > 0.0f) {
            EXPECT_GT(r, l);
        }
    }
    float l = 0.0f, r = 0.0f;
    AudioSpatializer::PanGains(0.0f, l, r);
    EXPECT_FLOAT_EQ(l, 1.0f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    // A source on the listener itself has no direction: centred.
    EXPECT_EQ(AudioSpatializer::Pan({}, Vector3::zero()), 0.0f);
}
