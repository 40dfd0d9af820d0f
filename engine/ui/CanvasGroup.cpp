/*
 * Folds the active groups from an object upwards into one effect: alphas multiply, and a flag
 * turns false once one group clears it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Combined(const GameObject* go) {
    Effect e;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        // This group's own settings are already folded in; only those above it are dropped.
        if (g->ignoreParentGroups) break;
    }
    return e;
}

}  // namespace engine
