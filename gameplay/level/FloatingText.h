#pragma once
// What the floating texts share: the interface layer they show on (a canvas over the play field), placing an
// element over a world point, the fading clip and the templates the game scene hands the level controller.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {
class AnimationClip;
class GameObject;
class Transform;
}  // namespace engine

class FloatingText {
public:
    enum class Kind { Score, Buff, Coin };

    static constexpr const char* kLayerName = "FloatingTexts";
    static constexpr float kFadeLength = 0.8f;
    // Sideways drift per physics step is drawn from [-kMaxDrift, kMaxDrift] world units.
    static constexpr float kMaxDrift = 0.02f;

    // The canvas the texts show on, made on first use.
    static engine::Transform* Layer();
    // Puts an element of the layer over a world point (the main camera's view).
    static void PlaceOver(engine::GameObject* element, engine::Vec3 world);
    // Holds the text, rises a little and fades it out over kFadeLength.
    static engine::AnimationClip FadeClip(const std::string& name);
    // Name of each kind's animation.
    static const char* ClipName(Kind kind);
    // A template: the text, its fading animation and the kind's component.
    static engine::Prefab Template(Kind kind);
};
