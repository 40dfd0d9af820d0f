#pragma once
// The shot templates the cannon loads: the ordinary shot and the special kinds (multicolour, piercing, bomb, super
// bomb, lightning, dye, colour-clearing), each a marble with its shot component set for the kind; the covering
// breaker an inserted shot carries; and the contact effect. Each kind draws by its sprite name; the pictures come
// from the art layer (art loaded first under a name is kept).
#include <string>

#include "engine/core/Engine.h"

struct LevelTemplates;

class ShotPrefab {
public:
    enum class Kind { Ordinary, Multi, Piercing, Bomb, SuperBomb, Lightning, Dye, ColourClearing };

    // The beam of the lightning shot: from the shot along its up axis.
    static constexpr float kBeamLength = 24;
    static constexpr float kBeamWidth = 0.8f;
    static constexpr float kBeamSeconds = 0.6f;
    // The breaker reaches the touching neighbours of the marble it rides (0.72 apart).
    static constexpr float kBreakerRadius = 0.45f;
    static constexpr float kContactEffectSeconds = 0.4f;

    // The colour code a kind is loaded with (the ordinary shot takes its colour from the cannon).
    static int CodeOf(Kind kind);
    // "shot_<kind>"; the lightning beam is "shot_beam", the contact effect "shot_contact".
    static std::string SpriteName(Kind kind);
    static constexpr const char* kBeamName = "shot_beam";
    static constexpr const char* kContactName = "shot_contact";
    // The shooter's destroyer marble.
    static constexpr const char* kDestroyerName = "shot_destroyer";
    static std::string BeamFrameName(int frame);  // "shot_beam_<frame>", the beam's flicker

    // A shot template of the kind, idle until the cannon fires it; effCollider is its contact effect.
    static engine::Prefab Create(Kind kind, engine::Prefab effCollider);
    static engine::Prefab CoveringBreaker();
    static engine::Prefab ContactEffect();
    // The level controller's shot templates, breaker and contact effect.
    static void SetShotTemplates(LevelTemplates& hud);

    // Registers the special shots' sprites that are missing; false without a render system.
    static bool RegisterArt();
};
