/*
 * Turns shapes in a widget's own space into draw-list triangles in window pixels, carrying the
 * texture part, colour, clip and canvas order. AddQuad builds its rectangle in a scratch mesh and
 * goes through AddMesh, which needs node to be set.
 */
#include "engine/ui/UiDrawContext.h"

#include <cmath>

#include "engine/render/RenderBackend.h"

namespace engine {

// Corners run top-left, top-right, bottom-right, bottom-left with y up. base shifts the indices,
// so a quad can join a mesh that already has vertices.
void UiMesh::AddQuad(Rect r, Rect s) {
    const int base = static_cast<int>(pos.size());
    pos.push_back({r.x, r.y + r.h});
    pos.push_back({r.x + r.w, r.y + r.h});
    pos.push_back({r.x + r.w, r.y});
    pos.push_back({r.x, r.y});
    st.push_back({s.x, s.y + s.h});
    st.push_back({s.x + s.w, s.y + s.h});
    st.push_back({s.x + s.w, s.y});
    st.push_back({s.x, s.y});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

float UiMesh::Area() const {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 a = pos[static_cast<std::size_t>(indices[i])], b = pos[static_cast<std::size_t>(indices[i + 1])];
        Vec2 c = pos[static_cast<std::size_t>(indices[i + 2])];
        // Half the cross product; fabs makes the winding irrelevant. A 4 by 3 quad gives 6 + 6 =
        // 12.
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

Rect UiDrawContext::SpriteUv(const Sprite& s) const {
    int tw = s.textureWidth, th = s.textureHeight;
    if ((tw <= 0 || th <= 0) && backend && s.texture) backend->TextureSize(s.texture, tw, th);
    // With no size known, the whole texture is used.
    if (tw <= 0 || th <= 0) return {0, 0, 1, 1};
    return {s.rect.x / tw, s.rect.y / th, s.rect.w / tw, s.rect.h / th};
}

DrawItem& UiDrawContext::AddMesh(TextureId tex, const UiMesh& shape, Rect uv, Color color, const std::string& name) {
    std::vector<Vertex>& v = vertices;
    v.resize(shape.pos.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i].pos = node->ScreenCorner(shape.pos[i]);
        v[i].color = color;
        // t rises from the bottom while v falls from the top, so t = 1 lands on uv.y.
        v[i].uv = {uv.x + shape.st[i].x * uv.w, uv.y + (1 - shape.st[i].y) * uv.h};
    }
    DrawItem& item = list.AddTriangles(tex, v.data(), static_cast<int>(v.size()), shape.indices.data(),
                                       static_cast<int>(shape.indices.size()));
    item.screenSpace = true;
    item.order = order;
    item.clip = clip;
    item.spriteName = name;
    item.object = node->go;
    return item;
}

DrawItem& UiDrawContext::AddQuad(TextureId tex, Rect local, Rect uv, Color color, const std::string& name) {
    quad.Clear();
    quad.AddQuad(local, {0, 0, 1, 1});
    return AddMesh(tex, quad, uv, color, name);
}

}  // namespace engine
