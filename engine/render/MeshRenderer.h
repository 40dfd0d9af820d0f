#pragma once
// Draws a triangle mesh given in the object's local space (road ribbons). uvs run 0..1 over the sprite's rect (or
// the whole texture when there is no sprite); back ends clamp uvs, so a repeating texture needs cut vertices, which
// SetRibbon makes.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    std::vector<Vec2> positions;  // local space
    std::vector<Vec2> uvs;        // one per position
    std::vector<Color> colors;    // one per position, or empty for white
    std::vector<int> triangles;   // three indices per triangle
    SpritePtr sprite;
    TextureId texture = 0;  // drawn when there is no sprite
    Color color = Color::white();

    // A ribbon width wide along the polyline: v runs 0..1 across (0 on the left of the direction of travel), u along
    // the length, one repeat every repeatLength world units (0: stretched once over the whole length). Joints are
    // mitred, the mitre limited to twice the half width.
    void SetRibbon(const std::vector<Vec2>& points, float width, float repeatLength);
    void ClearMesh();

    void Draw(RenderContext& ctx) override;

private:
    std::vector<Vertex> scratch_;
    bool warned_ = false;
};

}  // namespace engine
