#pragma once
// The cannon's three skins (0 a bronze frog turret, 1 a jade stone idol, 2 a steel-and-gold mech), each built from
// parts that CannonPose moves to play the cannon's animations: "fashe" (recoil and muzzle flash), "daiji" (idle
// breathing), "huanqiu" (swap: a quick spin and bounce) and "xuanzhuan" (stunned: a dizzy wobble with stars).
// The head's +X axis is the barrel; the next marble shows in the socket on the body, the loaded one at the muzzle.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CannonArt {
public:
    static constexpr int kSkins = 3;
    static constexpr float kPixelsPerUnit = 120;

    enum class Part { Shadow, Base, Barrel, Body, Deco, Flash, Stars };
    static constexpr int kParts = 7;

    // "cannon_<skin>_<part>"; the flash and the stars are shared by every skin ("cannon_flash", "cannon_stars").
    static std::string SpriteName(int skin, Part part);
    // The skeleton every skin plays: the four animations and the skins "paotai_0" .. "paotai_2".
    static std::shared_ptr<const engine::SkeletonData> Skeleton();
    static std::string SkinName(int skin) { return "paotai_" + std::to_string(skin); }

    // A square picture centred on the head, so parts sit right with the default centred pivot.
    static engine::Bitmap PartBitmap(int skin, Part part);
    // The side of a part's square picture.
    static int PartPixels(Part part);
    // Registers every part sprite (kept if art of the name was loaded first).
    static bool Register();
    // The skin object under parent: its SkeletonAnimation playing "daiji", its parts and their CannonPose. Parts
    // draw from order upwards (the shadow one below it).
    static engine::GameObject* Build(engine::Transform* parent, int skin, int order);
};
