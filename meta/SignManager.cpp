/*
 * Runs the daily claim: draws the day tiles, offers a plain or a doubled reward, pays it and
 * closes the screen. Bind fetches the widgets and puts a SignControl on each tile; Start needs
 * that bound tree and unloads the scene without it. Both claim buttons lead to click_getReward,
 * which pays through getReward and goes on to the pop-up and the closing only if that returned
 * rows. GameBean::isSignToDay (0 unclaimed, 1 plain, 2 doubled) and signDay, the number of claims
 * in the cycle, decide what is drawn and paid.
 */
#include "meta/SignManager.h"

#include <algorithm>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Button.h"
#include "meta/SignControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("SignManager", &SignManager::ResetForTests);

engine::Handle<SignManager> SignManager::instance;
engine::Event<> SignManager::upDateHUD;

namespace {
constexpr const char* kPageSignin = "signin";
constexpr int kDays = 15;
// Kept outside the object, so a new screen's Start can remove the subscription an earlier one left
// behind.
std::uint64_t updateText_ = 0;
}  // namespace

void SignManager::ResetForTests() {
    instance = nullptr;
    upDateHUD.Clear();
    updateText_ = 0;
}

engine::Prefab SignManager::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<SignManager>("SignManager", kFile, parent)->gameObject();
    };
}

void SignManager::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    p_mask = ui.RequireObject("p_mask");
    b_getReward = ui.RequireObject("b_getReward");
    b_getAdsReward = ui.RequireObject("b_getAdsReward");
    group_buttons = ui.RequireObject("group_buttons");
    obj_signed = ui.RequireObject("obj_signed");
    anim_sign = ui.Require<engine::Animation>("p_sign");
    // The layout must hold sign_day_1 to sign_day_15. Each tile later reads its day from that same
    // name.
    for (int d = 1; d <= kDays; ++d) ui.RequireObject("sign_day_" + std::to_string(d))->AddComponent<SignControl>();
    ui.Require<engine::Button>("b_getReward")->onClick.Add([this] { click_getReward(false); });
    ui.Require<engine::Button>("b_getAdsReward")->onClick.Add([this] { click_getAdsReward(); });
    ui.Require<engine::Button>("b_close")->onClick.Add([this] { click_close(); });
}

void SignManager::Start() {
    instance = this;
    if (!ui.ok()) {
        LoadScene::unLoadSceneAsync(SceneName::Sign);
        return;
    }
    if (anim_sign) anim_sign->Play("UI Show");
    engine::Handle<SignManager> self(this);
    FrameworkInit::AddCloseFunc(p_mask.get(), [self] {
        if (self) self->click_close();
    });
    GameBean::updateText.Remove(updateText_);
    // Passes on only the tiles' event. Calling UpdateHUD here would hide the plain claim button
    // and restart its wait at each text refresh.
    updateText_ = GameBean::updateText.Add([] { upDateHUD.Invoke(); });
    UpdateHUD();
    // For a look at today's claimed state (in memory only; nothing is saved).
    PanelStage::Register("signed", this, [this] {
        GameBean::signDay = std::max(GameBean::signDay, 4);
        GameBean::isSignToDay = 1;
        UpdateHUD();
    });
}

void SignManager::OnDestroy() {
    GameBean::updateText.Remove(updateText_);
    updateText_ = 0;
    // A newer screen may already have taken instance and must keep it.
    if (instance.get() == this) instance = nullptr;
}

void SignManager::UpdateHUD() {
    if (!ui.ok()) return;
    // Each redraw hides the plain claim button; showClaimButton brings it back 1.5 seconds later
    // if today is still unclaimed.
    b_getReward->SetActive(false);
    GameBean::FuncUpdateHUD();
    upDateHUD.Invoke();
    HarloManager::GameUiShow(kPageSignin);
    group_buttons->SetActive(GameBean::isSignToDay == 0);
    obj_signed->SetActive(GameBean::isSignToDay > 0);
    // Ends a wait left from an earlier redraw, so waits do not pile up and the button does not
    // come back after a claim.
    if (claimDelay_) StopCoroutine(claimDelay_);
    if (GameBean::isSignToDay == 0) claimDelay_ = StartCoroutine(showClaimButton());
}

engine::Coroutine SignManager::showClaimButton() {
    co_await engine::WaitForSeconds(kClaimButtonDelay);
    if (b_getReward) b_getReward->SetActive(true);
}

// signDay counts finished claims and rows start at 0, so it is also the index of the next row:
// signDay 2 pays row 2, which is day 3. With fifteen rows, signDay 15 is already outside and gives
// row 0.
int SignManager::RewardRow() {
    const int rows = static_cast<int>(GameData::instance().signData.size());
    if (GameBean::signDay >= 0 && GameBean::signDay < rows) return GameBean::signDay;
    engine::Log::Error("SignManager: signDay " + std::to_string(GameBean::signDay) + " is outside the " +
                       std::to_string(rows) + " sign-in days; read as day 1");
    return 0;
}

// Gathers the whole row into one Wallet::Change and applies it at the end. A day already claimed,
// an empty table or a failed Apply gives an empty result, which click_getReward takes as nothing
// paid.
std::vector<std::pair<int, int>> SignManager::getReward(bool isDouble) {
    std::vector<std::pair<int, int>> rows;
    if (GameBean::isSignToDay != 0) {
        engine::Log::Error("SignManager: today is claimed already; nothing paid");
        return rows;
    }
    const std::vector<SignData>& table = GameData::instance().signData;
    if (table.empty()) {
        engine::Log::Error("SignManager: no sign-in table; nothing paid");
        return rows;
    }
    const int row = RewardRow();
    const SignData& data = table[static_cast<std::size_t>(row)];
    Wallet::Change pay;
    // Types and amounts are read in pairs up to the shorter list, so an entry without its partner
    // is left out.
    const std::size_t n = std::min(data.resType.size(), data.resNum.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int type = data.resType[i];
        const int amount = data.resNum[i] * (isDouble ? 2 : 1);
        // Negative types are coins, 0 to 6 are props. The pop-up has its own codes: coins show as
        // 6, so prop 6 shows as 9. A doubled entry of type -1 and amount 50 pays 100 coins and
        // adds the pair (6, 100).
        if (type < 0) {
            pay.Add(Balance::Golds, amount);
            rows.emplace_back(6, amount);
        } else if (type <= 6) {
            pay.Add(Balance::Prop, amount, type);
            rows.emplace_back(type == 6 ? 9 : type, amount);
        } else {
            engine::Log::Error("SignManager: day " + std::to_string(row + 1) + " has unknown reward type " +
                               std::to_string(type) + "; left out");
        }
    }
    // Today's claim is written in the reward's commit: a crash leaves both or neither.
    pay.Also([isDouble, row] {
        GameBean::isSignToDay = isDouble ? 2 : 1;
        // When RewardRow fell back to row 0, this also brings signDay back into range, as 1.
        GameBean::signDay = row + 1;
        GameBean::signTime = FrameworkInit::GetNowTime();
        GameBean::saveSignData();
        GameBean::savePlayerData();
    });
    if (!pay.Apply()) rows.clear();
    return rows;
}

void SignManager::click_getReward(bool isDouble) {
    // Besides repeated clicks, this stops a video that finishes after today was claimed another
    // way.
    if (closing_ || GameBean::isSignToDay != 0) return;
    Sound(SoundName::ui_click);
    const std::vector<std::pair<int, int>> rows = getReward(isDouble);
    if (rows.empty()) return;
    isShowInterstiaital = isShowInterstiaital2 = isDouble;
    engine::Handle<SignManager> self(this);
    if (TipsControl* tips = TipsControl::instance.get()) {
        tips->showGetRes(rows, [self] {
            SignManager* s = self.get();
            // Only a doubled claim sets the flag; clearing it keeps a second call of this callback
            // from showing the interstitial again.
            if (s && s->isShowInterstiaital2) {
                VeskPlatform::ShowInterstitialVideoAd(HarloManager::PAGE_IVSIGNIN);
                s->isShowInterstiaital2 = false;
            }
        });
    }
    UpdateHUD();
    closing_ = true;
    if (anim_sign) anim_sign->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim_sign.get(), p_mask.get(), true, SceneName::Sign));
}

void SignManager::click_getAdsReward() {
    if (closing_ || GameBean::isSignToDay != 0) return;
    Sound(SoundName::ui_click);
    // True means the doubled reward is given with no video shown.
    if (VeskPlatform::GrantVideoWithoutSdk()) {
        click_getReward(true);
        return;
    }
    if (!VeskPlatform::HasVideo(kPageSignin)) {
        if (TipsControl* tips = TipsControl::instance.get()) tips->showNoAdsTips();
        return;
    }
    engine::Handle<SignManager> self(this);
    // The task entries use this event too. Callbacks left from an earlier video are dropped, or
    // this one would set off their claims as well.
    VeskPlatform::FinishWatchVideo.Clear();
    VeskPlatform::FinishWatchVideo.Add([self] {
        if (self) self->click_getReward(true);
    });
    VeskPlatform::ShowVideo(kPageSignin, true);
}

void SignManager::click_close() {
    // The close button and the mask both lead here, and a claim closes the screen by itself;
    // closing_ lets CloseView start just once.
    if (closing_) return;
    Sound(SoundName::ui_clickClose);
    if (isShowInterstiaital) VeskPlatform::ShowInterstitial(HarloManager::PAGE_CLOSESIGN, false);
    isShowInterstiaital = false;
    closing_ = true;
    if (anim_sign) anim_sign->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim_sign.get(), p_mask.get(), true, SceneName::Sign));
}
