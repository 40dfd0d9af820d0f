#include "gameplay/shooter/ControlOfPl.h"

#include <algorithm>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"

namespace {

bool VideoShowMode() {
    FrameworkInit* f = FrameworkInit::instance.get();
    return f && f->isVideoShowMode;
}

}  // namespace

bool ControlOfPl::ChooseRow(LevelData& row) {
    const int index = GameBean::currentLevelID;
    const LevelData* found = nullptr;
    if (GameBean::selectGameMode == 1) {
        const auto& endless = GameData::instance().levelEndlessData;
        if (index >= 0 && index < static_cast<int>(endless.size())) found = &endless[static_cast<std::size_t>(index)];
    } else {
        found = GameData::instance().getLevelData(index, GameBean::selectGameMode);
    }
    if (!found) {
        engine::Log::Error("ControlOfPl: no level row for level index " + std::to_string(index) +
                           (GameBean::selectGameMode == 1 ? " of the endless levels" : ""));
        return false;
    }
    row = *found;
    return true;
}

void ControlOfPl::ConfigureChain(MainStart& line, const LevelData& row, const std::vector<int>& colors,
                                 bool videoShow) {
    line.SetOfColorNum = colors;
    line.NumberOfBalls = videoShow ? static_cast<int>(line.fixedLine.size()) : row.ballNum;
    line.initDelayBallCount(row);
    line.continueSameBallPer = row.continueSameBallPer;
    line.finishProgress = row.slowdownProgressPer;
    line.BaseSpeed = row.BaseSpeed;
    line.starProgress = row.starProgressPer;
    line.fastPushStartPer = row.fastPushStartPer;
    line.fastPushEndPer = row.fastPushEndPer;
    line.fastPushSpeed = row.fastPushSpeed;
    line.StartSpeed = 2.0f;
    line.EndSpeed = FrameworkInit::GetRemoteConfigInt("last_progress_normalspeed") == 1 ? row.BaseSpeed : row.EndSpeed;
    line.StartBalls = row.StartBalls;
    if (GameHUDControl::isHasIceBall) line.randomIceCount();
    if (GameHUDControl::isHasCirrusBall) line.randomCirrusCount();
    if (GameHUDControl::isHasKissBall) line.randomKissCount();
    if (GameHUDControl::gamePlayMode == 1) line.randomScarabCount();
}

void ControlOfPl::Awake() {
    currentBc = GetComponent<BonuseCenter>();
    mainCamera = GetComponent<engine::Camera>();
    const bool haveRow = ChooseRow(_levelData);
    // The tutorial row (index -1) also starts the shooter's tutorial sequence, which comes with the tutorial.

    if (SetOfLines.size() > 1 && SetOfLines[1]) {
        engine::GameObject* second = SetOfLinesCC2.get();
        SetOfLines[1]->setEnabled(second && second->activeInHierarchy());
    }
    if (!haveRow) {
        // Nothing to play: the chains stay idle rather than roll an empty row.
        for (auto& line : SetOfLines)
            if (line) line->Active = false;
        return;
    }

    const bool videoShow = VideoShowMode();
    const LevelData& row = _levelData;
    // The chains draw their first covering spacings from the level controller's row below, before it takes the
    // row itself at its first frame.
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->levelData = row;
    GameHUDControl::gameMode = row.gameMode;
    if (row.gameMode != 2) {
        GameHUDControl::isHasIceBall = row.iceBallRange.size() == 2;
        GameHUDControl::isHasCirrusBall = row.cirrusBallRange.size() == 2;
        GameHUDControl::isHasKissBall = row.kissBallRange.size() == 2;
        GameHUDControl::special_bug_count_max = row.scarabBallCollection;
        GameHUDControl::gamePlayMode = row.gamePlayMode;
    }
    for (std::size_t i = 0; i < SetOfLines.size(); ++i) {
        MainStart* line = SetOfLines[i].get();
        if (!line) continue;
        std::vector<int> colors = i == 0 ? row.levelColorList1 : row.levelColorList2;
        if (i == 0 && videoShow) colors = {0, 1, 2, 3, 4, 5, 6};
        if (colors.empty()) {
            // A second track without its own list rolls the first track's colours.
            engine::Log::Warning("ControlOfPl: level " + std::to_string(row.levelId) + " has no colour list for track " +
                                 std::to_string(i + 1) + "; using the first track's");
            colors = row.levelColorList1;
        }
        line->GetOnce = this;
        line->currBc = currentBc;
        ConfigureChain(*line, row, colors, videoShow && i == 0);
    }
    UpdateResidueBallNum();
}

void ControlOfPl::Start() {
    stopAllId_ = GameHUDControl::EndStopAllCoroutunes.Add([this] { EndStopAllCoroutunes(); });
    std::vector<engine::Handle<MainStart>> enabled;
    for (auto& line : SetOfLines) {
        MainStart* ms = line.get();
        if (!ms) continue;
        if (ms->enabled()) {
            enabled.push_back(line);
        } else if (CurveCreator* track = ms->track()) {
            track->gameObject()->SetActive(false);
        }
    }
    SetOfLines = enabled;
    FullSetOfCollorsNum.clear();
    for (auto& line : SetOfLines)
        FullSetOfCollorsNum.insert(FullSetOfCollorsNum.end(), line->SetOfColorNum.begin(), line->SetOfColorNum.end());
    CollorOfBallsNum = FullSetOfCollorsNum;
    if (EditCameraSize) SettingOfCameraSize();
}

void ControlOfPl::Update() {
    if (GameHUDControl::isGamePause) return;
    if (Player_off > 0 && !LastBall) {
        Player_off = -1;
        for (auto& line : SetOfLines)
            if (line) line->EndOfLine = true;
        IsGameOver();
    }
}

void ControlOfPl::OnDestroy() { GameHUDControl::EndStopAllCoroutunes.Remove(stopAllId_); }

void ControlOfPl::AccessToThrow() {
    if (EndOfStartSpeed == static_cast<int>(SetOfLines.size()) && CanThrow.z != 0) CanThrow.z = 0;
    // In boss levels the boss wakes here; bosses come with the boss levels.
}

void ControlOfPl::UpdateResidueBallNum() {
    int sum = 0;
    for (auto& line : SetOfLines)
        if (line && line->enabled()) sum += line->NumberOfBalls;
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->UpdateResidueBallNum(sum);
}

float ControlOfPl::CameraSizeFor(int width, int height) {
    if (height <= 0) return 6.8f;
    if (static_cast<float>(width) / static_cast<float>(height) > 1.5f) {
        const int q = width / height;
        const float r = static_cast<float>(q) / 1.78f;
        return r < 0 ? 7.0f : 7.0f - 2.0f * std::min(r, 1.0f);
    }
    return 6.8f;
}

void ControlOfPl::SettingOfCameraSize() {
    if (engine::Camera* cam = mainCamera.get())
        cam->orthographicSize = CameraSizeFor(engine::Device::screenWidth(), engine::Device::screenHeight());
}

void ControlOfPl::EndStopAllCoroutunes() { StopAllCoroutines(); }

void ControlOfPl::IsGameOver() {}
