#include "engine/audio/AudioClips.h"

#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, AudioClipPtr, std::less<>>& Registry() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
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
    std::ifstream in(*path, std::ios::binary);
    if (!in) return fail("cannot open " + path->string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    AudioClipPtr clip = WavReader::Read(name, bytes.data(), bytes.size(), error);
    if (!clip) return fail(error);
    Register(std::move(name), clip);
    return clip;
}

AudioClipPtr AudioClips::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int rate) {
    AudioClipPtr clip = AudioClip::Create(name, std::move(samples), channels, rate);
    if (clip) Register(std::move(name), clip);
    return clip;
}

void AudioClips::Clear() { Registry().clear(); }

}  // namespace engine
