/*
 * Builds one sorted draw list per frame from the world renderers and the overlays, then hands it
 * to whichever back end is installed. The headless parts are owned here and stand in whenever
 * Install is given null, so the three working pointers are never null. Render keeps a record of
 * what was last shown and skips the back end when the new list would draw the same. Capture and
 * SaveScreenshot reuse the last list and clear colour instead of building new ones.
 */
#include "engine/render/RenderSystem.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessImageLoader.h"
#include "engine/headless/HeadlessRenderBackend.h"
#include "engine/headless/HeadlessTextRasterizer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"

namespace engine {

namespace {
RenderSystem* g_instance = nullptr;
}

RenderSystem::RenderSystem()
    : headlessBackend_(std::make_unique<HeadlessRenderBackend>()),
      headlessText_(std::make_unique<HeadlessTextRasterizer>()),
      headlessImages_(std::make_unique<HeadlessImageLoader>()),
      backend_(headlessBackend_.get()),
      text_(headlessText_.get()),
      images_(headlessImages_.get()),
      textCache_(std::make_unique<TextCache>(*backend_, *text_)) {
    if (g_instance) Log::Warning("RenderSystem: a second render system replaces the first");
    g_instance = this;
}

RenderSystem::~RenderSystem() {
    // Done in the body, while the headless parts and the back end pointer are still there.
    Sprites::Clear();
    textCache_.reset();
    // A newer system may have taken the slot; destroying the older one must not clear it.
    if (g_instance == this) g_instance = nullptr;
}

RenderSystem* RenderSystem::instance() { return g_instance; }

void RenderSystem::Install(RenderBackend* backend, TextRasterizer* text, ImageLoader* images) {
    RenderBackend* newBackend = backend ? backend : headlessBackend_.get();
    // Emptied while still bound to the old back end and rasterizer; Rebind at the end points it at
    // the new ones.
    textCache_->Clear();
    text_ = text ? text : headlessText_.get();
    images_ = images ? images : headlessImages_.get();
    if (newBackend != backend_) {
        RenderBackend* old = backend_;
        backend_ = newBackend;
        // Both back ends are used here, so the old one must stay alive until Install returns.
        Sprites::MoveTextures(*old, *newBackend);
        // The list was built for the old back end; dropping it keeps Capture from submitting it to
        // the new one.
        list_.Clear();
        invalidated_ = true;
    }
    textCache_->Rebind(*backend_, *text_);
}

int RenderSystem::outputWidth() const {
    int w = 0, h = 0;
    backend_->OutputSize(w, h);
    return w > 0 ? w : 1;
}

int RenderSystem::outputHeight() const {
    int w = 0, h = 0;
    backend_->OutputSize(w, h);
    return h > 0 ? h : 1;
}

void RenderSystem::Render() {
    using Clock = std::chrono::steady_clock;
    const bool requested = drawRequested_;
    // Cleared before anything is drawn, so a request made by a renderer or overlay during this
    // frame counts for the next.
    drawRequested_ = false;
    if (drawOnRequest_ && !requested && !backend_->drawsPixels()) {
        list_.Clear();
        cost_ = {};
        return;
    }
    const Clock::time_point start = Clock::now();
    textCache_->BeginFrame();
    Sprites::UpdateRasterScale();
    int w = outputWidth(), h = outputHeight();
    list_.Clear();
    // A run drawn on request (bots, replays) reads names and bounds only.
    list_.SetBoundsOnly(drawOnRequest_ && !backend_->drawsPixels());
    Camera* cam = Camera::main();
    // Without a camera the world renderers are skipped, but overlays still draw, over black.
    clear_ = cam ? cam->backgroundColor : Color::black();
    view_ = RenderView{{0, 0}, 1, w, h};
    if (cam) {
        RenderView view = cam->view(w, h);
        view_ = view;
        RenderContext ctx{view, list_, *backend_};
        Renderer::ForEach([&](Renderer* r) {
            if (r->isActiveAndEnabled()) r->Draw(ctx);
        });
    }
    overlays_.Invoke(list_, w, h);
    list_.Sort();
    const Clock::time_point built = Clock::now();
    if (backend_->drawsPixels()) {
        if (invalidated_) backend_->Invalidate();
        // The list comparison comes last, so a resize or a new clear colour settles the matter
        // without it.
        const bool same =
            !invalidated_ && w == shownW_ && h == shownH_ && clear_ == shownClear_ && list_.DrawsAs(shown_);
        invalidated_ = false;
        if (same) {
            ++unchanged_;
            cost_.build = std::chrono::duration<double>(built - start).count();
            cost_.draw = 0;
            return;
        }
        list_.KeepDrawing(shown_);
        shownW_ = w, shownH_ = h, shownClear_ = clear_;
    }
    backend_->BeginFrame(clear_);
    list_.Submit(*backend_);
    backend_->Present();
    cost_.build = std::chrono::duration<double>(built - start).count();
    // Includes the comparison with the shown frame, since the clock was read before it.
    cost_.draw = std::chrono::duration<double>(Clock::now() - built).count();
}

bool RenderSystem::Capture(Bitmap& out) {
    backend_->BeginFrame(clear_);
    list_.Submit(*backend_);
    // Read before Present, after which a back buffer need not keep its contents.
    bool ok = backend_->ReadPixels(out);
    backend_->Present();
    return ok;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    Bitmap img;
    if (!Capture(img)) {
        Log::Error("Screenshot: this renderer draws nothing to read back (headless)");
        return false;
    }
    if (!images_->SavePng(path, img)) {
        Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace engine
