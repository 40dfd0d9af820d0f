/*
 * Turns the program's arguments into a CommandLine, and writes the usage line and the help from
 * the same table. Each entry of kFlags holds a flag's name, the name of its argument, its help
 * text and a handler that checks and stores the value. Parse looks up each argument, runs the
 * handler and, after the last one, tests which flags go together. CheckLevels is a second step for
 * the caller, once the sizes of the level tables are known. Failures pass through Refuse, which
 * leaves one message in error, and the first one ends the work.
 */
#include "app/CommandLine.h"

#include "app/ScriptedSdkSession.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/device/DateTime.h"

namespace {

// Accepts a number only if it takes up the whole string: "12x" stops at the x and fails, as do an
// empty string, a leading space and a plus sign. The result doesn't depend on the locale. On
// failure out may already be changed ("12x" leaves 12), so most callers parse into a local
// variable and copy it after their range check.
template <class T>
bool Number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Returns false so that a handler can set the message and fail in one return statement.
bool Refuse(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// The field is a template argument, so each switch gets a plain function of its own with the
// signature the table needs. The value and error parameters are there only for that signature.
template <bool CommandLine::*Member>
bool Switch(CommandLine& cl, const std::string&, std::string&) {
    cl.*Member = true;
    return true;
}

// Stores the text without looking at it; a flag given twice keeps the last value. Parse refuses
// empty values, so an empty field means the flag was not given, and the checks at the end of Parse
// rely on that.
template <std::string CommandLine::*Member>
bool Text(CommandLine& cl, const std::string& v, std::string&) {
    cl.*Member = v;
    return true;
}

// A count of runs: 1 to 100000.
bool Count(std::string_view flag, const std::string& v, int& out, std::string& error) {
    int n = 0;
    // Number comes first, so n is tested only after a successful parse. The upper limit refuses
    // too, although the message names only the lower one.
    if (!Number(v, n) || n < 1 || n > 100000)
        return Refuse(error, std::string(flag) + " needs a whole number >= 1, not '" + v + "'");
    out = n;
    return true;
}

// An amount of degrees or seconds: 0 to a million.
bool Amount(std::string_view flag, const std::string& v, double& out, std::string& error) {
    double d = 0;
    // Written as !(d >= 0) because from_chars also reads "nan", for which every comparison is
    // false; d < 0 would let it through. The upper limit stops "inf".
    if (!Number(v, d) || !(d >= 0) || d > 1e6)
        return Refuse(error, std::string(flag) + " needs a number >= 0, not '" + v + "'");
    out = d;
    return true;
}

// "YYYY-MM-DDTHH:MM" as ticks of a local time, each part range-checked.
bool ParseNow(const std::string& v, std::int64_t& ticks) {
    // The exact length and the fixed separators come first, so the substr calls below stay inside
    // the string and each part has its full width: "2024-3-1T9:05" is refused, "2024-03-01T09:05"
    // goes on.
    if (v.size() != 16 || v[4] != '-' || v[7] != '-' || v[10] != 'T' || v[13] != ':') return false;
    int part[5] = {};
    // Start and length of year, month, day, hour and minute, in the order of part.
    const std::pair<int, int> at[5] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}};
    for (int i = 0; i < 5; ++i)
        if (!Number(v.substr(static_cast<std::size_t>(at[i].first), static_cast<std::size_t>(at[i].second)), part[i]))
            return false;
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 2100 is not, since it divides by 100 but not by 400.
    const bool leap = (part[0] % 4 == 0 && part[0] % 100 != 0) || part[0] % 400 == 0;
    // The month is tested before it indexes kDays. The table gives February 29 days and one is
    // taken off outside leap years, so 2024-02-29 passes and 2023-02-29 is refused.
    if (part[0] < 2000 || part[0] > 9998 || part[1] < 1 || part[1] > 12 || part[2] < 1 ||
        part[2] > kDays[part[1] - 1] - (part[1] == 2 && !leap) || part[3] > 23 || part[4] > 59)
        return false;
    ticks = engine::DateTime::FromParts(part[0], part[1], part[2], part[3], part[4]).ticks;
    return true;
}

// The help texts are the README's flag table, word for word (a test compares them).
constexpr CommandLineFlag kFlags[] = {
    {"--headless", "", "no window, no sound: runs the frames as fast as it can (tests, CI, bots)",
     Switch<&CommandLine::headless>},
    {"--frames", "N", "stop after N frames (with `--headless` each frame is 1/60 s of game time)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         // 0 is a valid count. The value goes into the field only once it has passed.
         long n = 0;
         if (!Number(v, n) || n < 0) return Refuse(error, "--frames needs a whole number >= 0, not '" + v + "'");
         cl.frames = n;
         return true;
     }},
    {"--seed", "S", "seed of the gameplay random generator (same seed and input give the same game)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         if (!Number(v, cl.seed)) return Refuse(error, "--seed needs a whole number >= 0, not '" + v + "'");
         // Any value of the seed is valid, 0 included, so a separate field has to record that one
         // was given.
         cl.seedGiven = true;
         return true;
     }},
    {"--now", "YYYY-MM-DDTHH:MM",
     "debug builds: the game's clock starts at this local time and runs on from it (to see a day's reset)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
#ifdef NDEBUG
         (void)cl;
         // Refusing makes Parse fail, so a build with NDEBUG doesn't start with a clock other than
         // the one asked for.
         return Refuse(error, "--now is a development flag of the debug and asan builds; '" + v + "' ignored");
#else
         // emplace creates the value before the check, so after a failure the field is set without
         // a usable time. A caller must not use cl once Parse has returned false; the other
         // handlers that use emplace count on this too.
         if (!ParseNow(v, cl.nowTicks.emplace()))
             return Refuse(error, "--now needs a local time YYYY-MM-DDTHH:MM (from 2000), not '" + v + "'");
         return true;
#endif
     }},
    {"--scene", "NAME",
     "start in this scene instead of the title menu (`CG`, `Demo`, `Endless`, `Game`, `Level`, "
     "`LevelInfor`, `LevelSelect`, `LoadingHUD`, `Menu`, `Setting`, `Sign`, `Task`, `UiKit`, `YangCheng`, `Editor`, "
     "`Awheel`, `TopRewards`, `HuoDong`, `LimitedGifts`)",
     Text<&CommandLine::scene>},
    {"--data-dir", "DIR", "keep saves and crash reports in DIR", Text<&CommandLine::dataDir>},
    {"--screenshot", "FILE.png",
     "after the last frame, save what the window shows (needs the SDL renderer; use "
     "`SDL_VIDEODRIVER=dummy` for no display); with `--frames` every frame is 1/60 s of game time and "
     "`--seed` also seeds the effects, so a capture is reproducible",
     Text<&CommandLine::screenshot>},
    {"--language", "NAME",
     "show the interface in this language for this run (chinese, english, zhtw, french, german, "
     "spanish, turkish, portuguese, russian); the saved choice is untouched",
     Text<&CommandLine::language>},
    {"--window", "WxH", "open the window at this size in pixels (default 1280x720)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         const std::size_t x = v.find('x');
         int w = 0, h = 0;
         // The search for the x must be tested first: without one, substr(x + 1) would wrap round
         // to the start of the string. Only a small x separates the numbers, so "1280X720" is
         // refused.
         if (x == std::string::npos || !Number(v.substr(0, x), w) || !Number(v.substr(x + 1), h) || w < 320 ||
             h < 240 || w > 8192 || h > 8192)
             return Refuse(error, "--window needs WIDTHxHEIGHT in pixels (320x240 to 8192x8192), not '" + v + "'");
         cl.windowWidth = w;
         cl.windowHeight = h;
         return true;
     }},
    {"--fullscreen", "", "start in full screen (F11 or Alt+Enter toggle it)", Switch<&CommandLine::fullscreen>},
    {"--software", "",
     "draw with the game's own software canvas, not the graphics card's renderer; the game does so by itself where the "
     "OpenGL renderer runs on the processor (llvmpipe, softpipe, swrast, SwiftShader and their kin, told by the "
     "renderer's name), where SDL offers only its own software renderer, and under `SDL_VIDEODRIVER=dummy`",
     Switch<&CommandLine::software>},
    {"--level", "N", "start in the game scene at level N (from 1); a level the tables do not have is a bad argument",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         int n = 0;
         // Only the lower limit can be tested here; the upper one depends on the level table and
         // is left to CheckLevels. --endless and --levels do the same.
         if (!Number(v, n) || n < 1) return Refuse(error, "--level needs a level number >= 1, not '" + v + "'");
         cl.level = n;
         return true;
     }},
    {"--edit", "FILE",
     "open the track editor (scene `Editor`) on this layout file (docs/layouts.md); it saves to the data "
     "folder's layouts/ and never into the game's assets; a file that does not load opens a new layout with the "
     "message naming file and field",
     Text<&CommandLine::edit>},
    {"--layout", "FILE",
     "with `--level N`: play level N's row on this layout file (one the track editor saved, or any layout); a "
     "file that does not load is a bad argument (status 2) naming file and field",
     Text<&CommandLine::layout>},
    {"--stage", "NAME",
     "development staging for screenshots: once the level is in play, show what no flow reaches yet "
     "and hold the chains (`specials`: every special shot; `coverings`: ice and vine of 1–3 layers, "
     "the kiss bug, the guard, the end marker, the scarab; `danger`: the chain at the hole's edge with "
     "the danger glow; `won`: the level won at once with three stars; `lost`: the level lost at once; "
     "`endless`: the endless run over with five stars; `combo`: the cannon loads a run's colour and "
     "fires at it, so the gap closes into a combo; `hud`: the in-level interface mid-level, a score "
     "between the second and third star and the energy meter filling; `props`: every pre-level prop "
     "chosen, as the level starts with them; `streak`: the win-streak event at streak level 3, its "
     "banner at the start; `stunned`: in a boss level, the boss fires at once and its bullet stuns the "
     "cannon about 1.7 s later; `bonuses`: a bonus token of each kind on the chain, the score-buff marble "
     "and its \"boom\", fireflies on their way; `scorpions`: a scorpion walking back on each chain, the "
     "chains rolling; `sandstorm`: the sandstorm taking half of each chain; `wins`: each level won at "
     "once with three stars, as the debug panel's win does, and a second later the next level)",
     Text<&CommandLine::stage>},
    {"--keys", "LIST",
     "press these keys one after another, one every 10 frames from frame 60 (comma-separated names as "
     "docs/controls.md lists them, e.g. `down,down,enter`): screens and screenshots without a pointer",
     Text<&CommandLine::keys>},
    {"--panel", "NAME",
     "development staging for screenshots: once the screen has settled, open its panel NAME (a name "
     "the screen offers; an unknown one ends the run with status 2 and the list of the screen's "
     "panels)",
     Text<&CommandLine::panel>},
    {"--autoplay", "",
     "the autoplayer plays the level (windowed or with `--headless`) and prints one JSON line when its "
     "result panel shows; see below",
     Switch<&CommandLine::autoplay>},
    {"--endless", "N", "play endless stage N (from 1), as the endless screen starts it",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         int n = 0;
         if (!Number(v, n) || n < 1)
             return Refuse(error, "--endless needs an endless stage number >= 1, not '" + v + "'");
         cl.endless = n;
         return true;
     }},
    {"--levels", "A-B",
     "with `--autoplay`: a batch over levels A to B (or one level `N`); with `--soak`: those levels "
     "one after another",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         const std::size_t dash = v.find('-');
         int lo = 0, hi = 0;
         // A single number sets both ends, so "5" becomes 5-5; the comma expression copies lo only
         // after it has parsed. "3-7" gives 3 and 7. "-3" fails because nothing stands before the
         // dash, and "7-3" because the end lies below the start.
         const bool ok = dash == std::string::npos ? Number(v, lo) && (hi = lo, true)
                                                   : Number(v.substr(0, dash), lo) && Number(v.substr(dash + 1), hi);
         if (!ok || lo < 1 || hi < lo)
             return Refuse(error, "--levels needs A-B with 1 <= A <= B (or one level), not '" + v + "'");
         cl.levels = std::make_pair(lo, hi);
         return true;
     }},
    {"--seeds", "K", "batch: K runs per level, seeds S, S+1, … (S from `--seed`, else 1)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         return Count("--seeds", v, cl.seeds.emplace(), error);
     }},
    {"--jobs", "N", "batch: N runs at once (default 1)",
     [](CommandLine& cl, const std::string& v, std::string& error) { return Count("--jobs", v, cl.jobs, error); }},
    {"--soak", "",
     "with `--autoplay --levels A-B`: play the levels in this one process and check that the live "
     "objects are the same after every level",
     Switch<&CommandLine::soak>},
    {"--record", "FILE", "with `--autoplay`: store the run (seed, level, every frame's time step and input)",
     Text<&CommandLine::record>},
    {"--replay", "FILE", "play a stored run again, frame by frame; it ends with the same JSON line (same score)",
     Text<&CommandLine::replay>},
    {"--revive", "video|coins|never", "what the autoplayer does at the revive offer (default `never`)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         // The spelling is checked here and the text kept; AutoplaySession::Settings turns it into
         // a setting later.
         if (v != "never" && v != "video" && v != "coins")
             return Refuse(error, "--revive needs video, coins or never, not '" + v + "'");
         cl.revive = v;
         return true;
     }},
    {"--aim-noise", "DEG", "the autoplayer's aim error, a standard deviation in degrees (default 1.5)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         return Amount("--aim-noise", v, cl.aimNoise.emplace(), error);
     }},
    {"--reaction", "SECONDS", "the autoplayer's mean reaction time (default 0.3)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         return Amount("--reaction", v, cl.reaction.emplace(), error);
     }},
    {"--look-hz", "HZ",
     "how many times a second the autoplayer reads the screen (default 20, every third frame; 60 reads "
     "every frame); it decides and acts on the frames it looks, and a gesture under way goes on "
     "between looks",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         double d = 0;
         // !(d >= 1) also refuses "nan", as in Amount.
         if (!Number(v, d) || !(d >= 1) || d > 1000)
             return Refuse(error, "--look-hz needs a rate from 1 to 1000 looks a second, not '" + v + "'");
         cl.lookHz = d;
         return true;
     }},
    {"--draw-every-frame", "",
     "with `--headless` and the autoplayer or a replay: build the draw list every frame, not only on "
     "the frames that are read (for checking that nothing simulated depends on drawing)",
     Switch<&CommandLine::drawEveryFrame>},
    {"--max-seconds", "S", "an autoplayed run gives up as \"unfinished\" after S simulated seconds (default 900)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         return Amount("--max-seconds", v, cl.maxSeconds, error);
     }},
    {"--scripted-sdk", "FILE",
     "debug and asan builds: run with the scripted platform SDK behind an open phone gate; FILE scripts the "
     "build, purchases (signed success after a delay, or cancel), videos, the cloud slot's file and other SDK "
     "answers (app/ScriptedSdkSession.h); every SDK call is logged",
     [](CommandLine& cl, const std::string& v, std::string& error) {
         // Asked when the flag is used, so builds without the scripted SDK still list it in the
         // help but refuse it.
         if (!ScriptedSdkSession::Available())
             return Refuse(error, "--scripted-sdk is a development flag: only the debug and asan builds have it");
         cl.scriptedSdk = v;
         return true;
     }},
    {"--verbose", "", "print the engine's log as well; without it a run prints only warnings and errors",
     Switch<&CommandLine::verbose>},
    {"--fit-check", "",
     "open every screen, every panel it offers and the `won`, `lost` and `endless` stages in all nine "
     "languages (or only `--language`, only the screens of `--scene`) and measure every visible text "
     "against its box; prints each fault (file, widget, language, screen, text) and the smallest size "
     "each widget was drawn at",
     Switch<&CommandLine::fitCheck>},
    {"--help", "", "print the usage line and every flag with its meaning, then exit (also `-h`)",
     Switch<&CommandLine::help>},
};

// Returns a pointer into the static table, valid for the whole run, or null for an unknown name.
// -h is translated here because the table has no entry for it, which keeps it off the usage line.
const CommandLineFlag* FindFlag(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const CommandLineFlag& f : kFlags)
        if (f.name == name) return &f;
    return nullptr;
}

// Words of text laid into lines of at most `width` columns, the first after `first`, the others after `indent`.
std::string Wrap(std::string_view first, const std::vector<std::string>& words, std::size_t width, std::size_t indent) {
    // out collects the whole text while line holds only the current one, to measure it. Sizes are
    // in bytes, so a line with characters such as a long dash breaks a little early.
    std::string out(first), line(first);
    for (const std::string& w : words) {
        // A line that holds nothing but its indent is never broken, so a word longer than the
        // width gets a line to itself and runs over rather than leaving an empty line before it.
        if (line.size() > indent && line.size() + 1 + w.size() > width) {
            out += "\n";
            line.assign(indent, ' ');
            out += line;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
            out += ' ';
        }
        line += w;
        out += w;
    }
    return out;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text) {
        if (c == ' ') {
            // The size test keeps several spaces in a row from producing empty words. After the
            // move w has no defined content, so clear makes it usable again.
            if (!w.empty()) words.push_back(std::move(w));
            // Leaves w empty for the next word, whether or not it was moved from.
            w.clear();
        } else if (c != '`') {
            w += c;
        }
    }
    if (!w.empty()) words.push_back(std::move(w));
    return words;
}

std::string Spelled(const CommandLineFlag& f) {
    return f.argument.empty() ? std::string(f.name) : std::string(f.name) + " " + std::string(f.argument);
}

}  // namespace

// The span refers to the static table and stays valid for the whole run.
std::span<const CommandLineFlag> CommandLine::Flags() { return kFlags; }

const char* CommandLine::Usage() {
    // Built at the first call and kept, so the returned pointer stays valid and later calls cost
    // nothing.
    static const std::string usage = [] {
        std::vector<std::string> words;
        // A flag and its argument go in as one word, space included, so "[--frames N]" is never
        // split across lines.
        for (const CommandLineFlag& f : kFlags) words.push_back("[" + Spelled(f) + "]");
        // The indent of 19 is the 18 characters of the first text plus a space, which lines up the
        // flags of later lines with those of the first.
        return Wrap("usage: marblechain", words, 120, 19);
    }();
    return usage.c_str();
}

std::string CommandLine::Help() {
    std::string out = std::string(Usage()) + "\n";
    constexpr std::size_t kColumn = 28;
    for (const CommandLineFlag& f : kFlags) {
        std::string head = "  " + Spelled(f);
        // Pads the flag to the help column but keeps at least one space after it. "  --level N"
        // has 11 characters and grows to 28; "  --revive video|coins|never" already has 28, so its
        // text starts one column further right.
        head.resize(std::max(head.size() + 1, kColumn), ' ');
        out += "\n" + Wrap(head, Words(f.help), 100, kColumn);
    }
    return out;
}

// args must not include the program's name, since the first element is already looked up as a
// flag. cl is filled in as the flags come, so it keeps its defaults where no flag speaks and is
// only complete when this returns true.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& cl, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const CommandLineFlag* flag = FindFlag(a);
        if (!flag) return Refuse(error, "unknown option '" + a + "'");
        std::string value;
        // An entry without an argument name is a switch and takes nothing from the list; its
        // handler gets an empty value.
        if (!flag->argument.empty()) {
            // A following word that starts with two dashes counts as the next flag, so "--record
            // --soak" reports a missing value. One dash is let through: "--frames -5" reaches the
            // handler, which answers with its range.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return Refuse(error, a + " needs a value");
            // Moves i on as well, so the loop doesn't look up the value as a flag.
            value = args[++i];
            if (value.empty()) return Refuse(error, a + " needs a value, not an empty one");
        }
        if (!flag->apply(cl, value, error)) return false;
    }
    // Combinations are tested after the loop, so the order of the flags doesn't matter. --seeds is
    // content with --levels or --endless, while --soak needs --levels; the message names --soak if
    // both were given.
    if ((cl.seeds && !cl.levels && !cl.endless) || (cl.soak && !cl.levels))
        return Refuse(error, std::string(cl.soak ? "--soak" : "--seeds") + " needs --levels A-B");
    if (cl.seeds && cl.soak) return Refuse(error, "--soak plays one seed (--seed S); --seeds is for batches");
    if (cl.levels && cl.level) return Refuse(error, "--level and --levels exclude each other");
    if (cl.endless && cl.level) return Refuse(error, "--level and --endless exclude each other");
    if (!cl.layout.empty() && !cl.level) return Refuse(error, "--layout needs --level N (the level row it plays)");
    // The editor is a scene of its own, so a flag that picks a level, a stage or another scene
    // would contradict it.
    if (!cl.edit.empty() && (cl.level || cl.endless || !cl.scene.empty()))
        return Refuse(error, "--edit opens the track editor; it takes no --level, --endless or --scene");
    // A recording brings its own level and seed and needs no bot, and there is no new run to
    // record.
    if (!cl.replay.empty() && (cl.autoplay || !cl.record.empty() || cl.levels))
        return Refuse(error, "--replay plays a recording; it takes no --autoplay, --record or --levels");
    if ((cl.levels || !cl.record.empty()) && !cl.autoplay)
        return Refuse(error, std::string(cl.levels ? "--levels" : "--record") + " needs --autoplay");
    return true;
}

// Call this after a successful Parse: it tests only the upper limits and relies on the handlers
// having refused numbers below 1. With 300 levels, "--levels 5-999" gives "--levels 5-999: no such
// level (levels 1-300)".
bool CommandLine::CheckLevels(const CommandLine& cl, int levelCount, int endlessCount, std::string& error) {
    auto outside = [&](std::string_view flag, const std::string& asked, int count, std::string_view table) {
        return Refuse(error, std::string(flag) + " " + asked + ": no such " + std::string(table) + " (" +
                                 std::string(table) + "s 1-" + std::to_string(count) + ")");
    };
    if (cl.level && *cl.level > levelCount) return outside("--level", std::to_string(*cl.level), levelCount, "level");
    // Testing the end of the range is enough, since the handler made sure the start is not above
    // it.
    if (cl.levels && cl.levels->second > levelCount)
        return outside("--levels",
                       cl.levels->first == cl.levels->second
                           ? std::to_string(cl.levels->first)
                           : std::to_string(cl.levels->first) + "-" + std::to_string(cl.levels->second),
                       levelCount, "level");
    if (cl.endless && *cl.endless > endlessCount)
        return outside("--endless", std::to_string(*cl.endless), endlessCount, "endless stage");
    return true;
}
