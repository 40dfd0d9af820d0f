/*
 * Awake records each particle system's object with its starting scale, and Start later multiplies
 * those recorded scales by one factor, never above 1, taken from the screen's aspect.
 */
#include "platform/ui/UIParticleScale.h"

#include "engine/device/Device.h"
#include "engine/render/ParticleSystem.h"

void UIParticleScale::Awake() {
    scaleDatas.clear();
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        scaleDatas.push_back({ps->gameObject(), ps->transform()->localScale()});
}

void UIParticleScale::Start() {
    const int h = engine::Device::screenHeight();
    if (h <= 0) return;
    const float aspect = static_cast<float>(engine::Device::screenWidth()) / static_cast<float>(h);
    // A 1024x768 screen gives 1.333 / 1.779, a factor of about 0.75.
    const float factor = aspect < kDesignAspect ? aspect / kDesignAspect : 1.0f;
    for (const ScaleData& data : scaleDatas)
        if (engine::GameObject* go = data.transform.get()) go->transform()->setLocalScale(data.beginScale * factor);
}
