/*
 * Takes a snapshot of how many objects, components, coroutines and tweens exist, reading each
 * count from the system that holds it.
 */
#include "engine/core/LiveObjects.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"

namespace engine {

LiveObjects LiveObjects::Count() {
    LiveObjects n;
    if (!Engine::exists()) return n;
    const Engine& eng = Engine::get();
    n.objects = eng.objects().size();
    n.components = eng.componentCount();
    n.coroutines = CoroutineScheduler::RunningCount();
    // Without a tween system the count keeps its default of 0.
    if (const TweenSystem* t = TweenSystem::instance()) n.tweens = t->activeCount();
    return n;
}

std::string LiveObjects::ToString() const {
    return "objects " + std::to_string(objects) + ", components " + std::to_string(components) + ", coroutines " +
           std::to_string(coroutines) + ", tweens " + std::to_string(tweens);
}

}  // namespace engine
