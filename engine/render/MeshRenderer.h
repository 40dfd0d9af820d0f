#pragma once
// Draws a triangle mesh given in the object's local space (road ribbons). uvs run 0..1 over the sprite's rect (or
// the whole texture when there is no sprite); back ends clamp uvs, so a repeating texture needs cut vertices, which
// SetRibbon makes.
#include <vector>

#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    SpritePtr sprite;
    TextureId texture = 0;  // drawn when there is no sprite
    Color color = Color::white();

    // The mesh: positions in local space, one uv per position, one colour per position (or none for white), three
    // indices per triangle. Set as a whole, so a ribbon that does not move is transformed once, not every frame.
    void SetMesh(std::vector<Vec2> positions, std::vector<Vec2> uvs, std::vector<Color> colors,
                 std::vector<int> triangles);
    const std::vector<Vec2>& positions() const { return positions_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }

    // A ribbon width wide along the polyline: v runs 0..1 across (0 on the left of the direction of travel), u along
    // the length, one repeat every repeatLength world units (0: stretched once over the whole length). Joints are
    // mitred, the mitre limited to twice the half width.
    void SetRibbon(const std::vector<Vec2>& points, float width, float repeatLength);
    void ClearMesh();

    void Draw(RenderContext& ctx) override;

private:
    void MeshChanged();

    std::vector<Vec2> positions_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    bool checked_ = false, valid_ = false;  // the arrays' agreement, checked once per mesh
    bool warned_ = false;
    // The mesh in window pixels as last drawn, and what it was made from.
    struct Drawn {
        bool made = false;
        Affine2D matrix;
        RenderView view;
        Color color;
        TextureId texture = 0;
        float u0 = 0, v0 = 0, du = 1, dv = 1;
        Rect bounds;
    };
    Drawn drawn_;
    std::vector<Vertex> scratch_;
};

}  // namespace engine
