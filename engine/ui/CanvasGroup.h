#pragma once
// Settings for a whole subtree: alpha multiplies down the tree, and the subtree's widgets can be made
// non-interactive or transparent to the pointer at once (panels fading in or out).
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of every active group on go and above it (up to one that ignores its parents).
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Combined(const GameObject* go);
};

}  // namespace engine
