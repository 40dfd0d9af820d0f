/*
 * Exercises the command-line parser from argument list to filled-in fields, and the checks that
 * follow it. Most tests hand CommandLine::Parse a list of strings with a fresh CommandLine and
 * error string, then read either the fields or the reason for refusal. Parsing knows nothing of
 * the game's tables, so level and endless stage numbers get a second step, CheckLevels, which is
 * told how many there are. The last tests hold the flag list, the usage line, the help text and
 * the README table to one another, so a flag changed in one place has to change in the others.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/CommandLine.h"
#include "engine/device/DateTime.h"

TEST(CommandLine, ParsesEveryFlag) {
    CommandLine cl;
    std::string error;
    // An assertion, not an expectation: frames and level are dereferenced below and hold a value
    // only after a successful parse.
    ASSERT_TRUE(CommandLine::Parse(
        {"--headless", "--frames",   "600",          "--seed",       "7",       "--level",    "3",          "--scene",
         "Demo",       "--data-dir", "/tmp/x",       "--screenshot", "a.png",   "--autoplay", "--language", "chinese",
         "--window",   "2340x1080",  "--fullscreen", "--stage",      "specials"},
        cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(*cl.frames, 600);
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(*cl.level, 3);
    EXPECT_EQ(cl.scene, "Demo");
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_EQ(cl.screenshot, "a.png");
    EXPECT_TRUE(cl.autoplay && cl.fullscreen);
    EXPECT_EQ(cl.language, "chinese");
    // One argument fills two fields: 2340x1080 is split at the x into width and height.
    EXPECT_EQ(cl.windowWidth, 2340);
    EXPECT_EQ(cl.windowHeight, 1080);
    EXPECT_EQ(cl.stage, "specials");
}

// Each row pairs a refused argument list with a fragment its message must contain. The rows cover
// unknown flags, missing or empty values, values out of range and flags that need or exclude
// another. A flag followed by another flag counts as having no value, so --seed --headless is
// refused for --seed.
TEST(CommandLine, RefusesBadArgumentsWithAOneLineReason) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-1"}, "whole number"},
        {{"--level", "0"}, "level number"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--window", "1280"}, "WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "WIDTHxHEIGHT"},
        {{"--autoplay", "--levels", "5-2"}, "1 <= A <= B"},
        {{"--autoplay", "--levels", "x"}, "1 <= A <= B"},
        {{"--autoplay", "--seeds", "3"}, "--seeds needs --levels"},
        {{"--autoplay", "--soak"}, "--soak needs --levels"},
        {{"--autoplay", "--soak", "--endless", "2"}, "--soak needs --levels"},
        {{"--autoplay", "--levels", "1-3", "--soak", "--seeds", "2"}, "--soak plays one seed"},
        {{"--levels", "1-3"}, "--levels needs --autoplay"},
        {{"--record", "a.txt"}, "--record needs --autoplay"},
        {{"--autoplay", "--replay", "a.txt"}, "--replay plays a recording"},
        {{"--autoplay", "--level", "2", "--endless", "1"}, "exclude each other"},
        {{"--layout", "mine.json"}, "--layout needs --level N"},
        {{"--edit", "mine.json", "--level", "2"}, "--edit opens the track editor"},
        {{"--revive", "gems"}, "video, coins or never"},
        {{"--aim-noise", "-1"}, "number >= 0"},
        {{"--look-hz", "0"}, "rate from 1 to 1000"},
        {{"--look-hz", "fast"}, "rate from 1 to 1000"},
        {{"--endless", "0"}, "endless stage number"},
        {{"--jobs", "0"}, "whole number >= 1"},
        {{"--seeds", "100001"}, "--seeds needs a whole number >= 1"},
        // An empty value is not a missing flag: an empty --data-dir would open the player's own save.
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
        {{"--scene", ""}, "--scene needs a value, not an empty one"},
        {{"--replay", ""}, "--replay needs a value, not an empty one"},
        {{"--language", ""}, "--language needs a value, not an empty one"},
        {{"-x"}, "unknown option '-x'"},
    };
    for (auto& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, cl, error)) << c.args[0];
        // Only a fragment is matched, so the rest of a message can be reworded without touching
        // the table.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The development clock: a local minute, checked part by part (debug builds; a release build refuses the flag).
TEST(CommandLine, NowTakesALocalMinuteInTheDebugBuild) {
    struct Case {
        const char* value;
        // Whether a debug build accepts the value. 2024 is a leap year and 2023 is not, so
        // February 29 passes only in the first. The other refusals are month 13, April 31, hour
        // 24, minute 60, a space in place of the T, a month without its leading zero, a date in
        // 1999 and an empty value.
        bool ok;
    } cases[] = {{"2024-03-11T09:30", true},
                 {"2024-02-29T00:00", true},
                 {"2023-02-29T00:00", false},
                 {"2024-13-01T00:00", false},
                 {"2024-04-31T00:00", false},
                 {"2024-03-11T24:00", false},
                 {"2024-03-11T09:60", false},
                 {"2024-03-11 09:30", false},
                 {"2024-3-11T09:30", false},
                 {"1999-12-31T23:59", false},
                 {"", false}};
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
#ifdef NDEBUG
        // With NDEBUG defined even the well-formed minutes are refused, so the ok column is not
        // consulted.
        EXPECT_FALSE(CommandLine::Parse({"--now", c.value}, cl, error));
#else
        EXPECT_EQ(CommandLine::Parse({"--now", c.value}, cl, error), c.ok) << c.value << ": " << error;
        if (c.ok) {
            EXPECT_TRUE(cl.nowTicks);
        }
#endif
    }
    CommandLine cl;
    std::string error;
#ifndef NDEBUG
    ASSERT_TRUE(CommandLine::Parse({"--now", "2024-03-11T09:30"}, cl, error));
    // The stored ticks must equal those DateTime builds from the same five parts, which catches
    // swapped fields or a shifted time zone.
    EXPECT_EQ(*cl.nowTicks, engine::DateTime::FromParts(2024, 3, 11, 9, 30).ticks);
#endif
}

TEST(CommandLine, ParsesTheAutoplayFlags) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(
        {"--autoplay", "--levels", "3-12", "--seeds", "10", "--jobs", "4", "--revive", "coins", "--aim-noise", "2.5",
         "--reaction", "0.4", "--max-seconds", "300", "--look-hz", "24", "--draw-every-frame"},
        cl, error))
        << error;
    // A range is kept as its two ends, both included: 3-12 becomes the pair (3, 12).
    EXPECT_EQ(*cl.levels, std::make_pair(3, 12));
    EXPECT_EQ(*cl.seeds, 10);
    EXPECT_EQ(cl.jobs, 4);
    EXPECT_EQ(cl.revive, "coins");
    EXPECT_DOUBLE_EQ(*cl.aimNoise, 2.5);
    EXPECT_DOUBLE_EQ(*cl.reaction, 0.4);
    EXPECT_DOUBLE_EQ(cl.maxSeconds, 300);
    EXPECT_DOUBLE_EQ(*cl.lookHz, 24);
    EXPECT_TRUE(cl.drawEveryFrame);
    // Recording is tried on a command line of its own, with an endless stage in place of a level
    // range.
    CommandLine one;
    ASSERT_TRUE(CommandLine::Parse({"--autoplay", "--endless", "2", "--record", "r.txt"}, one, error)) << error;
    EXPECT_EQ(*one.endless, 2);
    EXPECT_EQ(one.record, "r.txt");
    CommandLine single;
    ASSERT_TRUE(CommandLine::Parse({"--autoplay", "--levels", "7", "--soak"}, single, error)) << error;
    // A single number is a range of one: 7 becomes (7, 7). This also shows --soak accepted once
    // --levels is there and --seeds is not.
    EXPECT_EQ(*single.levels, std::make_pair(7, 7));
}

// Checks the second step after parsing, against tables of 80 levels and 5 endless stages. The
// message repeats the argument as typed, a single number or a range, and names the valid span.
TEST(CommandLine, RefusesLevelsTheTablesDoNotHave) {
    struct Case {
        std::vector<std::string> args;
        std::string says;  // empty: accepted
    } cases[] = {
        {{"--level", "80"}, ""},
        {{"--level", "81"}, "--level 81: no such level (levels 1-80)"},
        {{"--autoplay", "--levels", "1-80", "--seeds", "2"}, ""},
        {{"--autoplay", "--levels", "1-2147483647", "--seeds", "3"},
         "--levels 1-2147483647: no such level (levels 1-80)"},
        {{"--autoplay", "--levels", "81"}, "--levels 81: no such level (levels 1-80)"},
        {{"--autoplay", "--levels", "79-90", "--soak"}, "--levels 79-90: no such level (levels 1-80)"},
        {{"--autoplay", "--endless", "5"}, ""},
        {{"--autoplay", "--endless", "6", "--seeds", "2"}, "--endless 6: no such endless stage (endless stages 1-5)"},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        // Parsing has to succeed even for the refused rows: 1-2147483647 is a well-formed range,
        // and only the table size rules it out.
        ASSERT_TRUE(CommandLine::Parse(c.args, cl, error)) << error;
        // The whole range has to fit, so 79-90 is refused although it begins on a real level. An
        // empty expected message means the check must return true.
        EXPECT_EQ(CommandLine::CheckLevels(cl, 80, 5, error), c.says.empty()) << c.args[1] << " " << error;
        if (!c.says.empty()) {
            EXPECT_EQ(error, c.says);
        }
    }
}

// The README's flag table is the --help text: same flags, same order, same words.
TEST(CommandLine, TheReadmeTableListsEveryFlagWithItsHelp) {
    std::ifstream in(MC_SOURCE_DIR "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::vector<std::string> readme;
    std::string synopsis;
    bool inSynopsis = false;
    // Matches a table row whose first cell is a flag in back quotes, with its argument if it has
    // one, and whose second cell is the help. The header and separator rows don't match and are
    // skipped.
    const std::regex row(R"(^\| `(--[^`]+)` \| (.*) \|$)");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("marblechain [--", 0) == 0) inSynopsis = true;
        // Tested before the line is appended, so the closing fence stays out of the collected
        // synopsis.
        if (inSynopsis && line == "```") inSynopsis = false;
        if (inSynopsis) synopsis += line + "\n";
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        // A vertical bar inside a Markdown table cell is written with a backslash before it; this
        // removes the backslash so the text compares equal to the program's own.
        auto unescape = [](std::string t) { return std::regex_replace(t, std::regex(R"(\\\|)"), "|"); };
        readme.push_back(unescape(m[1]) + " | " + unescape(m[2]));
    }
    std::vector<std::string> flags;
    // Builds the same "flag argument | help" string the README rows were turned into. The space
    // before the argument is left out for a flag that takes none, or the two would differ by a
    // blank.
    for (const CommandLineFlag& f : CommandLine::Flags())
        flags.push_back(std::string(f.name) + (f.argument.empty() ? "" : " ") + std::string(f.argument) + " | " +
                        std::string(f.help));
    // Comparing the vectors whole checks order as well as wording, and a missing or extra row
    // fails too.
    EXPECT_EQ(readme, flags);
    // The usage block above the table is the usage line, spaced the same way but for its indent.
    auto words = [](const std::string& t) { return std::regex_replace(t, std::regex(R"(\s+)"), " "); };
    // Every run of whitespace shrinks to one space, so line breaks and indents don't count. The
    // synopsis ends in a newline, so the usage line is given one to match.
    EXPECT_EQ(words("usage: " + synopsis), words(std::string(CommandLine::Usage()) + "\n"));
}

TEST(CommandLine, HelpShowsEveryFlagAndTheUsageLineFitsATerminal) {
    const std::string help = CommandLine::Help();
    // Searching backwards from position 0 can only match at the start, so this is a "begins with"
    // test.
    EXPECT_EQ(help.rfind("usage: marblechain [--headless] [--frames N]", 0), 0u) << help;
    for (const CommandLineFlag& f : CommandLine::Flags()) {
        // The newline and two spaces demand that the flag opens its own help line, not merely that
        // another flag's help mentions it.
        EXPECT_NE(help.find("\n  " + std::string(f.name)), std::string::npos) << f.name;
        EXPECT_NE(std::string(CommandLine::Usage()).find("[" + std::string(f.name)), std::string::npos) << f.name;
    }
    EXPECT_EQ(help.find('`'), std::string::npos) << "back quotes are for the README";
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 120u) << line;
    // -h is --help.
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"-h"}, cl, error)) << error;
    EXPECT_TRUE(cl.help);
}
