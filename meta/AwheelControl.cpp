/*
 * Runs the lucky wheel's screen from its opening to its closing. A spin button leads to draw(),
 * which picks a slot by the odds table and has Spin() commit price, prize and counts together;
 * spinSequence() then animates a result that is already saved. isStart, set in draw() and cleared
 * near the end of spinSequence(), locks spins, the chip claim and closing meanwhile, and closing_
 * does so for good once the screen is on its way out. Bind() has to fill ui before Start(), which
 * unloads the scene if it is not usable. The chip count lives in PlayerPrefs, so the gauge is
 * redrawn from there.
 */
#include "meta/AwheelControl.h"

#include <algorithm>
#include <cmath>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GameSettings.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/SaveKeys.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/LevelControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("AwheelControl", &AwheelControl::ResetForTests);

engine::Handle<AwheelControl> AwheelControl::instance;

namespace {
constexpr float kCloseReveal = 2.0f;
constexpr float kGaugeMove = 0.6f;
constexpr float kGaugeFill = 0.25f;
constexpr float kHighlightWait = 0.5f;
// Prop types in the chip bonus, one of each, paid next to the coins by ClaimChips().
constexpr int kChipProps[] = {0, 2};
constexpr int kRates[] = {1, 5, 10};

// Looked up on each call, so the running FrameworkInit's values win as soon as there is one;
// without it the shipped defaults, built once, serve. The reference may point into FrameworkInit,
// so read it at once and do not keep it.
const GameSettings& settings() {
    static const GameSettings shipped = GameSettings::shipped();
    if (FrameworkInit* fw = FrameworkInit::instance.get()) return fw->gameSetting;
    return shipped;
}

}  // namespace

void AwheelControl::ResetForTests() { instance = nullptr; }

// Nothing is built here: the returned function makes the screen under whatever parent it is called
// with.
engine::Prefab AwheelControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<AwheelControl>("AwheelControl", kFile, parent)->gameObject();
    };
}

void AwheelControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    p_mask = ui.RequireObject("p_mask");
    wheel = ui.Require<engine::RectTransform>("wheel");
    g_chip = ui.Require<engine::RectTransform>("g_chip");
    view_odds = ui.RequireObject("view_odds");
    b_close = ui.RequireObject("b_close");
    anim_wheel = ui.Require<engine::Animation>("p_awheel");
    anim_odds = ui.Require<engine::Animation>("p_odds");
    i_chipFill = ui.Require<engine::Image>("i_chipFill");
    t_price = ui.Require<engine::Text>("t_price");
    t_shengyu = ui.Require<engine::Text>("t_shengyu");
    t_cd = ui.Require<engine::Text>("t_cd");
    t_chip = ui.Require<engine::Text>("t_chip");
    for (int i = 0; i < kSlots; ++i) {
        const std::string slot = "slot_" + std::to_string(i);
        slotLights[static_cast<std::size_t>(i)] = ui.RequireObject(slot + "/light");
        // These results are dropped on purpose: asking for the nodes here makes a layout that
        // lacks one fail in Bind(), not later in setData(), which looks them up by the same names.
        ui.Require<engine::Image>(slot + "/icon");
        ui.Require<engine::Text>(slot + "/t_num");
        ui.Require<engine::Image>("odds_" + std::to_string(i) + "/icon");
        ui.Require<engine::Text>("odds_" + std::to_string(i) + "/t_num");
        ui.Require<engine::Text>("odds_" + std::to_string(i) + "/t_odds");
    }
    ui.Require<engine::Button>("b_spin")->onClick.Add([this] { spin(); });
    ui.Require<engine::Button>("b_spinGold")->onClick.Add([this] { spinGold(); });
    ui.Require<engine::Button>("b_getchip")->onClick.Add([this] { click_getchip(); });
    ui.Require<engine::Button>("b_odds")->onClick.Add([this] { Click_ShowOdds(); });
    ui.Require<engine::Button>("b_hideOdds")->onClick.Add([this] { Click_HideOdds(); });
    ui.Require<engine::Button>("b_close")->onClick.Add([this] { close(); });
}

// --- Start ---

void AwheelControl::Start() {
    instance = this;
    if (!ui.ok()) {
        LoadScene::unLoadSceneAsync(SceneName::Awheel);
        return;
    }
    // Set before countdown() starts, as that coroutine returns at once when the state is 0.
    GameBean::adsAwheelFreeState = 1;
    setData();
    StartCoroutine(countdown());
    for (auto& light : slotLights) light->SetActive(false);
    b_close->SetActive(false);
    // The close button appears after 2 seconds. The handle is kept so that a spin begun sooner can
    // stop the reveal.
    closeReveal_ = StartCoroutine(revealClose(kCloseReveal));
    anim_wheel->Play("UI Show");
    // Callbacks that other objects keep hold a handle and test it, since the screen may be
    // destroyed before they run.
    engine::Handle<AwheelControl> self(this);
    FrameworkInit::AddCloseFunc(p_mask.get(), [self] {
        if (self) self->close();
    });
    refreshRemaining();
    HarloManager::GameUiShow(HarloManager::PAGE_TURNTABLE);
    // The gauge is put at its hidden place first, because moveGauge() slides from wherever it
    // stands.
    g_chip->anchoredPosition.y = kGaugeHidden;
    moveGauge(0);
    refreshGauge(false);
    view_odds->SetActive(false);
    PanelStage::Register("odds", this, [this] { Click_ShowOdds(); });
    // This view writes the stored chip count, not just the picture: the bonus can really be
    // claimed afterwards.
    PanelStage::Register("chips", this, [this] {
        engine::PlayerPrefs::SetInt("chipNum", needChipNum);
        refreshGauge(false);
    });
}

// Ends the tweens this class keeps, which would otherwise go on working for a screen that is gone.
// instance is cleared only while it still names this object, so a newer screen that has taken it
// over stays registered.
void AwheelControl::OnDestroy() {
    gaugeTween_.Kill();
    resetTurn_.Kill();
    resetLights_.Kill();
    if (instance.get() == this) instance = nullptr;
}

engine::Coroutine AwheelControl::revealClose(float delay) {
    co_await engine::WaitForSeconds{delay};
    // During a spin the button stays hidden; spinSequence() shows it itself after the landing.
    if (b_close && !isStart) b_close->SetActive(true);
}

// --- Slots ---

void AwheelControl::setData() {
    if (!ui.ok()) return;
    t_price->text = std::to_string(spinPrice);
    const auto& types = GameData::awheelSlotAwradType;
    const auto& values = GameData::awheelValue;
    const auto& odds = GameData::awheelOddsList;
    const bool oddsKnown = rateIdnex >= 0 && rateIdnex < static_cast<int>(odds.size());
    for (int i = 0; i < kSlots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string n = std::to_string(i);
        const int amount = at < values.size() ? values[at] : 0;
        const std::string num = "x" + std::to_string(rateValue * amount);
        ui.Require<engine::Text>("slot_" + n + "/t_num")->text = num;
        ui.Require<engine::Text>("odds_" + n + "/t_num")->text = num;
        const std::string icon = SlotIcon(at < types.size() ? types[at] : 7);
        ui.Require<engine::Image>("slot_" + n + "/icon")->SetSprite(icon);
        ui.Require<engine::Image>("odds_" + n + "/icon")->SetSprite(icon);
        const int percent = oddsKnown ? odds[static_cast<std::size_t>(rateIdnex)].odds[at] : 0;
        ui.Require<engine::Text>("odds_" + n + "/t_odds")->text = std::to_string(percent) + "%";
    }
}

// Index 2 picks rate 10 and redraws the amounts with it; -1 or 3 is outside kRates and does
// nothing. The rate stays fixed while a spin runs.
void AwheelControl::selectRate(int index) {
    if (isStart || index < 0 || index >= static_cast<int>(std::size(kRates))) return;
    Sound(SoundName::ui_click);
    rateValue = kRates[index];
    setData();
}

// --- Spins ---

void AwheelControl::spin() {
    if (isStart || closing_) return;
    if (GameBean::adsAwheelFreeState != 1 || !VeskPlatform::isUseSdk()) {
        VeskPlatform::GrantVideoWithoutSdk();
        isAdsGet = true;
        rateValue = 2;
        draw(0);
        return;
    }
    if (!VeskPlatform::HasVideo(HarloManager::PAGE_TURNTABLE)) {
        if (TipsControl* tips = TipsControl::instance.get()) tips->showNoAdsTips();
        return;
    }
    isAdsGet = true;
    rateValue = 2;
    engine::Handle<AwheelControl> self(this);
    // Cleared first, so a handler left from an earlier video cannot draw a second spin when this
    // one ends.
    VeskPlatform::FinishWatchVideo.Clear();
    VeskPlatform::FinishWatchVideo.Add([self] {
        // isStart is tested again here because the video ends later, when another spin may already
        // be running.
        if (self && !self->isStart) self->draw(0);
    });
    VeskPlatform::ShowVideo(HarloManager::PAGE_TURNTABLE, true);
}

// The coins are checked here to give the player a reason at once; Spin() checks again when it
// pays. isAdsGet has to be false before draw(), which hands it on as the video flag that adds a
// chip.
void AwheelControl::spinGold() {
    if (isStart || closing_) return;
    if (!Wallet::CanAfford(Balance::Golds, spinPrice)) {
        if (TipsControl* tips = TipsControl::instance.get()) tips->showTipsKey("key_awheel_nogold");
        return;
    }
    rateValue = 1;
    isAdsGet = false;
    draw(spinPrice);
}

// An unknown odds row is logged and lands on slot 0, so the caller gets an index in every such
// case.
int AwheelControl::DrawSlot(int rateIdnex, int r) {
    const auto& odds = GameData::awheelOddsList;
    if (rateIdnex < 0 || rateIdnex >= static_cast<int>(odds.size())) {
        engine::Log::Error("AwheelControl: no odds row " + std::to_string(rateIdnex) + "; slot 0");
        return 0;
    }
    return MyTools::ByWeight(odds[static_cast<std::size_t>(rateIdnex)].odds, r);
}

// The slot is drawn and paid at once, with the price and the day's count in the same commit; the spin then shows
// where it landed. A crash during the spin leaves the whole result, never coins spent for nothing.
void AwheelControl::draw(int price) {
    Sound(SoundName::ui_click);
    const int slot = DrawSlot(rateIdnex, engine::Random::Range(0, 100));
    Rows rows = Spin(slot, rateValue, price, isAdsGet);
    // Empty rows mean that nothing was paid or counted, so the wheel does not turn and isStart
    // stays clear for another try. The coin tip suits a paid spin alone, as a video spin has no
    // price.
    if (rows.empty()) {
        isAdsGet = false;
        if (price > 0)
            if (TipsControl* tips = TipsControl::instance.get()) tips->showTipsKey("key_awheel_nogold");
        return;
    }
    isStart = true;  // at once, so a second press in this frame is ignored
    StartCoroutine(spinSequence(slot, std::move(rows)));
}

// OutQuart is 1 - (1 - t)^4: halfway through the time the wheel has already done 0.9375 of its
// angle, and at t = 1 exactly all of it.
float AwheelControl::curve(float t) { return engine::Evaluate(engine::Ease::OutQuart, t); }

float AwheelControl::TargetAngle(int slot, float s, int extraSpins, float step, float spread) {
    return s * spread + static_cast<float>(extraSpins) * 360.0f + static_cast<float>(slot) * step;
}

// Shows a spin whose result is settled; nothing in here pays. rows is taken by value, so the
// coroutine's frame owns the list across the waits, when draw() has long returned.
engine::Coroutine AwheelControl::spinSequence(int slot, Rows rows) {
    isStart = true;
    if (closeReveal_) StopCoroutine(closeReveal_);
    // The last spin's turn back and lights out must not touch this one.
    resetTurn_.Kill();
    resetLights_.Kill();
    for (auto& light : slotLights) light->SetActive(false);
    b_close->SetActive(false);
    // Spin() has already stored the new chip, so the gauge can fill while the wheel turns.
    if (isAdsGet) refreshGauge(true);
    Sound(SoundName::sfx_wheelSpin);
    const float target = TargetAngle(slot, engine::Random::Range(-1.0f, 1.0f), extraSpins, kSlotStep, kLandSpread);
    // The floor keeps the division below from dividing by zero and lets the loop run at least
    // once, so the wheel reaches its target even with a rotateDuration of 0.
    const float duration = std::max(rotateDuration, 0.01f);
    float t = duration;
    int ticks = 0;
    while (t > 0) {
        co_await engine::WaitForEndOfFrame{};
        // Stopping at 0 makes the last step use a fraction of exactly 1, so the wheel ends on
        // target however long the last frame was.
        t = std::max(t - engine::Time::deltaTime(), 0.0f);
        const float angle = curve((duration - t) / duration) * target;
        wheel->transform()->setLocalEulerAngles({0, 0, -angle});
        // A tick each time a slot edge passes the pointer.
        const int passed = static_cast<int>((angle + kSlotStep / 2) / kSlotStep);
        // Adding half a step puts the edges at 18, 54, 90 degrees and so on, midway between slot
        // centres. A fast frame may pass several edges, and the comparison then gives one tick for
        // all of them.
        if (passed != ticks) {
            ticks = passed;
            Sound(SoundName::sfx_wheelTick);
        }
    }
    slotLights[static_cast<std::size_t>(slot)]->SetActive(true);
    co_await engine::WaitForSeconds{kHighlightWait};

    isAdsGet = false;
    Sound(SoundName::sfx_wheelPrize);
    refreshGauge(true);
    // The rows list what Spin() has paid already.
    if (TipsControl* tips = TipsControl::instance.get(); tips && !rows.empty()) tips->showGetRes(rows);
    // The wheel turns back and its highlight goes out for the next spin.
    GameBean::adsAwheelFreeState = 1;
    // The tween starts from the angle within one turn, so after 1915.5 degrees the wheel goes back
    // 115.5 and not through five full turns. It waits 1.5 seconds and runs for 0.5; a new spin
    // before that kills it at the top of this method.
    engine::Handle<engine::RectTransform> turning = wheel;
    resetTurn_ = engine::Tweens::To(
                     std::function<float()>([turning, target] { return turning ? std::fmod(target, 360.0f) : 0.0f; }),
                     std::function<void(float)>([turning](float a) {
                         if (turning) turning->transform()->setLocalEulerAngles({0, 0, -a});
                     }),
                     0.0f, 0.5f)
                     .SetDelay(1.5f)
                     .SetTarget(wheel->gameObject());
    engine::Handle<AwheelControl> self(this);
    resetLights_ = engine::Tweens::DelayedCall(1.0f, [self] {
                       if (self)
                           for (auto& light : self->slotLights) light->SetActive(false);
                   }).SetTarget(gameObject());

    // Must come before the day check, because close() refuses while isStart is set and the
    // finished wheel would stay open.
    isStart = false;
    b_close->SetActive(true);
    refreshRemaining();
    setData();
    // With the day used up, the lobby's button goes as well, so the wheel is not offered again
    // from there.
    if (DayIsOver()) {
        if (LevelControl* lobby = LevelControl::instance.get()) lobby->setActive("b_awheel", false);
        close();
    }
}

// The slot and the price are checked before anything is gathered, so a refusal leaves the save as
// it was. All changes then go into one Wallet::Change, which Apply() commits.
AwheelControl::Rows AwheelControl::Spin(int slot, int rate, int price, bool video) {
    const auto& types = GameData::awheelSlotAwradType;
    const auto& values = GameData::awheelValue;
    const auto at = static_cast<std::size_t>(slot);
    if (slot < 0 || at >= types.size() || at >= values.size()) {
        engine::Log::Error("AwheelControl: slot " + std::to_string(slot) + " is not in the wheel table; nothing paid");
        return {};
    }
    // The price is covered by the coins held, not by the prize it would pay.
    if (price > 0 && !Wallet::CanAfford(Balance::Golds, price)) return {};
    Rows rows;
    Wallet::Change pay;
    if (price > 0) pay.Spend(Balance::Golds, price);
    const int type = types[at];
    // The product is taken in 64 bits and cut to kCoinsMax before it becomes an int, so a large
    // table value cannot overflow. Rate 2 on a value of 50 pays 100.
    const int amount = static_cast<int>(std::min<long long>(1LL * rate * values[at], SaveKeys::kCoinsMax));
    if (type == 7) {
        pay.Add(Balance::Golds, amount);
        // The pop-up's ids differ from the slot types: 6 stands for coins there, so coins of type
        // 7 go out as 6 and the prop of type 6 goes out as 9.
        rows.emplace_back(6, amount);
    } else {
        pay.Add(Balance::Prop, amount, type);
        rows.emplace_back(type == 6 ? 9 : type, amount);
    }
    // The counts and the chip belong to the payment, so a refused one must not use up a spin.
    // SaturatingAdd holds each count at its cap.
    pay.Also([video] {
        GameBean::awheelGetAwradsCount = Wallet::SaturatingAdd(GameBean::awheelGetAwradsCount, 1, SaveKeys::kCountMax);
        GameBean::adsAwheelCount = Wallet::SaturatingAdd(GameBean::adsAwheelCount, 1, SaveKeys::kCountMax);
        if (video) engine::PlayerPrefs::SetInt("chipNum", Wallet::SaturatingAdd(ChipCount(), 1, SaveKeys::kStockMax));
        GameBean::saveGameData();
        GameBean::saveAwheelData();
        GameBean::saveAdValuesData();  // stamps the day the counts belong to
    });
    // Cleared rows are how draw() learns that the payment was refused.
    if (!pay.Apply()) rows.clear();
    return rows;
}

// Types outside 0 to 8 get the coin icon as well, the same fallback setData() uses for a missing
// entry.
std::string AwheelControl::SlotIcon(int type) {
    if (type >= 0 && type <= 6) return "icon_prop_" + std::to_string(type);
    if (type == 8) return "icon_energy_infinite";
    return "icon_coin";
}

// Held at 0, as the count may exceed the limit, for example when the limit is lowered during the
// day: 7 spins against 5 would read -2.
int AwheelControl::SpinsLeft() { return std::max(settings().AwheelDaySpinNum - GameBean::adsAwheelCount, 0); }

// Tests the count directly, because SpinsLeft() knows nothing of the remote switch. A value other
// than "0" leaves the wheel on.
bool AwheelControl::DayIsOver() {
    return GameBean::adsAwheelCount >= settings().AwheelDaySpinNum ||
           FrameworkInit::GetRemoteConfig("ads_turntable_enable") == "0";
}

void AwheelControl::refreshRemaining() {
    t_shengyu->text = LanguageMananger::getText("key_awheel_shengyu") + std::to_string(SpinsLeft());
}

// --- Chips ---

int AwheelControl::ChipCount() { return SaveKeys::GetInt("chipNum", 0); }

std::string AwheelControl::chipText() const {
    const int count = ChipCount();
    if (count == needChipNum) return LanguageMananger::getText("key_awheel_chipClaim");
    return std::to_string(count) + "/" + std::to_string(needChipNum);
}

// Redraws text and fill from the stored count. Opening the screen sets the fill at once; a spin or
// a claim lets it glide.
void AwheelControl::refreshGauge(bool tween) {
    if (!ui.ok()) return;
    t_chip->text = chipText();
    // 3 of 4 chips fill 0.75, and more than needed stays at 1. A need of 0 gives an empty gauge
    // and avoids the division.
    const float fill = needChipNum > 0 ? std::min(static_cast<float>(ChipCount()) / needChipNum, 1.0f) : 0.0f;
    // A tween still running would write over the new fill, even over one set without a tween.
    gaugeTween_.Kill();
    if (!tween) {
        i_chipFill->fillAmount = fill;
        return;
    }
    engine::Handle<engine::Image> image = i_chipFill;
    gaugeTween_ = engine::Tweens::To([image] { return image ? image->fillAmount : 0.0f; },
                                     [image](float f) {
                                         if (image) image->fillAmount = f;
                                     },
                                     fill, kGaugeFill)
                      .SetTarget(i_chipFill->gameObject());
}

// Checks the count, then pays the coins and props and resets the chips in one change, so the bonus
// cannot be paid with the chips still there. The count goes to 0 and is not lowered by the need: 5
// chips also leave 0.
AwheelControl::Rows AwheelControl::ClaimChips(int needChipNum) {
    if (ChipCount() < needChipNum) return {};
    Wallet::Change pay;
    pay.Add(Balance::Golds, kChipCoins);
    for (int p : kChipProps) pay.Add(Balance::Prop, 1, p);
    pay.Also([] {
        engine::PlayerPrefs::SetInt("chipNum", 0);
        GameBean::savePlayerData();
    });
    if (!pay.Apply()) return {};
    return {{6, kChipCoins}, {kChipProps[0], 1}, {kChipProps[1], 1}};
}

// Refused during a spin and while closing. Too few chips and a refused payment both come back as
// empty rows and give the same tip.
void AwheelControl::click_getchip() {
    if (isStart || closing_) return;
    Sound(SoundName::ui_click);
    const Rows rows = ClaimChips(needChipNum);
    if (rows.empty()) {
        if (TipsControl* tips = TipsControl::instance.get()) tips->showTipsKey("key_awheel_chipTip");
        return;
    }
    refreshGauge(true);
    if (TipsControl* tips = TipsControl::instance.get()) tips->showGetRes(rows);
}

// Slides the gauge to height y: 0 is its place on screen and kGaugeHidden its place out of view.
// InOutBack runs a little past both ends on the way.
void AwheelControl::moveGauge(float y) {
    engine::Handle<engine::RectTransform> gauge = g_chip;
    engine::Tweens::To([gauge] { return gauge ? gauge->anchoredPosition.y : 0.0f; },
                       [gauge](float v) {
                           if (gauge) gauge->anchoredPosition.y = v;
                       },
                       y, kGaugeMove)
        .SetEase(engine::Ease::InOutBack)
        .SetTarget(g_chip->gameObject());
}

// --- Countdown ---

engine::Coroutine AwheelControl::countdown() {
    // Hides the lobby's fly point while the wait lasts and shows it again at the end.
    if (GameBean::adsAwheelFreeState == 0) co_return;
    LevelControl* lobby = LevelControl::instance.get();
    if (lobby) lobby->showFlyPoint(false);
    for (;;) {
        // The rest is worked out anew from the stored end time on each pass, so late frames do not
        // add up to a wrong clock.
        const std::int64_t left = MyTools::RemainingTicks(GameBean::adsAwheelCdTime);
        if (left <= 0) break;
        t_cd->text = MyTools::MinutesText(left);
        co_await engine::WaitForSeconds{1};
    }
    t_cd->text = "00:00";
    // The lobby is asked for again: it may have gone during the waits, and the pointer from before
    // them could dangle.
    if ((lobby = LevelControl::instance.get())) lobby->showFlyPoint(true);
}

// --- Odds and closing ---

void AwheelControl::Click_ShowOdds() {
    if (!ui.ok()) return;
    Sound(SoundName::ui_click);
    view_odds->SetActive(true);
    anim_odds->Play("UI Show");
    engine::Handle<AwheelControl> self(this);
    // Registers the hiding of the odds as the view's own close action, apart from the one Start()
    // gave the whole screen.
    FrameworkInit::AddCloseFunc(view_odds.get(), [self] {
        if (self) self->Click_HideOdds();
    });
}

void AwheelControl::Click_HideOdds() {
    // With the view already hidden there is nothing to close, so neither the sound nor the clip
    // plays.
    if (!ui.ok() || !view_odds->activeSelf()) return;
    Sound(SoundName::ui_click);
    anim_odds->Play("UI Close");
    // Passes false where close() passes true: just the odds view goes and the wheel's scene stays.
    StartCoroutine(MyTools::CloseView(anim_odds.get(), view_odds.get(), false, SceneName::Awheel));
}

// Not during a spin: its result is paid already and the landing, the pop-up and the day's check still run.
void AwheelControl::close() {
    if (closing_ || isStart || !ui.ok()) return;
    // Nothing in this class clears the flag again, so further presses on close, spin or claim are
    // ignored while the clip plays.
    closing_ = true;
    Sound(SoundName::ui_clickClose);
    anim_wheel->Play("UI Close");
    moveGauge(kGaugeHidden);
    StartCoroutine(MyTools::CloseView(anim_wheel.get(), p_mask.get(), true, SceneName::Awheel));
}
