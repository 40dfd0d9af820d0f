/*
 * Walks one draw root depth first, handing the visitor a node per object with its rect, screen
 * transform, clip index and accumulated group effect. Walk resolves the root's layout and groups
 * in full; below it, Walker copies the parent's node and adjusts the copy for each child. Clip
 * rects are appended to the caller's vector and nodes refer to them by index, which stays valid
 * when the vector grows.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Tests in the element's local space, so a rotated rect is hit by its real shape. A near-zero
// determinant, such as a scale of 0 on one axis, leaves no usable inverse and counts as a miss.
bool UiNode::Contains(Vec2 screenPx) const {
    if (std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c) < 1e-12f) return false;
    return rect.contains(toScreen.inverse().apply(Vec3{screenPx}).xy());
}

namespace {

// Axis-aligned box around the transformed corners. A rotated clipper therefore clips to its
// bounding box: a 100x100 square turned 45 degrees clips to about 141x141.
Rect Bounds(const UiNode& n) {
    const Rect& r = n.rect;
    Vec2 c[4] = {n.ScreenCorner({r.x, r.y}), n.ScreenCorner({r.x + r.w, r.y}), n.ScreenCorner({r.x + r.w, r.y + r.h}),
                 n.ScreenCorner({r.x, r.y + r.h})};
    float x0 = c[0].x, y0 = c[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Disjoint rects give a zero size, not a negative one: spans 0..10 and 20..30 yield x 20 and width
// 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Top-down counterpart of CanvasGroup::Combined: a group that ignores its parents overwrites the
// inherited values, where Combined stops climbing.
void ApplyGroup(const GameObject* go, UiNode& n) {
    auto* g = go->GetComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled()) return;
    if (g->ignoreParentGroups) {
        n.alpha = g->alpha;
        n.blocksRaycasts = g->blocksRaycasts;
    } else {
        n.alpha *= g->alpha;
        n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
    }
}

struct Walker {
    std::vector<Rect>& clips;
    const std::function<void(const UiNode&)>& visit;
    int depth = 0;

    void Visit(UiNode& n) {
        // Counts nodes in visit order, not nesting level: the root gets 0, and a later sibling
        // gets a higher number than everything inside an earlier one.
        n.depth = depth++;
        visit(n);
        // The clipping element itself stays under its parent's clip; only its children get the new
        // one.
        int childClip = n.clip;
        if (CanvasWalker::ClipsChildren(n.go)) {
            Rect r = Bounds(n);
            // Nested clippers narrow each other, so testing a node's one clip rect covers those
            // above it too.
            if (n.clip >= 0) r = Intersect(r, clips[static_cast<std::size_t>(n.clip)]);
            clips.push_back(r);
            childClip = static_cast<int>(clips.size()) - 1;
        }
        // By index, with the size read each time: a visitor must not reorder children, but if one does the walk stays
        // in bounds, and no copy of the list is made per widget and frame.
        const std::vector<Transform*>& children = n.go->transform()->children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            GameObject* go = children[i]->gameObject();
            if (!go->activeSelf() || go->destroyPending()) continue;
            // Such a canvas is a draw root of its own and would otherwise be visited twice.
            if (auto* c = go->GetComponent<Canvas>(); c && c->overrideSorting && c->isActiveAndEnabled()) continue;
            UiNode child = n;
            child.go = go;
            child.clip = childClip;
            Affine2D local;
            RectTransform::Place(go, n.rect, child.rect, local);
            child.toScreen = n.toScreen * local;
            ApplyGroup(go, child);
            Visit(child);
        }
    }
};

}  // namespace

// A viewport is recognised on the scroll view's own object or on a direct child of it.
bool CanvasWalker::ClipsChildren(const GameObject* go) {
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) return true;
    auto viewsHere = [go](const GameObject* owner) {
        auto* s = owner->GetComponent<ScrollRect>();
        return s && s->isActiveAndEnabled() && s->viewRect() && s->viewRect()->gameObject() == go;
    };
    if (viewsHere(go)) return true;
    const Transform* p = go->transform()->parent();
    return p && viewsHere(p->gameObject());
}

void CanvasWalker::Walk(Canvas* root, std::vector<Rect>& clips, const std::function<void(const UiNode&)>& visit) {
    GameObject* go = root->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    UiNode n;
    n.go = go;
    n.canvas = root;
    // The root may be a nested canvas with overrideSorting, so the layout and groups above it have
    // to be taken in here.
    RectTransform::Resolve(go, n.rect, n.toScreen);
    CanvasGroup::Effect e = CanvasGroup::Combined(go);
    n.alpha = e.alpha;
    n.blocksRaycasts = e.blocksRaycasts;
    Walker w{clips, visit};
    w.Visit(n);
}

}  // namespace engine
