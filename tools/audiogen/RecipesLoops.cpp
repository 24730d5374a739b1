// Looping beds: rendered a little longer than the loop and crossfaded back over the head so
// the end flows into the start. Periodic parts use whole numbers of cycles per loop.

#include "Recipes.h"

namespace AudioGen::Recipes {

namespace {

constexpr double kCrossfade = 0.3;

Sound Loop(Sound longer, double seconds, double crossfade, double peak) {
    Sound s = MakeLoop(longer, seconds, crossfade);
    Normalize(s, peak);
    return s;
}

/// A few bird chirps for the ambience: short upward sine flicks, in small groups.
struct Birds {
    struct Chirp {
        double start, f0, f1;
    };
    std::vector<Chirp> chirps;
    Birds(Rng& rng, double from, double to, int groups) {
        for (int g = 0; g < groups; ++g) {
            double start = rng.Range(from, to);
            double f0 = rng.Range(2600, 3600);
            int notes = 2 + static_cast<int>(rng.Uniform() * 3);
            for (int k = 0; k < notes; ++k)
                chirps.push_back({start + k * 0.11, f0, f0 * rng.Range(1.2, 1.5)});
        }
    }
    double At(double t) const {
        double v = 0.0;
        for (const Chirp& c : chirps) {
            double local = t - c.start;
            if (local < 0.0 || local > 0.07) continue;
            double f = Glide(c.f0, c.f1, local / 0.07);
            v += Sine(f * local) * Swell(local, 0.07, 0.3);
        }
        return v;
    }
};

}  // namespace

Sound Ambience(Rng& rng) {
    // Outdoor bed in stereo: soft low wind, leaves rustling, and a few birds left and right.
    const double length = 8.0;
    auto side = [&](double lfoOffset, Rng& r, double birdGain) {
        BrownNoise wind;
        Biquad windLp;
        windLp.Lowpass(450, 0.6);
        PinkNoise leaves;
        Biquad leavesHp;
        leavesHp.Highpass(2500, 0.7);
        Birds birds(r, 0.5, 7.0, 3);
        return Render(length + kCrossfade, [&](double t, int) {
            double swell = 0.65 + 0.35 * Sine(0.25 * t + lfoOffset);  // Two slow gusts per loop.
            double rustle = 0.5 + 0.5 * Sine(0.625 * t + lfoOffset * 2.0);
            return windLp.Process(wind.Next(r)) * swell + 0.12 * leavesHp.Process(leaves.Next(r)) * rustle +
                   birdGain * birds.At(t);
        });
    };
    Rng leftRng(rng.Next());
    Rng rightRng(rng.Next());
    Sound left = side(0.0, leftRng, 0.10);
    Sound right = side(0.37, rightRng, 0.08);
    return Loop(Stereo(left, right), length, kCrossfade, 0.5);
}

Sound Propeller(Rng& rng) {
    // The spinning propeller: a 36 Hz blade "whup" that chops a band of air noise, over a low
    // engine buzz at twice the blade rate. One second holds whole cycles of both.
    Biquad pulseLp, airBand, buzzLp;
    pulseLp.Lowpass(420, 0.7);
    airBand.Bandpass(320, 0.9);
    buzzLp.Lowpass(500, 0.7);
    Phase blade;
    SawOsc buzz;
    Sound longer = Render(1.0 + kCrossfade, [&](double, int) {
        double ph = blade.Advance(36.0);
        double pulse = std::pow(0.5 - 0.5 * std::cos(kTwoPi * ph), 4.0);
        double air = airBand.Process(rng.Bipolar()) * (0.3 + pulse);
        return pulseLp.Process(pulse) * 0.9 + 1.2 * air + 0.25 * buzzLp.Process(buzz.Next(72.0));
    });
    return Loop(longer, 1.0, kCrossfade, 0.8);
}

Sound Flying(Rng& rng) {
    // The flight loop: wind rushing past, its band wandering slowly, with a thin airy top.
    PinkNoise pink;
    Biquad body, air;
    air.Highpass(3000, 0.7);
    const double length = 4.0;
    Sound longer = Render(length + 0.5, [&](double t, int) {
        double drift = Sine(0.5 * t);  // Two cycles per loop.
        body.Bandpass(700.0 + 280.0 * drift, 0.6);
        double n = pink.Next(rng);
        double gust = 0.8 + 0.2 * Sine(0.25 * t + 0.2);
        return (body.Process(n) * 1.6 + 0.25 * air.Process(n) * (0.7 + 0.3 * drift)) * gust;
    });
    return Loop(longer, length, 0.5, 0.7);
}

Sound RocketPropulsion(Rng& rng) {
    // Rocket roar: dense noise with a throaty band, low rumble, flutter and popping crackle.
    Biquad lp, throat;
    lp.Lowpass(2600, 0.7);
    throat.Bandpass(520, 0.8);
    BrownNoise rumble;
    OnePole flutterSmooth;
    flutterSmooth.Lowpass(18.0);
    double pop = 0.0;
    Biquad popColour;
    popColour.Bandpass(1800, 1.0);
    Sound longer = Render(2.0 + kCrossfade, [&](double, int) {
        double white = rng.Bipolar();
        double flutter = 0.8 + 0.4 * flutterSmooth.Process(rng.Bipolar() * 3.0);
        if (rng.Uniform() < 30.0 / kRate) pop = rng.Range(0.5, 1.0);
        double crackle = popColour.Process(pop * rng.Bipolar());
        pop *= 0.995;
        return (lp.Process(white) * 0.6 + throat.Process(white) * 1.4 + rumble.Next(rng) * 0.5) * flutter +
               0.5 * crackle;
    });
    return Loop(longer, 2.0, kCrossfade, 0.8);
}

Sound TierUpgradeCharge(Rng& rng) {
    // Energy building up, held while the sequence charges: a throbbing detuned saw pad whose
    // filter pulses four times a second, a trembling high tone and a hiss of static.
    SawOsc a, b;
    Biquad lp, hiss;
    hiss.Highpass(5000, 0.7);
    const double length = 2.0;
    Sound longer = Render(length + kCrossfade, [&](double t, int) {
        double throb = 0.5 + 0.5 * Sine(4.0 * t);
        lp.Lowpass(500.0 + 1800.0 * throb, 2.5);
        double pad = lp.Process(0.5 * a.Next(110.0) + 0.5 * b.Next(111.0));
        double high = Sine(880.0 * t) * (0.5 + 0.5 * Sine(8.0 * t)) * 0.25;
        double staticNoise = hiss.Process(rng.Bipolar()) * 0.08 * (0.6 + 0.4 * throb);
        return pad + high + staticNoise;
    });
    return Loop(longer, length, kCrossfade, 0.8);
}

}  // namespace AudioGen::Recipes
