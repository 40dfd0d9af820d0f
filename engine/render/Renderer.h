#pragma once
// Base of everything the render system draws in the world: sorting layer and order, and a creation number that
// breaks the remaining ties. Renderers register themselves on construction; the render system draws each one that
// is active and enabled, in creation order, then sorts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace engine {

class RenderBackend;

struct RenderContext {
    const RenderView& view;
    DrawList& list;
    RenderBackend& backend;
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Index of sortingLayerName in SortingLayers (resolved again only when the name changes).
    int sortingLayerID();
    std::uint64_t renderSeq() const { return seq_; }

    // Adds this renderer's items for the frame (culled against the view).
    virtual void Draw(RenderContext& ctx) = 0;

    // Every live renderer in creation order.
    static std::vector<Renderer*> All();
    // Calls fn for every live renderer in creation order; renderers must not be created or destroyed meanwhile.
    template <class Fn>
    static void ForEach(Fn&& fn) {
        compact();
        for (Renderer* r : registry()) fn(r);
    }

protected:
    // Sort key and reader fields of an item this renderer added.
    void FillItem(DrawItem& item, const std::string& spriteName, Vec3 worldPosition);

private:
    static std::vector<Renderer*>& registry();
    static void compact();
    std::uint64_t seq_;
    std::size_t slot_;
    std::string cachedLayerName_;
    int cachedLayerId_ = -1;
};

}  // namespace engine
