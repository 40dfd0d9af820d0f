#pragma once
// Assets below two root directories: the authored ones, then those the build generates (synthesised sounds). Text
// assets by path (the extension may be left out) and the file paths of binary assets, found in the first root that
// has them. A path that leaves a root is refused, so data can never make the game read outside its assets.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    // Default: MC_ASSETS_DIR when the build defines it, else "assets" beside the executable.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& root();
    // Default: MC_GENERATED_ASSETS_DIR when the build defines it, else "assets" beside the executable (an installed
    // game keeps both kinds in one folder).
    static void SetGeneratedRoot(const std::filesystem::path& root);
    static const std::filesystem::path& generatedRoot();
    // A folder searched before both roots, for a benchmark's own level laid over the shipped ones; nullopt: none.
    static void SetOverlayRoot(const std::optional<std::filesystem::path>& root);

    // Tries path as given, then with ".txt", ".json" and ".tsv" appended. A leading UTF-8 byte order mark is
    // dropped. Missing, unreadable or refused: logs an error naming the path and returns nullopt.
    static std::optional<std::string> LoadText(std::string_view path);
    // The full path of an existing file below a root (fonts, images, audio); nullopt with an error otherwise.
    static std::optional<std::filesystem::path> ResolvePath(std::string_view path);
    // The bytes of a file in one read (any path, not only below a root); false when it cannot be opened or read.
    static bool ReadFile(const std::filesystem::path& file, std::string& out);
    // Whether LoadText or ResolvePath would find it; a miss logs nothing, a refused path an error.
    static bool Exists(std::string_view path);

    static void ResetForTests();
};

}  // namespace engine
