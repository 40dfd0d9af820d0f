#pragma once
// The level controller: the class-wide state of the level being played, the templates the chains and the cannon
// copy, the operations that hold and release the chains, the level's end and the ways out of it. Its parts are
// components of the same object, added with it by AddTo: the in-level interface (GameHudView), the revive offer
// (RevivePanel) and the pause panel (PausePanel); the level start is its own unit (LevelStart.cpp). The member
// functions of the parts keep their names here as one-line forwarders, as the chains, the cannon and the screens
// call them on the controller.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "data/LevelBean.h"
#include "data/LevelData.h"
#include "data/LevelRequest.h"
#include "data/SceneName.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "gameplay/core/LevelState.h"
#include "gameplay/core/LevelTemplates.h"
#include "gameplay/level/DebugView.h"
#include "gameplay/level/GameHudView.h"
#include "gameplay/level/LevelStart.h"
#include "gameplay/level/PausePanel.h"
#include "gameplay/level/RevivePanel.h"
#include "gameplay/level/SkillBar.h"

namespace engine {
class Animation;
}  // namespace engine

class BallControl;
class BonuseCenter;
class BossControl;
class BossGuide;
class ResultPanels;

class GameHUDControl : public engine::Component, public LevelTemplates {
public:
    // Adds the level controller and its parts (interface, revive offer, pause panel) to go.
    static GameHUDControl* AddTo(engine::GameObject* go);

    // --- Class-wide level state ---
    static engine::Handle<GameHUDControl> instance;
    // The level-start request (data/LevelRequest.h) under its names here.
    static inline int& chapterIndex = LevelRequest::chapterIndex;
    static inline std::array<bool, 4>& prop_select = LevelRequest::prop_select;
    static inline int& adsFreePropID = LevelRequest::adsFreePropID;
    static inline int& guidePropIndex = LevelRequest::guidePropIndex;
    // The level state the chains and the cannon read (gameplay/core/LevelState.h) under its names here.
    static inline std::array<int, 7>& guideCountSameColorBall = LevelState::guideCountSameColorBall;
    static inline engine::Event<>& EndStopAllCoroutunes = LevelState::EndStopAllCoroutunes;
    static inline bool& isGamePause = LevelState::isGamePause;
    static inline int& gameMode = LevelState::gameMode;
    static inline int& gamePlayMode = LevelState::gamePlayMode;
    static inline bool& isLose = LevelState::isLose;
    static inline std::vector<engine::Handle<BallControl>>& guardList = LevelState::guardList;
    static inline bool& isUseProp = LevelState::isUseProp;
    static inline bool& isHasIceBall = LevelState::isHasIceBall;
    static inline bool& isHasCirrusBall = LevelState::isHasCirrusBall;
    static inline bool& isHasKissBall = LevelState::isHasKissBall;
    static inline int& special_bug_count = LevelState::special_bug_count;
    static inline int& special_bug_count_max = LevelState::special_bug_count_max;
    static inline bool& isActivitySuperBall = LevelState::isActivitySuperBall;
    static inline float& dt_gamePlayMode2Time = LevelState::dt_gamePlayMode2Time;
    // Back to the values at program start.
    static void ResetForTests();

    // --- The parts (components of this object: they live and die with it) ---
    GameHudView* hudView = nullptr;
    RevivePanel* revivePanel = nullptr;
    PausePanel* pausePanel = nullptr;
    BossGuide* bossGuide = nullptr;
    DebugView* debugView = nullptr;
    SkillBar* skillBar = nullptr;

    // --- Instance state read by the gameplay ---
    LevelData levelData;
    LevelBean levelBean;
    int _currentLevelID = 0;
    engine::Handle<BonuseCenter> currentBonuseCenter;
    int currLevelStar = 0;
    int endlessDiffLv = 0;
    // A shot is being inserted and its match resolved.
    bool isFindColor = false;
    // Coin revives used in this level.
    int endBackNum = 0;
    // Result flags, reset at each level start.
    bool isTopRewardeWin = false;
    int getBuffCoin = 0;
    bool isShowInterstitial = true;
    bool isShowRate = false;

    // --- Tunables ---
    int Score_OneBall = 12;
    int Score_Bonuse = 12;
    float Score_Combo = 0.25f;

    // --- Templates: LevelTemplates, set by the scene ---
    // Warning light of the interface shown with the danger glow.
    engine::Handle<engine::GameObject> i_light_item;
    // End-hole sprites by end-hole skin.
    std::vector<engine::SpritePtr> spx_dongkou_list;
    // Parent of the candidate places of the score-buff marble (the layout's), and the places drawn for this level.
    engine::Handle<engine::GameObject> group_buffPoint;
    std::vector<engine::Handle<engine::GameObject>> scoreBuffBallPointList;
    static constexpr std::size_t kScoreBuffPlaces = 3;
    static constexpr float kScoreBuffMinDistance = 3;  // world units from the cannon base
    // The bonus token, its pictures by kind, the firefly (and the token's swarm) and the sandstorm.
    engine::Prefab ObjectBonuse;
    std::vector<engine::SpritePtr> SpritesOfBonuse;
    engine::Prefab eff_yinghuochong;
    engine::Prefab eff_yinghuochong_bonuse;
    engine::Prefab eff_sandStorm;
    // Layer weights in percent: entry i is the weight of i + 1 layers.
    std::vector<int> iceBallLvPercent{50, 30, 20};
    std::vector<int> cirrusBallLvPercent{50, 30, 20};
    // Scarabs released into the hole in this level.
    int collectedBugs = 0;
    // The interface takes touches (switched on when the start run is over).
    bool graphicRaycasterEnabled = false;
    // How the level ended, for the result screens and the autoplayer.
    enum class Result { None, Won, Lost, EndlessOver };
    Result result = Result::None;
    // The result panel shown at the level's end (win, endless win or lose).
    engine::Handle<ResultPanels> resultPanel;

    void Awake() override;
    // The level start (LevelStart::Run).
    void Start() override;
    void OnDestroy() override;

    // Holds every chain still (timed: keeps BaseSpeed at 0 each physics step while isGamePause holds).
    void pauseBall();
    // Releases the chains at their normal speed.
    void continueBall();
    void delegateStopAllCoroutunes();
    // The destruction effect of a marble at its position, in its colour.
    void CreateDestroyBall(BallControl* ball);
    void EnableGraphicRaycaster();
    // Skill buttons (SkillBar): called at level start, after every use and by the shop after a prop purchase.
    void initSkill() { skillBar->initSkill(); }
    void touchDown(int index) { skillBar->touchDown(index); }
    void touchUp() { skillBar->touchUp(); }
    void touchClick() { skillBar->touchClick(); }
    void click_timeBack() { skillBar->click_timeBack(); }
    void click_Bomb() { skillBar->click_Bomb(); }
    void click_DestroySameColorBall() { skillBar->click_DestroySameColorBall(); }
    void showInforTips() { skillBar->showInforTips(); }
    void closeInforTips() { skillBar->closeInforTips(); }
    void showGuideSkill(int index) { skillBar->showGuideSkill(index); }
    bool activeGuideSkill_1() const { return skillBar->activeGuideSkill(0); }
    bool activeGuideSkill_2() const { return skillBar->activeGuideSkill(1); }
    bool activeGuideSkill_3() const { return skillBar->activeGuideSkill(2); }
    // The shop's buy-prop dialog and the pop-ups' prop tip hold the level while they are open.
    void buyPropPause() { pauseBall(); }
    void buyPropContinue() { continueBall(); }
    // Hides the failure screen's advert view (after a purchase).
    void disableAdsButton();
    // The level's end: each logs the result, records it in result, stops the level (chains held, cannon off) and
    // shows its result panel, which pays the rewards and writes the progress.
    void showWin();
    void showLose();
    void showWinEndless();
    // After every shot: a fired super bomb ends the super-shot state; every chain moves again.
    void resetSuperBallState(BallControl* _bc);
    // A scarab reached the hole: the counter changes when its flight to the counter ends.
    void createScarabCollectionEff();
    bool isCanModeShow() const { return gameMode == 0 || gameMode == 1; }
    const std::vector<int>& GetIceBallLvPercent() const { return iceBallLvPercent; }
    const std::vector<int>& GetCirrusBallLvPercent() const { return cirrusBallLvPercent; }

    // The ways out of a level that the pause and result panels share.
    void click_nextLevel();
    void click_quit();
    void click_replay();
    // Leaves the game scene for the lobby ("Level") in place, or opens the level information screen ("LevelInfor")
    // on top; without that screen registered the level is played again.
    static void openLevelScreen(SceneName name);
    // Plays "UI Close" on a panel's clips and hides the panel when they end (at once without clips); the wait runs
    // on this controller.
    void closePanel(engine::Animation* anim, engine::GameObject* panel);
    void openPanel(engine::Animation* anim, engine::GameObject* panel);

    // --- The parts' operations under their names ---
    // Level start (LevelStart.cpp).
    void pickScoreBuffPlaces(engine::Vec3 cannonBase);
    static bool StreakBannerShown(int selectGameMode, bool eventOn, int streakLevel, int levelStars);
    static int ChapterMusic(int chapter);
    // Interface (GameHudView).
    // The interface and, in it, the boss guide and health bar.
    bool BindHUD(const engine::UiTree& ui);
    bool hudBound() const { return hudView->hudBound(); }
    void setScores(int scores) { hudView->setScores(scores); }
    void setBallColorDiff(int diff) { hudView->setBallColorDiff(diff); }
    void UpdateResidueBallNum(int num) { hudView->UpdateResidueBallNum(num); }
    void refreshScaradHUD() { hudView->refreshScaradHUD(); }
    void refreshTimeHUD() { hudView->refreshTimeHUD(); }
    void showGamePlayMode() { hudView->showGamePlayMode(); }
    void closeGamePlayMode() { hudView->closeGamePlayMode(); }
    void StartCountDown() { hudView->StartCountDown(); }
    void showTimeModeEnd() { hudView->showTimeModeEnd(); }
    void closeTimeModeEnd() { hudView->closeTimeModeEnd(); }
    void showShouweiActivity() { hudView->showShouweiActivity(); }
    void resetShouweiState() { hudView->resetShouweiState(); }
    void createCollectionEnergyEff(engine::Vec3 target) { hudView->createCollectionEnergyEff(target); }
    void collectEnergyArrived() { hudView->collectEnergyArrived(); }
    bool propShowing() const { return hudView->propShowing(); }
    static std::string ClockText(float seconds) { return GameHudView::ClockText(seconds); }
    // Revive offer (RevivePanel).
    static constexpr const char* kReviveFile = RevivePanel::kReviveFile;
    static constexpr const char* kLoseRewardeFile = RevivePanel::kLoseRewardeFile;
    static constexpr int kReviveCountdown = RevivePanel::kReviveCountdown;
    bool BindRevive(const engine::UiTree& ui) { return revivePanel->BindRevive(ui); }
    bool BindLoseRewarde(const engine::UiTree& ui) { return revivePanel->BindLoseRewarde(ui); }
    void RefreshReviveHUD() { revivePanel->RefreshReviveHUD(); }
    void showReborn() { revivePanel->showReborn(); }
    void ReviveCutDownTime() { revivePanel->ReviveCutDownTime(); }
    void showRevivePack() { revivePanel->showRevivePack(); }
    void click_revive(bool isAds) { revivePanel->click_revive(isAds); }
    void revive() { revivePanel->revive(); }
    void click_cancelMoveBack() { revivePanel->click_cancelMoveBack(); }
    void cancelRevive() { revivePanel->cancelRevive(); }
    void showMarket() { revivePanel->showMarket(); }
    void showLoseRewarde(bool isQuit) { revivePanel->showLoseRewarde(isQuit); }
    void click_loseTaiYang_confirm() { revivePanel->click_loseTaiYang_confirm(); }
    void click_closeLoseTaiYang() { revivePanel->click_closeLoseTaiYang(); }
    void click_buyRevivePack(int pack) { revivePanel->click_buyRevivePack(pack); }
    bool revivePanelShown() const { return revivePanel->revivePanelShown(); }
    bool reviveOfferOpen() const { return revivePanel->reviveOfferOpen(); }
    // Pause panel (PausePanel).
    static constexpr const char* kPauseFile = PausePanel::kPauseFile;
    // A trial (a level on an edited track) ends on the field: this long, then back, with this tip in the lobby.
    static constexpr float kTrialLeaveSeconds = 1.5f;
    static constexpr const char* kTrialOverTip = "key_trialOver";
    bool BindPause(const engine::UiTree& ui) { return pausePanel->BindPause(ui); }
    void showPause() { pausePanel->showPause(); }
    void click_closePause() { pausePanel->click_closePause(); }
    void click_pauseQuit() { pausePanel->click_pauseQuit(); }
    bool pausePanelShown() const { return pausePanel->pausePanelShown(); }
    void showMusicSwitch(bool isOn) { pausePanel->showMusicSwitch(isOn); }
    void showSoundSwitch(bool isOn) { pausePanel->showSoundSwitch(isOn); }

    // Boss levels (BossGuide).
    void showBossGudie();
    void showBossGuideContinue();
    void click_closeBossGuide();
    void initBossGuide();
    // The level's boss, through the shooter on "Main Camera"; null outside boss levels.
    static BossControl* Boss();

private:
    friend void LevelStart::Run(GameHUDControl& hud);
    engine::Coroutine pauseBallRoutine();
    engine::Coroutine continueBallRoutine();
    void endLevel(Result how, const char* line);
    engine::Coroutine leaveTrial();
    engine::Event<>::Id reviveHudId_ = 0;
};
