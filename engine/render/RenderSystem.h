#pragma once
// Draws the frame: clears with the main camera's background, collects every active enabled renderer into one draw
// list (culled to the window), lets the overlay producers (interface canvases) add screen-space items, sorts,
// submits in batches and presents. The back end, text rasterizer and image loader are headless until a platform
// installs its own. Destroy the engine before the platform whose back end is installed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class RenderSystem : public EngineSystem {
public:
    using Overlay = std::function<void(DrawList& list, int widthPx, int heightPx)>;

    RenderSystem();
    ~RenderSystem() override;

    // The render system of the running engine (null without one).
    static RenderSystem* instance();

    // Null restores the headless part. Textures made by Sprites move to a new back end; the text cache is emptied.
    void Install(RenderBackend* backend, TextRasterizer* text, ImageLoader* images);
    RenderBackend& backend() { return *backend_; }
    TextRasterizer& text() { return *text_; }
    ImageLoader& images() { return *images_; }
    TextCache& textCache() { return *textCache_; }

    int outputWidth() const;
    int outputHeight() const;

    // Overlay producers run after the world items are collected, in the order added.
    Event<DrawList&, int, int>::Id AddOverlay(Overlay fn) { return overlays_.Add(std::move(fn)); }
    void RemoveOverlay(Event<DrawList&, int, int>::Id id) { overlays_.Remove(id); }

    void Render() override;
    // On a back end that draws no pixels the list can be built only for the frames someone reads it: with
    // drawOnRequest set, Render builds it only after RequestDraw (for that one frame) and leaves it empty otherwise.
    // A back end that draws pixels builds it every frame whatever is set. Nothing the game simulates may depend on
    // the list having been built.
    void SetDrawOnRequest(bool on) { drawOnRequest_ = on; }
    bool drawOnRequest() const { return drawOnRequest_; }
    void RequestDraw() { drawRequested_ = true; }
    // The list drawn last, sorted (names and positions as drawn, for the autoplayer and tests).
    const DrawList& lastDrawList() const { return list_; }
    // What the last Render cost, in seconds: building the list (renderers, overlays, sort) and drawing it (submit
    // and present, the back end's rasterisation). For benchmarks and frame-time read-outs.
    struct Cost {
        double build = 0;
        double draw = 0;
    };
    const Cost& lastCost() const { return cost_; }
    // A back end that draws pixels is given a frame only when it draws something else than the one before (a
    // screen where nothing moves is not drawn again). Invalidate: the next frame is drawn all the same (the window
    // lost its pixels: exposed, restored, resized).
    void Invalidate() { invalidated_ = true; }
    // Frames built but not drawn because they drew what the one before did.
    long framesUnchanged() const { return unchanged_; }
    // The main camera's mapping in that frame (a default view when no camera drew).
    const RenderView& lastView() const { return view_; }
    // Draws the last list again and reads it back; false where nothing is drawn (headless).
    bool Capture(Bitmap& out);
    // Capture written as PNG; false (and a logged error) where that fails.
    bool SaveScreenshot(const std::string& path);

private:
    std::unique_ptr<RenderBackend> headlessBackend_;
    std::unique_ptr<TextRasterizer> headlessText_;
    std::unique_ptr<ImageLoader> headlessImages_;
    RenderBackend* backend_;
    TextRasterizer* text_;
    ImageLoader* images_;
    std::unique_ptr<TextCache> textCache_;
    Event<DrawList&, int, int> overlays_;
    DrawList list_;
    RenderView view_;
    Color clear_ = Color::black();
    Cost cost_;
    bool drawOnRequest_ = false;
    bool drawRequested_ = false;
    // The frame on the screen.
    DrawList::Drawing shown_;
    int shownW_ = 0, shownH_ = 0;
    Color shownClear_;
    bool invalidated_ = true;
    long unchanged_ = 0;
};

}  // namespace engine
