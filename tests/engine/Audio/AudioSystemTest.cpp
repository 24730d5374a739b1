/*
 * Runs whole AudioSystem objects on outputs that need no device, passing frame times to Update and
 * reading the sink's counters. Update turns elapsed time into sample frames, so voices follow the
 * times given and not the wall clock. The Null kind records the peak of what was mixed, while the
 * Silent kind counts the same frames with a peak of zero. The last test steps one of each side by
 * side to show that voices behave alike on both.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AudioTestClips.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioOutput.h"

using namespace Engine;

TEST(AudioSystem, NullSinkIsPulledByFrameTime) {
    AudioSystemSettings settings;
    settings.output = AudioOutputKind::Null;
    AudioSystem system(settings);
    EXPECT_FALSE(system.hasDevice());
    EXPECT_EQ(AudioSystem::active(), &system);
    // A cast to a reference throws if the output is of another type, so the test fails here
    // instead of reading a wrong object.
    auto& sink = dynamic_cast<NullAudioOutput&>(system.output());

    // Sixty 1/60 s frames are exactly one second of samples: the fractions carry over.
    AudioVoiceId id = system.mixer().Play(AudioTest::ConstantClip(0.25f, 1.5), {});
    for (int i = 0; i < 60; ++i) system.Update(1.0 / 60.0);
    EXPECT_EQ(sink.framesSubmitted(), system.mixer().sampleRate());
    EXPECT_NEAR(system.mixer().GetTime(id), 1.0, 1e-6);
    EXPECT_NEAR(sink.peak(), 0.25f, 1e-5f);

    // The one-shot ends within the frame that passes its length, never before.
    for (int i = 0; i < 29; ++i) system.Update(1.0 / 60.0);
    EXPECT_TRUE(system.mixer().IsPlaying(id));
    system.Update(1.0 / 60.0);
    EXPECT_FALSE(system.mixer().IsPlaying(id));

    // Bad steps render nothing; a long hitch is rendered in chunks.
    const auto before = sink.framesSubmitted();
    system.Update(-1.0);
    system.Update(0.0);
    system.Update(std::nan(""));
    EXPECT_EQ(sink.framesSubmitted(), before);
    // The whole two seconds must be rendered: a long step is not shortened.
    system.Update(2.0);
    EXPECT_EQ(sink.framesSubmitted(), before + 2 * system.mixer().sampleRate());
}

TEST(AudioSystem, ActiveSystemIsClearedWhenItGoes) {
    AudioSystemSettings settings;
    settings.output = AudioOutputKind::Null;
    {
        AudioSystem system(settings);
        EXPECT_EQ(AudioSystem::active(), &system);
    }
    EXPECT_EQ(AudioSystem::active(), nullptr);
}

// A headless run's sink mixes nothing, yet its voices must play, loop and end on the very frames
// they would with a sink that keeps the samples (the game asks isPlaying and clip times).
TEST(AudioSystem, SilentSinkKeepsTheVoicesOnTheMixedClock) {
    struct Case {
        const char* name;
        double seconds;
        AudioVoiceSettings settings;
    };
    AudioVoiceSettings looped;
    looped.loop = true;
    // An uneven pitch, together with 44.1 kHz clips, puts the position between samples, where two
    // different ways of advancing it would soon drift apart.
    looped.pitch = 1.37f;
    AudioVoiceSettings fast;
    fast.pitch = 2.5f;
    AudioVoiceSettings held;
    held.pitch = 0.0f;
    const Case cases[] = {{"one-shot", 0.41, {}},
                          {"looped, pitched", 0.23, looped},
                          {"fast one-shot", 0.7, fast},
                          {"held still", 0.1, held}};
    AudioSystemSettings mixedSettings;
    mixedSettings.output = AudioOutputKind::Null;
    AudioSystemSettings silentSettings;
    silentSettings.output = AudioOutputKind::Silent;
    AudioSystem mixed(mixedSettings);
    AudioSystem silent(silentSettings);
    EXPECT_FALSE(silent.hasDevice());
    std::vector<std::pair<AudioVoiceId, AudioVoiceId>> ids;
    for (const Case& c : cases) {
        AudioClipPtr clip = AudioTest::ConstantClip(0.2f, c.seconds, 44100);
        // In each pair the first id belongs to the mixed system and the second to the silent one;
        // the pairs keep the order of cases, so one index serves both.
        ids.emplace_back(mixed.mixer().Play(clip, c.settings), silent.mixer().Play(clip, c.settings));
    }
    // Ninety frames are 1.5 s, enough for the one-shots to end, at 0.41 s and 0.7 / 2.5 = 0.28 s,
    // and for the loop to wrap several times.
    for (int frame = 0; frame < 90; ++frame) {
        mixed.Update(1.0 / 60.0);
        silent.Update(1.0 / 60.0);
        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + ", frame " + std::to_string(frame));
            ASSERT_EQ(mixed.mixer().IsPlaying(ids[i].first), silent.mixer().IsPlaying(ids[i].second));
            // Compared exactly, with no tolerance: both clocks must come to the same double on
            // every frame.
            ASSERT_EQ(mixed.mixer().GetTime(ids[i].first), silent.mixer().GetTime(ids[i].second));
        }
    }
    EXPECT_FALSE(silent.mixer().IsPlaying(ids[0].second)) << "the one-shot ended";
    EXPECT_TRUE(silent.mixer().IsPlaying(ids[1].second)) << "the loop goes on";
    auto& mixedSink = dynamic_cast<NullAudioOutput&>(mixed.output());
    auto& silentSink = dynamic_cast<NullAudioOutput&>(silent.output());
    EXPECT_EQ(silentSink.framesSubmitted(), mixedSink.framesSubmitted());
    EXPECT_GT(mixedSink.peak(), 0.1f);
    EXPECT_EQ(silentSink.peak(), 0.0f) << "nothing was mixed";
}
