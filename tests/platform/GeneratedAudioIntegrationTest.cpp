// The sound files the build synthesises, checked as files: one for every name the game plays, in the format the
// mixers read, audible, never clipping, mixed to sit together, loops seamless, no two alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "platform/audio/MusicName.h"
#include "platform/audio/SoundCenter.h"
#include "platform/audio/SoundName.h"
#include "support/game/GameTestFixture.h"
#include "support/game/SoundCenterClips.h"

namespace {

namespace fs = std::filesystem;

struct Wave {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
    std::int16_t at(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
};

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

// The header fields and samples of a canonical RIFF file (format chunk first, then data).
std::optional<Wave> ReadWave(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    std::vector<std::uint8_t> b(size);
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(size));
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " ||
        std::string(b.begin() + 36, b.begin() + 40) != "data")
        return std::nullopt;
    Wave w;
    w.format = static_cast<int>(Le(b, 20, 2));
    w.channels = static_cast<int>(Le(b, 22, 2));
    w.rate = static_cast<int>(Le(b, 24, 4));
    w.bits = static_cast<int>(Le(b, 34, 2));
    std::size_t bytes = std::min<std::size_t>(Le(b, 40, 4), b.size() - 44);
    static_assert(std::endian::native == std::endian::little, "samples are copied as stored");
    w.samples.resize(bytes / 2);
    std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
    if (w.channels < 1) return std::nullopt;
    return w;
}

double Db(double linear) { return 20 * std::log10(std::max(linear, 1e-9)); }
double PeakDb(const Wave& w) {
    int peak = 0;
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return Db(peak / 32768.0);
}
double RmsDb(const Wave& w) {
    double sum = 0;
    for (std::int16_t s : w.samples) sum += static_cast<double>(s) * s;
    return Db(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, w.samples.size()))) / 32768.0);
}

bool IsMusic(const std::string& name) {
    for (int i = 0; i < MusicNameCount; ++i)
        if (MusicNameText(static_cast<MusicName>(i)) == name) return true;
    return false;
}
// Effects the game plays looping, besides the music.
bool IsLoopedEffect(const std::string& name) { return name == "skill_backTime" || name == "sfx_scaraMove"; }

class GeneratedAudioTest : public game_test::GameTestFixture {
protected:
    // Every clip name the code plays: sound effects, music tracks and the sound centre's clips.
    static std::vector<std::string> PlayedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < SoundNameCount; ++i) names.emplace_back(SoundNameText(static_cast<SoundName>(i)));
        for (int i = 0; i < MusicNameCount; ++i) names.emplace_back(MusicNameText(static_cast<MusicName>(i)));
        SoundCenter center;
        for (auto field : game_test::kSoundCenterClips)
            if (center.*field) names.push_back((center.*field)->name());
        return names;
    }
    static fs::path File(const std::string& name) {
        return engine::Assets::generatedRoot() / "audio" / (name + ".wav");
    }
    // Read once for all the tests.
    static const Wave& Load(const std::string& name) {
        static std::map<std::string, Wave> waves;
        if (auto it = waves.find(name); it != waves.end()) return it->second;
        std::optional<Wave> w = ReadWave(File(name));
        EXPECT_TRUE(w) << File(name) << " is not a WAV file";
        return waves[name] = w.value_or(Wave{1, 1, 44100, 16, {}});
    }
};

TEST_F(GeneratedAudioTest, EveryNameTheGamePlaysHasAFileInTheMixersFormat) {
    std::vector<std::string> names = PlayedNames();
    EXPECT_EQ(names.size(), 42u + 9u + 21u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::AudioClipPtr clip = engine::AudioClips::Named(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        const Wave& w = Load(name);
        EXPECT_EQ(w.format, 1);  // PCM
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.channels == 1 || (w.channels == 2 && IsMusic(name)), true) << w.channels << " channels";
        EXPECT_NEAR(clip->length(), w.seconds(), 1e-3);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Music sits at an even loudness under effects that peak well above it; nothing reaches full scale.
TEST_F(GeneratedAudioTest, ClipsAreAudibleNeverClipAndHaveTheirLengthsAndLevels) {
    struct Kind {
        double minSeconds, maxSeconds, minPeakDb, maxPeakDb;
    };
    // A track plays at least a minute and a half before it comes round again.
    const Kind music{90, 110, -12, -1}, effect{0.02, 3.5, -16, -3};
    for (const std::string& name : PlayedNames()) {
        SCOPED_TRACE(name);
        const Wave& w = Load(name);
        const Kind& k = IsMusic(name) ? music : effect;
        EXPECT_GE(w.seconds(), k.minSeconds);
        EXPECT_LE(w.seconds(), k.maxSeconds);
        EXPECT_GE(PeakDb(w), k.minPeakDb);
        EXPECT_LE(PeakDb(w), k.maxPeakDb);
        EXPECT_GT(RmsDb(w), -40);  // not silent
        if (IsMusic(name)) {
            EXPECT_NEAR(RmsDb(w), -20, 1.5);
        }
    }
}

// A loop's last sample runs into its first no more abruptly than its ordinary sample-to-sample steps do, so the
// loop point cannot click.
TEST_F(GeneratedAudioTest, LoopsRunSeamlesslyIntoTheirStart) {
    int loops = 0;
    for (const std::string& name : PlayedNames()) {
        if (!IsMusic(name) && !IsLoopedEffect(name)) continue;
        ++loops;
        SCOPED_TRACE(name);
        const Wave& w = Load(name);
        ASSERT_GT(w.frames(), 2u);
        for (int c = 0; c < w.channels; ++c) {
            std::vector<int> steps;
            for (std::size_t i = 1; i < w.frames(); ++i) steps.push_back(std::abs(w.at(i, c) - w.at(i - 1, c)));
            std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                             steps.end());
            int usual = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(w.at(0, c) - w.at(w.frames() - 1, c)), usual) << "channel " << c;
        }
    }
    EXPECT_EQ(loops, MusicNameCount + 2);
}

// A track is sections (intro, two themes, a bridge), not a short loop played over and over: its halves, thirds and
// quarters differ from one another sample by sample.
TEST_F(GeneratedAudioTest, MusicDoesNotRepeatWithinItsLoop) {
    for (int i = 0; i < MusicNameCount; ++i) {
        const std::string name(MusicNameText(static_cast<MusicName>(i)));
        SCOPED_TRACE(name);
        const Wave& w = Load(name);
        double power = 0;
        for (std::size_t f = 0; f < w.frames(); ++f) power += static_cast<double>(w.at(f, 0)) * w.at(f, 0);
        const double rms = std::sqrt(power / static_cast<double>(std::max<std::size_t>(1, w.frames())));
        ASSERT_GT(rms, 0);
        for (std::size_t parts : {2u, 3u, 4u}) {
            const std::size_t len = w.frames() / parts;
            double diff = 0;
            for (std::size_t f = 0; f < len; ++f) diff += std::abs(w.at(f, 0) - w.at(f + len, 0));
            EXPECT_GT(diff / static_cast<double>(len), 0.3 * rms) << "repeats every 1/" << parts << " of the track";
        }
    }
}

// A coarse fingerprint: length, channels and the loudness and brightness (zero crossings) of 32 slices.
TEST_F(GeneratedAudioTest, NoTwoClipsSoundTheSame) {
    std::set<std::vector<long>> seen;
    for (const std::string& name : PlayedNames()) {
        SCOPED_TRACE(name);
        const Wave& w = Load(name);
        std::vector<long> print{static_cast<long>(w.frames() / 441), w.channels};
        std::size_t slice = std::max<std::size_t>(1, w.frames() / 32);
        for (std::size_t s = 0; s + slice <= w.frames(); s += slice) {
            double sum = 0;
            long crossings = 0;
            for (std::size_t i = s; i < s + slice; ++i) {
                sum += static_cast<double>(w.at(i, 0)) * w.at(i, 0);
                crossings += i > s && (w.at(i, 0) < 0) != (w.at(i - 1, 0) < 0);
            }
            print.push_back(std::lround(Db(std::sqrt(sum / static_cast<double>(slice)) / 32768.0)));
            print.push_back(crossings / 8);
        }
        EXPECT_TRUE(seen.insert(print).second) << "sounds like another clip";
    }
}

// Music is 16-bit stereo at the mixer's rate, about 16 MB a track at a minute and a half; the rest is effects.
TEST_F(GeneratedAudioTest, TheSoundsStayUnderTwoHundredMegabytes) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(engine::Assets::generatedRoot() / "audio"))
        if (entry.path().extension() == ".wav") bytes += entry.file_size();
    EXPECT_GT(bytes, 0u);
    EXPECT_LT(bytes, 200u * 1000 * 1000);
}

}  // namespace
