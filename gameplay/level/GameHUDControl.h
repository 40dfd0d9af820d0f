#pragma once
// The level controller: the class-wide state of the level being played, the templates the chains and the cannon
// copy, the operations that hold and release the chains, and the in-level interface (score bar, counters, clock,
// energy meter; GameHUDControlHud.cpp), the level start (GameHUDControlStart.cpp): the steps before the first
// frame, the prop presentation and the win-streak banner, the revive offer and the streak warning
// (GameHUDControlRevive.cpp), and the pause panel and the ways out of a level (GameHUDControlPause.cpp).
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "data/LevelBean.h"
#include "data/LevelData.h"
#include "data/SceneName.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/anim/TweenHandle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Image;
class Text;
class Toggle;
}  // namespace engine

class BallControl;
class BonuseCenter;
class BossControl;
class ResultPanels;

class GameHUDControl : public engine::Component {
public:
    // --- Class-wide level state ---
    static engine::Handle<GameHUDControl> instance;
    static int chapterIndex;
    static std::array<int, 7> guideCountSameColorBall;
    static std::array<bool, 4> prop_select;
    static int adsFreePropID;
    static int guidePropIndex;
    static engine::Event<> EndStopAllCoroutunes;
    static bool isGamePause;
    static int gameMode;
    static int gamePlayMode;
    static bool isLose;
    static std::vector<engine::Handle<BallControl>> guardList;
    static bool isUseProp;
    static bool isHasIceBall;
    static bool isHasCirrusBall;
    static bool isHasKissBall;
    static int special_bug_count;
    static int special_bug_count_max;
    static bool isActivitySuperBall;
    // Seconds left in timed play.
    static float dt_gamePlayMode2Time;
    // Back to the values at program start.
    static void ResetForTests();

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

    // --- Templates (set by the scene) ---
    engine::Prefab ThrowBall;
    engine::Prefab BaseBall;
    engine::Prefab BallEnd;
    engine::Prefab ScarabBall;
    engine::Prefab GuardBall;
    engine::Prefab DestroyBall;
    engine::Prefab ps_start;  // start sweep effect
    engine::Prefab ps_end;    // danger sweep effect
    // Special shot marbles.
    engine::Prefab MultiBall;
    engine::Prefab ChuanTouBall;
    engine::Prefab BombBall;
    engine::Prefab DestroySameBall;
    engine::Prefab DyeBall;
    engine::Prefab ShandianBall;
    engine::Prefab SuperBombBall;
    engine::Prefab DuxieBall;
    engine::Prefab ScoreBall;
    engine::Prefab DestroySpecialBall;
    // Effects and floating texts.
    engine::Prefab eff_collider;
    engine::Prefab eff_ice;
    engine::Prefab eff_cirrus;
    engine::Prefab eff_combo;
    engine::Prefab scoresText;
    engine::Prefab buffText;
    engine::Prefab coinView;
    // Covering layers: entry k - 1 is the overlay for k layers left.
    std::vector<engine::SpritePtr> spx_iceBall;
    std::vector<engine::SpritePtr> spx_cirrusBall;
    // Warning light of the interface shown with the danger glow.
    engine::Handle<engine::GameObject> i_light_item;
    // The revive panel; scarabs are not released while it shows.
    engine::Handle<engine::GameObject> p_moveBack;
    // Revive
    int curRevivePrice = 0;
    int revivePriceBasis = 600;
    // The video revive was offered in this level.
    bool isRebornShow = false;
    // How the pending revive is paid: 0 coins, 1 video, 2 revive pack.
    int reviveState = 0;
    int reviveCutDownTime = 0;
    // The streak warning came from the pause panel's quit, not from declining a revive.
    bool isPauseQuit = false;
    static constexpr int kReviveCountdown = 5;
    static constexpr int kRevivePackProgress = 14;  // level progress from which the revive packs are offered
    static constexpr float kReviveButtonPackScale = 0.65f;
    engine::UiTree reviveUi, loseRewardeUi, pauseUi;
    engine::Animation* anim_moveBack = nullptr;
    engine::Handle<engine::GameObject> view_freeRevive, view_goldRevive, view_revive_package_1, view_revive_package_2,
        trans_b_revive, view_goldRes, pos_resIn, pos_resOut, p_loseRewarde;
    engine::Text *t_revivePrice = nullptr, *t_revivePricePack1 = nullptr, *t_revivePricePack2 = nullptr,
                 *t_reviveCutDownTime = nullptr, *t_goldRes = nullptr;
    engine::Animation* anim_loseRewarde = nullptr;
    // The streak warning's view of streak level k + 1.
    std::vector<engine::Handle<engine::GameObject>> view_jiangli_List;
    // Pause
    engine::Animation* anim_pause = nullptr;
    engine::Toggle *toggle_music = nullptr, *toggle_sound = nullptr;
    // The guard activity icon.
    engine::Handle<engine::GameObject> shouweiActivity;
    // End-hole sprites by end-hole skin.
    std::vector<engine::SpritePtr> spx_dongkou_list;
    // Parent of the candidate places of the score-buff marble (the layout's), and the places drawn for this level.
    engine::Handle<engine::GameObject> group_buffPoint;
    std::vector<engine::Handle<engine::GameObject>> scoreBuffBallPointList;
    static constexpr std::size_t kScoreBuffPlaces = 3;
    static constexpr float kScoreBuffMinDistance = 3;  // world units from the cannon base
    // Layer weights in percent: entry i is the weight of i + 1 layers.
    std::vector<int> iceBallLvPercent{50, 30, 20};
    std::vector<int> cirrusBallLvPercent{50, 30, 20};
    // Scarabs released into the hole in this level.
    int collectedBugs = 0;

    // The revive offers made so far (without a revive panel each is declined at once).
    int rebornOffers = 0;
    // The remaining-marble count last handed to the display.
    int residueBallNum = 0;
    // The interface takes touches (switched on when the start run is over).
    bool graphicRaycasterEnabled = false;
    // How the level ended, for the result screens and the autoplayer.
    enum class Result { None, Won, Lost, EndlessOver };
    Result result = Result::None;
    // The score last handed to the display.
    int shownScore = 0;

    // Results
    // The result panel shown at the level's end (win, endless win or lose).
    engine::Handle<ResultPanels> resultPanel;

    void Awake() override;
    // The level start, steps 1 to 29 in order (GameHUDControlStart.cpp).
    void Start() override;
    void OnDestroy() override;
    // Writes the coin count into the revive panel (on GameBean::updateHUD while the level lives).
    void RefreshReviveHUD();
    // Draws up to kScoreBuffPlaces distinct children of group_buffPoint at least kScoreBuffMinDistance from the
    // cannon base; with fewer such children it takes all of them; without the group, none.
    void pickScoreBuffPlaces(engine::Vec3 cannonBase);
    // The skill buttons' refresh; the skills come with the props-and-skills work, until then it does nothing.
    void initSkill() {}
    // The pause panel's music and sound toggles: the switch is saved and music or sound stops or comes back.
    void showMusicSwitch(bool isOn);
    void showSoundSwitch(bool isOn);
    // The win-streak banner is shown at this level start (endless play, the event off, no streak or a level with
    // stars already hide it).
    static bool StreakBannerShown(int selectGameMode, bool eventOn, int streakLevel, int levelStars);
    // Music number of a chapter: bg_chapter1 .. bg_chapter7, any other chapter the first.
    static int ChapterMusic(int chapter);

    // Holds every chain still (timed: keeps BaseSpeed at 0 each physics step while isGamePause holds).
    void pauseBall();
    // Releases the chains at their normal speed.
    void continueBall();
    void delegateStopAllCoroutunes();
    // The destruction effect of a marble at its position, in its colour.
    void CreateDestroyBall(BallControl* ball);
    void EnableGraphicRaycaster();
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
    void showMarket();
    // The win-streak warning (isQuit: opened by leaving through the pause panel).
    void showLoseRewarde(bool isQuit);
    void click_loseTaiYang_confirm();
    void click_closeLoseTaiYang();
    // A revive pack's buy button (pack 1 or 2).
    void click_buyRevivePack(int pack);
    // The revive, streak-warning and pause panels (their widget files), bound by name like the HUD.
    bool BindRevive(const engine::UiTree& ui);
    bool BindLoseRewarde(const engine::UiTree& ui);
    bool BindPause(const engine::UiTree& ui);
    static constexpr const char* kReviveFile = "ui/RevivePanel.json";
    static constexpr const char* kLoseRewardeFile = "ui/StreakWarningPanel.json";
    static constexpr const char* kPauseFile = "ui/PausePanel.json";

    // Pause and the ways out of a level.
    void showPause();
    void click_closePause();
    void click_pauseQuit();
    void click_nextLevel();
    void click_quit();
    void click_replay();
    bool pausePanelShown() const;
    // Leaves the game scene for the lobby ("Level") in place, or opens the level information screen ("LevelInfor")
    // on top; either falls back to the game scene of the current level while its screen does not exist yet.
    static void openLevelScreen(SceneName name);
    // Remaining marbles of every enabled chain.
    void UpdateResidueBallNum(int num);
    bool isCanModeShow() const { return gameMode == 0 || gameMode == 1; }
    const std::vector<int>& GetIceBallLvPercent() const { return iceBallLvPercent; }
    const std::vector<int>& GetCirrusBallLvPercent() const { return cirrusBallLvPercent; }
    // Shows the guard activity icon.
    void showShouweiActivity();
    // A scarab reached the hole; the flying counter effect comes with the level screens.
    void showCollectionBug();
    bool revivePanelShown() const;
    // The revive panel is shown and not closing.
    bool reviveOfferOpen() const;

    // The level's end: each logs the result, records it in result, stops the level (chains held, cannon off) and
    // shows its result panel, which pays the rewards and writes the progress.
    void showWin();
    void showLose();
    void showWinEndless();
    // The player declined to continue: the revive panel closes, the shooter stops firing and the chain runs into
    // the hole.
    void cancelRevive();
    // After every shot: a fired super bomb ends the super-shot state; every chain moves again.
    void resetSuperBallState(BallControl* _bc);
    // Shows a new score: the bar, the star marks and currLevelStar, in endless play the next difficulty step.
    void setScores(int scores);
    // One energy particle from a score popup at a world position, flying to the super-skill view.
    void createCollectionEnergyEff(engine::Vec3 target);

    // HUD
    // The in-level interface (ui/GameHUD.json), bound by name; a missing widget logs the file and widget and
    // leaves the level without its interface.
    bool BindHUD(const engine::UiTree& ui);
    bool hudBound() const { return hudBound_; }
    engine::UiTree hudUi;
    engine::Handle<engine::GameObject> i_stars[5];
    engine::Handle<engine::GameObject> starMarks[5];
    engine::Image* scoreFill = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* residueText = nullptr;
    engine::Text* scarabText = nullptr;
    engine::Text* clockText = nullptr;
    engine::Text* modeScarabText = nullptr;
    engine::Text* modeClockText = nullptr;
    engine::Text* modeTitle = nullptr;
    engine::Image* energyFill = nullptr;
    engine::Handle<engine::GameObject> scarabView, clockView, superSkillView, superBallActivity, playModeBanner,
        timeModeEnd, modeScarab;
    // Level start views. Null handles are views no screen has yet (piggy bank); the steps skip them.
    engine::Handle<engine::GameObject> view_debug, view_propShow, p_freeProp, view_jiangli, jiangliBoatGroup,
        view_skill, b_pause;
    engine::Text* t_debugLevel = nullptr;
    engine::Handle<engine::GameObject> propShowList[4];   // by prop_select index
    engine::Handle<engine::GameObject> freePropList[3];   // skills 3, 4, 5
    engine::Handle<engine::GameObject> jiangliBoats[3];   // streak levels 1, 2, 3
    engine::Handle<engine::GameObject> jiangliMarks[3];   // left, centre, right
    engine::Handle<engine::GameObject> p_pig, p_pigGetCoin, p_pause, p_bossGuide, b_bossGudieContinue, t_bossContinue;
    // Boss levels: the boss's health bar and its view.
    engine::Handle<engine::GameObject> view_bossHp;
    engine::Image* i_bossHp = nullptr;
    static constexpr float kBossGuideContinueDelay = 5;
    // The boss guide: shown (and the chain held) the first time a boss level's chains end their start run.
    void showBossGudie();
    void showBossGuideContinue();
    void click_closeBossGuide();
    // Hides the guide panel, its button and its text.
    void initBossGuide();
    bool bossGuideShown() const;
    // The level's boss, through the shooter on "Main Camera"; null outside boss levels.
    static BossControl* Boss();
    // The prop presentation is showing.
    bool propShowing() const;
    int winEndlessScores[5]{2500, 5000, 7500, 10000, 12500};
    float starRatio1 = 0, starRatio2 = 0;
    std::vector<bool> endlessDiff;
    bool countIsStart = false;
    bool openEnergySkill = false;
    float collectionEnergyCount = 0;
    float collectEnergyNum = 0;
    float collectionEnergyMax = 100;
    // The number the score text shows (tweened towards the score).
    int scoreShown = 0;
    void setBallColorDiff(int diff);
    void refreshScaradHUD();
    void showGamePlayMode();
    void closeGamePlayMode();
    void StartCountDown();
    void refreshTimeHUD();
    void showTimeModeEnd();
    void closeTimeModeEnd();
    void resetShouweiState();
    // An energy particle reached the super-skill view.
    void collectEnergyArrived();
    // Minutes ":" seconds, each at least two digits.
    static std::string ClockText(float seconds);

private:
    engine::Coroutine pauseBallRoutine();
    engine::Coroutine continueBallRoutine();
    // Once the first chain has released its start marbles (its entry run is over): the skills' guide on level 4,
    // the energy meter's on level 7.
    engine::Coroutine levelGuideRoutine();
    // Screenshot staging: runs open once firing has opened and the chain has come some way.
    engine::Coroutine stageInPlay(std::function<void()> open);
    // Step 18: the chosen props' presentation, then the free skill of a tutorial.
    engine::Coroutine propShowRoutine();
    // Step 26: the boat of the streak level sails in, plays "feichu" and sails out.
    void showJiangliBanner();
    void bindStartViews(const engine::UiTree& ui);
    void bindBossViews(const engine::UiTree& ui);
    engine::Coroutine bossGuideContinueRoutine();
    void applySkins();
    void applyVideoShowStars();
    void endLevel(Result how, const char* line);
    // Pays the props chosen before the level (an advert-free one and the tutorial's are free), then saves.
    void chargeProps();
    // HUD
    void placeStarMarks();
    void armSuperBall();
    void fadeOutIcon(engine::GameObject* icon);
    engine::Coroutine countDownRoutine();
    engine::Coroutine playModeRoutine();
    engine::Coroutine timeModeEndRoutine();
    // Revive
    engine::Coroutine reviveCountdownRoutine();
    void stopReviveCountdown();
    void setReviveView(bool video);
    void moveGoldRes(bool in);
    // Plays "UI Close" on a panel's clips and hides the panel when they end (at once without clips).
    void closePanel(engine::Animation* anim, engine::GameObject* panel);
    void openPanel(engine::Animation* anim, engine::GameObject* panel);
    engine::CoroutineHandle reviveCountdown_;
    engine::Vec2 canvasPoint(engine::Vec3 world) const;
    bool hudBound_ = false;
    engine::TweenHandle barTween_, scoreTween_, energyTween_;
    engine::Event<>::Id reviveHudId_ = 0;
};
