#include "Music.h"

#include <cmath>

#include "Song.h"

namespace sfx {

namespace {

const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kPhrygian{0, 1, 3, 5, 7, 8, 10};

using Rhythm = std::vector<std::pair<double, double>>;

// One bar of onsets on a grid: 'x' starts a note, '-' holds it, anything else rests.
Rhythm R(const std::string& steps, double stepBeats = 0.5) {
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

// Root notes of each bar's chord an octave or two down, on the given beats of the bar.
void BassLine(Song& s, const Key& key, const std::vector<double>& beats, double length, double gain, int around) {
    for (int bar = 0; bar < s.bars(); ++bar)
        for (std::size_t i = 0; i < beats.size(); ++i) {
            int root = key.Triad(bar, around)[0];
            int midi = i % 2 == 1 && beats.size() > 2 ? root + 7 : root;  // root, fifth, root, fifth
            s.Add(Bass(Hz(midi), s.seconds(length)), bar * s.beatsPerBar() + beats[i], gain);
        }
}

// The bar's triad held as a pad for the whole bar.
void PadChords(Song& s, const Key& key, int around, double cutoff, double gain, double attack = 0.3) {
    for (int bar = 0; bar < s.bars(); ++bar) {
        double pan = -0.4;
        for (int midi : key.Triad(bar, around)) {
            s.Add(Pad(Hz(midi), s.seconds(s.beatsPerBar()) - 0.1, attack, 0.6, cutoff), bar * s.beatsPerBar(), gain,
                  pan);
            pan += 0.4;
        }
    }
}

Stereo Lobby() {
    // Cheerful and bouncy: electric piano tune over plucked off-beat chords, a round bass and a soft beat.
    Song s(112, 4, 16);
    Key key{60, kMajor, {0, 5, 3, 4}};
    MelodyStyle style{{R("x-x-x.xx"), R("x-x-x---"), R("x.xxx-x-"), R("x-x-x---")}, 7, 14, "AABA", {}, 11};
    for (const Note& n : Melody(key, 4, style)) s.Add(Keys(Hz(n.midi), s.seconds(n.beats)), n.beat, 0.32, 0.15);
    for (int bar = 0; bar < s.bars(); ++bar)
        for (double off : {0.5, 1.5, 2.5, 3.5}) {
            double pan = -0.5;
            for (int midi : key.Triad(bar, 64)) {
                s.Add(Pluck(Hz(midi), 0.4, 0.5, static_cast<std::uint64_t>(bar * 40 + off * 8 + midi)), bar * 4 + off,
                      0.13, pan);
                pan += 0.35;
            }
        }
    BassLine(s, key, {0, 1.5, 2, 3.5}, 0.45, 0.32, 40);
    s.Drums("x.......x.......", Kick(), 0.45);
    s.Drums("....x.......x...", Snare(1), 0.22, 0.1);
    s.Drums("..o...o...o...o.", Shaker(2), 0.12, 0.4);
    return s.Finish(0.45, 0.22);
}

Stereo Loading() {
    // Calm and waiting: a music box over slow pads, no drums.
    Song s(96, 4, 8);
    Key key{65, kMajor, {0, 3, 5, 4}};
    MelodyStyle style{{R("x-x-x-x-"), R("x---x---"), R("x-x-xx--"), R("x-------")}, 7, 13, "AB", {}, 12};
    for (const Note& n : Melody(key, 4, style)) s.Add(MusicBox(Hz(n.midi), 1.2), n.beat, 0.38, 0.2);
    PadChords(s, key, 60, 1400, 0.18, 0.5);
    BassLine(s, key, {0, 2}, 1.8, 0.28, 41);
    s.Drums("o.......o.......", Shaker(3), 0.08, -0.3);
    return s.Finish(0.7, 0.35);
}

Stereo Meadow() {
    // Light and sunny: a plucked string tune, strummed plucks, a bouncing bass and a shaker.
    Song s(120, 4, 16);
    Key key{67, kMajor, {0, 3, 0, 4}};
    MelodyStyle style{{R("x.xxx.x."), R("x-xxx---"), R("xxx.x.x."), R("x.x.x---")}, 4, 11, "AABA", {}, 13};
    for (const Note& n : Melody(key, 4, style))
        s.Add(Pluck(Hz(n.midi), s.seconds(n.beats) + 0.5, 0.75, static_cast<std::uint64_t>(n.beat * 8)), n.beat, 0.42,
              0.1);
    for (int bar = 0; bar < s.bars(); ++bar)
        for (double beat : {0.0, 1.0, 1.5, 2.5, 3.0}) {
            int k = 0;
            for (int midi : key.Triad(bar, 57)) {
                s.Add(Pluck(Hz(midi), 0.5, 0.4, static_cast<std::uint64_t>(bar * 50 + beat * 4 + k)),
                      bar * 4 + beat + 0.012 * k, 0.11, -0.35);
                ++k;
            }
        }
    BassLine(s, key, {0, 1, 2, 3}, 0.4, 0.3, 43);
    s.Drums("x.......x.......", Kick(0.25), 0.3);
    s.Drums("o.x.o.x.o.x.o.xo", Shaker(4), 0.1, 0.45);
    return s.Finish(0.4, 0.2);
}

Stereo Desert() {
    // Warm and dusty: a low plucked oud-like tune on the minor pentatonic over a drone, hand drums.
    Song s(100, 4, 12);
    Key key{57, kMinor, {0, 6, 5, 6}};
    MelodyStyle style{
        {R("x.xxx-x.", 0.5), R("x--xx-x-"), R("xxx.x.x."), R("x-------")}, 0, 9, "ABA", {0, 3, 5, 7, 10}, 14};
    for (const Note& n : Melody(key, 4, style)) {
        s.Add(Pluck(Hz(n.midi), s.seconds(n.beats) + 0.6, 0.45, static_cast<std::uint64_t>(n.beat * 8 + 1)), n.beat,
              0.45, -0.1);
        if (n.beats >= 1) s.Add(Pluck(Hz(n.midi + 2), 0.15, 0.45, 7), n.beat + n.beats - 0.25, 0.15, -0.1);  // ornament
    }
    for (int bar = 0; bar < s.bars(); ++bar) {
        s.Add(Pad(Hz(45), s.seconds(4) - 0.1, 0.4, 0.6, 600), bar * 4, 0.22, -0.2);
        s.Add(Pad(Hz(52), s.seconds(4) - 0.1, 0.4, 0.6, 600), bar * 4, 0.16, 0.2);
    }
    BassLine(s, key, {0, 2.5}, 0.8, 0.25, 45);
    s.Drums("x..x..x...x.....", Tom(110, 0.35), 0.42, -0.2);
    s.Drums("....x......xx.x.", Tom(190, 0.2), 0.28, 0.3);
    s.Drums("o.o.o.o.o.o.o.o.", Shaker(5, 0.06), 0.1, 0.5);
    return s.Finish(0.55, 0.22);
}

Stereo Ocean() {
    // Slow and wide: long pads swelling like waves, a sparse bell tune, and the surf itself.
    Song s(72, 4, 8);
    Key key{63, kMajor, {0, 3, 5, 4}};
    MelodyStyle style{{R("x---x---"), R("x-------"), R("x-x-x---"), R("x-------")}, 7, 13, "AB", {}, 15};
    for (const Note& n : Melody(key, 4, style)) s.Add(Bell(Hz(n.midi), 2.5, 1.41, 1.2), n.beat, 0.3, 0.25);
    PadChords(s, key, 58, 1100, 0.22, 0.9);
    BassLine(s, key, {0}, 3.6, 0.25, 39);
    Mono surf = NoiseSweep(500, 900, 0.8, s.seconds(8), 6);
    for (std::size_t n = 0; n < surf.size(); ++n) {
        double u = static_cast<double>(n) / static_cast<double>(surf.size());
        surf[n] *= static_cast<float>(std::pow(std::sin(kPi * u), 2));
    }
    for (int wave = 0; wave < 4; ++wave) s.Add(surf, wave * 8, 0.3, wave % 2 ? 0.5 : -0.5);
    return s.Finish(0.85, 0.4);
}

Stereo Autumn() {
    // A gentle waltz: bass on one, piano chords on two and three, a reedy tune over them. The chords run eight
    // bars, so a phrase only comes back where its own chords do.
    Song s(150, 3, 24);
    Key key{62, kMinor, {0, 3, 6, 2, 5, 3, 4, 0}};
    MelodyStyle style{{R("x-x-x-"), R("x---x-"), R("x-xxx-"), R("x-----")}, 5, 12, "ABACAB", {}, 16};
    for (const Note& n : Melody(key, 3, style))
        s.Add(Lead(Hz(n.midi), s.seconds(n.beats) - 0.05, 1800), n.beat, 0.3, 0.1);
    for (int bar = 0; bar < s.bars(); ++bar) {
        s.Add(Bass(Hz(key.Triad(bar, 43)[0]), s.seconds(1)), bar * 3, 0.38);
        for (double beat : {1.0, 2.0}) {
            double pan = -0.5;
            for (int midi : key.Triad(bar, 60)) {
                s.Add(Keys(Hz(midi), s.seconds(0.6)), bar * 3 + beat, 0.12, pan);
                pan += 0.3;
            }
        }
    }
    s.Drums("x...........", Kick(0.25), 0.2);
    s.Drums("....o...o...", Hat(7, 0.05), 0.1, 0.4);
    return s.Finish(0.55, 0.25);
}

Stereo Snow() {
    // Sparkling and cold: bell tune, music-box arpeggios, a soft pad and sleigh-like shakers.
    Song s(90, 4, 12);
    Key key{69, kMajor, {0, 2, 3, 4}};
    MelodyStyle style{{R("x-x-x-x-"), R("x-x-x---"), R("x-xxx-x-"), R("x-------")}, 7, 13, "ABA", {}, 17};
    for (const Note& n : Melody(key, 4, style)) s.Add(Bell(Hz(n.midi), 1.6, 3.5, 2.0), n.beat, 0.28, 0.2);
    for (int bar = 0; bar < s.bars(); ++bar) {
        std::vector<int> t = key.Triad(bar, 69);
        const int arp[8] = {t[0], t[1], t[2], t[1] + 12, t[2], t[1], t[0] + 12, t[2]};
        for (int i = 0; i < 8; ++i) s.Add(MusicBox(Hz(arp[i]), 0.6), bar * 4 + 0.5 * i, 0.13, i % 2 ? 0.45 : -0.45);
    }
    PadChords(s, key, 57, 1600, 0.13, 0.6);
    BassLine(s, key, {0, 2}, 1.8, 0.25, 45);
    s.Drums("x.......x.......", Kick(0.3), 0.22);
    s.Drums("xoxoxoxoxoxoxoxo", Shaker(8, 0.06), 0.08, 0.35);
    return s.Finish(0.7, 0.3);
}

Stereo Volcano() {
    // Dark and driving: pounding toms and kicks, a low ostinato in the Phrygian mode and a brooding pad.
    Song s(128, 4, 16);
    Key key{52, kPhrygian, {0, 1, 0, 6}};
    MelodyStyle style{{R("x.x.x-x-"), R("x-xxx---"), R("x.x.xxx."), R("x-------")}, 5, 11, "AABA", {}, 18};
    for (const Note& n : Melody(key, 4, style))
        s.Add(Lead(Hz(n.midi), s.seconds(n.beats) - 0.04, 1500), n.beat, 0.25, 0.15);
    for (int bar = 0; bar < s.bars(); ++bar) {
        int root = key.Triad(bar, 40)[0];
        for (int i = 0; i < 8; ++i) s.Add(Bass(Hz(i == 6 ? root + 12 : root), s.seconds(0.4)), bar * 4 + 0.5 * i, 0.24);
    }
    PadChords(s, key, 52, 900, 0.15, 0.4);
    s.Drums("x..x..x.x..x....", Kick(0.3), 0.5);
    s.Drums("....x.......x...", Snare(9), 0.3, 0.05);
    s.Drums("..........x.x.xx", Tom(95, 0.35), 0.32, -0.3);
    s.Drums("......x.......x.", Tom(140, 0.3), 0.25, 0.3);
    s.Drums("x.o.x.o.x.o.x.o.", Hat(10), 0.08, 0.4);
    return s.Finish(0.45, 0.18);
}

Stereo Night() {
    // Starry and flowing: glassy sixteenth-note arpeggios across the stereo field, pads and a soft piano line.
    Song s(104, 4, 12);
    Key key{62, kMajor, {5, 3, 0, 4}};
    MelodyStyle style{{R("x---x-x-"), R("x-------"), R("x-x-x---"), R("x-------")}, 7, 13, "ABA", {}, 19};
    for (const Note& n : Melody(key, 4, style)) s.Add(Keys(Hz(n.midi), s.seconds(n.beats)), n.beat, 0.3, 0);
    for (int bar = 0; bar < s.bars(); ++bar) {
        std::vector<int> t = key.Triad(bar, 62);
        const int arp[4] = {t[0], t[1], t[2], t[0] + 12};
        for (int i = 0; i < 16; ++i) {
            int step = i % 8 < 4 ? i % 4 : 3 - i % 4;  // up, then down
            s.Add(Bell(Hz(arp[step]), 0.5, 1.41, 1.0), bar * 4 + 0.25 * i, 0.1, std::sin(i * kPi / 8) * 0.7);
        }
    }
    PadChords(s, key, 55, 1300, 0.16, 0.6);
    BassLine(s, key, {0, 2.5}, 1.2, 0.26, 40);
    s.Drums("x.......x.......", Kick(0.3), 0.26);
    s.Drums("..o...o...o...o.", Hat(11), 0.08, -0.3);
    return s.Finish(0.75, 0.32);
}

}  // namespace

const std::vector<Track>& Tracks() {
    static const std::vector<Track> tracks{
        {"bg_lobby", "C major, 112 bpm, 16 bars: electric piano tune, off-beat plucked chords, bass, soft beat", Lobby},
        {"loading", "F major, 96 bpm, 8 bars: music box over slow pads, no drums", Loading},
        {"bg_chapter1", "meadow: G major, 120 bpm, 16 bars: plucked string tune and strums, bouncing bass, shaker",
         Meadow},
        {"bg_chapter2", "desert: A minor pentatonic, 100 bpm, 12 bars: low plucked tune over a drone, hand drums",
         Desert},
        {"bg_chapter3", "ocean: E-flat major, 72 bpm, 8 bars: wave-like pads, sparse glass bells, surf", Ocean},
        {"bg_chapter4",
         "autumn: D minor waltz, 3/4 at 150 bpm, 24 bars: bass on one, piano on two and three, reed tune", Autumn},
        {"bg_chapter5", "snow: A major, 90 bpm, 12 bars: bell tune, music-box arpeggios, pad, sleigh shakers", Snow},
        {"bg_chapter6", "volcano: E Phrygian, 128 bpm, 16 bars: pounding toms and kicks, low ostinato, dark pad",
         Volcano},
        {"bg_chapter7", "night sky: D major, 104 bpm, 12 bars: glassy sixteenth arpeggios, pads, soft piano", Night},
    };
    return tracks;
}

}  // namespace sfx
