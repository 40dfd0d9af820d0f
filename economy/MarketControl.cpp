/*
 * Runs the shop, buy-prop, energy, ticket, no-adverts, new-player pack and gift panels and pays
 * out what they sell or give. Bind collects the widgets, Start hides the panels and joins the HUD
 * event, and a show method fills its panel in and opens it. A coin purchase applies a Wallet
 * change at once; an advert goes through rewardedVideo, which may call the reward method much
 * later. That method takes no argument, so tempPropID and GetEnergyStatus carry the choice across
 * the wait. The buy-prop panel also pauses the level, and its ways out must resume it.
 */
#include "economy/MarketControl.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GooglePlaySaveControl.h"
#include "data/HarloManager.h"
#include "data/MyTools.h"
#include "data/SaveKeys.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/LevelLink.h"
#include "economy/MarketPiece.h"
#include "economy/PropSelector.h"
#include "economy/PurchaseControl.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/sdk/NEW_EVENT.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"

static const engine::JoinReset joinReset("MarketControl", &MarketControl::ResetForTests);

namespace {

// Each name must be an object with a Box child that holds an Animation. Bind asks for both and
// keeps the pair under this name for panel() and isOpen().
constexpr const char* kPanels[] = {"p_shop", "p_buyProp", "p_energy",     "p_endless",
                                   "p_noad", "p_xinshou", "p_freeXinshou"};
constexpr float kEntryPop = 0.5f;       // each list entry scales in
constexpr float kEntryStagger = 0.05f;  // entry i starts i times this later
constexpr float kAutoCloseWait = 1.5f;  // a bought prop: the level resumes this much later
constexpr float kClockStep = 0.5f;
constexpr float kGainShown = 1.0f;
constexpr float kGainPopFrom = 0.4f;  // the gain marker pops in from this scale
constexpr float kGainPop = 0.3f;
constexpr float kScrollCueEnd = 0.02f;  // the list counts as scrolled to its end below this position
constexpr float kEnergyCloseDelay = 0.5f;
constexpr float kEnergyOptionStep = 196;  // between the centres of the energy panel's options
constexpr float kGiftCloseDelay = 2.0f;
constexpr float kPlusOneRise = 0.5f;  // world units (100 canvas units each at the reference size)
constexpr float kPlusOneTime = 1.5f;
constexpr float kGuideDelay = 0.5f;
constexpr float kGuideFade = 0.2f;
constexpr float kGuideAlpha = 0.627f;
constexpr int kFreeGiftCoins = 800;
constexpr float kCanvasUnitsPerWorldUnit = 100;
constexpr const char* kGuideStatusKey = "czlbGuideStatus";
// 7 minutes 42 seconds in ticks, so the staged clock opens at about 07:42.
constexpr std::int64_t kStagedEnergyDue = (7 * 60 + 42) * engine::DateTime::kTicksPerSecond;

// A coin price of a product record; false (logged) when the text is not a whole number of coins, so a mistyped
// record never sells for nothing.
bool CoinPrice(const IAPSettings& record, const std::string& text, int& price) {
    try {
        std::size_t used = 0;
        // stoi stops at the first character it cannot use, so "1.99" would pass as 1; comparing
        // `used` with the length (1 against 4) rejects it. Empty, non-numeric or overflowing text
        // throws and ends in the same refusal.
        price = std::stoi(text, &used);
        if (used == text.size() && price >= 0) return true;
    } catch (const std::exception&) {
    }
    engine::Log::Error("MarketControl: product " + record.name + " has the coin price \"" + text + "\"; not sold");
    return false;
}

// Clamps to 0..99 so the text keeps its two places and fits the buffer: 5 gives "05", 130 gives
// "99".
std::string TwoDigits(long long v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02lld", std::max(0LL, std::min(v, 99LL)));
    return buf;
}

// Falls back to the shipped settings when no framework exists, so the ticket reward has a value in
// either case.
int AddTicketsPerAdvert() {
    return FrameworkInit::instance ? FrameworkInit::instance->gameSetting.AdsAddEndlessEnterTicketNum
                                   : GameSettings::shipped().AdsAddEndlessEnterTicketNum;
}

}  // namespace

engine::Handle<MarketControl> MarketControl::instance;
std::vector<MarketControl::RewardEntry> MarketControl::lastReward;
std::string MarketControl::lastTip;

void MarketControl::ResetForTests() {
    instance = nullptr;
    lastReward.clear();
    lastTip.clear();
}

void MarketControl::ShowTip(const std::string& key) {
    // Set even with no tips view alive, so the last key asked for can still be read.
    lastTip = key;
    if (TipsControl::instance) TipsControl::instance->showTipsKey(key);
}

void MarketControl::ShowReward(std::vector<RewardEntry> entries) {
    // Copied before the move below empties `entries`; like lastTip, it is kept even when nothing
    // can show it.
    lastReward = entries;
    if (TipsControl::instance) TipsControl::instance->showGetRes(std::move(entries));
}

int MarketControl::GuideStatus() { return engine::PlayerPrefs::GetInt(kGuideStatusKey, 0); }

// Saved at once, so a step of the guide outlives an app that ends right after it. The gift panel
// starts the guide at 2, stores 3 when it appears and 4 when its button is tapped.
void MarketControl::SetGuideStatus(int status) {
    engine::PlayerPrefs::SetInt(kGuideStatusKey, status);
    engine::PlayerPrefs::Save();
}

// --- Binding ---

void MarketControl::Bind(engine::UiTree tree) {
    ui_ = std::move(tree);
    // Cleared first, or a second Bind would leave the old tree's panels ahead of the new ones,
    // where panel() finds them first.
    panels_.clear();
    for (const char* name : kPanels) {
        Panel p;
        p.root = ui_.RequireObject(name);
        p.clips = ui_.Require<engine::Animation>(std::string(name) + "/Box");
        panels_.emplace_back(name, p);
    }
    // The results are dropped: these lists state what the layout must hold. Later code uses many
    // of these widgets without a null check, so a widget used that way belongs here.
    for (const char* t : {"t_shopGold", "t_buyPropName", "t_buyPropInfor", "t_buyPrice1", "t_buyPrice3", "t_energyTime",
                          "t_adsEnergy", "t_goldEnergy", "t_goldEnergyCost", "t_buyEnergy", "t_energyGain",
                          "t_energyCount", "t_freeEndless", "t_giftProgress", "t_plusOne"})
        ui_.Require<engine::Text>(t);
    ui_.Require<engine::Image>("i_buyPropIcon");
    ui_.Require<engine::Image>("i_giftFill");
    ui_.Require<engine::CanvasGroup>("g_guideCZLB/Backdrop");
    for (const char* o : {"g_noadsNote", "list_short", "list_full", "page_purchase", "page_prop", "page_skin",
                          "g_energyIcons", "g_energyTime", "b_buyEnergy", "i_finger"})
        ui_.RequireObject(o);

    // The full list scrolls: its cue, under the list on the panel's edge, shows while more rows lie below.
    if (auto* scroll = ui_.Find<engine::ScrollRect>("list_full")) {
        // The listener holds handles, so a scroll event that comes after the cue has gone is
        // ignored, and a list that has gone counts as hidden.
        engine::Handle<engine::GameObject> cue(ui_.FindObject("page_purchase/i_scrollCue"));
        engine::Handle<engine::GameObject> list(scroll->gameObject());
        scroll->onValueChanged.Add([cue, list](engine::Vec2 at) {
            if (cue) cue->SetActive(list && list->activeSelf() && at.y > kScrollCueEnd);
        });
    }
    bindButton("b_closeShop", [this] { click_closeShop(); });
    bindButton("b_more", [this] { click_showMore(); });
    bindButton("b_tabPurchase", [this] { showPurchaseSwitch(0); });
    bindButton("b_tabProp", [this] { showPurchaseSwitch(1); });
    bindButton("b_tabSkin", [this] { showPurchaseSwitch(2); });
    // Both the short and the full list carry a free-coins card, and the two buttons lead to the
    // same advert.
    bindButton("b_freeGold", [this] { click_getAdsFreeGold(); });
    bindButton("b_freeGoldFull", [this] { click_getAdsFreeGold(); });
    bindButton("b_closeBuyProp", [this] { click_closeBuyProp(); });
    bindButton("b_buy1", [this] { buyProp(false); });
    bindButton("b_buy3", [this] { buyProp(true); });
    bindButton("b_adsProp", [this] { Click_AdsGetProp(); });
    bindButton("b_closeEnergy", [this] { click_closeEnergy(); });
    bindButton("b_adsEnergy", [this] { click_getEnergyAdsReward(); });
    bindButton("b_goldEnergy", [this] { click_getEnergyGoldRewarded(); });
    bindButton("b_closeFreeEndless", [this] { click_closeFreeEndless(); });
    bindButton("b_getEndless", [this] { click_getFreeEndless(); });
    bindButton("b_closeNoad", [this] { click_closeNoad(); });
    bindButton("b_closeXinshou", [this] { click_closeXinshou(); });
    bindButton("b_closeFreeXinshou", [this] { click_closeFreeXinshou(); });
    bindButton("b_addProgress", [this] { click_addProgress(); });
    bindButton("b_getFreeXinshou", [this] { click_getFreeXinshou(); });
    bindButton("b_guideCZLB", [this] { Click_freeCN(); });
}

void MarketControl::bindButton(const char* widget, std::function<void()> fn) {
    ui_.Require<engine::Button>(widget)->onClick.Add(std::move(fn));
}

engine::Text* MarketControl::text(const char* widget) const { return ui_.Find<engine::Text>(widget); }

// A name the layout lacks is skipped in silence, so a typing error here shows up only as a widget
// that does not change.
void MarketControl::setActive(const char* widget, bool on) const {
    if (engine::GameObject* go = ui_.FindObject(widget)) go->SetActive(on);
}

// Compares names as text. A name outside kPanels throws here, while isOpen answers false for it.
// The reference holds until Bind refills panels_.
MarketControl::Panel& MarketControl::panel(const char* name) {
    for (auto& [n, p] : panels_)
        if (n == name) return p;
    throw engine::UiBindingError(ui_.file() + ": no panel '" + name + "'");
}

bool MarketControl::isOpen(const char* name) const {
    for (const auto& [n, p] : panels_)
        if (n == name) return p.root && p.root->activeSelf();
    return false;
}

// --- Lifecycle ---

void MarketControl::Awake() { instance = this; }

void MarketControl::Start() {
    // Bind must have run by now: the roots come from it.
    for (auto& [n, p] : panels_) p.root->SetActive(false);
    for (const char* card : {"item_freeGold/Amount", "item_freeGoldFull/Amount"})
        if (engine::Text* t = text(card)) t->text = std::to_string(adsGold);
    // One clock serves the component's whole life and idles while the energy panel is shut.
    StartCoroutine(energyClock());
    // The flag keeps a repeated Start from adding the listeners twice, and tells OnDestroy whether
    // there is anything to remove.
    if (!subscribed_) {
        subscribed_ = true;
        hudEnergy_ = GameBean::updateHUD.Add([this] { refreshEnergyHUD(); });
        hudGold_ = GameBean::updateHUD.Add([this] { refreshPlayerGold(); });
    }
    // The stages call the same show and click methods as the game, so a staged panel passes
    // through its normal path.
    PanelStage::Register("shop", this, [this] { showShop(true); });
    PanelStage::Register("shopfull", this, [this] {
        showShop(true);
        click_showMore();
    });
    PanelStage::Register("shopprops", this, [this] {
        showShop(true);
        showPurchaseSwitch(1);
    });
    PanelStage::Register("shopskins", this, [this] {
        showShop(true);
        showPurchaseSwitch(2);
    });
    // No slot stands behind this panel, so a purchase made here selects nothing.
    PanelStage::Register("buyprop", this, [this] { showBuyProp(3, nullptr); });
    PanelStage::Register("energy", this, [this] { showEnergy(); });
    // Staged only: two points short with the next one due in a few minutes (in memory, never saved by the panel).
    PanelStage::Register("energylow", this, [this] {
        GameBean::playerEnergy = 3;
        GameBean::playerAddEnergyTime = {FrameworkInit::GetNowTime().ticks + kStagedEnergyDue};
        showEnergy();
    });
    PanelStage::Register("tickets", this, [this] { show_getFreeEndless(); });
    PanelStage::Register("noads", this, [this] { showNoAdsPackage(); });
    PanelStage::Register("starter", this, [this] { showXinshou(); });
    PanelStage::Register("gift", this, [this] { showFreeXinshou(); });
    // Staged only: the need met (in memory).
    PanelStage::Register("giftready", this, [this] {
        GameBean::newGiftsProgress = GameBean::newGiftsProgressNeed;
        showFreeXinshou();
    });
    PanelStage::Register("giftguide", this, [this] {
        // Status 2 is what showFreeXinshou looks for, so this stage replays the guide even after
        // it has been seen.
        SetGuideStatus(2);
        showFreeXinshou();
    });
}

void MarketControl::OnDestroy() {
    // The listeners capture `this`, so they must be removed before the object goes.
    if (subscribed_) {
        GameBean::updateHUD.Remove(hudEnergy_);
        GameBean::updateHUD.Remove(hudGold_);
        subscribed_ = false;
    }
    // Another instance may already have taken the handle in its Awake; only the current holder
    // clears it.
    if (instance.get() == this) instance = nullptr;
}

// --- Panels ---

void MarketControl::open(Panel& p, std::function<void()> closeFn) {
    // Callers skip this for a panel that is already active: a second call would replay the clip
    // and sound and register the close function again.
    p.root->SetActive(true);
    p.clips->Play("UI Show");
    Sound(SoundName::ui_click);
    FrameworkInit::AddCloseFunc(p.root, std::move(closeFn));
}

void MarketControl::close(Panel& p) {
    // A hidden panel is left alone, so a delayed close such as closeEnergyLater may arrive after
    // the player has shut the panel by hand.
    if (!p.root->activeSelf()) return;
    p.clips->Play("UI Close");
    StartCoroutine(MyTools::CloseView(p.clips, p.root, false, SceneName::Market));
}

// Pays `reward` for a video on `page`, with three outcomes: with no SDK in use it pays at once,
// with no video ready it shows a tip and pays nothing, and otherwise the reward waits in
// FinishWatchVideo until the video ends.
void MarketControl::rewardedVideo(const std::string& page, void (MarketControl::*reward)()) {
    if (VeskPlatform::GrantVideoWithoutSdk()) {
        (this->*reward)();
        return;
    }
    if (!VeskPlatform::HasVideo(page)) {
        if (TipsControl::instance) TipsControl::instance->showNoAdsTips();
        return;
    }
    // The list is static and shared between the video buttons. A reward left over from a video
    // that never finished would otherwise be paid along with this one.
    VeskPlatform::FinishWatchVideo.Clear();
    // The video may end after this scene has gone; the reward then has nowhere to go.
    engine::Handle<MarketControl> self(this);
    VeskPlatform::FinishWatchVideo.Add([self, reward] {
        if (self) (self.get()->*reward)();
    });
    VeskPlatform::ShowVideo(page, true);
}

void MarketControl::popEntries(const char* list) {
    engine::GameObject* go = ui_.FindObject(list);
    if (!go) return;
    // A scrolling list keeps its rows under Content; without that child the object itself holds
    // them.
    engine::GameObject* content = go;
    if (engine::GameObject* c = ui_.FindObject(std::string(list) + "/Content")) content = c;
    int i = 0;
    for (engine::Transform* entry : content->transform()->children()) {
        if (!entry->gameObject()->activeSelf()) continue;
        // Shrunk to nothing before the tween is made, so the row stays unseen through its delay.
        entry->setLocalScale({0, 0, 1});
        // `i` counts shown rows only, so hidden ones leave no gap: the fifth shown row starts
        // after 4 x 0.05 = 0.2 s and is full size at 0.7 s.
        engine::DoScale(entry, 1.0f, kEntryPop)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(kEntryStagger * static_cast<float>(i++));
    }
}

// --- Shop ---

void MarketControl::showShop(bool /*isPurchaseTable*/) {
    Panel& p = panel("p_shop");
    // The cards are added on the first opening only; without the flag each visit would add another
    // set.
    if (!cardsBuilt_) {
        cardsBuilt_ = true;
        MarketPiece::AddCards(ui_);
    }
    // Set together with the label, so the next HUD update compares against what is on screen and
    // rolls on from there.
    shownGolds_ = GameBean::playerGolds;
    text("t_shopGold")->text = std::to_string(shownGolds_);
    setActive("g_noadsNote", HarloManager::pay_estimate && GameBean::isAdState == 0);
    // With payments on, the short list comes first and click_showMore swaps in the full one;
    // without them the full list shows from the start.
    setActive("list_short", HarloManager::pay_estimate);
    setActive("list_full", !HarloManager::pay_estimate);
    showScrollCue();
    // The shop can be asked for while it is open, for example by buyProp when coins run short. Its
    // contents are then refreshed and its rows pop again, but open is skipped.
    const bool wasOpen = p.root->activeSelf();
    if (!wasOpen) open(p, [this] { click_closeShop(); });
    // The purchase page is the default; a prop or skin page left on by the last visit stays.
    if (!ui_.FindObject("page_prop")->activeSelf() && !ui_.FindObject("page_skin")->activeSelf()) showPurchaseSwitch(0);
    popEntries(HarloManager::pay_estimate ? "list_short" : "list_full");
}

// Works the cue out from the list's present state. The scroll listener alone is not enough, as it
// waits for a change of position, while opening the shop or swapping lists changes which list is
// active.
void MarketControl::showScrollCue() {
    auto* scroll = ui_.Find<engine::ScrollRect>("list_full");
    setActive("page_purchase/i_scrollCue",
              scroll && scroll->gameObject()->activeSelf() && scroll->verticalNormalizedPosition() > kScrollCueEnd);
}

void MarketControl::click_showMore() {
    setActive("list_short", false);
    setActive("list_full", true);
    // Must follow the swap, since the cue depends on the full list being active.
    showScrollCue();
    popEntries("list_full");
    HarloManager::OnNewEvent(NEW_EVENT::shopMore);
}

void MarketControl::showPurchaseSwitch(int tab) {
    if (tab < 0 || tab > 2) return;
    const char* pages[] = {"page_purchase", "page_prop", "page_skin"};
    const char* tabs[] = {"b_tabPurchase/On", "b_tabProp/On", "b_tabSkin/On"};
    for (int i = 0; i < 3; ++i) {
        setActive(pages[i], i == tab);
        setActive(tabs[i], i == tab);
    }
    // Only the prop page pops here; the purchase rows pop in showShop and click_showMore, which
    // choose the list.
    if (tab == 1) popEntries("page_prop");
}

void MarketControl::click_closeShop() {
    Sound(SoundName::ui_clickClose);
    close(panel("p_shop"));
    if (TipsControl::instance) TipsControl::instance->ShowShopFreeCoin(true);
}

// Runs on each HUD update, even with the shop shut. Equal values return early, so an update for
// energy or tickets does not restart the roll. shownGolds_ takes the target at once: if coins go
// from 100 to 150 and then to 180 within the second, the second roll starts at 150.
void MarketControl::refreshPlayerGold() {
    engine::Text* t = text("t_shopGold");
    if (!t || shownGolds_ == GameBean::playerGolds) return;
    MyTools::TweenTextNumber(t, shownGolds_, GameBean::playerGolds, 1.0f, "", engine::Ease::OutExpo);
    shownGolds_ = GameBean::playerGolds;
}

void MarketControl::showNoAds() {
    if (GameBean::isAdState != 1 || !ui_.root()) return;
    // The card is matched by its record name, so renaming that record without changing this text
    // would leave the product showing after it was bought.
    for (PurchaseControl* product : ui_.root()->GetComponentsInChildren<PurchaseControl>(true))
        if (product->iapData.name == "iap_19_ads") product->gameObject()->SetActive(false);
    setActive("g_noadsNote", false);
}

// --- Buy prop ---

void MarketControl::pauseLevel() { LevelLink::Pause(); }

void MarketControl::continueLevel() { LevelLink::Resume(); }

void MarketControl::refreshSkills() { LevelLink::RefreshSkills(); }

// Opens the panel for prop `id`, which indexes both the iapProp records and the player's prop
// counts. tempPropID and `spc` remember the prop and the slot that asked for it; `selector` may be
// null.
void MarketControl::showBuyProp(int id, engine::Component* selector) {
    if (id < 0 || id >= static_cast<int>(iapProp.size())) {
        engine::Log::Error("MarketControl: no product record for prop " + std::to_string(id));
        return;
    }
    tempPropID = id;
    spc = selector;
    // Two numberings meet here: tempPropID addresses records and balances, tempSpxPropID the icons
    // and reward rows.
    tempSpxPropID = DisplayCode(id);
    // Prop 3 gives the page "prop1". Click_AdsGetProp builds the same name for its video, so the
    // two must change together.
    HarloManager::GameUiShow("prop" + std::to_string(id - 2));
    // The level is held from here until click_closeBuyProp releases it at once or autoCloseBuyProp
    // does so after its wait. A new way out of the panel needs its own continueLevel.
    pauseLevel();
    const IAPSettings& r = iapProp[static_cast<std::size_t>(id)];
    // A code outside the icon list keeps the sprite already there; a negative one becomes a huge
    // size_t and fails the same test.
    if (static_cast<std::size_t>(tempSpxPropID) < spx_propIconList.size())
        ui_.Find<engine::Image>("i_buyPropIcon")->SetSprite(spx_propIconList[static_cast<std::size_t>(tempSpxPropID)]);
    text("t_buyPrice1")->text = r.iapPrice;
    text("t_buyPrice3")->text = r.iapPricex3;
    text("t_buyPropName")->SetKey(r.iapNameKey);
    text("t_buyPropInfor")->SetKey(r.iapInforKey);
    Panel& p = panel("p_buyProp");
    if (!p.root->activeSelf()) open(p, [this] { click_closeBuyProp(); });
}

void MarketControl::click_closeBuyProp() {
    Sound(SoundName::ui_clickClose);
    continueLevel();
    spc = nullptr;
    close(panel("p_buyProp"));
}

// Buys one or three of tempPropID for coins. With too few coins it opens the shop or shows a tip,
// and leaves this panel open and the level paused, so the player can try again.
void MarketControl::buyProp(bool isGet3) {
    if (tempPropID < 0 || tempPropID >= static_cast<int>(iapProp.size())) return;
    const IAPSettings& r = iapProp[static_cast<std::size_t>(tempPropID)];
    int price = 0;
    if (!CoinPrice(r, isGet3 ? r.iapPricex3 : r.iapPrice, price)) return;
    if (GameBean::playerGolds < price) {
        if (HarloManager::pay_estimate)
            showShop(true);
        else
            ShowTip("key_tips_nogold");
        return;
    }
    const int count = isGet3 ? 3 : 1;
    // Price and props form one change: if the wallet refuses, neither moves, no reward shows and
    // the panel stays.
    if (!Wallet::Change().Spend(Balance::Golds, price).Add(Balance::Prop, count, tempPropID).Apply()) return;
    Sound(SoundName::ui_buy);
    ShowReward({{tempSpxPropID, count}});
    // The slot may have gone or be another kind of component; the cast then gives null and the
    // purchase stands without a selection. This has to come before autoCloseBuyProp, which clears
    // `spc`.
    if (auto* slot = dynamic_cast<PropSelector*>(spc.get()); slot && !slot->isSelected()) slot->click_select();
    refreshSkills();
    StartCoroutine(autoCloseBuyProp());
}

void MarketControl::Click_AdsGetProp() {
    rewardedVideo("prop" + std::to_string(tempPropID - 2), &MarketControl::CallBackAdsGetProp);
}

void MarketControl::CallBackAdsGetProp() {
    // tempPropID outlives the panel, since closing clears only `spc`, so a video that ends after
    // the panel was shut can still pay its prop. An index with no such prop is refused by the
    // wallet.
    if (!Wallet::Change().Add(Balance::Prop, 1, tempPropID).Apply()) return;
    ShowReward({{tempSpxPropID, 1}});
    refreshSkills();
    StartCoroutine(autoCloseBuyProp());
}

// Hides the panel at once, without close() and its clip, and resumes the level only after 1.5 s.
// Callers must not resume it themselves, or the level would run during that wait.
engine::Coroutine MarketControl::autoCloseBuyProp() {
    panel("p_buyProp").root->SetActive(false);
    spc = nullptr;
    co_await engine::WaitForSeconds{kAutoCloseWait};
    continueLevel();
}

// --- Energy ---

void MarketControl::showEnergy() {
    // At full energy no further point is due, so the countdown is hidden; energyClock keeps this
    // up to date while the panel is open.
    setActive("g_energyTime", GameBean::playerEnergy < GameBean::ENERGYMAX);
    // Without payments the purchase option goes and the other two close up.
    const bool pay = HarloManager::pay_estimate;
    setActive("b_buyEnergy", pay);
    setActive("g_buyEnergy", pay);
    // With payments the two options sit at -196 and 0 and leave the third place to the purchase
    // option; without them they sit at -98 and 98, still 196 apart and centred.
    const float x[] = {pay ? -kEnergyOptionStep : -kEnergyOptionStep / 2, pay ? 0 : kEnergyOptionStep / 2};
    const char* options[] = {"g_adsEnergy", "g_goldEnergy"};
    for (int i = 0; i < 2; ++i)
        if (auto* rect = ui_.Find<engine::RectTransform>(options[i])) rect->anchoredPosition.x = x[i];
    text("t_adsEnergy")->text = "+" + std::to_string(GameBean::EnergyAdsRewarded);
    text("t_goldEnergy")->text = "+" + std::to_string(GameBean::EnergyGoldRewarded);
    text("t_goldEnergyCost")->text = "x" + std::to_string(GameBean::BuyEnergyCost);
    text("t_buyEnergy")->text = "+" + std::to_string(GameBean::EnergyPurchaseRewarded);
    // After a reward the panel starts to close at 0.5 s but its marker lasts 1 s, so a quick
    // reopening could still find the marker on.
    setActive("t_energyGain", false);
    HarloManager::GameUiShow(HarloManager::PAGE_FREESPIRIT);
    refreshEnergyHUD();
    Panel& p = panel("p_energy");
    if (!p.root->activeSelf()) open(p, [this] { click_closeEnergy(); });
}

void MarketControl::refreshEnergyHUD() {
    // Icon i is in colour while i is below the energy: with 3 points, icons 0 to 2 are lit and the
    // rest grey. The child order in the layout is therefore the filling order.
    if (engine::GameObject* icons = ui_.FindObject("g_energyIcons")) {
        int i = 0;
        for (engine::Transform* icon : icons->transform()->children()) {
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
                image->grey = i >= GameBean::playerEnergy;
            ++i;
        }
    }
    if (engine::Text* t = text("t_energyCount")) t->text = GameBean::GetEnergy();
}

void MarketControl::click_closeEnergy() {
    Sound(SoundName::ui_clickClose);
    close(panel("p_energy"));
}

// GetEnergyStatus tells the shared reward method how the energy was earned: 0 for a video, 1 for
// coins, 2 for a purchase. It is set before the video starts because the callback carries no
// argument.
void MarketControl::click_getEnergyAdsReward() {
    GetEnergyStatus = 0;
    rewardedVideo(HarloManager::PAGE_FREESPIRIT, &MarketControl::GetEnergyRewarded);
}

// Without payments, or with no market alive, the free-coin view of the tips takes the shop's
// place.
void MarketControl::offerCoins() {
    if (HarloManager::pay_estimate && instance)
        instance->showShop(true);
    else if (TipsControl::instance)
        TipsControl::instance->ShowShopFreeCoin(true);
}

void MarketControl::click_getEnergyGoldRewarded() {
    // Tested here to turn a shortage into an offer; the wallet would only refuse the change and
    // log it.
    if (GameBean::playerGolds < GameBean::BuyEnergyCost) {
        offerCoins();
        return;
    }
    GetEnergyStatus = 1;
    GetEnergyRewarded();
}

// Pays the energy that GetEnergyStatus calls for, with values other than 1 and 2 counting as a
// video, then shows the gain and lets the panel close itself. A refused change leaves the panel as
// it was.
void MarketControl::GetEnergyRewarded() {
    const int amount = GetEnergyStatus == 2   ? GameBean::EnergyPurchaseRewarded
                       : GetEnergyStatus == 1 ? GameBean::EnergyGoldRewarded
                                              : GameBean::EnergyAdsRewarded;
    // Bought with coins, the price and the energy are one change.
    Wallet::Change energy;
    if (GetEnergyStatus == 1) energy.Spend(Balance::Golds, GameBean::BuyEnergyCost);
    // A negative amount would make the wallet refuse the whole change, so it is raised to 0 first.
    if (!energy.Add(Balance::Energy, std::max(amount, 0)).Apply()) return;
    if (engine::Text* gain = text("t_energyGain")) {
        gain->text = "+" + std::to_string(amount);
        engine::GameObject* marker = gain->gameObject();
        marker->SetActive(true);
        marker->transform()->setLocalScale({kGainPopFrom, kGainPopFrom, 1});
        engine::DoScale(marker->transform(), 1.0f, kGainPop).SetEase(engine::Ease::OutBack);
        StartCoroutine(hideLater(marker, kGainShown));
    }
    Sound(SoundName::ui_getreward);
    StartCoroutine(closeEnergyLater());
}

engine::Coroutine MarketControl::hideLater(engine::GameObject* widget, float seconds) {
    // The widget may be destroyed during the wait; the handle then tests false, where the raw
    // pointer would dangle.
    engine::Handle<engine::GameObject> held(widget);
    co_await engine::WaitForSeconds{seconds};
    if (held) held->SetActive(false);
}

engine::Coroutine MarketControl::closeEnergyLater() {
    co_await engine::WaitForSeconds{kEnergyCloseDelay};
    close(panel("p_energy"));
}

// Polls every half second and rewrites the countdown from the due time rather than counting down
// itself, so missed or late steps add no drift. It also hides or shows the countdown when energy
// changes while the panel is open.
engine::Coroutine MarketControl::energyClock() {
    while (true) {
        if (isOpen("p_energy")) {
            const bool below = GameBean::playerEnergy < GameBean::ENERGYMAX;
            setActive("g_energyTime", below);
            if (below) {
                // An overdue point shows 00:00 instead of a negative time; 125 s left shows as
                // 02:05.
                const long long seconds =
                    std::max<long long>(0, (GameBean::playerAddEnergyTime.ticks - FrameworkInit::GetNowTime().ticks) /
                                               engine::DateTime::kTicksPerSecond);
                text("t_energyTime")->text = LanguageMananger::getText("key_energyBuy_infor") + " " +
                                             TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
            }
        }
        co_await engine::WaitForSeconds{kClockStep};
    }
}

// --- Free endless tickets ---

void MarketControl::refreshTicketText() {
    text("t_freeEndless")->text =
        LanguageMananger::getText("key_endlessFreeNum") + " " + std::to_string(GameBean::endlessGetEnterTicket);
    // Today's allowance spent: the advert button rests until tomorrow's reset.
    const bool left = GameBean::endlessGetEnterTicket > 0;
    if (auto* b = ui_.Find<engine::Button>("b_getEndless")) b->interactable = left;
    if (engine::GameObject* b = ui_.FindObject("b_getEndless")) MyTools::SetImageToGray(b->transform(), !left);
}

void MarketControl::show_getFreeEndless() {
    refreshTicketText();
    HarloManager::GameUiShow(HarloManager::PAGE_TICKETS);
    Panel& p = panel("p_endless");
    if (!p.root->activeSelf()) open(p, [this] { click_closeFreeEndless(); });
}

void MarketControl::click_closeFreeEndless() {
    Sound(SoundName::ui_clickClose);
    close(panel("p_endless"));
}

void MarketControl::click_getFreeEndless() {
    // Tested before the video, so that no one watches one with no allowance left; the wallet tests
    // the allowance again when the reward arrives.
    if (GameBean::endlessGetEnterTicket <= 0) return;
    rewardedVideo(HarloManager::PAGE_TICKETS, &MarketControl::getFreeEndless);
}

void MarketControl::getFreeEndless() {
    Wallet::Change tickets;
    // The tickets gained and the one advert use spent are one change, so with no use left the
    // tickets are not paid either. A negative setting counts as 0 tickets.
    tickets.Add(Balance::Tickets, std::max(AddTicketsPerAdvert(), 0)).Spend(Balance::TicketAdverts, 1);
    if (!tickets.Apply()) return;
    refreshTicketText();
}

// --- Free coins ---

void MarketControl::click_getAdsFreeGold() { rewardedVideo(HarloManager::PAGE_SHOPCOIN1, &MarketControl::getReward); }

void MarketControl::getReward() {
    if (!Wallet::Change().Add(Balance::Golds, std::max(adsGold, 0)).Apply()) return;
    // Code 6 is the coins row, as in the gift's reward list, where 0 to 5 are props.
    ShowReward({{6, adsGold}});
}

// --- Offers ---

void MarketControl::showNoAdsPackage() {
    // Both conditions are settled here, so a caller may ask for the offer at any time and simply
    // gets no panel when it does not apply.
    if (!HarloManager::pay_estimate || GameBean::isAdState != 0) return;
    Panel& p = panel("p_noad");
    if (!p.root->activeSelf()) open(p, [this] { click_closeNoad(); });
}

void MarketControl::click_closeNoad() {
    Sound(SoundName::ui_clickClose);
    close(panel("p_noad"));
}

// Closes the panel without the click sound that click_closeNoad plays.
void MarketControl::autoCloseNoad() { close(panel("p_noad")); }

void MarketControl::showXinshou() {
    Panel& p = panel("p_xinshou");
    if (!p.root->activeSelf()) open(p, [this] { click_closeXinshou(); });
}

void MarketControl::click_closeXinshou() {
    Sound(SoundName::ui_clickClose);
    close(panel("p_xinshou"));
}

// --- Free new-player gift ---

void MarketControl::refreshGiftProgress() {
    const int progress = GameBean::GetNewGiftsProgress();
    // Held at 1 or more so the division below has no zero divisor; the label prints the raw need.
    // 3 of 4 fills 0.75, while 5 of 4 clamps to a full bar under a label of 5/4.
    const int need = std::max(1, GameBean::newGiftsProgressNeed);
    ui_.Find<engine::Image>("i_giftFill")->fillAmount =
        std::clamp(static_cast<float>(progress) / static_cast<float>(need), 0.0f, 1.0f);
    text("t_giftProgress")->text = std::to_string(progress) + "/" + std::to_string(GameBean::newGiftsProgressNeed);
}

void MarketControl::showFreeXinshou() {
    // The last visit may have left some of these on, so they are hidden first and the present
    // state turns back on what fits.
    setActive("b_getFreeXinshou", false);
    setActive("b_closeFreeXinshou", false);
    setActive("g_guideCZLB", false);
    setActive("t_plusOne", false);
    refreshGiftProgress();
    const bool short_ = GameBean::GetNewGiftsProgress() < GameBean::newGiftsProgressNeed;
    setActive("b_addProgress", short_);
    Panel& p = panel("p_freeXinshou");
    if (!p.root->activeSelf()) open(p, [this] { click_closeFreeXinshou(); });
    if (short_) {
        HarloManager::GameUiShow(HarloManager::PAGE_PROGRESS);
        // While progress is short the close button stays away for 2 s; AddNewGiftProgress brings
        // it sooner if the need is met in that time.
        StartCoroutine(showGiftCloseLater());
    } else {
        setActive("b_getFreeXinshou", true);
        setActive("b_closeFreeXinshou", true);
    }
    if (GuideStatus() == 2) ShowGuideCZLB();
}

engine::Coroutine MarketControl::showGiftCloseLater() {
    co_await engine::WaitForSeconds{kGiftCloseDelay};
    // A claim or the registered close function may have shut the panel during the wait.
    if (isOpen("p_freeXinshou")) setActive("b_closeFreeXinshou", true);
}

void MarketControl::click_closeFreeXinshou() {
    Sound(SoundName::ui_clickClose);
    close(panel("p_freeXinshou"));
}

void MarketControl::ShowGuideCZLB() {
    // Stored before the guide is shown, so the next opening no longer finds 2 and does not repeat
    // it, even if the guide was never tapped.
    SetGuideStatus(3);
    setActive("g_guideCZLB", true);
    setActive("i_finger", false);
    StartCoroutine(giftGuide());
}

engine::Coroutine MarketControl::giftGuide() {
    auto* backdrop = ui_.Find<engine::CanvasGroup>("g_guideCZLB/Backdrop");
    // The backdrop stays clear for 0.5 s, fades to 0.627 over 0.2 s, and the finger appears at 0.7
    // s.
    backdrop->alpha = 0;
    co_await engine::WaitForSeconds{kGuideDelay};
    if (!backdrop) co_return;
    engine::DoFade(backdrop, kGuideAlpha, kGuideFade);
    co_await engine::WaitForSeconds{kGuideFade};
    setActive("i_finger", true);
    if (engine::GameObject* finger = ui_.FindObject("i_finger"))
        engine::DoPunchPosition(finger->transform(), {0, 14, 0}, 1.0f, 2, 0.5f).SetLoops(-1);
}

void MarketControl::Click_freeCN() {
    setActive("g_guideCZLB", false);
    // Marks the guide as done; the same tap then gives one step of progress directly, with no
    // video.
    SetGuideStatus(4);
    AddNewGiftProgress();
}

void MarketControl::click_addProgress() {
    rewardedVideo(HarloManager::PAGE_PROGRESS, &MarketControl::AddNewGiftProgress);
}

// Adds one step of progress, from a video or from the guide, and sets the buttons by the new
// total. The counter is raised before the total is read, so the step that meets the need brings up
// the claim button straight away. At kCountMax the counter stays put instead of wrapping.
void MarketControl::AddNewGiftProgress() {
    GameBean::newGiftsAdsClick = 1;
    GameBean::newGiftsAdsAddNum = Wallet::SaturatingAdd(GameBean::newGiftsAdsAddNum, 1, SaveKeys::kCountMax);
    if (engine::GameObject* plus = ui_.FindObject("t_plusOne")) {
        // The marker rises from its place in the layout (the transform's offset) and goes; a new tap starts it over
        // rather than stacking copies in the same spot.
        plusTween_.Kill();
        plus->transform()->setLocalPosition({0, 0, 0});
        plus->SetActive(true);
        engine::Handle<engine::GameObject> held(plus);
        // Rises 0.5 x 100 = 50 canvas units in 1.5 s, then returns to its place and hides, ready
        // for the next tap.
        plusTween_ = engine::DoLocalMoveY(plus->transform(), kPlusOneRise * kCanvasUnitsPerWorldUnit, kPlusOneTime)
                         .OnComplete([held] {
                             if (!held) return;
                             held->transform()->setLocalPosition({0, 0, 0});
                             held->SetActive(false);
                         });
    }
    const bool done = GameBean::GetNewGiftsProgress() >= GameBean::newGiftsProgressNeed;
    setActive("b_addProgress", !done);
    setActive("b_getFreeXinshou", done);
    if (done) setActive("b_closeFreeXinshou", true);
    refreshGiftProgress();
    GameBean::newGiftsProgressChanged.Invoke();
    GameBean::SaveFreeNewGifts();
}

void MarketControl::click_getFreeXinshou() {
    // Tested again although the button is hidden while progress is short: a second tap after a
    // claim finds the progress restarted and stops here.
    if (GameBean::GetNewGiftsProgress() < GameBean::newGiftsProgressNeed) return;
    // The gift and the restart of its progress are one commit: a claim is never paid twice.
    Wallet::Change gift;
    gift.Add(Balance::Golds, kFreeGiftCoins);
    // The loop follows the save's own prop list, so it names no prop the wallet lacks; one missing
    // prop would refuse the whole gift, coins included.
    for (int i = 0; i < static_cast<int>(GameBean::playerProp.size()); ++i) gift.Add(Balance::Prop, 1, i);
    if (!gift.Also(&GameBean::initFreeNewGiftsData).Apply()) return;
    Sound(SoundName::ui_getreward);
    std::vector<RewardEntry> rows{{6, kFreeGiftCoins}};
    for (int i = 0; i <= 5; ++i) rows.emplace_back(i, 1);
    ShowReward(std::move(rows));
    engine::Log::Info("MarketControl: free gift claimed");
    // The committed save goes to the cloud too, without the loading indicator over the reward.
    GooglePlaySaveControl::cloudSaveQuietly();
    close(panel("p_freeXinshou"));
}
