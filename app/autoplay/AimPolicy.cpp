/*
 * Chooses what a cannon should do next from the marbles seen on the field: fire at a point, swap
 * to the next marble, or nothing. Decide rates the loaded colour through Best, and the next colour
 * too when a swap is allowed. Best tries each marble as an aim point, lets FirstHit find which
 * marble the shot would really strike, and has ValueOf score that strike by replaying it with
 * Insert on the segment it belongs to. Nothing is fired here; the result is only a plan.
 */
#include "app/autoplay/AimPolicy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// World units, used when the view lacks a marble size or a pixel scale.
constexpr float kDefaultWidth = 0.72f;

// With no holes known it answers 20, far enough that urgency stays near 1 and the spare value is
// full.
float HoleDistance(const FieldView& view, engine::Vec2 p) {
    float d = 1e9f;
    for (engine::Vec2 h : view.holes) d = std::min(d, engine::Vec2::distance(h, p));
    return view.holes.empty() ? 20.0f : d;
}

// Removes the run around index i when it is three or more long, then keeps closing the gap while its two sides
// make a run of three or more.
AimPolicy::Outcome Collapse(std::vector<int>& c, int i) {
    AimPolicy::Outcome out;
    auto runAround = [&](int at, int& lo, int& hi) {
        lo = hi = at;
        const int colour = c[static_cast<std::size_t>(at)];
        // A negative colour never matches a neighbour, so such marbles count as a run of one and
        // are never removed.
        if (colour < 0) return 1;
        while (lo > 0 && c[static_cast<std::size_t>(lo - 1)] == colour) --lo;
        while (hi + 1 < static_cast<int>(c.size()) && c[static_cast<std::size_t>(hi + 1)] == colour) ++hi;
        return hi - lo + 1;
    };
    int lo = 0, hi = 0;
    // Records only the run the inserted marble joins; later closings do not change it.
    out.runAfter = runAround(i, lo, hi);
    if (out.runAfter < 3) return out;
    for (bool first = true;; first = false) {
        out.removed += hi - lo + 1;
        if (!first) ++out.closings;
        // After the erase, lo is the first marble behind the gap and lo - 1 the last one before
        // it.
        c.erase(c.begin() + lo, c.begin() + hi + 1);
        if (lo == 0 || lo >= static_cast<int>(c.size())) break;
        // The two sides must match each other: in 1 | 2 2 2 the run at lo is three long, but the
        // gap did not create it, so it stays.
        if (c[static_cast<std::size_t>(lo - 1)] != c[static_cast<std::size_t>(lo)] ||
            c[static_cast<std::size_t>(lo)] < 0)
            break;
        if (runAround(lo, lo, hi) < 3) break;
    }
    return out;
}
}  // namespace

// Works on its own copy of the colours. Inserting 2 at index 1 of 1 2 2 1 1 removes three 2s, then
// the three 1s that meet: removed 6, closings 1, runAfter 3.
AimPolicy::Outcome AimPolicy::Insert(std::vector<int> colours, int at, int colour) {
    at = std::clamp(at, 0, static_cast<int>(colours.size()));
    colours.insert(colours.begin() + at, colour);
    return Collapse(colours, at);
}

// Returns the index of the marble whose circle of the given radius the ray enters first, or -1.
// With radius 0.5, a marble 5 along the ray and 0.3 beside it is entered at 5 - 0.4 = 4.6. Marbles
// behind the origin or less than about 0.3 ahead are ignored.
int AimPolicy::FirstHit(engine::Vec2 origin, engine::Vec2 dir, const std::vector<SeenMarble>& marbles, float radius) {
    dir = dir.normalized();
    int best = -1;
    float bestT = 1e9f;
    for (std::size_t i = 0; i < marbles.size(); ++i) {
        const engine::Vec2 d = marbles[i].pos - origin;
        const float t = engine::Vec2::dot(d, dir);
        if (t <= 0.3f) continue;
        const float perp = std::fabs(d.x * dir.y - d.y * dir.x);
        if (perp > radius) continue;
        const float along = t - std::sqrt(std::max(0.0f, radius * radius - perp * perp));
        if (along < bestT) bestT = along, best = static_cast<int>(i);
    }
    return best;
}

// Groups marbles by union-find: two belong together when a chain of neighbours closer than touch
// links them, even if they are far apart themselves.
std::vector<std::vector<int>> AimPolicy::Segments(const std::vector<SeenMarble>& marbles, float touch) {
    const int n = static_cast<int>(marbles.size());
    std::vector<int> parent(static_cast<std::size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int a) {
        while (parent[static_cast<std::size_t>(a)] != a)
            a = parent[static_cast<std::size_t>(a)] =
                parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(a)])];
        return a;
    };
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (engine::Vec2::distance(marbles[static_cast<std::size_t>(a)].pos,
                                       marbles[static_cast<std::size_t>(b)].pos) < touch)
                parent[static_cast<std::size_t>(root(a))] = root(b);
    std::vector<std::vector<int>> groups;
    std::vector<int> groupOf(static_cast<std::size_t>(n), -1);
    for (int a = 0; a < n; ++a) {
        int r = root(a);
        if (groupOf[static_cast<std::size_t>(r)] < 0) {
            groupOf[static_cast<std::size_t>(r)] = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(r)])].push_back(a);
    }
    // Insert relies on neighbours in the list being neighbours on the track, so each group is put
    // in order.
    for (auto& g : groups)
        std::stable_sort(g.begin(), g.end(), [&](int a, int b) {
            return marbles[static_cast<std::size_t>(a)].order < marbles[static_cast<std::size_t>(b)].order;
        });
    return groups;
}

float AimPolicy::ValueOf(const FieldView& view, const std::vector<SeenMarble>& marbles,
                         const std::vector<std::vector<int>>& segments, int hit, int colour, float width) const {
    const SeenMarble& target = marbles[static_cast<std::size_t>(hit)];
    // Runs from 3.5 at a hole down towards 1; at 4 units it is about 1.92.
    const float urgency = 1.0f + 2.5f * std::exp(-HoleDistance(view, target.pos) / 4.0f);
    // A special shot is worth the number of marbles around the target, the target included.
    if (colour == SeenMarble::kSpecial) {
        int near = 0;
        for (const SeenMarble& m : marbles)
            if (engine::Vec2::distance(m.pos, target.pos) < 2.2f * width) ++near;
        return static_cast<float>(near) * urgency;
    }
    for (const auto& seg : segments) {
        auto it = std::find(seg.begin(), seg.end(), hit);
        if (it == seg.end()) continue;
        std::vector<int> colours;
        for (int m : seg) colours.push_back(marbles[static_cast<std::size_t>(m)].colour);
        const int i = static_cast<int>(it - seg.begin());
        // The side the shot joins depends on where it strikes; a casual player reckons with both.
        const Outcome before = Insert(colours, i, colour), after = Insert(colours, i + 1, colour);
        // Three removed score 5, six with one closing score 11; a mere pair scores 0.9.
        auto score = [](const Outcome& o) {
            if (o.removed >= 3) return static_cast<float>(o.removed) + 2.0f + 3.0f * static_cast<float>(o.closings);
            return o.runAfter == 2 ? 0.9f : 0.0f;
        };
        // For colours 1 1 2, a 1 striking the 2 scores 5 on one side and 0 on the other, so 2.5.
        float v = 0.5f * (score(before) + score(after));
        if (target.colour == colour) v = std::max(score(before), score(after));
        // A marble that helps nothing goes where it does least harm: far from the hole.
        const float spare = 0.05f * std::min(HoleDistance(view, target.pos), 20.0f) / 20.0f;
        // The spare part is at most 0.05, so it cannot outweigh even a pair made on one side only
        // (0.45).
        return v * urgency + spare;
    }
    return 0;
}

ShotPlan AimPolicy::Best(const FieldView& view, const std::vector<SeenMarble>& marbles, const CannonGeometry& cannon,
                         int colour) const {
    ShotPlan best;
    best.value = -1;
    const float width =
        view.marblePx > 0 && view.view.pixelsPerUnit > 0 ? view.marblePx / view.view.pixelsPerUnit : kDefaultWidth;
    const auto segments = Segments(marbles, width * 1.25f);
    // Caches values by struck marble, since several aim points can strike the same one; -1 means
    // not yet rated.
    std::vector<float> valued(marbles.size(), -1);
    for (std::size_t i = 0; i < marbles.size(); ++i) {
        engine::Vec2 aim = marbles[i].pos;
        engine::Vec2 origin = cannon.centre, dir = aim - cannon.centre;
        if (cannon.rail) {
            // The end of the rail still reaches a marble whose edge overhangs it.
            const float x = std::clamp(aim.x, cannon.railMin, cannon.railMax);
            if (std::fabs(x - aim.x) > width * 0.6f) continue;
            aim.x = x;
            // On a rail the cannon slides under the target and shoots along the fixed railAim, so
            // marbles on the other side are dropped below.
            origin = {aim.x, cannon.centre.y};
            dir = cannon.railAim;
            if (engine::Vec2::dot(aim - origin, dir) <= 0) continue;
        }
        if (dir.sqrLength() < 1.0f) continue;
        const int hit = FirstHit(origin, dir, marbles, width * 0.9f);
        if (hit < 0) continue;
        float& v = valued[static_cast<std::size_t>(hit)];
        if (v < 0) v = ValueOf(view, marbles, segments, hit, colour, width);
        // Nearer shots are surer.
        const float value = v - 0.002f * engine::Vec2::distance(origin, aim);
        if (value > best.value) {
            best.value = value;
            best.aim = aim;
            // The marble struck, which may stand in front of the one aimed at.
            best.hitIndex = hit;
            best.kind = ShotPlan::Kind::Fire;
        }
    }
    // No usable shot leaves kind unset by the loop and value 0, so callers must check kind as
    // Decide does.
    if (best.value < 0) best.value = 0;
    return best;
}

ShotPlan AimPolicy::Decide(const FieldView& view, const std::vector<SeenMarble>& marbles, const CannonGeometry& cannon,
                           bool maySwap) const {
    if (!view.loaded || marbles.empty()) return {};
    ShotPlan plan = Best(view, marbles, cannon, view.loaded->colour);
    if (maySwap && view.next && view.next->colour != view.loaded->colour) {
        const ShotPlan other = Best(view, marbles, cannon, view.next->colour);
        plan.valueNext = other.value;
        // Swapping must gain at least swapMargin. The plan's aim, hitIndex and value still
        // describe the loaded marble's shot, so after a swap the aim has to be worked out again.
        if (other.kind == ShotPlan::Kind::Fire && other.value >= plan.value + swapMargin) {
            plan.kind = ShotPlan::Kind::Swap;
            plan.valueNext = other.value;
        }
    }
    return plan;
}
