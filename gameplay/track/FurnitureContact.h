#pragma once
// What the furniture zones share: finding the marble behind a contact and moving its sprite and shadow between the
// sorting bands (300 and up above bridges, 300 less below them).
#include <string_view>

namespace engine {
class Collider2D;
}
class BallControl;

class FurnitureContact {
public:
    static constexpr int kBridgeBand = 300;
    static constexpr int kShadowOrder = -1;
    static constexpr int kShadowOnBridgeOrder = 298;

    // The marble component on the other collider's object, or null (anything else is ignored).
    static BallControl* MarbleOf(engine::Collider2D* other);
    // A marble that is in play as a marble (ItsBall).
    static BallControl* RealMarbleOf(engine::Collider2D* other);

    static bool Named(const BallControl* ball, std::string_view name);
    // A bridge ramp trigger: a chain marble ("ball" or "ball off") entering it takes the bridge state of the ramp.
    static void EnterRamp(engine::Collider2D* other, int bridgeState);
    static void Rename(BallControl* ball, std::string_view name);
    // The marble's own sprite order; 0 without a sprite.
    static int Order(const BallControl* ball);
    static void ShiftOrder(BallControl* ball, int by);
    static void SetShadowOrder(BallControl* ball, int order);
};
