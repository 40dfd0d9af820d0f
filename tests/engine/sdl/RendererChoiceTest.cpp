// Which back end draws the window: an OpenGL renderer on the processor, SDL's software renderer, none, or a start
// with --software get the game's own canvas; a graphics card's renderer is kept.
#include <gtest/gtest.h>

#include "engine/sdl/RendererChoice.h"

namespace {

using engine::RenderPath;

TEST(RendererChoiceTest, SoftwareGlAndTheFlagGetTheOwnCanvas) {
    struct Case {
        bool forced;
        const char* sdl;
        const char* gl;
        RenderPath want;
    };
    const Case cases[] = {
        {false, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", RenderPath::OwnCanvas},
        {false, "opengl", "softpipe", RenderPath::OwnCanvas},
        {false, "opengles2", "Mesa Software Rasterizer (swrast)", RenderPath::OwnCanvas},
        {false, "opengles2", "Google SwiftShader", RenderPath::OwnCanvas},
        {false, "opengl", "GDI Generic", RenderPath::OwnCanvas},
        {false, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RenderPath::Accelerated},
        {false, "opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", RenderPath::Accelerated},
        {false, "direct3d11", "", RenderPath::Accelerated},
        {false, "software", "", RenderPath::OwnCanvas},
        {false, "", "", RenderPath::OwnCanvas},
        {true, "opengl", "NVIDIA GeForce RTX 3060/PCIe/SSE2", RenderPath::OwnCanvas},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ChooseRenderPath(c.forced, c.sdl, c.gl), c.want)
            << (c.forced ? "--software, " : "") << "'" << c.sdl << "' / '" << c.gl << "'";
}

}  // namespace
