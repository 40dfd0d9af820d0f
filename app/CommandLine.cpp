#include "app/CommandLine.h"

#include <charconv>

namespace {
template <class T>
bool Number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: marblechain [--headless] [--frames N] [--seed S] [--level N] [--scene NAME] [--data-dir DIR]\n"
           "                   [--screenshot FILE.png] [--autoplay] [--language NAME] [--window WxH] [--fullscreen] [--software] [--help]\n"
           "                   [--stage NAME] [--panel NAME] [--endless N] [--levels A-B] [--seeds K] [--jobs N] [--soak]\n"
           "                   [--record FILE] [--replay FILE] [--revive video|coins|never] [--aim-noise DEG]\n"
           "                   [--reaction SECONDS] [--look-hz HZ] [--max-seconds S] [--draw-every-frame]";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& cl, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--software") {
            cl.software = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            if (!Number(v, n) || n < 0) {
                error = "--frames needs a whole number >= 0, not '" + v + "'";
                return false;
            }
            cl.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!Number(v, cl.seed)) {
                error = "--seed needs a whole number >= 0, not '" + v + "'";
                return false;
            }
            cl.seedGiven = true;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return false;
            if (!Number(v, n) || n < 1) {
                error = "--level needs a level number >= 1, not '" + v + "'";
                return false;
            }
            cl.level = n;
        } else if (a == "--scene") {
            if (!value(cl.scene)) return false;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return false;
        } else if (a == "--language") {
            if (!value(cl.language)) return false;
        } else if (a == "--stage") {
            if (!value(cl.stage)) return false;
        } else if (a == "--panel") {
            if (!value(cl.panel)) return false;
        } else if (a == "--endless") {
            int n = 0;
            if (!value(v)) return false;
            if (!Number(v, n) || n < 1) {
                error = "--endless needs an endless stage number >= 1, not '" + v + "'";
                return false;
            }
            cl.endless = n;
        } else if (a == "--levels") {
            if (!value(v)) return false;
            const std::size_t dash = v.find('-');
            int lo = 0, hi = 0;
            const bool ok = dash == std::string::npos ? Number(v, lo) && (hi = lo, true)
                                                      : Number(v.substr(0, dash), lo) && Number(v.substr(dash + 1), hi);
            if (!ok || lo < 1 || hi < lo) {
                error = "--levels needs A-B with 1 <= A <= B (or one level), not '" + v + "'";
                return false;
            }
            cl.levels = std::make_pair(lo, hi);
        } else if (a == "--seeds" || a == "--jobs") {
            int n = 0;
            if (!value(v)) return false;
            if (!Number(v, n) || n < 1 || n > 100000) {
                error = a + " needs a whole number >= 1, not '" + v + "'";
                return false;
            }
            (a == "--seeds" ? cl.seeds.emplace() : cl.jobs) = n;
        } else if (a == "--soak") {
            cl.soak = true;
        } else if (a == "--record") {
            if (!value(cl.record)) return false;
        } else if (a == "--replay") {
            if (!value(cl.replay)) return false;
        } else if (a == "--revive") {
            if (!value(cl.revive)) return false;
            if (cl.revive != "never" && cl.revive != "video" && cl.revive != "coins") {
                error = "--revive needs video, coins or never, not '" + cl.revive + "'";
                return false;
            }
        } else if (a == "--draw-every-frame") {
            cl.drawEveryFrame = true;
        } else if (a == "--look-hz") {
            double d = 0;
            if (!value(v)) return false;
            if (!Number(v, d) || !(d >= 1) || d > 1000) {
                error = "--look-hz needs a rate from 1 to 1000 looks a second, not '" + v + "'";
                return false;
            }
            cl.lookHz = d;
        } else if (a == "--aim-noise" || a == "--reaction" || a == "--max-seconds") {
            double d = 0;
            if (!value(v)) return false;
            if (!Number(v, d) || !(d >= 0) || d > 1e6) {
                error = a + " needs a number >= 0, not '" + v + "'";
                return false;
            }
            if (a == "--aim-noise") cl.aimNoise = d;
            else if (a == "--reaction") cl.reaction = d;
            else cl.maxSeconds = d;
        } else if (a == "--window") {
            if (!value(v)) return false;
            std::size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !Number(v.substr(0, x), w) || !Number(v.substr(x + 1), h) || w < 320 ||
                h < 240 || w > 8192 || h > 8192) {
                error = "--window needs WIDTHxHEIGHT in pixels (320x240 to 8192x8192), not '" + v + "'";
                return false;
            }
            cl.windowWidth = w;
            cl.windowHeight = h;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if ((cl.seeds && !cl.levels && !cl.endless) || (cl.soak && !cl.levels)) {
        error = std::string(cl.soak ? "--soak" : "--seeds") + " needs --levels A-B";
        return false;
    }
    if (cl.seeds && cl.soak) {
        error = "--soak plays one seed (--seed S); --seeds is for batches";
        return false;
    }
    if (cl.levels && cl.level) {
        error = "--level and --levels exclude each other";
        return false;
    }
    if (cl.endless && cl.level) {
        error = "--level and --endless exclude each other";
        return false;
    }
    if (!cl.replay.empty() && (cl.autoplay || !cl.record.empty() || cl.levels)) {
        error = "--replay plays a recording; it takes no --autoplay, --record or --levels";
        return false;
    }
    if ((cl.levels || !cl.record.empty()) && !cl.autoplay) {
        error = std::string(cl.levels ? "--levels" : "--record") + " needs --autoplay";
        return false;
    }
    return true;
}
