#pragma once
// The top-rewards wheel ("TopRewards"): one free spin of eight slots, opened when enough wins filled the win panel's
// bar or from the lobby. It starts turning by itself a second after opening; the stop button lands it on the slot
// drawn by the current level's odds, which pays and moves the wheel on to its next level.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Image;
class RectTransform;
class SkeletonAnimation;
class SkeletonData;
class Text;
}  // namespace engine

class TopRewardsControl : public engine::Component {
public:
    static constexpr const char* kFile = "ui/TopRewards.json";
    static constexpr int kSlots = 8;
    static constexpr int kLights = 16;
    static constexpr float kLandSpread = 20;  // the landing's spread about the slot centre
    static constexpr float kOpenDelay = 1.0f;
    static engine::Handle<TopRewardsControl> instance;
    static void ResetForTests();
    static engine::Prefab MakePrefab();
    // The light ring's stand-in skeleton: "deng1" (chasing while the wheel turns), "deng2" (all blinking after).
    static std::shared_ptr<const engine::SkeletonData> LightSkeleton();

    using Rows = std::vector<std::pair<int, int>>;

    // --- Scene values ---
    float angle = -45;  // the slot step (slot i sits at i x 45 degrees)
    float rotateDuration = 3.0f;
    int extraSpins = 3;
    bool isStart = false;
    bool isStop = false;

    engine::UiTree ui;
    engine::Handle<engine::RectTransform> wheel;
    engine::Handle<engine::GameObject> p_mask, b_close, b_stop;
    engine::Handle<engine::Animation> anim_panel;
    engine::Handle<engine::SkeletonAnimation> light;
    engine::Handle<engine::Text> t_topPrize;
    std::array<engine::Handle<engine::Image>, kLights> lights;
    std::array<engine::Handle<engine::GameObject>, kSlots> slotLights;

    void Bind(engine::UiTree tree);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void setData();
    void spin();
    void click_stop();
    void close();

    static float curve(float t);
    // The slot of a draw r in [0, 100) by the current level's odds (0 when there is no level).
    static int DrawSlot(int r);
    // A slot's text: "x" + amount, or for unlimited energy whole hours from 60 minutes on ("2h"), else "45m".
    static std::string SlotText(int type, int amount);
    // Pays slot of the current level, counts the spin, empties the win count and moves the level on (clamped to the
    // last row), in one commit. The reward pop-up's rows; empty when there is nothing to pay.
    static Rows Pay(int slot);
    // The wheel's angle in [0, 360) as the pointer reads it.
    float wheelAngle() const;

    // Closing: its clip plays, then the scene goes.
    bool closing() const { return closing_; }

private:
    engine::Coroutine spinLater();
    engine::Coroutine sequence(int slot);
    bool closing_ = false;
    float shownAngle_ = 0;
};
