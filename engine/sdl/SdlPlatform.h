#pragma once
// The desktop (and Android) platform on SDL2: the window, its renderer, text and images, and the event pump that
// feeds input, focus, resizes and quitting into the engine. F11 and Alt+Enter toggle desktop full screen.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/GamePad.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlFontconfig.h"

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct _SDL_GameController SDL_GameController;
typedef std::int32_t SDL_JoystickID;
union SDL_Event;

namespace engine {

class ImageLoader;
class RenderBackend;
class RenderSystem;
class SdlImageLoader;
class SdlRenderBackend;
class SdlTextRasterizer;
class TextRasterizer;

struct SdlOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string title = "marblechain";
    bool software = false;  // forced under the dummy video driver
    bool vsync = true;
    FontLookup findFont;  // empty: fontconfig
    // Where rasterised SVG art is kept between runs (see RasterCache); empty: rasterised at every start.
    std::string rasterCacheDir;
};

class SdlPlatform {
public:
    // Null with a one-line reason in error (no display, missing fonts...).
    static std::unique_ptr<SdlPlatform> Create(const SdlOptions& options, std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Handles every pending event; false once the app should quit.
    bool PumpEvents();
    // As PumpEvents, first waiting up to seconds for an event (a window in the background has nothing to draw).
    bool WaitForEvents(double seconds);
    // Minimised or hidden.
    bool idle() const;

    RenderBackend& renderer();
    TextRasterizer& text();
    ImageLoader& images();
    // Puts this platform's renderer, text and images into the render system (undone when the platform goes).
    void Install(RenderSystem& rs);

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool software() const { return software_; }

private:
    SdlPlatform() = default;
    void handle(const SDL_Event& ev);
    // Window coordinates to the game area's pixels.
    Vec2 toGame(float x, float y) const;
    void pointer(InputEvent::Type type, float x, float y, int button);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    std::unique_ptr<SdlTextRasterizer> text_;
    std::unique_ptr<ImageLoader> images_;
    RenderSystem* installed_ = nullptr;
    bool fullscreen_ = false;
    bool software_ = false;
    bool quit_ = false;
    bool videoStarted_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
    // The first connected game controller plays; another takes over when it goes.
    void openPad();
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    bool padsStarted_ = false;
    GamePad padKeys_;
};

}  // namespace engine
