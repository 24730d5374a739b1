/*
 * Runs audio sources and listeners through the real mixer into a null output, with the frame loop
 * as the clock, and judges them by playback state, playback time and the peak of the mix. The test
 * clips hold a constant level, so an expected peak is the sum of each voice's level times its
 * volumes and distance gain. Changes to volume or position are given a frame to reach the mix
 * before the peak is measured. The audio system is attached to the loop during set-up, and the
 * loop is reset before the system is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AudioTestClips.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioOutput.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

using namespace Engine;
using AudioTest::ConstantClip;

namespace {

// Sixty frames make one second, so 6 frames are 0.1 s of playback.
constexpr double kFrame = 1.0 / 60.0;

class AudioComponents : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        AudioSystemSettings settings;
        settings.output = AudioOutputKind::Null;
        system = std::make_unique<AudioSystem>(settings);
        system->AttachToFrameLoop();
    }
    void TearDown() override {
        FrameLoop::Reset();
        system.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::Tick(kFrame);
    }
    // The cast to a reference throws if the output is of another kind, so a wrong set-up can't
    // pass unnoticed.
    NullAudioOutput& sink() { return dynamic_cast<NullAudioOutput&>(system->output()); }
    /// Peak of the mix over the next frames.
    float PeakOver(int frames) {
        // The output keeps its highest peak, so it is cleared first; otherwise an earlier, louder
        // frame would be returned.
        sink().ResetPeak();
        Frames(frames);
        return sink().peak();
    }
    /// A source on a new object, set up while the object is inactive, then activated.
    AudioSource* MakeSource(AudioClipPtr clip, bool playOnAwake, bool loop = false, Vector3 at = {}) {
        GameObject* go = GameObject::Create("Speaker");
        // On an active object the source would be enabled as soon as it is added, before it has
        // its clip and its play-on-awake and loop settings.
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetPlayOnAwake(playOnAwake);
        source->SetLoop(loop);
        go->SetActive(true);
        return source;
    }

    std::unique_ptr<AudioSystem> system;
};

}  // namespace

TEST_F(AudioComponents, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
    AudioSource* quiet = MakeSource(ConstantClip(0.2f, 1.0), false);
    EXPECT_FALSE(quiet->isPlaying());

    AudioSource* source = MakeSource(ConstantClip(0.2f, 1.0), true, true);
    EXPECT_TRUE(source->isPlaying());
    Frames(6);
    EXPECT_NEAR(source->time(), 0.1f, 1e-3f);

    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Disabling has to free the mixer's voice as well, not only change what the source reports.
    EXPECT_EQ(system->mixer().activeVoiceCount(), 0);
    source->gameObject()->SetActive(true);  // Plays again from the start.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioComponents, OneShotEndsAfterItsLengthOnTheFrameClockAndLoopsKeepGoing) {
    AudioSource* once = MakeSource(ConstantClip(0.1f, 0.5), false);
    // Pitch 2 plays the 0.5 s clip in 0.25 s, which is 15 frames: it still sounds after 14 and has
    // ended after 16.
    once->SetPitch(2.0f);
    once->Play();
    AudioSource* looped = MakeSource(ConstantClip(0.1f, 0.5), false, true);
    looped->Play();

    Frames(14);  // 0.233 s of the 0.25 s the clip lasts at pitch 2.
    EXPECT_TRUE(once->isPlaying());
    Frames(2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);

    Frames(120);
    EXPECT_TRUE(looped->isPlaying());
    // After 136 frames, about 2.27 s, the looped clip has started over four times, and its time
    // still stays within the clip's length.
    EXPECT_LT(looped->time(), 0.5f);
}

TEST_F(AudioComponents, PlaybackRunsOnRealTimeEvenAtTimeScaleZero) {
    AudioSource* source = MakeSource(ConstantClip(0.1f, 0.2), false);
    source->Play();
    Time::SetTimeScale(0.0f);
    // 13 frames are about 0.217 s of real time, just past the 0.2 s clip. On scaled time it would
    // not have moved at all.
    Frames(13);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioComponents, PauseHoldsEverythingAndPlayOrUnPauseResumes) {
    AudioSource* source = MakeSource(ConstantClip(0.1f, 2.0), false);
    source->Play();
    // The one-shot plays beside the main clip on the same source, so the pause below has to
    // silence both for the peak to be 0.
    source->PlayOneShot(ConstantClip(0.1f, 2.0), 0.5f);
    Frames(6);
    const float at = source->time();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(PeakOver(30), 0.0f);
    EXPECT_EQ(source->time(), at);

    source->Play();  // Resumes rather than restarting.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), at);
    EXPECT_NEAR(PeakOver(2), 0.15f, 1e-4f);  // Main voice 0.1 plus the one-shot at half volume.

    source->Pause();
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Stop also ends the one-shot, which has most of its 2 s left, so no voice remains.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(system->mixer().activeVoiceCount(), 0);
}

TEST_F(AudioComponents, OneShotsFollowTheSourceVolumeAndPitch) {
    // A source without a clip of its own can still play one-shots, as each brings its clip along.
    AudioSource* source = MakeSource(nullptr, false);
    source->SetVolume(0.8f);
    source->PlayOneShot(ConstantClip(0.5f, 0.5), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // The clip's level, the one-shot's volume and the source's volume multiply: 0.5 * 0.5 * 0.8 =
    // 0.2. Halving the source's volume afterwards halves this to 0.1, so a one-shot keeps
    // following its source after it has started.
    EXPECT_NEAR(PeakOver(1), 0.2f, 1e-4f);
    source->SetVolume(0.4f);
    Frames(1);
    EXPECT_NEAR(PeakOver(1), 0.1f, 1e-4f);

    // Pitch 3 finishes the remaining 0.45 s of clip in 0.15 s.
    source->SetPitch(3.0f);
    // The remaining 0.15 s are 9 frames, so the one-shot still sounds after 8 and has ended after
    // 10.
    Frames(8);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioComponents, SourcesFollowTheirTransformAndTheListener) {
    GameObject* ears = GameObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    AudioSource* source = MakeSource(ConstantClip(0.5f, 5.0), false, true, {0.0f, 0.0f, 4.0f});
    // A blend of 1 makes the sound fully spatial, so distance alone sets its gain in the checks
    // below.
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(100.0f);
    source->Play();
    Frames(1);
    // Beyond the minimum distance the gain is that distance divided by the actual one: 0.5 * 1 / 4
    // = 0.125. At 8 units it halves again to 0.0625.
    EXPECT_NEAR(PeakOver(1), 0.125f, 1e-4f);

    source->transform()->SetPosition({0.0f, 0.0f, 8.0f});
    Frames(1);
    EXPECT_NEAR(PeakOver(1), 0.0625f, 1e-4f);

    // The ears move next to the source: full volume again.
    ears->transform()->SetPosition({0.0f, 0.0f, 7.5f});
    ears->transform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up()));
    Frames(1);
    // The ears are now 0.5 units away, inside the minimum distance of 1, where the gain stays at 1
    // and does not rise further.
    EXPECT_NEAR(PeakOver(1), 0.5f, 1e-4f);
    EXPECT_EQ(system->mixer().listenerPose().position, Vector3(0.0f, 0.0f, 7.5f));
    EXPECT_EQ(system->mixer().listenerPose().rotation, Quaternion::AngleAxis(90.0f, Vector3::up()));
}

TEST_F(AudioComponents, ListenerVolumeAndPauseApplyToEverySource) {
    AudioSource* game = MakeSource(ConstantClip(0.4f, 5.0), false);
    game->Play();
    AudioSource* menu = MakeSource(ConstantClip(0.2f, 5.0), false);
    // Exempts this source from the listener's pause, though not from the listener's volume.
    menu->SetIgnoreListenerPause(true);
    menu->Play();
    Frames(1);

    AudioListener::SetVolume(0.5f);
    Frames(1);
    // Both sources are scaled together: (0.4 + 0.2) * 0.5 = 0.3.
    EXPECT_NEAR(PeakOver(1), 0.3f, 1e-4f);

    AudioListener::SetPause(true);
    const float held = game->time();
    EXPECT_NEAR(PeakOver(10), 0.1f, 1e-4f);  // Only the menu source sounds.
    EXPECT_EQ(game->time(), held);
    // A source held by the listener's pause still counts as playing, unlike one paused through its
    // own Pause.
    EXPECT_TRUE(game->isPlaying());
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_GT(game->time(), held);

    // A new audio system starts at full volume, unpaused.
    AudioListener::SetVolume(0.1f);
    AudioSystemSettings settings;
    settings.output = AudioOutputKind::Null;
    AudioSystem fresh(settings);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioComponents, OnlyTheLastEnabledListenerIsHeardAndASecondIsReported) {
    Debug::SetConsoleEnabled(false);
    LogCapture log;
    auto* first = GameObject::Create("First")->AddComponent<AudioListener>();
    first->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    auto* second = GameObject::Create("Second")->AddComponent<AudioListener>();
    second->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    // The warning comes when the second listener is enabled, before any frame has run.
    EXPECT_TRUE(log.Contains(LogType::Warning, "2 audio listeners"));
    EXPECT_EQ(AudioListener::active(), second);
    Frames(1);
    EXPECT_EQ(system->mixer().listenerPose().position, Vector3(2.0f, 0.0f, 0.0f));
    // With the later listener disabled, the earlier one that is still enabled takes over.
    second->SetEnabled(false);
    EXPECT_EQ(AudioListener::active(), first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(AudioListener::active(), nullptr);
    Frames(1);
    // With no listener left the mixer falls back to the origin and does not keep the last
    // position.
    EXPECT_EQ(system->mixer().listenerPose().position, Vector3::zero());
    Debug::SetConsoleEnabled(true);
}

TEST_F(AudioComponents, ClonesCopySettingsButNotPlayback) {
    AudioSource* source = MakeSource(ConstantClip(0.1f, 5.0), false, true);
    source->SetVolume(0.3f);
    source->SetPitch(1.5f);
    source->SetSpatialBlend(0.7f);
    source->SetMaxDistance(42.0f);
    source->Play();
    // The original is playing when it is copied, and play-on-awake is off, so a playing clone
    // could only have inherited the playback.
    GameObject* copy = Object::Instantiate(source->gameObject());
    auto* clone = copy->GetComponent<AudioSource>();
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->isPlaying());
    EXPECT_EQ(clone->clip(), source->clip());
    EXPECT_EQ(clone->volume(), 0.3f);
    EXPECT_EQ(clone->pitch(), 1.5f);
    EXPECT_EQ(clone->spatialBlend(), 0.7f);
    EXPECT_EQ(clone->maxDistance(), 42.0f);
    EXPECT_TRUE(clone->loop());
    // The clone must not hold the original's voice, or stopping it would silence the original.
    clone->Stop();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioComponents, RefusedAndSilentCasesAreHarmless) {
    Debug::SetConsoleEnabled(false);
    LogCapture log;
    AudioSource* source = MakeSource(nullptr, false);
    source->Play();
    EXPECT_TRUE(log.Contains(LogType::Warning, "no clip"));
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "without a clip"));
    source->SetClip(ConstantClip(0.1f, 1.0));
    source->SetEnabled(false);
    // Clears the earlier warnings so that the next check sees only what the disabled source logs.
    log.Clear();
    source->Play();
    EXPECT_TRUE(log.Contains(LogType::Warning, "disabled audio source"));
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);

    // Ids of a system that has gone mean nothing to the next one.
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    AudioSystemSettings settings;
    settings.output = AudioOutputKind::Null;
    // The new system is built before the assignment destroys the old one, so for a moment both
    // exist. The source still remembers a voice of the old system.
    system = std::make_unique<AudioSystem>(settings);
    system->AttachToFrameLoop();
    EXPECT_FALSE(source->isPlaying());
    AudioSource* other = MakeSource(ConstantClip(0.1f, 1.0), true, true);
    ASSERT_TRUE(other->isPlaying());
    // The stale voice id could match the one the new system gave to the other source, so stopping
    // and pausing here must leave that source playing.
    source->Stop();
    source->Pause();
    EXPECT_TRUE(other->isPlaying());
    // The source is not tied to the system that went away: playing again gets it a voice in the
    // new one.
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    // Without any audio system, sources are silent and report nothing playing.
    system.reset();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // The loop must also get through a frame while a source exists and the audio system is gone.
    Frames(1);
    Debug::SetConsoleEnabled(true);
}
