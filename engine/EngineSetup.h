#pragma once
// The standard systems in their frame order: input, interface events, scenes, physics, tweens, animations, audio,
// render. The app, tests, benchmarks and the autoplayer all set an engine up this way.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

// A null audio back end plays silently.
void InstallStandardSystems(Engine& engine, std::unique_ptr<AudioBackend> audio = nullptr);

}  // namespace engine
