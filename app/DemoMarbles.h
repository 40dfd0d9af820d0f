#pragma once
// Rolls the demo's marbles along a closed polyline, once per physics step.
#include <vector>

#include "engine/core/Component.h"

class DemoMarbles : public engine::Component {
public:
    std::vector<engine::Vec2> track;  // evenly spaced, closed
    std::vector<engine::GameObject*> balls;
    float speed = 1;    // world units a second
    float spacing = 1;  // between marble centres

    void FixedUpdate() override;

private:
    engine::Vec2 At(float distance) const;
    float travelled_ = 0;
    float length_ = 0;
};
