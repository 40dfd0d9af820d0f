/*
 * Keeps an overlay callback registered with the current render system and fills the draw list when
 * that callback runs. Canvases are walked in draw order; for each node, the walk's clip index is
 * turned into a draw-list clip id before the node's enabled graphics populate the shared context.
 * The debug interface is added after the canvases.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/DebugGUI.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

UiRenderer::UiRenderer() { EnsureOverlay(); }

UiRenderer::~UiRenderer() {
    // The render system may already be gone when the engine tears its systems down.
    if (registered_ && RenderSystem::instance() == registered_) registered_->RemoveOverlay(overlay_);
}

void UiRenderer::EnsureOverlay() {
    RenderSystem* rs = RenderSystem::instance();
    // Registration happens only when the instance pointer changes, so calling this repeatedly does
    // not stack up overlays.
    if (rs == registered_) return;
    registered_ = rs;
    if (rs) overlay_ = rs->AddOverlay([](DrawList& list, int w, int h) { Draw(list, w, h); });
}

void UiRenderer::EndFrame() { DebugGUI::EndFrame(); }

namespace {
// A frame just outside the focused control, over what it draws.
void DrawFocus(UiDrawContext& ctx, const UiNode& n) {
    constexpr float kWidth = 5, kGap = 3;
    const Color colour = Color::rgba8(255, 236, 90);
    // Grows the rect by 8 units per side: a 100 x 40 control gets a 116 x 56 frame, leaving a gap
    // of 3 inside the 5-wide bars.
    const Rect r{n.rect.x - kGap - kWidth, n.rect.y - kGap - kWidth, n.rect.w + 2 * (kGap + kWidth),
                 n.rect.h + 2 * (kGap + kWidth)};
    const Rect uv{0, 0, 1, 1};
    ctx.AddQuad(0, {r.x, r.y, r.w, kWidth}, uv, colour, "focus");
    ctx.AddQuad(0, {r.x, r.y + r.h - kWidth, r.w, kWidth}, uv, colour, "focus");
    // The side bars stop short of the top and bottom ones, so corners are not drawn twice: a
    // 56-high frame has 46-high sides.
    ctx.AddQuad(0, {r.x, r.y + kWidth, kWidth, r.h - 2 * kWidth}, uv, colour, "focus");
    ctx.AddQuad(0, {r.x + r.w - kWidth, r.y + kWidth, kWidth, r.h - 2 * kWidth}, uv, colour, "focus");
}
}  // namespace

void UiRenderer::Draw(DrawList& list, int widthPx, int heightPx) {
    RenderSystem* rs = RenderSystem::instance();
    UiDrawContext ctx{list, rs ? &rs->backend() : nullptr};
    std::vector<Rect> clips;
    // Maps the walk's clip index to its draw-list id, with -1 for a clip not yet added. Clips join
    // the list on first use and are then shared by later nodes.
    std::vector<int> listClips;
    const EventSystem* events = EventSystem::current();
    const GameObject* focus = events ? events->focused() : nullptr;
    for (Canvas* canvas : Canvas::DrawOrder()) {
        ctx.scaleFactor = canvas->scaleFactor();
        ctx.order = canvas->sortingOrder;
        // Clip indices belong to one canvas's walk, so both vectors are emptied together; a
        // leftover id would clip this canvas by the previous one's rect.
        clips.clear();
        listClips.clear();
        CanvasWalker::Walk(canvas, clips, [&](const UiNode& n) {
            if (n.clip >= 0) {
                const Rect& c = clips[static_cast<std::size_t>(n.clip)];
                // An empty clip hides the node entirely, including its focus frame.
                if (c.w <= 0 || c.h <= 0) return;
                while (listClips.size() < clips.size()) listClips.push_back(-1);
                int& id = listClips[static_cast<std::size_t>(n.clip)];
                if (id < 0) id = list.AddClip(c);
                ctx.clip = id;
            } else {
                ctx.clip = -1;
            }
            ctx.node = &n;
            n.go->ForEachComponent<Graphic>([&ctx](Graphic* g) {
                if (g->isActiveAndEnabled()) g->Populate(ctx);
            });
            if (n.go == focus) DrawFocus(ctx, n);
        });
    }
    DebugGUI::Draw(list, widthPx, heightPx);
}

}  // namespace engine
