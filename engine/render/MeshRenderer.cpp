/*
 * Turns polylines into textured ribbons and queues triangle meshes for drawing. SetRibbon thins
 * the points, works out a mitred edge offset at each, lays down left and right vertex pairs and
 * hands the arrays to SetMesh. Replacing or clearing the mesh goes through MeshChanged, which
 * drops both the validity check and the cached screen vertices. Draw checks the arrays once per
 * mesh, converts them to screen space only when something they depend on differs, then culls by
 * bounds and adds one draw item.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }  // left of the direction

// Points of a densely sampled path that lie within this distance (world units, under half a pixel at any window
// size the game uses) of the chord past them are left out: a straighter ribbon has far fewer, wider quads, which
// the software renderer fills much faster, and looks the same.
constexpr float kRibbonTolerance = 0.005f;

// The cross product gives the parallelogram's area, and dividing by its base gives the height: for
// a = (0, 0), b = (4, 0), p = (1, 3) that is 12 / 4 = 3. When a and b coincide there is no line,
// so the distance to the point is used.
float DistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float len = d.length();
    if (len <= 0) return (p - a).length();
    return std::fabs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / len;
}

// Greedy: each kept point is followed by the furthest one whose chord passes every point between within the
// tolerance. The ends are always kept.
std::vector<Vec2> Simplified(const std::vector<Vec2>& pts) {
    if (pts.size() < 3) return pts;
    std::vector<Vec2> out{pts.front()};
    std::size_t from = 0;
    while (from + 1 < pts.size()) {
        std::size_t to = from + 1;
        while (to + 1 < pts.size()) {
            bool straight = true;
            // Every skipped point is tested again for each longer chord, since one close to a
            // short chord can be far from the next. With (0,0), (1,0), (2,0), (2,1) the chord to
            // (2,0) passes, but the chord to (2,1) misses (1,0) by about 0.45, so (2,0) is kept.
            for (std::size_t k = from + 1; k <= to && straight; ++k)
                straight = DistanceToLine(pts[k], pts[from], pts[to + 1]) <= kRibbonTolerance;
            if (!straight) break;
            ++to;
        }
        // to is at least from + 1, so each round advances, and the last round pushes the final
        // point.
        out.push_back(pts[to]);
        from = to;
    }
    return out;
}
}  // namespace

void MeshRenderer::MeshChanged() {
    // Draw compares the transform, view, tint and texture but not the vertices, so a new mesh has
    // to clear made itself. warned_ stays set: a renderer logs a bad mesh once, however many it is
    // given.
    checked_ = false;
    drawn_.made = false;
}

void MeshRenderer::SetMesh(std::vector<Vec2> positions, std::vector<Vec2> uvs, std::vector<Color> colors,
                           std::vector<int> triangles) {
    positions_ = std::move(positions);
    uvs_ = std::move(uvs);
    colors_ = std::move(colors);
    triangles_ = std::move(triangles);
    MeshChanged();
}

void MeshRenderer::ClearMesh() {
    positions_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    MeshChanged();
}

void MeshRenderer::SetRibbon(const std::vector<Vec2>& points, float width, float repeatLength) {
    // Clearing first means that too few points or a width of zero leaves nothing to draw, not the
    // previous ribbon.
    ClearMesh();
    std::vector<Vec2> positions, uvs;
    std::vector<int> triangles;
    std::vector<Vec2> pts;
    // Points within a millionth of a unit of the last kept one are dropped, because so short a
    // segment gives no usable direction for the normals.
    for (Vec2 p : points)
        if (pts.empty() || (p - pts.back()).sqrLength() > 1e-12f) pts.push_back(p);
    if (pts.size() < 2 || width <= 0) return;
    pts = Simplified(pts);

    const std::size_t n = pts.size();
    const float half = width / 2;
    std::vector<float> along(n, 0.0f);
    // Measured after simplifying, so the texture lengths match the chords that are really drawn.
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::distance(pts[i - 1], pts[i]);
    const float total = along.back();
    const bool repeat = repeatLength > 0;
    const float period = repeat ? repeatLength : total;

    // Offset to the left edge at each point: the mitre of the neighbouring segments' normals.
    std::vector<Vec2> offset(n);
    // The offset must be longer than half at a bend for the edges to stay parallel to both
    // segments. Going right then up, the normals (0,1) and (-1,0) give m = (-0.71, 0.71) and
    // cosHalf = 0.71, so the offset is (-half, half), the corner of the two left edges. From a
    // turn of 120 degrees on, cosHalf is at most 0.5 and the limit applies. An end point has one
    // normal and gets plain half.
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 nIn = i > 0 ? Perp((pts[i] - pts[i - 1]).normalized()) : Vec2{};
        Vec2 nOut = i + 1 < n ? Perp((pts[i + 1] - pts[i]).normalized()) : Vec2{};
        Vec2 m = (nIn + nOut).normalized();
        if (m.sqrLength() == 0) m = i > 0 ? nIn : nOut;  // a full turn back: square off
        Vec2 ref = i + 1 < n ? nOut : nIn;
        float cosHalf = Vec2::dot(m, ref);
        float len = cosHalf > 0.5f ? half / cosHalf : half * 2;
        offset[i] = m * len;
    }

    int prev = -1;
    // Adds a left and a right vertex and, when connecting, two triangles back to the previous
    // pair: prev = 0 and base = 2 give 0,1,3 and 0,3,2.
    auto emit = [&](Vec2 p, Vec2 off, float u, bool connect) {
        int base = static_cast<int>(positions.size());
        positions.push_back(p + off);
        positions.push_back(p - off);
        uvs.push_back({u, 0});
        uvs.push_back({u, 1});
        if (connect && prev >= 0) {
            for (int k : {prev, prev + 1, base + 1, prev, base + 1, base}) triangles.push_back(k);
        }
        prev = base;
    };

    float segStart = 0;  // length at which the current texture repeat began
    emit(pts[0], offset[0], 0, false);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        float a = along[i], b = along[i + 1];
        if (repeat) {
            // Cuts are square to the segment, so the texture's cross lines stay square to the road.
            Vec2 off = Perp((pts[i + 1] - pts[i]).normalized()) * half;
            // segStart carries over from segment to segment, so a repeat can span joints. With a
            // period of 1 and a segment from 0 to 2.5, cuts fall at 1 and 2 and the end gets u =
            // 0.5. A cut landing on the segment's end is left to the start of the next one, which
            // avoids a sliver here.
            for (float cut = segStart + period; cut < b - 1e-5f; cut = segStart + period) {
                Vec2 p = Vec2::lerp(pts[i], pts[i + 1], (cut - a) / (b - a));
                // Two pairs at the same place: the first closes the old repeat at u = 1, the
                // second opens the next at u = 0 without joining, or the texture would run
                // backwards between them.
                emit(p, off, 1, true);
                emit(p, off, 0, false);
                segStart = cut;
            }
        }
        float u = period > 0 ? std::min(1.0f, (b - segStart) / period) : 0;
        emit(pts[i + 1], offset[i + 1], u, true);
    }
    SetMesh(std::move(positions), std::move(uvs), {}, std::move(triangles));
}

void MeshRenderer::Draw(RenderContext& ctx) {
    if (triangles_.empty() || positions_.empty() || color.a <= 0) return;
    const std::size_t nv = positions_.size();
    if (!checked_) {
        valid_ = uvs_.size() == nv && (colors_.empty() || colors_.size() == nv) && triangles_.size() % 3 == 0;
        // The loop below indexes uvs_ and colors_ by vertex, and the triangles refer to the vertex
        // array, so one bad index rejects the whole mesh.
        for (int i : triangles_) valid_ = valid_ && i >= 0 && static_cast<std::size_t>(i) < nv;
        checked_ = true;
    }
    if (!valid_) {
        if (!warned_) Log::Warning("MeshRenderer on '" + gameObject()->name + "': mesh arrays do not match; not drawn");
        warned_ = true;
        return;
    }

    TextureId tex = sprite ? sprite->texture : texture;
    // Mesh uvs are mapped into the sprite's part of the texture: a rect at x = 64, 32 wide, in a
    // texture of 256 gives u0 = 0.25 and du = 0.125. If no size can be had, the whole texture is
    // used.
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    if (sprite) {
        int tw = sprite->textureWidth, th = sprite->textureHeight;
        if (tw <= 0 || th <= 0) ctx.backend.TextureSize(tex, tw, th);
        if (tw > 0 && th > 0) {
            u0 = sprite->rect.x / tw, du = sprite->rect.w / tw;
            v0 = sprite->rect.y / th, dv = sprite->rect.h / th;
        }
    }

    const Affine2D m = transform()->drawnLocalToWorld();
    const RenderView& view = ctx.view;
    const Drawn& d = drawn_;
    // Exact comparison is intended: the slightest change rebuilds. Anything new that affects
    // scratch_ must be added here and to Drawn.
    const bool same = d.made && d.matrix.a == m.a && d.matrix.b == m.b && d.matrix.c == m.c && d.matrix.d == m.d &&
                      d.matrix.tx == m.tx && d.matrix.ty == m.ty && d.matrix.tz == m.tz &&
                      d.view.center.x == view.center.x && d.view.center.y == view.center.y &&
                      d.view.pixelsPerUnit == view.pixelsPerUnit && d.view.width == view.width &&
                      d.view.height == view.height && d.color == color && d.texture == tex && d.u0 == u0 &&
                      d.v0 == v0 && d.du == du && d.dv == dv;
    if (!same) {
        scratch_.resize(nv);
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::size_t i = 0; i < nv; ++i) {
            Vec2 p = view.ToScreen(m.apply({positions_[i], 0}).xy());
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            Color c = colors_.empty() ? color : colors_[i] * color;
            scratch_[i] = {p, c, {u0 + uvs_[i].x * du, v0 + uvs_[i].y * dv}};
        }
        // Filled by position, so the order must match the fields of Drawn.
        drawn_ = {true, m, view, color, tex, u0, v0, du, dv, {x0, y0, x1 - x0, y1 - y0}};
    }
    // Tested after the cache is brought up to date, so a still mesh outside the window is not
    // transformed again each frame.
    if (!view.Visible(drawn_.bounds)) return;
    DrawItem& item = ctx.list.AddTriangles(tex, scratch_.data(), static_cast<int>(nv), triangles_.data(),
                                           static_cast<int>(triangles_.size()), &drawn_.bounds);
    FillItem(item, sprite ? sprite->name : std::string{}, m.apply({}));
}

}  // namespace engine
