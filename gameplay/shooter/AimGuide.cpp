/*
 * Decides each frame whether the guide shows, from the shooter's key-aim flag and the sight line's
 * state, then casts a ray along its own up axis and stretches the sprite to the hit.
 */
#include "gameplay/shooter/AimGuide.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/LineSightControl.h"

void AimGuide::Update() {
    const ControlOfPl* cop = shooter.get();
    const LineSightControl* line = LineSightControl::instance.get();
    shown_ = cop && cop->keyAimInUse && !(line && line->shown());
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (sr) {
        sr->setEnabled(shown_);
        sr->color.a = kAlpha;
    }
    if (!shown_) return;
    const engine::Vec3 at = transform()->position();
    const auto hit = engine::Physics2D::Raycast({at.x, at.y}, transform()->up(), engine::Physics2D::kInfinity, layMask);
    const float length = hit ? hit.distance : kOpenLength;
    const engine::Vec3 s = transform()->localScale();
    // Scale is wanted length over sprite length: twice kSpriteLength gives 2.
    transform()->setLocalScale({s.x, length / LineSightControl::kSpriteLength, 1});
}
