/*
 * Renders audio as float buffers at kRate and reshapes the finished buffers. Render calls a
 * function once per frame in time order, and that order matters because the oscillators, noise
 * sources, filters and plucked string each carry state from one sample to the next. All randomness
 * comes from the Rng passed in, so adding or reordering draws changes everything later in that
 * stream. Mixing, looping, levelling and fading then work on whole Sounds.
 */
#include "Synth.h"

#include <algorithm>

namespace AudioGen {

Rng::Rng(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The final OR keeps the state non-zero, since the xorshift steps in Next would turn a zero
    // state into zeros forever.
    _state = (z ^ (z >> 31)) | 1u;
}

std::uint64_t Rng::Next() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return _state * 0x2545F4914F6CDD1Dull;
}

std::uint64_t HashName(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : name) {
        // Going through unsigned char gives bytes above 127 the same hash whether plain char is
        // signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

Sound Render(double seconds, const std::function<double(double, int)>& fn) {
    Sound s;
    int n = Frames(seconds);
    s.samples.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        s.samples[static_cast<std::size_t>(i)] = static_cast<float>(fn(double(i) / kRate, i));
    return s;
}

Sound Stereo(const Sound& left, const Sound& right) {
    Sound s;
    s.channels = 2;
    // The longer side is cut to the shorter one. Both inputs are read as mono, one sample per
    // frame.
    int n = std::min(left.frames(), right.frames());
    s.samples.resize(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        s.samples[static_cast<std::size_t>(i) * 2] = left.samples[static_cast<std::size_t>(i)];
        s.samples[static_cast<std::size_t>(i) * 2 + 1] = right.samples[static_cast<std::size_t>(i)];
    }
    return s;
}

void MixInto(Sound& dst, const Sound& src, double offsetSeconds, double gain) {
    // Counted in samples, not frames, so a stereo source keeps its left and right channels aligned
    // in dst.
    const std::size_t offset = static_cast<std::size_t>(Frames(offsetSeconds)) * dst.channels;
    if (dst.samples.size() < offset + src.samples.size())
        dst.samples.resize(offset + src.samples.size(), 0.0f);
    for (std::size_t i = 0; i < src.samples.size(); ++i) {
        dst.samples[offset + i] += static_cast<float>(src.samples[i] * gain);
    }
}

void Normalize(Sound& sound, double peak) {
    float max = 0.0f;
    for (float v : sound.samples) max = std::max(max, std::fabs(v));
    // Silence has no peak to scale by, so it is left as it is instead of dividing by zero.
    if (max <= 0.0f) return;
    const float scale = static_cast<float>(peak / max);
    for (float& v : sound.samples) v *= scale;
}

void FadeEdges(Sound& sound, double inSeconds, double outSeconds) {
    const int n = sound.frames();
    // Each fade is capped at the sound's length; on a very short sound the two overlap and their
    // gains multiply. A zero-length fade skips its loop, so the division by fin or fout never sees
    // zero.
    const int fin = std::min(n, Frames(inSeconds));
    const int fout = std::min(n, Frames(outSeconds));
    for (int c = 0; c < sound.channels; ++c) {
        for (int i = 0; i < fin; ++i) sound.at(i, c) *= static_cast<float>(i) / fin;
        for (int i = 0; i < fout; ++i) sound.at(n - 1 - i, c) *= static_cast<float>(i) / fout;
    }
}

Sound MakeLoop(const Sound& longer, double loopSeconds, double crossfadeSeconds) {
    const int n = Frames(loopSeconds);
    const int x = Frames(crossfadeSeconds);
    Sound out;
    out.channels = longer.channels;
    // The longer sound must hold at least n frames, because this copy does not check.
    out.samples.assign(longer.samples.begin(),
                       longer.samples.begin() + static_cast<std::ptrdiff_t>(n) * longer.channels);
    // With an 8 s loop and a 0.3 s crossfade, n is 352800 and x is 13230. Frame 352800 lands
    // almost at full gain on frame 0, so it follows frame 352799 as it did in the original. If the
    // tail is shorter than x, blending stops where it runs out.
    for (int i = 0; i < x && n + i < longer.frames(); ++i) {
        // The head fades in under the tail that would have followed the loop's end.
        const double t = (i + 0.5) / x;
        const double head = std::sin(0.5 * kPi * t);
        const double tail = std::cos(0.5 * kPi * t);
        for (int c = 0; c < out.channels; ++c) {
            float& h = out.at(i, c);
            h = static_cast<float>(
                h * head + longer.samples[static_cast<std::size_t>(n + i) * longer.channels + c] * tail);
        }
    }
    return out;
}

namespace {

// Correction for a jump at phase 0, non-zero only within one sample step dt on either side. At t =
// 0 it is -1, which moves the saw's raw -1 to 0, the middle of its jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double SawOsc::Next(double frequency) {
    double dt = frequency / kRate;
    double t = phase.Advance(frequency);
    return 2.0 * t - 1.0 - PolyBlep(t, dt);
}

double SquareOsc::Next(double frequency, double duty) {
    double dt = frequency / kRate;
    double t = phase.Advance(frequency);
    double v = t < duty ? 1.0 : -1.0;
    v += PolyBlep(t, dt);
    // The falling edge sits at duty, so the phase is shifted to put that edge at 0 and wrapped: t
    // = 0.1 with duty 0.25 becomes 0.85.
    double shifted = t - duty;
    if (shifted < 0.0) shifted += 1.0;
    v -= PolyBlep(shifted, dt);
    return v;
}

double PinkNoise::Next(Rng& rng) {
    double white = rng.Bipolar();
    b0 = 0.99886 * b0 + white * 0.0555179;
    b1 = 0.99332 * b1 + white * 0.0750759;
    b2 = 0.96900 * b2 + white * 0.1538520;
    b3 = 0.86650 * b3 + white * 0.3104856;
    b4 = 0.55000 * b4 + white * 0.5329522;
    b5 = -0.7616 * b5 - white * 0.0168980;
    double pink = b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362;
    // Stored after the sum, so b6 adds a share of the previous white sample, not the current one.
    b6 = white * 0.115926;
    return pink * 0.2;
}

double BrownNoise::Next(Rng& rng) {
    // The 0.998 leak pulls the running sum back towards zero; without it the random walk would
    // drift without limit.
    last = (last + 0.02 * rng.Bipolar()) * 0.998;
    return last * 3.5;
}

namespace {

struct Cookbook {
    double cosw, alpha;
    Cookbook(double frequency, double q) {
        // Keeps the frequency between 10 and 19845 Hz, so w stays below pi and alpha positive. The
        // floor on q below prevents a division by zero.
        double f = std::clamp(frequency, 10.0, kRate * 0.45);
        double w = kTwoPi * f / kRate;
        cosw = std::cos(w);
        alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    }
};

}  // namespace

// Coefficients are already divided by a0, as Process expects. z1 and z2 are left alone, so a
// filter can be retuned on every sample without restarting.
void Biquad::Lowpass(double frequency, double q) {
    Cookbook c(frequency, q);
    double a0 = 1.0 + c.alpha;
    b0 = (1.0 - c.cosw) * 0.5 / a0;
    b1 = (1.0 - c.cosw) / a0;
    b2 = b0;
    a1 = -2.0 * c.cosw / a0;
    a2 = (1.0 - c.alpha) / a0;
}

void Biquad::Highpass(double frequency, double q) {
    Cookbook c(frequency, q);
    double a0 = 1.0 + c.alpha;
    b0 = (1.0 + c.cosw) * 0.5 / a0;
    b1 = -(1.0 + c.cosw) / a0;
    b2 = b0;
    a1 = -2.0 * c.cosw / a0;
    a2 = (1.0 - c.alpha) / a0;
}

void Biquad::Bandpass(double frequency, double q) {
    // Constant 0 dB peak gain.
    Cookbook c(frequency, q);
    double a0 = 1.0 + c.alpha;
    b0 = c.alpha / a0;
    b1 = 0.0;
    b2 = -c.alpha / a0;
    a1 = -2.0 * c.cosw / a0;
    a2 = (1.0 - c.alpha) / a0;
}

// The line holds one period of noise, so pitch is rounded to a whole number of samples: 441 Hz
// gives 100. The minimum of 2 leaves Next a neighbour to average.
PluckedString::PluckedString(double frequency, double damping_, Rng& rng) : damping(damping_) {
    std::size_t length = static_cast<std::size_t>(std::max(2.0, std::round(kRate / frequency)));
    line.resize(length);
    for (double& v : line) v = rng.Bipolar();
}

double PluckedString::Next() {
    std::size_t next = (index + 1) % line.size();
    double out = line[index];
    // Averaging with the neighbour on every pass wears away high frequencies first, while damping
    // sets how fast the whole note dies.
    line[index] = damping * 0.5 * (line[index] + line[next]);
    index = next;
    return out;
}

double Swell(double t, double length, double peakAt) {
    if (t <= 0.0 || t >= length) return 0.0;
    double x = t / length;
    // A quarter sine rises and a quarter cosine falls, both reaching 1 at peakAt. For length 0.4
    // and peakAt 0.45 the top comes at 0.18 s.
    if (x < peakAt) return std::sin(0.5 * kPi * x / peakAt);
    return std::cos(0.5 * kPi * (x - peakAt) / (1.0 - peakAt));
}

}  // namespace AudioGen
