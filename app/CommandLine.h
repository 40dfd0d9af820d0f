#pragma once
// The marblechain command line.
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool software = false;  // --software: draw with the game's own software canvas whatever the machine has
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
    // The autoplayer (app/autoplay): endless stage, batches over levels and seeds, records and replays.
    std::optional<int> endless;       // --endless N: play endless stage N (from 1)
    std::optional<std::pair<int, int>> levels;  // --levels A-B
    std::optional<int> seeds;         // --seeds K: a batch of K seeds per level
    int jobs = 1;                     // --jobs N: batch runs at once
    bool soak = false;                // --soak: levels A-B one after another in this process
    std::string record, replay;       // --record FILE, --replay FILE
    std::string revive = "never";     // --revive video|coins|never
    std::optional<double> aimNoise;   // --aim-noise DEGREES
    std::optional<double> reaction;   // --reaction SECONDS
    std::optional<double> lookHz;     // --look-hz HZ: how often the autoplayer reads the screen
    bool drawEveryFrame = false;      // --draw-every-frame: headless, build the draw list every frame all the same
    double maxSeconds = 900;          // --max-seconds S: a run gives up after S simulated seconds
    int windowWidth = 1280;
    int windowHeight = 720;

    // Fills cl from argv; on a bad argument returns false with a one-line message in error.
    static bool Parse(const std::vector<std::string>& args, CommandLine& cl, std::string& error);
    static const char* Usage();
};
