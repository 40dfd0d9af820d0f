/*
 * Keeps all live renderers in one vector where each knows its own slot: destruction blanks the
 * slot, and the next walk closes the gaps. Nothing here is locked, so creating, destroying and
 * walking renderers must stay on one thread.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::uint64_t g_nextSeq = 0;
std::size_t g_holes = 0;
}  // namespace

std::vector<Renderer*>& Renderer::registry() {
    static std::vector<Renderer*> all;
    return all;
}

Renderer::Renderer() : seq_(++g_nextSeq), slot_(registry().size()) { registry().push_back(this); }

Renderer::~Renderer() {
    // Leaves a hole: removal stays O(1) however many renderers a scene unload destroys.
    registry()[slot_] = nullptr;
    ++g_holes;
}

void Renderer::compact() {
    if (g_holes == 0) return;
    auto& all = registry();
    std::size_t n = 0;
    // Moves survivors down in order: [A, null, C] becomes [A, C] and C's slot_ goes from 2 to 1,
    // so its destructor blanks the right entry.
    for (Renderer* r : all)
        if (r) {
            r->slot_ = n;
            all[n++] = r;
        }
    all.resize(n);
    g_holes = 0;
}

// Returns a copy, which later registry changes leave alone; its pointers do not outlive their
// renderers.
std::vector<Renderer*> Renderer::All() {
    compact();
    return registry();
}

int Renderer::sortingLayerID() {
    if (cachedLayerId_ < 0 || cachedLayerName_ != sortingLayerName) {
        cachedLayerName_ = sortingLayerName;
        cachedLayerId_ = SortingLayers::NameToID(sortingLayerName);
    }
    return cachedLayerId_;
}

void Renderer::FillItem(DrawItem& item, const std::string& spriteName, Vec3 worldPosition) {
    item.sortingLayer = sortingLayerID();
    item.order = sortingOrder;
    item.z = worldPosition.z;
    item.seq = seq_;
    item.spriteName = spriteName;
    item.object = gameObject();
    item.worldPosition = worldPosition;
}

}  // namespace engine
