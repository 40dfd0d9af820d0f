#pragma once
// One track: its Bezier control points (the authoring form) and the evenly spaced sample points the chain rolls
// along (the run-time form). Everything on the track is placed through GetNewVector.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "gameplay/track/BallControl.h"

class MainStart;

class CurveCreator : public engine::Component {
public:
    // Where anything asked for beyond either end of the track is drawn (off screen).
    static constexpr engine::Vec3 kOffTrack{-100, -100, -100};
    // Width of one marble in world units.
    static constexpr float kBallWidth = 0.72f;

    std::vector<engine::Vec3> EvoPoint;
    float LengthOfBezier = 2.786111f;
    std::vector<engine::Vec3> SetOfPoints;
    float interval = 0.1f;
    engine::Handle<MainStart> SendTo;

    // A real forward move passed the last point. The chain controller decides what that means (drain, scarab
    // collected, level lost); the track only reports it.
    engine::Event<BallControl*> onTrackEnd;
    // A backward move left the track (the creature riding that marble goes with it).
    engine::Event<BallControl*> onBackOffTrack;

    int EvoPointCount() const { return static_cast<int>(EvoPoint.size()); }
    int NumSegments() const { return EvoPointCount() / 3; }
    int LoopIndex(int v) const;
    engine::Vec3 GetPoint(int index) const;
    // The control points in the plane of the play field.
    std::vector<engine::Vec2> Points() const;
    // The four control points of segment i.
    std::vector<engine::Vec3> GetPointsInSegment(int i) const;

    // Position at track position (speed, for_direction) moved by step c; for a marble, updates its (c, t) (see the
    // track-position rules in docs/layouts.md). t true: a probe, which never fires onTrackEnd.
    engine::Vec3 GetNewVector(BallControl* fobject, int speed, bool t, float c, float for_direction) {
        // The forward move is inline: every moving marble of a chain takes it every physics step.
        if (c > 0) return moveForward(fobject, speed, t, for_direction + c);
        return moveBackOrHold(fobject, speed, t, c, for_direction);
    }
    // Where a probe of step > 0 from (c, t) lands: what GetNewVector(marble, c, true, step, t) returns, without
    // touching any marble (the turning look-ahead of every moving marble asks this, so it is inline, as is
    // PositionAt).
    engine::Vec3 PositionAhead(int c, float t, float step) const {
        float a = t + step;
        while (a >= 1) {
            a -= 1;
            ++c;
        }
        return PositionAt(c, a);
    }
    // The straight-line position at (c, t), or kOffTrack outside the sampled points.
    engine::Vec3 PositionAt(int c, float t) const {
        if (c < 0 || c >= static_cast<int>(SetOfPoints.size()) - 1) return kOffTrack;
        const engine::Vec3* p = SetOfPoints.data() + c;
        return engine::Vec3::lerp(p[0], p[1], engine::Mathf::Clamp01(t));
    }
    // Distance from the track start of (c, t) in world units.
    float DistanceOf(int c, float t) const { return interval * static_cast<float>(c) + interval * t; }

    // One marble width as x whole spacings plus a remainder y in world units.
    static engine::Vec2 ConvertTo(float interval);
    // (c, t) one marble width behind (prevC, prevT), borrowing a point when the fraction drops below 0.
    static void OneWidthBehind(int prevC, float prevT, engine::Vec2 convertTo, float interval, int& c, float& t);
    // (c, t) one marble width ahead, carrying a point when the fraction passes 1.
    static void OneWidthAhead(int prevC, float prevT, engine::Vec2 convertTo, float interval, int& c, float& t);

    // Authoring.
    static engine::Vec3 GetBezier(engine::Vec3 P0, engine::Vec3 P1, engine::Vec3 P2, engine::Vec3 P3, float t);
    // Fills LengthOfBezier and, when interval is at least 0.1, resamples SetOfPoints (world space via PointTr;
    // null: local space is world space).
    void CalculateLength(float interval, const engine::Transform* PointTr);
    void AddToCurve();
    void Delete();
    void SetPoint(int index, engine::Vec3 currPoint);
    std::vector<engine::Vec2> CalculateEvenlySpacedPoints(float spacing, float resolution = 1) const;

private:
    // GetNewVector by a step > 0, a = fraction + step.
    engine::Vec3 moveForward(BallControl* fobject, int index, bool probe, float a) {
        const int n = static_cast<int>(SetOfPoints.size());
        bool carried = false;
        while (a >= 1) {
            a -= 1;
            ++index;
            carried = true;
        }
        if (carried && index < n && fobject) fobject->c = index;
        if (index > n - 1 && !probe) onTrackEnd.Invoke(fobject);
        const engine::Vec3 result = PositionAt(index, a);
        if (fobject) fobject->t = a;
        return result;
    }
    // GetNewVector by a step of 0 or below.
    engine::Vec3 moveBackOrHold(BallControl* fobject, int index, bool probe, float step, float for_direction);
};
