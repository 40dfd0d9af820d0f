/*
 * Adds the engine's systems one after another and hands the audio back end on by move. The order
 * of these calls is the frame order, so moving one changes which systems see this frame's input,
 * physics or animation results.
 */
#include "engine/EngineSetup.h"

#include "engine/anim/AnimSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InstallStandardSystems(Engine& engine, std::unique_ptr<AudioBackend> audio) {
    engine.AddSystem(std::make_unique<InputSystem>());
    EventSystem::Install();
    engine.AddSystem(std::make_unique<SceneManager>());
    PhysicsSystem::Install(engine);
    engine.AddSystem(std::make_unique<TweenSystem>());
    engine.AddSystem(std::make_unique<AnimSystem>());
    AudioSystem::Install(std::move(audio));
    engine.AddSystem(std::make_unique<RenderSystem>());
}

}  // namespace engine
