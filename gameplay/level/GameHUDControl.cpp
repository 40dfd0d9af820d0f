#include "gameplay/level/GameHUDControl.h"

#include <algorithm>
#include <string>

#include "data/GameBean.h"
#include "economy/LevelLink.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "gameplay/level/ResultPanels.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/EffectForDestroyBall.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/shooter/BossControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

engine::Handle<GameHUDControl> GameHUDControl::instance;
int GameHUDControl::chapterIndex = 0;
std::array<int, 7> GameHUDControl::guideCountSameColorBall{};
std::array<bool, 4> GameHUDControl::prop_select{};
int GameHUDControl::adsFreePropID = -1;
int GameHUDControl::guidePropIndex = -1;
engine::Event<> GameHUDControl::EndStopAllCoroutunes;
bool GameHUDControl::isGamePause = false;
int GameHUDControl::gameMode = 0;
int GameHUDControl::gamePlayMode = 0;
bool GameHUDControl::isLose = false;
std::vector<engine::Handle<BallControl>> GameHUDControl::guardList;
bool GameHUDControl::isUseProp = false;
bool GameHUDControl::isHasIceBall = false;
bool GameHUDControl::isHasCirrusBall = false;
bool GameHUDControl::isHasKissBall = false;
int GameHUDControl::special_bug_count = 0;
int GameHUDControl::special_bug_count_max = 0;
bool GameHUDControl::isActivitySuperBall = false;
float GameHUDControl::dt_gamePlayMode2Time = 0;

void GameHUDControl::ResetForTests() {
    instance = nullptr;
    LevelLink::Clear();
    chapterIndex = 0;
    guideCountSameColorBall = {};
    prop_select = {};
    adsFreePropID = -1;
    guidePropIndex = -1;
    EndStopAllCoroutunes.Clear();
    isGamePause = false;
    gameMode = 0;
    gamePlayMode = 0;
    isLose = false;
    guardList.clear();
    isUseProp = false;
    isHasIceBall = isHasCirrusBall = isHasKissBall = false;
    special_bug_count = 0;
    special_bug_count_max = 0;
    isActivitySuperBall = false;
    dt_gamePlayMode2Time = 0;
}

namespace {

// Every chain controller of the level, through the shooter on "Main Camera" that owns them.
template <class Fn>
void ForEachLine(Fn fn) {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    ControlOfPl* shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
    if (!shooter) return;
    for (auto& line : shooter->SetOfLines)
        if (MainStart* ms = line.get()) fn(*ms);
}

}  // namespace

void GameHUDControl::pauseBall() { StartCoroutine(pauseBallRoutine()); }

engine::Coroutine GameHUDControl::pauseBallRoutine() {
    isGamePause = true;
    if (BossControl* boss = Boss()) boss->pause();
    while (isGamePause) {
        ForEachLine([](MainStart& ms) { ms.BaseSpeed = 0; });
        co_await engine::WaitForFixedUpdate{};
    }
}

void GameHUDControl::continueBall() { StartCoroutine(continueBallRoutine()); }

engine::Coroutine GameHUDControl::continueBallRoutine() {
    isGamePause = false;
    if (BossControl* boss = Boss()) boss->resame();
    ForEachLine([](MainStart& ms) { ms.BaseSpeed = ms.saveBaseSpeed; });
    co_await engine::WaitForFixedUpdate{};
}

void GameHUDControl::delegateStopAllCoroutunes() {
    if (!EndStopAllCoroutunes.empty()) EndStopAllCoroutunes.Invoke();
}

void GameHUDControl::CreateDestroyBall(BallControl* ball) {
    if (!ball || !DestroyBall) return;
    engine::GameObject* eff = engine::Engine::get().Instantiate(DestroyBall);
    if (!eff) return;
    eff->transform()->setPosition(ball->transform()->position());
    if (auto* burst = eff->GetComponent<EffectForDestroyBall>()) burst->colorIndex = ball->colorIndex;
}

// The interface's buttons (pause) take touches from here on; its other graphics never do, so aiming is not blocked.
void GameHUDControl::EnableGraphicRaycaster() {
    graphicRaycasterEnabled = true;
    if (engine::GameObject* root = hudUi.root())
        if (!root->GetComponent<engine::GraphicRaycaster>()) root->AddComponent<engine::GraphicRaycaster>();
    if (gameMode == 3 && engine::PlayerPrefs::GetInt("bossGuide", 0) == 0) showBossGudie();
}

void GameHUDControl::UpdateResidueBallNum(int num) {
    residueBallNum = num;
    if (!residueText) return;
    residueText->text = gamePlayMode == 2 ? "剩余:∞" : "剩余:" + std::to_string(std::max(num, 0));
}

void GameHUDControl::showShouweiActivity() {
    if (shouweiActivity) shouweiActivity->SetActive(true);
}

// The counter changes when the scarab's flight to it ends, not when it is counted.
void GameHUDControl::showCollectionBug() {
    ++collectedBugs;
    if (MusicControl* music = MusicControl::Instance()) {
        music->playSound(SoundName::collectionBug);
        music->playSound(SoundName::sfx_scarabFly);
    }
    engine::Handle<GameHUDControl> self = this;
    engine::Tweens::DelayedCall(1.0f, [self] {
        if (GameHUDControl* hud = self.get()) hud->refreshScaradHUD();
    }).SetTarget(this);
}

bool GameHUDControl::revivePanelShown() const { return p_moveBack && p_moveBack->activeInHierarchy(); }

// --- Level end ---

void GameHUDControl::endLevel(Result how, const char* line) {
    if (result != Result::None) return;  // the level ends once
    result = how;
    ControlOfPl* shooter = nullptr;
    if (engine::GameObject* cam = engine::GameObject::Find("Main Camera")) shooter = cam->GetComponent<ControlOfPl>();
    const int score = shooter ? shooter->Score : shownScore;
    engine::Log::Info(std::string("GameHUDControl: ") + line + " (level " + std::to_string(levelData.levelId) +
                      ", score " + std::to_string(score) + ")");
    if (shooter) shooter->CanThrow = {1, 1, 1};
    if (!isGamePause) pauseBall();
    delegateStopAllCoroutunes();
    resultPanel = ResultPanels::Show(how == Result::Won    ? ResultPanels::Kind::Win
                                     : how == Result::Lost ? ResultPanels::Kind::Lose
                                                           : ResultPanels::Kind::EndlessWin,
                                     *this, score);
}

void GameHUDControl::showWin() { endLevel(Result::Won, "level won"); }

void GameHUDControl::showLose() { endLevel(Result::Lost, "level lost"); }

void GameHUDControl::showWinEndless() { endLevel(Result::EndlessOver, "endless run over"); }

void GameHUDControl::resetSuperBallState(BallControl* /*_bc*/) {
    if (isActivitySuperBall) {
        isActivitySuperBall = false;
        fadeOutIcon(superBallActivity.get());
    }
    ForEachLine([](MainStart& ms) { ms.debug_isStopBall = false; });
}
