/*
 * Follows sound from WAV bytes to playing sources without a sound device. Wav builds files in
 * memory, WavReader turns them into 16-bit stereo clips, AudioClips keeps clips by name, and
 * AudioSource plays them through an AudioSystem whose silent back end lets the tests inspect the
 * voices and the music stream. Source tests advance playback by running engine frames of 1/60 s.
 * Asset roots, the clip registry and the listener settings are static state shared between tests,
 * which is why several tests begin or end by resetting them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Resampler.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A WAV file built field by field, so each case can break exactly one thing.
struct WavFields {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    int blockAlign = -1;  // -1: consistent with channels and bits
    // The format chunk is cut or zero-filled to this size: 14 drops the bit depth, 40 makes the
    // extensible form.
    std::uint32_t fmtLength = 16;
    std::uint8_t subFormat = 1;
    std::vector<std::uint8_t> data{};
    bool withFmt = true, withData = true;
    std::int64_t dataLength = -1;  // -1: the real length
    bool oddChunkFirst = false;    // an unknown chunk of odd size (padded) before the format
};

// WAV numbers are little-endian, so the low byte goes first. Only the low 16 bits of v are
// written; 0xFC18 becomes 18 FC.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// Builds the body before the header, because the RIFF size must cover everything after itself, the
// WAVE tag included. Chunk sizes come from the fields and may contradict the bytes that follow,
// which is how several malformed cases are made.
std::vector<std::uint8_t> Wav(const WavFields& s) {
    std::vector<std::uint8_t> body;
    PutTag(body, "WAVE");
    if (s.oddChunkFirst) {
        PutTag(body, "LIST");
        // The size says 3 although four bytes follow: RIFF pads odd chunks to an even offset and
        // does not count the pad byte. A reader that skips just 3 lands one byte early.
        Put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    if (s.withFmt) {
        std::vector<std::uint8_t> fmt;
        Put16(fmt, s.format);
        Put16(fmt, s.channels);
        Put32(fmt, s.rate);
        // Bytes per frame: two channels of 16 bits give 2 * 16 / 8 = 4. A value set by the case
        // overrides it, and the byte rate then follows that value.
        int align = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
        Put32(fmt, s.rate * static_cast<std::uint32_t>(align));
        Put16(fmt, static_cast<std::uint32_t>(align));
        Put16(fmt, s.bits);
        fmt.resize(s.fmtLength);
        if (s.fmtLength >= 26) fmt[24] = s.subFormat;  // the sub-format GUID of extensible files starts with the tag
        PutTag(body, "fmt ");
        Put32(body, s.fmtLength);
        body.insert(body.end(), fmt.begin(), fmt.end());
    }
    if (s.withData) {
        PutTag(body, "data");
        Put32(body, s.dataLength >= 0 ? static_cast<std::uint32_t>(s.dataLength) : s.data.size());
        body.insert(body.end(), s.data.begin(), s.data.end());
    }
    std::vector<std::uint8_t> file;
    PutTag(file, "RIFF");
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<std::uint8_t> Pcm16(std::initializer_list<std::int16_t> samples) {
    std::vector<std::uint8_t> b;
    for (std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));
    return b;
}

// Makes a clip of zero samples for tests where only the duration counts. Each frame holds a left
// and a right sample, hence frames * 2; lround keeps a product just under a whole number from
// losing a frame to truncation.
AudioClipPtr Silence(float seconds, std::string name = "silence") {
    auto frames = static_cast<std::size_t>(std::lround(seconds * AudioClip::kFrequency));
    return std::make_shared<AudioClip>(std::move(name), std::vector<std::int16_t>(frames * 2));
}

// Collects log lines in the form "Error: text" for as long as it lives. The listener captures
// this, so the destructor has to remove it, or a later message would write into a dead object.
struct LogCapture {
    LogCapture() {
        id = Log::messageReceived().Add([this](const std::string& m, const std::string&, LogType t) {
            lines.push_back(std::string(LogTypeName(t)) + ": " + m);
        });
    }
    ~LogCapture() { Log::messageReceived().Remove(id); }
    bool Has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    Event<const std::string&, const std::string&, LogType>::Id id;
};

}  // namespace

TEST(AudioWavTest, ReadsPcmLayoutsIntoStereoAt44100) {
    struct Case {
        const char* what;
        WavFields fields;
        std::vector<std::int16_t> expected;
    };
    WavFields stereo{.channels = 2, .data = Pcm16({1000, -1000, 32767, -32768})};
    WavFields mono{.data = Pcm16({5, -7})};
    // 8-bit samples are centred on 0x80 and scaled by 256: 0xFF gives 127 * 256 = 32512 and 0x00
    // gives -128 * 256 = -32768.
    WavFields eightBit{.bits = 8, .data = {0x80, 0xFF, 0x00}, .oddChunkFirst = true};
    // Doubling the rate turns two frames into four, read at 0, 0.5, 1 and 1.5. The one at 0.5 is
    // the mean, 500; the one at 1.5 has no right neighbour and repeats the last sample, 1000.
    WavFields halfRate{.rate = 22050, .data = Pcm16({0, 1000})};
    WavFields extensible{.format = 0xFFFE, .fmtLength = 40, .data = Pcm16({9})};
    std::vector<Case> cases = {
        {"16-bit stereo is kept as is", stereo, {1000, -1000, 32767, -32768}},
        {"mono is doubled", mono, {5, 5, -7, -7}},
        {"8-bit is unsigned, after a padded unknown chunk", eightBit, {0, 0, 32512, 32512, -32768, -32768}},
        {"22050 Hz is interpolated up", halfRate, {0, 0, 500, 500, 1000, 1000, 1000, 1000}},
        {"extensible PCM", extensible, {9, 9}},
    };
    for (auto& c : cases) {
        std::vector<std::uint8_t> file = Wav(c.fields);
        std::string error;
        AudioClipPtr clip = WavReader::Read("clip", file.data(), file.size(), error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->pcm(), c.expected) << c.what;
    }
}

TEST(AudioWavTest, ReadsTheEdgesOfThePlayedRates) {
    // Both limits are accepted; the malformed cases below hold their neighbours, 7999 and 192001,
    // which are refused.
    for (std::uint32_t rate : {8000u, 192000u}) {
        std::vector<std::uint8_t> file = Wav({.rate = rate, .data = Pcm16({1, 2, 3, 4})});
        std::string error;
        EXPECT_TRUE(WavReader::Read("edge", file.data(), file.size(), error)) << rate << " Hz: " << error;
    }
}

TEST(AudioWavTest, RefusesMalformedFiles) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    auto renamed = [](std::size_t at, const char* tag) {
        auto f = Wav({.data = Pcm16({1})});
        std::copy(tag, tag + 4, f.begin() + static_cast<std::ptrdiff_t>(at));
        return f;
    };
    // Each label names what sets the case apart from a readable file. A block size of 4
    // contradicts one 16-bit channel, which needs 2, and a format chunk of 14 bytes ends before
    // the bit depth.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not RIFF", renamed(0, "RIFX")},
        {"not WAVE", renamed(8, "AVI ")},
        {"no format chunk", Wav({.data = Pcm16({1}), .withFmt = false})},
        {"no data chunk", Wav({.withData = false})},
        {"float samples", Wav({.format = 3, .bits = 32, .data = Pcm16({1, 2})})},
        {"extensible float",
         Wav({.format = 0xFFFE, .bits = 32, .fmtLength = 40, .subFormat = 3, .data = Pcm16({1, 2})})},
        {"24-bit samples", Wav({.bits = 24, .data = {1, 2, 3}})},
        {"three channels", Wav({.channels = 3, .data = Pcm16({1, 2, 3})})},
        {"rate 0", Wav({.rate = 0, .data = Pcm16({1})})},
        {"rate 1 Hz (would resample to gigabytes)", Wav({.rate = 1, .data = Pcm16({1})})},
        {"rate just under 8000 Hz", Wav({.rate = 7999, .data = Pcm16({1})})},
        {"rate just over 192000 Hz", Wav({.rate = 192001, .data = Pcm16({1})})},
        {"rate 4 GHz", Wav({.rate = 0xFFFFFFFF, .data = Pcm16({1})})},
        {"block size wrong", Wav({.blockAlign = 4, .data = Pcm16({1})})},
        {"format chunk too short", Wav({.fmtLength = 14, .data = Pcm16({1})})},
        {"data runs past the end", Wav({.data = Pcm16({1}), .dataLength = 1000})},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WavReader::Read("bad", c.file.data(), c.file.size(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(AudioClipsTest, LoadWavRegistersTheClipAndLogsBadFiles) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("mc-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Assets::SetRoot(dir);
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // 11025 mono frames of two bytes at 11025 Hz are one second, and the clip must still last one
    // second after conversion to the played rate.
    write("good.wav", Wav({.rate = 11025, .data = std::vector<std::uint8_t>(11025 * 2)}));
    write("bad.wav", {'R', 'I', 'F', 'F', 0, 0});
    LogCapture log;

    AudioClipPtr clip = AudioClips::LoadWav("ui_click", "good.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(AudioClips::Get("ui_click"), clip);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);

    EXPECT_FALSE(AudioClips::LoadWav("broken", "bad.wav"));
    EXPECT_TRUE(log.Has("Error: Audio: cannot load clip 'broken' from 'bad.wav': not a RIFF WAVE file"));
    EXPECT_FALSE(AudioClips::LoadWav("missing", "none.wav"));
    EXPECT_TRUE(log.Has("cannot load clip 'missing' from 'none.wav'"));
    EXPECT_FALSE(AudioClips::LoadWav("outside", "../good.wav"));
    EXPECT_FALSE(AudioClips::Has("broken") || AudioClips::Has("missing") || AudioClips::Has("outside"));
    Assets::ResetForTests();
    fs::remove_all(dir);
}

// Sounds are found by name on first use: a registered clip, else the generated file audio/<name>.wav.
TEST(AudioClipsTest, NamedLoadsTheGeneratedFileOnceAndReportsAMissingOneOnce) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("mc-named-" + std::to_string(::getpid()));
    fs::create_directories(dir / "authored");
    fs::create_directories(dir / "generated/audio");
    Assets::SetRoot(dir / "authored");
    Assets::SetGeneratedRoot(dir / "generated");
    std::ofstream(dir / "generated/audio/pop.wav", std::ios::binary) << [] {
        std::vector<std::uint8_t> b = Wav({.data = Pcm16({100, -100, 200})});
        return std::string(b.begin(), b.end());
    }();
    // A clip left in the registry under one of these names would be returned before any file was
    // looked for.
    AudioClips::Clear();
    LogCapture log;

    AudioClipPtr pop = AudioClips::Named("pop");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->samples(), 3u);
    fs::remove(dir / "generated/audio/pop.wav");
    EXPECT_EQ(AudioClips::Named("pop"), pop);  // read once, then kept

    AudioClipPtr tone = Synth::Make("ding", {});
    AudioClips::Register("ding", tone);
    EXPECT_EQ(AudioClips::Named("ding"), tone);
    EXPECT_TRUE(log.lines.empty());

    // The miss is remembered, so the second call returns null without logging again.
    EXPECT_EQ(AudioClips::Named("gone"), nullptr);
    EXPECT_EQ(AudioClips::Named("gone"), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);  // the asset miss and the clip it leaves without a file, once
    EXPECT_TRUE(log.Has("Error: Audio: cannot load clip 'gone' from 'audio/gone.wav'"));

    AudioClips::Clear();
    Assets::ResetForTests();
    fs::remove_all(dir);
}

// A back end that plays nothing needs only how long a sound lasts: the file's header gives it, the same length a
// full read gives, and a back end that plays reads the samples again.
TEST(AudioClipsTest, ASilentBackEndReadsTheLengthAloneAndAPlayingOneTheSamples) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("mc-length-" + std::to_string(::getpid()));
    fs::create_directories(dir / "audio");
    Assets::SetRoot(dir);
    std::vector<std::uint8_t> farHeader = Wav({.channels = 2, .data = std::vector<std::uint8_t>(40 * 4)});
    // A 6000-byte LIST chunk goes in at offset 12, right after RIFF, its size and WAVE, pushing
    // the format and data chunks far back.
    std::vector<std::uint8_t> pad{'L', 'I', 'S', 'T'};
    Put32(pad, 6000);
    pad.resize(pad.size() + 6000);
    farHeader.insert(farHeader.begin() + 12, pad.begin(), pad.end());  // the format lies past the first bytes read
    // The 8-bit case has 14 bytes, so 7 stereo frames, which become 14 at twice the rate. The
    // length worked out from the header has to round as the full conversion does.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"mono 16-bit at 11025", Wav({.rate = 11025, .data = std::vector<std::uint8_t>(11025 * 2)})},
        {"stereo 8-bit at 22050, odd frames",
         Wav({.channels = 2, .rate = 22050, .bits = 8, .data = std::vector<std::uint8_t>(14)})},
        {"an odd chunk first", Wav({.channels = 2, .data = std::vector<std::uint8_t>(4 * 100), .oddChunkFirst = true})},
        {"a long chunk before the format", farHeader},
    };
    // Still silent, but claims to play samples, which is what makes AudioClips load them.
    struct Playing : SilentAudioBackend {
        bool playsSamples() const override { return true; }
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so the registry is cleared below; otherwise Named
        // would return the previous case's clip.
        std::ofstream(dir / "audio/s.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
        std::string error;
        const AudioClipPtr full = WavReader::Read("s", c.file.data(), c.file.size(), error);
        ASSERT_TRUE(full) << c.what << ": " << error;
        AudioClips::Clear();
        {
            Engine engine;
            AudioSystem::Install();
            const AudioClipPtr clip = AudioClips::Named("s");
            ASSERT_TRUE(clip) << c.what;
            EXPECT_EQ(clip->frames(), full->samples()) << c.what;
            EXPECT_FLOAT_EQ(clip->length(), full->length()) << c.what;
            EXPECT_EQ(clip->samples(), 0u) << c.what;
        }
        {
            Engine engine;
            AudioSystem::Install(std::make_unique<Playing>());
            // The registry was not cleared, so it holds the clip without samples. With a back end
            // that plays, Named must notice that and read the file in full.
            const AudioClipPtr clip = AudioClips::Named("s");
            ASSERT_TRUE(clip) << c.what;
            EXPECT_EQ(clip->pcm(), full->pcm()) << c.what;
            EXPECT_EQ(clip->frames(), full->samples()) << c.what;
        }
    }
    {
        Engine engine;
        AudioSystem::Install();
        LogCapture log;
        // The header promises 800 bytes and 8 follow. Reading only the length must still compare
        // the promise with the file size, or it would report a duration the data cannot fill.
        std::vector<std::uint8_t> shortData = Wav({.data = std::vector<std::uint8_t>(8), .dataLength = 800});
        std::ofstream(dir / "bad.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(shortData.data()), static_cast<std::streamsize>(shortData.size()));
        EXPECT_FALSE(AudioClips::LoadWav("bad", "bad.wav"));
        EXPECT_TRUE(log.Has("cannot load clip 'bad' from 'bad.wav': its 'data' chunk runs past the end"));
    }
    AudioClips::Clear();
    Assets::ResetForTests();
    fs::remove_all(dir);
}

TEST(AudioResamplerTest, MixWrapsALoopAndStopsAtTheEndOtherwise) {
    const std::vector<std::int16_t> src = {0, 0, 100, -100, 200, -200, 300, -300};
    std::vector<std::int16_t> out(8, 10);
    double pos = 2.0;
    // At 3.5 the loop blends frame 3 with frame 0: (300 + 0) / 2 = 150, plus 10 is 160. Position 5
    // wraps to 1, and after 2.5 the next step reaches 4, which is 0.
    EXPECT_EQ(Resampler::Mix(src.data(), 4, pos, 1.5, true, 1.0f, out.data(), 4), 4);
    // Frames at 2, 3.5 (between the last and the first), 1 (wrapped), 2.5; added to what was there.
    EXPECT_EQ(out, (std::vector<std::int16_t>{210, -190, 160, -140, 110, -90, 260, -240}));
    EXPECT_DOUBLE_EQ(pos, 0.0);  // wrapped, ready for the next buffer

    std::vector<std::int16_t> once(8, 0);
    pos = 2.0;
    // Without a loop, 3.5 has no next frame and uses the last one: 300 * 0.5 = 150. The next
    // position, 5, is past the end, so two frames are written, the rest of the buffer is left
    // alone, and the count returned is 2.
    EXPECT_EQ(Resampler::Mix(src.data(), 4, pos, 1.5, false, 0.5f, once.data(), 4), 2);
    EXPECT_EQ(once, (std::vector<std::int16_t>{100, -100, 150, -150, 0, 0, 0, 0}));
}

TEST(AudioSynthTest, TonesHaveTheirLengthPeakAndSoftEdges) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Noise}) {
        Tone tone{.wave = w, .frequency = 440, .endFrequency = 880, .seconds = 0.25f, .volume = 0.5f};
        AudioClipPtr clip = Synth::Make("tone", tone);
        ASSERT_EQ(clip->samples(), 11025u);
        int peak = 0;
        for (std::int16_t s : clip->pcm()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LE(peak, 16384);
        EXPECT_GT(peak, 12000) << static_cast<int>(w);
        // A first sample of 0 and a last one near 0 avoid a click where the sound begins and ends.
        EXPECT_EQ(clip->pcm().front(), 0);
        EXPECT_LT(std::abs(clip->pcm().back()), 200);
    }
    Tone noise{.wave = Waveform::Noise, .seed = 7};
    EXPECT_EQ(Synth::Make("a", noise)->pcm(), Synth::Make("b", noise)->pcm());
}

// Gives each test a fresh engine with a silent audio system. Install without an argument supplies
// a SilentAudioBackend, and the cast exposes its voices() and music(), so a test can check what a
// device would have been told to play.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : audio(AudioSystem::Install()) {
        backend = dynamic_cast<SilentAudioBackend*>(&audio->backend());
    }
    ~AudioSourceTest() override {
        AudioClips::Clear();
        AudioListener::ResetForTests();
    }
    AudioSource* Source(AudioClipPtr clip, bool loop = false, const char* name = "source") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    void Frames(int n) { engine.RunFrames(n); }

    // Declared before audio because the constructor installs the system while initialising audio,
    // and the engine has to exist by then.
    Engine engine;
    AudioSystem* audio;
    SilentAudioBackend* backend = nullptr;
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAfterItsLengthInRealTime) {
    Time::setTimeScale(0.5f);  // sounds ignore the game's time scale
    AudioSource* s = Source(Silence(0.5f));
    s->Play();
    // Half a second is 30 frames, so the source still plays after 29. In the frame that reaches
    // the end the position returns to 0 and the voice is given up.
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 / 60.0f, 1e-5);
    EXPECT_EQ(backend->voices().size(), 1u);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndWraps) {
    AudioSource* s = Source(Silence(0.5f), true);
    s->Play();
    Frames(45);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-5);
    EXPECT_TRUE(backend->voices().begin()->second.mix.loop);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    AudioSource* held = Source(Silence(2), false, "held");
    AudioSource* menu = Source(Silence(2), false, "menu");
    menu->ignoreListenerPause = true;
    held->Play();
    menu->Play();
    Frames(15);
    AudioListener::pause = true;
    AudioSource* late = Source(Silence(2), false, "late");
    late->Play();
    Frames(15);
    EXPECT_NEAR(held->time(), 0.25f, 1e-5);
    EXPECT_NEAR(menu->time(), 0.5f, 1e-5);
    EXPECT_EQ(late->time(), 0.0f);
    EXPECT_TRUE(held->isPlaying());  // waiting on the listener, not stopped
    int paused = 0;
    for (auto& [id, sound] : backend->voices()) paused += sound.mix.paused;
    EXPECT_EQ(paused, 2);

    AudioListener::pause = false;
    Frames(15);
    EXPECT_NEAR(held->time(), 0.5f, 1e-5);
    EXPECT_NEAR(late->time(), 0.25f, 1e-5);
    for (auto& [id, sound] : backend->voices()) EXPECT_FALSE(sound.mix.paused);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayResumesFromIt) {
    AudioSource* s = Source(Silence(2));
    s->Play();
    Frames(30);
    // Unlike the listener's pause, this makes isPlaying false. The voice is kept, marked paused,
    // and Play goes on from 0.5 s.
    s->Pause();
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-5);
    EXPECT_TRUE(backend->voices().begin()->second.mix.paused);
    s->Play();
    Frames(30);
    EXPECT_NEAR(s->time(), 1.0f, 1e-5);
    // Stop drops the position: 30 frames later the time is 0.5, where resuming would have given
    // 1.5.
    s->Stop();
    s->Play();
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, 1e-5);
}

TEST_F(AudioSourceTest, MusicPitchChangesTakeEffectWhileItPlays) {
    AudioClipPtr track = Silence(4, "bg_lobby");
    AudioSource* music = Source(track, true);
    music->isMusic = true;
    music->volume = 0.6f;
    music->Play();
    Frames(30);
    // Position advances by frame time times pitch: 0.5 s at pitch 1, then 0.5 * 1.5 = 0.75.
    music->pitch = 1.5f;
    Frames(30);
    EXPECT_NEAR(music->time(), 0.5f + 0.75f, 1e-5);
    EXPECT_EQ(backend->music().clip, track);
    EXPECT_FLOAT_EQ(backend->music().mix.pitch, 1.5f);
    EXPECT_FLOAT_EQ(backend->music().mix.volume, 0.6f);
    EXPECT_TRUE(backend->voices().empty());  // music does not take a mixer channel
    EXPECT_EQ(audio->musicSource(), music);
}

TEST_F(AudioSourceTest, TheMusicStreamPlaysOneSourceAndFollowsItsClip) {
    AudioSource* first = Source(Silence(4, "bg_lobby"), true);
    AudioSource* second = Source(Silence(4, "loading"), true);
    first->isMusic = second->isMusic = true;
    first->Play();
    // There is one music stream, so the second source takes it over and the first stops.
    second->Play();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(backend->music().clip, second->clip);

    // Another clip on a playing source stops it at once; playing again starts the new one.
    second->clip = Silence(4, "bg_chapter1");
    EXPECT_FALSE(second->isPlaying());
    // isPlaying reports the change without a frame being run; the back end has let go of the old
    // clip once the next frame is done.
    Frames(1);
    EXPECT_FALSE(backend->music().clip);
    second->Play();
    EXPECT_EQ(backend->music().clip->name(), "bg_chapter1");
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopWithIt) {
    AudioSource* s = Source(Silence(1));
    s->volume = 0.5f;
    s->Play();
    // One-shot volume multiplies the source's: 0.5 * 0.5 = 0.25. The voices are ordered, with the
    // clip first, so the check below that steps back two from the end looks at this one.
    s->PlayOneShot(Silence(0.25f), 0.5f);
    s->PlayOneShot(Silence(0.5f));
    ASSERT_EQ(backend->voices().size(), 3u);
    EXPECT_FLOAT_EQ(std::prev(backend->voices().end(), 2)->second.mix.volume, 0.25f);
    Frames(15);
    EXPECT_EQ(backend->voices().size(), 2u);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(backend->voices().empty());

    s->clip = nullptr;
    s->PlayOneShot(Silence(0.25f));
    EXPECT_TRUE(s->isPlaying());  // a one-shot alone counts as playing
    Frames(15);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeCombinesSourceListenerAndMute) {
    AudioSource* s = Source(Silence(1), true);
    s->volume = 0.5f;
    AudioListener::volume = 0.5f;
    s->Play();
    auto volume = [&] { return backend->voices().begin()->second.mix.volume; };
    EXPECT_FLOAT_EQ(volume(), 0.25f);
    // A change to a playing source reaches the back end with the next frame, hence the Frames(1)
    // before each check.
    s->mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    s->mute = false;
    s->volume = 3.0f;
    AudioListener::volume = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(volume(), 1.0f);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsItsSounds) {
    // Covers a looping clip, a one-shot and the music stream together, so that none of the three
    // is missed on either way out.
    for (bool destroy : {false, true}) {
        AudioSource* s = Source(Silence(1), true);
        s->playOnAwake = true;
        AudioSource* music = s->gameObject()->AddComponent<AudioSource>();
        music->clip = Silence(4);
        music->isMusic = true;
        s->Play();
        s->PlayOneShot(Silence(1));
        music->Play();
        if (destroy)
            GameObject::Destroy(s->gameObject());
        else
            s->gameObject()->SetActive(false);
        Frames(1);
        EXPECT_TRUE(backend->voices().empty()) << destroy;
        EXPECT_FALSE(backend->music().clip) << destroy;
        if (!destroy) {
            s->gameObject()->SetActive(true);  // playOnAwake plays again on enable
            EXPECT_TRUE(s->isPlaying());
            GameObject::Destroy(s->gameObject());
            Frames(1);
        }
    }
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, PlayingADisabledSourceWarnsAndPlaysNothing) {
    LogCapture log;
    AudioSource* s = Source(Silence(1));
    s->setEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Has("Warning: Audio: cannot play the disabled source on 'source'"));
}

TEST(AudioSystemTest, WithoutASystemSourcesWarnOnceAndStaySilent) {
    Engine engine;
    LogCapture log;
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->clip = Silence(1);
    s->Play();
    // Two calls and a frame, yet the whole log must be one line: the warning is given once, not
    // for each Play.
    s->Play();
    engine.RunFrames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.lines, std::vector<std::string>{"Warning: Audio: no AudioSystem installed; sources stay silent"});
}
