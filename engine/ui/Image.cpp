/*
 * Turns a sprite, or a plain colour, into quads and triangles for the frame. Populate builds the
 * mesh in the object's own space through BuildMesh, then submits it with the sprite's texture, or
 * untextured when there is no sprite. SetSprite records a failed lookup in missing_, which
 * Populate turns into the placeholder. Mesh points carry matching texture coordinates from 0 to 1
 * across the sprite, so partial fills crop the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr Color kPlaceholder{1, 0, 1, 1};

Vec2 SourceSize(const Sprite& s) {
    // A scale of zero or less counts as 1; a 200 pixel wide bitmap at scale 2 measures 100 units.
    float k = s.rasterScale > 0 ? 1.0f / s.rasterScale : 1.0f;
    return {s.rect.w * k, s.rect.h * k};
}

// Largest rect of the sprite's aspect centred in r.
Rect Fit(const Rect& r, Vec2 size) {
    if (size.x <= 0 || size.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = size.x / size.y;
    // A square sprite in a 200 by 100 rect becomes 100 wide, shifted right by 50.
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

// Where a ray from the centre of the unit square at angle deg leaves it.
Vec2 SquareEdge(float deg) {
    float rad = deg * kDeg2Rad;
    float dx = std::cos(rad), dy = std::sin(rad);
    // Dividing by the larger component pushes the point onto the square's border: 45 degrees gives
    // (1, 1).
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

// A pie of the unit square: from the origin side, sweeping amount of a full turn.
void RadialFan(int origin, bool clockwise, float amount, std::vector<Vec2>& out) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    float a0 = kStart[std::clamp(origin, 0, 3)];
    float sweep = amount * 360.0f;
    float dir = clockwise ? -1.0f : 1.0f;
    out.clear();
    out.push_back({0.5f, 0.5f});
    out.push_back(SquareEdge(a0));
    // Corners passed on the way, in sweep order.
    float rel[4];
    // Each corner's angle is measured from the start along the sweep, so sorting gives the right
    // order for either direction. Clockwise from the bottom with amount 0.5, the sweep is 180 and
    // the corners at 45 and 135 are added, giving the left half.
    for (int i = 0; i < 4; ++i) rel[i] = Mathf::Repeat360((45.0f + 90.0f * i - a0) * dir);
    std::sort(std::begin(rel), std::end(rel));
    for (float r : rel)
        if (r > 0 && r < sweep) out.push_back(SquareEdge(a0 + dir * r));
    out.push_back(SquareEdge(a0 + dir * sweep));
}

Vec2 InRect(const Rect& r, Vec2 st) { return {r.x + st.x * r.w, r.y + st.y * r.h}; }

}  // namespace

void Image::SetSprite(std::string_view name, std::string_view context) {
    sprite = !name.empty() && Sprites::Has(name) ? Sprites::Get(name) : nullptr;
    // Cleared on each call, so an empty name ends up as a plain quad, not a placeholder.
    missing_.clear();
    if (!name.empty() && !sprite) {
        missing_ = std::string(name);
        std::string where = context.empty() ? "object '" + this->name() + "'" : std::string(context);
        Log::Warning("Sprite '" + missing_ + "' not found (" + where + "); drawing a placeholder");
    }
}

void Image::SetNativeSize() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !sprite) return;
    Vec2 s = SourceSize(*sprite);
    // With both anchors equal the parent's size adds nothing, so sizeDelta alone is the size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = s;
}

void Image::BuildMesh(const Rect& rect, UiMesh& out) const {
    out.Clear();
    Rect r = rect;
    if (preserveAspect && sprite && type != Type::Sliced) r = Fit(r, SourceSize(*sprite));
    if (type == Type::Sliced && sprite) {
        // Borders in canvas units, shrunk together when the rect is smaller than they are.
        Vec2 src = SourceSize(*sprite);
        float k = sprite->rasterScale > 0 ? 1.0f / sprite->rasterScale : 1.0f;
        float l = sprite->border[0] * k, b = sprite->border[1] * k, rr = sprite->border[2] * k,
              t = sprite->border[3] * k;
        // Borders of 30 and 30 in a 40 wide rect scale by 2/3 to 20 each, leaving no room for the
        // middle column.
        float sx = (l + rr > r.w && l + rr > 0) ? r.w / (l + rr) : 1.0f;
        float sy = (b + t > r.h && b + t > 0) ? r.h / (b + t) : 1.0f;
        float xs[4] = {r.x, r.x + l * sx, r.x + r.w - rr * sx, r.x + r.w};
        float ys[4] = {r.y, r.y + b * sy, r.y + r.h - t * sy, r.y + r.h};
        // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole piece
        // of the art.
        float ss[4] = {0, src.x > 0 ? l / src.x : 0, src.x > 0 ? 1 - rr / src.x : 1, 1};
        float ts[4] = {0, src.y > 0 ? b / src.y : 0, src.y > 0 ? 1 - t / src.y : 1, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                if (q.w <= 0 || q.h <= 0) continue;
                out.AddQuad(q, {ss[i], ts[j], ss[i + 1] - ss[i], ts[j + 1] - ts[j]});
            }
        return;
    }
    if (type != Type::Filled) {
        out.AddQuad(r, {0, 0, 1, 1});
        return;
    }
    float f = Mathf::Clamp01(fillAmount);
    // The mesh stays empty, and Populate then draws nothing.
    if (f <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // Filling 0.25 from the right starts at 0.75 in both the rect and the texture.
            float s0 = fillOrigin == Right ? 1 - f : 0;
            out.AddQuad({r.x + s0 * r.w, r.y, f * r.w, r.h}, {s0, 0, f, 1});
            break;
        }
        case FillMethod::Vertical: {
            float t0 = fillOrigin == Top ? 1 - f : 0;
            out.AddQuad({r.x, r.y + t0 * r.h, r.w, f * r.h}, {0, t0, 1, f});
            break;
        }
        case FillMethod::Radial360: {
            if (f >= 1) {
                out.AddQuad(r, {0, 0, 1, 1});
                break;
            }
            std::vector<Vec2> fan;
            RadialFan(fillOrigin, fillClockwise, f, fan);
            for (const Vec2& st : fan) {
                out.pos.push_back(InRect(r, st));
                out.st.push_back(st);
            }
            for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
                out.indices.insert(out.indices.end(), {0, i, i + 1});
            break;
        }
    }
}

void Image::Populate(UiDrawContext& ctx) {
    if (!sprite && !missing_.empty()) {
        Color c = kPlaceholder;
        c.a *= ctx.node->alpha;
        ctx.AddQuad(0, ctx.node->rect, {0, 0, 1, 1}, c, "missing:" + missing_);
        return;
    }
    UiMesh& mesh = ctx.mesh;
    BuildMesh(ctx.node->rect, mesh);
    if (mesh.indices.empty()) return;
    const Sprite* s = sprite.get();
    if (s && grey) s = Sprites::Grey(sprite).get();
    Color c = DrawnColor(ctx);
    if (c.a <= 0) return;
    if (!s) {
        ctx.AddMesh(0, mesh, {0, 0, 1, 1}, c, {});
        return;
    }
    // The grey variant supplies texture and coordinates, but the name passed on is still the
    // original sprite's.
    ctx.AddMesh(s->texture, mesh, ctx.SpriteUv(*s), c, sprite->name);
}

}  // namespace engine
