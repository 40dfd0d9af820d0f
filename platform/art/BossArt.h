#pragma once
// The bosses of the boss levels, drawn in code, one look per boss (0 a horned violet slime king, 1 a mossy stone
// golem, 2 a fire bat), each built from parts that BossPose moves to play the boss's animations: "daiji" (idle
// hover), "fashe" (firing: a squash, the mouth opening and the muzzle flash) and "siwang" (death: it shakes, spins
// and shrinks away). Also the bullet ("boss_bullet"), the muzzle flash ("boss_flash") and the explosion's flash
// ("boss_boom"). The health bar is the interface's.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BossArt {
public:
    static constexpr int kLooks = 3;
    static constexpr float kPixelsPerUnit = 100;
    // Where the mouth (and the muzzle) is, world units below the boss's centre.
    static constexpr float kMouthY = -0.72f;
    static constexpr float kBulletRadius = 0.28f;

    enum class Part { Shadow, Body, Mouth, Deco };
    static constexpr int kParts = 4;

    // "boss_<look>_<part>"; the shared ones "boss_shadow", "boss_bullet", "boss_flash", "boss_boom".
    static std::string SpriteName(int look, Part part);
    static constexpr const char* kBullet = "boss_bullet";
    static constexpr const char* kFlash = "boss_flash";
    static constexpr const char* kBoom = "boss_boom";
    // The skeleton every look plays: "daiji", "fashe", "siwang" and the skins "boss_0" .. "boss_2".
    static std::shared_ptr<const engine::SkeletonData> Skeleton();
    static std::string SkinName(int look) { return "boss_" + std::to_string(look); }
    // The look of the boss of a level (by its level number), cycling through the looks.
    static int LookFor(int levelNumber);

    static engine::Bitmap PartBitmap(int look, Part part);
    static engine::Bitmap SharedBitmap(const char* name);
    static bool Register();
    // The boss's picture under parent: a SkeletonAnimation playing "daiji", its parts and their BossPose; drawn
    // from order upwards.
    static engine::GameObject* Build(engine::Transform* parent, int look, int order);
    // The bullet's picture on go (a glowing orb).
    static void AddBullet(engine::GameObject* go, int order);
    // The explosion under parent: a white flash that swells and fades, and bursts of sparks (activate to play).
    static engine::GameObject* BuildBoom(engine::Transform* parent, int order);
    static constexpr float kBoomSeconds = 0.9f;
};
