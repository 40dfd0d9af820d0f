// The save is a file on the player's disk that anything may have damaged. Either its raw bytes (first byte even)
// or, in a sound store, its values (first byte odd: lines "key<TAB>type<TAB>value", type i, l, f or s) come from
// the input; opening it, reading the save state from it, saving and opening it again must never crash, and the
// store must always open (a damaged file is moved aside).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "meta/TaskManager.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own, removed when the fuzzer exits.
struct OwnDir {
    fs::path path;
    ~OwnDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Dir() {
    static const OwnDir dir{[] {
        // In memory where there is such a folder: every save syncs its file, which a disk makes slow.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string tmpl = (base / "mc-fuzz-save-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        return fs::path(tmpl);
    }()};
    return dir.path;
}

void WriteValues(std::string_view text, const std::string& path) {
    engine::PreferenceStore store;
    if (!store.Open(path)) std::abort();
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::size_t t1 = line.find('\t');
        if (t1 == std::string_view::npos || t1 + 2 >= line.size() || line[t1 + 2] != '\t') continue;
        const std::string key(line.substr(0, t1));
        const std::string value(line.substr(t1 + 3));
        char* rest = nullptr;
        switch (line[t1 + 1]) {
            case 'i':
                store.SetInt(key, static_cast<int>(std::strtol(value.c_str(), &rest, 10)));
                break;
            case 'l':
                store.SetInt64(key, std::strtoll(value.c_str(), &rest, 10));
                break;
            case 'f':
                store.SetFloat(key, std::strtof(value.c_str(), &rest));
                break;
            default:
                store.SetString(key, value);
                break;
        }
    }
    if (!store.Save()) std::abort();
}

void ReadSave() {
    GameBean::init();
    GameBean::readGameSave();
    TaskManager::loadTaskBean();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        engine::Log::SetEcho(false);
        if (std::string error; !GameData::Init(error)) std::abort();
        GameBean::instance();
        return true;
    }();
    (void)ready;
    if (size == 0 || size > 1 << 16) return 0;
    const std::string path = (Dir() / "prefs.sqlite").string();
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        WriteValues(body, path);
    } else {
        std::ofstream(path, std::ios::binary).write(body.data(), static_cast<std::streamsize>(body.size()));
    }

    if (!engine::PlayerPrefs::Open(path)) std::abort();
    ReadSave();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    // What the game wrote back opens and reads again.
    if (!engine::PlayerPrefs::Open(path)) std::abort();
    ReadSave();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::UseInMemory();

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Dir(), ec)) fs::remove(entry.path(), ec);
    return 0;
}
