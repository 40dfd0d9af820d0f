/*
 * Keeps a registry of reset functions and runs them in a repeatable order. Each JoinReset
 * constructor appends an entry; ResetAll and Joined both read the registry through Sorted, so the
 * listed order matches the executed one.
 */
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <tuple>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Sprites.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {

namespace {

struct Entry {
    int stage;
    std::string name;
    void (*reset)();
};

// Function-local: joins run during static initialisation, in any order of files.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Sorts a copy, leaving the registry in joining order. Stage decides first and name second: (1,
// "A"), (0, "C"), (0, "B") run as B, C, A.
std::vector<Entry> Sorted() {
    std::vector<Entry> sorted = Entries();
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.stage, a.name) < std::tie(b.stage, b.name); });
    return sorted;
}

}  // namespace

JoinReset::JoinReset(const char* name, void (*reset)(), int stage) { Entries().push_back({stage, name, reset}); }

// Joined classes go first, while the engine services below still hold their state. Resetting the
// log last lets anything written by earlier steps still reach its listeners.
void StaticReset::ResetAll() {
    for (const Entry& e : Sorted()) e.reset();
    AudioClips::Clear();
    AudioListener::ResetForTests();
    Sprites::Clear();
    Assets::ResetForTests();
    SceneManager::ResetForTests();
    Input::ResetForTests();
    Device::ResetForTests();
    PlayerPrefs::Close();
    Log::ResetForTests();  // also drops log listeners
}

std::vector<std::string> StaticReset::Joined() {
    std::vector<std::string> names;
    for (const Entry& e : Sorted()) names.push_back(e.name);
    return names;
}

}  // namespace engine
