/*
 * Mixes the active voices into stereo and hands out ids that stop matching once their voice ends.
 * Play fills a slot, the setters change its sanitized settings, and Render or Advance moves it on
 * through MixVoice, which releases it at the clip's end. Both share that one template, so playback
 * positions agree whether or not samples are produced. Gains are worked out once per block from
 * the voice settings and the listener state, then ramped across the block.
 */
#include "engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Audio/AudioSpatializer.h"
#include "engine/Core/Debug.h"

namespace Engine {

namespace {

float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

// std::clamp and std::max do not reliably replace NaN, so it is handled first. minDistance has to
// be settled before maxDistance, which is raised to it: 5 and 2 become 5 and 5.
AudioVoiceSettings Sanitized(AudioVoiceSettings s) {
    s.volume = Clamp01(s.volume);
    s.pitch = std::isnan(s.pitch) ? 1.0f : std::clamp(s.pitch, 0.0f, AudioMixer::kMaxPitch);
    s.spatialBlend = Clamp01(s.spatialBlend);
    if (std::isnan(s.minDistance)) s.minDistance = 1.0f;
    if (std::isnan(s.maxDistance)) s.maxDistance = 500.0f;
    s.minDistance = std::max(s.minDistance, 0.01f);
    s.maxDistance = std::max(s.maxDistance, s.minDistance);
    return s;
}

// Linear up to the knee, then a tanh shoulder that meets 1 smoothly: loud peaks round off
// instead of clipping hard.
float SoftClip(float x) {
    constexpr float kKnee = 0.75f;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    // The shoulder has slope 1 at the knee, so it joins the straight part without a corner. An
    // input of 1 gives 0.75 + 0.25 * tanh(1), about 0.94.
    float shaped = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -shaped : shaped;
}

}  // namespace

// Where asserts are compiled out, an out-of-range rate is clamped instead.
AudioMixer::AudioMixer(int sampleRate) : _sampleRate(std::clamp(sampleRate, 8000, 192000)) {
    assert(sampleRate == _sampleRate && "mixer sample rate out of range");
    _voices.reserve(kMaxVoices);  // Never reallocates: settings pointers stay valid.
}

// Slots are reused, so the index alone is not enough: the generation must match too. A stale id
// finds nothing, which turns the calls built on this into no-ops or default results, even when a
// new voice occupies the slot.
AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) {
    if (!id.valid() || id.index >= _voices.size()) return nullptr;
    Voice& v = _voices[id.index];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

AudioVoiceId AudioMixer::Play(AudioClipPtr clip, const AudioVoiceSettings& settings) {
    if (!clip) return {};
    std::uint32_t index;
    // Freed slots are taken before the vector grows, and it grows no further than the capacity
    // reserved by the constructor.
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else if (_voices.size() < static_cast<std::size_t>(kMaxVoices)) {
        index = static_cast<std::uint32_t>(_voices.size());
        _voices.emplace_back();
    } else {
        if (!_warnedFull) {
            Debug::LogWarning("[Audio] All " + std::to_string(kMaxVoices) + " voices are busy; \"" +
                              clip->name() + "\" is not played");
            _warnedFull = true;
        }
        return {};
    }
    Voice& v = _voices[index];
    v.active = true;
    v.paused = false;
    v.fresh = true;
    v.clip = std::move(clip);
    v.settings = Sanitized(settings);
    v.position = 0.0;
    ++_activeCount;
    return {index, v.generation};
}

// The voice must be active and an element of _voices: its index comes from pointer arithmetic, and
// a second release would list the slot as free twice. Changing the generation here invalidates the
// ids already handed out. _voices itself keeps its size, so loops over it may release voices as
// they go.
void AudioMixer::Release(Voice& voice) {
    voice.active = false;
    voice.clip.reset();
    // Generation 0 marks the invalid id, so skip it on wrap-around.
    if (++voice.generation == 0) voice.generation = 1;
    _free.push_back(static_cast<std::uint32_t>(&voice - _voices.data()));
    --_activeCount;
}

void AudioMixer::Stop(AudioVoiceId id) {
    if (Voice* v = Find(id)) Release(*v);
}

void AudioMixer::StopAll() {
    for (Voice& v : _voices) {
        if (v.active) Release(v);
    }
}

void AudioMixer::Pause(AudioVoiceId id) {
    if (Voice* v = Find(id)) v->paused = true;
}

void AudioMixer::UnPause(AudioVoiceId id) {
    if (Voice* v = Find(id)) v->paused = false;
}

bool AudioMixer::IsPlaying(AudioVoiceId id) const {
    const Voice* v = Find(id);
    return v != nullptr && !v->paused;
}

bool AudioMixer::IsAlive(AudioVoiceId id) const {
    return Find(id) != nullptr;
}

bool AudioMixer::IsPaused(AudioVoiceId id) const {
    const Voice* v = Find(id);
    return v != nullptr && v->paused;
}

double AudioMixer::GetTime(AudioVoiceId id) const {
    const Voice* v = Find(id);
    return v != nullptr ? v->position / v->clip->frequency() : 0.0;
}

void AudioMixer::SetTime(AudioVoiceId id, double seconds) {
    Voice* v = Find(id);
    if (v == nullptr || std::isnan(seconds)) return;
    const double frames = v->clip->samples();
    double pos = std::max(0.0, seconds) * v->clip->frequency();
    // The frame test keeps fmod from dividing by zero on an empty clip. In a looping clip of 96000
    // frames at 48000 Hz, 5 seconds is frame 240000, which wraps to 48000, or 1 second in.
    if (v->settings.loop && frames > 0.0) {
        pos = std::fmod(pos, frames);
    } else {
        pos = std::min(pos, frames);  // At the very end: the next Render ends the voice.
    }
    v->position = pos;
}

const AudioClip* AudioMixer::GetClip(AudioVoiceId id) const {
    const Voice* v = Find(id);
    return v != nullptr ? v->clip.get() : nullptr;
}

const AudioVoiceSettings* AudioMixer::GetSettings(AudioVoiceId id) const {
    const Voice* v = Find(id);
    return v != nullptr ? &v->settings : nullptr;
}

void AudioMixer::SetSettings(AudioVoiceId id, const AudioVoiceSettings& settings) {
    if (Voice* v = Find(id)) v->settings = Sanitized(settings);
}

void AudioMixer::SetVolume(AudioVoiceId id, float volume) {
    if (Voice* v = Find(id)) v->settings.volume = Clamp01(volume);
}

void AudioMixer::SetPitch(AudioVoiceId id, float pitch) {
    if (Voice* v = Find(id)) {
        v->settings.pitch = pitch;
        v->settings = Sanitized(v->settings);
    }
}

void AudioMixer::SetLoop(AudioVoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->settings.loop = loop;
}

void AudioMixer::SetPosition(AudioVoiceId id, Vector3 position) {
    if (Voice* v = Find(id)) v->settings.position = position;
}

void AudioMixer::SetListenerVolume(float volume) {
    _listenerVolume = Clamp01(volume);
}

AudioMixer::Gains AudioMixer::TargetGains(const Voice& voice) const {
    const AudioVoiceSettings& s = voice.settings;
    const float volume = s.volume * _listenerVolume;
    const float flat = 1.0f - s.spatialBlend;
    // The flat part keeps left in left and right in right, scaled by whatever the blend leaves
    // over.
    Gains g{flat, 0.0f, 0.0f, flat};
    if (s.spatialBlend > 0.0f) {
        float distance = Vector3::Distance(_listener.position, s.position);
        float attenuation =
            AudioSpatializer::DistanceGain(distance, s.minDistance, s.maxDistance, s.rolloffMode);
        float left = 1.0f;
        float right = 1.0f;
        AudioSpatializer::PanGains(AudioSpatializer::Pan(_listener, s.position), left, right);
        // The positional part hears the clip as mono: stereo clips are folded to the centre first.
        float share = s.spatialBlend * attenuation * 0.5f;
        // Both inputs feed each ear equally, which is the mono fold; the 0.5 in share averages
        // them. Fully positional with attenuation 0.5 and both pan gains 1, all four gains are
        // 0.25, so an input of x in both channels comes out as 0.5x.
        g.ll += share * left;
        g.lr += share * left;
        g.rl += share * right;
        g.rr += share * right;
    }
    g.ll *= volume;
    g.lr *= volume;
    g.rl *= volume;
    g.rr *= volume;
    return g;
}

AudioMixer::EarGains AudioMixer::GetEarGains(AudioVoiceId id) const {
    const Voice* v = Find(id);
    if (v == nullptr) return {};
    Gains g = TargetGains(*v);
    // A centred mono input puts the same value in both channels, so an ear's gain is the sum of
    // its two coefficients.
    return {g.ll + g.lr, g.rl + g.rr};
}

void AudioMixer::Render(std::span<float> out) {
    assert(out.size() % kChannels == 0);
    std::fill(out.begin(), out.end(), 0.0f);
    const int frames = static_cast<int>(out.size() / kChannels);
    // MixVoice divides by the frame count, so an empty block must stop here.
    if (frames == 0) return;
    for (Voice& v : _voices) {
        if (!v.active || v.paused) continue;
        if (_listenerPaused && !v.settings.ignoreListenerPause) continue;
        MixVoice<true>(v, out, frames);
    }
    // Clipping comes after the sum, because several voices within range can still add up to more
    // than 1.
    for (float& s : out) s = SoftClip(s);
}

void AudioMixer::Advance(int frames) {
    if (frames <= 0) return;
    for (Voice& v : _voices) {
        if (!v.active || v.paused) continue;
        if (_listenerPaused && !v.settings.ignoreListenerPause) continue;
        MixVoice<false>(v, {}, frames);
    }
}

// Needs frames > 0. The voice may be released on return, so callers must not go on using it as a
// live one.
template <bool Mix>
void AudioMixer::MixVoice(Voice& voice, std::span<float> out, int frames) {
    const AudioClip& clip = *voice.clip;
    const int clipFrames = clip.samples();
    // An empty clip ends even when looping: there is no frame to read, and wrapping would divide
    // by zero.
    if (clipFrames == 0) {
        Release(voice);
        return;
    }
    const bool loop = voice.settings.loop;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mixer moves 0.91875
    // each time. At pitch 0 the position stands still, so the voice holds one point of the clip
    // and does not reach its end.
    const double step = voice.settings.pitch * clip.frequency() / static_cast<double>(_sampleRate);

    // Gains ramp across the block from where the last block left them, so volume steps, fades
    // and moving sources do not click.
    const Gains target = TargetGains(voice);
    const Gains start = voice.fresh ? target : voice.applied;
    voice.fresh = false;
    const float inv = 1.0f / static_cast<float>(frames);
    const Gains delta{(target.ll - start.ll) * inv, (target.lr - start.lr) * inv,
                      (target.rl - start.rl) * inv, (target.rr - start.rr) * inv};

    const std::span<const float> data = clip.data();
    const int channels = clip.channels();
    // For a mono clip the offset is 0, so both inputs read the same sample.
    const int rightOffset = channels > 1 ? 1 : 0;
    double pos = voice.position;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
        // Tested before any read, because SetTime can park a voice exactly at the end, and the
        // last block of a loop can leave it beyond.
        if (pos >= clipFrames) {
            if (!loop) {
                ended = true;
                break;
            }
            // A step can be longer than a short clip, so subtracting one length might not be
            // enough: position 250 in a 100-frame clip wraps to 50.
            pos = std::fmod(pos, static_cast<double>(clipFrames));
        }
        if constexpr (Mix) {
            // Position 10.25 reads frame 10 and moves a quarter of the way towards frame 11.
            const int i0 = static_cast<int>(pos);
            const float frac = static_cast<float>(pos - i0);
            int i1 = i0 + 1;
            bool hasNext = true;
            // After the last frame a loop interpolates towards frame 0, which keeps the seam
            // smooth, while a one-shot interpolates towards silence.
            if (i1 >= clipFrames) {
                if (loop) {
                    i1 = 0;
                } else {
                    hasNext = false;
                }
            }
            const std::size_t a = static_cast<std::size_t>(i0) * channels;
            const std::size_t b = static_cast<std::size_t>(i1) * channels;
            const float l0 = data[a];
            const float r0 = data[a + rightOffset];
            const float l1 = hasNext ? data[b] : 0.0f;
            const float r1 = hasNext ? data[b + rightOffset] : 0.0f;
            const float inL = l0 + (l1 - l0) * frac;
            const float inR = r0 + (r1 - r0) * frac;

            const float t = static_cast<float>(i);
            // The first frame uses the start gains and the last falls one delta short of the
            // target, which is where the next block begins.
            const float ll = start.ll + delta.ll * t;
            const float lr = start.lr + delta.lr * t;
            const float rl = start.rl + delta.rl * t;
            const float rr = start.rr + delta.rr * t;
            out[static_cast<std::size_t>(i) * 2] += ll * inL + lr * inR;
            out[static_cast<std::size_t>(i) * 2 + 1] += rl * inL + rr * inR;
        }
        pos += step;
    }
    // Catches a clip that runs out exactly with the block, so the voice reads as ended now and not
    // one block later.
    if (!ended && !loop && pos >= clipFrames) ended = true;
    if (ended) {
        Release(voice);
        return;
    }
    voice.position = pos;
    // Stored by Advance as well, so a later Render ramps from current gains and not from those of
    // the last audible block.
    voice.applied = target;
}

}  // namespace Engine
