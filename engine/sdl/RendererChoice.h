#pragma once
// Which back end draws the window. An OpenGL renderer running on the processor (llvmpipe and its kin, on a machine
// without a graphics driver) spends far more time a frame than our own software canvas, so such a renderer is
// given up for the canvas, as are SDL's own software renderer and a start with --software.
#include <string_view>

namespace engine {

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the processor.
bool IsSoftwareGl(std::string_view glRenderer);

enum class RenderPath { Accelerated, OwnCanvas };

// forced: --software or the dummy video driver. sdlRenderer: SDL's name of the renderer it made ("opengl",
// "software", ...; empty when none could be made). glRenderer: GL_RENDERER of an OpenGL one, else empty.
RenderPath ChooseRenderPath(bool forced, std::string_view sdlRenderer, std::string_view glRenderer);

}  // namespace engine
