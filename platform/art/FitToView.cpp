/*
 * Rescales and recentres a sprite on the main camera after each frame's updates, so it follows
 * camera movement and window changes.
 */
#include "platform/art/FitToView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

engine::Vec2 FitToView::ScaleFor(Mode mode, engine::Vec2 art, engine::Vec2 view) {
    if (art.x <= 0 || art.y <= 0) return {1, 1};
    const engine::Vec2 k{view.x / art.x, view.y / art.y};
    if (mode == Mode::Stretch) return k;
    // The larger ratio covers both axes: art 20 x 10 in a view 16 x 10 gives 0.8 and 1, so 1.
    const float s = std::max(k.x, k.y);
    return {s, s};
}

void FitToView::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!cam || !sr || !sr->sprite || cam->pixelHeight() <= 0) return;
    const float h = 2 * cam->orthographicSize;
    const engine::Vec2 scale = ScaleFor(mode, sr->sprite->worldSize(), {h * cam->aspect(), h});
    transform()->setLocalScale({scale.x, scale.y, 1});
    const engine::Vec3 at = cam->transform()->position();
    // Keeps its own z.
    transform()->setPosition({at.x, at.y, transform()->position().z});
}
