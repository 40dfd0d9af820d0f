/*
 * Runs one level from the scene's start to the way out. Awake publishes the controller and hooks
 * it up for the shop and the pop-ups, Start hands over to LevelStart::Run, and endLevel stops play
 * and brings up the result panel or leaves a trial. Holding and releasing the chains turns on one
 * shared flag, isGamePause: a coroutine keeps the chains at speed 0 while it is set, and clearing
 * it lets them go. Chains, boss and score are reached through the shooter on "Main Camera". Level
 * flags are static and outlive the object, so Awake and OnDestroy have to put them back.
 */
#include "gameplay/level/GameHUDControl.h"

#include <algorithm>
#include <string>

#include "data/GameBean.h"
#include "data/HarloManager.h"
#include "data/LevelRequest.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "economy/LevelLink.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "gameplay/level/BossGuide.h"
#include "gameplay/level/ResultPanels.h"
#include "gameplay/level/RevivePanel.h"
#include "gameplay/shooter/BossControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/EffectForDestroyBall.h"
#include "gameplay/track/GameLevelControl.h"
#include "gameplay/track/MainStart.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

static const engine::JoinReset joinReset("GameHUDControl", &GameHUDControl::ResetForTests);

engine::Handle<GameHUDControl> GameHUDControl::instance;

// The controller's static names are references into LevelRequest and LevelState, so resetting
// those two resets what is read through this class as well. The links are cleared too, as they
// hold callbacks made by an earlier controller.
void GameHUDControl::ResetForTests() {
    instance = nullptr;
    LevelLink::Clear();
    LevelRequest::Reset();
    LevelState::ResetForTests();
}

// Builds the controller together with its parts. Methods such as initSkill and
// createScarabCollectionEff use their part without a null check, so a controller added with
// AddComponent alone is not enough. The parts reach back through level_, which is set once they
// all exist.
GameHUDControl* GameHUDControl::AddTo(engine::GameObject* go) {
    auto* hud = go->AddComponent<GameHUDControl>();
    hud->hudView = go->AddComponent<GameHudView>();
    hud->revivePanel = go->AddComponent<RevivePanel>();
    hud->pausePanel = go->AddComponent<PausePanel>();
    hud->bossGuide = go->AddComponent<BossGuide>();
    hud->debugView = go->AddComponent<DebugView>();
    hud->skillBar = go->AddComponent<SkillBar>();
    hud->hudView->level_ = hud->revivePanel->level_ = hud->pausePanel->level_ = hud->bossGuide->level_ =
        hud->debugView->level_ = hud->skillBar->level_ = hud;
    return hud;
}

namespace {

void Click() { Sound(SoundName::ui_click); }

// Every chain controller of the level, through the shooter on "Main Camera" that owns them.
template <class Fn>
void ForEachLine(Fn fn) {
    // The shooter is looked up again on each call, so no pointer to it is kept between scenes.
    // Without the camera or the shooter fn is not called at all, and an empty chain handle is
    // skipped.
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    ControlOfPl* shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
    if (!shooter) return;
    for (auto& line : shooter->SetOfLines)
        if (MainStart* ms = line.get()) fn(*ms);
}

}  // namespace

void GameHUDControl::Awake() {
    instance = this;
    LevelRequest::levelLoaded = true;
    // These flags are static: without the reset, a level would start with the special marbles,
    // guards and lost state of the one before it. isGamePause is not among them, because OnDestroy
    // clears it.
    isUseProp = false;
    gamePlayMode = 0;
    isHasIceBall = isHasCirrusBall = isHasKissBall = false;
    isLose = false;
    guardList.clear();
    transform()->setPosition({0, 20, 0});
    // The failure screen's advert view belongs to the lose panel, built hidden when the level is lost.
    HarloManager::SetPlayingGame(true);
    // The shop and the pop-ups hold this level while their panels are open.
    engine::Handle<GameHUDControl> self = this;
    // The callbacks capture a handle by value instead of this, so one that is called after the
    // controller is gone finds null and does nothing.
    LevelLink::pause = [self] {
        if (GameHUDControl* hud = self.get()) hud->buyPropPause();
    };
    LevelLink::resume = [self] {
        if (GameHUDControl* hud = self.get()) hud->buyPropContinue();
    };
    LevelLink::refreshSkills = [self] {
        if (GameHUDControl* hud = self.get()) hud->initSkill();
    };
    LevelLink::disableAdsButton = [self] {
        if (GameHUDControl* hud = self.get()) hud->disableAdsButton();
    };
    // The result tells the caller whether the pack was used up here: false when no revive offer is
    // open, true after the level was revived. reviveState is set before revive() runs.
    LevelLink::revivePack = [self] {
        GameHUDControl* hud = self.get();
        if (!hud || !hud->revivePanel || !hud->revivePanel->reviveOfferOpen()) return false;
        hud->revivePanel->reviveState = 2;
        hud->revive();
        return true;
    };
}

void GameHUDControl::Start() { LevelStart::Run(*this); }

// Has an effect only while a result panel exists and contains the advert view; at other times it
// does nothing.
void GameHUDControl::disableAdsButton() {
    if (ResultPanels* panel = resultPanel.get())
        if (engine::GameObject* ads = panel->ui.FindObject("p_lose/view_ads")) ads->SetActive(false);
}

void GameHUDControl::OnDestroy() {
    // The pause flag is static, so a level left while held would otherwise hand its pause on to
    // the next level.
    isGamePause = false;
    GameBean::updateHUD.Remove(reviveHudId_);
    // Another controller may have taken over instance in its Awake before this one is destroyed.
    // The links and levelLoaded then belong to that one and must stay.
    if (instance.get() == this) {
        instance = nullptr;
        LevelRequest::levelLoaded = false;
        LevelLink::Clear();
    }
}

void GameHUDControl::pickScoreBuffPlaces(engine::Vec3 cannonBase) {
    LevelStart::PickScoreBuffPlaces(*this, cannonBase);
}

bool GameHUDControl::StreakBannerShown(int selectGameMode, bool eventOn, int streakLevel, int levelStars) {
    return LevelStart::StreakBannerShown(selectGameMode, eventOn, streakLevel, levelStars);
}

int GameHUDControl::ChapterMusic(int chapter) { return LevelStart::ChapterMusic(chapter); }

void GameHUDControl::pauseBall() { StartCoroutine(pauseBallRoutine()); }

engine::Coroutine GameHUDControl::pauseBallRoutine() {
    isGamePause = true;
    if (BossControl* boss = Boss()) boss->pause();
    // The 0 is written again at each physics step, so a speed that other code sets during the hold
    // lasts until the next step at most. The loop has no other exit than isGamePause turning
    // false.
    while (isGamePause) {
        ForEachLine([](MainStart& ms) { ms.BaseSpeed = 0; });
        co_await engine::WaitForFixedUpdate{};
    }
}

void GameHUDControl::continueBall() { StartCoroutine(continueBallRoutine()); }

engine::Coroutine GameHUDControl::continueBallRoutine() {
    // The flag goes down before the speeds are restored. The holding loop then ends at its next
    // check instead of writing 0 over the restored speeds.
    isGamePause = false;
    if (BossControl* boss = Boss()) boss->resame();
    // pauseBallRoutine overwrites BaseSpeed but leaves saveBaseSpeed alone, which is why the
    // normal speed can be taken from there.
    ForEachLine([](MainStart& ms) { ms.BaseSpeed = ms.saveBaseSpeed; });
    // Nothing follows this wait. It is also the only co_await here, and a function needs such a
    // keyword to be a coroutine.
    co_await engine::WaitForFixedUpdate{};
}

void GameHUDControl::delegateStopAllCoroutunes() {
    if (!EndStopAllCoroutunes.empty()) EndStopAllCoroutunes.Invoke();
}

// Does nothing without a marble or a template. An effect that lacks EffectForDestroyBall is still
// placed, but no coloured burst is played on it.
void GameHUDControl::CreateDestroyBall(BallControl* ball) {
    if (!ball || !DestroyBall) return;
    // The game's template is pooled (PooledEffect): a match makes one effect a marble, and each is 25 objects.
    engine::GameObject* eff = engine::Engine::get().Instantiate(DestroyBall);
    if (!eff) return;
    eff->transform()->setPosition(ball->transform()->position());
    eff->transform()->Teleport();
    if (auto* burst = eff->GetComponent<EffectForDestroyBall>()) burst->Play(ball->colorIndex);
}

// The interface's buttons (pause) take touches from here on; its other graphics never do, so aiming is not blocked.
void GameHUDControl::EnableGraphicRaycaster() {
    graphicRaycasterEnabled = true;
    if (engine::GameObject* root = hudView->hudUi.root())
        if (!root->GetComponent<engine::GraphicRaycaster>()) root->AddComponent<engine::GraphicRaycaster>();
    // Runs on each call, even when the raycaster was already there, and passes on the mode of the
    // level that is starting.
    if (bossGuide) bossGuide->onStartRunOver(gameMode);
}

// Binds the view first, then the guide, the debug view and the skill bar, and stops at the first
// that fails. An absent optional part counts as bound, while hudView must exist.
bool GameHUDControl::BindHUD(const engine::UiTree& ui) {
    // A tree the view refuses is reported once, by its first missing widget.
    return hudView->BindHUD(ui) && (!bossGuide || bossGuide->Bind(ui)) && (!debugView || debugView->Bind(ui)) &&
           (!skillBar || skillBar->Bind(ui));
}

void GameHUDControl::showBossGudie() {
    if (bossGuide) bossGuide->showBossGudie();
}

void GameHUDControl::showBossGuideContinue() {
    if (bossGuide) bossGuide->showBossGuideContinue();
}

void GameHUDControl::click_closeBossGuide() {
    if (bossGuide) bossGuide->click_closeBossGuide();
}

void GameHUDControl::initBossGuide() {
    if (bossGuide) bossGuide->initBossGuide();
}

// Returns null when the camera, the shooter or the boss is missing, so callers test the result
// each time, as pauseBallRoutine does.
BossControl* GameHUDControl::Boss() {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    ControlOfPl* shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
    return shooter ? shooter->boss.get() : nullptr;
}

// The count goes up at once, before the flight is started, so it can be ahead of the number on the
// interface.
void GameHUDControl::createScarabCollectionEff() {
    ++collectedBugs;
    hudView->createScarabCollectionEff();
}

// --- Level end ---

void GameHUDControl::endLevel(Result how, const char* line) {
    if (result != Result::None) return;  // the level ends once
    // Recorded before anything else happens, so a second end reported from one of the calls below
    // is turned away by the check above.
    result = how;
    ControlOfPl* shooter = nullptr;
    if (engine::GameObject* cam = engine::GameObject::Find("Main Camera")) shooter = cam->GetComponent<ControlOfPl>();
    // Without a shooter the score last shown on the interface stands in for the real one.
    const int score = shooter ? shooter->Score : hudView->shownScore;
    engine::Log::Info(std::string("GameHUDControl: ") + line + " (level " + std::to_string(levelData.levelId) +
                      ", score " + std::to_string(score) + ")");
    if (shooter) shooter->CanThrow = {1, 1, 1};
    // A level that is already held needs no second holding loop.
    if (!isGamePause) pauseBall();
    delegateStopAllCoroutunes();
    if (GameLevelControl::TrialPlay()) {  // never endless: endless play takes no played layout
        // Only Won counts as a success for the trial; the early return below keeps the result
        // panel from being made.
        GameLevelControl::EndTrial(how == Result::Won, score);
        StartCoroutine(leaveTrial());
        return;
    }
    resultPanel = ResultPanels::Show(how == Result::Won    ? ResultPanels::Kind::Win
                                     : how == Result::Lost ? ResultPanels::Kind::Lose
                                                           : ResultPanels::Kind::EndlessWin,
                                     *this, score);
}

// A trial shows its end for a moment on the stopped field, then leaves without a result panel (which would pay).
engine::Coroutine GameHUDControl::leaveTrial() {
    co_await engine::WaitForSeconds{kTrialLeaveSeconds};
    // The tip is meant for the lobby, so it is left out when the trial goes back to another scene.
    // click_quit makes the actual exit in both cases.
    if (LoadScene::returnScene.empty())
        TipsControl::showTipsKeyAfterLeaving(kTrialOverTip, gameObject()->scene() ? gameObject()->scene()->name : "");
    click_quit();
}

void GameHUDControl::showWin() { endLevel(Result::Won, "level won"); }

void GameHUDControl::showLose() { endLevel(Result::Lost, "level lost"); }

void GameHUDControl::showWinEndless() { endLevel(Result::EndlessOver, "endless run over"); }

void GameHUDControl::resetSuperBallState(BallControl* /*_bc*/) {
    // The interface is told only when the state really changes from on to off. The chains' stop
    // flag is cleared on every call, and the marble passed in is not used.
    if (isActivitySuperBall) {
        isActivitySuperBall = false;
        hudView->endSuperBall();
    }
    ForEachLine([](MainStart& ms) { ms.debug_isStopBall = false; });
}

// --- The ways out ---

void GameHUDControl::click_nextLevel() {
    Click();
    const int size = static_cast<int>(GameBean::levelBeanList.size());
    // Level ids count from 0. With 100 levels the last id is 99, so an id of 100 means there is no
    // next level: it is put back to 99 and the player leaves through click_quit.
    if (GameBean::currentLevelID >= size) {
        GameBean::currentLevelID = size - 1;
        click_quit();
        return;
    }
    // The cooldown is asked only if adverts are allowed for this result, and isShowRate holds the
    // advert back.
    if (isShowInterstitial && GameBean::getInsterstitialCdReady("nextLevel") && !isShowRate)
        VeskPlatform::ShowInterstitial(HarloManager::PAGE_IVWIN, false);
    if (GameBean::getLevelProgrees() == 3)
        if (TipsControl* tips = TipsControl::instance.get()) tips->ShowFreeSkin();
    openLevelScreen(SceneName::LevelInfor);
}

void GameHUDControl::click_quit() {
    Click();
    // Takes back the SetPlayingGame(true) made in Awake.
    HarloManager::SetPlayingGame(false);
    openLevelScreen(SceneName::Level);
}

// Mode 3 restarts the game scene directly with selectGameMode set back to 0, an endless run goes
// through the lobby, and any other level opens its information screen. Mode 3 is tested first, so
// it wins over the endless case.
void GameHUDControl::click_replay() {
    Click();
    if (gameMode == 3) {
        GameBean::selectGameMode = 0;
        LoadScene::loadSceneLoadingHUD(SceneName::Game);
        return;
    }
    if (GameBean::selectGameMode == 1) {
        // An endless run is played again from the endless screen, whose play checks and spends the tickets.
        LevelRequest::endlessAgainStage = GameBean::currentLevelID;
        LoadScene::loadLobby();
        return;
    }
    openLevelScreen(SceneName::LevelInfor);
}

// The lobby goes through LoadScene::loadLobby (which knows its stand-in); the information screen opens over the
// finished level. Without that screen registered the level is played again. A level played for another scene (the
// track editor) goes back to it whichever way it is left.
void GameHUDControl::openLevelScreen(SceneName name) {
    if (name == SceneName::Level || !LoadScene::returnScene.empty()) {
        LoadScene::loadLobby();
        return;
    }
    if (engine::SceneManager::Exists(ToString(name))) {
        LoadScene::loadSceneAdd(name);
        return;
    }
    LoadScene::loadSceneLoadingHUD(SceneName::Game);
}

void GameHUDControl::openPanel(engine::Animation* anim, engine::GameObject* panel) {
    if (!panel) return;
    // The panel is switched on before its clip is started; without clips it simply appears.
    panel->SetActive(true);
    if (anim) anim->Play("UI Show");
}

void GameHUDControl::closePanel(engine::Animation* anim, engine::GameObject* panel) {
    if (!panel || !panel->activeSelf()) return;
    // Play reports whether the clip started. If it did, CloseView takes over the hiding; if not,
    // the panel is hidden at once, so it cannot stay up waiting for a clip that is not running.
    if (anim && anim->Play("UI Close"))
        StartCoroutine(MyTools::CloseView(anim, panel, false, SceneName::Game));
    else
        panel->SetActive(false);
}
