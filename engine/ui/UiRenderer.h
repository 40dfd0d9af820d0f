#pragma once
// Draws the interface: registers an overlay with the render system that adds every canvas (in draw order) and
// then the debug overlay as screen-space items, clipped where scroll views and masks clip.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"

namespace engine {

class RenderSystem;

class UiRenderer : public EngineSystem {
public:
    UiRenderer();
    ~UiRenderer() override;

    // Registers the overlay once a render system exists (it may be added after this).
    void DeliverInput() override { EnsureOverlay(); }
    void FrameUpdate() override { EnsureOverlay(); }
    void EndFrame() override;

    // Adds the interface's items for a window of w x h pixels.
    static void Draw(DrawList& list, int widthPx, int heightPx);

private:
    void EnsureOverlay();
    RenderSystem* registered_ = nullptr;
    Event<DrawList&, int, int>::Id overlay_ = 0;
};

}  // namespace engine
