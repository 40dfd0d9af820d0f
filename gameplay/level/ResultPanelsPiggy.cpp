// The result panels' follow-up offers: the piggy bank's introduction and coin gain after a win, and the
// new-player pack after a loss.
#include <algorithm>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/HarloManager.h"
#include "economy/MarketControl.h"
#include "economy/ProductCatalogue.h"
#include "engine/anim/Ease.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/ResultPanels.h"
#include "platform/art/PigPose.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

namespace {

// Holds the state of both offers in GameBean's static fields, so it outlasts a single result
// panel. piggyAfterWin chooses between introducing the piggy bank and paying coins into it;
// bindPigPanels must run first, because it fills the product list and the panel handles that both
// paths read. The paying path stores the new total, plays the bank's animation, and lets
// pigGainRoutine count the text up and hide the panel. showXinshou is static and needs no panel,
// only the progress, counters and times kept in GameBean.
constexpr int kPigFromProgress = 13;     // the piggy bank joins the wins above this level progress
constexpr int kXinshouFromProgress = 8;  // the new-player pack is offered above this progress
// The count is compared before it is raised, so 0, 1 and 2 pass and the third offer leaves it at
// 3, which ends the offers.
constexpr int kXinshouOffersMax = 2;     // offered while at most this many offers were made
constexpr double kXinshouWait = 12 * 3600.0;
constexpr float kPigCount = 1.0f;  // seconds the gained coins count up
constexpr float kPigLinger = 0.2f;

std::string Fraction(int value, int capacity) { return std::to_string(value) + "/" + std::to_string(capacity); }

}  // namespace

// The sum is cut at the capacity: 2 stars on 900 of 1000 give 1080, stored as 1000. A negative
// capacity counts as 0, since std::clamp needs its upper bound no lower than its lower one.
int ResultPanels::PigGainTarget(int stars, int current, int capacity) {
    const int gain = stars >= 3 ? 240 : stars == 2 ? 180 : stars == 1 ? 120 : 0;
    return std::clamp(current + gain, 0, std::max(capacity, 0));
}

void ResultPanels::bindPigPanels() {
    iap_pigList = ProductCatalogue::PigBanks();
    p_pig = ui.FindObject("p_pig");
    p_pigGetCoin = ui.FindObject("p_pigGetCoin");
    t_unlockPigValue = ui.Find<engine::Text>("p_pig/box/valueRow/t_unlockPigValue");
    t_pigCurrentGold = ui.Find<engine::Text>("p_pigGetCoin/box/valueRow/t_pigCurrentGold");
    if (auto* close = ui.Find<engine::Button>("p_pig/box/b_closePig")) close->onClick.Add([this] { click_closePig(); });
    // Without this image pigGainAnim stays unset, and showPigGetCoin then counts the coins up with
    // no animation.
    if (engine::GameObject* pig = ui.FindObject("p_pigGetCoin/box/i_pig")) {
        pig->AddComponent<PigPose>();
        pigGainAnim = pig->AddComponent<engine::SkeletonAnimation>(PigPose::Skeleton());
    }
    for (engine::GameObject* panel : {p_pig.get(), p_pigGetCoin.get()})
        if (panel) panel->SetActive(false);
}

// The introduction takes precedence and pays nothing on that win. Both branches need progress of
// at least 14; gains also need a first clear, game mode 0 and a pigLv that has a product.
void ResultPanels::piggyAfterWin() {
    const int progress = GameBean::getLevelProgrees();
    if (HarloManager::pay_estimate && progress > kPigFromProgress && GameBean::isFirstShowPig == 0) {
        GameBean::isFirstShowPig = 1;
        showPig();
        GameBean::savePigData();
        engine::PlayerPrefs::Save();
    } else if (GameBean::pigLv >= 0 && GameBean::pigLv < static_cast<int>(iap_pigList.size()) && isPigGet &&
               progress > kPigFromProgress && GameBean::isFirstShowPig != 0 && GameBean::selectGameMode == 0) {
        showPigGetCoin();
    }
}

void ResultPanels::showPig() {
    // The introduction shows the first piggy product's capacity, or 0 when the list is empty.
    const int capacity = iap_pigList.empty() ? 0 : iap_pigList.front().value;
    if (t_unlockPigValue) t_unlockPigValue->text = Fraction(GameBean::pigSaveCurrentGold, capacity);
    if (p_pig) p_pig->SetActive(true);
}

void ResultPanels::click_closePig() {
    if (MusicControl* music = MusicControl::Instance()) music->playSound(SoundName::ui_click);
    if (p_pig) p_pig->SetActive(false);
}

// The coins are banked at once, so leaving the level while they count up loses none of them.
void ResultPanels::showPigGetCoin() {
    // A negative pigLv wraps to a huge unsigned value here, so the one check below rejects it too.
    const std::size_t lv = static_cast<std::size_t>(GameBean::pigLv);
    if (lv >= iap_pigList.size()) return;
    const int capacity = iap_pigList[lv].value;
    // A stored total above this level's capacity is cut down to it, so the count never starts past
    // the full mark.
    const int current = std::clamp(GameBean::pigSaveCurrentGold, 0, std::max(capacity, 0));
    const int target = PigGainTarget(stars_, current, capacity);
    GameBean::pigSaveCurrentGold = target;
    GameBean::savePigData();
    engine::PlayerPrefs::Save();
    // Tested only after saving, so a missing panel costs the player the display but not the coins.
    if (!p_pigGetCoin) return;
    p_pigGetCoin->SetActive(true);
    if (t_pigCurrentGold) t_pigCurrentGold->text = Fraction(current, capacity);
    // The bank of this level drops in the stars' coins, then stands; the count starts once they are in.
    engine::SkeletonAnimation* pig = pigGainAnim.get();
    engine::TrackEntry* gain = nullptr;
    if (pig) {
        // Skins are named from 1 while levels count from 0: level 0 wears skin "1".
        pig->skeleton.SetSkin(std::to_string(lv + 1));
        pig->skeleton.SetToSetupPose();
        pig->state.ClearTracks();
        if (stars_ >= 1) gain = pig->state.SetAnimation(0, PigPose::GainAnimation(stars_), false);
        // Queued behind the gain animation on the same track, so the looping stand follows it;
        // with 0 stars it is the only animation.
        pig->state.AddAnimation(0, PigPose::kStand, true, 0);
    }
    // With no gain animation there is no completion to wait for, so the count starts at once;
    // pigGainRoutine must still run, as it also hides the panel.
    if (!gain) {
        StartCoroutine(pigGainRoutine(current, target, capacity));
        return;
    }
    // The callback goes through a handle because the panel may be destroyed before the animation
    // completes.
    engine::Handle<ResultPanels> self(this);
    gain->Complete.Add([self, current, target, capacity](engine::TrackEntry*) {
        if (ResultPanels* panel = self.get()) panel->StartCoroutine(panel->pigGainRoutine(current, target, capacity));
    });
}

engine::Coroutine ResultPanels::pigGainRoutine(int from, int to, int capacity) {
    if (t_pigCurrentGold) {
        engine::Handle<engine::Text> text = t_pigCurrentGold;
        // The getter and setter share this value on the heap, since the tween still calls them
        // after this block has ended.
        auto shown = std::make_shared<int>(from);
        engine::Tweens::ToInt([shown] { return *shown; },
                              [shown, text, capacity](int v) {
                                  *shown = v;
                                  if (engine::Text* t = text.get()) t->text = Fraction(v, capacity);
                              },
                              to, kPigCount)
            .SetEase(engine::Ease::OutExpo);
    }
    // Waits a fixed 1.2 seconds, the count plus a short hold on the final number, even when there
    // is no text to count.
    co_await engine::WaitForSeconds{kPigCount + kPigLinger};
    if (p_pigGetCoin) p_pigGetCoin->SetActive(false);
}

bool ResultPanels::showXinshou() {
    const engine::DateTime now = FrameworkInit::GetNowTime();
    // dateTime_xinshou holds the earliest time of the next offer, not the time of the last one.
    // After an offer at 08:00 it reads 20:00: at 19:00 the difference is -3600 and the offer is
    // refused, at 20:00 it is 0 and passes. canBuyXinShou must also be back at 0, so an open offer
    // is not made twice.
    if (!HarloManager::pay_estimate || GameBean::getLevelProgrees() <= kXinshouFromProgress ||
        GameBean::isBuyXinShouLibao != 0 || GameBean::canBuyXinShou != 0 ||
        GameBean::xinshou_conut > kXinshouOffersMax || now.SecondsSince(GameBean::dateTime_xinshou) < 0)
        return false;
    GameBean::canBuyXinShou = 1;
    GameBean::xinshou_conut += 1;
    GameBean::dateTime_xinshou = now.AddSeconds(kXinshouWait);
    if (MarketControl::instance) MarketControl::instance->showXinshou();
    GameBean::saveXinShou();
    engine::PlayerPrefs::Save();
    return true;
}
