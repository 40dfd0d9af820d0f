/*
 * Writes a played run as lines of text and reads it back. ToText and FromText are the two halves
 * of one format and have to change together, including the event letters; Save and Load only add
 * the file around them. FromText checks each value as it reads it and gives up at the first bad
 * one, so a caller gets either a whole recording or an error message.
 */
#include "app/autoplay/RunRecording.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
constexpr const char* kMagic = "marblechain recording 1";
constexpr engine::Ticks kMaxDt = engine::kTicksPerSecond;  // a frame longer than a second is not ours
// Over nine hours at 60 frames a second: a count beyond it is a damaged (or hostile) file, not a run.
constexpr std::size_t kMaxFrames = 2000000;

char TypeCode(engine::InputEvent::Type t) {
    switch (t) {
        case engine::InputEvent::Type::PointerDown:
            return 'd';
        case engine::InputEvent::Type::PointerUp:
            return 'u';
        case engine::InputEvent::Type::KeyDown:
            return 'k';
        case engine::InputEvent::Type::KeyUp:
            return 'K';
        case engine::InputEvent::Type::Stick:
            return 's';
        // Pointer moves land here, which FromText reads back as 'm'.
        default:
            return 'm';
    }
}

std::string Float(float f) {
    char buf[32];
    // Nine significant digits are enough to bring any finite float back to exactly the same value,
    // which an exact replay depends on.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}
}  // namespace

std::string RunRecording::ToText() const {
    std::ostringstream out;
    out << kMagic << "\n";
    out << "seed " << seed << "\n";
    out << (endless ? "endless " : "level ") << level << "\n";
    out << "window " << width << " " << height << "\n";
    out << "shots " << shots << "\n";
    for (std::size_t i = 0; i < frames.size();) {
        const Frame& f = frames[i];
        if (f.events.empty()) {
            // Quiet frames are joined only while their time step is equal: 120 frames without
            // events at one dt become a single "r 120" line, and a different dt starts a new one.
            std::size_t j = i;
            while (j < frames.size() && frames[j].events.empty() && frames[j].dt == f.dt) ++j;
            out << "r " << (j - i) << " " << f.dt << "\n";
            i = j;
            continue;
        }
        out << "e " << f.dt;
        for (const engine::InputEvent& e : f.events) {
            if (e.type == engine::InputEvent::Type::KeyDown || e.type == engine::InputEvent::Type::KeyUp) {
                // Keys are stored by name, so KeyFromName must know each name that KeyName gives
                // here.
                out << " " << TypeCode(e.type) << " " << engine::KeyName(e.key);
                continue;
            }
            if (e.type == engine::InputEvent::Type::Stick) {
                out << " s " << Float(e.stick.x) << " " << Float(e.stick.y);
                continue;
            }
            out << " " << TypeCode(e.type) << " " << Float(e.position.x) << " " << Float(e.position.y) << " "
                << e.button;
        }
        out << "\n";
        ++i;
    }
    return out.str();
}

std::optional<RunRecording> RunRecording::FromText(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(n) + ": " + why;
        return std::nullopt;
    };
    // A recording copied through an editor or another system may end its lines with CR LF.
    auto next = [&] {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++n;
        return true;
    };
    RunRecording r;
    if (!next() || line != kMagic) return fail("not a marblechain recording");
    bool seed = false, level = false;
    // Entries may come in any order after the first line, and a repeated header entry replaces the
    // earlier value. Frames are appended in the order they stand.
    while (next()) {
        if (line.empty()) continue;
        std::istringstream ls(line);
        std::string key;
        ls >> key;
        if (key == "seed") {
            if (!(ls >> r.seed)) return fail("bad seed");
            seed = true;
        } else if (key == "level" || key == "endless") {
            if (!(ls >> r.level) || r.level < 1) return fail("bad " + key + " number");
            r.endless = key == "endless";
            level = true;
        } else if (key == "window") {
            if (!(ls >> r.width >> r.height) || r.width < 320 || r.height < 240 || r.width > 8192 || r.height > 8192)
                return fail("bad window size");
        } else if (key == "shots") {
            if (!(ls >> r.shots) || r.shots < 0) return fail("bad shot count");
        } else if (key == "r") {
            long long count = 0;
            engine::Ticks dt = 0;
            if (!(ls >> count >> dt) || count < 1 || dt < 0 || dt > kMaxDt) return fail("bad frame run");
            // Checked before the insert, so a huge count allocates nothing. The subtraction cannot
            // wrap, because both places that add frames keep the size at or below kMaxFrames.
            if (static_cast<unsigned long long>(count) > kMaxFrames - r.frames.size()) return fail("too many frames");
            r.frames.insert(r.frames.end(), static_cast<std::size_t>(count), Frame{dt, {}});
        } else if (key == "e") {
            Frame f;
            if (!(ls >> f.dt) || f.dt < 0 || f.dt > kMaxDt) return fail("bad frame time");
            std::string type;
            // Reads events until the line runs out, so an "e" line with a time step alone is
            // accepted as one quiet frame.
            while (ls >> type) {
                engine::InputEvent e;
                if (type == "d")
                    e.type = engine::InputEvent::Type::PointerDown;
                else if (type == "u")
                    e.type = engine::InputEvent::Type::PointerUp;
                else if (type == "m")
                    e.type = engine::InputEvent::Type::PointerMove;
                else if (type == "k" || type == "K") {
                    e.type = type == "k" ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
                    std::string name;
                    ls >> name;
                    e.key = engine::KeyFromName(name);
                    if (e.key == engine::Key::Unknown) return fail("unknown key '" + name + "'");
                    f.events.push_back(e);
                    // Keys and sticks have their own fields and are finished here; only pointer
                    // events go on to the position and button below.
                    continue;
                } else if (type == "s") {
                    e.type = engine::InputEvent::Type::Stick;
                    // Written as a negated "<= 1" so that a NaN, for which every such comparison
                    // is false, is refused as well.
                    if (!(ls >> e.stick.x >> e.stick.y) || !(std::abs(e.stick.x) <= 1) || !(std::abs(e.stick.y) <= 1))
                        return fail("bad stick");
                    f.events.push_back(e);
                    continue;
                } else
                    return fail("unknown event '" + type + "'");
                if (!(ls >> e.position.x >> e.position.y >> e.button) || e.button < 0 || e.button > 2)
                    return fail("bad event");
                f.events.push_back(e);
            }
            if (r.frames.size() >= kMaxFrames) return fail("too many frames");
            r.frames.push_back(std::move(f));
        } else {
            return fail("unknown entry '" + key + "'");
        }
    }
    // Window and shots may be missing and then keep their defaults, 1280 by 720 and 0. Without a
    // seed or level there is no telling which run to replay.
    if (!seed || !level) return fail("the recording names no seed or level");
    return r;
}

bool RunRecording::Save(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Flushing here brings out a write error that would otherwise stay hidden in the buffer until
    // the stream closes.
    if (out << ToText() && out.flush()) return true;
    error = "cannot write " + path;
    return false;
}

std::optional<RunRecording> RunRecording::Load(const std::string& path, std::string& error) {
    // Binary mode leaves line ends as they are in the file; FromText drops a trailing CR itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto r = FromText(text.str(), error);
    // Puts the path before the line number, so the message tells which file was refused.
    if (!r) error = path + ": " + error;
    return r;
}
