#include "gameplay/track/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLoader.h"
#include "gameplay/track/LevelLayout.h"

using engine::Vec2;

namespace {

// The interface's widgets that stay over the field during play, with the name a problem report gives them. The
// counters' pills are taken one by one: their row's own box is wider than anything it shows. Widgets a level shows
// only in some modes (the scarab counter, the clock, the boss's health) count for every layout: any level may play it.
const std::pair<const char*, const char*> kHudWidgets[] = {
    {"ScoreView", "score panel"},      {"ResidueView", "marble counter"},
    {"ScarabView", "scarab counter"},  {"ClockView", "clock"},
    {"PauseButton", "pause button"},   {"DebugView", "level badge"},
    {"BossHpView", "boss health bar"},
};

std::string Where(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

std::string Item(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// The four corners of a layout box in world units.
void Corners(const LayoutBox& b, Vec2 out[4]) {
    const float rad = b.angle * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const float hx = b.size.x / 2, hy = b.size.y / 2;
    const Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int k = 0; k < 4; ++k)
        out[k] = {b.center.x + local[k].x * c - local[k].y * s, b.center.y + local[k].x * s + local[k].y * c};
}

bool InBox(const LayoutBox& b, Vec2 p) {
    const float rad = -b.angle * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const Vec2 d{p.x - b.center.x, p.y - b.center.y};
    const float x = d.x * c - d.y * s, y = d.x * s + d.y * c;
    return std::fabs(x) <= b.size.x / 2 && std::fabs(y) <= b.size.y / 2;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Where segments p0p1 and q0q1 cross (not merely touch at an end), if they do.
bool Crossing(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1, Vec2& at) {
    const Vec2 r = p1 - p0, s = q1 - q0;
    const float den = Cross(r, s);
    if (std::fabs(den) < 1e-9f) return false;
    const Vec2 qp = q0 - p0;
    const float t = Cross(qp, s) / den, u = Cross(qp, r) / den;
    if (t < 0 || t >= 1 || u < 0 || u >= 1) return false;
    at = p0 + r * t;
    return true;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0;
    const Vec2 d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

std::vector<Vec2> Line(const LayoutTrack& t) {
    std::vector<Vec2> out;
    out.reserve(t.SetOfPoints.size());
    for (const auto& p : t.SetOfPoints) out.push_back(p.xy());
    return out;
}

// Where the cannon can stand along its rail, every quarter unit.
std::vector<Vec2> SlidePoints(const LevelLayout& layout) {
    std::vector<Vec2> out;
    Vec2 a, b;
    if (!layout.CannonSlide(a, b)) return out;
    const int steps = std::max(1, static_cast<int>((b.x - a.x) / 0.25f));
    for (int k = 0; k <= steps; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)));
    return out;
}

// One thing to keep on screen and out from under the interface: a disc.
struct Thing {
    std::string group;  // what a report is given once for ("tracks[0]", "cannon rail", ...)
    std::string name;
    Vec2 at;
    float radius;
};

std::vector<Thing> Things(const LevelLayout& layout) {
    std::vector<Thing> out;
    for (std::size_t i = 0; i < layout.tracks.size(); ++i) {
        const LayoutTrack& t = layout.tracks[i];
        const std::string list = Item("tracks", i) + ".SetOfPoints";
        for (std::size_t k = 0; k < t.SetOfPoints.size(); ++k)
            out.push_back({Item("tracks", i), Item(list, k), t.SetOfPoints[k].xy(), t.roadWidth / 2});
        if (!t.SetOfPoints.empty()) {
            const std::string hole = "end hole of track " + std::to_string(i);
            out.push_back({hole, hole, t.SetOfPoints.back().xy(), LayoutCheck::kHoleRadius});
        }
    }
    for (std::size_t i = 0; i < layout.cannonSpots.size(); ++i)
        out.push_back(
            {Item("cannon.spots", i), Item("cannon.spots", i), layout.cannonSpots[i], LayoutCheck::kCannonRadius});
    for (Vec2 p : SlidePoints(layout)) out.push_back({"cannon rail", "cannon rail", p, LayoutCheck::kCannonRadius});
    for (std::size_t i = 0; i < layout.group_buffPoint.size(); ++i)
        out.push_back({Item("group_buffPoint", i), Item("group_buffPoint", i), layout.group_buffPoint[i], 0.4f});
    auto corners = [&out](const std::string& name, const LayoutBox& box) {
        Vec2 c[4];
        Corners(box, c);
        for (int k = 0; k < 4; ++k) out.push_back({name, name + " corner " + std::to_string(k), c[k], 0});
    };
    for (std::size_t i = 0; i < layout.bridges.size(); ++i) corners(Item("bridges", i), layout.bridges[i].cover);
    for (std::size_t i = 0; i < layout.zones.size(); ++i)
        if (layout.zones[i].kind == LayoutZone::Kind::hide)
            corners(Item("zones", i) + " (tunnel)", layout.zones[i].box);
    return out;
}

// Stretch of track around a crossing that belongs to it: the sample indexes within this distance of the point.
constexpr float kNeighbourArc = 1.5f;

// Whether a bridge of tracks i and j or a tunnel lies over the point.
bool Covered(const LevelLayout& layout, int i, int j, Vec2 at) {
    for (const LayoutBridge& b : layout.bridges)
        if (((b.overTrack == i && b.underTrack == j) || (b.overTrack == j && b.underTrack == i)) && InBox(b.cover, at))
            return true;
    for (const LayoutZone& z : layout.zones)
        if (z.kind == LayoutZone::Kind::hide && InBox(z.box, at)) return true;
    return false;
}

}  // namespace

bool FieldRect::ContainsDisc(Vec2 c, float r) const {
    return c.x - r >= minX && c.x + r <= maxX && c.y - r >= minY && c.y + r <= maxY;
}

bool FieldRect::TouchesDisc(Vec2 c, float r) const {
    const float dx = std::max({minX - c.x, 0.0f, c.x - maxX}), dy = std::max({minY - c.y, 0.0f, c.y - maxY});
    return dx * dx + dy * dy < r * r || (r == 0 && dx == 0 && dy == 0);
}

CheckedView LayoutCheck::ViewFor(int width, int height, std::string& error) {
    CheckedView view;
    view.width = width;
    view.height = height;
    const float halfH = LevelLayout::kViewHalfHeight, ppu = static_cast<float>(height) / (2 * halfH);
    const float halfW = static_cast<float>(width) / ppu / 2;
    view.screen = {-halfW, -halfH, halfW, halfH};

    const int oldW = engine::Device::screenWidth(), oldH = engine::Device::screenHeight();
    engine::Device::SetScreenSize(width, height);
    // Laid out at this size even while a window of another size is drawn to (the track editor checks in the game).
    engine::Canvas::SetMeasureSize({static_cast<float>(width), static_cast<float>(height)});
    engine::UiTree ui = engine::UiLoader::Load("ui/GameHUD.json");
    if (!ui.ok()) {
        error = ui.error().empty() ? "ui/GameHUD.json: not built" : ui.error();
    } else {
        for (auto [widget, label] : kHudWidgets) {
            engine::GameObject* go = ui.FindObject(widget);
            auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
            if (!rt) {
                error = "ui/GameHUD.json: widget '" + std::string(widget) + "' not found";
                break;
            }
            // Window pixels (y down) to the field (y up) through the camera at the origin.
            const engine::Rect px = rt->worldRect();
            const float w2 = static_cast<float>(width) / 2, h2 = static_cast<float>(height) / 2;
            FieldRect r{(px.x - w2) / ppu, (h2 - (px.y + px.h)) / ppu, (px.x + px.w - w2) / ppu, (h2 - px.y) / ppu};
            view.hud.push_back({label, r});
        }
    }
    if (ui.root()) engine::GameObject::Destroy(ui.root());
    engine::Canvas::SetMeasureSize({});
    engine::Device::SetScreenSize(oldW, oldH);
    if (!error.empty()) view.hud.clear();
    return view;
}

std::vector<std::string> LayoutCheck::ScreenProblems(const LevelLayout& layout, const CheckedView& view) {
    std::vector<std::string> out;
    const std::string size = " at " + std::to_string(view.width) + "x" + std::to_string(view.height);
    // One report per thing kind and cause, naming its first offender, so a track running under a panel is one line.
    std::string lastKey;
    for (const Thing& t : Things(layout)) {
        std::string cause;
        if (!view.screen.ContainsDisc(t.at, t.radius)) cause = "off screen";
        for (const CheckedView::Box& box : view.hud)
            if (cause.empty() && box.rect.TouchesDisc(t.at, t.radius)) cause = "under the " + box.name;
        if (cause.empty()) continue;
        const std::string key = t.group + "|" + cause;
        if (key == lastKey) continue;
        lastKey = key;
        out.push_back(t.name + " at " + Where(t.at) + " is " + cause + size);
    }
    return out;
}

std::vector<TrackCrossing> LayoutCheck::Crossings(const LevelLayout& layout) {
    std::vector<TrackCrossing> out;
    std::vector<std::vector<Vec2>> lines;
    for (const LayoutTrack& t : layout.tracks) lines.push_back(Line(t));
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i; j < lines.size(); ++j) {
            const auto& p = lines[i];
            const auto& q = lines[j];
            const float interval = std::max(layout.tracks[i].interval, 0.01f);
            const auto gap = static_cast<std::size_t>(kNeighbourArc * 2 / interval);
            for (std::size_t a = 0; a + 1 < p.size(); ++a)
                for (std::size_t b = i == j ? a + gap : 0; b + 1 < q.size(); ++b) {
                    Vec2 at;
                    if (Crossing(p[a], p[a + 1], q[b], q[b + 1], at))
                        out.push_back({static_cast<int>(i), static_cast<int>(j), static_cast<int>(a),
                                       static_cast<int>(b), at,
                                       Covered(layout, static_cast<int>(i), static_cast<int>(j), at)});
                }
        }
    return out;
}

std::vector<std::string> LayoutCheck::FieldProblems(const LevelLayout& layout) {
    std::vector<std::string> out;
    std::vector<std::vector<Vec2>> lines;
    for (const LayoutTrack& t : layout.tracks) lines.push_back(Line(t));

    // Crossings of two stretches of road, each reported once.
    std::vector<std::pair<int, Vec2>> bridged;  // bridge index -> a crossing under it
    for (const TrackCrossing& c : Crossings(layout)) {
        for (std::size_t k = 0; k < layout.bridges.size(); ++k)
            if (InBox(layout.bridges[k].cover, c.at)) bridged.push_back({static_cast<int>(k), c.at});
        if (!c.covered)
            out.push_back("tracks " + std::to_string(c.trackA) + " and " + std::to_string(c.trackB) + " cross at " +
                          Where(c.at) + " with no bridge or tunnel over the crossing");
    }

    for (std::size_t k = 0; k < layout.bridges.size(); ++k) {
        const LayoutBridge& b = layout.bridges[k];
        const std::string name = Item("bridges", k);
        const bool hasCrossing =
            std::any_of(bridged.begin(), bridged.end(), [k](const auto& c) { return c.first == static_cast<int>(k); });
        if (!hasCrossing) out.push_back(name + ": no crossing of its tracks under the deck");
        auto runsThrough = [&lines](int track, const LayoutBox& box) {
            const auto& line = lines[static_cast<std::size_t>(track)];
            return std::any_of(line.begin(), line.end(), [&box](Vec2 p) { return InBox(box, p); });
        };
        if (!runsThrough(b.overTrack, b.readyUp))
            out.push_back(name + ": its up ramp (readyUp) is not on track " + std::to_string(b.overTrack));
        if (!runsThrough(b.underTrack, b.readyDown))
            out.push_back(name + ": its down ramp (readyDown) is not on track " + std::to_string(b.underTrack));
    }

    // The cannon stands and slides off the road.
    auto clearOfRoad = [&](const std::string& name, Vec2 at) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (std::size_t k = 0; k + 1 < lines[i].size(); ++k)
                if (SegmentDistance(at, lines[i][k], lines[i][k + 1]) <
                    kCannonRadius + layout.tracks[i].roadWidth / 2) {
                    out.push_back(name + " at " + Where(at) + " stands on track " + std::to_string(i));
                    return false;
                }
        return true;
    };
    for (std::size_t i = 0; i < layout.cannonSpots.size(); ++i)
        clearOfRoad(Item("cannon.spots", i), layout.cannonSpots[i]);
    for (Vec2 p : SlidePoints(layout))
        if (!clearOfRoad("cannon rail", p)) break;

    // Every track has a stretch a shot from each cannon spot can hit: outside the tunnels and sinks, with no sink
    // on the way there (a sink ends a shot; a tunnel lets it through).
    auto hidden = [&layout](Vec2 p) {
        return std::any_of(layout.zones.begin(), layout.zones.end(), [p](const LayoutZone& z) {
            return z.kind != LayoutZone::Kind::crossing && InBox(z.box, p);
        });
    };
    auto sinkBetween = [&layout](Vec2 a, Vec2 b) {
        constexpr int kSteps = 24;
        for (const LayoutZone& z : layout.zones)
            if (z.kind == LayoutZone::Kind::sink)
                for (int k = 1; k < kSteps; ++k)
                    if (InBox(z.box, a + (b - a) * (static_cast<float>(k) / kSteps))) return true;
        return false;
    };
    for (std::size_t s = 0; s < layout.cannonSpots.size(); ++s) {
        const Vec2 spot = layout.cannonSpots[s];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool reached = std::any_of(lines[i].begin(), lines[i].end(),
                                             [&](Vec2 p) { return !hidden(p) && !sinkBetween(spot, p); });
            if (!reached)
                out.push_back(Item("cannon.spots", s) + " at " + Where(spot) + " reaches no stretch of track " +
                              std::to_string(i) + " (all of it in tunnels or sinks, or behind a sink)");
        }
    }
    return out;
}
