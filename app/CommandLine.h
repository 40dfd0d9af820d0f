#pragma once
// The marblechain command line: one table of flags drives the parser, --help and the usage line (the README's flag
// table is held against it by a test).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CommandLine;

struct CommandLineFlag {
    std::string_view name;      // "--frames"
    std::string_view argument;  // what follows it ("N"); empty for a switch
    std::string_view help;      // one paragraph, as the README's table has it (`code` in back quotes)
    // Stores the value (a switch gets an empty one); false with a one-line reason in error.
    bool (*apply)(CommandLine& cl, const std::string& value, std::string& error);
};

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool software = false;  // --software: draw with the game's own software canvas whatever the machine has
    bool fullscreen = false;
    bool autoplay = false;
    bool verbose = false;   // --verbose: the engine's log on the console too, not only warnings and errors
    bool fitCheck = false;  // --fit-check: measure every text of every screen in every language (app/FitCheck)
    std::optional<long> frames;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    // --now: the game clock starts at this local time (ticks) and runs on from there (debug builds only).
    std::optional<std::int64_t> nowTicks;
    std::optional<int> level;
    std::string scene;
    std::string edit;    // --edit FILE: the track editor on this layout file
    std::string layout;  // --layout FILE: the level of --level played on this layout file
    std::string keys;
    std::string dataDir;
    std::string screenshot;
    std::string language;
    // Development staging of a level for screenshots (see StageControl).
    std::string stage;
    // Development staging of a screen's panel for screenshots (see PanelStage).
    std::string panel;
    // --scripted-sdk FILE: the scripted platform SDK from a script file (debug and asan builds).
    std::string scriptedSdk;
    // The autoplayer (app/autoplay): endless stage, batches over levels and seeds, records and replays.
    std::optional<int> endless;                 // --endless N: play endless stage N (from 1)
    std::optional<std::pair<int, int>> levels;  // --levels A-B
    std::optional<int> seeds;                   // --seeds K: a batch of K seeds per level
    int jobs = 1;                               // --jobs N: batch runs at once
    bool soak = false;                          // --soak: levels A-B one after another in this process
    std::string record, replay;                 // --record FILE, --replay FILE
    std::string revive = "never";               // --revive video|coins|never
    std::optional<double> aimNoise;             // --aim-noise DEGREES
    std::optional<double> reaction;             // --reaction SECONDS
    std::optional<double> lookHz;               // --look-hz HZ: how often the autoplayer reads the screen
    bool drawEveryFrame = false;  // --draw-every-frame: headless, build the draw list every frame all the same
    double maxSeconds = 900;      // --max-seconds S: a run gives up after S simulated seconds
    int windowWidth = 1280;
    int windowHeight = 720;

    // Fills cl from argv; on a bad argument returns false with a one-line message in error. A flag that takes a
    // value refuses an empty one (an empty --data-dir must not mean the player's own save).
    static bool Parse(const std::vector<std::string>& args, CommandLine& cl, std::string& error);
    // The level numbers asked for (--level, --levels, --endless) against the sizes of the level tables; false with
    // a one-line message naming the flag and the table's range. Checked before a batch builds its jobs.
    static bool CheckLevels(const CommandLine& cl, int levelCount, int endlessCount, std::string& error);
    // Every flag in the order --help and the README list them.
    static std::span<const CommandLineFlag> Flags();
    // "usage: marblechain [--headless] ...", wrapped.
    static const char* Usage();
    // The usage line, then each flag with its help (back quotes dropped), wrapped for a terminal.
    static std::string Help();
};
