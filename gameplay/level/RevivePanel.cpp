/*
 * Runs the offer to continue after a chain reaches the hole. showReborn sets the price and opens
 * the panel with either the timed video offer or the coin and pack offer, which also takes over
 * when the countdown runs out. Payment leads to revive and declining to cancelRevive, with the
 * streak warning in between while a streak is at stake. reviveState tells revive which counter to
 * change. The countdown runs as a coroutine of the level controller, so the handle kept here has
 * to be cleared whenever the controller's coroutines are stopped together.
 */
#include <algorithm>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/HarloManager.h"
#include "data/MyTools.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/MarketControl.h"
#include "economy/ProductCatalogue.h"
#include "economy/PurchaseControl.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/RevivePanel.h"
#include "gameplay/shooter/BossControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

namespace {

constexpr float kGoldResMove = 0.5f;  // seconds of the coin count's slide in and out
// click_buyRevivePack indexes this with pack - 1, so the order must match the buttons
// b_revivePack1 and b_revivePack2.
constexpr const char* kRevivePacks[] = {"iap_13_libao_revive_1", "iap_14_libao_revive_2"};

void Click() { Sound(SoundName::ui_click); }

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// Looked up anew on each call; null when the scene has no "Main Camera" or the camera carries no
// ControlOfPl, so callers test the result.
ControlOfPl* Shooter() {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    return cam ? cam->GetComponent<ControlOfPl>() : nullptr;
}

engine::RectTransform* RectOf(const engine::Handle<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

void OpenShopPurchasePage() {
    if (MarketControl* market = MarketControl::instance.get()) market->showShop(true);
}

// Coins run short: the shop for a payer, the free-coin offer for everyone else.
void OfferCoins() {
    if (HarloManager::pay_estimate) {
        OpenShopPurchasePage();
        return;
    }
    if (TipsControl* tips = TipsControl::instance.get()) tips->ShowShopFreeCoin(true);
}

}  // namespace

// A missing name throws, so one gap in the layout lands in the catch, which clears p_moveBack and
// the raw widget pointers. showReborn tests p_moveBack, which is why it is assigned after
// everything else has been found: a failed bind leads to a declined offer, not to a half-wired
// panel.
bool RevivePanel::BindRevive(const engine::UiTree& ui) {
    if (!ui.ok()) {
        engine::Log::Error("GameHUDControl: " + ui.error());
        return false;
    }
    try {
        engine::GameObject* panel = ui.RequireObject("p_moveBack");
        anim_moveBack = ui.Require<engine::Animation>("ReviveWindow");
        view_freeRevive = ui.RequireObject("view_freeRevive");
        view_goldRevive = ui.RequireObject("view_goldRevive");
        view_revive_package_1 = ui.RequireObject("view_revive_package_1");
        view_revive_package_2 = ui.RequireObject("view_revive_package_2");
        trans_b_revive = ui.RequireObject("b_reviveCoins");
        view_goldRes = ui.RequireObject("view_goldRes");
        pos_resIn = ui.RequireObject("pos_resIn");
        pos_resOut = ui.RequireObject("pos_resOut");
        t_revivePrice = ui.Require<engine::Text>("t_revivePrice");
        t_revivePricePack1 = ui.Require<engine::Text>("t_revivePricePack1");
        t_revivePricePack2 = ui.Require<engine::Text>("t_revivePricePack2");
        t_reviveCutDownTime = ui.Require<engine::Text>("t_reviveCutDownTime");
        i_reviveRing = ui.Require<engine::Image>("i_reviveRing");
        t_goldRes = ui.Require<engine::Text>("t_goldRes");
        // The handler receives the panel as an argument, so the lambdas below need no captures.
        // The three coin buttons share click_revive(false) and therefore charge the same
        // curRevivePrice.
        auto bind = [&](const char* name, auto handler) {
            ui.Require<engine::Button>(name)->onClick.Add([this, handler] { handler(*this); });
        };
        bind("b_reviveAds", [](RevivePanel& h) { h.click_revive(true); });
        bind("b_reviveCoins", [](RevivePanel& h) { h.click_revive(false); });
        bind("b_reviveCoinsPack1", [](RevivePanel& h) { h.click_revive(false); });
        bind("b_reviveCoinsPack2", [](RevivePanel& h) { h.click_revive(false); });
        bind("b_revivePack1", [](RevivePanel& h) { h.click_buyRevivePack(1); });
        bind("b_revivePack2", [](RevivePanel& h) { h.click_buyRevivePack(2); });
        bind("b_reviveShop", [](RevivePanel& h) { h.showMarket(); });
        bind("b_cancelMoveBack", [](RevivePanel& h) { h.click_cancelMoveBack(); });
        p_moveBack = panel;
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("GameHUDControl: ") + e.what());
        p_moveBack = nullptr;
        anim_moveBack = nullptr;
        t_revivePrice = t_revivePricePack1 = t_revivePricePack2 = t_reviveCutDownTime = t_goldRes = nullptr;
        i_reviveRing = nullptr;
        return false;
    }
    reviveUi = ui;
    return true;
}

// Same pattern as BindRevive: p_loseRewarde is set last and cleared on failure, and while it is
// null click_cancelMoveBack declines without a warning.
bool RevivePanel::BindLoseRewarde(const engine::UiTree& ui) {
    if (!ui.ok()) {
        engine::Log::Error("GameHUDControl: " + ui.error());
        return false;
    }
    try {
        engine::GameObject* panel = ui.RequireObject("p_loseRewarde");
        anim_loseRewarde = ui.Require<engine::Animation>("StreakWindow");
        // Emptied first so that a second bind does not append three more views and shift the link
        // between position and streak level.
        view_jiangli_List.clear();
        for (int k = 1; k <= 3; ++k)
            view_jiangli_List.emplace_back(ui.RequireObject("view_jiangli" + std::to_string(k)));
        ui.Require<engine::Button>("b_loseRewardeConfirm")->onClick.Add([this] { click_loseTaiYang_confirm(); });
        ui.Require<engine::Button>("b_loseRewardeClose")->onClick.Add([this] { click_closeLoseTaiYang(); });
        p_loseRewarde = panel;
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("GameHUDControl: ") + e.what());
        p_loseRewarde = nullptr;
        anim_loseRewarde = nullptr;
        view_jiangli_List.clear();
        return false;
    }
    loseRewardeUi = ui;
    return true;
}

void RevivePanel::RefreshReviveHUD() {
    if (t_goldRes) t_goldRes->text = std::to_string(GameBean::playerGolds);
}

// Sliding in first puts the counter on the outer marker, so the move starts from the same place
// each time. Sliding out leaves from wherever the counter is, which keeps it from jumping when the
// slide in has not finished. With a marker or the counter missing there is no slide, and the offer
// works without it.
void RevivePanel::moveGoldRes(bool in) {
    engine::RectTransform* rt = RectOf(view_goldRes);
    engine::RectTransform* from = RectOf(in ? pos_resOut : pos_resIn);
    engine::RectTransform* to = RectOf(in ? pos_resIn : pos_resOut);
    if (!rt || !from || !to) return;
    if (in) rt->anchoredPosition = from->anchoredPosition;
    engine::Tweens::To([rt] { return rt->anchoredPosition; }, [rt](engine::Vec2 v) { rt->anchoredPosition = v; },
                       to->anchoredPosition, kGoldResMove)
        .SetEase(in ? engine::Ease::OutBack : engine::Ease::InBack)
        .SetTarget(rt->gameObject());
}

void RevivePanel::setReviveView(bool video) {
    SetActive(view_freeRevive, video);
    SetActive(view_goldRevive, !video);
}

void RevivePanel::showReborn() {
    // Counted ahead of the early returns, so a further chain arriving while the panel is already
    // up counts too, though it changes nothing else.
    ++rebornOffers;
    if (revivePanelShown()) return;
    // Other modes get no offer. click_cancelMoveBack shows the streak warning in mode 0 alone, so
    // from here it goes straight on to cancelRevive.
    if (GameBean::selectGameMode != 0) {
        click_cancelMoveBack();
        return;
    }
    if (!p_moveBack) {
        // No revive panel in this scene: the offer is declined at once, so the level still ends (drain, then the
        // result) instead of standing still.
        engine::Log::Info("GameHUDControl: a chain reached the hole; no revive offer here, the level is lost");
        cancelRevive();
        return;
    }
    // Coins are the default payment; click_revive(true) switches to 1 for a video.
    reviveState = 0;
    moveGoldRes(true);
    // endBackNum counts the coin revives, so the price starts at the basis and doubles on later
    // offers once one was bought: 600, then 1200 after the first coin revive, then 2400. While
    // endBackNum is still 0, as after a video revive, the price is the basis again.
    curRevivePrice = level().endBackNum == 0 ? revivePriceBasis : curRevivePrice * 2;
    for (engine::Text* price : {t_revivePrice, t_revivePricePack1, t_revivePricePack2})
        if (price) price->text = std::to_string(curRevivePrice);
    RefreshReviveHUD();
    p_moveBack->SetActive(true);
    // Needs a loaded video, some of today's allowance left and no earlier video offer.
    // isRebornShow is set when the view appears, not when a video is watched, so letting the
    // countdown run out uses the offer up as well.
    if (VeskPlatform::HasVideo(HarloManager::PAGE_REVIVE) && !isRebornShow && GameBean::todayAdsReviveNum > 0) {
        HarloManager::GameUiShow(HarloManager::PAGE_REVIVE);
        isRebornShow = true;
        setReviveView(true);
        reviveCutDownTime = kReviveCountdown;
        if (t_reviveCutDownTime) t_reviveCutDownTime->gameObject()->SetActive(true);
        showCountdown();
        // A countdown still running from before would tick the same counter, making it fall by two
        // a second.
        stopReviveCountdown();
        reviveCountdown_ = level().StartCoroutine(reviveCountdownRoutine());
    } else {
        showRevivePack();
    }
    RefreshReviveHUD();
    if (anim_moveBack) anim_moveBack->Play("UI Show");
    // A level that is already paused is not paused a second time.
    if (!GameHUDControl::isGamePause) level().pauseBall();
}

// Has no end of its own: it ticks until stopReviveCountdown, revive or cancelRevive stops it.
engine::Coroutine RevivePanel::reviveCountdownRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{1};
        ReviveCutDownTime();
    }
}

void RevivePanel::stopReviveCountdown() {
    // The routine was started on the level controller, so it has to be stopped there and not on
    // this component.
    if (reviveCountdown_) level().StopCoroutine(reviveCountdown_);
    reviveCountdown_ = {};
}

void RevivePanel::showCountdown() {
    // The counter goes down to -1 before the offer changes; the clamp keeps the text at 0 and the
    // ring empty for that last step. With 3 of 5 seconds left the ring is filled to 0.6.
    const int left = std::max(reviveCutDownTime, 0);
    if (t_reviveCutDownTime) t_reviveCutDownTime->text = std::to_string(left);
    if (i_reviveRing) i_reviveRing->fillAmount = static_cast<float>(left) / static_cast<float>(kReviveCountdown);
}

void RevivePanel::ReviveCutDownTime() {
    reviveCutDownTime -= 1;
    showCountdown();
    // Tested below 0, not at 0, so that the 0 stays visible for a second: starting from 5 the swap
    // comes on the sixth tick.
    if (reviveCutDownTime < 0) showRevivePack();
}

void RevivePanel::showRevivePack() {
    // When the time runs out this is called from inside the countdown routine itself, which is
    // thus stopped while it is running.
    stopReviveCountdown();
    setReviveView(false);
    SetActive(view_revive_package_1, false);
    SetActive(view_revive_package_2, false);
    engine::GameObject* button = trans_b_revive.get();
    engine::Transform* group = button ? button->transform()->parent() : nullptr;
    // The coin button stands alone when the level progress is below 14, when the player can
    // already pay, or when the remote switch is not "1". With a price of 600, a player at progress
    // 14 with 450 coins sees a pack, while one with 600 coins sees just the button.
    if (GameBean::getLevelProgrees() < kRevivePackProgress || GameBean::playerGolds >= curRevivePrice ||
        FrameworkInit::GetRemoteConfig("fuhuolibao_enable") != "1") {
        if (group) group->gameObject()->SetActive(true);
        // A pack offer earlier in the level shrank the button; an offer of the button alone shows it whole.
        if (button) button->transform()->setLocalScale({1, 1, 1});
        return;
    }
    // Saved once, the first time the second pack comes up while the flag is still 0.
    if (GameBean::revivePackageShow == 0 && GameBean::revivePackageState == 1) {
        GameBean::revivePackageShow = 1;
        GameBean::saveReviveData();
    }
    // The two views exclude each other: state 1 brings the second pack, other values the first.
    SetActive(view_revive_package_1, GameBean::revivePackageState != 1);
    SetActive(view_revive_package_2, GameBean::revivePackageState == 1);
    if (group) group->gameObject()->SetActive(false);
    if (button) button->transform()->setLocalScale({kReviveButtonPackScale, kReviveButtonPackScale, 1});
}

bool RevivePanel::revivePanelShown() const { return p_moveBack && p_moveBack->activeInHierarchy(); }

// Only the open offer pays: a second press while the panel closes would charge and revive twice.
bool RevivePanel::reviveOfferOpen() const {
    return revivePanelShown() && !(anim_moveBack && anim_moveBack->IsPlaying("UI Close"));
}

void RevivePanel::click_revive(bool isAds) {
    if (!reviveOfferOpen()) return;
    Click();
    if (isAds) {
        reviveState = 1;
        if (VeskPlatform::GrantVideoWithoutSdk()) {
            revive();
            return;
        }
        if (!VeskPlatform::HasVideo(HarloManager::PAGE_REVIVE)) return;
        // Handlers left from an earlier request are dropped, so one finished video cannot revive
        // more than once. The new one holds a handle instead of this, since the level may be gone
        // by the time the video ends.
        VeskPlatform::FinishWatchVideo.Clear();
        engine::Handle<RevivePanel> self = this;
        VeskPlatform::FinishWatchVideo.Add([self] {
            if (RevivePanel* hud = self.get()) hud->revive();
        });
        VeskPlatform::ShowVideo(HarloManager::PAGE_REVIVE, true);
        return;
    }
    // The floor of 0 keeps a negative price from being spent, which would add coins. If the spend
    // does not go through, the panel stays open and the player is offered coins instead.
    if (!Wallet::Change().Spend(Balance::Golds, std::max(curRevivePrice, 0)).Apply()) {
        OfferCoins();
        return;
    }
    revive();
}

// The pack's purchase goes to the platform; the purchase receiver (SdkControl) grants it and revives through
// LevelLink while this offer is open.
void RevivePanel::click_buyRevivePack(int pack) {
    Click();
    // Guards the index into kRevivePacks. A name the catalogue does not know starts no purchase.
    if (pack < 1 || pack > 2) return;
    if (const IAPSettings* r = ProductCatalogue::ByName(kRevivePacks[pack - 1]))
        VeskPlatform::PurchaseItem(PurchaseControl::PurchaseText(*r));
}

void RevivePanel::revive() {
    // Comes first because it ends whatever runs on the controller, including coroutines that the
    // calls below might start there. The countdown is among those stopped, so its handle is
    // emptied along with it.
    level().StopAllCoroutines();
    reviveCountdown_ = {};
    level().hudView->countIsStart = false;
    TaskProgress::Raise("15", 1);
    moveGoldRes(false);
    level().closePanel(anim_moveBack, p_moveBack.get());
    // A video uses up one of today's revives, never going below 0, and leaves the coin price
    // alone; a coin revive raises endBackNum and with it the next price. State 2, a pack, changes
    // neither.
    if (reviveState == 1) {
        GameBean::todayAdsReviveNum = std::max(GameBean::todayAdsReviveNum - 1, 0);
        GameBean::saveTodayAdsReviveNum();
    } else if (reviveState == 0) {
        level().endBackNum += 1;
    }
    if (BossControl* boss = GameHUDControl::Boss()) boss->resame();
    // All tracks are pushed back, not just the one whose chain reached the hole.
    if (ControlOfPl* shooter = Shooter())
        for (auto& line : shooter->SetOfLines)
            if (MainStart* ms = line.get()) ms->MoveEndBack();
}

void RevivePanel::click_cancelMoveBack() {
    // In mode 0 a press counts only while the offer is open, so a second tap during the closing
    // animation does nothing. Other modes pass, as showReborn calls this there without opening the
    // panel.
    if (p_moveBack && !reviveOfferOpen() && GameBean::selectGameMode == 0) return;
    // Nothing is cancelled yet: the revive panel stays up behind the warning, and closing the
    // warning returns the player to the offer.
    if (GameBean::selectGameMode == 0 && GameBean::jiangliActivity && GameBean::jiangliLv >= 1 && p_loseRewarde) {
        showLoseRewarde(false);
        return;
    }
    cancelRevive();
}

void RevivePanel::cancelRevive() {
    level().StopAllCoroutines();
    reviveCountdown_ = {};
    GameHUDControl::isGamePause = false;
    level().closePanel(anim_moveBack, p_moveBack.get());
    if (ControlOfPl* shooter = Shooter()) {
        shooter->Player_off = 1;
        shooter->CanThrow.z = 1;
    }
}

void RevivePanel::showMarket() {
    Click();
    OfferCoins();
}

void RevivePanel::showLoseRewarde(bool isQuit) {
    engine::GameObject* panel = p_loseRewarde.get();
    if (!panel) return;
    // Kept for click_loseTaiYang_confirm, which leaves the level for a quit and calls cancelRevive
    // for a declined revive.
    isPauseQuit = isQuit;
    // Levels count from 1 and the list from 0, so level 2 shows entry 1 and hides the others.
    for (std::size_t k = 0; k < view_jiangli_List.size(); ++k)
        SetActive(view_jiangli_List[k], static_cast<int>(k) + 1 == GameBean::jiangliLv);
    FrameworkInit::AddCloseFunc(panel, [this] { click_closeLoseTaiYang(); });
    level().openPanel(anim_loseRewarde, panel);
}

void RevivePanel::click_loseTaiYang_confirm() {
    Click();
    // The streak is given up and saved before either way out, so it is lost even if the level
    // screen opens next.
    GameBean::jiangliLv = 0;
    GameBean::SaveJiangLiLv();
    if (isPauseQuit) {
        HarloManager::SetPlayingGame(false);
        level().openLevelScreen(SceneName::Level);
        return;
    }
    // cancelRevive stops the controller's coroutines, so the warning is closed after it; a closing
    // coroutine started earlier would be cut off.
    cancelRevive();
    level().closePanel(anim_loseRewarde, p_loseRewarde.get());
}

void RevivePanel::click_closeLoseTaiYang() {
    Click();
    level().closePanel(anim_loseRewarde, p_loseRewarde.get());
}
