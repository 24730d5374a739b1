#include "engine/Audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Debug.h"

namespace Engine {

namespace {

struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
    bool warnedSeveral = false;
    std::vector<AudioListener*> enabled;  // In enabling order; the last one is heard.
};

ListenerState& State() {
    static ListenerState state;
    return state;
}

}  // namespace

AudioListener::~AudioListener() {
    Unregister();
}

float AudioListener::volume() {
    return State().volume;
}

void AudioListener::SetVolume(float volume) {
    State().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool AudioListener::pause() {
    return State().paused;
}

void AudioListener::SetPause(bool paused) {
    State().paused = paused;
}

AudioListener* AudioListener::active() {
    const auto& enabled = State().enabled;
    return enabled.empty() ? nullptr : enabled.back();
}

void AudioListener::ResetStatics() {
    ListenerState& s = State();
    s.volume = 1.0f;
    s.paused = false;
    s.warnedSeveral = false;
}

void AudioListener::OnEnable() {
    ListenerState& s = State();
    Unregister();
    s.enabled.push_back(this);
    if (s.enabled.size() > 1 && !s.warnedSeveral) {
        Debug::LogWarning("[Audio] There are " + std::to_string(s.enabled.size()) +
                              " audio listeners enabled; only the last one enabled is heard",
                          this);
        s.warnedSeveral = true;
    }
}

void AudioListener::OnDisable() {
    Unregister();
}

void AudioListener::Unregister() {
    std::erase(State().enabled, this);
}

void AudioListener::Sync(AudioSystem& system) {
    AudioMixer& mixer = system.mixer();
    mixer.SetListenerVolume(volume());
    mixer.SetListenerPaused(pause());
    AudioListenerPose pose;
    if (AudioListener* listener = active(); listener != nullptr && listener->transform() != nullptr) {
        pose.position = listener->transform()->position();
        pose.rotation = listener->transform()->rotation();
    }
    mixer.SetListenerPose(pose);
}

}  // namespace Engine
