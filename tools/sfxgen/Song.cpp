/*
 * Mixes notes into a stereo buffer of fixed length and composes the tunes that go in it. Song
 * converts beats to samples, adds notes and drum hits to a dry mix, and Finish puts reverb on a
 * copy and sets its level. Key turns scale degrees and bar numbers into pitches and chords, and
 * Melody relies on it to write phrases with a seeded random generator, so the same key, metre and
 * style give the same tune.
 */
#include "Song.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sfx {

// A beat is rounded to a multiple of 12 samples, so halves, thirds and quarters of it are whole
// samples too and bars never drift. A beat of 28350.4 samples becomes 28356.
Song::Song(double bpm, int beatsPerBar, int bars)
    : beat_(static_cast<std::size_t>(std::round(kRate * 60.0 / bpm / 12)) * 12),
      beatsPerBar_(beatsPerBar),
      bars_(bars) {
    std::size_t length = beat_ * static_cast<std::size_t>(beatsPerBar * bars);
    dry_ = {Mono(length), Mono(length)};
}

double Song::seconds(double beats) const { return beats * static_cast<double>(beat_) / kRate; }

void Song::Add(const Mono& note, double beat, double gain, double pan) {
    auto at = static_cast<std::size_t>(std::llround(beat * static_cast<double>(beat_)));
    // Pan -1 to 1 maps to 0 to 90 degrees. In the centre both factors come to 1, so the gain is
    // unchanged; at either end one side gets 1.41 times the gain and the other nothing.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;  // constant power
    Mix(dry_.l, note, at, gain * std::cos(angle) * std::sqrt(2.0), true);
    Mix(dry_.r, note, at, gain * std::sin(angle) * std::sqrt(2.0), true);
}

void Song::Drums(const std::string& steps, const Mono& hit, double gain, double pan) {
    Drums(steps, hit, gain, pan, 0, bars_);
}

void Song::Drums(const std::string& steps, const Mono& hit, double gain, double pan, int fromBar, int bars) {
    for (int bar = fromBar; bar < fromBar + bars; ++bar)
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] != 'x' && steps[i] != 'o') continue;
            // A step is a quarter beat whatever the metre, so a pattern needs four characters per
            // beat of the bar. An 'o' is a soft hit at half gain.
            Add(hit, bar * beatsPerBar_ + static_cast<double>(i) / 4, steps[i] == 'x' ? gain : gain * 0.5, pan);
        }
}

Stereo Song::Finish(double room, double wet) const {
    Stereo out = Reverb(dry_, room, 0.45, wet, true);
    // Both channels are measured as one signal and share one gain, which keeps the stereo balance.
    // The aim is -20 dB RMS, but the peak may not pass -1.5 dB: with RMS at -26 and peak at -4,
    // the wanted 6 dB is cut to 2.5.
    Mono both(out.l);
    both.insert(both.end(), out.r.begin(), out.r.end());
    double gain = Db(-20 - RmsDb(both));
    gain = std::min(gain, Db(-1.5 - PeakDb(both)));
    Scale(out.l, gain);
    Scale(out.r, gain);
    return out;
}

int Key::Midi(int degree) const {
    auto n = static_cast<int>(scale.size());
    // Rounds down for negative degrees too, so the scale index stays in range. With seven notes,
    // degree -1 is octave -1, index 6.
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    return tonic + 12 * octave + scale[static_cast<std::size_t>(degree - octave * n)];
}

int Key::Chord(int bar) const { return chords[static_cast<std::size_t>(bar) % chords.size()]; }

bool Key::InChord(int degree, int bar) const {
    auto n = static_cast<int>(scale.size());
    // The second modulo keeps the distance positive: degree 0 over chord 5 gives 2, the chord's
    // third.
    int rel = ((degree - Chord(bar)) % n + n) % n;
    return rel == 0 || rel == 2 || rel == 4;
}

std::vector<int> Key::Triad(int bar, int around) const {
    int root = Midi(Chord(bar));
    while (root > around + 6) root -= 12;
    while (root < around - 6) root += 12;
    // The whole triad moves by the root's octaves, keeping its shape. Chord 5 of C major on 60 is
    // 69, 72, 76; around 40 it becomes 45, 48, 52.
    int shift = root - Midi(Chord(bar));
    return {root, Midi(Chord(bar) + 2) + shift, Midi(Chord(bar) + 4) + shift};
}

namespace {

class Composer {
public:
    Composer(const Key& key, int beatsPerBar, const MelodyStyle& style)
        : key_(key), beatsPerBar_(beatsPerBar), style_(style), degree_((style.low + style.high) / 2) {}

    // One bar of the tune at song bar `bar`, from the current degree on; closing ends it on a root.
    std::vector<Note> Bar(int bar, int barInPhrase, Rng& rng, bool closing, bool tonic) {
        const auto& rhythm = style_.rhythms[static_cast<std::size_t>(barInPhrase) % style_.rhythms.size()];
        std::vector<Note> notes;
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            auto [onset, length] = rhythm[i];
            bool last = closing && i + 1 == rhythm.size();
            // Strong onsets are beats 0 and 2 in 4/4 but only 0 in 3/4. They take chord notes,
            // while the others move by step.
            bool strong = std::fmod(onset, beatsPerBar_ % 3 == 0 ? 3.0 : 2.0) == 0;
            if (last)
                degree_ = Nearest(rng, [&](int d) {
                    int n = static_cast<int>(key_.scale.size());
                    int rel = ((d - (tonic ? 0 : key_.Chord(bar))) % n + n) % n;
                    return rel == 0;
                });
            else if (strong)
                degree_ = Nearest(rng, [&](int d) { return key_.InChord(d, bar); });
            else
                degree_ = Step(rng);
            notes.push_back({bar * beatsPerBar_ + onset, length, key_.Midi(degree_)});
        }
        return notes;
    }

    // Carries on from a note already placed.
    void Resume(int midi) {
        // A repeated phrase copies its bars without moving degree_, so this must run before its
        // new fourth bar. A pitch outside the range leaves degree_ alone.
        for (int d = style_.low; d <= style_.high; ++d)
            if (key_.Midi(d) == midi) degree_ = d;
    }

private:
    bool Allowed(int degree) const {
        if (degree < style_.low || degree > style_.high) return false;
        if (style_.allowed.empty()) return true;
        int pc = ((key_.Midi(degree) - key_.tonic) % 12 + 12) % 12;
        return std::find(style_.allowed.begin(), style_.allowed.end(), pc) != style_.allowed.end();
    }

    // The allowed degree closest to the current one that fits; ties and near ties broken at random.
    template <class Fits>
    int Nearest(Rng& rng, Fits fits) {
        // If nothing fits, the tune stays where it is.
        int best = degree_;
        double bestScore = 1e9;
        for (int d = style_.low; d <= style_.high; ++d) {
            if (!Allowed(d) || !fits(d)) continue;
            // The extra 2.0 makes repeating a note cost as much as moving two degrees, so the tune
            // tends to keep moving.
            double score = std::abs(d - degree_) + 2.5 * rng.uniform() + (d == degree_ ? 2.0 : 0.0);
            if (score < bestScore) bestScore = score, best = d;
        }
        return best;
    }

    // A step or a small leap, turning back at the edges of the range.
    int Step(Rng& rng) {
        int dir = rng.uniform() < 0.5 ? -1 : 1;
        if (degree_ + 2 > style_.high) dir = -1;
        if (degree_ - 2 < style_.low) dir = 1;
        int size = rng.uniform() < 0.75 ? 1 : 2;
        // A disallowed degree is passed over in the same direction: in Desert, a step up from
        // degree 4 skips 5 and lands on 6. The loop's bounds end a search that finds nothing.
        int d = degree_ + dir * size;
        while (!Allowed(d) && d > style_.low - 8 && d < style_.high + 8) d += dir;
        return Allowed(d) ? d : degree_;
    }

    const Key& key_;
    int beatsPerBar_;
    const MelodyStyle& style_;
    int degree_;
};

}  // namespace

std::vector<Note> Melody(const Key& key, int beatsPerBar, const MelodyStyle& style) {
    Rng rng(style.seed);
    Composer composer(key, beatsPerBar, style);
    std::map<char, std::pair<int, std::vector<Note>>> phrases;  // first bar and notes of each letter's statement
    std::vector<Note> tune;
    for (std::size_t p = 0; p < style.form.size(); ++p) {
        char letter = style.form[p];
        int first = static_cast<int>(p) * 4;
        bool finalPhrase = p + 1 == style.form.size();
        auto it = phrases.find(letter);
        std::vector<Note> phrase;
        if (it == phrases.end()) {
            for (int b = 0; b < 4; ++b) {
                // The second and fourth bars close on their chord's root; only the tune's very
                // last bar closes on the tonic.
                auto bar = composer.Bar(first + b, b, rng, b == 1 || b == 3, finalPhrase && b == 3);
                phrase.insert(phrase.end(), bar.begin(), bar.end());
            }
            phrases[letter] = {first, phrase};
        } else {
            // The first three bars come back as they were; the fourth answers them differently.
            double from = it->second.first * beatsPerBar, to = first * beatsPerBar;
            // Copies come from the letter's first statement, shifted to the new bars, even on a
            // third return.
            for (const Note& n : it->second.second)
                if (n.beat - from < 3.0 * beatsPerBar) phrase.push_back({n.beat - from + to, n.beats, n.midi});
            if (!phrase.empty()) composer.Resume(phrase.back().midi);
            auto bar = composer.Bar(first + 3, 3, rng, true, finalPhrase);
            phrase.insert(phrase.end(), bar.begin(), bar.end());
        }
        tune.insert(tune.end(), phrase.begin(), phrase.end());
    }
    return tune;
}

}  // namespace sfx
