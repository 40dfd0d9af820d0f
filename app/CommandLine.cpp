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
           "                   [--screenshot FILE.png] [--autoplay] [--language NAME] [--window WxH] [--fullscreen] [--help]\n"
           "                   [--stage NAME] [--panel NAME]";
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
    return true;
}
