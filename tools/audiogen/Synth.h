#pragma once
// Small synthesis kit for the clip generator: a seeded random source, oscillators, noise
// colours, filters, envelopes and buffer helpers. Everything is deterministic for a given seed
// (no library distributions, whose output differs between standard libraries).

#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace AudioGen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

/// splitmix64 seeding an xorshift64* stream.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t Next();
    /// [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    /// [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint64_t _state;
};

/// FNV-1a of a name: each clip gets its own stream.
std::uint64_t HashName(std::string_view name);

/// Interleaved samples; mono unless channels is 2.
struct Sound {
    int channels = 1;
    std::vector<float> samples;

    int frames() const { return static_cast<int>(samples.size()) / channels; }
    float& at(int frame, int channel = 0) {
        return samples[static_cast<std::size_t>(frame) * channels + channel];
    }
};

/// A mono sound of the given length whose sample i is fn(t seconds, i).
Sound Render(double seconds, const std::function<double(double, int)>& fn);
/// A stereo sound from two mono ones of equal length.
Sound Stereo(const Sound& left, const Sound& right);
/// Adds src (same channel count) into dst starting at offset seconds, scaled by gain; dst grows
/// when src runs past its end.
void MixInto(Sound& dst, const Sound& src, double offsetSeconds, double gain);
/// Scales so the largest absolute sample is peak.
void Normalize(Sound& sound, double peak);
/// Short linear fades at both ends so a one-shot starts and stops without a click.
void FadeEdges(Sound& sound, double inSeconds, double outSeconds);
/// Makes a seamless loop of loopSeconds from a sound rendered loopSeconds + crossfade long: the
/// extra tail is crossfaded (equal power) over the head, so the last frame flows into the first.
Sound MakeLoop(const Sound& longer, double loopSeconds, double crossfadeSeconds);

/// Phase accumulator in cycles; Advance returns the phase before stepping.
struct Phase {
    double value = 0.0;
    double Advance(double frequency) {
        double v = value;
        value += frequency / kRate;
        value -= std::floor(value);
        return v;
    }
};

inline double Sine(double phase) {
    return std::sin(kTwoPi * phase);
}
inline double Triangle(double phase) {
    return 1.0 - 4.0 * std::fabs(phase - 0.5);
}

/// Band-limited saw and square (polyBLEP), so bright tones do not alias.
struct SawOsc {
    Phase phase;
    double Next(double frequency);
};
struct SquareOsc {
    Phase phase;
    double Next(double frequency, double duty = 0.5);
};

/// Pink noise (Paul Kellet's filter on white noise), about unit peak.
struct PinkNoise {
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    double Next(Rng& rng);
};
/// Brown (integrated, leaky) noise, about unit peak.
struct BrownNoise {
    double last = 0.0;
    double Next(Rng& rng);
};

/// Standard second-order filter sections (cookbook formulas); coefficients may change per sample.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    void Lowpass(double frequency, double q);
    void Highpass(double frequency, double q);
    void Bandpass(double frequency, double q);
    double Process(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

/// One-pole low-pass smoother.
struct OnePole {
    double a = 0.0;
    double z = 0.0;
    void Lowpass(double frequency) { a = std::exp(-kTwoPi * frequency / kRate); }
    double Process(double x) { return z = x + a * (z - x); }
};

/// Plucked string (Karplus-Strong) at a fixed pitch.
struct PluckedString {
    PluckedString(double frequency, double damping, Rng& rng);
    double Next();
    std::vector<double> line;
    std::size_t index = 0;
    double damping;
};

/// Linear attack to 1, then exponential decay with time constant tau.
inline double AttackDecay(double t, double attack, double tau) {
    if (t < attack) return attack > 0.0 ? t / attack : 1.0;
    return std::exp(-(t - attack) / tau);
}
/// 0..1 smooth bell over [0, length] peaking at peakAt (fraction of length).
double Swell(double t, double length, double peakAt);
/// Linear interpolation from a to b as t goes 0..1 (clamped).
inline double Lerp(double a, double b, double t) {
    return a + (b - a) * std::fmin(1.0, std::fmax(0.0, t));
}
/// Exponential glide from a to b (both > 0) as t goes 0..1 (clamped): natural for pitch sweeps.
inline double Glide(double a, double b, double t) {
    return a * std::pow(b / a, std::fmin(1.0, std::fmax(0.0, t)));
}

}  // namespace AudioGen
