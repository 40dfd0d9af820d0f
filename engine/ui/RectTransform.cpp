/*
 * Computes where elements sit on screen, keeping no cached layout. Resolve climbs from an object
 * to its topmost canvas, then walks back down, using Place at each level to turn the parent's rect
 * into the child's rect and local matrix. The queries for rects, corners, hit tests and
 * conversions go through Resolve, so each one costs a walk up the hierarchy and sees the current
 * anchors and transforms.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Moves the lower-left edges and keeps the upper-right ones. With size 100, pivot 0.5 and position
// 0, changing -50 to -30 gives size 80 and position 10, so the far edge stays at 50.
void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    setOffsetMin({left, bottom});
    setOffsetMax({-right, -top});
}

void RectTransform::Place(const GameObject* go, const Rect& parentRect, Rect& rect, Affine2D& local) {
    const Pose& pose = go->transform()->localPose();
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) {
        rect = parentRect;
        local = Affine2D::TRS(pose.position, pose.euler.z, pose.scale);
        return;
    }
    float w = (rt->anchorMax.x - rt->anchorMin.x) * parentRect.w + rt->sizeDelta.x;
    float h = (rt->anchorMax.y - rt->anchorMin.y) * parentRect.h + rt->sizeDelta.y;
    float refX = parentRect.x + Mathf::LerpUnclamped(rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x) * parentRect.w;
    float refY = parentRect.y + Mathf::LerpUnclamped(rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y) * parentRect.h;
    Vec3 at{refX + rt->anchoredPosition.x + pose.position.x, refY + rt->anchoredPosition.y + pose.position.y,
            pose.position.z};
    // rect may be the same object as parentRect, as it is in Resolve, so parentRect must not be
    // read after this write.
    rect = {-rt->pivot.x * w, -rt->pivot.y * h, w, h};
    local = Affine2D::TRS(at, pose.euler.z, pose.scale);
}

void RectTransform::Resolve(const GameObject* go, Rect& rect, Affine2D& toScreen) {
    std::vector<const GameObject*> chain;
    std::size_t top = 0;
    bool hasCanvas = false;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        chain.push_back(t->gameObject());
        // Later hits overwrite earlier ones, so nested canvases are placed like ordinary elements
        // and the outermost sets the scale.
        if (t->gameObject()->GetComponent<Canvas>()) {
            top = chain.size() - 1;
            hasCanvas = true;
        }
    }
    Vec2 screen = Canvas::screenSize();
    float scale = 1;
    if (hasCanvas) {
        scale = chain[top]->GetComponent<Canvas>()->scaleFactor();
    } else {
        top = chain.size();  // outside any canvas: the root object is placed in a pixel-sized screen rect
    }
    rect = {0, 0, screen.x / scale, screen.y / scale};
    // Flips y: at scale 2 on a 1000 pixel high screen, canvas height 500 maps to window y 0.
    toScreen = Affine2D{scale, 0, 0, -scale, 0, screen.y, 0};
    // Runs from parent to child and skips the canvas itself, which keeps the full rect.
    for (std::size_t i = top; i-- > 0;) {
        Affine2D local;
        Place(chain[i], rect, rect, local);
        toScreen = toScreen * local;
    }
}

Rect RectTransform::rect() const {
    Rect r;
    Affine2D m;
    Resolve(gameObject(), r, m);
    return r;
}

Affine2D RectTransform::localToScreen() const {
    Rect r;
    Affine2D m;
    Resolve(gameObject(), r, m);
    return m;
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    Rect r;
    Affine2D m;
    Resolve(gameObject(), r, m);
    out[0] = m.apply({r.x, r.y + r.h}).xy();
    out[1] = m.apply({r.x + r.w, r.y + r.h}).xy();
    out[2] = m.apply({r.x + r.w, r.y}).xy();
    out[3] = m.apply({r.x, r.y}).xy();
}

Rect RectTransform::worldRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenToLocal(Vec2 screenPx, Vec2& local) const {
    Affine2D m = localToScreen();
    // A near-zero determinant, for example from a scale of 0, has no usable inverse; local is then
    // left untouched.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.inverse().apply(Vec3{screenPx}).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPx) const {
    Rect r;
    Affine2D m;
    Resolve(gameObject(), r, m);
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    // Testing in own space respects rotation, where worldRect would also take in the empty corners
    // around a turned element.
    return r.contains(m.inverse().apply(Vec3{screenPx}).xy());
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent ? parent->transform() : nullptr);
    return go->AddComponent<RectTransform>();
}

}  // namespace engine
