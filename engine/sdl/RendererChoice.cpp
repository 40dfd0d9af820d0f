/*
 * Picks the window's back end from plain strings: ChooseRenderPath settles the forced and
 * renderer-less cases first, then has IsSoftwareGl search the GL renderer string for known
 * software rasterisers.
 */
#include "engine/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {
bool ContainsNoCase(std::string_view text, std::string_view word) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [&](char a, char b) {
               return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b));
           }) != text.end();
}
}  // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
    static constexpr std::string_view kNames[] = {
        "llvmpipe",
        "softpipe",
        "swrast",
        "software rasterizer",
        "swiftshader",
        "lavapipe",
        "microsoft basic render",
        "gdi generic",
        "apple software renderer",
    };
    // A name may stand anywhere in the string, in upper or lower case: "llvmpipe (LLVM, 256 bits)"
    // matches the first entry. An empty string matches none.
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&](std::string_view n) { return ContainsNoCase(glRenderer, n); });
}

RenderPath ChooseRenderPath(bool forced, std::string_view sdlRenderer, std::string_view glRenderer) {
    if (forced || sdlRenderer.empty() || sdlRenderer == "software") return RenderPath::OwnCanvas;
    // With "direct3d11" and an empty glRenderer nothing matches, so the result is Accelerated.
    return IsSoftwareGl(glRenderer) ? RenderPath::OwnCanvas : RenderPath::Accelerated;
}

}  // namespace engine
