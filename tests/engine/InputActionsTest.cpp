// Input actions: keys map to what the player means, and keyboard aim turns at a rate that ramps while held.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/GamePad.h"
#include "engine/input/InputActions.h"

namespace {

using engine::InputEvent;
using engine::Key;

// Degrees turned after a key is held for n frames of 1/60 s.
TEST(KeyAim, HeldFramesTurnAStartingRateThatRampsUpAndAFineRate) {
    const struct {
        int frames;
        bool fine;
        float degrees;
    } cases[] = {
        {0, false, 0},        {1, false, 1.5f},  // 90°/s for a frame
        {6, false, 9.764f},                      // a tenth of a second: the ramp has begun
        {60, false, 166.08f},                    // 0.6 s ramping to 200°/s, then 0.4 s at it
        {30, true, 10.0f},                       // fine: 20°/s, no ramp
    };
    for (const auto& c : cases) {
        float held = 0, turned = 0;
        for (int i = 0; i < c.frames; ++i) turned += engine::KeyAim::Advance(held, 1.0f / 60, c.fine);
        EXPECT_NEAR(held, c.frames / 60.0f, 1e-4f);
        EXPECT_NEAR(turned, c.degrees, 0.05f) << c.frames << (c.fine ? " fine" : "");
    }
    EXPECT_FLOAT_EQ(engine::KeyAim::Rate(10, false), engine::KeyAim::kFastRate);
}

// The stick's direction is the aim; inside the dead zone (and for a broken value) there is none.
TEST(StickAim, TheDirectionIsTheAimOutsideTheDeadZone) {
    const struct {
        engine::Vec2 stick;
        bool aims;
        float degrees;
    } cases[] = {
        {{1, 0}, true, 0},          {{0, 1}, true, 90},      {{-1, 0}, true, 180},     {{0.5f, 0.5f}, true, 45},
        {{-0.3f, 0.3f}, true, 135}, {{0, -0.8f}, true, -90}, {{0.2f, 0.2f}, false, 0}, {{0, 0}, false, 0},
        {{0.29f, 0}, false, 0},     {{0.31f, 0}, true, 0},   {{NAN, 1}, false, 0},
    };
    for (const auto& c : cases) {
        float deg = 1234;
        EXPECT_EQ(engine::StickAim::Angle(c.stick, deg), c.aims) << c.stick.x << "," << c.stick.y;
        if (c.aims) {
            EXPECT_NEAR(deg, c.degrees, 1e-3f) << c.stick.x << "," << c.stick.y;
        }
    }
}

TEST(InputActions, KeysMapToActionsAndKeyNamesRoundTrip) {
    engine::Input::ResetForTests();
    const struct {
        Key key;
        engine::Action action;
    } cases[] = {
        {Key::Left, engine::Action::AimLeft},   {Key::A, engine::Action::AimLeft},
        {Key::Right, engine::Action::AimRight}, {Key::D, engine::Action::AimRight},
        {Key::Shift, engine::Action::AimFine},  {Key::Space, engine::Action::Fire},
        {Key::Enter, engine::Action::Fire},     {Key::Tab, engine::Action::Swap},
        {Key::P, engine::Action::Pause},
    };
    for (const auto& c : cases) {
        engine::Input::Push({InputEvent::Type::KeyDown, {}, 0, c.key});
        engine::Input::BeginFrame();
        EXPECT_TRUE(engine::InputActions::Pressed(c.action)) << engine::KeyName(c.key);
        EXPECT_TRUE(engine::InputActions::Held(c.action)) << engine::KeyName(c.key);
        engine::Input::BeginFrame();
        EXPECT_FALSE(engine::InputActions::Pressed(c.action)) << "a held key pressed again";
        EXPECT_TRUE(engine::InputActions::Held(c.action));
        engine::Input::Push({InputEvent::Type::KeyUp, {}, 0, c.key});
        engine::Input::BeginFrame();
        EXPECT_FALSE(engine::InputActions::Held(c.action));
    }
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(static_cast<Key>(k))), static_cast<Key>(k));
    EXPECT_EQ(engine::KeyFromName("unknown"), Key::Unknown);
    EXPECT_EQ(engine::KeyFromName("tilde"), Key::Unknown);
    // A key value from outside the table is ignored, not read past its end.
    engine::Input::Push({InputEvent::Type::KeyDown, {}, 0, static_cast<Key>(200)});
    engine::Input::BeginFrame();
    EXPECT_FALSE(engine::Input::GetKey(static_cast<Key>(200)));
    engine::Input::ResetForTests();
}

// The pad's buttons are the keyboard's actions; a pad lost mid-hold releases what it held, nothing stays pressed.
TEST(GamePad, ButtonsAreActionsAndADisconnectReleasesWhatWasHeld) {
    engine::Input::ResetForTests();
    engine::GamePad pad;
    pad.Button(engine::PadButton::DpadLeft, true);
    pad.Button(engine::PadButton::South, true);
    pad.Button(engine::PadButton::South, true);  // a repeat
    pad.Button(engine::PadButton::North, true);  // stands for nothing
    pad.Axis(false, 0.9f);
    pad.Axis(true, -0.4f);  // pads report y down
    engine::Input::BeginFrame();
    EXPECT_EQ(engine::Input::stick(), (engine::Vec2{0.9f, 0.4f}));
    EXPECT_TRUE(engine::InputActions::Held(engine::Action::AimLeft));
    EXPECT_TRUE(engine::InputActions::Pressed(engine::Action::Fire));
    EXPECT_EQ(engine::Input::frameEvents().size(), 4u);
    EXPECT_EQ(pad.held().size(), 2u);
    pad.Disconnected();
    engine::Input::BeginFrame();
    EXPECT_FALSE(engine::InputActions::Held(engine::Action::AimLeft));
    EXPECT_FALSE(engine::InputActions::Held(engine::Action::Fire));
    EXPECT_TRUE(engine::Input::GetKeyUp(Key::Left));
    EXPECT_TRUE(pad.held().empty());
    EXPECT_EQ(engine::Input::stick(), (engine::Vec2{0, 0})) << "a pulled pad kept aiming";
    const struct {
        engine::PadButton button;
        engine::Action action;
    } cases[] = {{engine::PadButton::West, engine::Action::Swap},
                 {engine::PadButton::Start, engine::Action::Pause},
                 {engine::PadButton::LeftShoulder, engine::Action::AimFine},
                 {engine::PadButton::DpadRight, engine::Action::AimRight}};
    for (const auto& c : cases) {
        pad.Button(c.button, true);
        engine::Input::BeginFrame();
        EXPECT_TRUE(engine::InputActions::Pressed(c.action)) << static_cast<int>(c.button);
        pad.Button(c.button, false);
        engine::Input::BeginFrame();
    }
    EXPECT_EQ(engine::GamePad::KeyFor(engine::PadButton::East), Key::Escape) << "east is the back key";
    engine::Input::ResetForTests();
}

// A trigger pulled past half way turns finely that way; it lets go only below kTriggerUp, so one resting near half
// way does not chatter; a pad pulled out mid-pull releases it.
TEST(GamePad, TriggersTurnFinelyWithAGapBetweenPullAndRelease) {
    engine::Input::ResetForTests();
    engine::GamePad pad;
    const struct {
        bool right;
        float value;
        bool held;
    } steps[] = {
        {false, 0.2f, false},  {false, 0.6f, true}, {false, 0.4f, true}, {false, 0.3f, false},
        {false, 0.45f, false}, {true, 1.0f, true},  {true, 0.0f, false}, {true, std::nanf(""), false},
    };
    for (const auto& s : steps) {
        pad.Trigger(s.right, s.value);
        engine::Input::BeginFrame();
        const engine::Action turn = s.right ? engine::Action::AimRight : engine::Action::AimLeft;
        EXPECT_EQ(engine::InputActions::Held(turn), s.held) << s.right << " at " << s.value;
        EXPECT_EQ(engine::InputActions::Held(engine::Action::AimFine), s.held) << s.right << " at " << s.value;
    }
    pad.Trigger(true, 0.9f);
    pad.Disconnected();
    engine::Input::BeginFrame();
    EXPECT_FALSE(engine::InputActions::Held(engine::Action::AimRight)) << "a pulled pad kept its trigger held";
    EXPECT_EQ(engine::KeyFromName("ltrigger"), Key::TriggerLeft) << "recordings name the triggers";
    engine::Input::ResetForTests();
}

}  // namespace
