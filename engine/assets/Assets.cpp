#include "engine/assets/Assets.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kTextSuffixes = {"", ".txt", ".json", ".tsv"};

fs::path DefaultRoot() {
#ifdef MC_ASSETS_DIR
    return fs::path(MC_ASSETS_DIR);
#else
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) return exe.parent_path() / "assets";
    return fs::path("assets");
#endif
}

std::optional<fs::path>& RootSlot() {
    static std::optional<fs::path> root;
    return root;
}

fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return ec ? p : a;
}

// Canonical form without a trailing separator, so component-wise comparison works.
fs::path Canonical(const fs::path& p, std::error_code& ec) {
    fs::path c = fs::weakly_canonical(p, ec);
    if (!c.has_filename() && c.has_parent_path() && c != c.root_path()) c = c.parent_path();
    return c;
}

bool StrictlyBelow(const fs::path& base, const fs::path& p) {
    auto [b, q] = std::mismatch(base.begin(), base.end(), p.begin(), p.end());
    return b == base.end() && q != p.end();
}

enum class Check { Inside, Refused };

// The canonical full path of `path` below the root, or Refused (logged) when it leaves the root.
Check Resolve(std::string_view path, fs::path& out) {
    auto refuse = [&](std::string_view why) {
        Log::Error("Assets: refused '" + std::string(path) + "': " + std::string(why) + " (asset root " +
                   Assets::root().string() + ")");
        return Check::Refused;
    };
    if (path.empty()) return refuse("empty path");
    if (path.find('\0') != std::string_view::npos) return refuse("path contains a NUL byte");
    fs::path rel{std::string(path)};
    if (rel.has_root_path()) return refuse("absolute paths are not asset paths");
    std::error_code ec;
    fs::path base = Canonical(Assets::root(), ec);
    if (!ec) out = Canonical(base / rel, ec);
    if (ec) return refuse("cannot resolve: " + ec.message());
    if (!StrictlyBelow(base, out)) return refuse("it leaves the asset root");
    return Check::Inside;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The first text candidate that is a file; nullopt if none (or a refused one, which is logged).
std::optional<fs::path> FindText(std::string_view path, bool& refused) {
    refused = false;
    for (std::string_view suffix : kTextSuffixes) {
        fs::path full;
        if (Resolve(std::string(path) + std::string(suffix), full) == Check::Refused) {
            refused = true;
            return std::nullopt;
        }
        if (IsFile(full)) return full;
    }
    return std::nullopt;
}

}  // namespace

void Assets::SetRoot(const fs::path& root) { RootSlot() = Absolute(root); }

const fs::path& Assets::root() {
    auto& slot = RootSlot();
    if (!slot) slot = Absolute(DefaultRoot());
    return *slot;
}

std::optional<std::string> Assets::LoadText(std::string_view path) {
    bool refused;
    auto file = FindText(path, refused);
    if (!file) {
        if (!refused)
            Log::Error("Assets: text asset '" + std::string(path) + "' not found (tried .txt, .json, .tsv) below " +
                       root().string());
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        Log::Error("Assets: cannot read " + file->string());
        return std::nullopt;
    }
    // Editors on some platforms start UTF-8 files with a byte order mark; parsers should not see it.
    if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);
    return s;
}

std::optional<fs::path> Assets::ResolvePath(std::string_view path) {
    fs::path full;
    if (Resolve(path, full) == Check::Refused) return std::nullopt;
    if (!IsFile(full)) {
        Log::Error("Assets: '" + std::string(path) + "' not found below " + root().string());
        return std::nullopt;
    }
    return full;
}

bool Assets::Exists(std::string_view path) {
    bool refused;
    return FindText(path, refused).has_value();
}

void Assets::ResetForTests() { RootSlot().reset(); }

}  // namespace engine
