#pragma once
// A read-only copy of what one frame drew: sprite names, where they were drawn, their sorting, and the camera's
// mapping. World items carry no object name (a reader sees pictures, not objects); interface items carry their
// widget's name, as a player reads a button by its place and label. Nothing in it points back into the game.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderView.h"

namespace engine {

class DrawList;
class RenderSystem;

struct DrawnItem {
    std::string sprite;  // sprite name; "text:<line>" for text
    std::string widget;  // interface items: the widget's name; world items: empty
    int sortingLayer = 0;
    int order = 0;
    bool screenSpace = false;
    Vec2 world;  // world items: drawn position
    Rect rect;   // window-pixel bounds
};

class DrawSnapshot {
public:
    // The last frame of the render system (empty without one).
    static DrawSnapshot Take(const RenderSystem* rs);
    static DrawSnapshot Of(const DrawList& list, const RenderView& view);
    // Take into an existing snapshot: a reader that looks every frame reuses its lists and names.
    static void TakeInto(const RenderSystem* rs, DrawSnapshot& out);

    std::vector<DrawnItem> items;  // in drawing order
    RenderView view;
};

}  // namespace engine
