#pragma once
// A looping piece on a beat grid: notes are placed by beat and wrap around the end, so the loop is seamless, and a
// key with a chord per bar from which melodies, chords and bass lines are drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

class Song {
public:
    // A beat is a whole number of samples divisible by 12 (so eighths, sixteenths and triplets fall on samples);
    // the loop is exactly bars · beatsPerBar beats long.
    Song(double bpm, int beatsPerBar, int bars);

    int beatsPerBar() const { return beatsPerBar_; }
    int bars() const { return bars_; }
    double seconds(double beats) const;  // the length of so many beats

    // Mixes a note in at beat (wrapping past the end), at gain, panned -1 (left) … 1 (right).
    void Add(const Mono& note, double beat, double gain, double pan = 0);
    // A 16-step-per-bar drum line ("x" full, "o" soft, anything else a rest; steps = beatsPerBar · 4), every bar.
    void Drums(const std::string& steps, const Mono& hit, double gain, double pan = 0);
    // The same over bars [fromBar, fromBar + bars) only.
    void Drums(const std::string& steps, const Mono& hit, double gain, double pan, int fromBar, int bars);

    // The finished loop: room reverb that rings across the loop point, then levelled to an RMS of -20 dBFS with its
    // peak held at or under -1.5 dBFS.
    Stereo Finish(double room, double wet) const;

private:
    std::size_t beat_;
    int beatsPerBar_, bars_;
    Stereo dry_;
};

struct Note {
    double beat, beats;  // onset and length in beats
    int midi;
};

// A key: tonic (midi) and scale (semitones of its degrees in one octave), with a chord (scale degree) per bar.
struct Key {
    int tonic;
    std::vector<int> scale;
    std::vector<int> chords;  // per bar, repeating

    int Midi(int degree) const;               // degrees below 0 or past the scale are other octaves
    int Chord(int bar) const;                 // the chord degree of the bar
    bool InChord(int degree, int bar) const;  // a root, third or fifth of the bar's chord
    // The bar's triad near midi `around` (root position, lifted or dropped a whole octave to sit close).
    std::vector<int> Triad(int bar, int around) const;
};

struct MelodyStyle {
    // Rhythms of the bars of a four-bar phrase, each a list of {onset, length} in beats within the bar.
    std::vector<std::vector<std::pair<double, double>>> rhythms;
    int low, high;             // degree range
    std::string form;          // four-bar phrases, e.g. "AABA"; a letter repeated replays its phrase, so it goes
                               // where the chords repeat
    std::vector<int> allowed;  // pitch classes (semitones above the tonic) the tune may use; empty: all
    std::uint64_t seed;
};

// A tune over the key's chords: chord tones on strong beats, steps between them, each phrase ending on its chord's
// root; a repeated phrase comes back with its last bar varied, and the last phrase ends on the tonic.
std::vector<Note> Melody(const Key& key, int beatsPerBar, const MelodyStyle& style);

}  // namespace sfx
