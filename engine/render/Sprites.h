#pragma once
// The sprite registry: sprites by name, loaded from SVG or PNG assets or made from bitmaps. SVG art is rasterised
// for the window's scale (one bitmap pixel per window pixel) and again when that scale changes, so it stays sharp
// at any window size; the Sprite objects are updated in place, so renderers keep their pointers.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class RenderBackend;

// How big an SVG is in the world: its own pixels per world unit, or a width in world units. Interface art is
// rasterised at the interface scale instead of the camera's.
struct SvgSize {
    float pixelsPerUnit = 100;
    float worldWidth = 0;  // > 0: overrides pixelsPerUnit
    bool interface = false;
    // The share of the window's resolution the art is rasterised at, the drawn size staying the same: a smooth
    // gradient stretched over the screen looks the same coarser, and a small texture is cheap to draw from.
    float detail = 1;
    static SvgSize Ppu(float ppu) { return {ppu, 0, false}; }
    static SvgSize WorldWidth(float width, float detail = 1) { return {100, width, false, detail}; }
    static SvgSize Interface(float ppu = 100) { return {ppu, 0, true}; }
};

// The size of the bitmap a picture function makes, when known without drawing it (0 x 0: not known).
struct PictureSize {
    int width = 0, height = 0;
};

class Sprites {
public:
    // Registers a sprite made elsewhere (its texture stays the caller's).
    static SpritePtr Register(const std::string& name, SpritePtr sprite);
    // Null, with a warning, when there is none by that name.
    static SpritePtr Get(std::string_view name);
    static bool Has(std::string_view name);
    // While on, every name asked for with Get or Has is recorded (tests: every name the game looks up has its art).
    static void RecordRequests(bool on);
    static std::vector<std::string> Requested();

    // Loading a name again replaces the art of the existing sprite (same pointer); loading it again with the same
    // file and size is free. Paths are asset paths (Assets::ResolvePath). Null, with an error, on a bad file.
    static SpritePtr LoadSvg(const std::string& name, const std::string& assetPath, SvgSize size = {},
                             Vec2 pivot = {0.5f, 0.5f});
    struct SvgRequest {
        std::string name;
        std::string assetPath;
        SvgSize size;
        Vec2 pivot{0.5f, 0.5f};
    };
    // LoadSvg for each request, the files rasterised side by side on worker threads; the sprites in request order
    // (null where LoadSvg would give null).
    static std::vector<SpritePtr> LoadSvgs(const std::vector<SvgRequest>& requests);
    // Starts rasterising the files on worker threads and returns at once: a later LoadSvg or LoadSvgs of the same
    // file at the same size takes the pixels from there (a large background is then drawn while other art is made).
    static void PrefetchSvgs(const std::vector<SvgRequest>& requests);
    static SpritePtr LoadPng(const std::string& name, const std::string& assetPath, float pixelsPerUnit = 100,
                             Vec2 pivot = {0.5f, 0.5f});
    static SpritePtr FromBitmap(const std::string& name, const Bitmap& bitmap, float pixelsPerUnit = 100,
                                Vec2 pivot = {0.5f, 0.5f});
    // The sprite of the name; when there is none yet, one from the picture draw() makes (drawn only then, so
    // placeholders asked for on every instantiation cost a lookup). Art loaded first under the name is kept. With
    // its size given and a back end that draws no pixels (headless), the picture is not drawn: the sprite gets its
    // size, and the pixels are drawn only if a back end that draws them asks (MoveTextures, Grey).
    static SpritePtr FromBitmapIfMissing(const std::string& name, const std::function<Bitmap()>& draw,
                                         float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f}, PictureSize size = {});
    struct BitmapRequest {
        std::string name;
        std::function<Bitmap()> draw;  // must touch nothing shared: it may run on another thread
        float pixelsPerUnit = 100;
        Vec2 pivot{0.5f, 0.5f};
        PictureSize size{};  // as for FromBitmapIfMissing
    };
    // FromBitmapIfMissing for each request, the missing pictures drawn side by side on worker threads (a set of
    // art is ready in the time of its slowest picture), the sprites then made in order on this thread. False when
    // any could not be made.
    static bool FromBitmapsIfMissing(const std::vector<BitmapRequest>& requests);

    // The grey variant (luminance, alpha kept), made once and cached in sprite->grey. A sprite whose pixels are
    // unknown here (registered from elsewhere) gets a plain copy and a warning.
    static SpritePtr Grey(const SpritePtr& sprite);
    static Bitmap GreyBitmap(const Bitmap& src);

    static void Unload(std::string_view name);
    // Forgets every sprite and destroys the textures made here.
    static void Clear();

    // Window pixels per world unit of the main camera (the camera's default size without one).
    static float worldRasterScale();
    // Window pixels per interface pixel; by default the window height over 720.
    static float interfaceRasterScale();
    static void SetInterfaceScale(std::function<float(int widthPx, int heightPx)> scale);
    // Re-rasterises the SVG sprites whose scale has changed (window resized, camera size changed); returns how
    // many. The render system calls this before each frame.
    static int UpdateRasterScale();
    // Moves every texture made here from one back end to another (re-loading the art for the new one).
    static void MoveTextures(RenderBackend& from, RenderBackend& to);
};

}  // namespace engine
