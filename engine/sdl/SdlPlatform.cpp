/*
 * Opens the window, picks how it is drawn, and turns SDL events into engine input. Create builds
 * the parts in order (video, pad, window, back end, text, images), and the accessors or Install
 * lend them out while the platform keeps ownership. After that PumpEvents and WaitForEvents pass
 * events to handle, which pushes pointer, scroll and key events to Input, gives pad events to
 * padKeys_, and reports focus, quitting and resizing to the engine and the render system. The
 * destructor releases the parts before the SDL objects they were built on.
 */
#include "engine/sdl/SdlPlatform.h"

#include <algorithm>

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/CachedImageLoader.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/sdl/RendererChoice.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace engine {

namespace {
// Used for both the start in Create and the quit in the destructor: SDL counts starts per
// subsystem, so the two must name the same flags.
constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Works on keycodes, which follow the keyboard layout, not on physical positions. Both Enter keys
// and both Shift keys fold into one Key each; handle drops whatever comes back as Unknown.
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_F11:
            return Key::F11;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_s:
            return Key::S;
        case SDLK_w:
            return Key::W;
        case SDLK_p:
            return Key::P;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            return Key::Unknown;
    }
}

// The engine's numbering is 0 left, 1 right, 2 middle, which differs from SDL's order. The -1 for
// other buttons makes handle ignore them.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Window events can be pumped while no engine exists, so the focus change is then dropped.
void SetFocus(bool on) {
    if (Engine::exists()) Engine::get().SetFocus(on);
}
// GL_RENDERER of an OpenGL renderer SDL just made (its context is current), else empty.
std::string GlRendererName(const std::string& sdlRenderer) {
    // A prefix test, so "opengl" and "opengles2" both pass, while "direct3d" or "metal" return
    // empty: they have no GL context to ask.
    if (sdlRenderer.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time through SDL, so nothing here links against an OpenGL library. A failed
    // lookup ends as an empty name.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string{};
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions& options, std::string& error) {
    // Touch arrives as finger events only, so one tap is never seen twice (as a finger and as a mouse click).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(kVideo) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Owned from the start, so each early return below runs the destructor on a half-built
    // platform. The started flags and null pointers tell it what there is to undo.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->videoStarted_ = true;
    // Without controller support the game plays on with keys and pointer; SDL's own mapping database names pads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no game controller support: ") + SDL_GetError());
    } else {
        p->padsStarted_ = true;
        p->openPad();
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // The dummy driver has no screen to accelerate, so it goes the software way without a renderer
    // being tried.
    p->software_ = options.software || (driver && std::strcmp(driver, "dummy") == 0);

    // The desktop variant of full screen keeps the display's current mode and stretches the window
    // over it; options.width and height serve the windowed state.
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!p->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    p->fullscreen_ = options.fullscreen;
    if (!p->software_) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        p->sdlRenderer_ = SDL_CreateRenderer(p->window_, -1, rflags);
        std::string name, gl;
        if (p->sdlRenderer_) {
            SDL_RendererInfo info{};
            // If the query fails, name stays empty and ChooseRenderPath falls back to the canvas,
            // just as when no renderer was made.
            if (SDL_GetRendererInfo(p->sdlRenderer_, &info) == 0 && info.name) name = info.name;
            gl = GlRendererName(name);
        } else {
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        }
        // forced is false because this branch is entered only when software drawing was not asked
        // for. A renderer "opengl" whose GL string contains "llvmpipe" gives OwnCanvas, and the
        // one just made is thrown away.
        if (ChooseRenderPath(false, name, gl) == RenderPath::Accelerated) {
            p->backend_ = std::make_unique<SdlRenderBackend>(p->sdlRenderer_);
        } else {
            if (p->sdlRenderer_) {
                Log::Info("The renderer '" + name + (gl.empty() ? "" : " (" + gl + ")") +
                          "' draws on the processor; drawing with the game's own software canvas");
                // Must go before the window surface is fetched below, as SDL does not allow both
                // on one window.
                SDL_DestroyRenderer(p->sdlRenderer_);
                p->sdlRenderer_ = nullptr;
            }
            p->software_ = true;
        }
    }
    // Tested again instead of using an else, because the block above sets software_ when it gives
    // up on the renderer.
    if (p->software_) {
        // Software frames are drawn straight into the window surface, which rules out an SDL_Renderer on it. SDL
        // would back that surface with a texture of an OpenGL renderer where it can (on a software GL that is the
        // rasteriser we are avoiding): the plain framebuffer of the video driver instead.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Fetched here to find out early whether it works. The surface belongs to the window, so
        // it is not freed.
        if (!SDL_GetWindowSurface(p->window_)) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return nullptr;
        }
        p->backend_ = std::make_unique<SdlRenderBackend>(p->window_);
    }
    p->text_ = SdlTextRasterizer::Create(options.findFont, error);
    if (!p->text_) return nullptr;
    p->images_ = std::make_unique<SdlImageLoader>();
    // The cache wraps the plain loader and takes it over, so images_ still owns the whole chain.
    // An empty directory means no caching.
    if (!options.rasterCacheDir.empty())
        p->images_ = std::make_unique<CachedImageLoader>(std::move(p->images_), options.rasterCacheDir);
    return p;
}

SdlPlatform::~SdlPlatform() {
    // The render system holds plain pointers to the parts, so they are withdrawn before being
    // destroyed. Comparing with the current instance first avoids calling a render system that has
    // since gone or been replaced.
    if (installed_ && RenderSystem::instance() == installed_) installed_->Install(nullptr, nullptr, nullptr);
    images_.reset();
    text_.reset();
    // The back end was built on the renderer or the window, so it goes before both; the renderer
    // in turn goes before its window, and the subsystems stop last.
    backend_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (pad_) SDL_GameControllerClose(pad_);
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) SDL_QuitSubSystem(kVideo);
}

void SdlPlatform::openPad() {
    // One pad is used at a time: while one is open, further ones are left alone. That also makes
    // the call harmless when SDL announces a pad already opened in Create.
    if (pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joysticks SDL has no controller mapping for are passed over.
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            pad_ = c;
            // Events name a pad by its instance id, not by the list index i, which shifts as
            // devices come and go. handle compares against this id.
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            return;
        }
    }
}

RenderBackend& SdlPlatform::renderer() { return *backend_; }
TextRasterizer& SdlPlatform::text() { return *text_; }
ImageLoader& SdlPlatform::images() { return *images_; }

// Lends raw pointers, so the platform must outlive their use. The render system is remembered for
// the destructor to detach.
void SdlPlatform::Install(RenderSystem& rs) {
    rs.Install(backend_.get(), text_.get(), images_.get());
    installed_ = &rs;
}

void SdlPlatform::SetFullscreen(bool on) {
    // fullscreen_ changes only on success, so the next toggle starts from the window's real state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::Warning(std::string("Cannot change full screen: ") + SDL_GetError());
}

bool SdlPlatform::PumpEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev);
    // The queue is emptied before this answer. False means stop, whether the window was closed
    // (quit_) or the game itself asked the engine to quit.
    return !quit_ && !(Engine::exists() && Engine::get().quitRequested());
}

bool SdlPlatform::WaitForEvents(double seconds) {
    SDL_Event ev;
    // At least 1 ms: 0.0005 s would truncate to 0, which does not wait, and a negative timeout can
    // wait without end. The event that ends the wait has left the queue, so it is handled here
    // before the rest are pumped.
    if (SDL_WaitEventTimeout(&ev, std::max(1, static_cast<int>(seconds * 1000)))) handle(ev);
    return PumpEvents();
}

// True while the window is minimised or hidden, when nothing drawn would be seen.
bool SdlPlatform::idle() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

Vec2 SdlPlatform::toGame(float x, float y) const {
    // Window coordinates to output pixels (they differ on high-density displays).
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &ow, &oh);
    // In an 800-wide window with 1600 output pixels, x = 100 becomes 200. With any size at zero
    // the scaling is skipped, which also keeps the division valid.
    if (ww > 0 && wh > 0 && ow > 0 && oh > 0) x *= static_cast<float>(ow) / ww, y *= static_cast<float>(oh) / wh;
    // Into the game area (a window outside the game's shapes letterboxes it).
    int ax = 0, ay = 0;
    backend_->AreaOrigin(ax, ay);
    // With the area starting at 50, that 200 becomes 150. A point in the bars left of or above the
    // area comes out negative; nothing is clamped.
    return {x - static_cast<float>(ax), y - static_cast<float>(ay)};
}

// Expects window coordinates, the unit SDL's mouse events use; toGame does the conversion. Callers
// with other units, such as fingers, must convert first.
void SdlPlatform::pointer(InputEvent::Type type, float x, float y, int button) {
    InputEvent e;
    e.type = type;
    e.position = toGame(x, y);
    e.button = button;
    Input::Push(e);
}

namespace {
// SDL names the face buttons by the Xbox layout, and these map to positions, so A is South
// whatever is printed on the pad. On false, out is left untouched.
bool PadButtonOf(Uint8 b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DpadRight;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = PadButton::RightShoulder;
            return true;
        default:
            return false;
    }
}
}  // namespace

void SdlPlatform::handle(const SDL_Event& ev) {
    using T = InputEvent::Type;
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openPad();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Only the loss of the pad in use matters. padKeys_ is told first, then the pad is
            // closed and cleared, since openPad does nothing while pad_ is set; it then takes over
            // another connected pad if there is one.
            if (pad_ && ev.cdevice.which == padId_) {
                padKeys_.Disconnected();
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                padId_ = -1;
                openPad();
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (!pad_ || ev.caxis.which != padId_) break;
            // Dividing by 32767 brings the 16-bit value to about -1..1: 16384 gives 0.5, and the
            // lowest value, -32768, lands a hair below -1. Triggers report 0 to 32767, so theirs
            // stays in 0..1. The right stick is not used.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                padKeys_.Axis(ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY,
                              static_cast<float>(ev.caxis.value) / 32767.0f);
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                     ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                padKeys_.Trigger(ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                 static_cast<float>(ev.caxis.value) / 32767.0f);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b{};
            if (pad_ && ev.cbutton.which == padId_ && PadButtonOf(ev.cbutton.button, b))
                padKeys_.Button(b, ev.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_QUIT:
            // Kept apart from the engine's own request so that PumpEvents also returns false when
            // no engine exists.
            quit_ = true;
            if (Engine::exists()) Engine::get().Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetFocus(true);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The art is brought to the new scale before the redraw is requested. Without
                    // a render system both steps are skipped.
                    if (RenderSystem::instance()) Sprites::UpdateRasterScale();
                    if (RenderSystem* rs = RenderSystem::instance()) rs->Invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    if (RenderSystem* rs = RenderSystem::instance()) rs->Invalidate();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = MapButton(ev.button.button);
            // Mouse events SDL made from a touch are dropped, since the finger cases below report
            // the same tap.
            if (ev.button.which == SDL_TOUCH_MOUSEID || b < 0) break;
            pointer(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, static_cast<float>(ev.button.x),
                    static_cast<float>(ev.button.y), b);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            // The scroll event gets the pointer's current position, read from the mouse state in
            // window coordinates and converted like any other.
            SDL_GetMouseState(&mx, &my);
            // A flipped wheel (natural scrolling) reports reversed signs; negating them gives the
            // same direction on every system. The precise values keep the fractions of smooth
            // wheels and touchpads.
            const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent e;
            e.type = InputEvent::Type::Scroll;
            e.position = toGame(static_cast<float>(mx), static_cast<float>(my));
            e.scroll = {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip};
            Input::Push(e);
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(T::PointerMove, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Multi-touch off: the first finger down is the pointer until it lifts; others are ignored.
            const auto& f = ev.tfinger;
            if (ev.type == SDL_FINGERDOWN) {
                if (fingerDown_) break;
                fingerDown_ = true;
                finger_ = f.fingerId;
            } else if (!fingerDown_ || f.fingerId != finger_) {
                break;
            }
            int ww = 0, wh = 0;
            // Finger positions are fractions of the window, so 0.5 in an 800-wide window becomes
            // 400 before going through the mouse's path.
            SDL_GetWindowSize(window_, &ww, &wh);
            T type = ev.type == SDL_FINGERDOWN ? T::PointerDown
                     : ev.type == SDL_FINGERUP ? T::PointerUp
                                               : T::PointerMove;
            // Lets the next finger down become the pointer; the lift itself is still sent below.
            if (ev.type == SDL_FINGERUP) fingerDown_ = false;
            pointer(type, f.x * static_cast<float>(ww), f.y * static_cast<float>(wh), 0);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_KeyboardEvent& k = ev.key;
            bool down = ev.type == SDL_KEYDOWN;
            bool enter = k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER;
            // Alt+Enter is kept from the game on press and release alike, so it never doubles as a
            // confirm. Ignoring repeats stops a held key from flipping the window back and forth.
            if (enter && (k.keysym.mod & KMOD_ALT)) {
                if (down && !k.repeat) SetFullscreen(!fullscreen_);
                break;
            }
            // Held keys reach Input as one press and one release; auto-repeat is dropped here.
            if (k.repeat) break;
            // Unlike Alt+Enter, F11 carries on after the toggle and is also pushed to the game as
            // a key.
            if (down && k.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
            Key key = MapKey(k.keysym.sym);
            if (key == Key::Unknown) break;
            InputEvent e;
            e.type = down ? T::KeyDown : T::KeyUp;
            e.key = key;
            Input::Push(e);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
