/*
 * Runs the pop-ups that sit above a screen: short tips, received rewards, rating, offline
 * earnings, quitting, prop introductions and the video offers. Bind looks up the widgets and hides
 * the panels, Awake connects the controller to the global hooks and events, and OnDestroy
 * disconnects it. Panels mostly go through open and close, which share the table of running
 * closing clips and the back-key list. Video offers pass through playRewardVideo, which calls the
 * given reward method when the video is finished. Coins are credited to the wallet first and then
 * shown by showGetRes.
 */
#include "economy/TipsControl.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GooglePlaySaveControl.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/LevelLink.h"
#include "economy/MarketControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "platform/art/UiKitArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/sdk/ADPlatform.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

// Registers the reset during static initialisation, so nothing has to call it by hand.
static const engine::JoinReset joinReset("TipsControl", &TipsControl::ResetForTests);

engine::Handle<TipsControl> TipsControl::instance;
std::function<bool()> TipsControl::takeNewPlayerReward;
std::function<void()> TipsControl::saveGuide;

namespace {

constexpr float kTipSeconds = 1.1f;
constexpr float kTipFade = 0.25f;
constexpr float kSlotPop = 0.2f;
constexpr float kStep = 0.05f;
constexpr float kCount = 0.8f;
// After the skill introduction the level resumes once the player has seen the new button.
constexpr float kSkillResumeDelay = 2.0f;
// Pause between the last reward slot and the confirm button.
constexpr float kConfirmWait = 1.0f;
constexpr float kConfirmPop = 0.3f;
constexpr float kSlotSpacing = 150;  // between reward slot centres
constexpr float kRowSpacing = 170;
constexpr int kSlotsPerRow = 5;
constexpr float kRateCloseDelay = 1.0f;
constexpr float kOfferCloseDelay = 2.0f;
constexpr int kFreeCoins = 300;
// Limits the time shown in the offline text, not the coins, which showOffline works out from its
// hours argument.
constexpr int kOfflineCapHours = 48;
constexpr std::int64_t kTicksPerSecond = engine::DateTime::kTicksPerSecond;

// Indexed by display code. Code 6 is coins, so prop 6 has its icon at code 9; callers that start
// from a prop number must translate 6 to 9.
const char* const kRewardSprites[TipsControl::kDisplayCodes] = {
    "icon_prop_0", "icon_prop_1", "icon_prop_2", "icon_prop_3",          "icon_prop_4",
    "icon_prop_5", "icon_coin",   "icon_skin",   "icon_energy_infinite", "icon_prop_6"};

// Each introduced prop with an animation of its own: props 0, 1, 2 and (the fourth) prop 6.
const char* const kPropAnimations[] = {"ani_prop_0", "ani_prop_1", "ani_prop_2", "ani_prop_6"};

void Click() { Sound(SoundName::ui_click); }

void ClickClose() { Sound(SoundName::ui_clickClose); }

std::string Localised(const std::string& key) { return LanguageMananger::getText(key); }

std::string GuidePropKey(int index) { return "guidePropId" + std::to_string(index); }

}  // namespace

namespace {
// A tip key waiting for another scene, with the name of the scene it was requested in.
struct PendingTip {
    std::string key, from;
};
// Holds at most one tip. As a static it outlives the controller that is destroyed with the old
// scene.
std::optional<PendingTip>& Pending() {
    static std::optional<PendingTip> tip;
    return tip;
}
}  // namespace

// Stores the tip for Start to show in the first controller whose scene is not `from`. A second
// request before that replaces the first.
void TipsControl::showTipsKeyAfterLeaving(const std::string& key, const std::string& from) {
    Pending() = PendingTip{key, from};
}

void TipsControl::ResetForTests() {
    Pending().reset();
    instance = nullptr;
    takeNewPlayerReward = nullptr;
    saveGuide = nullptr;
}

engine::Prefab TipsControl::MakePrefab(engine::Prefab combo) {
    // The prefab owns its copy of the combo template, so it can be instantiated repeatedly and
    // hand the same template to each controller.
    return [combo = std::move(combo)](engine::Transform* parent) {
        return ScreenPrefab::Make<TipsControl>("TipsControl", kFile, parent,
                                               [&](TipsControl& tips) { tips.comboTemplate = combo; })
            ->gameObject();
    };
}

void TipsControl::Awake() {
    instance = this;
    // The back key asks the quit dialog of whichever pop-up controller lives, and waits while rewards show.
    FrameworkInit::showQuit = [] {
        // Looks up instance at the time of the call instead of capturing this, so the hook follows
        // whichever controller is current and does nothing when there is none.
        if (TipsControl* tips = instance.get()) tips->showQuit();
    };
    FrameworkInit::isGetResShown = [] {
        TipsControl* tips = instance.get();
        return tips && tips->isGetResShown();
    };
    GooglePlaySaveControl::showTip = [](const std::string& key) {
        if (TipsControl* tips = instance.get()) tips->showTipsKey(key);
    };
    // These events are subscribed per object, so they need a handle against late calls and an id
    // for OnDestroy to remove.
    engine::Handle<TipsControl> self(this);
    offLineOffer_ = GameBean::offLineOffer.Add([self](int hours, std::int64_t span) {
        if (self) self->showOffline(hours, span);
    });
    showGetRes_ = VeskPlatform::onShowGetRes.Add([self](const std::vector<std::pair<int, int>>& rows) {
        if (self) self->showGetRes(rows);
    });
}

void TipsControl::Start() {
    if (ui.ok()) StartCoroutine(topRewardsCountdown());
    // A controller started in the scene the tip came from leaves it pending. Once shown it is
    // cleared, so later scenes do not repeat it.
    if (auto& tip = Pending(); tip && gameObject()->scene() && gameObject()->scene()->name != tip->from) {
        showTipsKey(tip->key);
        tip.reset();
    }
    // Named shortcuts that open panels with sample data. Several call the open methods directly
    // and so skip the conditions and the "already shown" marks of the normal entry points.
    PanelStage::Register("getres", this, [this] { showGetRes({{0, 1}, {6, 300}, {8, 120}, {7, 1}, {9, 2}}); });
    PanelStage::Register("rate", this, [this] {
        openRate();
        // Star index 3 lights four stars and enables the rate button.
        click_star(3);
    });
    PanelStage::Register("offline", this, [this] {
        // Cleared first, because showOffline returns at once while an offer is marked as open. The
        // video button is then switched on whatever the progress and remote setting say.
        isAdsShowOffline = false;
        showOffline(19, 47 * 3600 * kTicksPerSecond + 59 * 60 * kTicksPerSecond);
        setActive("b_adsOffline", true);
    });
    PanelStage::Register("quit", this, [this] { showQuit(); });
    PanelStage::Register("newprop", this, [this] { openGuideProp(1); });
    PanelStage::Register("newprop3", this, [this] { openGuideProp(3); });
    PanelStage::Register("toprewards", this, [this] { click_showToprewarde(); });
    PanelStage::Register("freeskin", this, [this] { openFreeSkin(); });
    PanelStage::Register("freecoin", this, [this] { ShowShopFreeCoin(false); });
    PanelStage::Register("tns", this, [this] { openTns(); });
    PanelStage::Register("tip", this, [this] { showTipsKey("key_rateCloseInfor"); });
}

void TipsControl::OnDestroy() {
    GameBean::offLineOffer.Remove(offLineOffer_);
    VeskPlatform::onShowGetRes.Remove(showGetRes_);
    // A newer controller may have replaced this one already. The hooks then belong to it, and
    // clearing them here would cut off its quit dialog and tips.
    if (instance.rawUnchecked() == this) {
        instance = nullptr;
        FrameworkInit::showQuit = nullptr;
        FrameworkInit::isGetResShown = nullptr;
        GooglePlaySaveControl::showTip = nullptr;
    }
}

void TipsControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    // Every panel starts hidden, whatever the file says, before anything can open one.
    for (const char* view : {"view_getRes", "view_rate", "view_offline", "view_quit", "view_guideProp",
                             "view_topRewarde", "view_freeSkin", "view_freeCoin", "view_tns"})
        ui.RequireObject(view)->SetActive(false);
    // The slot number is the display code: item_6 and item_6/t_value belong to code 6. showGetRes
    // and revealRewards index both arrays on that basis.
    for (int code = 0; code < kDisplayCodes; ++code) {
        const std::string slot = "item_" + std::to_string(code);
        obj_itemList[static_cast<std::size_t>(code)] = ui.RequireObject(slot);
        t_getResValue[static_cast<std::size_t>(code)] = ui.Require<engine::Text>(slot + "/t_value");
    }
    cg = ui.Require<engine::CanvasGroup>("p_getRes");
    // The animations found here are not kept; open and close look them up again by name.
    for (const char* box : {"p_getRes", "p_rate", "p_offline", "p_quit", "p_guideProp", "p_topRewarde", "p_freeSkin",
                            "p_freeCoin", "p_tns"})
        ui.Require<engine::Animation>(box);
    i_tips = [](engine::Transform* parent) { return engine::UiLoader::Load(kTipFile, parent).root(); };
    // Both kinds of tip use the same file; they differ in how spawnTip animates them.
    i_tipsDelay = i_tips;

    bindButton("b_confirmGetRes", [this] { click_confirmGetRes(); });
    // The index is captured by value, so each star button reports its own number from 0 to 4.
    for (int i = 0; i < 5; ++i) bindButton(("star_" + std::to_string(i)).c_str(), [this, i] { click_star(i); });
    bindButton("b_rate", [this] { click_rate(); });
    bindButton("b_closeRate", [this] { click_closeRate(); });
    bindButton("b_clanceRate", [this] { click_clanceRate(); });
    bindButton("b_getOffline", [this] { click_getOfflineEarnings(); });
    bindButton("b_adsOffline", [this] { click_getAdsOfflineEarnings(); });
    bindButton("b_yesQuit", [this] { click_yesQuit(); });
    bindButton("b_cancelQuit", [this] { click_cancelQuit(); });
    bindButton("b_closeGuideProp", [this] { click_closeGuideProp(); });
    bindButton("b_closeTopRewarde", [this] { click_closeToprewarde(); });
    bindButton("b_adsSkin", [this] { Click_AdsSkin(); });
    bindButton("b_closeSkin", [this] { Close_Skin(); });
    bindButton("b_adsFreeCoin", [this] { Click_AdsGetFreeCoin(); });
    bindButton("b_closeFreeCoin", [this] { Click_CloseShopFreeCoin(); });
    bindButton("b_adsTns", [this] { Click_AdsTNS(); });
    bindButton("b_closeTns", [this] { Click_CloseTNS(); });
}

// --- Widgets and panels ---

void TipsControl::setActive(const char* widget, bool on) const {
    // A missing widget is skipped silently, unlike in Bind, where widgets are fetched with
    // Require.
    if (engine::GameObject* go = ui.FindObject(widget)) go->SetActive(on);
}

void TipsControl::setText(const char* widget, const std::string& text) const {
    if (auto* t = ui.Find<engine::Text>(widget)) t->text = text;
}

void TipsControl::setSprite(const char* widget, const char* sprite) const {
    if (auto* image = ui.Find<engine::Image>(widget)) image->SetSprite(sprite);
}

void TipsControl::bindButton(const char* widget, std::function<void()> handler) {
    ui.Require<engine::Button>(widget)->onClick.Add(std::move(handler));
}

bool TipsControl::isOpen(const char* view) const {
    // A panel still counts as open while its closing clip plays, as long as its object is active.
    engine::GameObject* go = ui.FindObject(view);
    return go && go->activeSelf();
}

// A close button that waits: hidden now, shown after `seconds`.
void TipsControl::showLater(const char* widget, float seconds) {
    engine::GameObject* go = ui.FindObject(widget);
    if (!go) return;
    go->SetActive(false);
    // The button may be destroyed before the delay ends, so the call holds a handle and checks it.
    engine::Handle<engine::GameObject> held(go);
    engine::Tweens::DelayedCall(seconds, [held] {
        if (held) held->SetActive(true);
    }).SetTarget(this);
}

void TipsControl::open(const char* view, const char* box, void (TipsControl::*backKey)()) {
    engine::GameObject* go = ui.FindObject(view);
    if (!go) {
        engine::Log::Warning(std::string("TipsControl: no panel ") + view);
        return;
    }
    // Reopening during the closing clip must stop that coroutine first, or its end would hide the
    // panel that has just been opened.
    if (auto it = closing_.find(view); it != closing_.end()) {
        StopCoroutine(it->second);
        closing_.erase(it);
    }
    go->SetActive(true);
    if (auto* anim = ui.Find<engine::Animation>(box)) anim->Play("UI Show");
    // A null backKey leaves the panel without a back-key entry, as for the rewards, offline and
    // free-skin panels, so the player has to use one of its buttons.
    if (backKey) {
        engine::Handle<TipsControl> self(this);
        FrameworkInit::AddCloseFunc(go, [self, backKey] {
            if (self) ((*self).*backKey)();
        });
    }
}

void TipsControl::close(const char* view, const char* box) {
    engine::GameObject* go = ui.FindObject(view);
    // Closing a panel that is already hidden does nothing, so no clip or coroutine is started for
    // it.
    if (!go || !go->activeSelf()) return;
    // Its back-key entry goes with it, so a press during the closing clip does not close it again.
    auto& list = FrameworkInit::closeList;
    list.erase(std::remove_if(list.begin(), list.end(), [go](const auto& e) { return e && e->obj_.get() == go; }),
               list.end());
    auto* anim = ui.Find<engine::Animation>(box);
    if (anim) anim->Play("UI Close");
    // Remembered by view name so that open can stop it.
    closing_[view] = StartCoroutine(MyTools::CloseView(anim, go, false, SceneName::Level));
}

void TipsControl::playRewardVideo(const char* page, void (TipsControl::*reward)()) {
    // Three outcomes: without an SDK the reward is given at once, without a video the player gets
    // a tip and no reward, and otherwise the reward waits for the video to finish.
    if (VeskPlatform::GrantVideoWithoutSdk()) {
        (this->*reward)();
        return;
    }
    if (!VeskPlatform::HasVideo(page)) {
        showNoAdsTips();
        return;
    }
    engine::Handle<TipsControl> self(this);
    // Handlers left by an earlier video that never finished are dropped, or this video would pay
    // their reward too. The new one is added before ShowVideo so that it is in place even if the
    // answer comes during the call.
    VeskPlatform::FinishWatchVideo.Clear();
    VeskPlatform::FinishWatchVideo.Add([self, reward] {
        if (self) ((*self).*reward)();
    });
    VeskPlatform::ShowVideo(page, true);
}

// --- Combo counter ---

void TipsControl::SpawnCombo(int number) {
    // Recorded before the template check, so the last combo is known even when nothing can be
    // displayed.
    lastCombo = number;
    if (!comboTemplate) return;
    engine::GameObject* copy = engine::Engine::get().Instantiate(comboTemplate);
    if (!copy) return;
    const std::string text = std::to_string(number);
    bool taken = false;
    // OnMessage stands before the `||` on purpose: the other way round, the first component to
    // accept the number would keep the rest from receiving it.
    for (const auto& c : copy->components()) taken = c->OnMessage("setData", text) || taken;
    if (!taken) engine::Log::Warning("TipsControl: the combo template shows no number");
    copy->SetActive(true);
}

// --- Tips ---

void TipsControl::spawnTip(const engine::Prefab& prefab, const std::string& text, float hold, bool fade) {
    // Logged before the checks, so a tip leaves a trace even when there is no prefab or panel to
    // show it.
    engine::Log::Info("TipsControl: tip " + text);
    if (!prefab || !ui.ok()) return;
    engine::GameObject* tip = engine::Engine::get().Instantiate(prefab, ui.root()->transform());
    if (!tip) return;
    // Each text in the prefab gets the same string, including nested ones.
    for (engine::Text* t : tip->GetComponentsInChildren<engine::Text>()) t->text = text;
    engine::Handle<engine::GameObject> held(tip);
    auto remove = [held] {
        if (held) engine::GameObject::Destroy(held.get());
    };
    auto* group = tip->GetComponent<engine::CanvasGroup>();
    // A tip without a CanvasGroup cannot fade, so it falls back to the plain clip and is removed
    // after `hold` seconds.
    if (!fade || !group) {
        if (auto* anim = tip->GetComponent<engine::Animation>()) anim->Play("UI Show");
        engine::Tweens::DelayedCall(hold, remove).SetTarget(tip);
        return;
    }
    // Fade in, hold, fade out, remove. The hold excludes both fades: a delay of 2 seconds keeps
    // the tip for about 2.5. Each stage checks its handle, because the tip can be destroyed in
    // between.
    group->alpha = 0;
    engine::Handle<engine::CanvasGroup> g(group);
    engine::DoFade(group, 1, kTipFade).OnComplete([g, hold, remove] {
        if (!g) return;
        engine::Tweens::DelayedCall(hold, [g, remove] {
            if (g) engine::DoFade(g.get(), 0, kTipFade).OnComplete(remove);
        }).SetTarget(g.get());
    });
}

void TipsControl::showTipsKey(const std::string& key) { spawnTip(i_tips, Localised(key), kTipSeconds, false); }

void TipsControl::showTips(const std::string& text) { spawnTip(i_tips, text, kTipSeconds, false); }

// Here `delay` is how long the tip stays fully visible, not a wait before it appears.
void TipsControl::showTips(const std::string& text, float delay) { spawnTip(i_tipsDelay, text, delay, true); }

void TipsControl::showNoAdsTips() { showTipsKey("key_noads"); }

// --- Get-resources pop-up ---

const char* TipsControl::SlotSprite(int displayCode) {
    // An unknown code such as -1 gets the coin icon, so callers always receive a usable sprite
    // name.
    if (displayCode < 0 || displayCode >= kDisplayCodes) return "icon_coin";
    return kRewardSprites[displayCode];
}

// Shows rewards but pays nothing: the callers in this file credit the wallet beforehand. The
// entries are laid out here, revealed one by one by revealRewards, and `action` runs once the
// player confirms.
void TipsControl::showGetRes(std::vector<RewardEntry> entries, std::function<void()> action) {
    std::string line = "TipsControl: received";
    for (const RewardEntry& e : entries) line += " " + std::to_string(e.first) + "x" + std::to_string(e.second);
    engine::Log::Info(line);
    // Codes outside the slots are reported and left out, never shown as something else.
    std::erase_if(entries, [](const RewardEntry& e) {
        const bool bad = e.first < 0 || e.first >= kDisplayCodes;
        if (bad) engine::Log::Warning("TipsControl: no reward slot for display code " + std::to_string(e.first));
        return bad;
    });
    datas = std::move(entries);
    CallBack = std::move(action);
    if (!ui.ok()) {
        // Without its panel the reward is still confirmed, so the caller's way on is never lost.
        GameBean::FuncUpdateHUD();
        click_confirmGetRes();
        return;
    }
    if (cg) cg->alpha = 1;
    // Hidden until revealRewards has finished, so the player cannot confirm halfway through.
    setActive("b_confirmGetRes", false);
    for (auto& slot : obj_itemList)
        if (slot) slot->SetActive(false);
    // Without a hook this is simply false. The hook is asked once for each pop-up that has its
    // panel.
    const bool newPlayer = takeNewPlayerReward && takeNewPlayerReward();
    setActive("t_newPlayer", newPlayer);

    // The slots shown sit centred in rows, in the order of the entries.
    std::vector<int> codes;
    // Entries with the same code share one slot, so a repeated code takes up no extra place in the
    // row.
    for (const RewardEntry& e : datas)
        if (std::find(codes.begin(), codes.end(), e.first) == codes.end()) codes.push_back(e.first);
    const int n = static_cast<int>(codes.size());
    // Rounds up: 7 codes give (7 + 4) / 5 = 2 rows. An empty list still counts as one row, which
    // keeps the centring arithmetic sensible.
    const int rows = std::max(1, (n + kSlotsPerRow - 1) / kSlotsPerRow);
    for (int i = 0; i < n; ++i) {
        const int row = i / kSlotsPerRow;
        // The last row may be shorter and is centred by its own length. With 7 codes the first row
        // has 5 slots at x -300 to 300 and y 85, the second has 2 at x -75 and 75 and y -85.
        const int inRow = std::min(kSlotsPerRow, n - row * kSlotsPerRow);
        const float x = kSlotSpacing * (static_cast<float>(i % kSlotsPerRow) - static_cast<float>(inRow - 1) / 2);
        const float y = kRowSpacing * (static_cast<float>(rows - 1) / 2 - static_cast<float>(row));
        if (engine::GameObject* slot = obj_itemList[static_cast<std::size_t>(codes[static_cast<std::size_t>(i)])])
            if (auto* rect = slot->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {x, y};
    }
    open("view_getRes", "p_getRes", nullptr);
    // An earlier reveal may still be running. Left alone, it would go on switching on its own
    // slots in the new pop-up.
    if (reveal_) StopCoroutine(reveal_);
    reveal_ = StartCoroutine(revealRewards());
}

// Pops up the slots in entry order, 0.1 seconds apart, and counts each amount up from 0. Three
// entries therefore bring the confirm button after about 1.3 seconds.
engine::Coroutine TipsControl::revealRewards() {
    co_await engine::WaitForEndOfFrame{};
    Sound(SoundName::ui_getreward);
    // A copy in the coroutine's own frame, so the loop stays valid across the waits even if the
    // member list is replaced.
    const std::vector<RewardEntry> shown = datas;
    for (const RewardEntry& e : shown) {
        // Used as an index without a check, because showGetRes has already removed codes outside
        // the slots.
        const auto code = static_cast<std::size_t>(e.first);
        if (engine::GameObject* slot = obj_itemList[code]) {
            slot->SetActive(true);
            slot->transform()->setLocalScale({0, 0, 1});
            engine::DoScale(slot->transform(), 1.0f, kSlotPop).SetEase(engine::Ease::OutBack);
        }
        co_await engine::WaitForSeconds{kStep};
        engine::Text* text = t_getResValue[code].get();
        // Code 8 is a duration in minutes. From 60 up it is shown in whole hours, so 120 counts to
        // 2 with "h", while 45 counts to 45 with "m". Other codes are plain quantities.
        if (e.first == 8 && e.second >= 60)
            MyTools::TweenTextNumber(text, 0, e.second / 60, kCount, "h", engine::Ease::OutExpo);
        else if (e.first == 8)
            MyTools::TweenTextNumber(text, 0, e.second, kCount, "m", engine::Ease::OutExpo);
        else
            MyTools::TweenTextNumberStrLeft(text, 0, e.second, kCount, "x ", engine::Ease::OutExpo);
        co_await engine::WaitForSeconds{kStep};
    }
    co_await engine::WaitForSeconds{kConfirmWait};
    // The HUD is refreshed only after the slots have been revealed, together with the confirm
    // button.
    GameBean::FuncUpdateHUD();
    if (engine::GameObject* confirm = ui.FindObject("b_confirmGetRes")) {
        confirm->SetActive(true);
        confirm->transform()->setLocalScale({0, 0, 1});
        engine::DoScale(confirm->transform(), 1.0f, kConfirmPop).SetEase(engine::Ease::OutBack);
    }
}

void TipsControl::click_confirmGetRes() {
    Click();
    if (reveal_) StopCoroutine(reveal_);
    // Hidden directly instead of through close, so there is no closing clip and isGetResShown is
    // already false when the action runs.
    setActive("view_getRes", false);
    // The action may open the next pop-up, which must not lose its own action to this one.
    std::function<void()> action = std::move(CallBack);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    CallBack = nullptr;
    if (action) action();
}

bool TipsControl::isGetResShown() const { return isOpen("view_getRes"); }

// --- Rating dialog ---

void TipsControl::showRate() {
    // The dialog needs permission from FrameworkInit, and is skipped once the player has rated or
    // while it is already open.
    if (!FrameworkInit::instance || !FrameworkInit::instance->isShowRate) return;
    if (GameBean::isRateGame == 1 || isOpen("view_rate")) return;
    openRate();
}

void TipsControl::openRate() {
    showLater("b_closeRate", kRateCloseDelay);
    // No star is chosen yet. The rate button stays grey and disabled until click_star picks one,
    // so click_rate normally sees an index from 0 to 4.
    starIndex = -1;
    for (int i = 0; i < 5; ++i) setActive(("star_" + std::to_string(i) + "/On").c_str(), false);
    if (auto* rate = ui.Find<engine::Button>("b_rate")) {
        rate->interactable = false;
        MyTools::SetImageToGray(rate->transform(), true);
    }
    setActive("b_rate/Label", false);
    setActive("b_rate/LabelGrey", true);
    open("view_rate", "p_rate", &TipsControl::click_closeRate);
    // Saved on opening, not on closing, so the request stays cleared even if the app ends with the
    // dialog on screen.
    GameBean::isShowRateGame = 0;
    GameBean::saveRateData();
}

void TipsControl::click_star(int i) {
    Click();
    i = std::clamp(i, 0, 4);
    // Lights every star up to the chosen one: index 2 turns on stars 0, 1 and 2 and turns off 3
    // and 4.
    for (int s = 0; s < 5; ++s) setActive(("star_" + std::to_string(s) + "/On").c_str(), s <= i);
    if (engine::GameObject* on = ui.FindObject("star_" + std::to_string(i) + "/On"))
        engine::DoPunchScale(on->transform(), {0.25f, 0.25f, 0}, 0.3f, 4, 0.5f);
    starIndex = i;
    if (auto* rate = ui.Find<engine::Button>("b_rate")) {
        rate->interactable = true;
        MyTools::SetImageToGray(rate->transform(), false);
    }
    setActive("b_rate/Label", true);
    setActive("b_rate/LabelGrey", false);
}

void TipsControl::click_rate() {
    Click();
    // The index starts at 0, so one to three stars only bring a tip, while four or five lead to
    // the store and mark the game as rated. The dialog closes either way.
    if (starIndex < 3) {
        showTipsKey("key_rateCloseInfor");
    } else {
        if (VeskPlatform::isGoogleVersion())
            VeskPlatform::ShowRate();
        else
            VeskPlatform::GotoMarket(false);
        GameBean::isRateGame = 1;
        GameBean::saveRateData();
    }
    close("view_rate", "p_rate");
}

void TipsControl::click_closeRate() {
    ClickClose();
    // Dismissing draws a new level count between the two limits and saves it. isRateGame is left
    // alone, so the dialog can appear again.
    GameBean::rate_playLevelCount = engine::Random::Range(GameBean::rate_playerLevelMin, GameBean::rate_playerLevelMax);
    GameBean::saveRateData();
    close("view_rate", "p_rate");
}

void TipsControl::click_clanceRate() { click_closeRate(); }

// --- Offline earnings ---

std::string TipsControl::OfflineTimeText(std::int64_t span) {
    const std::string infor = Localised("key_offlineInfor");
    // Ticks become whole minutes and spare seconds are dropped. A negative span, as after a clock
    // change, counts as 0. 47 h 59 min is 2879 minutes, just under the cap of 2880, from which the
    // text stays at 48 hours and 00 minutes.
    const std::int64_t minutesAway = std::max<std::int64_t>(span, 0) / (60 * kTicksPerSecond);
    if (minutesAway >= kOfflineCapHours * 60)
        return infor + " " + std::to_string(kOfflineCapHours) + Localised("key_hours") + "00" +
               Localised("key_minutes");
    // Whole hours with the minutes beside them: 47 h 59 min reads as such, not as 48 h 59 min.
    return infor + " " + MyTools::TwoDigits(minutesAway / 60) + Localised("key_hours") +
           MyTools::TwoDigits(minutesAway % 60) + Localised("key_minutes");
}

void TipsControl::showOffline(int hours, std::int64_t span) {
    // One offer at a time: the flag stays set until getOfflineEarnings pays it out.
    if (isAdsShowOffline) return;
    // Each hour adds 5 coins to the base, so 19 hours give hourEarnings + 95. Negative hours add
    // nothing.
    offlineEarnings = hourEarnings + 5 * std::max(hours, 0);
    setActive("b_adsOffline",
              GameBean::getLevelProgrees() > 0 && FrameworkInit::GetRemoteConfig("ads_offline_enable") == "1");
    setText("t_offlineEarnings", std::to_string(offlineEarnings));
    setText("t_offlineTime", OfflineTimeText(span));
    isAdsShowOffline = true;
    open("view_offline", "p_offline", nullptr);
}

void TipsControl::click_getOfflineEarnings() {
    Click();
    getOfflineEarnings(1);
}

void TipsControl::click_getAdsOfflineEarnings() {
    Click();
    // The offer is not touched here, so if no video is available the player can still take the
    // plain amount.
    playRewardVideo(ADPlatform::PAGE_FREE, &TipsControl::getAdsOffLine);
}

// The video doubles the earnings.
void TipsControl::getAdsOffLine() { getOfflineEarnings(2); }

void TipsControl::getOfflineEarnings(int times) {
    // Once per offer: a second tap (or a late video) while the panel closes pays nothing more.
    if (!isAdsShowOffline) return;
    isAdsShowOffline = false;
    close("view_offline", "p_offline");
    // Multiplied as long long, since doubling a large int could overflow, and then limited to what
    // the coin balance can hold.
    const int amount =
        Wallet::SaturatingAdd(0, static_cast<long long>(times) * offlineEarnings, Wallet::Max(Balance::Golds));
    // The coins and the new offline mark are one commit: the same time away is never paid twice.
    Wallet::Change().Add(Balance::Golds, amount).Also(&GameBean::saveLogOutTime).Apply();
    showGetRes({{6, amount}});
}

// --- Quit dialog ---

void TipsControl::showQuit() {
    // A repeated request while the dialog is up neither replays the clip nor adds a second
    // back-key entry.
    if (isOpen("view_quit")) return;
    Click();
    open("view_quit", "p_quit", &TipsControl::click_cancelQuit);
}

void TipsControl::click_yesQuit() {
    Click();
    // Off the phone the platform has no game to end, so the app quits itself.
    if (VeskPlatform::isPhonePlatform())
        VeskPlatform::ExitGame();
    else
        engine::Application::Quit();
}

void TipsControl::click_cancelQuit() {
    ClickClose();
    close("view_quit", "p_quit");
}

// --- New-prop introduction ---

void TipsControl::showGuideProp() {
    // Introduces at most one prop per call, the lowest index that is unlocked and not yet marked.
    // If two props are due, the second waits for the next call.
    const int progress = GameBean::getLevelProgrees();
    for (int i = 0; i < static_cast<int>(GameData::propUnlockData.size()); ++i) {
        if (GameData::propUnlockData[static_cast<std::size_t>(i)] > progress) continue;
        if (engine::PlayerPrefs::GetInt(GuidePropKey(i), 0) != 0) continue;
        // Marked and saved before the panel opens, so the introduction is not repeated if the app
        // ends while it is showing.
        engine::PlayerPrefs::SetInt(GuidePropKey(i), 1);
        engine::PlayerPrefs::Save();
        openGuideProp(i);
        return;
    }
}

void TipsControl::openGuideProp(int index) {
    propIndex = index;
    setActive("i_propIcon", false);
    for (const char* a : kPropAnimations) setActive(a, false);
    // Props 0, 1, 2 and 6 have an animation of their own; the others show a still icon.
    if (index <= 2 || index == 6) {
        const std::string shown = "ani_prop_" + std::to_string(index);
        setActive(shown.c_str(), true);
        if (auto* anim = ui.Find<engine::Animation>(shown)) anim->Play("animation");
    } else
        setActive("i_propIcon", true);
    LevelLink::Pause();
    // Prop 6 is display code 9, because code 6 is the coin.
    setSprite("i_propIcon", SlotSprite(index == 6 ? 9 : index));
    // Default keys, replaced below by those of the shop record where it has them. Prop 3 without a
    // record uses iap_prop_3 and the general line.
    std::string nameKey = "iap_prop_" + std::to_string(index), inforKey = "tips_newprop_infor";
    MarketControl* market = MarketControl::instance.get();
    if (market && index < static_cast<int>(market->iapProp.size())) {
        const IAPSettings& record = market->iapProp[static_cast<std::size_t>(index)];
        if (!record.iapNameKey.empty()) nameKey = record.iapNameKey;
        if (!record.iapInforKey.empty()) inforKey = record.iapInforKey;
    } else {
        engine::Log::Warning("TipsControl: no shop record for prop " + std::to_string(index) +
                             "; the introduction shows its name and a general line");
    }
    setText("t_propName", Localised(nameKey));
    // The translated text holds a backslash followed by n as two characters, which become a real
    // line break here.
    setText("t_propInfor", MyTools::ReplaceAll(Localised(inforKey), "\\n", "\n"));
    open("view_guideProp", "p_guideProp", &TipsControl::click_closeGuideProp);
}

void TipsControl::click_closeGuideProp() {
    Click();
    // After prop 6 the skills are refreshed at once, but the level resumes 2 seconds later.
    if (propIndex == 6) {
        LevelLink::RefreshSkills();
        engine::Tweens::DelayedCall(kSkillResumeDelay, [] { LevelLink::Resume(); }).SetTarget(this);
    }
    // The hook runs before saveGameData, so game data it changes is included in that save.
    if (saveGuide) saveGuide();
    GameBean::saveGameData();
    close("view_guideProp", "p_guideProp");
}

// --- Top-rewards information ---

void TipsControl::click_showToprewarde() {
    Click();
    setActive("b_closeTopRewarde", true);
    const auto& levels = GameData::topRewardsOddList;
    const int lv = GameBean::topRewardsLv;
    // An empty reward list is treated like a missing level, because front() on an empty vector is
    // undefined.
    if (lv >= 0 && lv < static_cast<int>(levels.size()) && !levels[static_cast<std::size_t>(lv)].slotRewards.empty()) {
        const TopRewardsOdd& odd = levels[static_cast<std::size_t>(lv)];
        setText("t_topReward", "X" + std::to_string(odd.slotRewards.front()));
        // These types are numbered differently from the display codes: 7 is coins here, though
        // code 7 is the skin icon, and 6 is the prop drawn with code 9. A missing type counts as
        // coins.
        const int type = odd.slotRewardsType.empty() ? 7 : odd.slotRewardsType.front();
        setSprite("i_topReward", type == 7   ? "icon_coin"
                                 : type == 8 ? "icon_energy_infinite"
                                             : SlotSprite(type == 6 ? 9 : type));
        // Wins still needed, never below 0: a slot level of 5 with 3 wins leaves 2.
        const int wins = std::max(odd.slotLevel - GameBean::topRewardsWin, 0);
        setText("t_toprewardeInfor",
                MyTools::ReplaceAll(MyTools::ReplaceAll(Localised("key_toprewardeInfor"), "~", std::to_string(wins)),
                                    "\\n", "\n"));
    } else {
        engine::Log::Warning("TipsControl: no top-rewards level " + std::to_string(lv));
        setText("t_topReward", "");
        setText("t_toprewardeInfor", "");
    }
    // Refreshed before opening, so the panel does not start with a text up to a second old.
    updateCountdown();
    open("view_topRewarde", "p_topRewarde", &TipsControl::click_closeToprewarde);
}

void TipsControl::click_closeToprewarde() {
    ClickClose();
    close("view_topRewarde", "p_topRewarde");
}

void TipsControl::updateCountdown() {
    const std::int64_t left = MyTools::RemainingTicks(GameBean::dateTime_topRewards);
    // With the activity off the countdown reads zero, whatever end date is stored.
    setText("t_topCountdown", MyTools::HoursText(GameBean::topRewardsActivity ? left : 0));
}

engine::Coroutine TipsControl::topRewardsCountdown() {
    // Has no end of its own and also runs while the panel is hidden. Start launches it only when
    // the widgets are loaded.
    for (;;) {
        updateCountdown();
        co_await engine::WaitForSeconds{1};
    }
}

// --- Free-skin offer ---

void TipsControl::ShowFreeSkin() {
    // "freeSkin" is 0 until the player answers, 1 after the video and 2 after declining. Either
    // answer ends the offer for good.
    if (engine::PlayerPrefs::GetInt("freeSkin", 0) != 0 || isOpen("view_freeSkin")) return;
    openFreeSkin();
}

void TipsControl::openFreeSkin() {
    open("view_freeSkin", "p_freeSkin", nullptr);
    // Comes after open, so the close button starts hidden and appears 2 seconds later.
    showLater("b_closeSkin", kOfferCloseDelay);
    HarloManager::GameUiShow(ADPlatform::PAGE_SKIN);
}

void TipsControl::Close_Skin() {
    ClickClose();
    close("view_freeSkin", "p_freeSkin");
    // Recorded only when the player closes the offer, so one that was interrupted can be shown
    // again.
    engine::PlayerPrefs::SetInt("freeSkin", 2);
    engine::PlayerPrefs::Save();
}

void TipsControl::Click_AdsSkin() {
    Click();
    playRewardVideo(ADPlatform::PAGE_SKIN, &TipsControl::CallbackSkin);
}

void TipsControl::CallbackSkin() {
    engine::PlayerPrefs::SetInt("freeSkin", 1);
    close("view_freeSkin", "p_freeSkin");
    for (int i = 0; i < static_cast<int>(GameData::propUnlockData.size()); ++i) {
        // Only the first prop marked 1 is raised to 2. showGuideProp treats any value but 0 as
        // introduced, so the prop is not presented again.
        if (engine::PlayerPrefs::GetInt(GuidePropKey(i), 0) != 1) continue;
        engine::PlayerPrefs::SetInt(GuidePropKey(i), 2);
        break;
    }
    // One save covers both the answer and the prop mark, and it comes before the scene change.
    engine::PlayerPrefs::Save();
    LoadScene::loadSceneLoadingHUD(SceneName::Game);
}

// --- Free-coin offer ---

void TipsControl::ShowShopFreeCoin(bool /*isEvent*/) {
    if (isOpen("view_freeCoin")) return;
    // This offer can be dismissed with the back key, which does the same as its close button, even
    // before that button appears.
    open("view_freeCoin", "p_freeCoin", &TipsControl::Click_CloseShopFreeCoin);
    showLater("b_closeFreeCoin", kOfferCloseDelay);
    HarloManager::GameUiShow(HarloManager::PAGE_SHOPCOIN);
}

void TipsControl::Click_AdsGetFreeCoin() {
    Click();
    playRewardVideo(HarloManager::PAGE_SHOPCOIN, &TipsControl::getAdsFreeCoin);
}

void TipsControl::getAdsFreeCoin() {
    close("view_freeCoin", "p_freeCoin");
    // The coins are credited before the pop-up, which only displays them, so the reward does not
    // depend on the confirm button.
    Wallet::Change().Add(Balance::Golds, kFreeCoins).Apply();
    showGetRes({{6, kFreeCoins}});
}

void TipsControl::Click_CloseShopFreeCoin() {
    ClickClose();
    close("view_freeCoin", "p_freeCoin");
}

// --- Thank-you panel ---

void TipsControl::ShowTns() {
    // Shown once, and only while the level progress is exactly 2; a player already past that does
    // not see it.
    if (engine::PlayerPrefs::GetInt("showTns", 0) != 0 || GameBean::getLevelProgrees() != 2) return;
    // Stored before opening, so the panel counts as shown however it is closed.
    engine::PlayerPrefs::SetInt("showTns", 1);
    engine::PlayerPrefs::Save();
    openTns();
}

void TipsControl::openTns() {
    open("view_tns", "p_tns", &TipsControl::Click_CloseTNS);
    showLater("b_closeTns", kOfferCloseDelay);
    HarloManager::GameUiShow(HarloManager::PAGE_TNS);
}

void TipsControl::Click_AdsTNS() {
    Click();
    playRewardVideo(HarloManager::PAGE_TNS, &TipsControl::getAdsTns);
}

void TipsControl::getAdsTns() {
    // Watching this video pays nothing; the player only gets a thank-you tip.
    close("view_tns", "p_tns");
    showTipsKey("key_thanksSupport");
}

void TipsControl::Click_CloseTNS() {
    ClickClose();
    close("view_tns", "p_tns");
}
