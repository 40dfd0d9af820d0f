#pragma once
// One frame's draw list: every visible sprite, mesh, particle and interface element as triangles in window pixels,
// with the sort key that orders them. World items sort by (sorting layer, order, z, creation); interface items come
// after the world, in canvas order then hierarchy order. The autoplayer and tests read it (names and positions as
// drawn), never hidden state.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GameObject;

struct DrawItem {
    // Sort key.
    int sortingLayer = 0;      // position of the layer in the sorting-layer list
    int order = 0;             // sorting order within the layer
    float z = 0;               // larger z is further away: drawn first among equals
    std::uint64_t seq = 0;     // creation order of the renderer
    bool screenSpace = false;  // interface: drawn after every world item, in the order added
    // Geometry in the list's arenas.
    TextureId texture = 0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    int clip = -1;  // index into clips, -1 none
    // For readers.
    std::string spriteName;
    const GameObject* object = nullptr;
    Vec3 worldPosition;  // world items: the drawn position of the renderer's object
    Rect screenRect;     // window-pixel bounds of the item
};

class DrawList {
public:
    void Clear();
    // Adds a quad (4 corners in window pixels, clockwise from top-left) with uvs; returns the item to fill in (valid
    // until the next add). Indices are stored relative to the item's first vertex.
    DrawItem& AddQuad(TextureId tex, const Vec2 corners[4], const Vec2 uvs[4], Color color);
    // bounds: the vertices' window-pixel bounds when the caller knows them already.
    DrawItem& AddTriangles(TextureId tex, const Vertex* v, int nv, const int* idx, int ni,
                           const Rect* bounds = nullptr);
    // Appends a quad to the last item (one item for many quads: particles, glyph runs).
    void AppendQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color);
    int AddClip(Rect r) {
        clips.push_back(r);
        return static_cast<int>(clips.size()) - 1;
    }
    // World items by key, then screen-space items in insertion order (stable).
    void Sort();
    // Consecutive items with the same texture and clip go to the back end as one DrawTriangles call.
    void Submit(RenderBackend& backend) const;
    int submittedBatches() const { return batches_; }
    // What a frame put on the screen, for telling whether the next one draws anything else.
    struct Drawing {
        struct Item {
            TextureId texture;
            int clip, firstVertex, vertexCount, firstIndex, indexCount;
            bool operator==(const Item&) const = default;
        };
        std::vector<Item> items;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<Rect> clips;
    };
    void KeepDrawing(Drawing& out) const;
    // Whether submitting this list draws exactly what out was kept from.
    bool DrawsAs(const Drawing& d) const;
    // For a back end that rasterises nothing: items keep their bounds and counts, not their vertices and indices
    // (a frame's roads alone are thousands of vertices).
    void SetBoundsOnly(bool on) { boundsOnly_ = on; }
    bool boundsOnly() const { return boundsOnly_; }

    std::vector<DrawItem> items;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Rect> clips;

    // A sort key of a world item (layer, order, z, creation, place in items).
    struct SortKey {
        int layer, order;
        float z;
        std::uint64_t seq;
        std::uint32_t index;
    };

private:
    std::vector<SortKey> keys_, sortedKeys_;
    std::vector<std::uint32_t> screen_;
    std::vector<std::uint8_t> groupOf_;
    std::vector<DrawItem> sorted_;
    mutable std::vector<Vertex> batchVertices_;
    mutable std::vector<int> batchIndices_;
    mutable int batches_ = 0;
    bool boundsOnly_ = false;
};

}  // namespace engine
