#pragma once
// The play field's short effects, drawn in code: white sprites tinted per colour ("eff_spark" a four-point sparkle,
// "eff_shard" a lit shard, "eff_glow" a soft glow, "eff_ring" a thin ring), and the builders that put them together:
// the destruction burst of a marble colour, a shot's fading trail, the contact pop, the combo orb that flies to the
// cannon.
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class EffectArt {
public:
    static constexpr int kColours = 7;
    static constexpr float kPixelsPerUnit = 100;
    static constexpr float kBurstSeconds = 0.5f;
    // Sides of the square pictures.
    static constexpr int kSparkPixels = 64, kShardPixels = 48, kGlowPixels = 64, kRingPixels = 96;

    // The ordinary marble colours 0..6 (blue, green, yellow, red, white, pink, purple); others are white.
    static engine::Color MarbleColour(int colour);

    static engine::Bitmap Spark();
    static engine::Bitmap Shard();
    static engine::Bitmap Glow();
    static engine::Bitmap Ring();
    static bool Register();

    // An inactive child of parent that bursts sparkles and shards of the colour when activated, over ~0.5 s.
    static engine::GameObject* BuildBurst(engine::Transform* parent, int colour, int order);
    // An inactive child that leaves a fading tail of the colour behind a moving parent.
    static engine::GameObject* BuildTrail(engine::Transform* parent, int colour, int order);
    // The contact effect where a shot meets the chain: a white ring that pops out and fades over `seconds`; the
    // effect's own object keeps the scale its user gives it.
    static engine::GameObject* BuildContact(engine::Transform* parent, int order, float seconds);
    // A glowing orb with a sparkling tail (the combo reward flying to the cannon).
    static engine::GameObject* BuildComboOrb(engine::Transform* parent, int order);
};
