/*
 * Forwards each operation with the stored id to the manager, provided the manager still exists and
 * the id is not negative.
 */
#include "Halvorn/AudioFramework/AudioHandle.h"

#include "Halvorn/AudioFramework/AudioManager.h"

namespace Halvorn::AudioFramework {

AudioHandle::AudioHandle(AudioManager* audioManager, int32_t soundId)
    : _audioManager(audioManager), _soundId(soundId) {}

// Does not ask whether the sound still plays: after a one-shot has ended this can remain true, and
// the manager then ignores the id.
bool AudioHandle::IsValid() const {
    return _audioManager && _soundId >= 0;
}

AudioManager* AudioHandle::Manager() const {
    return _soundId >= 0 ? _audioManager.get() : nullptr;
}

void AudioHandle::SetPitch(float pitch) {
    if (AudioManager* manager = Manager()) manager->SetSoundPitch(_soundId, pitch);
}

void AudioHandle::FadeIn(float seconds) {
    if (AudioManager* manager = Manager()) manager->FadeSoundIn(_soundId, seconds);
}

void AudioHandle::FadeOutAndDestroy(float seconds) {
    if (AudioManager* manager = Manager()) manager->FadeSoundOut(_soundId, seconds, true);
    // The id is dropped at once while the fade runs on in the manager, so this handle can no
    // longer alter it.
    _soundId = -1;
}

void AudioHandle::Stop() {
    if (AudioManager* manager = Manager()) manager->StopSound(_soundId);
    _soundId = -1;
}

}  // namespace Halvorn::AudioFramework
