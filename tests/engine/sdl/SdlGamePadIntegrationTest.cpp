// A game controller under SDL's virtual joystick: plugged in it plays through the keys, pulled mid-hold it
// releases what it held, and a second pad takes over.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

namespace {

// Presses buttons on SDL's virtual joysticks and reads the outcome through InputActions.
// Engine::Frame is not run here, so Step does the input part of a frame by hand. Input is static
// state, hence its reset both before and after a test.
class SdlGamePadTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy window never has the focus, and SDL holds back a pad's events from an unfocused one.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        Input::ResetForTests();
        eng = std::make_unique<Engine>();
        eng->AddSystem(std::make_unique<RenderSystem>());
        std::string error;
        SdlOptions opt;
        opt.width = 320, opt.height = 240;
        platform = SdlPlatform::Create(opt, error);
        ASSERT_TRUE(platform) << error;
    }
    // The stick handles are closed while the platform is still alive. A pad that was pulled during
    // the test still has its handle in the list.
    void TearDown() override {
        for (SDL_Joystick* j : sticks) SDL_JoystickClose(j);
        eng.reset();
        platform.reset();
        Input::ResetForTests();
    }
    // A virtual pad, opened so the test can press its buttons.
    SDL_Joystick* Plug() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_TRUE(j) << SDL_GetError();
        sticks.push_back(j);
        // Lets the platform take in the new pad before the caller presses anything on it.
        Step();
        return j;
    }
    // The order matters: SDL_JoystickUpdate turns the state of the virtual buttons into events,
    // PumpEvents carries them into Input, and BeginFrame then makes them the presses and holds of
    // the current frame.
    void Step() {
        SDL_JoystickUpdate();
        platform->PumpEvents();
        Input::BeginFrame();
    }
    static void Set(SDL_Joystick* j, SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0);
    }
    // SDL_JoystickDetachVirtual wants a device index, which can shift as pads come and go, so it
    // is looked up from the lasting instance id.
    static void Unplug(SDL_Joystick* j) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    std::unique_ptr<Engine> eng;
    std::unique_ptr<SdlPlatform> platform;
    std::vector<SDL_Joystick*> sticks;
};

TEST_F(SdlGamePadTest, ThePadPlaysThroughTheKeysAndReleasesThemWhenPulled) {
    SDL_Joystick* first = Plug();
    Set(first, SDL_CONTROLLER_BUTTON_A, true);
    Set(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Step();
    EXPECT_TRUE(InputActions::Pressed(Action::Fire));
    EXPECT_TRUE(InputActions::Held(Action::AimLeft));

    SDL_Joystick* second = Plug();
    Set(second, SDL_CONTROLLER_BUTTON_X, true);
    Step();
    EXPECT_FALSE(InputActions::Pressed(Action::Swap)) << "the second pad played beside the first";
    EXPECT_TRUE(InputActions::Held(Action::AimLeft)) << "plugging a pad dropped a held action";

    Unplug(first);
    Step();
    EXPECT_FALSE(InputActions::Held(Action::AimLeft)) << "the pulled pad's hold stayed";
    EXPECT_FALSE(InputActions::Held(Action::Fire));
    // X was already down while the first pad was in charge. Pressed needs a fresh press, so the
    // button goes up for one step and then down again.
    Set(second, SDL_CONTROLLER_BUTTON_X, false);
    Step();
    Set(second, SDL_CONTROLLER_BUTTON_X, true);
    Step();
    EXPECT_TRUE(InputActions::Pressed(Action::Swap)) << "the second pad did not take over";
}

}  // namespace
