/*
 * Turns a sprite into one textured quad: localCorners places the corners around the pivot in world
 * units, the object's transform and the view carry them to the screen, and the quad is queued
 * unless its screen box is out of view. bounds shares the same corners but uses the current pose.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/RenderBackend.h"
#include "engine/render/Sprites.h"

namespace engine {

void SpriteRenderer::localCorners(const Sprite& s, Vec2 out[4]) const {
    float w = s.rect.w / s.pixelsPerUnit, h = s.rect.h / s.pixelsPerUnit;
    // 200 pixels at 100 per unit with pivot.x 0.25 span -0.5 to 1.5; flipX turns that into 0.5 to
    // -1.5.
    float x0 = -s.pivot.x * w, x1 = x0 + w;
    float y0 = -s.pivot.y * h, y1 = y0 + h;
    // Flipping mirrors the corners about the pivot; each corner keeps its uv, so the image is mirrored.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    // Top-left, top-right, bottom-right, bottom-left of the texture rect.
    out[0] = {x0, y1};
    out[1] = {x1, y1};
    out[2] = {x1, y0};
    out[3] = {x0, y0};
}

Rect SpriteRenderer::bounds() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    Vec2 c[4];
    localCorners(*sprite, c);
    Affine2D m = transform()->localToWorld();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : c) {
        Vec3 w = m.apply({p, 0});
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || color.a <= 0) return;
    const Sprite* s = sprite.get();
    // The raw pointer stays valid after the returned pointer is gone, because the sprite itself
    // holds its grey variant.
    if (grey) s = Sprites::Grey(sprite).get();
    if (s->pixelsPerUnit <= 0 || s->rect.w <= 0 || s->rect.h <= 0) return;

    Vec2 local[4];
    localCorners(*s, local);
    Affine2D m = transform()->drawnLocalToWorld();
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = ctx.view.ToScreen(m.apply({local[i], 0}).xy());
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x), y0 = std::min(y0, corners[i].y);
        x1 = std::max(x1, corners[i].x), y1 = std::max(y1, corners[i].y);
    }
    if (!ctx.view.Visible({x0, y0, x1 - x0, y1 - y0})) return;

    int tw = s->textureWidth, th = s->textureHeight;
    if (tw <= 0 || th <= 0) ctx.backend.TextureSize(s->texture, tw, th);
    // If the texture size is still unknown, the whole texture is used; otherwise pixels 64 to 96
    // of 128 give u from 0.5 to 0.75.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (tw > 0 && th > 0) {
        u0 = s->rect.x / tw, u1 = (s->rect.x + s->rect.w) / tw;
        v0 = s->rect.y / th, v1 = (s->rect.y + s->rect.h) / th;
    }
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};

    DrawItem& item = ctx.list.AddQuad(s->texture, corners, uvs, color);
    FillItem(item, sprite->name, m.apply({}));
}

}  // namespace engine
