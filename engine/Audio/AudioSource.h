#pragma once
// AudioSource: plays clips from its game object's position through the active AudioSystem.
// One main voice (Play: the clip, looped or once) plus any number of fire-and-forget one-shots
// (PlayOneShot), all stopped, paused and resumed together. The audio system's frame update pushes
// the source's settings and world position to its voices each frame, after LateUpdate.
//
// Playback runs on real time (the time scale does not slow it); AudioListener::SetPause holds it.
// Disabling the source or deactivating its object stops it; with playOnAwake it plays again when
// enabled. A clone copies the settings and the clip, never the playback.

#include <cstdint>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioVoice.h"
#include "engine/Core/Behaviour.h"

namespace Engine {

class AudioMixer;
class AudioSystem;

class AudioSource : public Clonable<AudioSource, Behaviour> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // --- playback ------------------------------------------------------------------------------

    /// Plays clip from its start (a new main voice), or, when something of the source is paused,
    /// resumes everything instead. Refused with a warning while the source is disabled or has no
    /// clip.
    void Play();
    /// Plays clip once more on top of whatever plays, at volume x volumeScale; not looped and not
    /// affected by later Play calls, but stopped, paused and resumed with the source.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    /// Stops the main voice and every one-shot at once.
    void Stop();
    /// Holds every voice where it is; isPlaying reads false until UnPause (or Play).
    void Pause();
    void UnPause();

    /// The main voice or a one-shot is sounding (started, not ended, not paused).
    bool isPlaying() const;
    /// Seconds into the main voice's clip; 0 when it does not play.
    float time() const;
    /// Moves the main voice to seconds into its clip.
    void SetTime(float seconds);

    // --- settings ------------------------------------------------------------------------------

    const AudioClipPtr& clip() const { return _clip; }
    /// A different clip stops the main voice (one-shots play on).
    void SetClip(AudioClipPtr clip);
    /// 0..1.
    float volume() const { return _settings.volume; }
    void SetVolume(float volume);
    /// Playback rate: 2 is an octave up and twice as fast; 0..10.
    float pitch() const { return _settings.pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _settings.loop; }
    void SetLoop(bool loop) { _settings.loop = loop; }
    /// 0 flat (2D), 1 fully positional (3D).
    float spatialBlend() const { return _settings.spatialBlend; }
    void SetSpatialBlend(float blend);
    /// World units: full volume within minDistance; the rolloff curve ends at maxDistance.
    float minDistance() const { return _settings.minDistance; }
    void SetMinDistance(float distance);
    float maxDistance() const { return _settings.maxDistance; }
    void SetMaxDistance(float distance);
    AudioRolloffMode rolloffMode() const { return _settings.rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _settings.rolloffMode = mode; }
    /// Plays clip when enabled (default true).
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    /// Keeps playing while AudioListener::pause() is set.
    bool ignoreListenerPause() const { return _settings.ignoreListenerPause; }
    void SetIgnoreListenerPause(bool value) { _settings.ignoreListenerPause = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        AudioVoiceId id;
        float volumeScale = 1.0f;
    };

    /// Pushes settings and position of every enabled source to its voices; drops ended one-shots.
    static void SyncAll(AudioSystem& system);
    void Sync(AudioMixer& mixer);
    /// The mixer the voices live in, or null when the system that made them has gone.
    AudioMixer* Mixer() const;
    /// The active system's mixer for a new voice; forgets voices of a system that has gone.
    AudioMixer* MixerForNewVoice();
    AudioVoiceSettings SettingsFor(float volumeScale) const;
    void Register();
    void Unregister();

    AudioClipPtr _clip;
    AudioVoiceSettings _settings;
    bool _playOnAwake = true;

    AudioVoiceId _voice;
    std::vector<OneShot> _oneShots;
    std::uint64_t _systemSerial = 0;  // Which AudioSystem the voice ids belong to.
    // Links of the list of enabled sources (non-owning).
    AudioSource* _prevEnabled = nullptr;
    AudioSource* _nextEnabled = nullptr;
    bool _registered = false;
};

}  // namespace Engine
