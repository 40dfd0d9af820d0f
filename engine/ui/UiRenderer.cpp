/*
 * Keeps an overlay registered with the current render system and, when it is drawn, turns the
 * canvases into draw list items. EnsureOverlay runs again on input and frame updates, so a render
 * system added later is still picked up. Draw walks each canvas, hands its active graphics one
 * shared context, and adds the debug GUI last.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/DebugGUI.h"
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
    if (rs == registered_) return;
    registered_ = rs;
    if (rs) overlay_ = rs->AddOverlay([](DrawList& list, int w, int h) { Draw(list, w, h); });
}

void UiRenderer::EndFrame() { DebugGUI::EndFrame(); }

void UiRenderer::Draw(DrawList& list, int widthPx, int heightPx) {
    RenderSystem* rs = RenderSystem::instance();
    UiDrawContext ctx{list, rs ? &rs->backend() : nullptr};
    std::vector<Rect> clips;
    std::vector<int> listClips;
    for (Canvas* canvas : Canvas::DrawOrder()) {
        ctx.scaleFactor = canvas->scaleFactor();
        ctx.order = canvas->sortingOrder;
        clips.clear();
        // Clip indices start over with each canvas, so ids kept from the previous one would select
        // the wrong rects.
        listClips.clear();
        CanvasWalker::Walk(canvas, clips, [&](const UiNode& n) {
            if (n.clip >= 0) {
                const Rect& c = clips[static_cast<std::size_t>(n.clip)];
                // Nothing inside an empty clip can show, so its graphics are not populated.
                if (c.w <= 0 || c.h <= 0) return;
                while (listClips.size() < clips.size()) listClips.push_back(-1);
                int& id = listClips[static_cast<std::size_t>(n.clip)];
                // -1 means not yet in the draw list: the first node using a clip adds it, later
                // ones reuse the id.
                if (id < 0) id = list.AddClip(c);
                ctx.clip = id;
            } else {
                ctx.clip = -1;
            }
            ctx.node = &n;
            n.go->ForEachComponent<Graphic>([&ctx](Graphic* g) {
                if (g->isActiveAndEnabled()) g->Populate(ctx);
            });
        });
    }
    DebugGUI::Draw(list, widthPx, heightPx);
}

}  // namespace engine
