// Hits, blasts, water and the slingshot: noise-based and percussive, each with its own colour so
// the random variants of one event do not sound alike.

#include "Recipes.h"

namespace AudioGen::Recipes {

namespace {

Sound Finish(Sound s, double peak = 0.92) {
    Normalize(s, peak);
    FadeEdges(s, 0.0005, 0.02);
    return s;
}

/// Sparse random clicks (debris, crackle): about density per second while t < until.
struct Crackle {
    double density;
    double until;
    Biquad colour;
    double level = 0.0;
    double Next(Rng& rng, double t) {
        if (t < until && rng.Uniform() < density / kRate)
            level = rng.Range(0.4, 1.0) * (rng.Uniform() < 0.5 ? -1 : 1);
        double out = colour.Process(level);
        level *= 0.6;  // Each click rings for a few samples only.
        return out;
    }
};

/// A boom: noise under a closing low-pass plus a falling sub thump.
struct Boom {
    Boom(double cutoffFrom_, double cutoffTo_, double closeSeconds_, double tau_, double subFrom_,
         double subTo_)
        : cutoffFrom(cutoffFrom_),
          cutoffTo(cutoffTo_),
          closeSeconds(closeSeconds_),
          tau(tau_),
          subFrom(subFrom_),
          subTo(subTo_) {}
    double cutoffFrom, cutoffTo, closeSeconds, tau, subFrom, subTo;
    Biquad lp;
    BrownNoise brown;
    Phase sub;
    double Next(Rng& rng, double t) {
        if (t < 0.0) return 0.0;
        lp.Lowpass(Glide(cutoffFrom, cutoffTo, t / closeSeconds), 0.7);
        double noise = lp.Process(0.6 * rng.Bipolar() + 0.6 * brown.Next(rng));
        double thump = Sine(sub.Advance(Glide(subFrom, subTo, t / 0.4))) * AttackDecay(t, 0.004, tau * 0.7);
        return noise * AttackDecay(t, 0.003, tau) + 0.8 * thump;
    }
};

/// Bubbles: short sines whose pitch rises as they ring, at random times and sizes.
struct Bubbles {
    std::vector<std::pair<double, double>> starts;  // (time, base frequency)
    Bubbles(Rng& rng, int count, double from, double to, double fLo, double fHi) {
        for (int i = 0; i < count; ++i) starts.emplace_back(rng.Range(from, to), rng.Range(fLo, fHi));
    }
    double At(double t) const {
        double v = 0.0;
        for (auto [start, f0] : starts) {
            double local = t - start;
            if (local < 0.0 || local > 0.08) continue;
            double phase = f0 * (local + 2.0 * local * local / 0.08 * 1.5);  // Rises to about 4x f0.
            v += Sine(phase) * AttackDecay(local, 0.001, 0.015);
        }
        return v;
    }
};

}  // namespace

Sound Explosion1(Rng& rng) {
    // The finish-line blast: a big boom, a second softer one, and debris raining down.
    Boom first{7000, 140, 1.2, 0.5, 85, 32};
    Boom second{4000, 180, 0.8, 0.3, 70, 40};
    Crackle debris{140.0, 1.2, {}};
    debris.colour.Bandpass(2500, 0.9);
    return Finish(Render(1.9, [&](double t, int) {
        double tail = t < 0.15 ? 1.0 : std::exp(-(t - 0.15) / 0.6);
        return first.Next(rng, t) + 0.6 * second.Next(rng, t - 0.13) + 0.5 * debris.Next(rng, t) * tail;
    }));
}

Sound Explosion3(Rng& rng) {
    // A tighter blast for the tier reveal (played high): punchy, with a short crackle.
    Boom boom{4500, 200, 0.7, 0.25, 95, 38};
    Crackle crackle{260.0, 0.45, {}};
    crackle.colour.Bandpass(3500, 1.2);
    return Finish(Render(1.2, [&](double t, int) { return boom.Next(rng, t) + 0.4 * crackle.Next(rng, t); }));
}

Sound Impact1(Rng& rng) {
    // Dull body thud.
    Phase p;
    Biquad lp;
    lp.Lowpass(600, 0.7);
    return Finish(Render(0.3, [&](double t, int) {
        return Sine(p.Advance(Glide(125, 48, t / 0.1))) * AttackDecay(t, 0.001, 0.07) +
               0.8 * lp.Process(rng.Bipolar()) * AttackDecay(t, 0.0005, 0.03);
    }));
}

Sound Impact2(Rng& rng) {
    // Wooden knock: a resonant mid band with a short body tone.
    Biquad band;
    band.Bandpass(950, 4.0);
    Phase p;
    return Finish(Render(0.25, [&](double t, int) {
        return 2.0 * band.Process(rng.Bipolar()) * AttackDecay(t, 0.0005, 0.03) +
               0.6 * Sine(p.Advance(265)) * AttackDecay(t, 0.001, 0.05);
    }));
}

Sound Impact3(Rng& rng) {
    // Metallic clank: inharmonic ringing partials after a bright hit.
    Biquad hp;
    hp.Highpass(2000, 0.7);
    const double partials[][3] = {{420, 0.16, 1.0}, {1130, 0.1, 0.6}, {1813, 0.07, 0.45}, {2537, 0.05, 0.3}};
    return Finish(Render(0.5, [&](double t, int) {
        double ring = 0.0;
        for (const auto& p : partials) ring += p[2] * Sine(p[0] * t) * AttackDecay(t, 0.0008, p[1]);
        return ring + 0.7 * hp.Process(rng.Bipolar()) * AttackDecay(t, 0.0003, 0.006);
    }));
}

Sound Impact4(Rng& rng) {
    // Crunch: gritty crackle over a low thump, as parts scrape and bend.
    Phase p;
    Crackle grit{900.0, 0.16, {}};
    grit.colour.Lowpass(3000, 0.8);
    Biquad lp;
    lp.Lowpass(1200, 0.7);
    return Finish(Render(0.35, [&](double t, int) {
        return 0.8 * Sine(p.Advance(Glide(95, 55, t / 0.15))) * AttackDecay(t, 0.002, 0.06) +
               1.2 * grit.Next(rng, t) * AttackDecay(t, 0.004, 0.08) +
               0.4 * lp.Process(rng.Bipolar()) * AttackDecay(t, 0.001, 0.04);
    }));
}

Sound Splash1(Rng& rng) {
    // A light splash: a falling band of spray and a scatter of small bubbles.
    Biquad spray;
    Bubbles bubbles(rng, 14, 0.02, 0.55, 600, 1600);
    return Finish(Render(0.8, [&](double t, int) {
        spray.Bandpass(Glide(2800, 900, t / 0.4), 0.8);
        return spray.Process(rng.Bipolar()) * AttackDecay(t, 0.004, 0.16) * 1.4 + 0.35 * bubbles.At(t);
    }));
}

Sound Splash2(Rng& rng) {
    // A heavier "sploosh": a low plunge, a longer wash, bigger bubbles and late droplets.
    Biquad spray;
    Phase plunge;
    Bubbles bubbles(rng, 20, 0.05, 0.8, 350, 1100);
    Bubbles drops(rng, 6, 0.5, 0.9, 1500, 2500);
    return Finish(Render(1.0, [&](double t, int) {
        spray.Bandpass(Glide(1800, 600, t / 0.6), 0.6);
        double low = Sine(plunge.Advance(Glide(110, 60, t / 0.15))) * AttackDecay(t, 0.003, 0.06);
        return spray.Process(rng.Bipolar()) * AttackDecay(t, 0.01, 0.28) * 1.3 + 0.6 * low +
               0.35 * bubbles.At(t) + 0.2 * drops.At(t);
    }));
}

Sound PlaneLaunch(Rng& rng) {
    // The slingshot lets go: a low elastic twang and the whoosh of the plane leaving.
    PluckedString string(98.0, 0.996, rng);
    PinkNoise pink;
    Biquad band;
    return Finish(Render(0.7, [&](double t, int) {
        band.Bandpass(Glide(300, 1800, t / 0.3), 1.0);
        double twang = string.Next() * AttackDecay(t, 0.001, 0.22);
        double whoosh = band.Process(pink.Next(rng)) * Swell(t, 0.55, 0.3);
        return twang + 1.5 * whoosh;
    }));
}

Sound RopeStretch(Rng&) {
    // Rubber creak: a stick-slip pulse train through a resonant band, repeated while dragging.
    Biquad body;
    body.Bandpass(850, 7.0);
    Phase pulses;
    const double length = 0.14;
    return Finish(Render(length,
                         [&](double t, int) {
                             double before = pulses.value;
                             pulses.Advance(Glide(55, 80, t / length));
                             double impulse = pulses.value < before ? 1.0 : 0.0;  // One click per cycle.
                             return body.Process(impulse) * Swell(t, length, 0.35) * 6.0;
                         }),
                  0.8);
}

}  // namespace AudioGen::Recipes
