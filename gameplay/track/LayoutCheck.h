#pragma once
// Checks a level layout against the screen it is played on: every track point, end hole, cannon spot, rail, bridge,
// tunnel and buff place stays on screen and clear of the in-level interface's boxes (taken from ui/GameHUD.json
// laid out at that window size), the cannon stands off the road, and wherever two stretches of road cross one
// passes over the other through a bridge or a tunnel. Used by the layout tests over every shipped layout; a new
// layout (or a layout editor) runs the same check.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class LevelLayout;

// A rectangle in world units of the field, x right and y up.
struct FieldRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool ContainsDisc(engine::Vec2 c, float r) const;
    bool TouchesDisc(engine::Vec2 c, float r) const;
};

// What the player sees of the field at one window size.
struct CheckedView {
    int width = 0, height = 0;  // window pixels
    FieldRect screen;           // the visible field
    struct Box {
        std::string name;  // "score panel", "pause button" ...
        FieldRect rect;
    };
    std::vector<Box> hud;  // the interface's boxes over the field
};

// Two stretches of road crossing: tracks (trackA may equal trackB), the sample index on each just before the
// crossing (indexA on trackA comes first along the track when they are one), where, and whether a bridge of the two
// tracks or a tunnel covers it.
struct TrackCrossing {
    int trackA = 0, trackB = 0;
    int indexA = 0, indexB = 0;
    engine::Vec2 at;
    bool covered = false;
};

class LayoutCheck {
public:
    // Sizes the drawn things are given room by (world units).
    static constexpr float kHoleRadius = 0.74f;   // the end-hole art
    static constexpr float kCannonRadius = 0.8f;  // the cannon's base
    static constexpr float kBridgeMargin = 0.1f;  // a deck's box may reach this far past a screen edge

    // Lays ui/GameHUD.json out at width x height (through engine::Assets and the game camera's view) and returns the
    // field that shows with the interface's boxes over it. Fails (empty hud, error set) if the file cannot be built.
    static CheckedView ViewFor(int width, int height, std::string& error);

    // Everything of the layout that is off screen or under an interface box at this view; each entry names the
    // thing ("tracks[1].SetOfPoints[0]", "end hole of track 0", "cannon.spots[1]" ...) and what it is under.
    static std::vector<std::string> ScreenProblems(const LevelLayout& layout, const CheckedView& view);

    // Problems that hold at any size: a crossing of two stretches of road that no bridge or tunnel covers, a bridge
    // without its crossing or its up and down ramps on the right tracks, a cannon spot or rail on the road, a track
    // no shot from a cannon spot can reach (all of it in tunnels or sinks, or behind a sink).
    static std::vector<std::string> FieldProblems(const LevelLayout& layout);

    // Every place two stretches of road cross (a track and itself only when far enough apart along it).
    static std::vector<TrackCrossing> Crossings(const LevelLayout& layout);
};
