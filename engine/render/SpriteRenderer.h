#pragma once
// Draws a sprite at its object's drawn pose (pivot and pixels per unit applied), tinted by color. Flips mirror the
// sprite about its pivot; grey draws the sprite's grey variant (locked controls).
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    bool grey = false;

    // World-space bounds of the sprite at the object's current (not drawn) pose; empty without a sprite.
    Rect bounds() const;

    void Draw(RenderContext& ctx) override;

private:
    void localCorners(const Sprite& s, Vec2 out[4]) const;
};

}  // namespace engine
