#pragma once
// What a graphic needs to add itself to the frame's draw list: the node being drawn, the canvas scale and clip, and
// helpers that take geometry in the node's own space (canvas units, y up) to window pixels.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiNode.h"

namespace engine {

class RenderBackend;

// Triangles in own space; st are fractions of the sprite rect (s from the left, t from the bottom).
struct UiMesh {
    std::vector<Vec2> pos;
    std::vector<Vec2> st;
    std::vector<int> indices;
    void Clear() { pos.clear(), st.clear(), indices.clear(); }
    void AddQuad(Rect r, Rect stRect);
    float Area() const;  // summed triangle area, for tests and culling
};

struct UiDrawContext {
    DrawList& list;
    RenderBackend* backend = nullptr;  // null: uvs assume the sprite's own texture size fields
    const UiNode* node = nullptr;
    float scaleFactor = 1;  // window pixels per canvas unit
    int clip = -1;          // draw-list clip of the node
    int order = 0;          // sorting order of the canvas, for readers
    // Scratch kept for the whole walk, so a widget's mesh and vertices allocate nothing once they have grown.
    UiMesh mesh{};
    std::vector<Vertex> vertices{};
    UiMesh quad{};

    // uv rect (u0, v0 at the top-left) of a sprite in its texture.
    Rect SpriteUv(const Sprite& s) const;
    DrawItem& AddMesh(TextureId tex, const UiMesh& shape, Rect uv, Color color, const std::string& name);
    // A quad in own space: local rect and texture uv rect (top-left origin).
    DrawItem& AddQuad(TextureId tex, Rect local, Rect uv, Color color, const std::string& name);
};

}  // namespace engine
