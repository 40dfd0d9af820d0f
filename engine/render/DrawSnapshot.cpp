/*
 * Copies a draw list and its view into plain values, so a snapshot stays readable after the list
 * is rebuilt. Fill does the copying for every entry point; Take goes through TakeInto, which reads
 * the render system's last frame. Without a render system the result has no items and a default
 * view.
 */
#include "engine/render/DrawSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
void Fill(const DrawList& list, const RenderView& view, DrawSnapshot& s) {
    s.view = view;
    // Elements kept from an earlier frame still hold its values, so every field is written below,
    // the widget name cleared included.
    s.items.resize(list.items.size());
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& it = list.items[i];
        DrawnItem& d = s.items[i];
        d.sprite = it.spriteName;
        if (it.screenSpace && it.object)
            d.widget = it.object->name;
        else
            d.widget.clear();
        d.sortingLayer = it.sortingLayer;
        d.order = it.order;
        d.screenSpace = it.screenSpace;
        d.world = {it.worldPosition.x, it.worldPosition.y};
        d.rect = it.screenRect;
    }
}
}  // namespace

DrawSnapshot DrawSnapshot::Take(const RenderSystem* rs) {
    DrawSnapshot s;
    TakeInto(rs, s);
    return s;
}

void DrawSnapshot::TakeInto(const RenderSystem* rs, DrawSnapshot& out) {
    if (!rs) {
        out = {};
        return;
    }
    Fill(rs->lastDrawList(), rs->lastView(), out);
}

DrawSnapshot DrawSnapshot::Of(const DrawList& list, const RenderView& view) {
    DrawSnapshot s;
    Fill(list, view, s);
    return s;
}

}  // namespace engine
