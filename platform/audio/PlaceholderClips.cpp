#include "platform/audio/PlaceholderClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::Tone;
using engine::Waveform;

namespace {

constexpr Waveform Sine = Waveform::Sine;
constexpr Waveform Square = Waveform::Square;
constexpr Waveform Triangle = Waveform::Triangle;
constexpr Waveform Noise = Waveform::Noise;

// Builds one tone and fits its fades to its length. Attack takes at most a quarter and release at
// most a third, together 7/12, so they never overlap in a short tone: 0.025 s gets 0.005 s of
// attack and about 0.008 s of release.
Tone T(Waveform wave, float hz, float endHz, float seconds, float volume = 0.5f, std::uint64_t seed = 1) {
    Tone t;
    t.wave = wave;
    t.frequency = hz;
    t.endFrequency = endHz;
    t.seconds = seconds;
    t.volume = wave == Square ? volume * 0.6f : volume;  // a square wave sounds louder at the same peak
    t.attack = std::min(0.005f, seconds / 4);
    t.release = std::min(0.03f, seconds / 3);
    t.seed = seed;
    return t;
}
// Silence is a tone at volume 0, so it takes up samples like any other tone and what follows
// starts at the right time.
Tone Rest(float seconds) { return T(Sine, 1, 0, seconds, 0); }

// The name is a bare pointer and is not copied, so it must outlive the table; the string literals
// used here do.
struct Effect {
    const char* name;
    std::vector<Tone> tones;  // one after the other
};

// Pitches rise with the combo count; stars rise with the star count.
Effect Combo(const char* name, int k) {
    // Semitones above the base note for each combo step. k must be 1 to 8, as k - 1 indexes this
    // table without a check.
    static constexpr int kSemitones[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // Twelve semitones double the frequency: k = 1 gives 392 Hz, and k = 6, at 12 semitones, gives
    // 784 Hz.
    float hz = 392.0f * std::pow(2.0f, static_cast<float>(kSemitones[k - 1]) / 12.0f);
    // The first note glides up by about a semitone (factor 1.06); the second is a fifth higher
    // (factor 1.5), so k = 1 ends on 588 Hz.
    return {name, {T(Triangle, hz, hz * 1.06f, 0.09f), T(Triangle, hz * 1.5f, hz * 1.5f, 0.12f)}};
}

// The table is built at the first call and kept for the rest of the run, so references to its
// entries stay valid. Only the tone settings are held here; samples are made when a clip is asked
// for.
const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects{
        // Interface and effect sounds.
        {"ui_click", {T(Square, 1200, 0, 0.04f)}},
        {"ui_clickClose", {T(Square, 900, 600, 0.06f)}},
        {"sfx_cooking_over", {T(Triangle, 660, 0, 0.1f), T(Triangle, 880, 0, 0.1f), T(Triangle, 1100, 0, 0.18f)}},
        {"ui_gold_add", {T(Sine, 1568, 0, 0.06f), T(Sine, 2093, 0, 0.12f)}},
        {"ui_gem_add", {T(Triangle, 1760, 2637, 0.15f)}},
        {"ui_buy", {T(Square, 523, 0, 0.08f), T(Square, 784, 0, 0.14f)}},
        {"ui_getreward",
         {T(Triangle, 523, 0, 0.08f), T(Triangle, 659, 0, 0.08f), T(Triangle, 784, 0, 0.08f),
          T(Triangle, 1047, 0, 0.2f)}},
        {"ui_lastCutTime", {T(Square, 880, 0, 0.08f), Rest(0.06f), T(Square, 880, 0, 0.08f)}},
        {"destroy_ball", {T(Noise, 1, 0, 0.08f, 0.4f, 2), T(Sine, 220, 110, 0.08f)}},
        Combo("comboDestroy_ball_1", 1),
        Combo("comboDestroy_ball_2", 2),
        Combo("comboDestroy_ball_3", 3),
        Combo("comboDestroy_ball_4", 4),
        Combo("comboDestroy_ball_5", 5),
        Combo("comboDestroy_ball_6", 6),
        Combo("comboDestroy_ball_7", 7),
        Combo("comboDestroy_ball_8", 8),
        {"star_1", {T(Sine, 784, 0, 0.08f), T(Sine, 1047, 0, 0.25f)}},
        {"star_2", {T(Sine, 880, 0, 0.08f), T(Sine, 1175, 0, 0.08f), T(Sine, 1397, 0, 0.25f)}},
        {"star_3", {T(Sine, 988, 0, 0.08f), T(Sine, 1319, 0, 0.08f), T(Sine, 1568, 0, 0.08f), T(Sine, 1976, 0, 0.3f)}},
        {"changBall", {T(Triangle, 500, 800, 0.08f)}},
        {"select_prop", {T(Square, 660, 0, 0.05f), T(Square, 990, 0, 0.07f)}},
        // Played as a loop while the chain runs backwards: a falling and rising sweep that joins up.
        {"skill_backTime", {T(Triangle, 440, 220, 0.4f, 0.4f), T(Triangle, 220, 440, 0.4f, 0.4f)}},
        {"open_box",
         {T(Noise, 1, 0, 0.05f, 0.3f, 3), T(Triangle, 392, 0, 0.07f), T(Triangle, 523, 0, 0.07f),
          T(Triangle, 659, 0, 0.15f)}},
        {"unopen_box", {T(Square, 196, 147, 0.2f)}},
        {"end_scores",
         {T(Triangle, 659, 0, 0.1f), T(Triangle, 784, 0, 0.1f), T(Triangle, 1047, 0, 0.1f),
          T(Triangle, 1319, 0, 0.25f)}},
        {"changeBase", {T(Sine, 330, 660, 0.12f)}},
        {"daziji", {T(Noise, 1, 0, 0.025f, 0.4f, 4)}},
        {"collectionBug", {T(Sine, 1319, 1760, 0.1f), T(Sine, 1760, 2349, 0.1f)}},
        {"eff_yinghuochong",
         {T(Sine, 2093, 0, 0.05f, 0.3f), T(Sine, 2637, 0, 0.05f, 0.3f), T(Sine, 2093, 0, 0.05f, 0.3f)}},
        {"collectionEnergy", {T(Triangle, 440, 1320, 0.25f)}},
        {"prop_shouwei", {T(Square, 262, 523, 0.2f)}},
        {"sfx_ice", {T(Noise, 1, 0, 0.1f, 0.3f, 5), T(Sine, 3136, 2800, 0.12f, 0.3f)}},
        {"sfx_scarabFly", {T(Square, 150, 180, 0.3f, 0.3f)}},
        {"sfx_sandStorm", {T(Noise, 1, 0, 0.6f, 0.35f, 6)}},
        {"sfx_collectScore", {T(Sine, 1047, 1397, 0.08f)}},
        {"sfx_scaraMove", {T(Triangle, 120, 100, 0.25f)}},
        {"sfx_xieziChuxian", {T(Square, 110, 330, 0.3f)}},
        {"sfx_xieziMove", {T(Noise, 1, 0, 0.15f, 0.2f, 7), T(Triangle, 90, 80, 0.3f)}},
        // The in-level clips of the sound centre.
        {"Player_throw_ball", {T(Noise, 1, 0, 0.03f, 0.3f, 8), T(Sine, 700, 350, 0.1f)}},
        {"Ball_collision_with_line", {T(Square, 400, 0, 0.04f)}},
        {"Collision_in_line", {T(Triangle, 300, 250, 0.06f)}},
        {"GoInLine", {T(Sine, 500, 700, 0.08f)}},
        {"Start_of_game",
         {T(Square, 523, 0, 0.12f), T(Square, 659, 0, 0.12f), T(Square, 784, 0, 0.12f), T(Square, 1047, 0, 0.25f)}},
        {"Lose",
         {T(Triangle, 392, 0, 0.2f), T(Triangle, 349, 0, 0.2f), T(Triangle, 330, 0, 0.2f), T(Triangle, 262, 0, 0.4f)}},
        {"Win",
         {T(Square, 523, 0, 0.1f), T(Square, 659, 0, 0.1f), T(Square, 784, 0, 0.1f), T(Square, 1047, 0, 0.1f),
          T(Square, 1319, 0, 0.3f)}},
        {"Spawn_bonus", {T(Sine, 880, 1760, 0.2f)}},
        {"Get_bonus", {T(Triangle, 1047, 0, 0.08f), T(Triangle, 1568, 0, 0.12f)}},
        {"Skill_chuantou_spawn", {T(Square, 220, 880, 0.25f)}},
        {"Buff_jiansu_activate", {T(Sine, 800, 200, 0.4f)}},
        {"Buff_jinbi_activate",
         {T(Sine, 1760, 0, 0.05f), T(Sine, 2093, 0, 0.05f), T(Sine, 1760, 0, 0.05f), T(Sine, 2093, 0, 0.08f)}},
        {"Buff_shandian_activate", {T(Noise, 1, 0, 0.25f, 0.5f, 9), T(Square, 60, 0, 0.1f)}},
        {"Buff_caihongqiu_activate",
         {T(Triangle, 523, 0, 0.05f), T(Triangle, 587, 0, 0.05f), T(Triangle, 659, 0, 0.05f),
          T(Triangle, 698, 0, 0.05f), T(Triangle, 784, 0, 0.05f), T(Triangle, 880, 0, 0.05f),
          T(Triangle, 988, 0, 0.1f)}},
        {"Get_key", {T(Sine, 1319, 0, 0.1f), T(Sine, 1976, 0, 0.2f)}},
        {"Skill_fanwei_baozha", {T(Noise, 1, 0, 0.4f, 0.6f, 10), T(Sine, 80, 40, 0.2f)}},
        {"Skill_use", {T(Triangle, 330, 990, 0.2f)}},
        {"Tap_to_buttons", {T(Square, 1500, 0, 0.03f)}},
        {"Bonus_fire_ball", {T(Noise, 1, 0, 0.2f, 0.4f, 11), T(Square, 300, 150, 0.15f)}},
        {"Bonus_Set_of_destroyBall", {T(Square, 600, 0, 0.06f), T(Square, 400, 0, 0.06f), T(Square, 600, 0, 0.06f)}},
        {"Bonus_Destroy_color", {T(Triangle, 1200, 300, 0.3f)}},
    };
    return effects;
}

// A track: a melody over one bass note a bar, in its own key, scale, tempo and voice.
struct Phrase {
    const char* name;
    Waveform wave;
    float tonic;             // Hz of degree 0
    std::vector<int> scale;  // semitones of the degrees in one octave
    float noteSeconds;
    std::vector<int> melody;  // degrees (below 0 or past the scale: other octaves); kRest holds a beat
    std::vector<int> bass;    // one degree a bar, an octave below
};
// Must stay outside the degrees that melodies use, now -1 to 7. Only the melody loop tests for it;
// in a bass line it would be read as a real, very high degree.
constexpr int kRest = 100;
// A bass note lasts this many melody notes, so a melody needs four entries for each bass entry to
// end together with it: 16 over 4 in bg_lobby, 20 over 5 in bg_chapter6.
constexpr int kNotesPerBar = 4;
// Each scale starts at 0 and rises within one octave (below 12). Its length sets where the octave
// repeats: degree 7 is the tonic an octave up in these seven-note scales.
const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kLydian{0, 2, 4, 6, 7, 9, 11};
const std::vector<int> kMixolydian{0, 2, 4, 5, 7, 9, 10};
const std::vector<int> kPhrygian{0, 1, 3, 5, 7, 8, 10};
const std::vector<int> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
// With five notes to the octave, degree 5 is already the tonic an octave up.
const std::vector<int> kPentatonicMinor{0, 3, 5, 7, 10};
const std::vector<int> kPentatonicMajor{0, 2, 4, 7, 9};

// Built at the first call, which copies the scales above. Those are filled during start-up, so
// this must not be called from another file's static initialiser.
const std::vector<Phrase>& Phrases() {
    constexpr int R = kRest;
    static const std::vector<Phrase> phrases{
        {"bg_lobby", Triangle, 261.63f, kMajor, 0.25f, {0, 2, 4, 2, 3, 5, 4, 2, 0, 2, 4, 7, 6, 4, 1, 0}, {0, 3, 4, 0}},
        {"bg_chapter1", Square, 220.0f, kMinor, 0.22f, {7, 4, 2, 4, 5, 3, 1, 3, 4, 2, 0, 2, 1, -1, 0, R}, {0, 5, 3, 4}},
        {"bg_chapter2", Sine, 293.66f, kDorian, 0.3f, {0, 1, 2, 4, 3, 2, 1, 0, -1, 0, 2, R}, {0, 3, 0}},
        {"bg_chapter3",
         Triangle,
         329.63f,
         kPentatonicMinor,
         0.2f,
         {0, 1, 2, 3, 4, 3, 2, 1, 0, 2, 4, 5, 4, 2, 1, 0},
         {0, 2, 3, 0}},
        {"bg_chapter4", Square, 196.0f, kMixolydian, 0.28f, {0, 4, 7, 4, 6, 4, 3, 1, 2, 1, 0, R}, {0, 6, 0}},
        {"bg_chapter5", Sine, 349.23f, kLydian, 0.24f, {0, 2, 3, 4, 3, 2, 4, 6, 7, 6, 4, 3, 2, 3, 1, 0}, {0, 1, 4, 0}},
        {"bg_chapter6",
         Triangle,
         246.94f,
         kPhrygian,
         0.2f,
         {0, 1, 0, -1, 0, 2, 1, 0, 3, 2, 1, 2, 4, 3, 1, 0, 1, 0, R, 0},
         {0, 1, 0, 3, 0}},
        {"bg_chapter7",
         Square,
         261.63f,
         kHarmonicMinor,
         0.26f,
         {4, 3, 2, 3, 4, 6, 7, R, 6, 4, 5, 3, 2, 1, 0, R},
         {0, 4, 5, 0}},
        {"loading",
         Sine,
         440.0f,
         kPentatonicMajor,
         0.18f,
         {0, 1, 2, 3, 4, 3, 2, 1, 0, 2, 4, 5, 4, 2, 1, 0},
         {0, 0, 3, 0}},
    };
    return phrases;
}

// Turns a scale degree into a frequency by splitting it into whole octaves and a step within the
// scale. The scale must not be empty, as its length is the divisor.
float DegreeHz(const Phrase& p, int degree) {
    auto n = static_cast<int>(p.scale.size());
    // Rounds down for negative degrees too, where plain division would round towards zero and
    // leave a negative index. Degree -1 of seven notes gives octave -1 and index 6; in kMinor that
    // is 10 - 12 = -2 semitones, so a 220 Hz tonic gives about 196 Hz.
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int step = p.scale[static_cast<std::size_t>(degree - octave * n)];
    return p.tonic * std::pow(2.0f, static_cast<float>(12 * octave + step) / 12.0f);
}

void Append(std::vector<std::int16_t>& pcm, const Tone& tone) {
    // The part gets an empty name because only its samples are kept; the joined clip is named by
    // the caller.
    AudioClipPtr part = engine::Synth::Make({}, tone);
    pcm.insert(pcm.end(), part->pcm().begin(), part->pcm().end());
}

AudioClipPtr MakeEffect(const Effect& e) {
    std::vector<std::int16_t> pcm;
    // No gap is added between tones, so a pause has to be a Rest in the table: ui_lastCutTime
    // lasts 0.08 + 0.06 + 0.08 = 0.22 s.
    for (const Tone& t : e.tones) Append(pcm, t);
    return std::make_shared<AudioClip>(e.name, std::move(pcm));
}

// Renders melody and bass into separate buffers that both start at time 0, then adds them sample
// by sample.
AudioClipPtr MakePhrase(const Phrase& p) {
    std::vector<std::int16_t> melody;
    for (int degree : p.melody) {
        if (degree == kRest) {
            // A rest must fill a whole note; skipping it would pull the later notes ahead of the
            // bass.
            Append(melody, Rest(p.noteSeconds));
            continue;
        }
        Tone t = T(p.wave, DegreeHz(p, degree), 0, p.noteSeconds, 0.35f);
        // Replaces the shorter fades that T chose, for softer note edges. The release still stays
        // within a third of the note.
        t.attack = 0.01f;
        t.release = std::min(0.06f, p.noteSeconds / 3);
        Append(melody, t);
    }
    std::vector<std::int16_t> bass;
    for (int degree : p.bass) {
        // Half the frequency is one octave down. In bg_lobby, degree 0 gives about 131 Hz and
        // sounds for 0.25 * 4 = 1 s.
        Tone t = T(Sine, DegreeHz(p, degree) / 2, 0, p.noteSeconds * kNotesPerBar, 0.25f);
        t.attack = 0.02f;
        t.release = 0.1f;
        Append(bass, t);
    }
    // Sized to the longer part; the shorter one counts as silence past its end, so unequal lengths
    // are never read out of range.
    std::vector<std::int16_t> pcm(std::max(melody.size(), bass.size()));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Added as int, because two 16-bit samples can exceed 16 bits: 30000 + 10000 = 40000 is
        // then clamped to 32767 instead of wrapping to a negative value.
        int sum = (i < melody.size() ? melody[i] : 0) + (i < bass.size() ? bass[i] : 0);
        pcm[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
    return std::make_shared<AudioClip>(p.name, std::move(pcm));
}

}  // namespace

// Effects are searched before tracks, so a name present in both tables would give the effect.
AudioClipPtr PlaceholderClips::Make(std::string_view name) {
    for (const Effect& e : Effects())
        if (name == e.name) return MakeEffect(e);
    for (const Phrase& p : Phrases())
        if (name == p.name) return MakePhrase(p);
    return nullptr;
}

AudioClipPtr PlaceholderClips::Get(std::string_view name) {
    if (engine::AudioClips::Has(name))
        if (AudioClipPtr registered = engine::AudioClips::Get(name)) return registered;
    AudioClipPtr clip = Make(name);
    // Nothing is registered for an unknown name, so each further request searches and warns again.
    if (!clip) {
        engine::Log::Warning("Audio: no clip and no stand-in for '" + std::string(name) + "'");
        return nullptr;
    }
    // Later calls find this clip in the registry and share it instead of synthesising it again.
    engine::AudioClips::Register(std::string(name), clip);
    return clip;
}

// Effects come first, then tracks, each in table order.
std::vector<std::string> PlaceholderClips::Names() {
    std::vector<std::string> names;
    for (const Effect& e : Effects()) names.emplace_back(e.name);
    for (const Phrase& p : Phrases()) names.emplace_back(p.name);
    return names;
}
