#pragma once
// The marblechain command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool fullscreen = false;
    bool autoplay = false;
    std::optional<long> frames;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<int> level;
    std::string scene;
    std::string dataDir;
    std::string screenshot;
    std::string language;
    // Development staging of a level for screenshots (see StageControl).
    std::string stage;
    // Development staging of a screen's panel for screenshots (see PanelStage).
    std::string panel;
    int windowWidth = 1280;
    int windowHeight = 720;

    // Fills cl from argv; on a bad argument returns false with a one-line message in error.
    static bool Parse(const std::vector<std::string>& args, CommandLine& cl, std::string& error);
    static const char* Usage();
};
