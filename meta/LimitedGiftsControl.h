#pragma once
// The limited gifts screen ("LimitedGifts"): two packs on sale until the offer ends, each a shop pack card with its
// purchase ("iap_20_xianshi_1", "iap_21_xianshi_2"). A bought pack shows its mark instead of its buy button from the
// next interface refresh; the screen closes itself when the offer ends.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

class LimitedGiftsControl : public engine::Component {
public:
    static constexpr const char* kFile = "ui/LimitedGifts.json";
    static constexpr const char* kCardFile = "ui/ShopPackItem.json";
    static constexpr std::array<const char*, 2> kProducts{"iap_20_xianshi_1", "iap_21_xianshi_2"};
    static constexpr float kCountdownStep = 0.5f;
    static engine::Handle<LimitedGiftsControl> instance;
    static void ResetForTests();
    static engine::Prefab MakePrefab();

    engine::UiTree ui;
    std::array<engine::Handle<engine::GameObject>, 2> b_buy, obj_bought;
    engine::Handle<engine::GameObject> p_mask;
    engine::Handle<engine::Text> t_time;
    engine::Handle<engine::Animation> anim_panel;

    void Bind(engine::UiTree tree);
    void Start() override;
    void OnDestroy() override;

    void updateHUD();
    void click_close();
    // The countdown of ticks left: whole minutes and two-digit seconds ("125:00"); "00:00" once over.
    static std::string TimeText(std::int64_t ticks);

    // Closing: its clip plays, then the scene goes.
    bool closing() const { return closing_; }

private:
    engine::Coroutine countdown();
    std::uint64_t hud_ = 0;
    bool closing_ = false;
};
