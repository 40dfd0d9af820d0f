/*
 * Turns Bezier control points into evenly spaced samples and places marbles on them. A track
 * position is a sample index c plus a fraction t towards the next sample, so SetOfPoints and
 * interval belong together, and CalculateLength replaces both at once. moveBackOrHold is the
 * backward half of GetNewVector. ConvertTo expresses a marble's width in samples, which
 * OneWidthBehind and OneWidthAhead use to find a neighbour's place. The editing methods change
 * only EvoPoint, so the samples stay as they were until CalculateLength runs again.
 */
#include "gameplay/track/CurveCreator.h"

#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/track/BallControl.h"

using engine::Vec2;
using engine::Vec3;

// Wraps negative indices too: with 7 points, -1 gives 6 and 7 gives 0. An empty curve gives 0
// instead of dividing by zero.
int CurveCreator::LoopIndex(int v) const {
    int count = EvoPointCount();
    if (count == 0) return 0;
    return ((v + count) % count + count) % count;
}

Vec3 CurveCreator::GetPoint(int index) const {
    if (index < 0 || index >= EvoPointCount()) return {};
    return EvoPoint[static_cast<std::size_t>(index)];
}

std::vector<Vec2> CurveCreator::Points() const {
    std::vector<Vec2> out;
    out.reserve(EvoPoint.size());
    for (const Vec3& p : EvoPoint) out.push_back(p.xy());
    return out;
}

// With 7 points, segment 1 is points 3 to 6. With 6 points its end wraps round to point 0, which
// closes the curve.
std::vector<Vec3> CurveCreator::GetPointsInSegment(int i) const {
    if (i < 0 || i >= NumSegments()) return {};
    return {GetPoint(3 * i), GetPoint(3 * i + 1), GetPoint(3 * i + 2), GetPoint(LoopIndex(3 * i + 3))};
}

Vec3 CurveCreator::moveBackOrHold(BallControl* fobject, int index, bool probe, float step, float for_direction) {
    float a = for_direction + step;
    Vec3 result = kOffTrack;
    if (step == 0) {
        result = fobject ? fobject->transform()->position() : PositionAt(index, a);
    } else {
        // Borrows whole samples until the fraction is above 0: from (5, 0.3) a step of -0.5 gives
        // -0.2, which becomes (4, 0.8). Landing on exactly 0 becomes 1 on the sample before.
        // Borrowing down to index 0 already counts as off the track.
        if (a <= 0) {
            do {
                a += 1;
                --index;
            } while (a <= 0);
            if (index <= 0) {
                if (fobject) fobject->c = 0;
            } else {
                if (!probe && fobject) fobject->c = index;
                result = PositionAt(index, a);
            }
        } else if (index > 0) {
            result = PositionAt(index, a);
        }
        // Fires for probes as well, and with null when no marble was given. Listeners run before t
        // is stored, so they still see the old fraction.
        if (result == kOffTrack) onBackOffTrack.Invoke(fobject);
    }
    if (fobject) fobject->t = a;
    return result;
}

Vec2 CurveCreator::ConvertTo(float interval) {
    Vec2 out{0, 0};
    if (!(interval > 0)) {
        engine::Log::Error("CurveCreator: track spacing " + std::to_string(interval) + " is not positive");
        return {0, kBallWidth};
    }
    if (interval > kBallWidth) return {0, kBallWidth};
    // At a spacing of 0.1, seven whole spacings fit into 0.72 and 0.02 is left, giving (7, 0.02).
    // The loop subtracts before it tests, which is why a spacing wider than a marble has to return
    // earlier.
    float a = kBallWidth;
    do {
        a -= interval;
        out.x += 1;
    } while (a >= interval);
    if (a > 0) out.y = a;
    return out;
}

// With (7, 0.02) at spacing 0.1, one width behind (10, 0.1) is first (3, -0.1), then (2, 0.9). A
// single borrow is enough because the remainder is shorter than one spacing, provided convertTo
// was made from the same interval.
void CurveCreator::OneWidthBehind(int prevC, float prevT, Vec2 convertTo, float interval, int& c, float& t) {
    c = prevC - static_cast<int>(convertTo.x);
    t = prevT - (interval > 0 ? convertTo.y / interval : 0);
    if (t < 0) {
        t += 1;
        c -= 1;
    }
}

// The mirror case: (10, 0.9) becomes (17, 1.1), then (18, 0.1). A fraction of exactly 1 is kept,
// and PositionAt accepts it.
void CurveCreator::OneWidthAhead(int prevC, float prevT, Vec2 convertTo, float interval, int& c, float& t) {
    c = prevC + static_cast<int>(convertTo.x);
    t = prevT + (interval > 0 ? convertTo.y / interval : 0);
    if (t > 1) {
        t -= 1;
        c += 1;
    }
}

Vec3 CurveCreator::GetBezier(Vec3 P0, Vec3 P1, Vec3 P2, Vec3 P3, float t) {
    float u = 1 - t;
    float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return {b0 * P0.x + b1 * P1.x + b2 * P2.x + b3 * P3.x, b0 * P0.y + b1 * P1.y + b2 * P2.y + b3 * P3.y,
            b0 * P0.z + b1 * P1.z + b2 * P2.z + b3 * P3.z};
}

void CurveCreator::CalculateLength(float interval_, const engine::Transform* PointTr) {
    const int count = EvoPointCount();
    auto world = [PointTr](Vec3 p) { return PointTr ? PointTr->TransformPoint(p) : p; };
    auto segment = [this](int k, float t) {
        const auto i = static_cast<std::size_t>(k);
        return GetBezier(EvoPoint[i], EvoPoint[i + 1], EvoPoint[i + 2], EvoPoint[i + 3], t);
    };

    // Sums 20 straight chords per segment, so the result is never longer than the true curve. Only
    // segments with all four points count: 6 points give one segment here, with no wrapping to the
    // start.
    LengthOfBezier = 0;
    for (int k = 0; k < count - 3; k += 3)
        for (int s = 0; s < 20; ++s)
            LengthOfBezier += Vec3::distance(segment(k, s * 0.05f), segment(k, (s + 1) * 0.05f));

    if (interval_ < 0.1f || count == 0) return;

    // Walking in tiny steps of t with a step back on overshoot keeps the spacing within 2%. A curve too fast for
    // that window could step back and forth for ever, so the walk is bounded.
    constexpr long kMaxSteps = 200'000'000;
    long steps = 0;
    std::vector<Vec3> points{world(EvoPoint[0])};
    // Distances are measured before PointTr is applied, so the stored points are interval_ apart
    // in world space only if PointTr does not scale. This point carries over from one segment to
    // the next, which keeps the spacing even across a joint.
    Vec3 last = EvoPoint[0];
    for (int k = 0; k < count - 3; k += 3) {
        float t = 0;
        while (t < 1) {
            if (++steps > kMaxSteps) {
                engine::Log::Error("CurveCreator: segment at control point " + std::to_string(k) +
                                   " bends too fast to sample every " + std::to_string(interval_) +
                                   " units; samples kept unchanged");
                return;
            }
            t += 0.0001f;
            Vec3 b = segment(k, t);
            float l = Vec3::distance(b, last);
            // For a spacing of 0.1, a point between 0.098 and 0.102 from the last one is kept.
            // After an overshoot the next try lands 0.00011 before the failed one, a slightly
            // different place from those already tried.
            if (l > 0.98f * interval_ && l < 1.02f * interval_) {
                points.push_back(world(b));
                last = b;
            } else if (l > 1.01f * interval_) {
                t -= 0.00021f;
            }
        }
    }
    SetOfPoints = std::move(points);
    interval = interval_;
}

void CurveCreator::AddToCurve() {
    if (EvoPoint.size() < 2) {
        engine::Log::Warning("CurveCreator: a curve needs two control points before a segment can be added");
        return;
    }
    Vec3 L = EvoPoint[EvoPoint.size() - 1];
    Vec3 Q = EvoPoint[EvoPoint.size() - 2];
    // Mirrors the second last point across the last one, so the curve passes through the joint
    // without a kink.
    EvoPoint.push_back(L * 2 - Q);
    EvoPoint.push_back({Q.x + 1, 2 * L.y - Q.y, 2 * L.z - Q.z});
    EvoPoint.push_back({L.x + 1, L.y, L.z});
}

void CurveCreator::Delete() {
    if (EvoPoint.size() < 3) return;
    EvoPoint.resize(EvoPoint.size() - 3);
}

void CurveCreator::SetPoint(int index, Vec3 currPoint) {
    const int count = EvoPointCount();
    if (index < 0 || index >= count) return;
    auto at = [this](int i) -> Vec3& { return EvoPoint[static_cast<std::size_t>(i)]; };
    Vec3 offset = currPoint - at(index);
    // A point whose index divides by 3 lies on the curve and takes its two handles along. Moving a
    // handle shifts the one across the joint by the opposite amount: moving point 4 by (1, 0)
    // moves point 2 by (-1, 0), so mirrored handles stay mirrored.
    if (index % 3 == 0) {
        if (index > 0) at(index - 1) += offset;
        if (index + 1 < count) at(index + 1) += offset;
    } else if (index > 1 && index + 2 < count) {
        at(index % 3 == 1 ? index - 2 : index + 2) -= offset;
    }
    at(index) = currPoint;
}

std::vector<Vec2> CurveCreator::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    std::vector<Vec2> out;
    if (!(spacing > 0) || EvoPoint.empty()) return out;
    Vec2 previous = EvoPoint[0].xy();
    out.push_back(previous);
    float sinceLast = 0;
    for (int s = 0; s < NumSegments(); ++s) {
        std::vector<Vec3> p = GetPointsInSegment(s);
        Vec2 p0 = p[0].xy(), p1 = p[1].xy(), p2 = p[2].xy(), p3 = p[3].xy();
        float net = Vec2::distance(p0, p1) + Vec2::distance(p1, p2) + Vec2::distance(p2, p3);
        float estimate = Vec2::distance(p0, p3) + net / 2;
        // Longer segments get more pieces, judged by the end-to-end distance plus half the control
        // polygon; at least one piece avoids dividing by zero.
        int divisions = std::max(1, static_cast<int>(std::ceil(estimate * resolution * 10)));
        for (int d = 1; d <= divisions; ++d) {
            Vec2 point = GetBezier(p[0], p[1], p[2], p[3], static_cast<float>(d) / divisions).xy();
            sinceLast += Vec2::distance(previous, point);
            // Steps back along the last piece by the excess: at spacing 1, 0.8 plus a piece of 0.5
            // makes 1.3, so the point goes 0.3 back and 0.3 is carried on. The loop repeats
            // because one piece can span several spacings.
            while (sinceLast >= spacing) {
                float overshoot = sinceLast - spacing;
                Vec2 placed = point + (previous - point).normalized() * overshoot;
                out.push_back(placed);
                sinceLast = overshoot;
                previous = placed;
            }
            previous = point;
        }
    }
    return out;
}
