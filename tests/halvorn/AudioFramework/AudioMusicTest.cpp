/*
 * Checks the music channel of AudioManager, which has its own switch, volume and source and stays
 * apart from the sounds. musicSource is null whenever no music plays, so it serves as the sign of
 * starting and stopping. At most one piece plays at a time.
 */
#include "AudioFixture.h"
#include "engine/Audio/AudioSource.h"

using namespace AudioFrameworkTest;

namespace {

class AudioMusicTest : public AudioFixture {};

TEST_F(AudioMusicTest, MusicPlaysOnlyWhileSwitchedOnAndStandsApartFromSounds) {
    AudioManager* audio = MakeManager();
    audio->TurnOnMusic(true);  // nothing was played before: nothing plays
    EXPECT_EQ(audio->musicSource(), nullptr);
    audio->TurnOffMusic();
    audio->PlayMusic("Theme");
    EXPECT_EQ(audio->musicSource(), nullptr);

    audio->TurnOnMusic(false);
    audio->SetMusicVolume(0.5f);
    audio->PlayMusic("Theme");
    Engine::AudioSource* music = audio->musicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    // Not a sound: no count, no throttle, untouched by StopAllSounds.
    EXPECT_EQ(audio->GetActiveCount("Theme"), 0);
    // Theme allows one instance and no second start in the same instant, so this would be refused
    // if the music had been counted or throttled as a sound.
    EXPECT_NE(audio->PlaySound("Theme"), -1);
    audio->StopAllSounds();
    EXPECT_TRUE(music->isPlaying());
    audio->SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);

    audio->TurnOffMusic();
    EXPECT_EQ(audio->musicSource(), nullptr);
    audio->TurnOnMusic(true);
    ASSERT_NE(audio->musicSource(), nullptr);
    EXPECT_TRUE(audio->musicSource()->isPlaying());
}

TEST_F(AudioMusicTest, ANewMusicReplacesTheOneThatPlays) {
    AudioManager* audio = MakeManager();
    audio->TurnOnMusic(false);
    audio->PlayMusic("Theme");
    audio->PlayMusic("Engine");
    EXPECT_EQ(audio->musicSource()->clip()->name(), "Engine");
    int playing = 0;
    // The search covers the pooled sources too, so a Theme left playing on an abandoned source
    // would make this 2.
    for (auto* source : Engine::GameObject::FindObjectsOfType<Engine::AudioSource>())
        playing += source->isPlaying();
    EXPECT_EQ(playing, 1);
    audio->StopMusic();
    EXPECT_EQ(audio->musicSource(), nullptr);
}

}  // namespace
