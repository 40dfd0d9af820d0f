#pragma once
// A sprite drawn in its rect: stretched (Simple), nine-sliced by the sprite's borders (Sliced), or partly shown
// (Filled: horizontal, vertical or radial, by fillAmount). Without a sprite it draws a solid quad in its colour;
// with a sprite name that is not registered it draws a magenta placeholder, so a missing asset is visible.
// Sizes are in source pixels of the art (bitmap pixels / rasterScale), one canvas unit each.
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
    // 2 top, 3 left.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool fillCenter = true;  // Sliced: draw the middle
    bool preserveAspect = false;
    bool grey = false;  // draw the sprite's grey variant (locked controls)

    // Looks the sprite up in the registry; a miss logs a warning (with context) and shows the placeholder.
    void SetSprite(std::string_view name, std::string_view context = {});
    const std::string& missingSprite() const { return missing_; }
    // Sizes the rect to the sprite's source size.
    void SetNativeSize();

    // The geometry for a rect in own space (what Populate draws).
    void BuildMesh(const Rect& rect, UiMesh& out) const;
    void Populate(UiDrawContext& ctx) override;

private:
    std::string missing_;
};

}  // namespace engine
