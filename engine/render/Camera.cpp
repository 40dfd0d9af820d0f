/*
 * Tracks living cameras in one shared list and converts between world and window coordinates.
 * Construction and destruction maintain the list, and main searches it. Both point conversions go
 * through view, so they agree with the mapping it describes.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    // Built on first use, so it exists before the first camera registers.
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::all() { return Registry(); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        // A name match wins even after an earlier camera became the fallback; with no usable
        // camera the result is null.
        if (c->gameObject()->name == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const {
    auto* rs = RenderSystem::instance();
    return rs ? rs->outputWidth() : 1280;
}

int Camera::pixelHeight() const {
    auto* rs = RenderSystem::instance();
    return rs ? rs->outputHeight() : 720;
}

RenderView Camera::view(int widthPx, int heightPx) const {
    RenderView v;
    v.width = std::max(1, widthPx);
    v.height = std::max(1, heightPx);
    v.center = transform()->drawnPosition().xy();
    // A height of 720 and a size of 6 give 720 / 12 = 60 pixels per unit. The floor prevents
    // division by zero.
    v.pixelsPerUnit = static_cast<float>(v.height) / (2 * std::max(orthographicSize, 1e-4f));
    return v;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = view().ToScreen(world.xy());
    return {p, world.z - transform()->drawnPosition().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 p = view().ToWorld(screen.xy());
    return {p, transform()->drawnPosition().z + screen.z};
}

}  // namespace engine
