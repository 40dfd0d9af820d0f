/*
 * Renders short game sounds as mono sample buffers and publishes them in one table that pairs
 * names and descriptions with generator functions. A typical generator makes a first layer from an
 * instrument or a helper, mixes more layers in at offsets given in seconds, and often ends in the
 * room reverb. Mix lengthens the target when a layer runs past its end, so a buffer's starting
 * size is only a minimum and an empty one is a valid start. Generators share no mutable state and
 * can run in any order. Their noise and random choices come from seeds written into the calls, so
 * changing a seed changes that sound.
 */
#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace sfx {

namespace {

// --- small helpers -------------------------------------------------------------------------------------------------

std::size_t At(double seconds) { return Samples(seconds); }

// x shaped by a strike envelope (fast attack, exponential decay).
Mono Decay(Mono x, double attack, double decay) {
    // The envelope is timed from the buffer's first sample, so a layer has to be shaped before Mix
    // places it at an offset. The length stays as it was. The parameter is a copy, so a caller's
    // own buffer is left untouched.
    for (std::size_t n = 0; n < x.size(); ++n)
        x[n] *= static_cast<float>(Strike(static_cast<double>(n) / kRate, attack, decay));
    return x;
}

// Struck object: sine partials (Hz, level, decay seconds), as glass, ceramic or wood ring.
Mono Ring(std::initializer_list<std::array<double, 3>> partials, double seconds) {
    // Each partial has its own decay, so high ones can die away before low ones, as in Clack where
    // 5400 Hz gets 0.008 s and 2300 Hz gets 0.02 s. Levels simply add up and are not normalised:
    // Clack's come to 0.6 + 0.35 + 0.2 = 1.15.
    Mono out(Samples(seconds));
    for (const auto& [hz, level, decay] : partials)
        for (std::size_t n = 0; n < out.size(); ++n) {
            double t = static_cast<double>(n) / kRate;
            out[n] += static_cast<float>(level * std::sin(2 * kPi * hz * t) * Strike(t, 0.0005, decay));
        }
    // Fades the last 5 ms so that a partial still sounding at the cut does not end in a click. The
    // attack is 0 because Strike has already shaped the onset.
    Envelope(out, 0, 0.005);
    return out;
}

// White noise through a low-pass whose cutoff sweeps exponentially.
Mono NoiseLow(double hz, double endHz, double seconds, std::uint64_t seed) {
    Rng rng(seed);
    Mono out(Samples(seconds));
    // One filter serves the whole buffer, since its state must carry from sample to sample while
    // the cutoff moves.
    Biquad lp;
    for (std::size_t n = 0; n < out.size(); ++n) {
        // Runs from 0 to just under 1, so the cutoff moves by equal ratios in equal times. From
        // 600 to 80 Hz the halfway point is 600 * (80/600)^0.5, about 219 Hz, not the arithmetic
        // middle of 340. Both frequencies must be above zero. An empty buffer never reaches the
        // division.
        double u = static_cast<double>(n) / static_cast<double>(out.size());
        out[n] = lp.lowpass(static_cast<float>(rng.bipolar()), hz * std::pow(endHz / hz, u), 0.8);
    }
    return out;
}

// Short high-passed noise tick at a pitch, for clicks, scuttles and crackle.
Mono Tick(double hz, double q, double decay, std::uint64_t seed) {
    Rng rng(seed);
    // Six decays plus 2 ms leave room for the tail to die down: a decay of 0.004 s gives 0.026 s.
    Mono out(Samples(decay * 6 + 0.002));
    Biquad bp;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // The envelope is applied after the filter, so it also damps the band-pass's own ringing.
        // A low q leaves a broad crackle, a high one a more pitched tick.
        out[n] = static_cast<float>(bp.bandpass(static_cast<float>(rng.bipolar()), hz, q) * Strike(t, 0.0003, decay));
    }
    Envelope(out, 0, 0.003);
    return out;
}

// A seamless loop of length seconds: the first fade seconds are crossfaded with what was rendered past the end.
Mono Loop(Mono rendered, double seconds, double fade) {
    // The fade must not be longer than the loop, because the crossfade writes the first f samples
    // of a buffer of len samples. A fade of zero skips the crossfade and its division.
    std::size_t len = Samples(seconds), f = Samples(fade);
    // Guarantees that the samples read past the loop end exist, padding with silence if the render
    // is too short. The max keeps a longer render from being cut here.
    rendered.resize(std::max(rendered.size(), len + f), 0.0f);
    Mono out(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(len));
    for (std::size_t i = 0; i < f; ++i) {
        double w = static_cast<double>(i) / static_cast<double>(f);
        // At i = 0 the weight is 0, so the loop opens with rendered[len], the sample that
        // naturally follows the last one at len - 1. By i = f the original opening has taken over
        // completely, so neither the loop point nor the end of the fade jumps.
        out[i] = static_cast<float>(rendered[i] * w + rendered[len + i] * (1 - w));
    }
    return out;
}

// Bell-like pings at given midi notes and times.
Mono Pings(std::initializer_list<std::pair<double, double>> notes, double ratio, double seconds, double ring) {
    Mono out(Samples(seconds));
    // Each pair holds the onset in seconds first and the midi note second. Onset plus ring may
    // exceed the requested length: GemAdd's last ping starts at 0.135 s and rings for 0.7 s in a
    // 0.4 s buffer, which Mix then extends.
    for (auto [time, midi] : notes) Mix(out, Bell(MidiHz(midi), ring, ratio, 2.0), At(time), 0.5);
    return out;
}

// Random high pings in a pentatonic set, as glitter over a reward.
Mono Sparkle(std::uint64_t seed, double seconds, int count, int lowMidi, int highMidi) {
    // Accepts the pitch classes C, D, E, G and A, so the glitter fits the C major material it is
    // often laid over.
    auto pentatonic = [](int midi) {
        return midi % 12 == 0 || midi % 12 == 2 || midi % 12 == 4 || midi % 12 == 7 || midi % 12 == 9;
    };
    Rng rng(seed);
    Mono out(Samples(seconds));
    for (int i = 0; i < count; ++i) {
        // The draw covers lowMidi up to highMidi - 1, then climbs to the next note of the set, at
        // most two semitones. The result can therefore reach highMidi or just pass it: with 96 to
        // 108, a draw of 106 becomes 108. Pitch, time and level each take one draw per ping, so an
        // extra draw changes all that follow.
        int midi = lowMidi + static_cast<int>(rng.uniform() * (highMidi - lowMidi));
        while (!pentatonic(midi)) ++midi;
        // Onsets stay in the first 60 percent of the span, before 0.36 s for a span of 0.6 s,
        // which leaves the later part for ringing out.
        double time = rng.uniform() * seconds * 0.6;
        Mix(out, Bell(MidiHz(midi), 0.35, 1.41, 1.0), At(time), 0.12 + 0.1 * rng.uniform());
    }
    return out;
}

// A tone at hz with amplitude modulated by a rectified sine at rate (wings, motors).
Mono Buzz(double hz, double rate, double seconds, double cutoff) {
    Mono out(Samples(seconds));
    // The pitch wavers, so the phase is accumulated step by step. Computing it as frequency times
    // time would make the phase jump as the frequency moves.
    double phase = 0;
    OnePole lp, lp2;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // A 3 percent vibrato at 3.1 Hz: a 170 Hz tone moves between about 165 and 175 Hz.
        double f = hz * (1 + 0.03 * std::sin(2 * kPi * 3.1 * t));
        double inc = f / kRate;
        // The rectified sine peaks rate times a second and moves the level between 0.35 and 1.
        // With a rate of 0 the sine is always 0, which leaves a steady tone at 0.35, as UnopenBox
        // uses it.
        double v = Saw(phase, inc) * (0.35 + 0.65 * std::abs(std::sin(kPi * rate * t)));
        phase += inc;
        // Saw expects a phase in [0, 1), so the whole turns are dropped after each step.
        phase -= std::floor(phase);
        // Two one-pole filters in series roll off the saw's upper harmonics twice as steeply as
        // one would.
        out[n] = lp2.low(lp.low(static_cast<float>(v), cutoff), cutoff);
    }
    return out;
}

// Fixes the damping at 0.4 so that generators choose only room size and wet level. A sound needing
// other damping calls Reverb itself, as AreaExplosion does with 0.5.
Mono Wet(const Mono& x, double room, double wet) { return Reverb(x, room, 0.4, wet); }

// --- interface
// --------------------------------------------------------------------------------------------------------

Mono UiClick() {
    Mono out = Decay(Chirp(2200, 1400, 0.03), 0.0008, 0.007);
    Mix(out, Hat(11, 0.015), 0, 0.25);
    return out;
}

// The second, lower blip starts at 0.03 s while the first, 0.06 s long, is still sounding, so the
// two run together.
Mono UiClickClose() {
    Mono out = Decay(Chirp(1100, 650, 0.06), 0.001, 0.015);
    Mix(out, Decay(Chirp(800, 480, 0.07), 0.001, 0.02), At(0.03), 0.6);
    return out;
}

// The noise tick gives the contact and the two short partials, at 1250 and 2900 Hz, give the body.
// Both start at offset 0 so they are heard as one hit.
Mono TapToButtons() {
    Mono out = Tick(1800, 6, 0.01, 12);
    Mix(out, Ring({{1250, 0.6, 0.012}, {2900, 0.2, 0.006}}, 0.05), 0, 1);
    return out;
}

// Three layers start together: a chirp falling from 190 to 150 Hz for weight, and ticks at 2600
// and 5200 Hz for the mechanical snap.
Mono Typewriter() {
    Mono out = Tick(2600, 4, 0.006, 13);
    Mix(out, Decay(Chirp(190, 150, 0.03), 0.0005, 0.008), 0, 0.7);
    Mix(out, Tick(5200, 2, 0.002, 14), 0, 0.5);
    return out;
}

// The same bell is struck twice, 0.24 s apart, and the second stroke lands a little softer over
// the first one's ring.
Mono CookingOver() {
    Mono out = Bell(MidiHz(88), 1.2, 3.5, 2.5);
    Mix(out, Bell(MidiHz(88), 1.2, 3.5, 2.5), At(0.24), 0.8);
    return Wet(out, 0.5, 0.3);
}

// A clipped B5 leads into a longer E6, a fourth higher, which enters at 0.075 s, before the first
// note's 0.09 s are over.
Mono GoldAdd() {
    Mono out = Bell(MidiHz(83), 0.09, 2.0, 1.5);
    Mix(out, Bell(MidiHz(88), 0.55, 2.0, 1.5), At(0.075), 1.0);
    return Wet(out, 0.3, 0.2);
}

// The pings spell a rising G major chord, G6, B6, D7 and G7, 45 ms apart, and the glitter joins
// during the climb.
Mono GemAdd() {
    Mono out = Pings({{0, 91}, {0.045, 95}, {0.09, 98}, {0.135, 103}}, 1.41, 0.4, 0.7);
    Mix(out, Sparkle(15, 0.6, 5, 96, 108), At(0.1), 1);
    return Wet(out, 0.6, 0.35);
}

// The noise clack comes first. C7 and E7 follow together 35 ms later, so the clack is heard on its
// own before the ring.
Mono Buy() {
    Mono out = Decay(NoiseSweep(1500, 900, 2, 0.05, 16), 0.001, 0.012);
    Mix(out, Bell(MidiHz(96), 0.7, 3.0, 2.0), At(0.035), 0.45);
    Mix(out, Bell(MidiHz(100), 0.7, 3.0, 2.0), At(0.035), 0.4);
    return Wet(out, 0.4, 0.25);
}

Mono GetReward() {
    Mono out;
    const std::array<int, 4> notes{72, 76, 79, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Each pluck gets its own seed, 20 to 23, so the strings do not share one noise burst. The
        // bell on the next line doubles the note an octave up at half the gain.
        Mix(out, Pluck(MidiHz(notes[i]), 0.9, 0.7, 20 + i), At(0.075 * static_cast<double>(i)), 0.5);
        Mix(out, Bell(MidiHz(notes[i] + 12), 0.9, 3.5, 1.5), At(0.075 * static_cast<double>(i)), 0.25);
    }
    Mix(out, Sparkle(21, 0.9, 8, 91, 105), At(0.3), 1);
    return Wet(out, 0.6, 0.3);
}

Mono LastCutTime() {
    Mono beep = Decay(Chirp(1046.5, 1046.5, 0.14, 0.3), 0.003, 0.05);
    // The beep is copied because it is needed again for the second mix. That one starts at 0.16 s,
    // which leaves 20 ms of silence after the 0.14 s beep.
    Mono out = beep;
    Mix(out, beep, At(0.16), 0.85);
    return out;
}

// A5 then E6, seven semitones up, with the second pluck entering while the first still rings.
Mono Select() {
    Mono out = Pluck(MidiHz(81), 0.3, 0.6, 22);
    Mix(out, Pluck(MidiHz(88), 0.35, 0.6, 23), At(0.06), 0.9);
    return out;
}

Mono ChangeBall() {
    // The rising chirp ends at 900 Hz, and the next one starts there at 0.055 s, just before the
    // first is over, so the two are heard as one bend up and down.
    Mono out = Decay(Chirp(520, 900, 0.06), 0.002, 0.03);
    Mix(out, Decay(Chirp(900, 620, 0.07), 0.002, 0.03), At(0.055), 0.8);
    Mix(out, Decay(NoiseSweep(1500, 4000, 1.5, 0.12, 24), 0.04, 0.03), 0, 0.3);
    return out;
}

// The slow attack of 0.08 s makes the chirp swell. Thump and tick share the 0.22 s offset and land
// just before the 0.25 s sweep ends, so it seems to stop against something.
Mono ChangeBase() {
    Mono out = Decay(Chirp(220, 620, 0.25, 0.4), 0.08, 0.15);
    Mix(out, Tom(160, 0.2), At(0.22), 0.9);
    Mix(out, Tick(2200, 3, 0.004, 25), At(0.22), 0.6);
    return out;
}

// --- boxes, rewards, scores -----------------------------------------------------------------------------------------

Mono OpenBox() {
    // The thump and rustle open at once and the music-box notes start at 0.12 s. The last of them
    // falls at 0.33 s, and the sparkle follows at 0.35 s.
    Mono out = Tom(140, 0.25);
    Mix(out, Decay(NoiseSweep(700, 1800, 1.5, 0.2, 26), 0.02, 0.06), 0, 0.4);
    const std::array<int, 4> notes{79, 84, 88, 91};
    for (std::size_t i = 0; i < notes.size(); ++i)
        Mix(out, MusicBox(MidiHz(notes[i]), 0.8), At(0.12 + 0.07 * static_cast<double>(i)), 0.4);
    Mix(out, Sparkle(27, 0.8, 6, 93, 105), At(0.35), 1);
    return Wet(out, 0.6, 0.3);
}

Mono UnopenBox() {
    Mono out = Tom(110, 0.2);
    Mix(out, Tom(88, 0.3), At(0.13), 0.9);
    // A rate of 0 switches off Buzz's pulsing, leaving a plain low tone that Decay turns into a
    // short rattle under the first thud.
    Mix(out, Decay(Buzz(98, 0, 0.25, 900), 0.005, 0.07), 0, 0.5);
    return out;
}

Mono EndScores() {
    Mono out;
    for (int i = 0; i < 12; ++i) {
        // Each tick is two thirds of a semitone above the last, so twelve of them rise from 1200
        // Hz to 1200 * 2^(11/18), about 1833 Hz. The last comes at 0.44 s, clear of the chord at
        // 0.5 s.
        double hz = 1200 * std::pow(2.0, i / 18.0);
        Mix(out, Decay(Chirp(hz, hz, 0.03), 0.001, 0.008), At(0.04 * i), 0.4);
    }
    Mix(out, Bell(MidiHz(84), 1.0, 3.5, 2.0), At(0.5), 0.5);
    Mix(out, Bell(MidiHz(91), 1.0, 3.5, 2.0), At(0.5), 0.35);
    Mix(out, Bell(MidiHz(96), 1.0, 3.5, 2.0), At(0.5), 0.3);
    return Wet(out, 0.5, 0.3);
}

// K must be 1 to 8, since it indexes the eight steps directly. It also offsets the seeds, so the
// steps do not share the same noise.
template <int K>
Mono Combo() {
    // Each combo step climbs the major pentatonic, so a longer combo sounds brighter and higher.
    static constexpr std::array<int, 8> kSteps{0, 2, 4, 7, 9, 12, 14, 16};
    // Step 5 gives 72 + 9 = 81, which is A5. The bell below doubles the note an octave up, and a
    // second pluck adds the fifth 50 ms later.
    int midi = 72 + kSteps[K - 1];
    Mono out = Pluck(MidiHz(midi), 0.6, 0.55 + 0.05 * K, 30 + K);
    Mix(out, Bell(MidiHz(midi + 12), 0.6, 3.5, 1.2 + 0.15 * K), 0, 0.35);
    Mix(out, Pluck(MidiHz(midi + 7), 0.5, 0.6, 40 + K), At(0.05), 0.35);
    // Glitter starts at step 4 with two pings and grows by one ping a step, to six at step 8. Its
    // range moves up with the note.
    if (K >= 4) Mix(out, Sparkle(50 + K, 0.5, K - 2, midi + 12, midi + 26), At(0.06), 0.8);
    return Wet(out, 0.4, 0.22);
}

// K must be 1 to 3. It sets the number of chimes, the top note and the amount of sparkle.
template <int K>
Mono Star() {
    static constexpr std::array<int, 3> kTop{88, 91, 96};
    Mono out;
    // Counts back from the top in steps of five semitones, so the last chime always lands on kTop.
    // K = 3 plays 86, 91, 96, K = 2 plays 86, 91, and K = 1 plays 88 alone.
    for (int i = 0; i < K; ++i)
        Mix(out, Bell(MidiHz(kTop[K - 1] - 5 * (K - 1 - i)), 1.1, 1.41, 2.0), At(0.08 * i), 0.45);
    // The sparkle starts together with the final chime and has 5, 7 or 9 pings for one, two or
    // three stars.
    Mix(out, Sparkle(60 + K, 0.9, 3 + 2 * K, kTop[K - 1], kTop[K - 1] + 14), At(0.08 * (K - 1)), 1);
    return Wet(out, 0.7, 0.35);
}

Mono Destroy() {
    Mono out = Decay(Chirp(700, 180, 0.12), 0.001, 0.04);
    Mix(out, Decay(NoiseSweep(3000, 800, 1.5, 0.1, 70), 0.001, 0.03), 0, 0.6);
    return out;
}

// --- creatures and collectables
// ---------------------------------------------------------------------------------------

Mono CollectionBug() {
    // Both blips glide upwards, and the second starts higher, 0.08 s in, just after the 0.07 s
    // first one ends.
    Mono out = Decay(Chirp(1400, 2400, 0.07), 0.003, 0.04);
    Mix(out, Decay(Chirp(1700, 2900, 0.08), 0.003, 0.04), At(0.08), 0.9);
    Mix(out, Bell(MidiHz(96), 0.3, 1.41, 1.0), At(0.12), 0.2);
    return out;
}

Mono Firefly() {
    Rng rng(71);
    static constexpr std::array<int, 6> kNotes{86, 88, 91, 93, 96, 98};
    Mono out(Samples(0.9));
    for (int i = 0; i < 7; ++i) {
        // uniform() stays below 1, so the index is 0 to 5 and never passes the six notes.
        double hz = MidiHz(kNotes[static_cast<std::size_t>(rng.uniform() * 6)]);
        Mono twinkle(Samples(0.3));
        for (std::size_t n = 0; n < twinkle.size(); ++n) {
            double t = static_cast<double>(n) / kRate;
            // The envelope ends at 0.1 + 0.17 = 0.27 s, inside the 0.3 s buffer, so a twinkle is
            // never cut off. The second factor makes its level flutter 14 times a second between
            // 0.4 and 1.
            twinkle[n] = static_cast<float>(std::sin(2 * kPi * hz * t) * Adsr(t, 0.03, 0.05, 0.6, 0.1, 0.17) *
                                            (0.7 + 0.3 * std::sin(2 * kPi * 14 * t)));
        }
        Mix(out, twinkle, At(0.09 * i + 0.03 * rng.uniform()), 0.3);
    }
    return Wet(out, 0.7, 0.4);
}

Mono CollectionEnergy() {
    // An attack of 0.3 s in a 0.4 s sweep makes the sound build up rather than strike. The bell
    // comes in at 0.36 s, as the sweep nears its top.
    Mono out = Decay(Chirp(300, 1200, 0.4, 0.5), 0.3, 0.08);
    Mix(out, Decay(NoiseSweep(1000, 6000, 3, 0.4, 72), 0.3, 0.08), 0, 0.5);
    Mix(out, Bell(MidiHz(86), 0.6, 3.5, 1.5), At(0.36), 0.45);
    return Wet(out, 0.5, 0.25);
}

Mono Shield() {
    Mono out;
    // C4, E4, G4 and C5 start together as one chord, each at 0.35 to leave headroom for the sum.
    for (int midi : {60, 64, 67, 72}) Mix(out, Pad(MidiHz(midi), 0.45, 0.06, 0.4, 2400), 0, 0.35);
    Mix(out, Decay(Chirp(200, 400, 0.3), 0.05, 0.15), 0, 0.5);
    Mix(out, Bell(MidiHz(84), 0.8, 1.41, 1.5), At(0.05), 0.3);
    return Wet(out, 0.6, 0.3);
}

Mono Ice() {
    Rng rng(73);
    Mono out(Samples(0.8));
    for (int i = 0; i < 9; ++i)
        Mix(out, Tick(3000 + 4000 * rng.uniform(), 3, 0.004, 74 + i), At(0.28 * rng.uniform()), 0.5);
    // These bells take plain frequencies instead of midi notes and a ratio of 2.76, which keeps
    // them from sounding like a tuned chord.
    Mix(out, Bell(2500, 0.7, 2.76, 2.0), At(0.02), 0.3);
    Mix(out, Bell(3350, 0.6, 2.76, 2.0), At(0.09), 0.25);
    return Wet(out, 0.6, 0.3);
}

Mono ScarabFly() {
    Mono out = Buzz(170, 28, 0.7, 1500);
    // Buzz starts and stops at an audible level, so the fades turn the steady drone into an
    // approach and a departure.
    Envelope(out, 0.12, 0.25);
    return out;
}

Mono SandStorm() {
    Rng rng(75);
    Mono out(Samples(1.8));
    Biquad bp, bp2;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // The centre follows the gust from 500 Hz up to about 1200 Hz midway and back, with a
        // faster waver of 150 Hz on top.
        double centre = 500 + 700 * std::sin(kPi * t / 1.8) + 150 * std::sin(2 * kPi * 1.3 * t);
        float x = static_cast<float>(rng.bipolar());
        // Half a sine period over the 1.8 s buffer is zero at both ends, so no separate fade is
        // needed. If the length changes, the 1.8 here and in the centre must change with it.
        double amp = std::sin(kPi * t / 1.8);
        // Both filters are fed the same noise sample, but each needs its own state. The second
        // band sits 3.1 times higher, narrower and quieter.
        out[n] = static_cast<float>(amp * (bp.bandpass(x, centre, 1.5) + 0.4 * bp2.bandpass(x, centre * 3.1, 4)));
    }
    return out;
}

Mono CollectScore() {
    Mono out = Bell(MidiHz(91), 0.35, 3.5, 1.5);
    Mix(out, Pluck(MidiHz(79), 0.3, 0.7, 76), 0, 0.4);
    return out;
}

// Irregular little ticks, the footsteps of a beetle or scorpion.
Mono Scuttle(std::uint64_t seed, double seconds, int steps, double lowHz, double highHz, double rustle) {
    Rng rng(seed);
    // The extra 0.1 s holds the tail of the last step and gives Loop real material past the loop
    // point.
    Mono out(Samples(seconds + 0.1));
    for (int i = 0; i < steps; ++i) {
        // Each step has its own slot and comes up to 35 percent of it late, so the steps stay in
        // order but sound uneven. With 14 steps in 0.8 s a slot is 57 ms and the delay at most 20
        // ms.
        double time = (i + 0.35 * rng.uniform()) * seconds / steps;
        Mix(out, Tick(lowHz + (highHz - lowHz) * rng.uniform(), 5, 0.004, seed * 100 + i), At(time),
            0.5 + 0.5 * rng.uniform());
    }
    Mono noise = NoiseSweep(900, 1200, 1, seconds + 0.1, seed + 1);
    for (std::size_t n = 0; n < noise.size(); ++n)
        noise[n] *= static_cast<float>(0.5 + 0.5 * std::sin(2 * kPi * 6 * static_cast<double>(n) / kRate));
    Mix(out, noise, 0, rustle);
    return out;
}

// Scuttle returns 0.9 s here, and the loop needs 0.8 + 0.06 = 0.86 s, so the crossfade reads
// rendered sound and not padding.
Mono ScarabMove() { return Loop(Scuttle(77, 0.8, 14, 1500, 3000, 0.12), 0.8, 0.06); }

Mono ScorpionAppears() {
    Mono out(Samples(1.0));
    // Root, fifth and octave on a low A. Phase and filter are declared inside the loop so that
    // each voice starts from a clean state.
    for (double hz : {55.0, 82.4, 110.0}) {
        double phase = 0;
        Biquad lp;
        for (std::size_t n = 0; n < out.size(); ++n) {
            double t = static_cast<double>(n) / kRate;
            double inc = hz * (1 + 0.15 * t) / kRate;
            double v = Saw(phase, inc);
            phase += inc;
            phase -= std::floor(phase);
            // The cutoff opens from 200 to 1600 Hz over the second while the pitch creeps up 15
            // percent. Gate and release add up to 1.0 s, so the growl reaches silence exactly at
            // the end of its buffer.
            out[n] += static_cast<float>(0.3 * lp.lowpass(static_cast<float>(v), 200 * std::pow(8.0, t), 2.0) *
                                         Adsr(t, 0.5, 0.1, 0.9, 0.7, 0.3));
        }
    }
    Mix(out, Decay(NoiseSweep(2000, 5000, 2, 0.5, 78), 0.35, 0.08), At(0.2), 0.4);
    Mix(out, Tom(70, 0.35), At(0.62), 0.7);
    return out;
}

// Unlike ScarabMove this is played once, so it gets fades at both ends instead of a crossfade.
Mono ScorpionMove() {
    Mono out = Scuttle(79, 0.5, 9, 900, 1600, 0.2);
    Envelope(out, 0.02, 0.08);
    return out;
}

Mono BackTime() {
    // Rewinding: a whirr that keeps sliding down, over tape hiss wobbling ten times a second.
    Mono out(Samples(1.3));
    Rng rng(80);
    Biquad bp;
    double phase = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // A ramp from 0 to 1 every 0.3 s; on the next line each ramp slides the tone from 1000 to
        // 500 Hz. Four ramps and twelve hiss wobbles fit the 1.2 s loop exactly, so both patterns
        // line up at the loop point. Keep the loop a whole number of each when changing these
        // times.
        double sweep = t / 0.3 - std::floor(t / 0.3);
        phase += 1000 * std::pow(0.5, sweep) / kRate;
        // The level is full at both ends of a slide and drops to 0.2 in the middle. The phase may
        // grow without wrapping because it only feeds a sine.
        double tone = 0.5 * std::sin(2 * kPi * phase) * (0.6 + 0.4 * std::cos(2 * kPi * sweep));
        double hiss =
            bp.bandpass(static_cast<float>(rng.bipolar()), 2500, 1) * (0.6 + 0.4 * std::sin(2 * kPi * 10 * t));
        out[n] = static_cast<float>(tone + 0.6 * hiss);
    }
    // The render is 1.3 s long because the crossfade reads up to 1.25 s.
    return Loop(std::move(out), 1.2, 0.05);
}

// --- in-level ------------------------------------------------------------------------------------------------------

Mono Throw() {
    Mono out = Decay(NoiseSweep(2500, 6000, 1.2, 0.08, 81), 0.002, 0.025);
    Mix(out, Decay(Chirp(1000, 350, 0.1), 0.001, 0.03), 0, 0.6);
    return out;
}

Mono Clack() {
    Mono out = Ring({{2300, 0.6, 0.02}, {3710, 0.35, 0.012}, {5400, 0.2, 0.008}}, 0.09);
    Mix(out, Tick(6000, 1, 0.001, 82), 0, 0.5);
    return out;
}

// Clack's recipe with two lower, faster-fading partials and no noise tick, which makes it the
// duller of the two.
Mono InLineClack() { return Ring({{1600, 0.6, 0.015}, {2650, 0.3, 0.01}}, 0.07); }

Mono GoIn() {
    Mono out = Ring({{1900, 0.5, 0.01}}, 0.05);
    Mix(out, Decay(Chirp(500, 800, 0.06), 0.004, 0.025), At(0.015), 0.6);
    return out;
}

Mono StartOfGame() {
    Mono out;
    // Two equal plucks 0.28 s apart set a beat, and the chord arrives on the next one at 0.56 s.
    for (double t : {0.0, 0.28}) {
        Mix(out, Pluck(MidiHz(79), 0.4, 0.7, 83), At(t), 0.5);
        Mix(out, Bell(MidiHz(91), 0.4, 3.5, 1.5), At(t), 0.2);
    }
    for (int midi : {72, 76, 79, 84}) Mix(out, Pluck(MidiHz(midi), 1.0, 0.8, 84 + midi), At(0.56), 0.35);
    Mix(out, Bell(MidiHz(96), 1.0, 3.5, 2.0), At(0.56), 0.3);
    Mix(out, Sparkle(85, 0.8, 6, 96, 108), At(0.6), 0.8);
    return Wet(out, 0.6, 0.3);
}

Mono Lose() {
    // A gentle sigh down the minor scale over a soft A minor pad.
    Mono out;
    const std::array<std::pair<double, int>, 4> notes{{{0.0, 76}, {0.32, 74}, {0.64, 72}, {0.96, 69}}};
    // The first three notes are held for 0.3 s in slots of 0.32 s. The test on 69, the closing A,
    // picks out the one that is held for a full second.
    for (auto [t, midi] : notes) Mix(out, Keys(MidiHz(midi), midi == 69 ? 1.0 : 0.3), At(t), 0.45);
    for (int midi : {57, 60, 64}) Mix(out, Pad(MidiHz(midi), 1.5, 0.3, 0.6, 1200), 0, 0.25);
    return Wet(out, 0.7, 0.3);
}

Mono Win() {
    // A bright major fanfare: brass-like triplet up, a held chord, bells and a cymbal wash.
    Mono out;
    const std::array<std::pair<double, int>, 4> notes{{{0.0, 72}, {0.12, 76}, {0.24, 79}, {0.4, 84}}};
    for (auto [t, midi] : notes) {
        // Only the top note is held. Everything else that starts at 0.4 s, from the pad to the
        // snare, is timed to it, so moving that onset means moving them all.
        double hold = midi == 84 ? 1.0 : 0.1;
        Mix(out, Lead(MidiHz(midi), hold, 3200), At(t), 0.45);
        // Doubles the melody an octave lower with a darker cutoff, for weight without masking the
        // upper voice.
        Mix(out, Lead(MidiHz(midi - 12), hold, 2000), At(t), 0.25);
    }
    for (int midi : {60, 64, 67}) Mix(out, Pad(MidiHz(midi), 1.0, 0.05, 0.6, 2500), At(0.4), 0.25);
    for (int midi : {96, 100, 103}) Mix(out, Bell(MidiHz(midi), 1.4, 3.5, 1.5), At(0.4), 0.15);
    Mix(out, Decay(NoiseSweep(8000, 6000, 0.7, 1.2, 86), 0.005, 0.35), At(0.4), 0.25);
    Mix(out, Snare(87, 0.2), At(0.4), 0.4);
    Mix(out, Sparkle(88, 1.2, 10, 96, 110), At(0.5), 0.8);
    return Wet(out, 0.6, 0.3);
}

Mono SpawnBonus() {
    static constexpr std::array<int, 8> kUp{79, 81, 84, 86, 88, 91, 93, 96};
    Mono out;
    // The notes run up the C major pentatonic 30 ms apart, so the last starts at 0.21 s with the
    // earlier ones still ringing. The noise peaks at about the same time because its attack lasts
    // 0.2 s.
    for (std::size_t i = 0; i < kUp.size(); ++i) Mix(out, Bell(MidiHz(kUp[i]), 0.5, 1.41, 1.5), At(0.03 * i), 0.3);
    Mix(out, Decay(NoiseSweep(2000, 9000, 2, 0.3, 89), 0.2, 0.06), 0, 0.3);
    return Wet(out, 0.6, 0.3);
}

Mono GetBonus() {
    Mono out = Bell(MidiHz(84), 0.7, 3.5, 2.0);
    Mix(out, Bell(MidiHz(91), 0.7, 3.5, 2.0), At(0.08), 0.9);
    Mix(out, Pluck(MidiHz(72), 0.5, 0.7, 90), 0, 0.4);
    Mix(out, Sparkle(91, 0.6, 6, 93, 105), At(0.1), 1);
    return Wet(out, 0.5, 0.25);
}

Mono PiercingSpawn() {
    Mono out(Samples(0.5));
    double phase = 0;
    Biquad lp;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        double inc = 150 * std::pow(8.0, t / 0.5) / kRate;
        double v = Saw(phase, inc);
        phase += inc;
        phase -= std::floor(phase);
        // Over half a second the pitch rises eightfold, 150 to 1200 Hz, and the cutoff tenfold,
        // 400 to 4000 Hz, so the tone also gets brighter. The release starts at 0.4 s, and the
        // bell takes over at 0.42 s.
        out[n] = static_cast<float>(0.5 * lp.lowpass(static_cast<float>(v), 400 * std::pow(10.0, t / 0.5), 4) *
                                    Adsr(t, 0.03, 0.1, 0.8, 0.4, 0.1));
    }
    Mix(out, Bell(MidiHz(93), 0.6, 3.5, 2.0), At(0.42), 0.4);
    return Wet(out, 0.4, 0.2);
}

Mono SlowDown() {
    // A tape slowing to a stop.
    Mono out(Samples(0.85));
    double phase = 0;
    OnePole lp;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // The pitch falls exponentially to 30 percent, from 620 to 186 Hz, with a 2 percent
        // wobble. The 0.85 matches the buffer length and the envelope's 0.55 + 0.3 s.
        double hz = 620 * std::pow(0.3, t / 0.85) * (1 + 0.02 * std::sin(2 * kPi * (7 - 6 * t) * t));
        double inc = hz / kRate;
        // Square and sine read the same phase, so the sine steadily strengthens the square's
        // fundamental instead of beating against it.
        double v = 0.6 * Square(phase, inc) + 0.4 * std::sin(2 * kPi * phase);
        phase += inc;
        phase -= std::floor(phase);
        out[n] = static_cast<float>(lp.low(static_cast<float>(v), 1800) * Adsr(t, 0.02, 0.2, 0.8, 0.55, 0.3));
    }
    return Wet(out, 0.4, 0.2);
}

Mono CoinShower() {
    Rng rng(92);
    Mono out(Samples(1.0));
    for (int i = 0; i < 10; ++i) {
        // The floor keeps the pitch on whole semitones, 88 to 96. Onsets are 60 ms apart with at
        // most 20 ms of jitter, so the pings never swap order.
        double midi = 88 + std::floor(rng.uniform() * 9);
        Mix(out, Bell(MidiHz(midi), 0.35, 2.0, 1.5), At(0.06 * i + 0.02 * rng.uniform()), 0.3);
    }
    return Wet(out, 0.5, 0.25);
}

Mono Lightning() {
    Rng rng(93);
    Mono out(Samples(1.1));
    for (int i = 0; i < 30; ++i)
        Mix(out, Tick(2500 + 4000 * rng.uniform(), 1.5, 0.003, 94 + i), At(0.28 * rng.uniform() * rng.uniform()),
            0.4 + 0.6 * rng.uniform());
    Mix(out, Decay(NoiseLow(600, 80, 1.0, 95), 0.02, 0.35), At(0.05), 1.4);
    Mix(out, Decay(Chirp(80, 40, 0.6), 0.01, 0.2), At(0.05), 0.6);
    return out;
}

Mono Rainbow() {
    static constexpr std::array<int, 8> kScale{84, 86, 88, 89, 91, 93, 95, 96};
    Mono out;
    for (std::size_t i = 0; i < kScale.size(); ++i)
        Mix(out, Bell(MidiHz(kScale[i]), 0.5, 3.5, 1.5), At(0.045 * i), 0.3);
    for (int midi : {72, 76, 79}) Mix(out, Pad(MidiHz(midi), 0.4, 0.1, 0.4, 3000), 0, 0.2);
    Mix(out, Sparkle(96, 0.7, 8, 96, 110), At(0.3), 0.8);
    return Wet(out, 0.6, 0.3);
}

Mono GetKey() {
    Rng rng(97);
    Mono out(Samples(0.8));
    // Six short bells at random frequencies between 3000 and 5000 Hz make the jingle. They are
    // untuned on purpose of contrast with the E6 and B6 that follow.
    for (int i = 0; i < 6; ++i) Mix(out, Bell(3000 + 2000 * rng.uniform(), 0.15, 2.76, 1.5), At(0.03 * i), 0.18);
    Mix(out, Bell(MidiHz(88), 0.6, 3.5, 2.0), At(0.12), 0.45);
    Mix(out, Bell(MidiHz(95), 0.6, 3.5, 2.0), At(0.24), 0.45);
    return Wet(out, 0.5, 0.25);
}

// An explosion: a crack, a low-passed noise burst closing down and a sub-bass thump falling away.
Mono Explosion(std::uint64_t seed, double seconds, double from, double thumpHz) {
    // Burst and thump scale with the length: 1.2 s gives the burst a decay of 0.3 s. The thump
    // drops to a third of its pitch in 60 percent of the time, 110 to about 37 Hz in 0.72 s for
    // AreaExplosion.
    Mono out = Decay(NoiseLow(from, 150, seconds, seed), 0.002, seconds / 4);
    Mix(out, Decay(Chirp(thumpHz, thumpHz / 3, seconds * 0.6), 0.001, seconds / 5), 0, 0.9);
    Mix(out, Tick(3000, 0.8, 0.006, seed + 1), 0, 0.7);
    // Decay only approaches zero, so the last 0.1 s is faded to keep the rumble from being chopped
    // off. This runs after the mixes so that it covers all layers.
    Envelope(out, 0, 0.1);
    return out;
}

// The boss: a wet spit as it fires, a dull thud with a squeal when a shot hits, a roar into a blast when it dies.
Mono BossFire() {
    Mono out = Decay(Chirp(320, 90, 0.25), 0.005, 0.12);
    Mix(out, Decay(NoiseSweep(900, 2600, 1.4, 0.18, 121), 0.01, 0.06), 0, 0.5);
    Mix(out, Decay(Chirp(1400, 500, 0.12), 0.002, 0.05), At(0.03), 0.35);
    return out;
}

Mono BossHit() {
    // The low tom carries the impact, and the rising squeal starts 20 ms later so that it does not
    // blur the hit.
    Mono out = Tom(90, 0.25);
    Mix(out, Decay(Chirp(900, 1500, 0.14), 0.004, 0.06), At(0.02), 0.45);
    Mix(out, Decay(NoiseSweep(3000, 1200, 1.0, 0.08, 122), 0.001, 0.03), 0, 0.4);
    return out;
}

Mono BossDie() {
    Mono out = Decay(Chirp(260, 60, 0.8), 0.05, 0.35);
    // A quieter voice whose start and end frequencies are double those of the main roar. The blast
    // enters at 0.55 s, before either voice has finished.
    Mix(out, Decay(Chirp(520, 120, 0.7), 0.05, 0.3), 0, 0.4);
    Mix(out, Explosion(123, 1.0, 4000, 120), At(0.55), 0.9);
    return Reverb(out, 0.5, 0.4, 0.2);
}

Mono AreaExplosion() { return Reverb(Explosion(98, 1.2, 5000, 110), 0.6, 0.5, 0.25); }
Mono Bomb() { return Explosion(99, 0.7, 3500, 130); }

Mono SkillUse() {
    // The 0.25 s attack puts the peak late in the 0.35 s sweep, and the bell at 0.28 s lands right
    // after it.
    Mono out = Decay(NoiseSweep(400, 3000, 1.5, 0.35, 100), 0.25, 0.06);
    Mix(out, Decay(Chirp(400, 1200, 0.3), 0.2, 0.06), 0, 0.5);
    Mix(out, Bell(MidiHz(88), 0.6, 3.5, 2.0), At(0.28), 0.4);
    return Wet(out, 0.5, 0.25);
}

Mono FireBall() {
    Rng rng(101);
    Mono out(Samples(0.8));
    Biquad bp;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / kRate;
        // The centre rises from 300 to 1700 Hz at 0.25 s and is back at 300 by 0.5 s. The min then
        // holds it there: without it the sine would turn negative and push the centre below zero,
        // to about -1030 Hz at 0.8 s.
        double centre = 300 + 1400 * std::sin(kPi * std::min(1.0, t / 0.5));
        out[n] = static_cast<float>(bp.bandpass(static_cast<float>(rng.bipolar()), centre, 0.9) *
                                    Adsr(t, 0.08, 0.2, 0.6, 0.4, 0.4));
    }
    for (int i = 0; i < 12; ++i)
        Mix(out, Tick(1500 + 2500 * rng.uniform(), 2, 0.003, 102 + i), At(0.7 * rng.uniform()), 0.25);
    Mix(out, Decay(NoiseLow(300, 100, 0.7, 115), 0.05, 0.2), 0, 0.6);
    return out;
}

Mono DestroyColor() {
    static constexpr std::array<int, 10> kDown{100, 98, 96, 93, 91, 88, 86, 84, 81, 79};
    Mono out;
    // Walks down the C major pentatonic from E7 to G5 in 40 ms steps, with a noise sweep falling
    // alongside.
    for (std::size_t i = 0; i < kDown.size(); ++i) Mix(out, Bell(MidiHz(kDown[i]), 0.5, 1.41, 1.5), At(0.04 * i), 0.28);
    Mix(out, Decay(NoiseSweep(6000, 800, 1.5, 0.5, 116), 0.05, 0.15), 0, 0.35);
    return Wet(out, 0.6, 0.3);
}

// The prize wheels: a whoosh as the wheel is flung, a wooden click as each slot passes the pointer, a fanfare of
// bells as the prize lands.
Mono WheelSpin() {
    Mono out = Decay(NoiseSweep(300, 2400, 1.2, 0.5, 131), 0.08, 0.25);
    Mix(out, Decay(Chirp(220, 660, 0.4), 0.05, 0.15), 0, 0.35);
    return out;
}

Mono WheelTick() {
    // A tick at 2600 Hz supplies the contact, and two partials lasting only 0.06 s supply the
    // wood, short enough for clicks to follow each other quickly.
    Mono out = Tick(2600, 3, 0.004, 132);
    Mix(out, Ring({{1800, 0.5, 0.02}, {3100, 0.25, 0.012}}, 0.06), 0, 0.6);
    return out;
}

Mono WheelPrize() {
    Mono out;
    const std::array<int, 5> notes{72, 76, 79, 84, 88};
    for (std::size_t i = 0; i < notes.size(); ++i)
        Mix(out, Bell(MidiHz(notes[i]), 0.8, 3.5, 1.6), At(0.06 * static_cast<double>(i)), 0.35);
    Mix(out, Sparkle(24, 0.8, 8, 133, 105), At(0.25), 1);
    return Wet(out, 0.6, 0.3);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Building it only records the functions and renders no sound. Names need not match
// their functions, as with changBall and ChangeBall, so a new generator must be listed here to be
// found.
const std::vector<Effect>& Effects() {
    // The flag is true for just the two entries whose functions return through Loop, BackTime and
    // ScarabMove. Keep the two in step when adding a loop.
    static const std::vector<Effect> effects{
        {"ui_click", "a short soft tick", -12, false, UiClick},
        {"ui_clickClose", "two soft falling blips", -12, false, UiClickClose},
        {"sfx_cooking_over", "a kitchen-timer bell, ding-ding", -7, false, CookingOver},
        {"ui_gold_add", "a two-note coin ping", -8, false, GoldAdd},
        {"ui_gem_add", "a glassy rising chime with glitter", -8, false, GemAdd},
        {"ui_buy", "a register clack and a bright ching", -7, false, Buy},
        {"ui_getreward", "a plucked C major arpeggio with bells and sparkle", -6, false, GetReward},
        {"ui_lastCutTime", "a soft double beep warning of the last seconds", -9, false, LastCutTime},
        {"destroy_ball", "a pop: falling tone and a noise puff", -8, false, Destroy},
        {"comboDestroy_ball_1", "combo 1: plucked string and bell on C5", -6, false, Combo<1>},
        {"comboDestroy_ball_2", "combo 2: one pentatonic step higher (D5)", -6, false, Combo<2>},
        {"comboDestroy_ball_3", "combo 3: E5", -6, false, Combo<3>},
        {"comboDestroy_ball_4", "combo 4: G5, with glitter", -6, false, Combo<4>},
        {"comboDestroy_ball_5", "combo 5: A5, more glitter", -6, false, Combo<5>},
        {"comboDestroy_ball_6", "combo 6: C6", -6, false, Combo<6>},
        {"comboDestroy_ball_7", "combo 7: D6", -6, false, Combo<7>},
        {"comboDestroy_ball_8", "combo 8: E6, the brightest", -6, false, Combo<8>},
        {"star_1", "one glass chime (E6) with sparkle", -6, false, Star<1>},
        {"star_2", "two rising chimes up to G6", -6, false, Star<2>},
        {"star_3", "three rising chimes up to C7, the most sparkle", -6, false, Star<3>},
        {"changBall", "a quick up-down swap blip with a whoosh", -10, false, ChangeBall},
        {"select_prop", "two plucked notes up a fifth", -9, false, Select},
        {"skill_backTime", "loop: a rewinding whirr sliding down over wobbling tape hiss", -12, true, BackTime},
        {"open_box", "a wooden thump, a rustle and a music-box arpeggio with sparkle", -6, false, OpenBox},
        {"unopen_box", "two dull locked thuds", -8, false, UnopenBox},
        {"end_scores", "score ticks counting up into a bell chord", -6, false, EndScores},
        {"changeBase", "a rising whirr ending in a clunk", -8, false, ChangeBase},
        {"daziji", "one typewriter key", -14, false, Typewriter},
        {"collectionBug", "two chirpy upward blips", -9, false, CollectionBug},
        {"eff_yinghuochong", "soft high twinkles, fireflies", -13, false, Firefly},
        {"collectionEnergy", "a rising charge sweep into a bell", -8, false, CollectionEnergy},
        {"prop_shouwei", "a warm C major swell with a bell, the shield going up", -8, false, Shield},
        {"sfx_ice", "ice crackle and glassy inharmonic rings", -8, false, Ice},
        {"sfx_scarabFly", "a buzzing of beetle wings", -12, false, ScarabFly},
        {"sfx_sandStorm", "a gust of sandy wind swelling and fading", -10, false, SandStorm},
        {"sfx_collectScore", "a small bell ding", -10, false, CollectScore},
        {"sfx_scaraMove", "loop: light scuttling ticks of a beetle", -14, true, ScarabMove},
        {"sfx_xieziChuxian", "a low growl opening up, a hiss and a thump: the scorpion", -7, false, ScorpionAppears},
        {"sfx_xieziMove", "lower scuttling ticks and rustle", -12, false, ScorpionMove},
        {"sfx_wheelSpin", "a prize wheel flung round: a rising whoosh", -10, false, WheelSpin},
        {"sfx_wheelTick", "one wooden click of the wheel's pointer", -14, false, WheelTick},
        {"sfx_wheelPrize", "five rising bells with sparkle as a prize lands", -7, false, WheelPrize},
        {"boss_fire", "the boss spits a bullet: a falling wet gulp with a hiss", -8, false, BossFire},
        {"boss_hit", "a shot hits the boss: a dull thud and a short squeal", -8, false, BossHit},
        {"boss_die", "the boss's falling roar into a big blast", -4, false, BossDie},
        {"Player_throw_ball", "a quick thwip as the marble leaves", -8, false, Throw},
        {"Ball_collision_with_line", "a glassy marble clack", -9, false, Clack},
        {"Collision_in_line", "a softer, lower clack of marbles in the chain", -12, false, InLineClack},
        {"GoInLine", "a tick and small upward blip as a marble seats", -11, false, GoIn},
        {"Start_of_game", "ready, ready, go: two plucks and a bright chord", -6, false, StartOfGame},
        {"Lose", "a gentle falling phrase E-D-C-A over a soft A minor pad", -7, false, Lose},
        {"Win", "a bright brass-like C major fanfare with bells and a cymbal", -5, false, Win},
        {"Spawn_bonus", "a quick upward glissando of chimes", -8, false, SpawnBonus},
        {"Get_bonus", "two bright bells and sparkle", -7, false, GetBonus},
        {"Skill_chuantou_spawn", "a charging laser sweep up into a bell", -8, false, PiercingSpawn},
        {"Buff_jiansu_activate", "a tape slowing to a stop", -8, false, SlowDown},
        {"Buff_jinbi_activate", "a shower of coin pings", -7, false, CoinShower},
        {"Buff_shandian_activate", "crackling lightning and a rolling thunder", -5, false, Lightning},
        {"Buff_caihongqiu_activate", "a major scale of bells running up, with a pad", -7, false, Rainbow},
        {"Get_key", "a metallic jingle and two bell notes", -7, false, GetKey},
        {"Skill_fanwei_baozha", "a big explosion: crack, closing noise burst, falling sub thump", -4, false,
         AreaExplosion},
        {"Skill_use", "a rising whoosh into a bell", -7, false, SkillUse},
        {"Tap_to_buttons", "a light wooden tap", -12, false, TapToButtons},
        {"Bonus_fire_ball", "a roaring fire whoosh with crackle", -6, false, FireBall},
        {"Bonus_Set_of_destroyBall", "a punchy bomb blast", -4, false, Bomb},
        {"Bonus_Destroy_color", "a cascade of chimes falling with a noise sweep", -7, false, DestroyColor},
    };
    return effects;
}

}  // namespace sfx
