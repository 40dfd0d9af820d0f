#pragma once
// The synthesiser's building blocks: buffers, oscillators, envelopes, filters, instruments and a reverb. Everything
// is deterministic (seeded noise), so a build always writes the same files.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;
struct Stereo {
    Mono l, r;
};

std::size_t Samples(double seconds);
double MidiHz(double midi);

// xorshift noise with its own state, so one sound's noise never depends on another's.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double uniform();  // [0, 1)
    double bipolar() { return uniform() * 2 - 1; }

private:
    std::uint64_t s_;
};

// Attack / decay to sustain level / release after the gate, linear segments; 0 outside.
double Adsr(double t, double attack, double decay, double sustain, double gate, double release);
// Exponential decay from 1 with a short linear attack (strikes, bells, drums).
double Strike(double t, double attack, double decaySeconds);

// Filters holding their state, to run sample by sample with moving parameters.
class OnePole {
public:
    float low(float x, double hz);
    float high(float x, double hz) { return x - low(x, hz); }

private:
    float y_ = 0;
};
class Biquad {
public:
    float bandpass(float x, double hz, double q);
    float lowpass(float x, double hz, double q);

private:
    float run(float x, double b0, double b1, double b2, double a0, double a1, double a2);
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited saw and square by polyBLEP; phase in [0, 1).
double Saw(double phase, double increment);
double Square(double phase, double increment);

// Instruments: one note as a buffer starting at its onset, tails included.
Mono Pluck(double hz, double seconds, double brightness, std::uint64_t seed);  // Karplus-Strong string
Mono Bell(double hz, double seconds, double ratio = 3.5, double index = 3.0);  // FM, inharmonic partials
Mono Keys(double hz, double seconds);                                          // soft FM electric piano
Mono MusicBox(double hz, double seconds);
Mono Pad(double hz, double seconds, double attack, double release, double cutoff);  // detuned saws, low-passed
Mono Bass(double hz, double seconds);
Mono Lead(double hz, double seconds, double cutoff);  // soft square with vibrato
Mono Kick(double seconds = 0.35);
Mono Snare(std::uint64_t seed, double seconds = 0.2);
Mono Hat(std::uint64_t seed, double seconds = 0.05);
Mono Tom(double hz, double seconds = 0.4);
Mono Shaker(std::uint64_t seed, double seconds = 0.08);

// Tone sweeping exponentially from hz to endHz, sine with an optional amount of its octave.
Mono Chirp(double hz, double endHz, double seconds, double octave = 0);
// White noise through a band-pass whose centre sweeps exponentially from hz to endHz.
Mono NoiseSweep(double hz, double endHz, double q, double seconds, std::uint64_t seed);

// Adds src times gain into dst at sample offset at; past the end it wraps to the start when wrap is set (loops),
// else dst grows.
void Mix(Mono& dst, const Mono& src, std::size_t at, double gain, bool wrap = false);
void Envelope(Mono& x, double attack, double release);  // linear fades at both ends
void Scale(Mono& x, double gain);

// Room reverb (parallel combs into all-passes) mixed in at wet. With wrap the input is treated as one period of an
// endless loop, so the tail of its end rings on into its start and the loop point stays seamless.
Stereo Reverb(const Stereo& dry, double room, double damp, double wet, bool wrap);
Mono Reverb(const Mono& dry, double room, double damp, double wet);

double PeakDb(const Mono& x);
double RmsDb(const Mono& x);
double Db(double dB);  // the gain of a level in dB

}  // namespace sfx
