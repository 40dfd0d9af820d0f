#pragma once
// The chain controller of one track: generates the chain's marbles at the track start, pushes the rear run towards
// the hole one marble width apart, and runs the chain's speed phases (entry, cruise, fast push, final stretch).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "gameplay/track/BallControl.h"

class BonuseCenter;
class LevelData;
class ControlOfPl;
class CurveCreator;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MainStart : public engine::Component {
public:
    // Video-show colour sequence.
    static const std::vector<int> kFixedLine;
    static constexpr int kBallEndCode = -10;
    static constexpr int kScarabCode = -11;
    static constexpr int kGuardCode = -14;

    bool debug_isStopBall = false;
    bool Active = true;
    engine::Handle<engine::GameObject> BaseBall;
    engine::Handle<BallControl> BaseBallControl;
    int NumberOfBalls = 0;
    float BaseSpeed = 0;
    int StartBalls = 0;
    float StartSpeed = 2;
    float dampingStartValue = 2;
    float dampingStartValueSlow = 10;
    float EndSpeed = 0.05f;
    float finishProgress = 0.9f;
    float fastPushStartPer = 0;
    float fastPushEndPer = 0;
    float fastPushSpeed = 0;
    float starProgress = 0.2f;
    // Scene objects (the engine hands out weak handles to objects, not to their transforms).
    engine::Handle<engine::GameObject> PSStart;
    engine::Handle<engine::GameObject> LoseGlow;
    std::vector<BallControl*> GeneratedBalls;
    float distance = 0.72f;
    float distanceSize = 1.01f;
    float distanceSizeForColor = 1.18f;
    float interval = 0;
    engine::Vec2 ConvertTo{0, 0};
    engine::Handle<engine::GameObject> NewBall;
    float c_distance = 0;
    float d_distance = 0;
    float saveBaseSpeed = 0;
    bool EndOfLine = false;
    engine::Handle<ControlOfPl> GetOnce;
    engine::Handle<BonuseCenter> currBc;
    bool reg_start = false;
    bool speed_start = false;
    int IndexStop = -1;
    int mode_IndexStop = -1;
    engine::Handle<BallControl> TimeBall;
    int SaveFirstBall = 0;
    std::vector<int> SetOfColorNum;
    std::vector<int> continueSameBallPer;
    bool isSpeedUpStart = false;
    bool isSpeedUp = false;
    engine::Handle<engine::GameObject> ballParent;
    int tempRandomColorIndex = -1;
    int tempRandomNum = 0;
    int countNum = 0;
    std::vector<int> fixedLine = kFixedLine;
    int fristBall = 0;
    // Match and gap-closing state (used by match resolution).
    int C_from = 0;
    int destoryIndex = 0;
    bool isDestoryBall = false;
    bool isComeBack = false;
    bool isComeBackShock = false;
    bool c_collisionInline = false;
    int currComboNum = 0;
    int count = 0;
    engine::Vec3 vec_ballEndPos{0, 0, 0};
    std::vector<int> backBallList;
    engine::Handle<engine::GameObject> eff_endLine;
    bool isShowEndLine = false;
    int CountOfIce = 0;
    int CountOfCirrus = 0;
    int CountOfKiss = 0;
    int CountOfScarab = 0;
    int delayCountOfIce = 0;
    int delayCountOfCirrus = 0;
    int delayCountOfKiss = 0;
    int delayCountOfScarab = 0;
    int CountCreateScarab = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The track this chain rolls on (the one TimeBall names).
    CurveCreator* track() const;
    // gap(i, j) = s(i) - s(j) with s = interval * (c + t); i ahead of j. Inline: the chain's walks ask it of
    // every pair every step.
    float Gap(int i, int j) const {
        const BallControl* a = GeneratedBalls[static_cast<std::size_t>(i)];
        const BallControl* b = GeneratedBalls[static_cast<std::size_t>(j)];
        const float sa = interval * static_cast<float>(a->c) + interval * a->t;
        return sa - (interval * static_cast<float>(b->c) + interval * b->t);
    }

    int FindStopIndex(int fromIndex, float Wdist, float newBaseSpeed, bool additional_find) const;
    void OnlyMove(int fromIndex, float newBaseSpeed, int SIndex, bool additional_move);
    void NormalizeLine(int fromIndex);
    void GlobalNormalizeOfLine();
    void EndStopAllCoroutunes();
    bool GetReg_start() const { return reg_start; }

    // Draws the spacing to the next covered marble or scarab from the level row (endless: the difficulty step).
    void randomIceCount();
    void randomCirrusCount();
    void randomKissCount();
    void randomScarabCount();
    // The four delays from the row: delayOtherBall -1 keeps the four own delays, else all four take it.
    void initDelayBallCount(const LevelData& levelData);

    // Pushes the chain back from the hole (revive, end hole).
    void MoveEndBack();

    // A marble of this chain is being destroyed: it leaves GeneratedBalls.
    void Forget(BallControl* ball);

    // One step of each timed sequence, for tests and benchmarks that drive the chain without the engine's clock.
    void GenerateStep();
    void OnlineStep();

    // The end sweep before a win: pays the rest of the track one marble width per physics step from SaveFirstBall,
    // then hands the chain to the shooter's WinProcess 1 s later. Runs once per chain.
    void AddWinScore();
    // Stops GenerateLine and OnlineSend (the chain has finished).
    void StopChainSequences();

    // Resolves the run around marble index (thisCombo: the test of a gap that has just closed).
    void FindOfColors(int index, bool thisCombo);
    // Closes the gap behind index B_from: the front run rolls back to the rear, then the chain recoils.
    void CollisionInline(int B_from);
    // Starts closing the first wide gap whose sides share a colour.
    void moveBackAll();
    // The same test one pair per frame, after 0.3 s.
    void moveBack2();
    // Releases every scarab at the head (after the frame).
    void collectionBug();
    // Runs one scarab out of the chain into the hole.
    void collectionBug(BallControl* bc);
    // Score text colour of a marble code (a special code takes the first).
    static engine::Color ScoreColour(int colorIndex);

private:
    engine::Coroutine iStart();
    engine::Coroutine GenerateLine();
    engine::Coroutine OnlineSend();
    engine::Coroutine ShowEndLine();
    engine::Coroutine endBack();
    engine::Coroutine winSweep();
    engine::Coroutine collisionInlineRoutine(int B_from, int generation);
    engine::Coroutine moveBack2Routine();
    engine::Coroutine ccollectionBug();
    engine::Coroutine collectionBugRoutine(engine::Handle<BallControl> bc);
    void destroyWithScore(BallControl* ball, int score);
    void grantComboReward(int combo);
    bool closableAt(int i) const;
    enum class CoveringRange { Ice, Cirrus, Kiss, Scarab };

    // LocalUpdate(speed) of marble i of a walk in direction walk.
    void moveMarble(int i, int walk, float speed);
    int trackPoints() const;
    engine::Transform* parentTransform() const;
    void generateOne();
    bool guardDue() const;
    int drawRunColour(int previous);
    void drawCounter(int& counter, const char* what, CoveringRange range);
    void endEntryPhase();
    void speedControl();
    bool loseGlowShown() const;
    void setLoseGlow(bool on);
    void onTrackEnd(BallControl* ball);

    engine::Event<>::Id stopAllId_ = 0;
    engine::Event<BallControl*>::Id trackEndId_ = 0;
    engine::Handle<CurveCreator> trackEndSource_;
    bool loseGlowShown_ = false;  // this chain is in its final stretch
    bool warnedNoTrack_ = false;
    bool warnedNoColours_ = false;
    bool warnedNoTemplate_ = false;
    engine::CoroutineHandle generateLine_;
    engine::CoroutineHandle onlineSend_;
    engine::CoroutineHandle showEndLine_;
    engine::CoroutineHandle collectionBug_;
    bool winSweep_ = false;
    // A new gap closing supersedes the running one: the old sequence sees the number change and ends itself.
    int collisionGeneration_ = 0;
};
