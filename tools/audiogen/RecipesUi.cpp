// Interface sounds and pickups: short, bright and tonal, so they read over the flight loops.

#include "Recipes.h"

namespace AudioGen::Recipes {

namespace {

/// A struck bell-like note starting at t = 0: a fundamental with softer, faster-dying partials.
double Bell(double t, double frequency, double tau, double inharmonic = 2.0) {
    if (t < 0.0) return 0.0;
    double env = AttackDecay(t, 0.002, tau);
    return env * (Sine(frequency * t) + 0.35 * Sine(frequency * inharmonic * t) * std::exp(-t / (tau * 0.4)) +
                  0.15 * Sine(frequency * 3.01 * t) * std::exp(-t / (tau * 0.25)));
}

/// Notes of a quick arpeggio: note k starts at k * spacing.
double Arpeggio(double t, const std::vector<double>& notes, double spacing, double tau, double inharmonic) {
    double v = 0.0;
    for (std::size_t k = 0; k < notes.size(); ++k) v += Bell(t - k * spacing, notes[k], tau, inharmonic);
    return v;
}

Sound Finish(Sound s, double peak = 0.9) {
    Normalize(s, peak);
    FadeEdges(s, 0.001, 0.008);
    return s;
}

}  // namespace

Sound Select1(Rng& rng) {
    // A crisp blip: a fast upward flick of pitch over a tiny noise tick.
    Phase p;
    Biquad tick;
    tick.Highpass(3000, 0.7);
    return Finish(Render(0.09, [&](double t, int) {
        double f = Glide(1400, 1850, t / 0.02);
        double tone = (Sine(p.Advance(f)) + 0.25 * Sine(2.0 * p.value)) * AttackDecay(t, 0.002, 0.022);
        double click = tick.Process(rng.Bipolar()) * AttackDecay(t, 0.0003, 0.003);
        return tone + 0.4 * click;
    }));
}

Sound Collect1(Rng&) {
    // Two-note rising chime (C6 then G6): the generic "yes" and pickup sound.
    return Finish(Render(
        0.45, [&](double t, int) { return Bell(t, 1046.5, 0.09) + 0.9 * Bell(t - 0.07, 1568.0, 0.12); }));
}

Sound Collect2(Rng& rng) {
    // Coins appearing: a sparkling four-note run with a breath of high shimmer.
    Biquad air;
    air.Highpass(6000, 0.7);
    const std::vector<double> notes = {1318.5, 1568.0, 2093.0, 2637.0};
    return Finish(Render(0.5, [&](double t, int) {
        double shimmer = air.Process(rng.Bipolar()) * Swell(t, 0.35, 0.2) * 0.12;
        return Arpeggio(t, notes, 0.045, 0.08, 2.76) + shimmer;
    }));
}

Sound Collect3(Rng&) {
    // A coin counter tick: the classic two-hit "ka-ching" (B6 then E7), short enough to repeat.
    return Finish(Render(0.28, [&](double t, int) {
        auto hit = [](double tt, double f) {
            if (tt < 0.0) return 0.0;
            double env = AttackDecay(tt, 0.001, 0.06);
            return env * (Sine(f * tt) + 0.3 * Sine(3.0 * f * tt));
        };
        return hit(t, 1975.5) + hit(t - 0.055, 2637.0);
    }));
}

Sound Cancel1(Rng&) {
    // A soft descending "nope": two muted square tones a minor third apart.
    SquareOsc osc;
    Biquad lp;
    lp.Lowpass(1600, 0.8);
    return Finish(Render(0.3,
                         [&](double t, int) {
                             bool second = t >= 0.11;
                             double f = second ? 311.1 : 392.0;
                             double local = second ? t - 0.11 : t;
                             double env = AttackDecay(local, 0.006, second ? 0.08 : 0.05);
                             return lp.Process(osc.Next(f) * env);
                         }),
                  0.8);
}

Sound Popup1(Rng&) {
    // A bubble pop: a sine swooping up quickly, round and short.
    Phase p;
    return Finish(Render(0.16, [&](double t, int) {
        double f = Glide(280, 920, t / 0.06);
        double ph = p.Advance(f);
        return (Sine(ph) + 0.2 * Sine(2.0 * ph)) * AttackDecay(t, 0.004, 0.04);
    }));
}

Sound Woosh1(Rng& rng) {
    // Interface whoosh: pink noise through a band sweeping up and back, in a swell.
    PinkNoise pink;
    Biquad band, high;
    const double length = 0.4;
    return Finish(Render(length,
                         [&](double t, int) {
                             double sweep = Swell(t, length, 0.45);
                             band.Bandpass(350.0 * std::pow(7.0, sweep), 1.3);
                             high.Bandpass(700.0 * std::pow(6.0, sweep), 2.0);
                             double n = pink.Next(rng);
                             return (band.Process(n) + 0.4 * high.Process(n)) * sweep;
                         }),
                  0.75);
}

Sound BalloonPop1(Rng& rng) {
    // Sharp rubber burst over a small low thump, with a flap of the torn skin.
    Biquad hp;
    hp.Highpass(900, 0.7);
    Phase thump;
    SquareOsc flap;
    Biquad flapLp;
    flapLp.Lowpass(500, 0.7);
    return Finish(Render(0.18, [&](double t, int) {
        double burst = hp.Process(rng.Bipolar()) * AttackDecay(t, 0.0004, 0.012);
        double low = Sine(thump.Advance(Glide(160, 60, t / 0.05))) * AttackDecay(t, 0.001, 0.03);
        double skin =
            flapLp.Process(flap.Next(95.0)) * AttackDecay(t - 0.01, 0.002, 0.04) * (t > 0.01 ? 1.0 : 0.0);
        return burst + 0.5 * low + 0.2 * skin;
    }));
}

Sound Victory1(Rng&) {
    // A bright fanfare: C5 E5 G5 up to a held C6 with vibrato.
    SquareOsc sq;
    Phase tri;
    Biquad lp;
    lp.Lowpass(3800, 0.7);
    const double starts[] = {0.0, 0.1, 0.2, 0.3};
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    return Finish(
        Render(1.15,
               [&](double t, int) {
                   int k = t >= starts[3] ? 3 : (t >= starts[2] ? 2 : (t >= starts[1] ? 1 : 0));
                   double local = t - starts[k];
                   double vibrato = k == 3 ? 1.0 + 0.006 * Sine(5.5 * local) * Lerp(0, 1, local / 0.3) : 1.0;
                   double f = notes[k] * vibrato;
                   double env = k == 3 ? AttackDecay(local, 0.01, 0.35) : AttackDecay(local, 0.005, 0.09);
                   double voice = 0.5 * sq.Next(f, 0.25) + 0.6 * Triangle(tri.Advance(f));
                   return lp.Process(voice * env);
               }),
        0.85);
}

Sound Powerup2(Rng&) {
    // Gate power-up: a rapid rising square run ending on a bright top note.
    SquareOsc sq;
    Biquad lp;
    lp.Lowpass(4200, 0.7);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
    const double step = 0.05;
    return Finish(Render(0.45,
                         [&](double t, int) {
                             int k = std::min(4, static_cast<int>(t / step));
                             double local = t - k * step;
                             double env =
                                 k == 4 ? AttackDecay(local, 0.003, 0.09) : AttackDecay(local, 0.003, 0.05);
                             double slide = 1.0 + 0.03 * std::exp(-local / 0.01);
                             return lp.Process(sq.Next(notes[k] * slide, 0.35) * env);
                         }),
                  0.8);
}

Sound Cast1(Rng& rng) {
    // Power switching on: a rising sweep in fifths with sparkles on top.
    Phase a, b;
    const double length = 0.7;
    std::vector<std::pair<double, double>> sparks;
    for (int i = 0; i < 9; ++i) sparks.emplace_back(rng.Range(0.25, 0.6), rng.Range(3000, 6000));
    return Finish(Render(length, [&](double t, int) {
        double f = Glide(300, 1400, t / 0.5);
        double env = Swell(t, length, 0.6);
        double sweep = (Sine(a.Advance(f)) + 0.5 * Sine(b.Advance(f * 1.5))) * env;
        double sparkle = 0.0;
        for (auto [start, freq] : sparks) {
            double local = t - start;
            if (local >= 0.0) sparkle += Sine(freq * local) * AttackDecay(local, 0.001, 0.02);
        }
        return sweep + 0.25 * sparkle;
    }));
}

Sound FlagPoleSpawn(Rng& rng) {
    // A wooden "thock" as the pole lands, then a short rising shimmer.
    Biquad knock;
    knock.Bandpass(1200, 3.0);
    Phase body;
    const std::vector<double> notes = {1568.0, 1975.5, 2349.3};
    return Finish(Render(0.6, [&](double t, int) {
        double wood = Sine(body.Advance(Glide(230, 180, t / 0.05))) * AttackDecay(t, 0.001, 0.04) +
                      knock.Process(rng.Bipolar()) * AttackDecay(t, 0.0005, 0.01) * 1.5;
        double shimmer = Arpeggio(t - 0.08, notes, 0.06, 0.1, 2.76);
        return wood + 0.45 * shimmer;
    }));
}

}  // namespace AudioGen::Recipes
