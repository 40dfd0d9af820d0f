/*
 * Stretches the aiming sprite along its own up axis in each frame it is shown, so that it ends at
 * the first collider layMask lets through.
 */
#include "gameplay/shooter/LineSightControl.h"

#include "data/LevelRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

static const engine::JoinReset joinReset("LineSightControl", &LineSightControl::ResetForTests);

engine::Handle<LineSightControl> LineSightControl::instance;

void LineSightControl::Awake() { instance = this; }

void LineSightControl::OnDestroy() {
    // A line destroyed after a newer one has registered must not wipe out the newer one's entry.
    if (instance.get() == this) instance = {};
}

void LineSightControl::Start() {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = kSortingOrder;
    ShowLine(LevelRequest::prop_select[3]);
}

void LineSightControl::ShowLine(bool isShow) {
    shown_ = isShow;
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->setEnabled(isShow);
}

void LineSightControl::Update() {
    if (!shown_) return;
    const engine::Vec3 at = transform()->position();
    const auto hit = engine::Physics2D::Raycast({at.x, at.y}, transform()->up(), engine::Physics2D::kInfinity, layMask);
    if (!hit) return;
    const engine::Vec3 s = transform()->localScale();
    // A hit 11.2 units away gives a y scale of 11.2 / 5.6 = 2; without a hit the last length
    // stays.
    transform()->setLocalScale({s.x, hit.distance / kSpriteLength, 1});
}
