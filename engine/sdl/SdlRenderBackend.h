#pragma once
// The renderer back end. Accelerated: SDL_Renderer with textures, alpha blending, indexed triangles through
// SDL_RenderGeometry, clip rects and read-back. Software: our SoftwareCanvas draws straight into the window surface
// (SDL's software triangle filler is several times too slow for turned sprites, and a frame texture would cost two
// more full-frame copies).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareCanvas.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Surface SDL_Surface;
typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Window SDL_Window;

namespace engine {

class SdlRenderBackend : public RenderBackend {
public:
    // Neither is owned; each must outlive the back end.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    explicit SdlRenderBackend(SDL_Window* softwareWindow);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    TextureId CreateTexture(const Bitmap& img) override;
    void DestroyTexture(TextureId id) override;
    void TextureSize(TextureId id, int& w, int& h) const override;
    // The game area: the whole window while its shape lies between 4:3 and 19.5:9 (the shapes the camera sizing
    // covers); a narrower window letterboxes the game (bars above and below), a wider one pillarboxes it.
    void OutputSize(int& w, int& h) const override;
    // Where the game area starts in the window's pixels.
    void AreaOrigin(int& x, int& y) const;
    static constexpr float kNarrowest = 4.0f / 3.0f, kWidest = 19.5f / 9.0f;
    // The game area of a w x h output.
    static void GameArea(int w, int h, int& x, int& y, int& aw, int& ah);
    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureId tex, const Vertex* v, int nv, const int* idx, int ni) override;
    void SetClip(const Rect* r) override;
    void Present() override;
    void Invalidate() override { canvas_.Invalidate(); }
    bool ReadPixels(Bitmap& out) override;

    bool software() const { return software_; }

private:
    void FullSize(int& w, int& h) const;
    struct Tex {
        SDL_Texture* texture = nullptr;  // null on the software path
        SoftwareCanvas::Texture cpu;     // the software path's pixels
        int w = 0, h = 0;
    };
    struct Scratch;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* locked_ = nullptr;  // the window surface while a software frame is drawn into it
    std::unordered_map<TextureId, Tex> textures_;
    TextureId next_ = 1;
    std::unique_ptr<Scratch> scratch_;
    bool software_ = false;
    bool warned_ = false;
    bool direct_ = false;  // the canvas is attached to the window surface
    SDL_Surface* attached_ = nullptr;
    SoftwareCanvas canvas_;
};

}  // namespace engine
