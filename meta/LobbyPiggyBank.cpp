/*
 * Shows the piggy bank's state in the lobby, sends its purchase to the store and plays the
 * opening. GameBean::pigLv picks one record from pigIapList, and that record's full amount and
 * buying threshold drive the button, the panel and the click alike. updatePigState redraws all of
 * it from the saved values, so it has to be called again whenever they change. showPigOpen is the
 * last step and reads the amount left in pigGetGold.
 */
#include "meta/LobbyPiggyBank.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "economy/MarketControl.h"
#include "economy/ProductCatalogue.h"
#include "economy/PurchaseControl.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/LevelControl.h"
#include "platform/art/PigPose.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

int LobbyPiggyBank::pigGetGold = 0;

namespace {

constexpr float kPigPriceShift = -22;  // the price makes room for the no-ads badge

// The product of the current piggy level; none when the level is past the products (or below 0).
const IAPSettings* PigRecord(const std::vector<IAPSettings>& list) {
    const int lv = GameBean::pigLv;
    return lv >= 0 && lv < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(lv)] : nullptr;
}

}  // namespace

std::vector<IAPSettings> LobbyPiggyBank::DefaultPigs() { return ProductCatalogue::PigBanks(); }

std::shared_ptr<const engine::SkeletonData> LobbyPiggyBank::PigSkeleton() { return PigPose::Skeleton(); }

void LobbyPiggyBank::Bind() {
    lobby().bindButton("b_pig", [this] { click_pig(); });
    lobby().bindButton("b_closePig", [this] { click_closePig(); });
    lobby().bindButton("b_buyPig", [this] { click_buyPig(); });
    engine::GameObject* pig = lobby().ui.RequireObject("p_pigOpen/box/pig");
    pig->AddComponent<PigPose>();
    pigOpenAnim = pig->AddComponent<engine::SkeletonAnimation>(PigSkeleton());
}

bool LobbyPiggyBank::fullAndShown() const {
    const IAPSettings* pig = PigRecord(pigIapList);
    // Full means exactly the record's value; an amount beyond it doesn't count as full, here or in
    // the panel's texts.
    return lobby().shown("b_pig") && pig && GameBean::pigSaveCurrentGold == pig->value;
}

void LobbyPiggyBank::updatePigState() {
    if (!lobby().ui.ok()) return;
    const bool pay = VeskPlatform::getSwichState("pay_estimate");
    const IAPSettings* pig = PigRecord(pigIapList);
    if (!pay || !pig || !GameBean::isFirstShowPig) {
        lobby().setActive("b_pig", false);
        // The open panel is hidden too when purchases are off or the level has no product. If only
        // isFirstShowPig is unset, just the button goes.
        if (!pay || !pig) lobby().setActive("p_pig", false);
        return;
    }
    lobby().setActive("b_pig", true);
    const IAPSettings& record = *pig;
    const bool store = VeskPlatform::isStoreBuild();
    lobby().setText("t_pigPrice", store ? "$ " + record.iapPrice : record.iapPriceCN + "¥");
    lobby().setText("t_pigValue", std::to_string(record.value));
    lobby().setText("t_pigBuyAt", record.iapPricex3);
    const int saved = GameBean::pigSaveCurrentGold;
    lobby().setText("t_pigProgress", std::to_string(saved) + "/" + std::to_string(record.value));
    // A record with value 0 would divide by zero, so it shows an empty bar. Otherwise 1500 saved
    // of 2000, for example, fills 0.75, and the clamp keeps larger amounts at 1.
    if (auto* fill = lobby().ui.Find<engine::Image>("i_pigFill"))
        fill->fillAmount = record.value > 0 ? std::clamp(static_cast<float>(saved) / record.value, 0.f, 1.f) : 0.f;
    const std::size_t lv = static_cast<std::size_t>(GameBean::pigLv);
    // The threshold is kept as text. click_buyPig makes the same comparison, and the two have to
    // stay in step or the button would promise what the click refuses.
    const bool canBuy = saved >= std::atoi(record.iapPricex3.c_str());
    if (auto* image = lobby().ui.Find<engine::Image>("i_pigPanel"); image && lv < spx_pigIconList.size())
        image->SetSprite(spx_pigIconList[lv]);
    // Each level owns two neighbouring pictures: level 2 uses index 4 while saving and 5 once it
    // can be bought. Testing 2 * lv + 1 covers both, and a level beyond the list keeps the old
    // picture.
    if (auto* image = lobby().ui.Find<engine::Image>("i_pigIcon"); image && 2 * lv + 1 < spx_pigButtonList.size())
        image->SetSprite(spx_pigButtonList[2 * lv + (canBuy ? 1 : 0)]);
    // The badge is on while isAdState is false, and the price moves left by 22 in just that case.
    if (auto* price = lobby().ui.Find<engine::RectTransform>("t_pigPrice"))
        price->anchoredPosition.x = GameBean::isAdState ? 0.f : kPigPriceShift;
    lobby().setActive("badge_noAds", !GameBean::isAdState);
    lobby().setActive("t_pigFull", saved == record.value);
    lobby().setActive("t_pigNormal", saved != record.value);
    if (auto* price = lobby().ui.Find<engine::Text>("t_pigPrice"))
        price->outlineColor = canBuy ? c_canBuyOutline : c_cannotBuyOutline;
    if (auto* buy = lobby().ui.Find<engine::Image>("b_buyPig")) buy->SetSprite(canBuy ? spx_canBuy : spx_cannotBuy);
    if (auto* buy = lobby().ui.Find<engine::Button>("b_buyPig")) buy->interactable = canBuy;
    if (engine::GameObject* go = lobby().ui.FindObject("b_buyPig")) MyTools::SetImageToGray(go->transform(), !canBuy);
    lobby().setActive("dot_pigBuy", canBuy);
    lobby().setAttention("b_buyPig", canBuy);
}

void LobbyPiggyBank::click_pig() {
    Sound(SoundName::ui_click);
    lobby().showPanel("p_pig");
    // Refreshed after the panel is shown, because the refresh may hide it again when there is
    // nothing to sell; the other way round the panel would stay up.
    updatePigState();
}

void LobbyPiggyBank::click_closePig() {
    Sound(SoundName::ui_click);
    lobby().closePanel("p_pig");
}

void LobbyPiggyBank::click_buyPig() {
    const IAPSettings* pig = PigRecord(pigIapList);
    if (!pig) return;
    const IAPSettings& record = *pig;
    // Checks the saved amount itself instead of relying on the button being disabled.
    if (std::atoi(record.iapPricex3.c_str()) > GameBean::pigSaveCurrentGold) return;
    VeskPlatform::PurchaseItem(PurchaseControl::PurchaseText(record));
}

void LobbyPiggyBank::showPigOpen() {
    if (!lobby().ui.ok()) return;
    lobby().showPanel("p_pigOpen");
    // The skin is named after the level, so pigLv must still be the level of the bank being
    // opened.
    pigOpenAnim->skeleton.SetSkin(std::to_string(GameBean::pigLv));
    pigOpenAnim->skeleton.SetToSetupPose();
    // Clears what an earlier opening left on the tracks, so the clip starts afresh.
    pigOpenAnim->state.ClearTracks();
    engine::TrackEntry* buy = pigOpenAnim->state.SetAnimation(0, PigPose::kBuy, false);
    if (!buy) return;
    engine::Handle<LobbyPiggyBank> self(this);
    // The listener sits on this one track entry, not on the animation state, so unlike the chest's
    // it needs no removal before the next opening. The clip doesn't loop and completes once.
    buy->Complete.Add([self](engine::TrackEntry*) {
        if (!self) return;
        // pigGetGold is read when the clip ends, not when it starts, so it has to keep its value
        // until then.
        MarketControl::ShowReward({{6, pigGetGold}});
        self->lobby().setActive("p_pigOpen", false);
    });
}
