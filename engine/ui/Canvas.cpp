/*
 * Converts between window pixels and canvas units, and supplies the ordered list of canvases that
 * drawing and pointer hits work from. The conversions all use screenSize() and the root canvas's
 * ScaleFor(), so a nested canvas's own scale settings do not affect its size() or positions.
 * Constructors and destructors maintain one shared registry, which DrawOrder() filters and sorts
 * afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// The list is built on first use, so a canvas constructed during static initialisation still finds
// it ready.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
std::uint64_t g_seq = 0;
}  // namespace

Canvas::Canvas() : seq_(++g_seq) { Registry().push_back(this); }

Canvas::~Canvas() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Canvas*>& Canvas::all() { return Registry(); }

namespace {
Vec2 g_measureSize;
}  // namespace

// If either side is zero or below, both become zero, which is why screenSize() need test only x.
void Canvas::SetMeasureSize(Vec2 size) { g_measureSize = size.x > 0 && size.y > 0 ? size : Vec2{}; }

Vec2 Canvas::screenSize() {
    if (g_measureSize.x > 0) return g_measureSize;
    // The render system's output when there is one, so layout matches what is drawn and the camera's mapping.
    if (RenderSystem* rs = RenderSystem::instance())
        return {static_cast<float>(rs->outputWidth()), static_cast<float>(rs->outputHeight())};
    return {static_cast<float>(std::max(1, Device::screenWidth())),
            static_cast<float>(std::max(1, Device::screenHeight()))};
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return constantScaleFactor > 0 ? constantScaleFactor : 1;
    // Blend in log space so matching halfway between a wide and a tall window is symmetric.
    float lw = std::log2(screen.x / referenceResolution.x);
    // For a 2560x720 window against 1280x720, lw is 1 and lh is 0; a match of 0.5 gives 2^0.5, a
    // scale of about 1.41.
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    if (!gameObject()) return found;
    // The walk continues past the first canvas it meets, so the outermost one wins.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->ScaleFor(screenSize());
}

Vec2 Canvas::size() const {
    Vec2 s = screenSize();
    float f = scaleFactor();
    return {s.x / f, s.y / f};
}

Vec2 Canvas::ScreenToCanvasPosition(Vec2 screenPx) const {
    Vec2 s = screenSize();
    float f = scaleFactor();
    // Moves the origin to the centre and flips y: at scale 1 in a 1280x720 window, pixel (640, 0)
    // becomes (0, 360).
    return {(screenPx.x - s.x * 0.5f) / f, (s.y * 0.5f - screenPx.y) / f};
}

Vec2 Canvas::WorldToCanvasPosition(Camera* camera, Vec3 world) const {
    if (!camera) camera = Camera::main();
    if (!camera) return {};
    return ScreenToCanvasPosition(camera->WorldToScreenPoint(world).xy());
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->gameObject() && c->isActiveAndEnabled() && c->isDrawRoot()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->seq_ < b->seq_;
    });
    return out;
}

}  // namespace engine
