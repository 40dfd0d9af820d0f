#pragma once
// The game's small pop-ups, shared by every screen: tips, the get-resources pop-up, the rating, offline earnings
// and quit dialogs, the new-prop introduction, the top-rewards information and the free-skin, free-coin and
// thank-you offers; and the combo counter of the chain. Every scene that shows interface adds one (MakePrefab);
// its canvas draws above the level's interface and result panels.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class CanvasGroup;
class Text;
}  // namespace engine

class TipsControl : public engine::Component {
public:
    static engine::Handle<TipsControl> instance;
    static void ResetForTests();

    static constexpr const char* kFile = "ui/Tips.json";
    static constexpr const char* kTipFile = "ui/Tip.json";
    // Above the level's interface (30) and its result panels (40), below the loading screen.
    static constexpr int kSortingOrder = 60;
    static constexpr int kDisplayCodes = 10;

    // The object "TipsControl" with its panels (and the combo counter template, when given).
    static engine::Prefab MakePrefab(engine::Prefab comboTemplate = {});

    // Hooks for the tutorial above this layer; unset while there is no tutorial.
    static std::function<bool()> takeNewPlayerReward;  // the tutorial flagged a new-player reward (and clears it)
    static std::function<void()> saveGuide;            // the tutorial saves its state
    // A tip for the next screen: shown by the first pop-up controller that starts outside the scene `from`
    // (a level that cannot start says why in the lobby it returns to).
    static void showTipsKeyAfterLeaving(const std::string& key, const std::string& from);

    // --- Scene values ---
    engine::UiTree ui;
    engine::Prefab i_tips;                                                       // the tip template
    engine::Prefab i_tipsDelay;                                                  // the delayed tip template
    std::array<engine::Handle<engine::GameObject>, kDisplayCodes> obj_itemList;  // one reward slot per code
    std::array<engine::Handle<engine::Text>, kDisplayCodes> t_getResValue;       // one amount text per code
    engine::Handle<engine::CanvasGroup> cg;
    // The combo counter (set by the game scene): a copy takes its number through the "setData" message, shows and
    // removes itself after its animation.
    engine::Prefab comboTemplate;
    int hourEarnings = 5;

    // --- Working state ---
    int lastCombo = 0;  // the last combo number shown
    int starIndex = -1;
    int offlineEarnings = 0;
    // A reward entry: (display code, amount). Codes 0-5 props of that index, 6 coins, 7 the new-player pack's skin,
    // 8 minutes of unlimited energy, 9 prop 6.
    using RewardEntry = std::pair<int, int>;
    std::vector<RewardEntry> datas;
    std::function<void()> CallBack;
    int propIndex = -1;
    bool isAdsShowOffline = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Binds the panels of a loaded Tips.json; throws engine::UiBindingError naming a missing widget.
    void Bind(engine::UiTree tree);

    // Shows a copy of the combo counter with the number.
    void SpawnCombo(int number);

    // Tips: the localised text of key, or the text itself, for 1.1 s; with a delay, faded in, held `delay` seconds
    // and faded out.
    void showTipsKey(const std::string& key);
    void showTips(const std::string& text);
    void showTips(const std::string& text, float delay);
    void showNoAdsTips();

    // Shows what the player just received, then runs action (if any) when confirmed.
    void showGetRes(std::vector<RewardEntry> entries, std::function<void()> action = {});
    void click_confirmGetRes();
    bool isGetResShown() const;
    // The sprite of a display code's slot.
    static const char* SlotSprite(int displayCode);

    // Rating dialog.
    void showRate();
    void click_star(int i);
    void click_rate();
    void click_closeRate();
    void click_clanceRate();

    // Offline earnings: hours counted and the whole span away (DateTime ticks).
    void showOffline(int hours, std::int64_t span);
    void click_getOfflineEarnings();
    void click_getAdsOfflineEarnings();
    void getAdsOffLine();
    void getOfflineEarnings(int times);
    static std::string OfflineTimeText(std::int64_t span);

    // Quit dialog.
    void showQuit();
    void click_yesQuit();
    void click_cancelQuit();

    // New-prop introduction.
    void showGuideProp();
    void click_closeGuideProp();

    // Top-rewards information and its countdown ("HH:MM:SS", hours in total).
    void click_showToprewarde();
    void click_closeToprewarde();

    // Free-skin offer.
    void ShowFreeSkin();
    void Close_Skin();
    void Click_AdsSkin();
    void CallbackSkin();

    // The free-coin offer (the argument has no effect).
    void ShowShopFreeCoin(bool isEvent);
    void Click_AdsGetFreeCoin();
    void Click_CloseShopFreeCoin();

    // Thank-you panel.
    void ShowTns();
    void Click_AdsTNS();
    void Click_CloseTNS();

    // Whether a panel ("view_rate", "view_offline" ...) is open.
    bool isOpen(const char* view) const;

private:
    struct Panel {
        engine::Handle<engine::GameObject> view;
        engine::Handle<engine::Animation> anim;
    };
    Panel panel(const char* view, const char* box) const;
    void open(const char* view, const char* box, void (TipsControl::*backKey)());
    void close(const char* view, const char* box);
    void setActive(const char* widget, bool on) const;
    void setText(const char* widget, const std::string& text) const;
    void setSprite(const char* widget, const char* sprite) const;
    void bindButton(const char* widget, std::function<void()> handler);
    void showLater(const char* widget, float seconds);
    // The rewarded-video pattern: granted at once without the SDK, the no-advert tip without a video.
    void playRewardVideo(const char* page, void (TipsControl::*reward)());
    void spawnTip(const engine::Prefab& prefab, const std::string& text, float hold, bool fade);
    void openRate();
    void openGuideProp(int index);
    void openFreeSkin();
    void openTns();
    void getAdsFreeCoin();
    void getAdsTns();
    void updateCountdown();
    engine::Coroutine revealRewards();
    engine::Coroutine topRewardsCountdown();

    engine::CoroutineHandle reveal_;
    std::map<std::string, engine::CoroutineHandle> closing_;  // closing routines by panel
    std::uint64_t offLineOffer_ = 0, showGetRes_ = 0;         // subscriptions to the save state and the platform
};
