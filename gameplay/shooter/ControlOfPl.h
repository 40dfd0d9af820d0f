#pragma once
// The cannon. Its creation step chooses the level row and configures every chain controller from it; before the
// first frame it keeps the enabled chains and loads the loaded and the next marble. Each frame it turns the primary
// pointer into aiming, firing, swapping and (on rails) moving the cannon base.
#include <array>
#include <cstdint>
#include <vector>

#include "data/LevelData.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BallControl;
class BonuseCenter;
class BossControl;
class MainStart;
namespace engine {
class Camera;
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class ControlOfPl : public engine::Component {
public:
    bool EditCameraSize = false;
    std::vector<engine::Handle<MainStart>> SetOfLines;
    engine::Handle<engine::GameObject> SetOfLinesCC2;
    // Touch targets: the play area, the cannon itself, the cannon's base spots.
    std::uint32_t ShotInputLayer = 0;
    std::uint32_t PlayerInputLayer = 0;
    std::uint32_t PlayerBaseLayer = 0;
    // The turning cannon head; its parent is the cannon base.
    engine::Handle<engine::GameObject> Player;
    engine::Prefab CurrentBall;
    engine::Prefab DestroyBall;
    // The slot objects of the loaded and the next marble (their transforms are the slots).
    engine::Handle<engine::GameObject> PivotForNewBalls;
    engine::Handle<engine::GameObject> PivotForNewBalls2;
    engine::Handle<engine::GameObject> currentMoveBall;
    engine::Handle<engine::GameObject> MoveBall2;
    // Firing gates: x ignores touches, y the firing touch is still held, z firing blocked.
    engine::Vec3 CanThrow{0, 0, 0};
    std::vector<int> CollorOfBallsNum;
    std::vector<int> FullSetOfCollorsNum;
    int EndOfStartSpeed = 0;
    engine::Vec2 ToTouch;
    engine::Vec3 WorldTouch;
    engine::Handle<BallControl> SaveComponent;
    engine::Handle<BallControl> SaveComponent2;
    int Score = 0;
    int Player_off = 0;
    // The most recent shot in flight (set by the shot when it starts flying).
    engine::Handle<engine::GameObject> LastBall;
    engine::Handle<BonuseCenter> currentBc;
    engine::Handle<engine::Camera> mainCamera;
    int shootBallCount = 0;
    // Score text colour of each ordinary marble colour, and of combo texts.
    static std::array<engine::Color, 7> colorOfBall;
    static engine::Color colorOfCombo;
    LevelData _levelData;
    engine::Handle<engine::GameObject> transPlayerBase;
    std::array<int, 11> fixedBalls{3, 5, 2, 1, 0, 5, 2, 0, 0, 2, 2};
    int fixedBallIndex = 1;
    engine::Handle<engine::SkeletonAnimation> cannonAnimation;
    bool touchDown = false;
    engine::Vec2 tempTouchPoint;
    bool isDragBase = false;
    bool isTouchBase = false;
    float paotaiX = 6.5f;
    float timeStopPlayer = 2;
    // The level's boss (boss levels only); it registers itself on creation.
    engine::Handle<BossControl> boss;
    // Ray length from the camera through the pointer.
    static constexpr float kTouchRayLength = 100;
    // A press and release on the cannon closer than this (pixels) is a tap.
    static constexpr float kTapSlop = 8;
    static constexpr float kFireCadence = 0.45f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Called by each chain when its entry phase ends; opens firing once every chain has.
    void AccessToThrow();
    void logicTouch();
    // Aim, fire and swap by the input actions (keyboard or pad); the pointer's logic stays as it is beside them.
    void logicKeys();
    // The aim is driven by keys: the faint aiming guide shows. A pointer movement clears it.
    bool keyAimInUse = false;
    // World units a second the cannon slides along its rail while an aim key is held.
    static constexpr float kRailSlideSpeed = 6.0f;
    // The pointer is over an interface element.
    bool CheckGuiRaycastObjects() const;
    void movePlayerBase();
    void changeBall();
    engine::Coroutine Will();
    // A boss bullet stunned the cannon.
    void setPaotaiHit();
    engine::Coroutine releasePaotai();

    void CreateNewBall();
    void CreateNewBall2();
    void MoveBall2Up();
    // The bonus engine armed a special shot: it replaces the loaded marble at once.
    void updateBonuseBall();
    void SearchAvCollors();
    void resetBallColorNum();
    void createSmBall(engine::GameObject* parent, int ballColorIndex);
    bool isHaveBoomBall() const;
    static void ResetForTests();
    // Hands the sum of NumberOfBalls over the enabled chains to the level controller.
    void UpdateResidueBallNum();
    void SettingOfCameraSize();
    static float CameraSizeFor(int width, int height);
    void EndStopAllCoroutunes();
    // Score text colour of a marble code (a special code takes the first).
    static engine::Color ScoreColour(int colorIndex);
    // Pays score with a floating score text at position in color; white pays nothing.
    void AddScoreGlobal(int score, engine::Color color, engine::Vec3 position, bool notCollectionEnergy);
    // A chain has finished its end sweep; the level is won once every chain has.
    void WinProcess(MainStart* GetScript);
    // The boss is defeated.
    void bossWin();
    engine::Coroutine IE_BossWin();
    // The level is lost: the chains drain into the hole, then the result shows.
    void IsGameOver();
    engine::Coroutine AwaitForLose(int Progress);

    // The level row for GameBean's current level and mode; false (with a logged reason) when there is none.
    static bool ChooseRow(LevelData& row);
    // The same row without a log line; null when there is none.
    static const LevelData* FindRow();
    // Configures one chain controller from the row (colour list chosen by the caller).
    static void ConfigureChain(MainStart& line, const LevelData& row, const std::vector<int>& colors, bool videoShow);

private:
    engine::Event<>::Id stopAllId_ = 0;
    engine::Coroutine rollLoaded();
    // The tutorial level (index -1): once the first chain is in, the tutorial starts and its first lesson opens
    // 1 s later; the chains are held still during lessons 1 and 2.
    engine::Coroutine tutorialStart();
    engine::Coroutine rollNext();
    void touchFixedModes(bool held, engine::Vec2 pointer);
    void touchRailModes(bool held, bool down, engine::Vec2 pointer);
    void aimAt(engine::Vec2 pointer);
    bool hits(engine::Vec2 pointer, std::uint32_t mask) const;
    int drawColor(bool next);
    // The new marble in a cannon slot, shown, named and layered as a waiting shot.
    engine::GameObject* seat(engine::GameObject* ball, engine::Transform* slot, int order);
    void playCannon(const char* animation);
    int shotOrder();
    int shotOrder_ = -1;
    float aimHeldSeconds_ = 0;
};
