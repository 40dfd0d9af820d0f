/*
 * Moves a content rect inside a view rect by dragging, wheel steps and coasting. These movements
 * go through SetContentPosition, which holds the switched-off axes still and raises
 * onValueChanged, and are then corrected by ClampOffset, which compares the two boxes that
 * GetBounds brings into the view's space. A drag moves nothing until OnBeginDrag has stored its
 * start points and set dragging_. LateUpdate measures velocity from the content's travel during a
 * drag and spends it once the drag is over.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A determinant near zero means the matrix flattens the plane (a scale of 0, for example) and has
// no usable inverse.
bool Flat(const Affine2D& m) { return std::fabs(m.a * m.d - m.b * m.c) < 1e-12f; }
float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::GetBounds(Bounds& c, Bounds& v) const {
    RectTransform* view = viewRect();
    RectTransform* cont = content.get();
    if (!view || !cont) return false;
    Rect vr, cr;
    Affine2D vm, cm;
    RectTransform::Resolve(view->gameObject(), vr, vm);
    RectTransform::Resolve(cont->gameObject(), cr, cm);
    // On failure ClampOffset and normalizedPosition return their untouched default vectors and
    // SetNormalizedPosition does nothing.
    if (Flat(vm)) return false;
    v = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
    Affine2D toView = vm.inverse() * cm;
    Vec2 corners[4] = {{cr.x, cr.y}, {cr.x + cr.w, cr.y}, {cr.x + cr.w, cr.y + cr.h}, {cr.x, cr.y + cr.h}};
    c.min = c.max = toView.apply(Vec3{corners[0]}).xy();
    // A rotated content can have its extremes at any corner, so the box is grown over all four.
    for (const Vec2& p : corners) {
        Vec2 q = toView.apply(Vec3{p}).xy();
        c.min = {std::min(c.min.x, q.x), std::min(c.min.y, q.y)};
        c.max = {std::max(c.max.x, q.x), std::max(c.max.y, q.y)};
    }
    return true;
}

Vec2 ScrollRect::ClampOffset() const {
    Bounds c, v;
    Vec2 off;
    if (movementType != MovementType::Clamped || !GetBounds(c, v)) return off;
    Vec2 pivot = content->pivot;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        float cmin = Axis(c.min, a), cmax = Axis(c.max, a), vmin = Axis(v.min, a), vmax = Axis(v.max, a);
        // Content smaller than the view counts as view-sized about its pivot, so it rests where it is anchored.
        float excess = (vmax - vmin) - (cmax - cmin);
        // View 0..100, content 60..100, pivot 1: excess is 60, cmin becomes 0 and cmax stays 100,
        // so no move is asked for.
        if (excess > 0) {
            cmin -= excess * Axis(pivot, a);
            cmax += excess * (1 - Axis(pivot, a));
        }
        // The content now spans at least the view, so a gap can open at one end only. View 0..100
        // with content 20..220 gives -20; content -150..50 gives +50.
        if (cmin > vmin)
            Axis(off, a) = vmin - cmin;
        else if (cmax < vmax)
            Axis(off, a) = vmax - cmax;
    }
    return off;
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds c, v;
    Vec2 out;
    if (!GetBounds(c, v)) return out;
    for (int a = 0; a < 2; ++a) {
        float hidden = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
        // View 0..100 and content -50..250 hide 200, so the position is 50 / 200 = 0.25. Content
        // that fits reports 0.
        Axis(out, a) = hidden > 0 ? (Axis(v.min, a) - Axis(c.min, a)) / hidden : 0;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    Bounds c, v;
    if (!GetBounds(c, v)) return;
    Vec2 pos = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        float hidden = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
        if (hidden <= 0) continue;
        // The inverse of normalizedPosition: 0.25 of 200 hidden units puts the content's lower
        // edge 50 below the view's.
        float wantMin = Axis(v.min, a) - Mathf::Clamp01(Axis(n, a)) * hidden;
        Axis(pos, a) += wantMin - Axis(c.min, a);
    }
    // Otherwise LateUpdate would coast away from the position just set.
    velocity = {};
    SetContentPosition(pos);
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    // Listeners hear of real moves only, and after the new position is stored.
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

bool ScrollRect::PointerInView(Vec2 screenPx, Vec2& local) const {
    RectTransform* view = viewRect();
    return view && view->ScreenToLocal(screenPx, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == 0) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // Starting from the press position makes the travel before the drag began count in the first
    // OnDrag.
    if (e.button != 0 || !content || !PointerInView(e.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vec2 local;
    if (!dragging_ || e.button != 0 || !content || !PointerInView(e.position, local)) return;
    // Computed from the start of the drag rather than added up per event, so clamping causes no
    // drift between pointer and content.
    SetContentPosition(contentStart_ + (local - pointerStart_));
    Vec2 off = ClampOffset();
    if (off != Vec2{}) SetContentPosition(content->anchoredPosition + off);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    // A wheel step during a drag would be overwritten by the next OnDrag, which works from
    // contentStart_.
    if (!content || dragging_) return;
    // Content moves against the wheel: a step away from the player shows what lies above.
    const Vec2 step{horizontal ? -e.scrollDelta.x * kWheelStep : 0, vertical ? -e.scrollDelta.y * kWheelStep : 0};
    if (step == Vec2{}) return;
    velocity = {};
    SetContentPosition(content->anchoredPosition + step);
    Vec2 off = ClampOffset();
    if (off != Vec2{}) SetContentPosition(content->anchoredPosition + off);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == 0) dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    // Makes the first LateUpdate after re-enabling only record a position, not derive a speed from
    // an old one.
    hasPrev_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    if (!dragging_ && dt > 0) {
        Vec2 off = ClampOffset();
        Vec2 pos = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(velocity, a);
            if (Axis(off, a) != 0) {
                // No elasticity: content pushed past an end snaps back and stops.
                Axis(pos, a) += Axis(off, a);
                v = 0;
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second however many frames that took. It never reaches
                // zero by itself, hence the cutoff below.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(pos, a) += v * dt;
            } else {
                v = 0;
            }
        }
        SetContentPosition(pos);
        // The coasting step may have overshot an end, so clamp again and stop just the axis that
        // hit it.
        Vec2 after = ClampOffset();
        if (after != Vec2{}) {
            SetContentPosition(c->anchoredPosition + after);
            if (after.x != 0) velocity.x = 0;
            if (after.y != 0) velocity.y = 0;
        }
    }
    // Blends towards the latest speed, by about 0.17 at 60 frames a second and fully from 0.1 s
    // up, so one jerky frame does not decide the release speed.
    if (dragging_ && inertia && hasPrev_ && dt > 0) {
        Vec2 now = (c->anchoredPosition - prevPosition_) / dt;
        velocity = Vec2::lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    // Recorded outside drags too, so the first dragged frame is measured against the frame before
    // it.
    prevPosition_ = c->anchoredPosition;
    hasPrev_ = true;
}

}  // namespace engine
