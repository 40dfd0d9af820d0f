#pragma once
// The shop and its family of panels (product list, buy prop, energy, free endless tickets, the no-ads and new-player
// offers, the free new-player gift), in the lobby and in the level scene. The panels are one widget tree
// (ui/Market.json) bound by name; MarketPiece builds it with the product records.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/IAPSettings.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace engine

class MarketControl : public engine::Component {
public:
    static engine::Handle<MarketControl> instance;
    static void ResetForTests();

    // A reward row of the get-resources pop-up: (display code, amount).
    using RewardEntry = std::pair<int, int>;
    // The display code of a prop: its index, except prop 6, which shows as 9.
    static int DisplayCode(int propIndex) { return propIndex == 6 ? 9 : propIndex; }
    // Shows rows in the get-resources pop-up (when the pop-ups exist) and remembers them as the last reward.
    static void ShowReward(std::vector<RewardEntry> entries);
    static std::vector<RewardEntry> lastReward;
    // Shows the tip of a language key (when the pop-ups exist) and remembers it as the last tip.
    static void ShowTip(const std::string& key);
    static std::string lastTip;

    // --- Scene values ---
    // Product records of the props, by prop index 0-6.
    std::vector<IAPSettings> iapProp;
    // Icon sprites by reward display code.
    std::vector<std::string> spx_propIconList;
    int adsGold = 300;  // coins of the free-coin advert

    // --- Working state ---
    int tempPropID = 0;
    int tempSpxPropID = 0;
    // The prop slot that opened the buy panel (a PropSelector), or none.
    engine::Handle<engine::Component> spc;
    int GetEnergyStatus = 0;  // 0 advert, 1 coins, 2 purchase
    bool isAdsStatsEndless = false;

    // Binds the panels of tree (throws engine::UiBindingError naming the file and widget when one is missing) and
    // keeps the tree.
    void Bind(engine::UiTree tree);
    const engine::UiTree& ui() const { return ui_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shop.
    void showShop(bool isPurchaseTable);
    // Too few coins for a price: the shop when payments are enabled, else the free-coin offer.
    static void offerCoins();
    void click_showMore();
    // The full list's scroll cue: shown while that list shows and has rows below.
    void showScrollCue();
    void showPurchaseSwitch(int tab);
    void click_closeShop();
    void refreshPlayerGold();
    void showNoAds();
    // Buy prop (opened by the level's skill buttons and the prop selector).
    void showBuyProp(int id, engine::Component* selector);
    void click_closeBuyProp();
    void buyProp(bool isGet3);
    void Click_AdsGetProp();
    void CallBackAdsGetProp();
    // Energy.
    void showEnergy();
    void click_closeEnergy();
    void click_getEnergyAdsReward();
    void click_getEnergyGoldRewarded();
    void GetEnergyRewarded();
    void refreshEnergyHUD();
    // Free endless tickets.
    void show_getFreeEndless();
    void click_closeFreeEndless();
    void click_getFreeEndless();
    void getFreeEndless();
    // Free coins.
    void click_getAdsFreeGold();
    void getReward();
    // Offers.
    void showNoAdsPackage();
    void click_closeNoad();
    void autoCloseNoad();
    void showXinshou();
    void click_closeXinshou();
    // Free new-player gift.
    void showFreeXinshou();
    void click_closeFreeXinshou();
    void ShowGuideCZLB();
    void Click_freeCN();
    void click_addProgress();
    void AddNewGiftProgress();
    void click_getFreeXinshou();

    // Whether a panel ("p_shop", "p_buyProp", "p_energy", "p_endless", "p_noad", "p_xinshou", "p_freeXinshou")
    // is open.
    bool isOpen(const char* panel) const;

    // The tutorial's gift-guide status (2 due, 3 showing, 4 done).
    static int GuideStatus();
    static void SetGuideStatus(int status);

private:
    struct Panel {
        engine::GameObject* root = nullptr;  // shade and box; hidden when closed
        engine::Animation* clips = nullptr;  // "UI Show" / "UI Close" on the box
    };
    Panel& panel(const char* name);
    void open(Panel& p, std::function<void()> close);
    void close(Panel& p);
    // Runs reward at once off the SDK, else after a finished video of page (or shows the no-video tip).
    void rewardedVideo(const std::string& page, void (MarketControl::*reward)());
    void bindButton(const char* widget, std::function<void()> fn);
    engine::Text* text(const char* widget) const;
    void setActive(const char* widget, bool on) const;
    void popEntries(const char* list);
    void pauseLevel();
    void continueLevel();
    void refreshSkills();
    void refreshGiftProgress();
    void refreshTicketText();
    engine::Coroutine autoCloseBuyProp();
    engine::Coroutine energyClock();
    engine::Coroutine closeEnergyLater();
    engine::Coroutine hideLater(engine::GameObject* widget, float seconds);
    engine::Coroutine showGiftCloseLater();
    engine::Coroutine giftGuide();

    engine::UiTree ui_;
    std::vector<std::pair<std::string, Panel>> panels_;
    int shownGolds_ = 0;
    engine::TweenHandle plusTween_;
    engine::Event<>::Id hudEnergy_ = 0, hudGold_ = 0;
    bool subscribed_ = false;
    bool cardsBuilt_ = false;
};
