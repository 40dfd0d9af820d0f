/*
 * Turns written recipes into finished stereo loops. A track function states keys with their chord
 * loops, rhythms for the tunes and a band function, and hands them to Arrange, which sets where
 * each part starts, creates one Song of the exact total length, plays each part through the same
 * band and finishes the mix. A band reads the part's role to thin or fill out its texture and
 * places notes through the shared helpers, which look chords up by the part's own bar but place
 * them by song beat. Tracks() lists the recipes as function pointers, so a track is rendered only
 * when its function is called.
 */
#include "Music.h"

#include <cmath>

#include "Song.h"

namespace sfx {

namespace {

// Scales are semitone offsets above the tonic, covering one octave. Key::Midi indexes them by
// degree and adds 12 per octave, so the entries start at 0, rise and stay below 12. Degree 2 of a
// major key on 60 is 60 + 4 = 64.
const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
// Differs from kMinor only in the second degree, one semitone above the tonic instead of two. On
// Volcano's tonic 52, chord 1 is therefore rooted on 53.
const std::vector<int> kPhrygian{0, 1, 3, 5, 7, 8, 10};

using Rhythm = std::vector<std::pair<double, double>>;

// One bar of onsets on a grid: 'x' starts a note, '-' holds it, anything else rests.
Rhythm R(const std::string& steps, double stepBeats = 0.5) {
    // Each pair is an onset and a length in beats. "x-x-x.xx" gives onsets 0, 1, 2, 3 and 3.5 with
    // lengths 1, 1, 0.5, 0.5 and 0.5. A hold stops at the end of the string, so a string must span
    // exactly one bar: eight half-beat steps in 4/4, six in 3/4.
    Rhythm r;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] != 'x') continue;
        std::size_t j = i + 1;
        while (j < steps.size() && steps[j] == '-') ++j;
        r.push_back({static_cast<double>(i) * stepBeats, static_cast<double>(j - i) * stepBeats});
    }
    return r;
}

double Hz(int midi) { return MidiHz(midi); }

// One section of a track: where it starts, how long it is, its chords and (in the themes) its tune. A track runs
// intro, first theme, second theme, bridge, and the first theme again, then loops into its intro.
struct Part {
    enum Role { Intro, Theme, Bridge } role = Theme;
    // Arrange fills in `from`. Until then it is 0, and Beat() would place the part at the start of
    // the song.
    int from = 0, bars = 0;
    Key key;
    MelodyStyle tune;  // themes only

    int Bar(int i) const { return from + i; }  // song bar of the part's bar i
    // Chord lookups take the part's own bar number, so each part opens on its key's first chord;
    // only placement goes through this offset. With `from` at 20 in 4/4, the part's bar 3 starts
    // at beat 92.
    double Beat(const Song& s, int i) const { return static_cast<double>(Bar(i) * s.beatsPerBar()); }
    bool Full() const { return role == Theme; }
};

Part Intro(Key key, int bars) { return {Part::Intro, 0, bars, std::move(key), {}}; }
Part Bridge(Key key, int bars) { return {Part::Bridge, 0, bars, std::move(key), {}}; }
Part Theme(Key key, MelodyStyle tune) {
    // Melody writes four bars for each letter of the form, so "AABA" makes a 16-bar part. The
    // count is taken before `tune` is moved from, when its form can still be relied on.
    const int bars = 4 * static_cast<int>(tune.form.size());
    return {Part::Theme, 0, bars, std::move(key), std::move(tune)};
}

using Band = void (*)(Song&, const Part&);

// Lays the parts end to end, plays each with the band, and finishes the loop.
Stereo Arrange(double bpm, int beatsPerBar, std::vector<Part> parts, Band band, double room, double wet) {
    // Song needs its full length when it is created, so this pass settles every start before a
    // note is placed. Lobby's parts of 4, 16, 8, 8 and 8 bars start at 0, 4, 20, 28 and 36 and add
    // up to 44.
    int bars = 0;
    for (Part& p : parts) {
        p.from = bars;
        bars += p.bars;
    }
    Song s(bpm, beatsPerBar, bars);
    for (const Part& p : parts) band(s, p);
    return s.Finish(room, wet);
}

// The part's tune, played by `play` at each note's song beat.
template <class Play>
void Tune(Song& s, const Part& p, Play play) {
    // Intro and bridge carry an empty style, so they have no melody to ask for. Bands can call
    // this for any part without checking its role.
    if (p.role != Part::Theme) return;
    for (const Note& n : Melody(p.key, s.beatsPerBar(), p.tune)) play(Note{n.beat + p.Beat(s, 0), n.beats, n.midi});
}

// Root notes of each bar's chord an octave or two down, on the given beats of the bar.
void BassLine(Song& s, const Part& p, const std::vector<double>& beats, double length, double gain, int around) {
    for (int bar = 0; bar < p.bars; ++bar)
        for (std::size_t i = 0; i < beats.size(); ++i) {
            int root = p.key.Triad(bar, around)[0];
            // The fifth is a fixed seven semitones above the root and needs more than two notes in
            // the bar. Lobby's theme beats 0, 1.5, 2 and 3.5 alternate root and fifth, while the 0
            // and 2 of its intro both play the root.
            int midi = i % 2 == 1 && beats.size() > 2 ? root + 7 : root;  // root, fifth, root, fifth
            s.Add(Bass(Hz(midi), s.seconds(length)), p.Beat(s, bar) + beats[i], gain);
        }
}

// The bar's triad held as a pad for the whole bar.
void PadChords(Song& s, const Part& p, int around, double cutoff, double gain, double attack = 0.3) {
    for (int bar = 0; bar < p.bars; ++bar) {
        // The three chord notes spread across the stereo field at -0.4, 0 and 0.4, lowest on the
        // left.
        double pan = -0.4;
        for (int midi : p.key.Triad(bar, around)) {
            s.Add(Pad(Hz(midi), s.seconds(s.beatsPerBar()) - 0.1, attack, 0.6, cutoff), p.Beat(s, bar), gain, pan);
            pan += 0.4;
        }
    }
}

// A drum line over the part's bars.
void Beat(Song& s, const Part& p, const std::string& steps, const Mono& hit, double gain, double pan = 0) {
    s.Drums(steps, hit, gain, pan, p.from, p.bars);
}

// A rising arpeggio of the bar's chord, the bridge's own line.
void Arpeggio(Song& s, const Part& p, int around, double stepBeats, double gain, Mono (*voice)(double, double)) {
    // Half-beat steps give 8 in a 4/4 bar and 6 in 3/4. The count is cut to a whole number, so a
    // step that doesn't divide the bar leaves a gap at its end.
    const auto steps = static_cast<int>(s.beatsPerBar() / stepBeats);
    for (int bar = 0; bar < p.bars; ++bar) {
        std::vector<int> t = p.key.Triad(bar, around);
        for (int i = 0; i < steps; ++i) {
            // Climbs the triad, climbs it again an octave up, then starts over. For 60, 64, 67 and
            // eight steps that is 60, 64, 67, 72, 76, 79, 60, 64. Each note is asked to last two
            // steps, so it overlaps the next.
            const int midi = t[static_cast<std::size_t>(i % 3)] + 12 * ((i / 3) % 2);
            s.Add(voice(Hz(midi), s.seconds(stepBeats * 2)), p.Beat(s, bar) + i * stepBeats, gain, i % 2 ? 0.4 : -0.4);
        }
    }
}

// Arpeggio takes a plain function of pitch and seconds, so these wrappers fix each instrument's
// other settings. All but KeysVoice also ask for extra time beyond the length they are given.
Mono MusicBoxVoice(double hz, double seconds) { return MusicBox(hz, seconds + 0.4); }
Mono KeysVoice(double hz, double seconds) { return Keys(hz, seconds); }
Mono BellVoice(double hz, double seconds) { return Bell(hz, seconds + 0.6, 3.5, 2.0); }
Mono GlassVoice(double hz, double seconds) { return Bell(hz, seconds + 0.3, 1.41, 1.0); }

void LobbyBand(Song& s, const Part& p) {
    // Cheerful and bouncy: electric piano tune over plucked off-beat chords, a round bass and a soft beat.
    Tune(s, p, [&](const Note& n) { s.Add(Keys(Hz(n.midi), s.seconds(n.beats)), n.beat, 0.32, 0.15); });
    const std::vector<double> offs =
        p.role == Part::Intro ? std::vector<double>{0.5, 2.5} : std::vector<double>{0.5, 1.5, 2.5, 3.5};
    for (int bar = 0; bar < p.bars; ++bar)
        for (double off : offs) {
            double pan = -0.5;
            for (int midi : p.key.Triad(bar, 64)) {
                // The last argument combines song bar, off-beat and pitch, so the same note on the
                // same off-beat of another bar passes a different number. Bar 4, off-beat 0.5 and
                // note 60 give 160 + 4 + 60 = 224. Using the song bar instead of the part's keeps
                // this true across parts.
                s.Add(Pluck(Hz(midi), 0.4, 0.5, static_cast<std::uint64_t>(p.Bar(bar) * 40 + off * 8 + midi)),
                      p.Beat(s, bar) + off, 0.13, pan);
                pan += 0.35;
            }
        }
    if (p.role == Part::Bridge) Arpeggio(s, p, 72, 0.5, 0.16, MusicBoxVoice);
    BassLine(s, p, p.Full() ? std::vector<double>{0, 1.5, 2, 3.5} : std::vector<double>{0, 2}, 0.45, 0.32, 40);
    if (p.role != Part::Intro) Beat(s, p, "x.......x.......", Kick(), 0.45);
    if (p.Full()) Beat(s, p, "....x.......x...", Snare(1), 0.22, 0.1);
    Beat(s, p, "..o...o...o...o.", Shaker(2), 0.12, 0.4);
}

Stereo Lobby() {
    // Chords are scale degrees counted from 0, one per bar, repeating when they run out. On this
    // key 0, 5, 3, 4 are C, A minor, F and G. The bridge brings its own tonic and scale.
    Key a{60, kMajor, {0, 5, 3, 4}}, b{60, kMajor, {3, 4, 2, 5}}, bridge{57, kMinor, {0, 3, 6, 4}};
    // The range is in scale degrees, not MIDI notes: 7 to 14 on tonic 60 runs from 72 to 84. The
    // four rhythms serve the four bars of each phrase in turn.
    MelodyStyle ta{{R("x-x-x.xx"), R("x-x-x---"), R("x.xxx-x-"), R("x-x-x---")}, 7, 14, "AABA", {}, 11};
    MelodyStyle tb{{R("x.x.x-x-"), R("xxx-x---"), R("x-x.xxx-"), R("x-------")}, 6, 13, "AB", {}, 21};
    // Sharing ta's key, rhythms, range and seed makes Melody repeat the same random choices, so
    // the opening A phrase matches the first theme's note for note. The forms differ from the
    // second letter on, and the tunes part there.
    MelodyStyle back{ta.rhythms, 7, 14, "AB", {}, 11};
    return Arrange(112, 4, {Intro(a, 4), Theme(a, ta), Theme(b, tb), Bridge(bridge, 8), Theme(a, back)}, LobbyBand,
                   0.45, 0.22);
}

void LoadingBand(Song& s, const Part& p) {
    // Calm and waiting: a music box over slow pads, no drums.
    Tune(s, p, [&](const Note& n) { s.Add(MusicBox(Hz(n.midi), 1.2), n.beat, 0.38, 0.2); });
    if (p.role == Part::Bridge) Arpeggio(s, p, 65, 1.0, 0.14, KeysVoice);
    PadChords(s, p, 60, p.role == Part::Intro ? 1000 : 1400, 0.18, 0.5);
    BassLine(s, p, {0, 2}, 1.8, 0.28, 41);
    // The pattern has only 'o' steps, which Song::Drums plays at half gain, so the shaker is mixed
    // at 0.04.
    if (p.role != Part::Intro) Beat(s, p, "o.......o.......", Shaker(3), 0.08, -0.3);
}

Stereo Loading() {
    Key a{65, kMajor, {0, 3, 5, 4}}, b{65, kMajor, {5, 3, 1, 4}}, bridge{62, kMinor, {0, 5, 3, 4}};
    MelodyStyle ta{{R("x-x-x-x-"), R("x---x---"), R("x-x-xx--"), R("x-------")}, 7, 13, "ABA", {}, 12};
    MelodyStyle tb{{R("x---x-x-"), R("x-x-x---"), R("x---x---"), R("x-------")}, 5, 11, "AB", {}, 22};
    // With the same seed and a form one phrase shorter than ta's "ABA", both phrases return as in
    // the first theme, except that B is now the final phrase and its last note goes to the tonic
    // instead of the bar's chord root.
    MelodyStyle back{ta.rhythms, 7, 13, "AB", {}, 12};
    return Arrange(96, 4, {Intro(a, 4), Theme(a, ta), Theme(b, tb), Bridge(bridge, 8), Theme(a, back)}, LoadingBand,
                   0.7, 0.35);
}

void MeadowBand(Song& s, const Part& p) {
    // Light and sunny: a plucked string tune, strummed plucks, a bouncing bass and a shaker.
    Tune(s, p, [&](const Note& n) {
        // Onsets fall on half beats, so n.beat * 8 is a whole number and differs for each note of
        // the tune. The added half second lets a string ring on over the next note.
        s.Add(Pluck(Hz(n.midi), s.seconds(n.beats) + 0.5, 0.75, static_cast<std::uint64_t>(n.beat * 8)), n.beat, 0.42,
              0.1);
    });
    const std::vector<double> strum =
        p.Full() ? std::vector<double>{0.0, 1.0, 1.5, 2.5, 3.0} : std::vector<double>{0.0, 2.0};
    for (int bar = 0; bar < p.bars; ++bar)
        for (double beat : strum) {
            int k = 0;
            for (int midi : p.key.Triad(bar, 57)) {
                // Each chord note enters 0.012 beat after the one before, about 6 ms at 120 bpm,
                // which makes the chord a strum. The largest beat * 4 + k is 14, below the 50
                // added per bar, so no two bars pass the same number.
                s.Add(Pluck(Hz(midi), 0.5, 0.4, static_cast<std::uint64_t>(p.Bar(bar) * 50 + beat * 4 + k)),
                      p.Beat(s, bar) + beat + 0.012 * k, 0.11, -0.35);
                ++k;
            }
        }
    if (p.role == Part::Bridge) {
        Arpeggio(s, p, 67, 0.5, 0.15, BellVoice);
        PadChords(s, p, 55, 1500, 0.12, 0.5);
    }
    BassLine(s, p, p.role == Part::Intro ? std::vector<double>{0, 2} : std::vector<double>{0, 1, 2, 3}, 0.4, 0.3, 43);
    if (p.role != Part::Intro) Beat(s, p, "x.......x.......", Kick(0.25), 0.3);
    Beat(s, p, p.Full() ? "o.x.o.x.o.x.o.xo" : "o...o...o...o...", Shaker(4), 0.1, 0.45);
}

Stereo Meadow() {
    Key a{67, kMajor, {0, 3, 0, 4}}, b{67, kMajor, {5, 3, 4, 0}}, bridge{64, kMinor, {0, 5, 3, 6}};
    MelodyStyle ta{{R("x.xxx.x."), R("x-xxx---"), R("xxx.x.x."), R("x.x.x---")}, 4, 11, "AABA", {}, 13};
    MelodyStyle tb{{R("x-x-xxx-"), R("x.x.x---"), R("x-xxx-x-"), R("x-------")}, 6, 12, "ABA", {}, 23};
    MelodyStyle back{ta.rhythms, 4, 11, "AB", {}, 13};
    return Arrange(120, 4, {Intro(a, 4), Theme(a, ta), Theme(b, tb), Bridge(bridge, 8), Theme(a, back)}, MeadowBand,
                   0.4, 0.2);
}

void DesertBand(Song& s, const Part& p) {
    // Warm and dusty: a low plucked oud-like tune on the minor pentatonic over a drone, hand drums.
    Tune(s, p, [&](const Note& n) {
        s.Add(Pluck(Hz(n.midi), s.seconds(n.beats) + 0.6, 0.45, static_cast<std::uint64_t>(n.beat * 8 + 1)), n.beat,
              0.45, -0.1);
        // The ornament lies a whole tone above the note and a quarter beat before its end: a
        // one-beat note at beat 16 gets it at 16.75. On a half-beat note it would fall midway, so
        // short notes go without.
        if (n.beats >= 1) s.Add(Pluck(Hz(n.midi + 2), 0.15, 0.45, 7), n.beat + n.beats - 0.25, 0.15, -0.1);  // ornament
    });
    // The drone follows the part's tonic and ignores the bar's chord: 45 in the themes, 50 in the
    // bridge, each with its fifth above. The literal 4 beats below fill a bar only because Desert
    // is in 4/4.
    const int drone = p.key.tonic - 12;
    for (int bar = 0; bar < p.bars; ++bar) {
        s.Add(Pad(Hz(drone), s.seconds(4) - 0.1, 0.4, 0.6, 600), p.Beat(s, bar), 0.22, -0.2);
        s.Add(Pad(Hz(drone + 7), s.seconds(4) - 0.1, 0.4, 0.6, 600), p.Beat(s, bar), 0.16, 0.2);
    }
    if (p.role == Part::Bridge) Arpeggio(s, p, 69, 0.5, 0.13, KeysVoice);
    BassLine(s, p, {0, 2.5}, 0.8, 0.25, 45);
    if (p.role != Part::Intro) Beat(s, p, "x..x..x...x.....", Tom(110, 0.35), 0.42, -0.2);
    if (p.Full()) Beat(s, p, "....x......xx.x.", Tom(190, 0.2), 0.28, 0.3);
    Beat(s, p, "o.o.o.o.o.o.o.o.", Shaker(5, 0.06), 0.1, 0.5);
}

Stereo Desert() {
    Key a{57, kMinor, {0, 6, 5, 6}}, b{57, kMinor, {3, 4, 0, 6}}, bridge{62, kMinor, {0, 6, 5, 4}};
    // The set {0, 3, 5, 7, 10} is semitones above the tonic and keeps the tune to five notes,
    // while the chords still draw on the whole scale. The range goes on counting all seven
    // degrees, so 0 to 9 on tonic 57 runs from 57 to 72.
    MelodyStyle ta{
        {R("x.xxx-x.", 0.5), R("x--xx-x-"), R("xxx.x.x."), R("x-------")}, 0, 9, "ABA", {0, 3, 5, 7, 10}, 14};
    MelodyStyle tb{{R("x-x-xxx."), R("x-----x-"), R("x.x.x.x."), R("x-------")}, 2, 10, "AB", {0, 3, 5, 7, 10}, 24};
    MelodyStyle back{ta.rhythms, 0, 9, "AB", {0, 3, 5, 7, 10}, 14};
    return Arrange(100, 4, {Intro(a, 4), Theme(a, ta), Theme(b, tb), Bridge(bridge, 8), Theme(a, back)}, DesertBand,
                   0.55, 0.22);
}

void OceanBand(Song& s, const Part& p) {
    // Slow and wide: long pads swelling like waves, a sparse bell tune, and the surf itself.
    Tune(s, p, [&](const Note& n) { s.Add(Bell(Hz(n.midi), 2.5, 1.41, 1.2), n.beat, 0.3, 0.25); });
    if (p.role == Part::Bridge) Arpeggio(s, p, 70, 1.0, 0.12, GlassVoice);
    PadChords(s, p, 58, p.role == Part::Intro ? 800 : 1100, 0.22, 0.9);
    BassLine(s, p, {0}, 3.6, 0.25, 39);
    // A wave every other bar, swelling and falling away.
    Mono surf = NoiseSweep(500, 900, 0.8, s.seconds(8), 6);
    for (std::size_t n = 0; n < surf.size(); ++n) {
        // The squared sine rises from 0 to 1 at the middle and falls back towards 0, so
        // neighbouring waves meet in silence and join without a click.
        double u = static_cast<double>(n) / static_cast<double>(surf.size());
        surf[n] *= static_cast<float>(std::pow(std::sin(kPi * u), 2));
    }
    // Waves alternate left and right. Ocean's parts all start on even bars, so each opens on the
    // left. With an odd number of bars, the last wave would run one bar into the next part.
    for (int wave = 0; wave * 2 < p.bars; ++wave)
        s.Add(surf, p.Beat(s, wave * 2), 0.3, (p.from + wave) % 2 ? 0.5 : -0.5);
}

Stereo Ocean() {
    Key a{63, kMajor, {0, 3, 5, 4}}, b{63, kMajor, {3, 0, 3, 4}}, bridge{60, kMinor, {0, 5, 6, 4}};
    MelodyStyle ta{{R("x---x---"), R("x-------"), R("x-x-x---"), R("x-------")}, 7, 13, "AB", {}, 15};
    MelodyStyle tb{{R("x-x-----"), R("x---x---"), R("x---x-x-"), R("x-------")}, 5, 12, "AB", {}, 25};
    // A lone A is also the final phrase, so it repeats the first theme's opening four bars but
    // closes on the tonic.
    MelodyStyle back{ta.rhythms, 7, 13, "A", {}, 15};
    return Arrange(72, 4, {Intro(a, 4), Theme(a, ta), Theme(b, tb), Bridge(bridge, 4), Theme(a, back)}, OceanBand, 0.85,
                   0.4);
}

void AutumnBand(Song& s, const Part& p) {
    // A gentle waltz: bass on one, piano chords on two and three, a reedy tune over them.
    Tune(s, p, [&](const Note& n) { s.Add(Lead(Hz(n.midi), s.seconds(n.beats) - 0.05, 1800), n.beat, 0.3, 0.1); });
    if (p.role == Part::Bridge) Arpeggio(s, p, 62, 0.5, 0.12, MusicBoxVoice);
    for (int bar = 0; bar < p.bars; ++bar) {
        s.Add(Bass(Hz(p.key.Triad(bar, 43)[0]), s.seconds(1)), p.Beat(s, bar), 0.38);
        for (double beat : {1.0, 2.0}) {
            // The intro leaves out beat three, which is 2.0 counted from 0. Comparing with == is
            // exact here because the loop values are literals.
            if (p.role == Part::Intro && beat == 2.0) continue;
            double pan = -0.5;
            for (int midi : p.key.Triad(bar, 60)) {
                s.Add(Keys(Hz(midi), s.seconds(0.6)), p.Beat(s, bar) + beat, 0.12, pan);
                pan += 0.3;
            }
        }
    }
    // Twelve steps make a three-beat bar at four steps a beat. A 16-step pattern would spill its
    // last beat into the next bar.
    if (p.role != Part::Intro) Beat(s, p, "x...........", Kick(0.25), 0.2);
    if (p.Full()) Beat(s, p, "....o...o...", Hat(7, 0.05), 0.1, 0.4);
}

Stereo Autumn() {
    // The chords run eight bars, so a phrase only comes back where its own chords do.
    Key a{62, kMinor, {0, 3, 6, 2, 5, 3, 4, 0}}, b{62, kMinor, {5, 2, 3, 0, 5, 6, 4, 4}},
        bridge{65, kMajor, {0, 3, 1, 4, 5, 3, 1, 4}};
    // Copied bars must meet the chords they were written over. A returns at bars 8 and 16, where
    // the eight chords start again, and B moves from bar 4 to bar 20, both on the fifth chord. An
    // "AAB" would set A's notes against the second half of the chords.
    MelodyStyle ta{{R("x-x-x-"), R("x---x-"), R("x-xxx-"), R("x-----")}, 5, 12, "ABACAB", {}, 16};
    MelodyStyle tb{{R("x-xxx-"), R("x-x-x-"), R("x---x-"), R("x-----")}, 4, 11, "ABAB", {}, 26};
    MelodyStyle back{ta.rhythms, 5, 12, "ABAB", {}, 16};
    return Arrange(150, 3, {Intro(a, 4), Theme(a, ta), Theme(b, tb), Bridge(bridge, 16), Theme(a, back)}, AutumnBand,
                   0.55, 0.25);
}

void SnowBand(Song& s, const Part& p) {
    // Sparkling and cold: bell tune, music-box arpeggios, a soft pad and sleigh-like shakers.
    Tune(s, p, [&](const Note& n) { s.Add(Bell(Hz(n.midi), 1.6, 3.5, 2.0), n.beat, 0.28, 0.2); });
    for (int bar = 0; bar < p.bars; ++bar) {
        std::vector<int> t = p.key.Triad(bar, 69);
        // Eight half-beat steps fill a 4/4 bar. The intro takes every other entry: t[0], t[2],
        // t[2], t[0] + 12.
        const int arp[8] = {t[0], t[1], t[2], t[1] + 12, t[2], t[1], t[0] + 12, t[2]};
        const int every = p.role == Part::Intro ? 2 : 1;
        for (int i = 0; i < 8; i += every)
            s.Add(MusicBox(Hz(arp[i]), 0.6), p.Beat(s, bar) + 0.5 * i, 0.13, i % 2 ? 0.45 : -0.45);
    }
    PadChords(s, p, 57, p.role == Part::Bridge ? 2200 : 1600, p.role == Part::Bridge ? 0.18 : 0.13, 0.6);
    BassLine(s, p, {0, 2}, 1.8, 0.25, 45);
    if (p.role != Part::Intro) Beat(s, p, "x.......x.......", Kick(0.3), 0.22);
    Beat(s, p, p.Full() ? "xoxoxoxoxoxoxoxo" : "x...x...x...x...", Shaker(8, 0.06), 0.08, 0.35);
}

Stereo Snow() {
    Key a{69, kMajor, {0, 2, 3, 4}}, b{69, kMajor, {5, 3, 0, 4}}, bridge{66, kMinor, {0, 5, 3, 4}};
    MelodyStyle ta{{R("x-x-x-x-"), R("x-x-x---"), R("x-xxx-x-"), R("x-------")}, 7, 13, "ABA", {}, 17};
    MelodyStyle tb{{R("x---x-x-"), R("x-xxx---"), R("x-x-x-x-"), R("x-------")}, 8, 14, "AB", {}, 27};
    MelodyStyle back{ta.rhythms, 7, 13, "AB", {}, 17};
    return Arrange(90, 4, {Intro(a, 4), Theme(a, ta), Theme(b, tb), Bridge(bridge, 4), Theme(a, back)}, SnowBand, 0.7,
                   0.3);
}

void VolcanoBand(Song& s, const Part& p) {
    // Dark and driving: pounding toms and kicks, a low ostinato in the Phrygian mode and a brooding pad.
    Tune(s, p, [&](const Note& n) { s.Add(Lead(Hz(n.midi), s.seconds(n.beats) - 0.04, 1500), n.beat, 0.25, 0.15); });
    for (int bar = 0; bar < p.bars; ++bar) {
        int root = p.key.Triad(bar, 40)[0];
        const int every = p.role == Part::Theme ? 1 : 2;
        // Step 6 is beat 3, where the ostinato jumps up an octave. Being even, it is still played
        // when the intro and bridge skip every other step.
        for (int i = 0; i < 8; i += every)
            s.Add(Bass(Hz(i == 6 ? root + 12 : root), s.seconds(0.4)), p.Beat(s, bar) + 0.5 * i, 0.24);
    }
    PadChords(s, p, 52, p.role == Part::Bridge ? 1300 : 900, 0.15, 0.4);
    if (p.role == Part::Bridge) Arpeggio(s, p, 64, 0.25, 0.1, GlassVoice);
    Beat(s, p, p.role == Part::Intro ? "x.......x......." : "x..x..x.x..x....", Kick(0.3), 0.5);
    if (p.Full()) {
        Beat(s, p, "....x.......x...", Snare(9), 0.3, 0.05);
        Beat(s, p, "..........x.x.xx", Tom(95, 0.35), 0.32, -0.3);
        Beat(s, p, "......x.......x.", Tom(140, 0.3), 0.25, 0.3);
    }
    if (p.role != Part::Intro) Beat(s, p, "x.o.x.o.x.o.x.o.", Hat(10), 0.08, 0.4);
}

Stereo Volcano() {
    Key a{52, kPhrygian, {0, 1, 0, 6}}, b{52, kPhrygian, {5, 6, 1, 0}}, bridge{55, kMinor, {0, 5, 6, 4}};
    MelodyStyle ta{{R("x.x.x-x-"), R("x-xxx---"), R("x.x.xxx."), R("x-------")}, 5, 11, "AABA", {}, 18};
    MelodyStyle tb{{R("xxx.x.x."), R("x-x-x---"), R("x.xxx.x."), R("x-------")}, 4, 10, "ABA", {}, 28};
    MelodyStyle back{ta.rhythms, 5, 11, "AB", {}, 18};
    return Arrange(128, 4, {Intro(a, 4), Theme(a, ta), Theme(b, tb), Bridge(bridge, 12), Theme(a, back)}, VolcanoBand,
                   0.45, 0.18);
}

void NightBand(Song& s, const Part& p) {
    // Starry and flowing: glassy sixteenth-note arpeggios across the stereo field, pads and a soft piano line.
    Tune(s, p, [&](const Note& n) { s.Add(Keys(Hz(n.midi), s.seconds(n.beats)), n.beat, 0.3, 0); });
    for (int bar = 0; bar < p.bars; ++bar) {
        std::vector<int> t = p.key.Triad(bar, 62);
        const int arp[4] = {t[0], t[1], t[2], t[0] + 12};
        const int every = p.role == Part::Intro ? 2 : 1;
        for (int i = 0; i < 16; i += every) {
            // Visits arp as 0, 1, 2, 3, 3, 2, 1, 0 twice a bar, so the top note sounds twice in a
            // row at each turn. The intro's every other step hears 0, 2, 3, 1.
            int step = i % 8 < 4 ? i % 4 : 3 - i % 4;  // up, then down
            // The pan follows one sine cycle per bar: centre at step 0, 0.7 at step 4, centre at 8
            // and -0.7 at 12, so it carries on smoothly into the next bar.
            s.Add(Bell(Hz(arp[step]), 0.5, 1.41, 1.0), p.Beat(s, bar) + 0.25 * i, 0.1, std::sin(i * kPi / 8) * 0.7);
        }
    }
    PadChords(s, p, 55, 1300, p.role == Part::Bridge ? 0.2 : 0.16, 0.6);
    BassLine(s, p, {0, 2.5}, 1.2, 0.26, 40);
    if (p.Full()) Beat(s, p, "x.......x.......", Kick(0.3), 0.26);
    if (p.role != Part::Intro) Beat(s, p, "..o...o...o...o.", Hat(11), 0.08, -0.3);
}

Stereo Night() {
    Key a{62, kMajor, {5, 3, 0, 4}}, b{62, kMajor, {3, 4, 5, 0}}, bridge{59, kMinor, {0, 3, 5, 4}};
    MelodyStyle ta{{R("x---x-x-"), R("x-------"), R("x-x-x---"), R("x-------")}, 7, 13, "ABA", {}, 19};
    MelodyStyle tb{{R("x-x-x-x-"), R("x---x---"), R("x-xxx---"), R("x-------")}, 6, 12, "AB", {}, 29};
    MelodyStyle back{ta.rhythms, 7, 13, "AB", {}, 19};
    return Arrange(104, 4, {Intro(a, 4), Theme(a, ta), Theme(b, tb), Bridge(bridge, 8), Theme(a, back)}, NightBand,
                   0.75, 0.32);
}

}  // namespace

const std::vector<Track>& Tracks() {
    // Built once, on the first call, so callers can keep the returned reference. The figures in
    // the descriptions are typed by hand and must be worked out again when a tempo, form or bar
    // count changes: 44 bars * 4 beats * 60 / 112 is the lobby's 94 s.
    static const std::vector<Track> tracks{
        {"bg_lobby",
         "C major, 112 bpm, 44 bars (94 s): intro, two themes, an A-minor bridge with a music-box "
         "arpeggio, the first theme again; electric piano tune, off-beat plucked chords, bass, soft beat",
         Lobby},
        {"loading",
         "F major, 96 bpm, 40 bars (100 s): intro, two themes, a D-minor bridge of piano arpeggios, the "
         "first theme again; music box over slow pads, no drums",
         Loading},
        {"bg_chapter1",
         "meadow: G major, 120 bpm, 48 bars (96 s): intro, two themes, an E-minor bridge with bell "
         "arpeggios, the first theme again; plucked string tune and strums, bouncing bass, shaker",
         Meadow},
        {"bg_chapter2",
         "desert: A minor pentatonic, 100 bpm, 40 bars (96 s): intro, two themes, a bridge a fourth up, "
         "the first theme again; low plucked tune over a drone, hand drums",
         Desert},
        {"bg_chapter3",
         "ocean: E-flat major, 72 bpm, 28 bars (93 s): intro, two themes, a C-minor bridge of glass "
         "arpeggios, the first theme again; wave-like pads, sparse glass bells, surf",
         Ocean},
        {"bg_chapter4",
         "autumn: D minor waltz, 3/4 at 150 bpm, 76 bars (91 s): intro, two themes, an F-major bridge, the "
         "first theme again; bass on one, piano on two and three, reed tune",
         Autumn},
        {"bg_chapter5",
         "snow: A major, 90 bpm, 36 bars (96 s): intro, two themes, an F-sharp-minor bridge, the first "
         "theme again; bell tune, music-box arpeggios, pad, sleigh shakers",
         Snow},
        {"bg_chapter6",
         "volcano: E Phrygian, 128 bpm, 52 bars (98 s): intro, two themes, a G-minor bridge with glassy "
         "arpeggios, the first theme again; pounding toms and kicks, low ostinato, dark pad",
         Volcano},
        {"bg_chapter7",
         "night sky: D major, 104 bpm, 40 bars (92 s): intro, two themes, a B-minor bridge, the first "
         "theme again; glassy sixteenth arpeggios, pads, soft piano",
         Night},
    };
    return tracks;
}

}  // namespace sfx
