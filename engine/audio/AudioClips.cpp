/*
 * Keeps one process-wide table of clips by name, filled from WAV files, raw samples or ready-made
 * clips. Named is the lazy way in: it tries the table, then the set of names that failed before,
 * then LoadWav, which registers what it reads. How much LoadWav reads depends on the AudioSystem
 * installed at that moment, so a new system whose back end plays samples calls DropLengthOnly
 * first. Nothing here takes a lock, so calls must not overlap between threads.
 */
#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& Registry() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

// Names whose file was looked for and not loaded, so a sound played every frame logs its absence once.
std::set<std::string, std::less<>>& Missing() {
    static std::set<std::string, std::less<>> names;
    return names;
}
}  // namespace

void AudioClips::Register(std::string name, AudioClipPtr clip) { Registry()[std::move(name)] = std::move(clip); }

AudioClipPtr AudioClips::Get(std::string_view name) {
    auto& r = Registry();
    if (auto it = r.find(name); it != r.end()) return it->second;
    Log::Warning("Audio: no clip named '" + std::string(name) + "'");
    return nullptr;
}

bool AudioClips::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

AudioClipPtr AudioClips::LoadWav(std::string name, std::string_view assetPath) {
    auto fail = [&](const std::string& why) {
        Log::Error("Audio: cannot load clip '" + name + "' from '" + std::string(assetPath) + "': " + why);
        return nullptr;
    };
    auto path = Assets::ResolvePath(assetPath);
    if (!path) return fail("no such asset");
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot open " + path->string());
    // The stream was opened at its end, so tellg gives the size; its failure value of -1 becomes 0
    // instead of wrapping to a huge size.
    const auto fileSize = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
    in.seekg(0);
    std::string error;
    AudioClipPtr clip;
    // A back end that plays nothing needs a clip's length only (sounds are timed by it): the header gives it, and
    // a level's music is not decoded.
    AudioSystem* audio = AudioSystem::Get();
    const bool lengthOnly = audio && !audio->backend().playsSamples();
    if (lengthOnly) {
        // A file of 1000 bytes gets a 1000-byte buffer, since asking for all 4096 would make the
        // read fail.
        std::vector<std::uint8_t> head(std::min<std::size_t>(fileSize, 4096));
        if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
            return fail("cannot read " + path->string());
        bool needMore = false;
        clip = WavReader::ReadLength(name, head.data(), head.size(), fileSize, needMore, error);
        // Null with needMore set is not a failure yet: the whole file is read below and the length
        // tried again.
        if (!clip && !needMore) return fail(error);
        in.seekg(0);
    }
    if (!clip) {
        // Read in one go: music tracks run to megabytes.
        std::vector<std::uint8_t> bytes(fileSize);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            return fail("cannot read " + path->string());
        bool needMore = false;
        clip = lengthOnly ? WavReader::ReadLength(name, bytes.data(), bytes.size(), fileSize, needMore, error)
                          : WavReader::Read(name, bytes.data(), bytes.size(), error);
    }
    if (!clip) return fail(error);
    // The name is moved only here, because fail uses it in its messages.
    Register(std::move(name), clip);
    return clip;
}

// The table is asked before the failed names, so a clip registered after a failed load is still
// found. Without that, a failed name stays null until Clear, even if its file appears later.
AudioClipPtr AudioClips::Named(std::string_view name) {
    if (auto it = Registry().find(name); it != Registry().end()) return it->second;
    if (Missing().contains(name)) return nullptr;
    AudioClipPtr clip = LoadWav(std::string(name), "audio/" + std::string(name) + ".wav");
    if (!clip) Missing().emplace(name);
    return clip;
}

AudioClipPtr AudioClips::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int rate) {
    AudioClipPtr clip = AudioClip::Create(name, std::move(samples), channels, rate);
    if (clip) Register(std::move(name), clip);
    return clip;
}

void AudioClips::DropLengthOnly() {
    // An empty clip of zero frames counts as having samples and stays. Sources still holding a
    // dropped clip keep it alive through their own pointer.
    std::erase_if(Registry(), [](const auto& entry) { return entry.second && !entry.second->hasSamples(); });
}

void AudioClips::Clear() {
    Registry().clear();
    Missing().clear();
}

}  // namespace engine
