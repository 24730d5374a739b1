#pragma once
// Our software mixer: a fixed-capacity set of voices, each playing one clip once or looped with
// its own volume, pitch (linear-interpolation resampling) and spatial settings, summed in float
// into interleaved stereo at the output rate, then soft-clipped into [-1, 1].
//
// The mixer is a plain main-thread object. Playback only advances inside Render, so whoever
// pulls the samples (the device output, or the null sink driven by frame time) is the clock:
// positions, isPlaying and voice ends behave the same with or without a sound card. Voices end by
// themselves (one-shots at the clip's end) and their ids then read as not playing for good.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioVoice.h"

namespace Engine {

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kDefaultSampleRate = 48000;
    /// Voices beyond this are refused (logged once per mixer) to bound the mixing work.
    static constexpr int kMaxVoices = 256;
    /// Highest pitch accepted; higher values are clamped.
    static constexpr float kMaxPitch = 10.0f;

    explicit AudioMixer(int sampleRate = kDefaultSampleRate);

    int sampleRate() const { return _sampleRate; }

    // --- voices --------------------------------------------------------------------------------

    /// Starts clip from its beginning; an invalid id when clip is null or every voice is busy.
    AudioVoiceId Play(AudioClipPtr clip, const AudioVoiceSettings& settings);
    /// Ends the voice at once; its id reads as not playing from now on.
    void Stop(AudioVoiceId id);
    void StopAll();
    /// Holds the voice where it is until UnPause.
    void Pause(AudioVoiceId id);
    void UnPause(AudioVoiceId id);

    /// Started, not yet ended or stopped, and not paused (the listener's pause does not count).
    bool IsPlaying(AudioVoiceId id) const;
    /// Started and not yet ended or stopped; true while paused.
    bool IsAlive(AudioVoiceId id) const;
    bool IsPaused(AudioVoiceId id) const;
    /// Seconds into the clip (at the clip's own rate); 0 for an ended voice.
    double GetTime(AudioVoiceId id) const;
    /// Moves the voice to seconds into its clip (clamped into the clip; wrapped when looping).
    void SetTime(AudioVoiceId id, double seconds);
    /// The clip the voice plays, or null.
    const AudioClip* GetClip(AudioVoiceId id) const;

    /// The voice's settings, or null when the id does not name a live voice.
    const AudioVoiceSettings* GetSettings(AudioVoiceId id) const;
    /// Replaces the voice's settings (takes effect at the next Render, without clicks).
    void SetSettings(AudioVoiceId id, const AudioVoiceSettings& settings);
    void SetVolume(AudioVoiceId id, float volume);
    void SetPitch(AudioVoiceId id, float pitch);
    void SetLoop(AudioVoiceId id, bool loop);
    void SetPosition(AudioVoiceId id, Vector3 position);

    int activeVoiceCount() const { return _activeCount; }

    // --- listener ------------------------------------------------------------------------------

    void SetListenerPose(const AudioListenerPose& pose) { _listener = pose; }
    const AudioListenerPose& listenerPose() const { return _listener; }
    /// Overall volume 0..1 applied to every voice.
    void SetListenerVolume(float volume);
    float listenerVolume() const { return _listenerVolume; }
    /// Holds every voice still (except those ignoring the listener's pause).
    void SetListenerPaused(bool paused) { _listenerPaused = paused; }
    bool listenerPaused() const { return _listenerPaused; }

    // --- output --------------------------------------------------------------------------------

    /// Overwrites out (interleaved stereo; its size must be even) with the next frames of the
    /// mix and advances every running voice by that many frames.
    void Render(std::span<float> out);
    /// Advances every running voice by frames exactly as Render would (same positions, loops and
    /// ends) without producing samples: for an output nobody listens to.
    void Advance(int frames);

    /// Gains of one voice as the mix would apply them now: left and right output for a centred
    /// mono input. Exposed for tests and debug pages.
    struct EarGains {
        float left = 0.0f;
        float right = 0.0f;
    };
    EarGains GetEarGains(AudioVoiceId id) const;

private:
    // out.left = ll * in.left + lr * in.right; out.right = rl * in.left + rr * in.right.
    struct Gains {
        float ll = 0.0f, lr = 0.0f, rl = 0.0f, rr = 0.0f;
    };
    struct Voice {
        std::uint32_t generation = 1;
        bool active = false;
        bool paused = false;
        bool fresh = true;  // No gains applied yet: start at the target, no ramp.
        AudioClipPtr clip;
        AudioVoiceSettings settings;
        double position = 0.0;  // In clip frames.
        Gains applied;          // Gains at the end of the last block, ramped from.
    };

    Voice* Find(AudioVoiceId id);
    const Voice* Find(AudioVoiceId id) const;
    void Release(Voice& voice);
    Gains TargetGains(const Voice& voice) const;
    /// Plays the voice on by frames; Mix adds its samples into out, otherwise only the playback
    /// moves (out is not touched).
    template <bool Mix>
    void MixVoice(Voice& voice, std::span<float> out, int frames);

    int _sampleRate;
    std::vector<Voice> _voices;
    std::vector<std::uint32_t> _free;
    int _activeCount = 0;
    bool _warnedFull = false;
    AudioListenerPose _listener;
    float _listenerVolume = 1.0f;
    bool _listenerPaused = false;
};

}  // namespace Engine
