#pragma once
// Decorative motion of a screen while the player looks at it (the title menu, the lobby): things that breathe,
// bob, sway, drift across, sweep, twinkle, and icons that glint when their number changes. It moves only what it is
// given, through the objects' own transforms (which offset, turn and scale widgets about their pivots), from the
// frame time and phases drawn from the visual random generator, so play is untouched and a capture with --frames
// and --seed is the same every time. It stands still while a panel or another screen is open over its own.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
class Graphic;
class Image;
}  // namespace engine

class IdleMotion : public engine::Component {
public:
    // One moving thing. Every part is optional (zero: none); the offsets add to where the layout put it.
    struct Motion {
        engine::Vec2 drift;  // canvas units a second
        engine::Vec2 wrap;   // drift wraps within ±wrap/2 of its start on each axis with a size (0: no wrap)
        engine::Vec2 bob;    // amplitude of a gentle elliptical bob
        float bobPeriod = 3;
        float breathe = 0;  // scale 1 ± breathe
        float breathePeriod = 1.6f;
        float sway = 0;  // degrees either way
        float swayPeriod = 4;
        float twinkle = 0;  // alpha and scale pulse from 1 - twinkle to 1
        float twinklePeriod = 2;
        // A sweep: from sweepFrom to sweepTo (x offset) in sweepSeconds, once every sweepPeriod.
        float sweepFrom = 0, sweepTo = 0, sweepSeconds = 0, sweepPeriod = 0;
        float phase = -1;  // seconds into its cycles; negative: drawn from the visual random generator
    };

    // Objects named here keep their own Transform; the motion replaces its local position, scale and z turn.
    void Add(engine::GameObject* go, Motion motion);
    // When the text changes (not the first time it is read), the icon pops and the glint flashes over it.
    void GlintOnChange(engine::Text* text, engine::GameObject* icon, engine::GameObject* glint);

    // The motion of a screen: registers the idle art and adds the component to the screen's object.
    static IdleMotion* AddTo(engine::GameObject* screen);
    // A decorative picture (no pointer target) under parent, at `at` from its middle, `size` canvas units; a sibling
    // index of 0 or more places it among parent's children (drawn over those before it).
    static engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 size, engine::Vec2 at, int siblingIndex = -1);
    // A widget's size in canvas units (1280 x 720 without a rect).
    static engine::Vec2 SizeOf(const engine::GameObject* widget);

    // True while a panel registered for the back key is showing, or another screen is loaded over this one.
    static bool Covered();
    float clock() const { return clock_; }

    void Update() override;

    static constexpr float kGlintSeconds = 0.6f;

private:
    struct Entry {
        engine::Handle<engine::GameObject> go;
        Motion m;
        engine::Vec3 basePos, baseScale;
        float baseAngle = 0;
        engine::Graphic* graphic = nullptr;
        float baseAlpha = 1;
    };
    struct Watch {
        engine::Handle<engine::Text> text;
        engine::Handle<engine::GameObject> icon, glint;
        std::string last;
        bool seen = false;
        float left = 0;  // seconds of glint still to play
        engine::Vec3 iconScale{1, 1, 1};
    };
    void Apply(Entry& e) const;
    void Apply(Watch& w) const;

    std::vector<Entry> entries_;
    std::vector<Watch> watches_;
    float clock_ = 0;
};
