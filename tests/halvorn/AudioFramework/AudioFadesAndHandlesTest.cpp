/*
 * Exercises sounds after they have started: fades, pausing, pitch and volume by id, and the
 * AudioHandle that wraps a manager and an id. The tests start the looping "Engine" clip, which
 * does not end by itself, so a sound that disappears was released by the call under test. Time
 * moves only through Tick, at 0.02 s a frame, which lets a fade be checked part of the way
 * through. Ids and handles that no longer refer to a sound must be accepted and do nothing.
 */
#include "AudioFixture.h"
#include "Halvorn/AudioFramework/AudioHandle.h"
#include "engine/Audio/AudioSource.h"

using namespace AudioFrameworkTest;
using Halvorn::AudioFramework::AudioHandle;

namespace {

class AudioFadesAndHandlesTest : public AudioFixture {};

TEST_F(AudioFadesAndHandlesTest, FadesRunOnGameTime) {
    AudioManager* audio = MakeManager();
    int32_t loop = audio->PlaySound("Engine", 1.0f, true);  // base volume 0.6
    Engine::AudioSource* source = audio->GetSoundSource(loop);
    audio->FadeSoundIn(loop, 1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    // 25 frames are 0.5 s, half of the one-second fade, so the volume is half of 0.6. The 50
    // frames at time scale 0 add nothing, and 26 more bring the total to 1.02 s, one frame past
    // the end.
    Tick(25);
    EXPECT_NEAR(source->volume(), 0.3f, 0.01f);
    Engine::Time::SetTimeScale(0.0f);
    Tick(50);
    EXPECT_NEAR(source->volume(), 0.3f, 0.01f);
    Engine::Time::SetTimeScale(1.0f);
    Tick(26);
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);

    audio->FadeSoundOut(loop, 0.5f, true);
    // 0.2 s of a 0.5 s fade leaves 60 percent of 0.6, which is 0.36. After 16 more frames, 0.52 s
    // in all, the fade is over and its last argument, true, has the sound released.
    Tick(10);
    EXPECT_NEAR(source->volume(), 0.36f, 0.02f);
    EXPECT_TRUE(audio->IsSoundPlaying(loop));
    Tick(16);
    EXPECT_FALSE(audio->IsSoundPlaying(loop));
}

TEST_F(AudioFadesAndHandlesTest, AFadeOfZeroSecondsActsAtOnce) {
    AudioManager* audio = MakeManager();
    int32_t loop = audio->PlaySound("Engine", 1.0f, true);
    Engine::AudioSource* source = audio->GetSoundSource(loop);
    // With false the sound is silent but still playing and still holds its id; the second call,
    // with true, ends it.
    audio->FadeSoundOut(loop, 0.0f, false);
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_TRUE(audio->IsSoundPlaying(loop));
    audio->FadeSoundOut(loop, 0.0f, true);
    EXPECT_FALSE(audio->IsSoundPlaying(loop));
}

TEST_F(AudioFadesAndHandlesTest, SwitchingSoundsOffDuringAFadeReleasesTheSound) {
    AudioManager* audio = MakeManager();
    int32_t loop = audio->PlaySound("Engine", 1.0f, true);
    audio->FadeSoundOut(loop, 1.0f, true);
    Tick(5);
    audio->TurnOffSounds();
    EXPECT_FALSE(audio->IsSoundPlaying(loop));
    audio->TurnOnSounds();
    // 1.2 s is longer than what was left of the fade. If the fade had survived the switch it would
    // finish here, and it must neither revive the sound nor release it a second time.
    Tick(60);
    EXPECT_FALSE(audio->IsSoundPlaying(loop));
    EXPECT_EQ(audio->GetActiveCount("Engine"), 0);
}

TEST_F(AudioFadesAndHandlesTest, InvalidAndStaleIdsAreHarmless) {
    AudioManager* audio = MakeManager();
    int32_t loop = audio->PlaySound("Engine", 1.0f, true);
    audio->StopSound(loop);
    // The three kinds of dead id: the value a refused PlaySound returns, a sound already stopped,
    // and a number not handed out in this test. The 60 frames after the loop outlast the
    // one-second fades, in case one had been started.
    for (int32_t id : {-1, loop, 999}) {
        audio->StopSound(id);
        audio->PauseSound(id);
        audio->ResumeSound(id);
        audio->SetSoundPitch(id, 2.0f);
        audio->SetSoundInstanceVolume(id, 0.5f);
        audio->FadeSoundIn(id, 1.0f);
        audio->FadeSoundOut(id, 1.0f, true);
        EXPECT_FALSE(audio->IsSoundPlaying(id));
    }
    Tick(60);
    EXPECT_EQ(audio->GetActiveCount("Engine"), 0);
    // A new sound never takes an old id, even on the same pooled source.
    EXPECT_GT(audio->PlaySound("Engine", 1.0f, true), loop);
}

TEST_F(AudioFadesAndHandlesTest, PauseResumePitchAndVolumeActOnTheOneSound) {
    AudioManager* audio = MakeManager();
    int32_t a = audio->PlaySound("Engine", 1.0f, true);
    // The clip allows two instances at once, so both start, and b shows that calls on a leave its
    // neighbour alone.
    int32_t b = audio->PlaySound("Engine", 1.0f, true);
    audio->PauseSound(a);
    EXPECT_FALSE(audio->GetSoundSource(a)->isPlaying());
    EXPECT_TRUE(audio->GetSoundSource(b)->isPlaying());
    audio->ResumeSound(a);
    EXPECT_TRUE(audio->GetSoundSource(a)->isPlaying());
    audio->SetSoundPitch(a, 2.0f);
    // The instance volume replaces the base volume and does not scale it: the result is 0.25, not
    // 0.25 times 0.6.
    audio->SetSoundInstanceVolume(a, 0.25f);
    EXPECT_FLOAT_EQ(audio->GetSoundSource(a)->pitch(), 2.0f);
    EXPECT_FLOAT_EQ(audio->GetSoundSource(a)->volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->GetSoundSource(b)->volume(), 0.6f);
    // A fade-in still goes to the base volume recorded at the start.
    audio->FadeSoundIn(a, 0.0f);
    EXPECT_FLOAT_EQ(audio->GetSoundSource(a)->volume(), 0.6f);
}

TEST_F(AudioFadesAndHandlesTest, HandlesBecomeInvalidAfterStopOrFadeOut) {
    AudioManager* audio = MakeManager();
    AudioHandle none;
    EXPECT_FALSE(none.IsValid());
    none.Stop();
    none.FadeOutAndDestroy(1.0f);
    AudioHandle refused(audio, -1);
    EXPECT_FALSE(refused.IsValid());
    refused.SetPitch(2.0f);

    int32_t id = audio->PlaySound("Engine", 1.0f, true);
    AudioHandle handle(audio, id);
    EXPECT_TRUE(handle.IsValid());
    handle.SetPitch(1.5f);
    EXPECT_FLOAT_EQ(audio->GetSoundSource(id)->pitch(), 1.5f);
    handle.Stop();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.soundId(), -1);
    EXPECT_FALSE(audio->IsSoundPlaying(id));
    handle.Stop();

    int32_t faded = audio->PlaySound("Engine", 1.0f, true);
    AudioHandle fading(audio, faded);
    // The handle lets go at once, while the sound plays on until the fade ends. 0.2 s is 10
    // frames, and 12 leave some room.
    fading.FadeOutAndDestroy(0.2f);
    EXPECT_FALSE(fading.IsValid());
    EXPECT_TRUE(audio->IsSoundPlaying(faded));
    Tick(12);
    EXPECT_FALSE(audio->IsSoundPlaying(faded));
}

TEST_F(AudioFadesAndHandlesTest, AHandleOutlivingItsManagerIsInvalid) {
    AudioManager* audio = MakeManager();
    AudioHandle handle(audio, audio->PlaySound("Engine", 1.0f, true));
    // The handle was built from a plain manager pointer, yet it must notice that the manager is
    // gone: FadeIn and Stop below may not reach the destroyed object.
    Engine::Object::DestroyImmediate(audio->gameObject());
    EXPECT_FALSE(handle.IsValid());
    handle.FadeIn(1.0f);
    handle.Stop();
}

}  // namespace
