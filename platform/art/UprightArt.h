#pragma once
// Keeps chosen children of a turning object upright, each at a fixed world offset: a marble's gloss and shadow stay
// lit and cast from the upper left, and its symbol and creatures stay readable, however the track turns the marble.
// A child may also keep its sprite order equal to another renderer's (the gloss rides on its marble's order, which
// the chain changes at bridges and insertions). A child that has left (flown off, destroyed) is dropped.
//
// Hundreds of marbles run this every frame and most of them neither turn nor change order in a given frame, so a
// frame that sees the same world angle and the same followed orders as the last does nothing (a child that left
// meanwhile is dropped at the next turn or order change: until then nothing would be done to it anyway).
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

class UprightArt : public engine::Component {
public:
    void Keep(engine::GameObject* child, engine::Vec2 worldOffset = {}, engine::Renderer* orderOf = nullptr);

    void LateUpdate() override;

private:
    struct Kept {
        engine::Handle<engine::GameObject> child;
        engine::Vec2 offset;
        float z;
        engine::Handle<engine::Renderer> orderOf;
        engine::Handle<engine::Renderer> own;
        int lastOrder;  // orderOf's order when last copied
    };
    bool ordersChanged() const;
    void apply(float angle, bool turned);

    std::vector<Kept> kept_;  // the children that follow another renderer's order first
    std::size_t follows_ = 0;
    float lastAngle_ = 1e9f;
};
