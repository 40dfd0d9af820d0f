/*
 * Runs the prize wheel from opening to payout. Start() fills the slots and, after a short delay,
 * spin() draws the winning slot and hands it to sequence(), which turns the wheel until a stop is
 * asked for, lands it on that slot and calls Pay(). The stop button only sets isStop, which
 * sequence() checks between frames. isStart stays true from the spin until the prize is paid, and
 * blocks both a second spin and closing. Update() only colours the light ring, following the name
 * of the animation that is playing.
 */
#include "meta/TopRewardsControl.h"

#include <algorithm>
#include <cmath>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/SaveKeys.h"
#include "data/Wallet.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/AwheelControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("TopRewardsControl", &TopRewardsControl::ResetForTests);

engine::Handle<TopRewardsControl> TopRewardsControl::instance;

namespace {
// The free spin moves 3, 5, 7 and so on up to 29 degrees, then 30 in each later frame. The steps
// are per frame, not per second, so the speed follows the frame rate.
constexpr float kStepStart = 3, kStepGrow = 2, kStepMax = 30;  // the free spin's degrees per frame
// Must not be smaller than kStepMax: a wheel moving 30 degrees a frame cannot jump over a 30
// degree window, but a larger step could pass it and delay the landing by a turn.
constexpr float kLandBelow = 30;                               // the landing starts once the wheel is near 0
constexpr float kLandHead = 0.3f;
constexpr float kPayWait = 0.5f;
// These names link three places: LightSkeleton() defines them, Start() and sequence() play them,
// and Update() compares against them to pick the light pattern.
constexpr const char* kChase = "deng1";
constexpr const char* kBlink = "deng2";
const engine::Color kLightOn{1, 0.95f, 0.6f, 1}, kLightOff{0.55f, 0.35f, 0.2f, 1};
}  // namespace

void TopRewardsControl::ResetForTests() { instance = nullptr; }

engine::Prefab TopRewardsControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<TopRewardsControl>("TopRewardsControl", kFile, parent)->gameObject();
    };
}

std::shared_ptr<const engine::SkeletonData> TopRewardsControl::LightSkeleton() {
    // Built on the first call and then shared by every wheel.
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "top-rewards lights";
        d->AddAnimation(kChase, 0.8f);
        d->AddAnimation(kBlink, 0.6f);
        return d;
    }();
    return data;
}

void TopRewardsControl::Bind(engine::UiTree tree) {
    // The tree is moved into the member first, because the lookups below and the later ones in
    // setData() go through ui.
    ui = std::move(tree);
    p_mask = ui.RequireObject("p_mask");
    wheel = ui.Require<engine::RectTransform>("wheel");
    b_close = ui.RequireObject("b_close");
    b_stop = ui.RequireObject("b_stop");
    anim_panel = ui.Require<engine::Animation>("p_top");
    t_topPrize = ui.Require<engine::Text>("t_topPrize");
    light = ui.RequireObject("lights")->AddComponent<engine::SkeletonAnimation>(LightSkeleton());
    for (int i = 0; i < kLights; ++i)
        lights[static_cast<std::size_t>(i)] = ui.Require<engine::Image>("lights/light_" + std::to_string(i));
    for (int i = 0; i < kSlots; ++i) {
        const std::string slot = "slot_" + std::to_string(i);
        // The icon and the text are looked up without keeping a handle; setData() fetches them
        // again by the same paths.
        ui.Require<engine::Image>(slot + "/icon");
        ui.Require<engine::Text>(slot + "/t_num");
        slotLights[static_cast<std::size_t>(i)] = ui.RequireObject(slot + "/light");
    }
    ui.Require<engine::Button>("b_stop")->onClick.Add([this] { click_stop(); });
    ui.Require<engine::Button>("b_close")->onClick.Add([this] { close(); });
}

void TopRewardsControl::Start() {
    instance = this;
    // Without a complete tree the handles used below cannot be relied on, so the scene is unloaded
    // before any of them is touched.
    if (!ui.ok()) {
        LoadScene::unLoadSceneAsync(SceneName::TopRewards);
        return;
    }
    setData();
    // The close button stays hidden until sequence() has paid.
    b_close->SetActive(false);
    for (auto& l : slotLights) l->SetActive(false);
    anim_panel->Play("UI Show");
    light->state.SetAnimation(0, kBlink, true);
    // The mask callback is handed to FrameworkInit, so it holds a handle and tests it; a call
    // after this component has gone does nothing.
    engine::Handle<TopRewardsControl> self(this);
    FrameworkInit::AddCloseFunc(p_mask.get(), [self] {
        if (self) self->close();
    });
    StartCoroutine(spinLater());
    // This stage starts the wheel if it is still waiting and asks for the stop at once. The
    // delayed spin() from spinLater() then finds isStart set and returns.
    PanelStage::Register("landed", this, [this] {
        if (!isStart) spin();
        click_stop();
    });
}

void TopRewardsControl::OnDestroy() {
    // Cleared only if it still points here, so a wheel that has since taken over the instance
    // keeps it.
    if (instance.get() == this) instance = nullptr;
}

// The light ring plays its animation: a chase around the ring while turning, all blinking together after.
void TopRewardsControl::Update() {
    if (!ui.ok() || !light) return;
    const std::string& name = light->currentAnimation();
    const float t = engine::Time::time();
    for (int i = 0; i < kLights; ++i) {
        bool on = false;
        // The chase takes 12 steps a second with every fourth light on: lights 0, 4, 8 and 12
        // first, then 3, 7, 11 and 15. The blink changes 3 times a second with no index in the
        // sum, so all lights agree; under any other name neighbouring lights alternate.
        if (name == kChase)
            on = (static_cast<int>(t * 12) + i) % 4 == 0;
        else
            on = (static_cast<int>(t * 3) + (name == kBlink ? 0 : i)) % 2 == 0;
        lights[static_cast<std::size_t>(i)]->color = on ? kLightOn : kLightOff;
    }
}

std::string TopRewardsControl::SlotText(int type, int amount) {
    // Type 8 amounts are minutes: 45 gives "45m" and 120 gives "2h". The division drops the
    // remainder, so 90 gives "1h".
    if (type == 8) return amount >= 60 ? std::to_string(amount / 60) + "h" : std::to_string(amount) + "m";
    return "x" + std::to_string(amount);
}

void TopRewardsControl::setData() {
    const TopRewardsOdd* row = GameData::topRewardsRow();
    if (!row) {
        engine::Log::Error("TopRewardsControl: no top-rewards table; the wheel shows no prizes");
        return;
    }
    t_topPrize->text = row->slotRewards.empty() ? "" : "X" + std::to_string(row->slotRewards.front());
    for (int i = 0; i < kSlots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string slot = "slot_" + std::to_string(i);
        // A slot counts as known only if both the amount list and the type list reach it.
        // Otherwise it gets an empty text and the icon of type 7.
        const bool known = at < row->slotRewards.size() && at < row->slotRewardsType.size();
        const int type = known ? row->slotRewardsType[at] : 7;
        ui.Require<engine::Text>(slot + "/t_num")->text = known ? SlotText(type, row->slotRewards[at]) : "";
        ui.Require<engine::Image>(slot + "/icon")->SetSprite(AwheelControl::SlotIcon(type));
    }
}

engine::Coroutine TopRewardsControl::spinLater() {
    co_await engine::WaitForSeconds{kOpenDelay};
    spin();
}

// Cubic ease-out, 1 - (1 - t)^3: halfway through the time the wheel has covered 0.875 of its way,
// which gives the slow finish.
float TopRewardsControl::curve(float t) { return engine::Evaluate(engine::Ease::OutCubic, t); }

// Walks the running sum of the odds and takes the first slot whose sum exceeds r. With odds 20, 30
// and 50, r from 0 to 19 gives slot 0, 20 to 49 slot 1 and 50 to 99 slot 2. A slot with odds 0 is
// passed over, and an r beyond the total falls back to slot 0.
int TopRewardsControl::DrawSlot(int r) {
    const TopRewardsOdd* row = GameData::topRewardsRow();
    if (!row) return 0;
    int sum = 0;
    for (std::size_t i = 0; i < row->slotOdd.size(); ++i) {
        sum += row->slotOdd[i];
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

void TopRewardsControl::spin() {
    // closing_ is tested because a tap on the mask can close the panel during the opening delay,
    // while spinLater() is still waiting to call this.
    if (isStart || closing_ || !ui.ok()) return;
    Sound(SoundName::ui_click);
    isStart = true;
    // The slot is drawn before the wheel moves, so the moment of the stop has no influence on the
    // prize.
    StartCoroutine(sequence(DrawSlot(engine::Random::Range(0, 100))));
}

void TopRewardsControl::click_stop() {
    if (!isStart || isStop) return;
    Sound(SoundName::ui_click);
    isStop = true;
}

float TopRewardsControl::wheelAngle() const {
    if (!wheel) return 0;
    // The wheel turns by negative z, so the sign is flipped to count upwards. fmod keeps the sign,
    // hence the correction: a z read as 270 becomes -270 and then 90.
    float a = std::fmod(-wheel->transform()->localEulerAngles().z, 360.0f);
    if (a < 0) a += 360;
    return a;
}

engine::Coroutine TopRewardsControl::sequence(int slot) {
    light->state.SetAnimation(0, kChase, true);
    isStart = true;
    b_close->SetActive(false);
    isStop = false;
    Sound(SoundName::sfx_wheelSpin);
    // Free spin, faster each frame, until stopped and the wheel comes round near 0.
    float turned = 0, step = kStepStart;
    // The scene value is negative (-45); the tick count and the landing need the size of the step.
    const float slotStep = std::abs(angle);
    int ticks = 0;
    auto tick = [&](float a) {
        // Half a step is added so the sound falls midway between two slots: with 45 degree steps
        // the count goes from 0 to 1 at 22.5 and to 2 at 67.5.
        const int passed = static_cast<int>((a + slotStep / 2) / slotStep);
        if (passed != ticks) {
            ticks = passed;
            Sound(SoundName::sfx_wheelTick);
        }
    };
    // A stop takes effect only when the wheel is also just past 0, because the landing below
    // counts its angles from 0 and not from turned.
    while (!(isStop && wheelAngle() < kLandBelow)) {
        co_await engine::WaitForEndOfFrame{};
        turned = std::fmod(turned + step, 360.0f);
        step = std::min(step + kStepGrow, kStepMax);
        wheel->transform()->setLocalEulerAngles({0, 0, -turned});
        tick(turned);
    }
    // Landing on the drawn slot.
    const float target =
        AwheelControl::TargetAngle(slot, engine::Random::Range(-1.0f, 1.0f), extraSpins, slotStep, kLandSpread);
    // Keeps t above 0 even for a tiny rotateDuration, so the landing loop runs at least once. With
    // 3 seconds, t counts down from 2.7 and the curve is entered at about 0.1.
    const float duration = std::max(rotateDuration, kLandHead + 0.01f);
    float t = duration - kLandHead;
    ticks = 0;
    while (t > 0) {
        co_await engine::WaitForEndOfFrame{};
        // Stopping t at exactly 0 makes the last frame use curve(1), so the wheel ends on target
        // even after a long frame.
        t = std::max(t - engine::Time::deltaTime(), 0.0f);
        const float a = curve((duration - t) / duration) * target;
        wheel->transform()->setLocalEulerAngles({0, 0, -a});
        tick(a);
    }
    slotLights[static_cast<std::size_t>(slot)]->SetActive(true);
    co_await engine::WaitForSeconds{kPayWait};

    const Rows rows = Pay(slot);
    Sound(SoundName::sfx_wheelPrize);
    // The prize is already committed here, so a missing pop-up only means that nothing is shown.
    if (TipsControl* tips = TipsControl::instance.get(); tips && !rows.empty()) tips->showGetRes(rows);
    light->state.SetAnimation(0, kBlink, true);
    isStart = false;
    b_close->SetActive(true);
}

TopRewardsControl::Rows TopRewardsControl::Pay(int slot) {
    const TopRewardsOdd* row = GameData::topRewardsRow();
    const auto at = static_cast<std::size_t>(slot);
    if (!row || slot < 0 || at >= row->slotRewards.size() || at >= row->slotRewardsType.size()) {
        engine::Log::Error("TopRewardsControl: slot " + std::to_string(slot) + " is not in the wheel; nothing paid");
        return {};
    }
    const int type = row->slotRewardsType[at];
    const int amount = row->slotRewards[at];
    const int last = static_cast<int>(GameData::topRewardsOddList.size()) - 1;
    Rows rows;
    Wallet::Change pay;
    // The pop-up numbers its rewards differently from the wheel: prop 6 is shown as 9 and gold,
    // type 7 here, as 6, which matches the types TaskManager::Claim() pays by. A slot of type 7
    // with amount 500 adds 500 gold and returns the row (6, 500).
    if (type <= 6) {
        pay.Add(Balance::Prop, amount, type);
        rows.emplace_back(type == 6 ? 9 : type, amount);
    } else if (type == 7) {
        pay.Add(Balance::Golds, amount);
        rows.emplace_back(6, amount);
    } else {
        rows.emplace_back(type, amount);
    }
    // The level change joins the prize in one commit. With five levels last is 4, so level 3 moves
    // to 4 and level 4 stays there.
    pay.Also([type, amount, last] {
        if (type == 8) GameBean::AddInfiniteEnergyTime(amount);
        GameBean::topRewardsLvCount = Wallet::SaturatingAdd(GameBean::topRewardsLvCount, 1, SaveKeys::kCountMax);
        GameBean::saveGameData();
        GameBean::topRewardsWin = 0;
        GameBean::topRewardsLv = std::min(GameBean::topRewardsLv + 1, last);
        GameBean::SaveTopRewards();
    });
    // Empty rows after a failed commit keep sequence() from announcing a prize that was not paid.
    if (!pay.Apply()) rows.clear();
    return rows;
}

void TopRewardsControl::close() {
    // Refused while the wheel is turning, so the panel cannot be closed between the draw and the
    // payout. closing_ stays set, so further taps do not start a second closing.
    if (closing_ || isStart || !ui.ok()) return;
    closing_ = true;
    Sound(SoundName::ui_clickClose);
    anim_panel->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim_panel.get(), p_mask.get(), true, SceneName::TopRewards));
}
