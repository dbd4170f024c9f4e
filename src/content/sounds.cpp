#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "platform/random.h"

namespace content {

namespace {

using platform::AudioClip;
using platform::ClipPtr;
using Buffer = std::vector<float>;

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586476925;

int samplesFor(double seconds) { return int(std::lround(seconds * kRate)); }

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

ClipPtr makeClip(std::string name, Buffer (*synth)()) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    clip->make = synth;
    return clip;
}

// --- the synthesis kit ---

// A second-order filter section (the usual cookbook designs), transposed direct form II.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;

    float operator()(float x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return float(y);
    }

    static Biquad normalized(double b0, double b1, double b2, double a0, double a1, double a2) {
        Biquad f;
        f.b0 = b0 / a0;
        f.b1 = b1 / a0;
        f.b2 = b2 / a0;
        f.a1 = a1 / a0;
        f.a2 = a2 / a0;
        return f;
    }
    static Biquad lowpass(double hz, double q = 0.7071) {
        double w = kTwoPi * hz / kRate, cs = std::cos(w), al = std::sin(w) / (2 * q);
        return normalized((1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + al, -2 * cs, 1 - al);
    }
    static Biquad highpass(double hz, double q = 0.7071) {
        double w = kTwoPi * hz / kRate, cs = std::cos(w), al = std::sin(w) / (2 * q);
        return normalized((1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + al, -2 * cs, 1 - al);
    }
    // Passes the centre frequency at full level.
    static Biquad bandpass(double hz, double q) {
        double w = kTwoPi * hz / kRate, cs = std::cos(w), al = std::sin(w) / (2 * q);
        return normalized(al, 0, -al, 1 + al, -2 * cs, 1 - al);
    }
};

void filterOnce(Buffer& x, Biquad f) {
    for (float& s : x) s = f(s);
}

// Filters a loop as if it had been playing for ever: a pass over the loop's last quarter second
// settles the filter (far longer than any of ours rings), so the filtered loop still wraps
// without a seam.
void filterLoop(Buffer& x, Biquad f) {
    size_t warm = std::min(x.size(), size_t(kRate / 4));
    for (size_t i = x.size() - warm; i < x.size(); ++i) f(x[i]);
    for (float& s : x) s = f(s);
}

Buffer whiteNoise(size_t n, uint64_t seed) {
    platform::Random random(seed);
    Buffer x(n);
    for (float& s : x) s = random.range(-1.0f, 1.0f);
    return x;
}

void normalize(Buffer& x, float peak) {
    float m = 0;
    for (float s : x) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    float k = peak / m;
    for (float& s : x) s *= k;
}

// Raised-cosine fades at both ends of a one-shot, so it starts and ends at rest.
void fadeEnds(Buffer& x, double inSeconds, double outSeconds) {
    const int n = int(x.size());
    const int in = std::min(n, samplesFor(inSeconds));
    const int out = std::min(n, samplesFor(outSeconds));
    for (int i = 0; i < in; ++i) x[size_t(i)] *= float(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * i / in));
    for (int i = 0; i < out; ++i)
        x[size_t(n - 1 - i)] *= float(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * i / out));
}

// Adds voice(0), voice(1), ... voice(length - 1) from `start` on, calling it in that order so a
// voice may keep running state. A loop wraps what runs past its end back to its beginning, which
// keeps notes and echoes whole across the loop point; a one-shot drops it.
template <class Voice>
void addVoice(Buffer& out, long start, int length, bool wrap, Voice&& voice) {
    const long n = long(out.size());
    if (n == 0) return;
    if (!wrap) {
        const long end = std::min(long(length), n - start);
        for (long i = 0; i < end; ++i) out[size_t(start + i)] += voice(int(i));
        return;
    }
    long at = start % n;
    if (at < 0) at += n;
    for (int i = 0; i < length; ++i) {
        out[size_t(at)] += voice(i);
        if (++at == n) at = 0;
    }
}

// One cycle of a waveform from its harmonics' levels, read with linear interpolation.
class Wavetable {
public:
    explicit Wavetable(std::initializer_list<float> harmonics) : table_(kSize + 1, 0.0f) {
        int h = 1;
        for (float level : harmonics) {
            if (level != 0)
                for (int i = 0; i < kSize; ++i)
                    table_[size_t(i)] += level * float(std::sin(kTwoPi * h * i / kSize));
            ++h;
        }
        table_[kSize] = table_[0];
    }
    // Any phase, in cycles.
    float operator()(double phase) const { return unit(phase - std::floor(phase)); }
    // A phase in [0, 1).
    float unit(double phase) const {
        double p = phase * kSize;
        int i = int(p);
        float f = float(p - i);
        return table_[size_t(i)] + (table_[size_t(i) + 1] - table_[size_t(i)]) * f;
    }

private:
    static constexpr int kSize = 2048;
    std::vector<float> table_;
};

// A sine of a phase in cycles, from a table: the synthesis reads it millions of times.
const Wavetable& sineTable() {
    static const Wavetable table({1.0f});
    return table;
}

// An oscillator stepping through a wavetable one sample at a time.
struct Oscillator {
    const Wavetable* wave;
    double phase = 0, step = 0;
    float next() {
        float s = wave->unit(phase);
        phase += step;
        if (phase >= 1) phase -= std::floor(phase);
        return s;
    }
};

// exp(-t / seconds), one sample at a time.
struct Decay {
    double value = 1, factor = 1;
    explicit Decay(double seconds) : factor(std::exp(-1.0 / (seconds * kRate))) {}
    double next() {
        double v = value;
        value *= factor;
        return v;
    }
};

// --- engines ---

// A damped resonance of the exhaust, struck by each firing.
struct Resonance {
    double hz, decaySeconds, level;
};

Buffer firingPulse(const std::vector<Resonance>& resonances) {
    const Wavetable& sine = sineTable();
    Buffer k(size_t(samplesFor(0.06)), 0.0f);
    for (const Resonance& r : resonances) {
        Decay decay(r.decaySeconds);
        for (size_t i = 0; i < k.size(); ++i)
            k[i] += float(r.level * decay.next() * sine(r.hz * double(i) / kRate));
    }
    return k;
}

struct EngineSound {
    double firingHz;  // firings per second at pitch 1
    int cylinders;    // firings in one engine cycle; each cylinder pulls a little differently
    double seconds;   // loop length
    std::vector<Resonance> pulse;
    double tone;       // level of the plain firing-rate tone under the pulses
    double roughness;  // spread of strength and timing from one firing to the next
    double rumble;     // level of low noise swelling with each firing
    double lowpassHz;  // keeps the top clean even when played five times faster
    uint64_t seed;
};

// A whole number of firings (and of engine cycles) fills the loop, and every firing's ring-out
// wraps round, so the loop is seamless at any playback rate.
Buffer engineLoop(const EngineSound& e) {
    const Wavetable& sine = sineTable();
    const int n = samplesFor(e.seconds);
    int firings = int(std::lround(e.firingHz * e.seconds / e.cylinders)) * e.cylinders;
    const double period = double(n) / firings;
    const double firingRate = firings / (double(n) / kRate);
    platform::Random random(e.seed);
    Buffer out(size_t(n), 0.0f);

    const Buffer pulse = firingPulse(e.pulse);
    std::vector<float> cylinder(size_t(e.cylinders));
    for (float& c : cylinder) c = 1.0f + float(e.roughness) * random.range(-0.5f, 0.5f);
    for (int k = 0; k < firings; ++k) {
        double jitter = e.roughness * 0.05 * period * random.range(-1.0f, 1.0f);
        float strength = cylinder[size_t(k % e.cylinders)] *
                         (1.0f + float(e.roughness) * 0.3f * random.range(-1.0f, 1.0f));
        addVoice(out, std::lround(k * period + jitter), int(pulse.size()), true,
                 [&](int i) { return strength * pulse[size_t(i)]; });
    }

    // The pulses' own level, so that the tone and rumble sit in proportion whatever the pulse.
    double energy = 0;
    for (float s : out) energy += double(s) * s;
    const float rms = float(std::sqrt(energy / n));

    Buffer rumble = whiteNoise(size_t(n), e.seed + 1);
    filterLoop(rumble, Biquad::lowpass(140));
    normalize(rumble, 1.0f);
    for (int i = 0; i < n; ++i) {
        double cycles = firingRate * i / kRate;
        double swell = 0.6 + 0.4 * sine(cycles + 0.25);
        // Half the firing rate: the uneven pull of alternate cylinders.
        double body = sine(cycles) + 0.35 * e.roughness * sine(0.5 * cycles + 0.16);
        out[size_t(i)] += rms * float(1.4 * e.tone * body + e.rumble * swell * rumble[size_t(i)]);
    }

    filterLoop(out, Biquad::highpass(22));
    filterLoop(out, Biquad::lowpass(e.lowpassHz));
    filterLoop(out, Biquad::lowpass(e.lowpassHz));
    return out;
}

// clang-format off
//                                          hz  decay s  level
const std::vector<Resonance> kHumPulse  = {{ 110, 0.014, 1.00},
                                           { 235, 0.008, 0.60},
                                           { 520, 0.004, 0.35},
                                           {1150, 0.002, 0.18},
                                           {2400, 0.001, 0.08}};
const std::vector<Resonance> kIdlePulse = {{  80, 0.016, 1.00},
                                           { 170, 0.009, 0.50},
                                           { 380, 0.005, 0.25},
                                           { 900, 0.002, 0.08}};
// clang-format on

Buffer synthEngineHum() {
    Buffer x = engineLoop({60, 4, 2.0, kHumPulse, 0.5, 0.25, 0.15, 3500, 101});
    normalize(x, 0.5f);
    return x;
}

Buffer synthIdle() {
    Buffer x = engineLoop({44, 4, 2.0, kIdlePulse, 0.4, 0.35, 0.35, 1800, 202});
    normalize(x, 0.45f);
    return x;
}

// The starter turns the engine over against its compression strokes, the first firings catch,
// the revs flare and settle.
Buffer synthStarter() {
    const Wavetable& sine = sineTable();
    const int n = samplesFor(1.2);
    Buffer out(size_t(n), 0.0f);

    const double catchAt = 0.62, starterOff = 0.85;
    const Wavetable motor({1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f, 0.08f, 0.05f});
    Buffer brushes = whiteNoise(size_t(n), 303);
    filterOnce(brushes, Biquad::bandpass(2500, 1.0));
    double motorPhase = 0, crankPhase = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        if (t > starterOff) break;
        double crankHz = 8 + 3 * t / starterOff;
        crankPhase += crankHz / kRate;
        double load = 0.5 + 0.5 * sine(crankPhase + 0.25);
        double motorHz = (150 + 30 * t / starterOff) * (1 - 0.08 * load);
        motorPhase += motorHz / kRate;
        double level = 0.55 + 0.45 * (1 - load);
        if (t > catchAt)
            level *= 0.5 + 0.5 * std::cos(kTwoPi * 0.5 * (t - catchAt) / (starterOff - catchAt));
        double whine = 0.1 * sine(7 * motorPhase);
        out[size_t(i)] +=
            float(0.45 * level * (motor(motorPhase) + whine + 0.5 * brushes[size_t(i)]));
    }

    // Firings: the rate climbs from the cranking speed past the idle and settles on it.
    const Buffer pulse = firingPulse(kHumPulse);
    platform::Random random(304);
    double t = catchAt;
    int count = 0;
    while (t < 1.2) {
        double u = (t - catchAt) / (1.2 - catchAt);
        double rate = 9 + 66 * std::sin(std::min(1.0, u * 1.6) * kTwoPi * 0.25);
        if (u > 0.625) rate = 75 - 15 * (u - 0.625) / 0.375;
        float strength = count < 3 ? 1.0f : 0.75f;
        strength *= 1.0f + 0.15f * random.range(-1.0f, 1.0f);
        addVoice(out, std::lround(t * kRate), int(pulse.size()), false,
                 [&](int i) { return strength * pulse[size_t(i)]; });
        t += (1.0 + 0.04 * random.range(-1.0f, 1.0f)) / rate;
        ++count;
    }

    filterOnce(out, Biquad::highpass(30));
    filterOnce(out, Biquad::lowpass(4000));
    fadeEnds(out, 0.01, 0.2);
    normalize(out, 0.7f);
    return out;
}

// A one-second loop: every frequency below is a whole number of hertz and every wobble a whole
// number of cycles, so the phase closes exactly at the loop point.
Buffer synthBrakeSqueal() {
    const Wavetable& sine = sineTable();
    const int n = kRate;
    const double carrier = 2350, vibratoHz = 7, vibrato = 0.012, drift = 0.008;
    Buffer grind = whiteNoise(size_t(n), 404);
    filterLoop(grind, Biquad::bandpass(1200, 0.8));
    Buffer out(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // The phase in cycles: the carrier, swung by the vibrato and a slow drift.
        double phase = carrier * t +
                       carrier * vibrato / (kTwoPi * vibratoHz) * sine(vibratoHz * t) +
                       carrier * drift / kTwoPi * sine(t);
        double level = 0.7 + 0.2 * sine(3 * t) + 0.1 * sine(13 * t);
        double s = sine(phase) + 0.25 * sine(2 * phase + 0.064) + 0.08 * sine(3 * phase);
        out[size_t(i)] = float(level * s + 0.15 * grind[size_t(i)]);
    }
    normalize(out, 0.35f);
    return out;
}

Buffer synthClick() {
    const Wavetable& sine = sineTable();
    const int n = samplesFor(0.03);
    Buffer noise = whiteNoise(size_t(n), 505);
    Buffer out(size_t(n), 0.0f);
    Decay ring(0.0025), ping(0.0015), body(0.006), tick(0.0008);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        out[size_t(i)] =
            float(0.7 * ring.next() * sine(2200 * t) + 0.35 * ping.next() * sine(4100 * t) +
                  0.5 * body.next() * sine(700 * t) + 0.25 * tick.next() * noise[size_t(i)]);
    }
    filterOnce(out, Biquad::highpass(200));
    fadeEnds(out, 0.0003, 0.005);
    normalize(out, 0.5f);
    return out;
}

// A two-second loop of eight pump strokes: the motor hums, the fuel gurgles between strokes.
Buffer synthPump() {
    const Wavetable& sine = sineTable();
    const int n = 2 * kRate;
    const double strokeHz = 4;
    Buffer gurgle = whiteNoise(size_t(n), 606);
    filterLoop(gurgle, Biquad::bandpass(450, 1.2));
    Buffer out(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double stroke = sine(strokeHz * t + 0.25);
        double hum = 0.5 * sine(120 * t) + 0.3 * sine(240 * t + 0.08) +
                     0.15 * sine(360 * t + 0.18) + 0.1 * sine(480 * t);
        double whine = 0.04 * sine(1680 * t) * (0.7 + 0.3 * stroke);
        double trough = 0.5 - 0.5 * stroke;
        double gate = trough * trough * trough;
        out[size_t(i)] =
            float((0.85 + 0.15 * stroke) * hum + whine + 0.6 * gate * gurgle[size_t(i)]);
    }

    // Bubbles: short rising chirps gathered between the strokes.
    platform::Random random(607);
    const int strokes = int(strokeHz * n / kRate);
    for (int k = 0; k < strokes; ++k) {
        for (int b = 0; b < 3; ++b) {
            double at = (k + 0.5) / strokeHz + random.range(-0.06f, 0.06f);
            double f0 = random.range(350.0f, 800.0f);
            double decay = random.range(0.012f, 0.025f);
            double level = random.range(0.12f, 0.3f);
            double phase = 0;
            Decay fade(decay);
            addVoice(out, std::lround(at * kRate), samplesFor(5 * decay), true, [&](int i) {
                double t = double(i) / kRate;
                phase += f0 * (1 + 10 * t) / kRate;
                return float(level * fade.next() * sine(phase));
            });
        }
    }
    filterLoop(out, Biquad::highpass(40));
    filterLoop(out, Biquad::lowpass(5000));
    normalize(out, 0.45f);
    return out;
}

// The shutter opens and the mirror drops back: two sharp mechanical snaps.
Buffer synthCameraClick() {
    const Wavetable& sine = sineTable();
    const int n = samplesFor(0.16);
    Buffer noise = whiteNoise(size_t(n), 707);
    filterOnce(noise, Biquad::bandpass(3500, 0.9));
    Buffer out(size_t(n), 0.0f);
    struct Snap {
        double at, level, hz;
    };
    for (Snap s : {Snap{0.003, 1.0, 1700}, Snap{0.058, 0.7, 1250}}) {
        long start = std::lround(s.at * kRate);
        Decay burst(0.0018), ring(0.005), ping(0.0025);
        addVoice(out, start, n - int(start), false, [&](int i) {
            double t = double(i) / kRate;
            return float(s.level * (1.2 * burst.next() * noise[size_t(start + i)] +
                                    0.6 * ring.next() * sine(s.hz * t) +
                                    0.35 * ping.next() * sine(2.9 * s.hz * t)));
        });
    }
    filterOnce(out, Biquad::highpass(150));
    fadeEnds(out, 0.001, 0.01);
    normalize(out, 0.6f);
    return out;
}

Buffer synthRadarBeep() {
    const Wavetable& sine = sineTable();
    const int n = samplesFor(0.26);
    const double hz = 1950, length = 0.085, ramp = 0.004;
    Buffer out(size_t(n), 0.0f);
    for (double at : {0.0, 0.145}) {
        addVoice(out, std::lround(at * kRate), samplesFor(length), false, [&](int i) {
            double t = double(i) / kRate;
            double edge = std::min({1.0, t / ramp, (length - t) / ramp});
            double env = 0.5 - 0.5 * sine(0.5 * std::max(0.0, edge) + 0.25);
            double phase = hz * t;
            return float(env * (sine(phase) + 0.2 * sine(3 * phase)));
        });
    }
    normalize(out, 0.4f);
    return out;
}

// --- the music ---

// Eight bars at 112 beats a minute in C major (I V vi IV I V IV V7): a pad on the chords, a
// bouncing octave bass, a simple lead with an echo, and a light beat. Every note, tail and echo
// that runs past the last bar wraps into the first, so the loop has no seam.
constexpr int kBeatSamples = 23625;  // 60 / 112 s
constexpr int kBars = 8;
constexpr int kBarSamples = 4 * kBeatSamples;
constexpr double kEighth = kBeatSamples / 2.0;

//                                       bar:  1   2   3   4   5   6   7   8
constexpr std::array<int, kBars> kBassRoots = {36, 43, 45, 41, 36, 43, 41, 43};
constexpr std::array<std::array<int, 3>, kBars> kChords = {{
    {60, 64, 67},  // C
    {59, 62, 67},  // G
    {60, 64, 69},  // Am
    {60, 65, 69},  // F
    {60, 64, 67},  // C
    {59, 62, 67},  // G
    {60, 65, 69},  // F
    {59, 62, 65},  // G7
}};
constexpr std::array<int, 8> kBassPattern = {0, 12, 0, 12, 0, 12, 7, 12};  // per eighth

struct Note {
    int bar, eighth, eighths, midi;
};
// clang-format off
constexpr Note kMelody[] = {
    //  bar eighth len note
    {0, 0, 2, 76}, {0, 2, 2, 79}, {0, 4, 1, 76}, {0, 5, 1, 74}, {0, 6, 2, 72},
    {1, 0, 2, 74}, {1, 2, 1, 71}, {1, 3, 1, 74}, {1, 4, 3, 79},
    {2, 0, 1, 72}, {2, 1, 1, 76}, {2, 2, 2, 81}, {2, 4, 1, 79}, {2, 5, 1, 76}, {2, 6, 2, 72},
    {3, 0, 2, 69}, {3, 2, 1, 72}, {3, 3, 1, 77}, {3, 4, 2, 76}, {3, 6, 2, 74},
    {4, 0, 1, 76}, {4, 1, 1, 79}, {4, 2, 2, 84}, {4, 4, 1, 83}, {4, 5, 1, 79}, {4, 6, 2, 76},
    {5, 0, 2, 74}, {5, 2, 2, 79}, {5, 4, 1, 83}, {5, 5, 1, 81}, {5, 6, 2, 79},
    {6, 0, 2, 81}, {6, 2, 1, 77}, {6, 3, 1, 81}, {6, 4, 2, 84}, {6, 6, 2, 81},
    {7, 0, 3, 79}, {7, 3, 1, 77}, {7, 4, 2, 74}, {7, 6, 1, 71}, {7, 7, 1, 74},
};
// clang-format on

long atSample(double position) { return std::lround(position); }

void addPad(Buffer& out) {
    // A saw with its top already rolled off: warm without a filter.
    const Wavetable saw({1.0f, 0.45f, 0.25f, 0.14f, 0.08f, 0.05f, 0.03f});
    const int attack = samplesFor(0.08), release = samplesFor(0.35), taper = 256;
    const int length = kBarSamples + release;
    // The pad breathes with the beat: it dips quickly under each kick and swells back. The dip's
    // shape is bent to be exactly zero at both ends of the beat, so it never steps.
    Buffer duck(kBeatSamples);
    Decay onset(0.006), recovery(0.12);
    for (int i = 0; i < kBeatSamples; ++i)
        duck[size_t(i)] = float((1 - onset.next()) * recovery.next());
    const float atEnd = duck.back();
    for (int i = 0; i < kBeatSamples; ++i)
        duck[size_t(i)] = 1 - 0.3f * (duck[size_t(i)] - atEnd * float(i) / (kBeatSamples - 1));
    // Each distinct chord is rendered once (bars start on a beat, so the dip lines up the same
    // way in every bar) and laid into every bar that plays it.
    platform::Random random(808);
    std::vector<Buffer> renderings;
    std::array<size_t, kBars> renderingOf{};
    for (int bar = 0; bar < kBars; ++bar) {
        auto first = std::find(kChords.begin(), kChords.end(), kChords[size_t(bar)]);
        if (first != kChords.begin() + bar) {
            renderingOf[size_t(bar)] = renderingOf[size_t(first - kChords.begin())];
            continue;
        }
        Buffer chord(size_t(length), 0.0f);
        for (int midi : kChords[size_t(bar)]) {
            // Two oscillators a few cents apart.
            const double step = midiHz(midi) / kRate;
            Oscillator low{&saw, random.unit() * 0.999, step * 0.996};
            Oscillator high{&saw, random.unit() * 0.999, step * 1.004};
            Decay fade(0.1);
            int sinceBeat = 0;
            addVoice(chord, 0, length, false, [&](int i) {
                double env = i < attack ? double(i) / attack : 1.0;
                if (i >= kBarSamples) env = fade.next();
                if (i > length - taper) env *= double(length - i) / taper;
                float d = duck[size_t(sinceBeat)];
                if (++sinceBeat == kBeatSamples) sinceBeat = 0;
                return float(0.12 * env * d * (low.next() + high.next()));
            });
        }
        renderingOf[size_t(bar)] = renderings.size();
        renderings.push_back(std::move(chord));
    }
    for (int bar = 0; bar < kBars; ++bar) {
        const Buffer& chord = renderings[renderingOf[size_t(bar)]];
        addVoice(out, long(bar) * kBarSamples, length, true,
                 [&](int i) { return chord[size_t(i)]; });
    }
}

void addBass(Buffer& out) {
    const Wavetable pluck({1.0f, 0.4f, 0.18f, 0.07f});
    const int length = int(0.85 * kEighth), attack = samplesFor(0.003), taper = 660;
    for (int bar = 0; bar < kBars; ++bar) {
        for (int e = 0; e < 8; ++e) {
            int midi = kBassRoots[size_t(bar)] + kBassPattern[size_t(e)];
            Oscillator osc{&pluck, 0, midiHz(midi) / kRate};
            Decay decay(0.18);
            double level = kBassPattern[size_t(e)] == 0 ? 0.5 : 0.4;
            addVoice(out, atSample(bar * kBarSamples + e * kEighth), length, true, [&](int i) {
                double env = (i < attack ? double(i) / attack : 1.0) * (0.35 + 0.65 * decay.next());
                if (i > length - taper) env *= double(length - i) / taper;
                return float(level * env * osc.next());
            });
        }
    }
}

void addLead(Buffer& out) {
    const Wavetable& sine = sineTable();
    const Wavetable lead({1.0f, 0.2f, 0.3f, 0.0f, 0.12f, 0.05f, 0.04f});
    const int release = samplesFor(0.05), attack = samplesFor(0.008),
              vibratoFrom = samplesFor(0.12);
    const long n = long(out.size());
    Buffer dry(out.size(), 0.0f);
    for (const Note& note : kMelody) {
        const int held = int(note.eighths * kEighth * 0.92);
        const double step = midiHz(note.midi) / kRate;
        Oscillator osc{&lead, 0, step};
        Decay decay(0.12);
        addVoice(dry, atSample(note.bar * kBarSamples + note.eighth * kEighth), held + release,
                 true, [&](int i) {
                     if (i > vibratoFrom && i % 16 == 0)
                         osc.step = step * (1 + 0.004 * sine(5.5 * (i - vibratoFrom) / kRate));
                     double env =
                         (i < attack ? double(i) / attack : 1.0) * (0.7 + 0.3 * decay.next());
                     if (i > held) env *= 1.0 - double(i - held) / release;
                     return float(0.32 * env * osc.next());
                 });
    }
    // A dotted-eighth echo fed back round the loop: echo[i] = feedback * (dry + echo)[i - delay].
    // The first pass misses only what echoes in from before the loop's start; the second adds
    // it, and what it then misses is a repeat twenty delays old.
    const long delay = atSample(3 * kEighth);
    const float feedback = 0.35f, wet = 0.3f;
    Buffer echo(out.size(), 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (long i = 0; i < delay; ++i)
            echo[size_t(i)] = feedback * (dry[size_t(i - delay + n)] + echo[size_t(i - delay + n)]);
        for (long i = delay; i < n; ++i)
            echo[size_t(i)] = feedback * (dry[size_t(i - delay)] + echo[size_t(i - delay)]);
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] += dry[i] + wet * echo[i];
}

void addDrums(Buffer& out) {
    const Wavetable& sine = sineTable();
    Buffer snareNoise = whiteNoise(size_t(samplesFor(0.25)), 909);
    filterOnce(snareNoise, Biquad::bandpass(1800, 0.7));
    Buffer hatNoise = whiteNoise(size_t(samplesFor(0.08)), 910);
    filterOnce(hatNoise, Biquad::highpass(7000));
    filterOnce(hatNoise, Biquad::highpass(7000));
    // Each hit's last few milliseconds taper to silence.
    auto tail = [](int i, int length, int taper) {
        return i > length - taper ? double(length - i) / taper : 1.0;
    };

    for (int beat = 0; beat < 4 * kBars; ++beat) {
        const long at = long(beat) * kBeatSamples;
        const int kick = samplesFor(0.3);
        double phase = 0;
        Decay sweep(0.03), body(0.15);
        addVoice(out, at, kick, true, [&](int i) {
            phase += (45 + 80 * sweep.next()) / kRate;
            return float(0.45 * body.next() * tail(i, kick, 882) * sine(phase));
        });
        if (beat % 2 == 1) {
            const int snare = int(snareNoise.size());
            Decay rattle(0.07), tone(0.05);
            addVoice(out, at, snare, true, [&](int i) {
                return float(0.8 * tail(i, snare, 882) *
                             (0.6 * rattle.next() * snareNoise[size_t(i)] +
                              0.25 * tone.next() * sine(185.0 * i / kRate)));
            });
        }
        const int hat = int(hatNoise.size());
        Decay tick(0.02);
        addVoice(out, atSample(at + kEighth), hat, true, [&](int i) {
            return float(0.28 * tail(i, hat, 441) * tick.next() * hatNoise[size_t(i)]);
        });
    }
}

Buffer synthMusic() {
    Buffer out(size_t(kBars) * kBarSamples, 0.0f);
    addPad(out);
    addBass(out);
    addLead(out);
    addDrums(out);
    normalize(out, 0.55f);
    return out;
}

}  // namespace

// Each clip is one object for the whole run; its samples are synthesized the first time it is
// heard (or ready() is called), so a run without sound never pays for them.
#define REYS_CLIP(name, synth)                              \
    ClipPtr Sounds::name() const {                          \
        static const ClipPtr clip = makeClip(#name, synth); \
        return clip;                                        \
    }

REYS_CLIP(engineHum, synthEngineHum)
REYS_CLIP(idle, synthIdle)
REYS_CLIP(starter, synthStarter)
REYS_CLIP(brakeSqueal, synthBrakeSqueal)
REYS_CLIP(click, synthClick)
REYS_CLIP(pump, synthPump)
REYS_CLIP(cameraClick, synthCameraClick)
REYS_CLIP(radarBeep, synthRadarBeep)
REYS_CLIP(music, synthMusic)
#undef REYS_CLIP

std::vector<Sounds::Entry> Sounds::all() const {
    return {{engineHum(), true},    {idle(), true},       {starter(), false},
            {brakeSqueal(), true},  {click(), false},     {pump(), true},
            {cameraClick(), false}, {radarBeep(), false}, {music(), true}};
}

const Sounds& sounds() {
    static const Sounds instance;
    return instance;
}

bool writeWav(const platform::AudioClip& clip, const std::filesystem::path& path) {
    clip.ready();
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.put(char((value >> (8 * i)) & 0xFF));
    };
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    const uint32_t rate = uint32_t(clip.sampleRate);
    file.write("RIFF", 4);
    put(36 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    put(16, 4);  // format chunk size
    put(1, 2);   // PCM
    put(1, 2);   // mono
    put(rate, 4);
    put(rate * 2, 4);  // bytes per second
    put(2, 2);         // bytes per frame
    put(16, 2);        // bits per sample
    file.write("data", 4);
    put(dataBytes, 4);
    for (float s : clip.samples) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put(uint32_t(uint16_t(int16_t(v))), 2);
    }
    return bool(file);
}

}  // namespace content
