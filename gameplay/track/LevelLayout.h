#pragma once
// A level layout as stored under assets/layouts/: the tracks with their sampled points, the furniture along them
// (bridges, zones, end holes) and the cannon's places. Format: docs/layouts.md.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A trigger box: centre, size and rotation in degrees, in world units of the field.
struct LayoutBox {
    engine::Vec2 center;
    engine::Vec2 size{1, 1};
    float angle = 0;
};

struct LayoutTrack {
    float interval = 0.1f;
    std::vector<engine::Vec3> EvoPoint;
    std::vector<engine::Vec3> SetOfPoints;
    float roadWidth = 0.9f;
    bool endControl = false;
};

struct LayoutBridge {
    int overTrack = 0;
    int underTrack = 0;
    LayoutBox cover;      // BridgeControl
    LayoutBox readyUp;    // BallReadyUpBridge, on the stretch that goes over
    LayoutBox readyDown;  // BallReadyDownBridge, on the stretch that goes under
};

struct LayoutZone {
    enum class Kind { hide, sink, crossing };
    Kind kind = Kind::hide;
    LayoutBox box;
    int underTrack = -1;  // crossing only
    int aboveTrack = -1;
};

// The boss of a boss level: where it starts, the marks of its patrol, its muzzle (relative to the boss) and its hit
// points, and the boxes around the field that end its bullets ("DestroyColliders").
struct LayoutBoss {
    engine::Vec2 start;
    engine::Vec2 left, right;
    engine::Vec2 muzzle;
    int hp = 5;
    std::vector<LayoutBox> destroyColliders;
};

class LevelLayout {
public:
    // The game camera's orthographic size at every window shape: the layouts are drawn for it.
    static constexpr float kViewHalfHeight = 6.8f;
    // Half extents of the field a layout must keep its tracks in: what the squarest window (5:4) shows.
    static constexpr float kFieldHalfWidth = kViewHalfHeight * 1.25f;
    static constexpr float kFieldHalfHeight = kViewHalfHeight;
    // How far past the field, in half extents, what the game loads may lie: chains roll in from off screen.
    static constexpr float kPlayReach = 2;

    std::string name;
    std::vector<LayoutTrack> tracks;
    std::vector<LayoutBridge> bridges;
    std::vector<LayoutZone> zones;
    std::vector<engine::Vec2> cannonSpots;
    std::vector<engine::Vec2> cannonRail;
    std::vector<engine::Vec2> group_buffPoint;
    std::optional<LayoutBoss> boss;
    static constexpr const char* kDestroyCollidersName = "DestroyColliders";

    // "layouts/normal/<n>" or "layouts/endless/<n>", n from 1.
    static std::string PathFor(bool endless, int n);

    // Parses layout text; file names the source in errors. Samples may be missing only for authoring sources.
    // On failure returns nullopt and sets error to "<file>: <field>: <problem>".
    static std::optional<LevelLayout> Parse(std::string_view text, const std::string& file, std::string& error,
                                            bool requireSamples = true);
    // Reads an asset through engine::Assets and checks it lies within kPlayReach; failures are logged with file and
    // field.
    static std::optional<LevelLayout> Load(const std::string& assetPath);

    std::string ToJson() const;

    // Every sample point, cannon spot, rail point, buff place and boss mark lies within the field; otherwise names
    // the first offender in why.
    // With reach > 1, within the field widened that many times (what Load asks of the layouts the game plays).
    bool FitsField(std::string& why, float reach = 1) const;

    // The segment the cannon slides along in the dragged-cannon modes: at the rail's middle height, from -reach to
    // reach, where reach is the rail's largest |x| (the shooter clamps the base so). False without a rail.
    bool CannonSlide(engine::Vec2& from, engine::Vec2& to) const;

    // Creates the layout's objects under parent: per track an object "CurveCreator" with its component, its drawn
    // road and shadow, and its end hole (with EndControl where asked); then the bridge and zone triggers with their
    // furniture components, the marker objects and a boss's "DestroyColliders" boxes (on BossLayer). Returns the
    // root object "Layout".
    engine::GameObject* Build(engine::Transform* parent) const;

    // The physics layer of the boss, its bullets, their "DestroyColliders" and the cannon's "TriggerPlayer": it meets
    // itself and the shots ("ThrowBall"), nothing else.
    static int BossLayer();
};
