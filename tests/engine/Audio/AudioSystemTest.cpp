#include <gtest/gtest.h>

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
