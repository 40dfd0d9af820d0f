/*
 * Hands out texture ids and remembers each one's size; an unknown id reads as 0 by 0.
 */
#include "engine/headless/HeadlessRenderBackend.h"

namespace engine {

TextureId HeadlessRenderBackend::CreateTexture(const Bitmap& img) {
    // 0 can mean failure because next_ starts at 1.
    if (img.width <= 0 || img.height <= 0) return 0;
    TextureId id = next_++;
    sizes_[id] = {img.width, img.height};
    return id;
}

void HeadlessRenderBackend::TextureSize(TextureId id, int& w, int& h) const {
    auto it = sizes_.find(id);
    w = it != sizes_.end() ? it->second.w : 0;
    h = it != sizes_.end() ? it->second.h : 0;
}

}  // namespace engine
