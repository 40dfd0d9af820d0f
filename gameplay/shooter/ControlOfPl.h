#pragma once
// The cannon. Its creation step chooses the level row and configures every chain controller from it; before the
// first frame it keeps the enabled chains. Aiming, firing and swapping come with the shooter itself.
#include <vector>

#include "data/LevelData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BonuseCenter;
class MainStart;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class ControlOfPl : public engine::Component {
public:
    bool EditCameraSize = false;
    std::vector<engine::Handle<MainStart>> SetOfLines;
    engine::Handle<engine::GameObject> SetOfLinesCC2;
    // Firing gates: x ignores touches, y the firing touch is still held, z firing blocked.
    engine::Vec3 CanThrow{0, 0, 0};
    std::vector<int> CollorOfBallsNum;
    std::vector<int> FullSetOfCollorsNum;
    int EndOfStartSpeed = 0;
    int Score = 0;
    int Player_off = 0;
    // The most recent shot in flight (set by the shot when it starts flying).
    engine::Handle<engine::GameObject> LastBall;
    engine::Handle<BonuseCenter> currentBc;
    engine::Handle<engine::Camera> mainCamera;
    int shootBallCount = 0;
    LevelData _levelData;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Called by each chain when its entry phase ends; opens firing once every chain has.
    void AccessToThrow();
    // Hands the sum of NumberOfBalls over the enabled chains to the level controller.
    void UpdateResidueBallNum();
    void SettingOfCameraSize();
    static float CameraSizeFor(int width, int height);
    void EndStopAllCoroutunes();
    // The level is over on every chain (outcome detection comes with the shooter).
    void IsGameOver();

    // The level row for GameBean's current level and mode; false (with a logged reason) when there is none.
    static bool ChooseRow(LevelData& row);
    // Configures one chain controller from the row (colour list chosen by the caller).
    static void ConfigureChain(MainStart& line, const LevelData& row, const std::vector<int>& colors, bool videoShow);

private:
    engine::Event<>::Id stopAllId_ = 0;
};
