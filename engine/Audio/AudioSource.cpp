/*
 * Drives mixer voices on behalf of a scene object: one main voice for its clip and a list of
 * overlapping one-shots. The source keeps only voice ids, tied to the serial of the audio system
 * that issued them, and each use goes through Mixer or MixerForNewVoice, which check that serial.
 * Property setters change the stored settings alone; SyncAll walks the enabled sources and Sync
 * pushes settings and world position to their live voices. Disabling or destroying a source stops
 * its voices and unlinks it.
 */
#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Debug.h"

namespace Engine {

namespace {

// Enabled sources, for the per-frame sync: an intrusive list, so it holds no memory of its own
// and stays valid while objects are torn down at exit.
constinit AudioSource* g_firstEnabled = nullptr;

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

// Voice ids and list links are left out: a copy that shared them could stop the original's sounds
// or corrupt the list of enabled sources.
AudioSource::AudioSource(const AudioSource& other)
    : Clonable(other), _clip(other._clip), _settings(other._settings), _playOnAwake(other._playOnAwake) {}

AudioSource::~AudioSource() {
    Stop();
    Unregister();
}

void AudioSource::Register() {
    if (_registered) return;
    _nextEnabled = g_firstEnabled;
    if (g_firstEnabled != nullptr) g_firstEnabled->_prevEnabled = this;
    g_firstEnabled = this;
    _prevEnabled = nullptr;
    _registered = true;
}

void AudioSource::Unregister() {
    if (!_registered) return;
    if (_prevEnabled != nullptr) {
        _prevEnabled->_nextEnabled = _nextEnabled;
    } else {
        // With no previous link this is the head, so the list has to start at the next source.
        g_firstEnabled = _nextEnabled;
    }
    if (_nextEnabled != nullptr) _nextEnabled->_prevEnabled = _prevEnabled;
    _prevEnabled = _nextEnabled = nullptr;
    _registered = false;
}

void AudioSource::OnEnable() {
    Register();
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Unregister();
}

// Returns null unless the active system is the one that issued this source's ids. In another
// system the same index and generation could name somebody else's voice.
AudioMixer* AudioSource::Mixer() const {
    AudioSystem* system = AudioSystem::active();
    return system != nullptr && system->serial() == _systemSerial ? &system->mixer() : nullptr;
}

// Unlike Mixer, this adopts the active system, dropping old ids first, so call it only when about
// to start sounds.
AudioMixer* AudioSource::MixerForNewVoice() {
    AudioSystem* system = AudioSystem::active();
    if (system == nullptr) return nullptr;
    if (system->serial() != _systemSerial) {
        // Ids of an earlier system mean nothing to this one.
        _voice = {};
        _oneShots.clear();
        _systemSerial = system->serial();
    }
    return &system->mixer();
}

AudioVoiceSettings AudioSource::SettingsFor(float volumeScale) const {
    AudioVoiceSettings s = _settings;
    // The product is clamped, not the scale, so a scale above 1 can lift a quiet source: volume
    // 0.5 with scale 1.5 gives 0.75, and with scale 3 it gives 1.
    s.volume = std::clamp(_settings.volume * volumeScale, 0.0f, 1.0f);
    s.position = transform() != nullptr ? transform()->position() : Vector3::zero();
    return s;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("[Audio] Cannot play a disabled audio source", this);
        return;
    }
    AudioMixer* mixer = MixerForNewVoice();
    if (mixer == nullptr) return;  // No audio in this run.
    // After Pause, Play resumes (one-shots included) rather than starting over.
    const bool paused = mixer->IsPaused(_voice) ||
                        std::any_of(_oneShots.begin(), _oneShots.end(),
                                    [mixer](const OneShot& shot) { return mixer->IsPaused(shot.id); });
    // Comes before the clip check, so a source that has only paused one-shots can resume without a
    // clip of its own.
    if (paused) {
        UnPause();
        return;
    }
    if (!_clip) {
        Debug::LogWarning("[Audio] Audio source has no clip to play", this);
        return;
    }
    // Playing again restarts the clip instead of layering a second copy. Stopping an ended or
    // empty id does nothing.
    mixer->Stop(_voice);
    _voice = mixer->Play(_clip, SettingsFor(1.0f));
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("[Audio] PlayOneShot was called without a clip", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("[Audio] Cannot play a disabled audio source", this);
        return;
    }
    AudioMixer* mixer = MixerForNewVoice();
    if (mixer == nullptr) return;
    // NaN, infinite and negative scales become 0; the upper limit is left to SettingsFor.
    const float scale = std::max(0.0f, Finite(volumeScale, 0.0f));
    AudioVoiceSettings settings = SettingsFor(scale);
    settings.loop = false;
    AudioVoiceId id = mixer->Play(std::move(clip), settings);
    // The scale is kept beside the id so that Sync can work out the volume again when the source's
    // own volume changes. A refused voice has an invalid id and is not tracked.
    if (id.valid()) _oneShots.push_back({id, scale});
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = Mixer()) {
        mixer->Stop(_voice);
        for (const OneShot& shot : _oneShots) mixer->Stop(shot.id);
    }
    // The ids are dropped even without a mixer, since they can no longer be used.
    _voice = {};
    _oneShots.clear();
}

void AudioSource::Pause() {
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr) return;
    mixer->Pause(_voice);
    for (const OneShot& shot : _oneShots) mixer->Pause(shot.id);
}

void AudioSource::UnPause() {
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr) return;
    mixer->UnPause(_voice);
    for (const OneShot& shot : _oneShots) mixer->UnPause(shot.id);
}

bool AudioSource::isPlaying() const {
    const AudioMixer* mixer = Mixer();
    if (mixer == nullptr) return false;
    if (mixer->IsPlaying(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [mixer](const OneShot& shot) { return mixer->IsPlaying(shot.id); });
}

float AudioSource::time() const {
    const AudioMixer* mixer = Mixer();
    return mixer != nullptr ? static_cast<float>(mixer->GetTime(_voice)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioMixer* mixer = Mixer()) mixer->SetTime(_voice, seconds);
}

// Setting the same clip again leaves it playing. A different one stops the main voice but not the
// one-shots, and does not start by itself.
void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    if (AudioMixer* mixer = Mixer()) mixer->Stop(_voice);
    _voice = {};
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _settings.volume = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    _settings.pitch = std::clamp(Finite(pitch, 1.0f), 0.0f, AudioMixer::kMaxPitch);
}

void AudioSource::SetSpatialBlend(float blend) {
    _settings.spatialBlend = std::clamp(Finite(blend, 0.0f), 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float distance) {
    _settings.minDistance = std::max(Finite(distance, 1.0f), 0.01f);
    // Raising the minimum pushes the maximum up with it: with a maximum of 500, a minimum of 600
    // makes both 600. SetMaxDistance instead stops at the minimum.
    _settings.maxDistance = std::max(_settings.maxDistance, _settings.minDistance);
}

void AudioSource::SetMaxDistance(float distance) {
    _settings.maxDistance = std::max(Finite(distance, 500.0f), _settings.minDistance);
}

// Voices end inside the mixer without notice, so this is also where their ids are forgotten.
void AudioSource::Sync(AudioMixer& mixer) {
    if (_voice.valid()) {
        if (mixer.IsAlive(_voice)) {
            mixer.SetSettings(_voice, SettingsFor(1.0f));
        } else {
            _voice = {};
        }
    }
    std::erase_if(_oneShots, [&mixer](const OneShot& shot) { return !mixer.IsAlive(shot.id); });
    for (const OneShot& shot : _oneShots) {
        AudioVoiceSettings settings = SettingsFor(shot.volumeScale);
        // SettingsFor copies the source's loop flag, which would otherwise turn a running one-shot
        // into an endless sound.
        settings.loop = false;
        mixer.SetSettings(shot.id, settings);
    }
}

void AudioSource::SyncAll(AudioSystem& system) {
    for (AudioSource* source = g_firstEnabled; source != nullptr; source = source->_nextEnabled) {
        // Sources whose ids come from another system, or that have not yet tried to play in this
        // one, are skipped.
        if (source->_systemSerial == system.serial()) source->Sync(system.mixer());
    }
}

}  // namespace Engine
