/*
 * Synthesises instrument notes, drum hits and noise effects as sample buffers, and holds the tools
 * to mix, fade, reverberate and measure them. A typical voice sizes its buffer with Samples, steps
 * through time as n / kRate and multiplies an oscillator or filtered noise by an Adsr or Strike
 * curve. Filters and oscillators carry state from one sample to the next, so samples must be
 * produced in order and each signal needs its own filter object. Noise comes from a generator
 * seeded by the caller, so equal arguments give equal buffers.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sfx {

// Rounds to the nearest sample. Negative durations become 0 before the cast, because converting a
// negative double to an unsigned type is undefined.
std::size_t Samples(double seconds) { return static_cast<std::size_t>(std::max(0.0, std::round(seconds * kRate))); }

// Twelve semitones double the frequency: note 69 is 440 Hz, 81 is 880 Hz and 57 is 220 Hz.
// Fractional notes work too.
double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// An xorshift step; the order of the shifts fixes the sequence, and a state of zero would stay
// zero. The top 53 bits divided by 2^53 fill a double's precision and give a value from 0 up to
// but not including 1.
double Rng::uniform() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return static_cast<double>(s_ >> 11) / 9007199254740992.0;
}

// The gate is the time at which the note is let go, and the release then runs past it. Zero-length
// stages are allowed: their comparison is never true, so the division by zero isn't reached.
double Adsr(double t, double attack, double decay, double sustain, double gate, double release) {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < gate) return held(t);
    if (t >= gate + release) return 0;
    // The release starts from the level actually reached. With an attack of 0.1 and a gate of 0.05
    // it falls from 0.5, where starting from the sustain level would cause a jump.
    return held(gate) * (1 - (t - gate) / release);
}

// Rises in a straight line to 1, then falls to about 37% after each decaySeconds. It never reaches
// zero, which is why voices that end on it fade out with Envelope.
double Strike(double t, double attack, double decaySeconds) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decaySeconds);
}

float OnePole::low(float x, double hz) {
    // The coefficient is worked out on each call, so the cutoff may change from sample to sample.
    // Capping it at 0.45 of the sample rate keeps it below half the rate.
    double a = 1 - std::exp(-2 * kPi * std::min(hz, 0.45 * kRate) / kRate);
    y_ += static_cast<float>(a * (x - y_));
    return y_;
}

// Takes unnormalised coefficients and divides by a0, which must not be zero. The older history
// values are shifted before the newer ones are overwritten; the other order would lose a sample.
float Biquad::run(float x, double b0, double b1, double b2, double a0, double a1, double a2) {
    double y = (b0 * x + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_) / a0;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = static_cast<float>(y);
    return y1_;
}

float Biquad::bandpass(float x, double hz, double q) {
    // The clamp keeps w strictly between 0 and pi, so its sine is positive and so is alpha for a
    // positive q. A larger q gives a smaller alpha and a narrower band.
    double w = 2 * kPi * std::clamp(hz, 20.0, 0.45 * kRate) / kRate;
    double alpha = std::sin(w) / (2 * q);
    // Unity gain at the centre, whatever the width.
    return run(x, alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
}

float Biquad::lowpass(float x, double hz, double q) {
    double w = 2 * kPi * std::clamp(hz, 20.0, 0.45 * kRate) / kRate;
    double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    // Gain at zero frequency is 1: the b terms add up to 2 * (1 - c), and so do the a terms.
    return run(x, (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

namespace {
// A correction for a jump at the phase wrap, spread over one increment on each side. It runs from
// -1 at phase 0 to 0 one increment later, and from 0 to nearly 1 just before the wrap. The phase
// must be in [0, 1).
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
// Using floor also brings negative phases into range: -0.25 becomes 0.75.
double Wrap(double p) { return p - std::floor(p); }
}  // namespace

// Just before the wrap the raw value is near 1 and the correction near 1; at phase 0 they are -1
// and -1. Both sides meet at 0, so the edge is softened and aliases less.
double Saw(double phase, double increment) { return 2 * phase - 1 - Blep(phase, increment); }

// There are two edges to soften: the rise at phase 0, and the fall at 0.5, which the half-cycle
// shift moves to the wrap point. At exactly 0.5 the sum is -1 + 1 = 0.
double Square(double phase, double increment) {
    double v = phase < 0.5 ? 1 : -1;
    return v + Blep(phase, increment) - Blep(Wrap(phase + 0.5), increment);
}

// A Karplus-Strong string: a burst of noise circulates in a delay line one period long and loses
// its highs on each pass. The period is a whole number of samples, at least 2, so high pitches are
// rounded more coarsely.
Mono Pluck(double hz, double seconds, double brightness, std::uint64_t seed) {
    Rng rng(seed);
    Mono out(Samples(seconds));
    auto period = std::max<std::size_t>(2, static_cast<std::size_t>(std::round(kRate / hz)));
    Mono line(period);
    OnePole soften;
    for (float& v : line) v = soften.low(static_cast<float>(rng.bipolar()), 800 + 9000 * brightness);
    // The loop filter averages neighbours; the loss per pass sets a ring of about a second at middle pitches.
    double loss = std::pow(0.001, 1.0 / (hz * std::max(0.3, 1.6 - hz / 1500)));
    std::size_t i = 0;
    float prev = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        float cur = line[i];
        out[n] = cur;
        line[i] = static_cast<float>(loss * 0.5 * (cur + prev));
        // Keeps the sample as it was played, not the filtered one just stored, so the next average
        // uses two neighbours from the same pass.
        prev = cur;
        i = (i + 1) % period;
    }
    // The burst starts at an arbitrary level, so a 2 ms fade-in avoids a click. The fade-out takes
    // at most a quarter of the note.
    Envelope(out, 0.002, std::min(0.05, seconds / 4));
    return out;
}

Mono Bell(double hz, double seconds, double ratio, double index) {
    Mono out(Samples(seconds));
    // Higher bells ring shorter: 1.4 s at 440 Hz, 0.7 s at 880 Hz, and 2.0 s at 220 Hz because of
    // the cap. Notes under a second shrink it further in proportion.
    double decay = std::clamp(1.4 * 440 / hz, 0.25, 2.0) * std::min(1.0, seconds);
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // The modulation dies 2.5 times faster than the loudness, so the strike is bright and the
        // tail close to a plain sine.
        double mod = index * std::exp(-t / (decay * 0.4)) * std::sin(2 * kPi * hz * ratio * t);
        double body = std::sin(2 * kPi * hz * t + mod) + 0.25 * std::sin(2 * kPi * hz * 2.01 * t);
        out[n] = static_cast<float>(0.8 * body * Strike(t, 0.002, decay));
    }
    Envelope(out, 0, std::min(0.05, seconds / 4));
    return out;
}

Mono Keys(double hz, double seconds) {
    // The argument is how long the key is held; the extra 0.3 s is room for the release. Pad, Bass
    // and Lead also return more than the requested length.
    Mono out(Samples(seconds + 0.3));
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        double mod = 1.2 * std::exp(-t / 0.3) * std::sin(2 * kPi * hz * t);
        double tine = 0.08 * std::exp(-t / 0.05) * std::sin(2 * kPi * hz * 7 * t);
        // Strike gives the natural decay. With no attack or decay and a sustain of 1, Adsr acts
        // purely as the gate and its release.
        double amp = Strike(t, 0.004, 0.9) * Adsr(t, 0, 0, 1, seconds, 0.3);
        out[n] = static_cast<float>(0.7 * amp * (std::sin(2 * kPi * hz * t + mod) + tine));
    }
    return out;
}

Mono MusicBox(double hz, double seconds) {
    Mono out(Samples(seconds));
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        double mod = 1.5 * std::exp(-t / 0.08) * std::sin(2 * kPi * hz * 4 * t);
        double v = std::sin(2 * kPi * hz * t + mod) + 0.3 * std::sin(2 * kPi * hz * 3 * t) * std::exp(-t / 0.15);
        out[n] = static_cast<float>(0.7 * v * Strike(t, 0.001, 0.5));
    }
    Envelope(out, 0, std::min(0.05, seconds / 4));
    return out;
}

Mono Pad(double hz, double seconds, double attack, double release, double cutoff) {
    Mono out(Samples(seconds + release));
    constexpr std::array<double, 3> kDetune{-0.11, 0.0, 0.13};  // semitones: slow beating, the ensemble warmth
    // The oscillators start at different points of their cycle, so their edges don't all coincide
    // at the start of the note.
    std::array<double, 3> phase{0.0, 0.31, 0.67};
    OnePole a, b;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        double v = 0;
        for (std::size_t k = 0; k < kDetune.size(); ++k) {
            double inc = hz * std::pow(2.0, kDetune[k] / 12) / kRate;
            v += Saw(phase[k], inc);
            // The phase has to stay in [0, 1), as Saw and its correction rely on that range.
            phase[k] = Wrap(phase[k] + inc);
        }
        double amp = Adsr(t, attack, 0.3, 0.8, seconds, release);
        out[n] = b.low(a.low(static_cast<float>(0.3 * v * amp), cutoff), cutoff);
    }
    return out;
}

Mono Bass(double hz, double seconds) {
    Mono out(Samples(seconds + 0.08));
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        double v = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t) * std::exp(-t / 0.15);
        double amp = Adsr(t, 0.006, 0.25, 0.7, seconds, 0.08);
        // The tanh rounds off peaks and keeps the value inside -1 to 1 before the envelope, so the
        // output stays below 0.8 in size.
        out[n] = static_cast<float>(0.8 * std::tanh(1.2 * v) * amp);
    }
    return out;
}

Mono Lead(double hz, double seconds, double cutoff) {
    Mono out(Samples(seconds + 0.12));
    double phase = 0;
    OnePole lp, lp2;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // Vibrato at 5.2 Hz bends the pitch by up to 0.4% and grows in over the first 0.3 s, so
        // the note starts in tune.
        double vib = 1 + 0.004 * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, t / 0.3);
        double inc = hz * vib / kRate;
        double v = Square(phase, inc);
        phase = Wrap(phase + inc);
        double amp = Adsr(t, 0.012, 0.15, 0.75, seconds, 0.12);
        out[n] = lp2.low(lp.low(static_cast<float>(0.45 * v * amp), cutoff), cutoff * 1.5);
    }
    return out;
}

Mono Kick(double seconds) {
    Mono out(Samples(seconds));
    double phase = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        double hz = 48 + 110 * std::exp(-t / 0.035);
        // The pitch drops from 158 Hz towards 48 Hz, so phase is summed step by step. Multiplying
        // the current frequency by t would give the wrong pitch while it changes.
        phase += hz / kRate;
        double click = 0.25 * Strike(t, 0.0015, 0.003);  // a ramped click: a step would pop
        out[n] = static_cast<float>(std::sin(2 * kPi * phase) * Strike(t, 0.001, seconds / 3.5) + click);
    }
    Envelope(out, 0, 0.02);
    return out;
}

Mono Snare(std::uint64_t seed, double seconds) {
    Rng rng(seed);
    Mono out(Samples(seconds));
    Biquad bp;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        double body = 0.5 * std::sin(2 * kPi * 185 * t) * Strike(t, 0.001, 0.04);
        // With a decay of a quarter of the length, noise is down to e^-4, about 2%, at the end,
        // and the 20 ms fade below takes it to zero.
        double rattle = bp.bandpass(static_cast<float>(rng.bipolar()), 3200, 0.7) * Strike(t, 0.001, seconds / 4);
        out[n] = static_cast<float>(body + 1.2 * rattle);
    }
    Envelope(out, 0, 0.02);
    return out;
}

Mono Hat(std::uint64_t seed, double seconds) {
    Rng rng(seed);
    Mono out(Samples(seconds));
    OnePole hp;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        out[n] = static_cast<float>(hp.high(static_cast<float>(rng.bipolar()), 7000) * Strike(t, 0.0005, seconds / 4));
    }
    Envelope(out, 0, 0.01);
    return out;
}

Mono Tom(double hz, double seconds) {
    Mono out(Samples(seconds));
    double phase = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // Starts half as high again as hz and settles on it with a time constant of 30 ms.
        phase += hz * (1 + 0.5 * std::exp(-t / 0.03)) / kRate;
        out[n] = static_cast<float>(std::sin(2 * kPi * phase) * Strike(t, 0.002, seconds / 4));
    }
    Envelope(out, 0, 0.03);
    return out;
}

Mono Shaker(std::uint64_t seed, double seconds) {
    Rng rng(seed);
    Mono out(Samples(seconds));
    Biquad bp;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // The gate falls exactly where the attack ends, so the level climbs over the first 30% and
        // falls over the other 70%. It reaches zero at the end of the buffer without needing
        // Envelope.
        double amp = Adsr(t, seconds * 0.3, 0, 1, seconds * 0.3, seconds * 0.7);
        out[n] = static_cast<float>(bp.bandpass(static_cast<float>(rng.bipolar()), 6500, 1.2) * amp);
    }
    return out;
}

// The glide is even in musical pitch: from 400 to 1600 Hz the midpoint is 800, not 1000. Both
// frequencies must be positive. No fade is applied, so any shaping is up to the caller, as with
// NoiseSweep.
Mono Chirp(double hz, double endHz, double seconds, double octave) {
    Mono out(Samples(seconds));
    double phase = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double u = static_cast<double>(n) / static_cast<double>(std::max<std::size_t>(1, out.size()));
        phase += hz * std::pow(endHz / hz, u) / kRate;
        out[n] = static_cast<float>(std::sin(2 * kPi * phase) + octave * std::sin(4 * kPi * phase));
    }
    return out;
}

Mono NoiseSweep(double hz, double endHz, double q, double seconds, std::uint64_t seed) {
    Rng rng(seed);
    Mono out(Samples(seconds));
    Biquad bp;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double u = static_cast<double>(n) / static_cast<double>(std::max<std::size_t>(1, out.size()));
        // The centre moves on each sample while the filter keeps its history, so the sweep is
        // continuous.
        out[n] = bp.bandpass(static_cast<float>(rng.bipolar()), hz * std::pow(endHz / hz, u), q);
    }
    return out;
}

// Without wrap, dst grows to fit src. With wrap its length is fixed and the tail folds onto the
// start: 4 samples at 8 in a buffer of 10 land on 8, 9, 0 and 1. Sums are not limited, so levels
// can exceed 1.
void Mix(Mono& dst, const Mono& src, std::size_t at, double gain, bool wrap) {
    if (!wrap && dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    // An empty dst in wrap mode would otherwise lead to a modulo by zero.
    if (dst.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += static_cast<float>(gain * src[i]);
}

// Linear fades in place; the first and last samples become exactly 0 when their fade is at least
// one sample long. An attack of 4 samples multiplies by 0, 0.25, 0.5 and 0.75. Fades longer than
// the buffer are cut to its size, and where the two overlap both apply.
void Envelope(Mono& x, double attack, double release) {
    std::size_t a = std::min(x.size(), Samples(attack)), r = std::min(x.size(), Samples(release));
    for (std::size_t i = 0; i < a; ++i) x[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(a));
    for (std::size_t i = 0; i < r; ++i)
        x[x.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(r));
}

void Scale(Mono& x, double gain) {
    for (float& v : x) v = static_cast<float>(v * gain);
}

namespace {

// An echo that repeats every size samples, with a low-pass in its feedback so that each repeat is
// duller. A damp of 0 leaves repeats unfiltered. The size must not be zero because the index wraps
// by modulo.
class Comb {
public:
    explicit Comb(std::size_t size) : buf_(size) {}
    float run(float x, double feedback, double damp) {
        // The slot is read before it is overwritten, which is what makes the delay exactly the
        // buffer's length.
        float y = buf_[i_];
        filt_ = static_cast<float>(y * (1 - damp) + filt_ * damp);
        buf_[i_] = static_cast<float>(x + filt_ * feedback);
        i_ = (i_ + 1) % buf_.size();
        return y;
    }

private:
    Mono buf_;
    std::size_t i_ = 0;
    float filt_ = 0;
};

// Thickens the echoes by scattering them in time: a single 1 comes out as -1 at once, then 1, 0.5,
// 0.25 at intervals of the buffer's length.
class AllPass {
public:
    explicit AllPass(std::size_t size) : buf_(size) {}
    float run(float x) {
        float b = buf_[i_];
        buf_[i_] = static_cast<float>(x + b * 0.5);
        i_ = (i_ + 1) % buf_.size();
        return b - x;
    }

private:
    Mono buf_;
    std::size_t i_ = 0;
};

// One channel of the room; spread shifts every delay so the two channels decorrelate.
Mono Room(const Mono& in, double room, double damp, std::size_t spread) {
    constexpr std::array<std::size_t, 6> kCombs{1116, 1188, 1277, 1356, 1422, 1491};
    constexpr std::array<std::size_t, 3> kAllPasses{556, 441, 341};
    std::vector<Comb> combs;
    for (std::size_t c : kCombs) combs.emplace_back(c + spread);
    std::vector<AllPass> passes;
    for (std::size_t a : kAllPasses) passes.emplace_back(a + spread);
    // A room of 0 to 1 maps to feedback of 0.7 to 0.98. It must stay below 1, or the echoes would
    // grow instead of dying away.
    double feedback = 0.7 + 0.28 * room;
    Mono out(in.size());
    for (std::size_t n = 0; n < in.size(); ++n) {
        float acc = 0;
        // The combs run side by side on the same scaled-down input and are summed; the all-passes
        // then follow one after another.
        for (Comb& c : combs) acc += c.run(in[n] * 0.08f, feedback, damp);
        for (AllPass& a : passes) acc = a.run(acc);
        out[n] = acc;
    }
    return out;
}

Mono Twice(const Mono& x) {
    Mono y(x);
    y.insert(y.end(), x.begin(), x.end());
    return y;
}

}  // namespace

// The dry signal stays at full level and wet only adds to it. The result is as long as the input,
// so without wrap any ringing past the end is cut. The right channel must be at least as long as
// the left.
Stereo Reverb(const Stereo& dry, double room, double damp, double wet, bool wrap) {
    std::size_t n = dry.l.size();
    // A loop is run through twice and the second pass kept: by then the room holds the loop's own end.
    Mono l = Room(wrap ? Twice(dry.l) : dry.l, room, damp, 0);
    Mono r = Room(wrap ? Twice(dry.r) : dry.r, room, damp, 23);
    std::size_t from = wrap ? n : 0;
    Stereo out{Mono(n), Mono(n)};
    for (std::size_t i = 0; i < n; ++i) {
        out.l[i] = static_cast<float>(dry.l[i] + wet * l[from + i]);
        out.r[i] = static_cast<float>(dry.r[i] + wet * r[from + i]);
    }
    return out;
}

Mono Reverb(const Mono& dry, double room, double damp, double wet) {
    Mono padded(dry);
    // The padding grows with the room: 0.2 s at 0, 1.0 s at 0.5 and 1.8 s at 1.
    padded.resize(dry.size() + Samples(0.2 + 1.6 * room), 0.0f);  // time to ring out (trimmed once inaudible)
    Mono w = Room(padded, room, damp, 0);
    for (std::size_t i = 0; i < padded.size(); ++i) padded[i] = static_cast<float>(padded[i] + wet * w[i]);
    return padded;
}

// Full scale is 0 dB. The floor of 1e-9 avoids the logarithm of zero, so silence or an empty
// buffer reads -180 dB.
double PeakDb(const Mono& x) {
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::abs(v));
    return 20 * std::log10(std::max(1e-9f, peak));
}

double RmsDb(const Mono& x) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    // This is a mean of squares, hence the factor 10, and a floor of 1e-18 matches the -180 dB of
    // PeakDb. A full-scale sine reads about -3 dB.
    return 10 * std::log10(std::max(1e-18, sum / static_cast<double>(std::max<std::size_t>(1, x.size()))));
}

// Turns decibels into an amplitude factor for Scale or Mix: -20 gives 0.1 and 6 gives about 2.
double Db(double dB) { return std::pow(10.0, dB / 20); }

}  // namespace sfx
