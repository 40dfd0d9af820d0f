#pragma once
// The revive offer (ui/RevivePanel.json) when a chain reaches the hole: the video, coin and pack offers, the revive
// that pushes the chains back, declining, and the win-streak warning (ui/StreakWarningPanel.json) in front of a
// decline or a quit. A component of the level controller's object, added with it by GameHUDControl::AddTo; its
// countdown runs on the controller, whose coroutines a revive or a decline stops together.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

class GameHUDControl;

class RevivePanel : public engine::Component {
public:
    static constexpr const char* kReviveFile = "ui/RevivePanel.json";
    static constexpr const char* kLoseRewardeFile = "ui/StreakWarningPanel.json";
    static constexpr int kReviveCountdown = 5;
    static constexpr int kRevivePackProgress = 14;  // level progress from which the revive packs are offered
    static constexpr float kReviveButtonPackScale = 0.65f;

    // The revive and streak-warning panels, bound by name.
    bool BindRevive(const engine::UiTree& ui);
    bool BindLoseRewarde(const engine::UiTree& ui);

    int curRevivePrice = 0;
    int revivePriceBasis = 600;
    // The video revive was offered in this level.
    bool isRebornShow = false;
    // How the pending revive is paid: 0 coins, 1 video, 2 revive pack.
    int reviveState = 0;
    int reviveCutDownTime = 0;
    // The streak warning came from the pause panel's quit, not from declining a revive.
    bool isPauseQuit = false;
    // The revive offers made so far (without a revive panel each is declined at once).
    int rebornOffers = 0;
    engine::UiTree reviveUi, loseRewardeUi;
    // The revive panel; scarabs are not released while it shows.
    engine::Handle<engine::GameObject> p_moveBack;
    engine::Animation* anim_moveBack = nullptr;
    engine::Handle<engine::GameObject> view_freeRevive, view_goldRevive, view_revive_package_1, view_revive_package_2,
        trans_b_revive, view_goldRes, pos_resIn, pos_resOut, p_loseRewarde;
    engine::Text *t_revivePrice = nullptr, *t_revivePricePack1 = nullptr, *t_revivePricePack2 = nullptr,
                 *t_reviveCutDownTime = nullptr, *t_goldRes = nullptr;
    engine::Image* i_reviveRing = nullptr;  // the countdown's ring, draining with the seconds left
    void showCountdown();
    engine::Animation* anim_loseRewarde = nullptr;
    // The streak warning's view of streak level k + 1.
    std::vector<engine::Handle<engine::GameObject>> view_jiangli_List;

    // Writes the coin count into the revive panel (on GameBean::updateHUD while the level lives).
    void RefreshReviveHUD();
    // A chain's head reached the end of its track: the revive offer (its panel p_moveBack, when the scene has one;
    // without it the offer is declined at once, as it always is in endless play).
    void showReborn();
    // One second of the video offer's countdown; below 0 the coin and pack offers take over.
    void ReviveCutDownTime();
    void showRevivePack();
    void click_revive(bool isAds);
    // Pushes every chain back from the hole, paid as reviveState says.
    void revive();
    // Declining: the streak warning first while a streak is at stake, else cancelRevive.
    void click_cancelMoveBack();
    // The player declined to continue: the revive panel closes, the shooter stops firing and the chain runs into
    // the hole.
    void cancelRevive();
    void showMarket();
    // The win-streak warning (isQuit: opened by leaving through the pause panel).
    void showLoseRewarde(bool isQuit);
    void click_loseTaiYang_confirm();
    void click_closeLoseTaiYang();
    // A revive pack's buy button (pack 1 or 2).
    void click_buyRevivePack(int pack);
    bool revivePanelShown() const;
    // The revive panel is shown and not closing.
    bool reviveOfferOpen() const;

    GameHUDControl& level() const { return *level_; }

private:
    friend class GameHUDControl;
    engine::Coroutine reviveCountdownRoutine();
    void stopReviveCountdown();
    void setReviveView(bool video);
    void moveGoldRes(bool in);
    GameHUDControl* level_ = nullptr;
    engine::CoroutineHandle reviveCountdown_;
};
