/*
 * Both start forms funnel into Start, which takes a new id and sets the neighbouring source
 * playing; Clear undoes this when the object goes back to idle.
 */
#include "Halvorn/AudioFramework/AudioComponent.h"

#include "Halvorn/Utility/IdGeneration/IdGenerator.h"

namespace Halvorn::AudioFramework {

int32_t AudioComponent::InitOneShot(const AudioData& data, float pitch, float volumeFactor) {
    return Start(data, pitch, volumeFactor, false);
}

int32_t AudioComponent::InitLoop(const AudioData& data, float pitch, float volumeFactor) {
    return Start(data, pitch, volumeFactor, true);
}

int32_t AudioComponent::Start(const AudioData& data, float pitch, float volumeFactor, bool loop) {
    Id = Utility::IdGeneration::IdGenerator::GetNewId();
    audioData = data;
    Engine::AudioSource* source = audioSource();
    // The id is already taken here, so a component without a source still returns a fresh id.
    if (source == nullptr) return Id;
    source->SetVolume(data.Volume * volumeFactor);
    source->SetLoop(loop);
    source->SetPitch(pitch);
    // With Volume 0.8 and volumeFactor 0.5 this records 0.4, the level a later fade-in climbs to.
    baseVolume = source->volume();
    source->SetClip(data.Clip);
    source->Play();
    return Id;
}

void AudioComponent::Clear() {
    if (Engine::AudioSource* source = audioSource()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    audioData.reset();
    Id = -1;
}

}  // namespace Halvorn::AudioFramework
