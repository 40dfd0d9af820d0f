#pragma once
// The lucky wheel ("Awheel"), opened from the lobby: ten slots, spun for coins or by a rewarded video a few times a
// day. The slot is drawn by the odds first; the wheel then turns to land on it. Video spins pay double and add a
// chip; four chips pay a bonus.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class AwheelControl : public engine::Component {
public:
    static constexpr const char* kFile = "ui/Awheel.json";
    static constexpr int kSlots = 10;
    static constexpr float kSlotStep = 36;    // slot i sits at i x 36 degrees
    static constexpr float kLandSpread = 15;  // the landing's spread about the slot centre
    static constexpr float kGaugeHidden = 310;
    static constexpr int kChipCoins = 1000;
    static engine::Handle<AwheelControl> instance;
    static void ResetForTests();
    static engine::Prefab MakePrefab();

    using Rows = std::vector<std::pair<int, int>>;

    // --- Scene values ---
    int spinPrice = 200;
    int rateValue = 1;
    int needChipNum = 4;
    int cdTime = 5;
    int rateIdnex = 0;
    float rotateDuration = 4.0f;
    int extraSpins = 5;
    bool isStart = false;
    bool isAdsGet = false;
    bool isAdsShow = false;

    engine::UiTree ui;
    engine::Handle<engine::RectTransform> wheel, g_chip;
    engine::Handle<engine::GameObject> p_mask, view_odds, b_close;
    engine::Handle<engine::Animation> anim_wheel, anim_odds;
    engine::Handle<engine::Image> i_chipFill;
    engine::Handle<engine::Text> t_price, t_shengyu, t_cd, t_chip;
    std::array<engine::Handle<engine::GameObject>, kSlots> slotLights;

    void Bind(engine::UiTree tree);
    void Start() override;
    void OnDestroy() override;

    void setData();
    void selectRate(int index);
    void spin();
    void spinGold();
    void click_getchip();
    void Click_ShowOdds();
    void Click_HideOdds();
    void close();

    // The easing of a spin over 0-1: fast at first, slowing into the slot.
    static float curve(float t);
    // The slot a draw r in [0, 100) lands on by odds row rateIdnex (0 when the row or the odds fail).
    static int DrawSlot(int rateIdnex, int r);
    // Degrees the wheel turns to land on slot, s uniform in [-1, 1].
    static float TargetAngle(int slot, float s, int extraSpins, float step, float spread);
    // One spin's whole result in one commit: the price (0 for a video spin), slot's reward at the multiplier, the
    // spin counts and, for a video spin, a chip. The reward pop-up's rows; empty when refused (nothing changed).
    static Rows Spin(int slot, int rate, int price, bool video);
    // The icon of a slot reward type: props 0-6, 7 coins, 8 unlimited energy.
    static std::string SlotIcon(int type);
    // Four chips or more pay the bonus and reset the count, in one commit; empty (nothing paid) with fewer.
    static Rows ClaimChips(int needChipNum);
    // "chipNum", range-checked.
    static int ChipCount();
    // The gauge's text: the claim label at exactly four chips, else "count/need".
    std::string chipText() const;
    // The spins left today.
    static int SpinsLeft();
    // True once the day's spins are used or the remote switch turns the wheel off.
    static bool DayIsOver();

    // Closing: its clip plays, then the scene goes.
    bool closing() const { return closing_; }

private:
    void draw(int price);
    engine::Coroutine spinSequence(int slot, Rows rows);
    engine::Coroutine countdown();
    engine::Coroutine revealClose(float delay);
    void refreshGauge(bool tween);
    void refreshRemaining();
    void moveGauge(float y);
    engine::CoroutineHandle closeReveal_;
    engine::TweenHandle gaugeTween_, resetTurn_, resetLights_;
    bool closing_ = false;
};
