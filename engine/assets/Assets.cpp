#include "engine/assets/Assets.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kTextSuffixes = {"", ".txt", ".json", ".tsv"};

// Where an installed game keeps its assets; unused when the build names both roots.
[[maybe_unused]] fs::path BesideExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) return exe.parent_path() / "assets";
    return fs::path("assets");
}

fs::path DefaultRoot() {
#ifdef MC_ASSETS_DIR
    return fs::path(MC_ASSETS_DIR);
#else
    return BesideExecutable();
#endif
}

fs::path DefaultGeneratedRoot() {
#ifdef MC_GENERATED_ASSETS_DIR
    return fs::path(MC_GENERATED_ASSETS_DIR);
#else
    return BesideExecutable();
#endif
}

std::optional<fs::path>& RootSlot() {
    static std::optional<fs::path> root;
    return root;
}

std::optional<fs::path>& GeneratedRootSlot() {
    static std::optional<fs::path> root;
    return root;
}

std::optional<fs::path>& OverlayRootSlot() {
    static std::optional<fs::path> root;
    return root;
}

// The roots searched in order: an overlay if set, the authored assets, then the build's generated ones (once, if
// they are the same).
std::vector<fs::path> Roots() {
    std::vector<fs::path> roots;
    if (OverlayRootSlot()) roots.push_back(*OverlayRootSlot());
    roots.push_back(Assets::root());
    if (Assets::generatedRoot() != Assets::root()) roots.push_back(Assets::generatedRoot());
    return roots;
}

fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return ec ? p : a;
}

// rel below the canonical directory from, every symbolic link followed, the part that does not exist yet kept as
// written. The library's canonical forms ask readlink of every component (a failing call for all but links); this
// asks the file system for each component's kind and reads only the links.
fs::path Below(const fs::path& from, const fs::path& rel, std::error_code& ec, int depth = 0) {
    fs::path cur = from;
    bool exists = true;
    for (const fs::path& part : rel.lexically_normal()) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur.parent_path();
            continue;
        }
        fs::path next = cur / part;
        if (exists) {
            std::error_code sec;
            const fs::file_status st = fs::symlink_status(next, sec);
            if (sec || !fs::exists(st)) {
                exists = false;
            } else if (fs::is_symlink(st)) {
                if (depth > 40) {
                    ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
                    return {};
                }
                const fs::path target = fs::read_symlink(next, ec);
                if (ec) return {};
                next = target.is_absolute() ? Below(fs::path("/"), target.relative_path(), ec, depth + 1)
                                            : Below(cur, target, ec, depth + 1);
                if (ec) return {};
            }
        }
        cur = std::move(next);
    }
    return cur;
}

// Canonical form without a trailing separator, so component-wise comparison works.
fs::path Canonical(const fs::path& p, std::error_code& ec) {
    fs::path c = Below(p.root_path().empty() ? fs::path("/") : p.root_path(), p.relative_path(), ec);
    if (!c.has_filename() && c.has_parent_path() && c != c.root_path()) c = c.parent_path();
    return c;
}

bool StrictlyBelow(const fs::path& base, const fs::path& p) {
    auto [b, q] = std::mismatch(base.begin(), base.end(), p.begin(), p.end());
    return b == base.end() && q != p.end();
}

enum class Check { Inside, Refused };

std::unordered_map<std::string, fs::path>& ResolvedPaths() {
    static std::unordered_map<std::string, fs::path> paths;
    return paths;
}

// The canonical full path of `path` below root, or Refused (logged) when it leaves the root.
Check Resolve(const fs::path& root, std::string_view path, fs::path& out) {
    auto refuse = [&](std::string_view why) {
        Log::Error("Assets: refused '" + std::string(path) + "': " + std::string(why) + " (asset root " +
                   root.string() + ")");
        return Check::Refused;
    };
    if (path.empty()) return refuse("empty path");
    if (path.find('\0') != std::string_view::npos) return refuse("path contains a NUL byte");
    fs::path rel{std::string(path)};
    if (rel.has_root_path()) return refuse("absolute paths are not asset paths");
    // A level's start looks up thousands of paths, and each canonical form costs a system call per component:
    // the paths found inside the root are remembered (the asset tree does not change while the game runs).
    std::string key = root.native();
    key.push_back('\0');
    key.append(path);
    auto& known = ResolvedPaths();
    if (auto it = known.find(key); it != known.end()) {
        out = it->second;
        return Check::Inside;
    }
    std::error_code ec;
    // The root's canonical form is asked for on every lookup (a level's start makes hundreds): resolved once per root.
    static std::unordered_map<std::string, fs::path> bases;
    auto b = bases.find(root.native());
    if (b == bases.end()) {
        fs::path c = Canonical(root, ec);
        if (!ec) b = bases.emplace(root.native(), std::move(c)).first;
    }
    const fs::path base = ec ? fs::path{} : b->second;
    if (!ec) {
        out = Below(base, rel, ec);
        if (!out.has_filename() && out.has_parent_path() && out != out.root_path()) out = out.parent_path();
    }
    if (ec) return refuse("cannot resolve: " + ec.message());
    if (!StrictlyBelow(base, out)) return refuse("it leaves the asset root");
    known.emplace(std::move(key), out);
    return Check::Inside;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The first candidate that is a file, root by root; nullopt if none (or a refused one, which is logged).
std::optional<fs::path> Find(std::string_view path, std::span<const std::string_view> suffixes, bool& refused) {
    refused = false;
    for (const fs::path& root : Roots()) {
        for (std::string_view suffix : suffixes) {
            fs::path full;
            if (Resolve(root, std::string(path) + std::string(suffix), full) == Check::Refused) {
                refused = true;
                return std::nullopt;
            }
            if (IsFile(full)) return full;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> FindText(std::string_view path, bool& refused) { return Find(path, kTextSuffixes, refused); }

}  // namespace

void Assets::SetRoot(const fs::path& root) {
    ResolvedPaths().clear();
    RootSlot() = Absolute(root);
}

const fs::path& Assets::root() {
    auto& slot = RootSlot();
    if (!slot) slot = Absolute(DefaultRoot());
    return *slot;
}

void Assets::SetGeneratedRoot(const fs::path& root) {
    ResolvedPaths().clear();
    GeneratedRootSlot() = Absolute(root);
}

const fs::path& Assets::generatedRoot() {
    auto& slot = GeneratedRootSlot();
    if (!slot) slot = Absolute(DefaultGeneratedRoot());
    return *slot;
}

void Assets::SetOverlayRoot(const std::optional<fs::path>& root) {
    ResolvedPaths().clear();
    OverlayRootSlot() = root ? std::optional<fs::path>(Absolute(*root)) : std::nullopt;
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
    std::string s;
    if (!ReadFile(*file, s)) {
        Log::Error("Assets: cannot read " + file->string());
        return std::nullopt;
    }
    // Editors on some platforms start UTF-8 files with a byte order mark; parsers should not see it.
    if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);
    return s;
}

bool Assets::ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in.is_open()) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) return false;
    out.resize(static_cast<std::size_t>(size));
    // One read of the whole file; a file that shrank meanwhile keeps what was there.
    in.read(out.data(), size);
    out.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

std::optional<fs::path> Assets::ResolvePath(std::string_view path) {
    constexpr std::array<std::string_view, 1> kAsGiven = {""};
    bool refused;
    auto file = Find(path, kAsGiven, refused);
    if (!file && !refused) {
        std::string where = root().string();
        if (generatedRoot() != root()) where += " or " + generatedRoot().string();
        Log::Error("Assets: '" + std::string(path) + "' not found below " + where);
    }
    return file;
}

bool Assets::Exists(std::string_view path) {
    bool refused;
    return FindText(path, refused).has_value();
}

void Assets::ResetForTests() {
    ResolvedPaths().clear();
    RootSlot().reset();
    GeneratedRootSlot().reset();
    OverlayRootSlot().reset();
}

}  // namespace engine
