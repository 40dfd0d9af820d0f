/*
 * Looks up a graphic's layout component and blends the colour it is drawn with.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawnColor(const UiDrawContext& ctx) const {
    Color c = color * tint_;
    // With no node, alpha is left unscaled.
    c.a *= ctx.node ? ctx.node->alpha : 1.0f;
    return c;
}

}  // namespace engine
