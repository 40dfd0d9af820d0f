#pragma once
// The panels a finished level shows: the win panel of normal levels, the win panel of endless runs and the lose
// panel. Each pays its rewards into the save state when it opens, plays its star animation (a skeleton whose
// events "star1".."star5" light the stars) and leads on through its buttons. One object per result, built from
// its widget file under the level controller's scene.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "economy/IAPSettings.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Text;
}  // namespace engine

class GameHUDControl;

class ResultPanels : public engine::Component {
public:
    enum class Kind { Win, EndlessWin, Lose };

    static constexpr const char* kWinFile = "ui/WinPanel.json";
    static constexpr const char* kEndlessFile = "ui/EndlessWinPanel.json";
    static constexpr const char* kLoseFile = "ui/LosePanel.json";
    static const char* FileOf(Kind kind);

    // Coins of a first clear by stars (0 stars pay nothing).
    static int FirstClearCoins(int stars);
    // Coins of an endless run by stars, r a uniform integer in [0, 100).
    static int EndlessCoins(int stars, int r);
    // The star animations' names, lengths and star events.
    static std::shared_ptr<const engine::SkeletonData> StarSkeleton();

    // Builds the panel, pays the result and starts its animation; null (logged, naming the file) when the panel's
    // file cannot be built.
    static ResultPanels* Show(Kind kind, GameHUDControl& hud, int score);

    Kind kind = Kind::Win;
    engine::UiTree ui;
    engine::Handle<engine::SkeletonAnimation> anim;
    // Coins this result paid (the double reward pays them again).
    int rewardCoin = 0;
    // Only once: the double reward hides its button.
    bool doubled = false;
    // A first clear: the piggy bank gains coins after the win.
    bool isPigGet = false;
    // A first clear above progress 14: the win-streak event may rise after the win.
    bool isJiangliLvUp = false;
    // A first clear at or past the top-rewards wheel's opening level: the win counts towards its spin.
    bool isTopRewardeWin = false;
    // The piggy panels (introduction, coin gain) of the win panel's tree; their capacities come from the piggy
    // products, one per piggy level.
    engine::Handle<engine::GameObject> p_pig, p_pigGetCoin;
    engine::Handle<engine::SkeletonAnimation> pigGainAnim;  // the gain panel's piggy bank (PigPose draws it)
    engine::Text *t_unlockPigValue = nullptr, *t_pigCurrentGold = nullptr;
    std::vector<IAPSettings> iap_pigList;

    void click_nextLevel();
    void click_close();
    void click_retry();
    void click_doubleRewarde();
    void getDoubleRewarde();
    void showPig();
    void showPigGetCoin();
    void click_closePig();
    // The win counts towards the top-rewards wheel (or introduces it once per event); the wheel opens on the win that
    // reaches its level's wins.
    void showTopRewarde();
    // Opens the win-streak event screen, lighting the new level, once no piggy panel shows.
    void autoOpenHuodong();
    // The new-player pack after a loss, for a payer past progress 8: at most three offers, 12 hours apart. True
    // when offered.
    static bool showXinshou();
    // Piggy coins after a win: 240, 180 or 120 by stars, never above the capacity.
    static int PigGainTarget(int stars, int current, int capacity);
    void win_starSound_Event(const engine::SkeletonEvent& ev);
    void win_starSound_Complete(const std::string& animation);
    void lose_Complete(const std::string& animation);
    // Lit stars (the "On" marks shown so far).
    int litStars() const;

private:
    void showWin(GameHUDControl& hud, int score);
    void showWinEndless(GameHUDControl& hud, int score);
    void showLose(GameHUDControl& hud, int score);
    void play(const std::string& intro, const std::string& loop);
    void pulseStars();
    // The shown reward cells side by side about the middle.
    void centreRewards(std::initializer_list<const char*> cells, float spacing) const;
    void setActive(const char* widget, bool on) const;
    bool isActive(const char* widget) const;
    void setText(const char* widget, const std::string& text) const;
    void bindButton(const char* widget, void (ResultPanels::*handler)());
    engine::Coroutine showButtonsLater();
    void bindPigPanels();
    void piggyAfterWin();
    engine::Coroutine pigGainRoutine(int from, int to, int capacity);
    engine::Coroutine topRewardsTimer();
    engine::Coroutine openHuodongAfterPig();
    void showTopRewardsProgress();
    void raiseStreak();
    void openLimitedGifts();
    int stars_ = 0;
};
