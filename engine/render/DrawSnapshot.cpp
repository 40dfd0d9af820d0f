#include "engine/render/DrawSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DrawSnapshot DrawSnapshot::Take(const RenderSystem* rs) {
    if (!rs) return {};
    return Of(rs->lastDrawList(), rs->lastView());
}

DrawSnapshot DrawSnapshot::Of(const DrawList& list, const RenderView& view) {
    DrawSnapshot s;
    s.view = view;
    s.items.reserve(list.items.size());
    for (const DrawItem& it : list.items) {
        DrawnItem d;
        d.sprite = it.spriteName;
        if (it.screenSpace && it.object) d.widget = it.object->name;
        d.sortingLayer = it.sortingLayer;
        d.order = it.order;
        d.screenSpace = it.screenSpace;
        d.world = {it.worldPosition.x, it.worldPosition.y};
        d.rect = it.screenRect;
        s.items.push_back(std::move(d));
    }
    return s;
}

}  // namespace engine
