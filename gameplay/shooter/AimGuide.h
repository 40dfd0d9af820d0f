#pragma once
// The faint aiming guide on the cannon while the aim comes from keys or a pad: a dim line only as far as the first
// marble in front, hidden while the aiming-line prop's own line shows and once the pointer moves.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ControlOfPl;

class AimGuide : public engine::Component {
public:
    static constexpr float kAlpha = 0.45f;
    // Length (world units) when nothing is in front.
    static constexpr float kOpenLength = 12.0f;
    engine::Handle<ControlOfPl> shooter;
    std::uint32_t layMask = 0;

    void Update() override;
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};
