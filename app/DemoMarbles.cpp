/*
 * Moves all the marbles from one shared distance, travelled_: each marble adds its own place in
 * the chain, and At turns the sum into a point on the track. FixedUpdate has to set length_ before
 * it calls At, which wraps by it.
 */
#include "app/DemoMarbles.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

engine::Vec2 DemoMarbles::At(float distance) const {
    float step = engine::Vec2::distance(track[0], track[1]);
    // Even spacing gives the index by division: with points 0.05 apart, distance 1.03 gives 20.6,
    // six tenths of the way from point 20 to point 21.
    float f = std::fmod(distance, length_) / step;
    auto i = static_cast<std::size_t>(f);
    // Rounding can bring f up to the last index, which has no next point.
    if (i + 1 >= track.size()) return track.back();
    return engine::Vec2::lerp(track[i], track[i + 1], f - static_cast<float>(i));
}

void DemoMarbles::FixedUpdate() {
    if (track.size() < 2) return;
    length_ = engine::Vec2::distance(track[0], track[1]) * static_cast<float>(track.size() - 1);
    travelled_ += speed * engine::Time::deltaTime();
    const float radius = spacing / 2;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        // Ball 0 leads: of 18 balls it is 18 spacings ahead of travelled_, and the last ball is
        // one.
        float d = travelled_ + static_cast<float>(balls.size() - i) * spacing;
        engine::Vec2 p = At(d);
        auto* t = balls[i]->transform();
        t->setLocalPosition({p.x, p.y, 0});
        // Rolling: a marble of this radius turns one radian per radius travelled.
        t->setLocalEulerAngles({0, 0, -d / radius * engine::kRad2Deg});
    }
}
