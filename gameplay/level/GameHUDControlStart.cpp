// The level start of the level controller: creation, the steps before the first frame in their order, the prop
// presentation, the win-streak banner and the level guide sequence.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/CgContorl.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/Wallet.h"
#include "data/GameData.h"
#include "data/MyTools.h"
#include "data/TaskProgress.h"
#include "economy/LevelLink.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/MusicName.h"
#include "platform/sdk/HarloManager.h"
#include "platform/ui/PanelStage.h"

namespace {

ControlOfPl* Shooter() {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    return cam ? cam->GetComponent<ControlOfPl>() : nullptr;
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

bool Active(const engine::Handle<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// The skill buttons act once the props-and-skills work lands; until then they stay hidden whatever the level, as a
// button that does nothing reads as broken.
constexpr bool kSkillButtonsWork = false;

constexpr float kPropShowDelay = 0.1f;
constexpr float kPropShowTime = 1.7f;
constexpr float kPropCardSpacing = 170;  // canvas units between the presented props' centres
constexpr float kFreePropTime = 2.0f;
constexpr float kBoatSail = 1.0f;
constexpr float kFreeSkinTipTime = 2.5f;
constexpr float kStageInPlay = 2.0f;  // seconds of play before a staged panel opens

engine::Vec2 AnchoredOf(const engine::Handle<engine::GameObject>& go) {
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition : engine::Vec2{};
}

}  // namespace

void GameHUDControl::Awake() {
    instance = this;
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
    LevelLink::pause = [self] {
        if (GameHUDControl* hud = self.get()) hud->pauseBall();
    };
    LevelLink::resume = [self] {
        if (GameHUDControl* hud = self.get()) hud->continueBall();
    };
    LevelLink::refreshSkills = [self] {
        if (GameHUDControl* hud = self.get()) hud->initSkill();
    };
}

void GameHUDControl::Start() {
    ControlOfPl* shooter = Shooter();
    const bool normal = GameBean::selectGameMode == 0;
    const bool endless = !normal;

    // 1. Revive coins follow the balance; the views a level starts without.
    reviveHudId_ = GameBean::updateHUD.Add([this] { RefreshReviveHUD(); });
    for (auto* view : {&p_pig, &p_pigGetCoin, &group_buffPoint, &i_light_item, &p_loseRewarde, &view_propShow,
                       &superBallActivity, &shouweiActivity})
        SetActive(*view, false);
    isTopRewardeWin = false;
    isActivitySuperBall = false;
    special_bug_count = 0;

    // 2. The energy meter exists from a level progress on.
    openEnergySkill = GameBean::getLevelProgrees() >= FrameworkInit::GetRemoteConfigInt("open_collection_energy_level");
    SetActive(superSkillView, openEnergySkill);
    collectionEnergyCount = FrameworkInit::GetRemoteConfigFloat("ball_collection_energy_value");
    collectEnergyNum = 0;
    if (energyFill) energyFill->fillAmount = 0;

    // 3.
    GameBean::showInsterstitialCount -= 1;

    // 4. The bonus engine and the score-buff marble's places.
    currentBonuseCenter = shooter ? shooter->GetComponent<BonuseCenter>() : nullptr;
    const engine::GameObject* base = shooter ? shooter->transPlayerBase.get() : nullptr;
    pickScoreBuffPlaces(base ? base->transform()->position() : engine::Vec3{});

    // 5.
    endBackNum = 0;
    getBuffCoin = 0;
    isShowInterstitial = true;
    isLose = false;
    if (scoreText) scoreText->text = "0";

    // 6. The upgraded score skill.
    if (GameBean::skill_select_index == 1) {
        Score_OneBall = static_cast<int>(GameBean::getSkillValue(static_cast<float>(Score_OneBall), true));
        Score_Bonuse = static_cast<int>(GameBean::getSkillValue(static_cast<float>(Score_Bonuse), true));
    }

    // 7. A task counts every chosen prop.
    for (bool chosen : prop_select)
        if (chosen) TaskProgress::Raise("6", 1);

    // 8. The result panels are built when the level ends; the debug view shows the level number.
    if (t_debugLevel) t_debugLevel->text = std::to_string(GameBean::currentLevelID + 1);
    const FrameworkInit* framework = FrameworkInit::instance.get();
    SetActive(view_debug, framework && framework->isDebug);

    // 9.
    if (MusicControl* music = MusicControl::Instance())
        music->playMusic(static_cast<MusicName>(ChapterMusic(chapterIndex)));

    // 10. The first level right after the story intro.
    if (GameBean::currentLevelID == 0 && CgContorl::isEventCG) {
        CgContorl::isEventCG = false;
        HarloManager::OnNewPlayerEvent(3);  // "event4"
    }

    // 11.
    _currentLevelID = GameBean::currentLevelID;
    HarloManager::OnLevelStart(std::to_string(_currentLevelID + 1));
    if (shooter) levelData = shooter->_levelData;

    // 12.
    if (normal) {
        if (_currentLevelID >= 0 && _currentLevelID < static_cast<int>(GameBean::levelBeanList.size()))
            levelBean = GameBean::levelBeanList[static_cast<std::size_t>(_currentLevelID)];
    } else if (levelData.winEndlessScores.size() >= 5) {
        for (int k = 0; k < 5; ++k) winEndlessScores[k] = levelData.winEndlessScores[static_cast<std::size_t>(k)];
    }

    // 13. Star marks; a recording uses round star scores.
    if (levelData.star3 > 0) {
        starRatio1 = static_cast<float>(levelData.star1) / static_cast<float>(levelData.star3);
        starRatio2 = static_cast<float>(levelData.star2) / static_cast<float>(levelData.star3);
    }
    if (framework && framework->isVideoShowMode) applyVideoShowStars();

    // 14. Play-mode views.
    SetActive(scarabView, gamePlayMode == 1);
    SetActive(clockView, gamePlayMode == 2);
    SetActive(timeModeEnd, false);
    SetActive(playModeBanner, false);
    SetActive(p_freeProp, false);

    // 15. A prop the tutorial gives free in this level.
    guidePropIndex = -1;
    if (normal)
        for (int i = 0; i < static_cast<int>(GameData::propUnlockData.size()); ++i) {
            const std::string key = "guidePropId" + std::to_string(i);
            if (engine::PlayerPrefs::GetInt(key, 0) != 2) continue;
            guidePropIndex = i;
            engine::PlayerPrefs::SetInt(key, 3);
            break;
        }

    // 16.
    if (engine::GameObject* residue = hudUi.FindObject("ResidueView")) residue->SetActive(normal && gameMode != 3);

    // 17.
    countIsStart = false;
    if (gamePlayMode == 1 || gamePlayMode == 2) {
        refreshScaradHUD();
        dt_gamePlayMode2Time = static_cast<float>(levelData.gameCountDown);
        showGamePlayMode();
    }

    // 18.
    StartCoroutine(propShowRoutine());

    // 19. Skill buttons, score view and pause button by level kind.
    bool skills = gameMode != 2;
    if (engine::GameObject* score = hudUi.FindObject("ScoreView")) score->SetActive(gameMode != 3);
    if (_currentLevelID == -1) skills = false;
    SetActive(view_skill, kSkillButtonsWork && skills);
    SetActive(b_pause, _currentLevelID != -1);

    // 20. Progress bar, star marks, score 0 (in endless play the first difficulty step).
    if (scoreFill) scoreFill->fillAmount = 0;
    endlessDiff.assign(endless ? GameData::instance().endlessLevelDiffData.size() : 0, false);
    if (hudBound_) placeStarMarks();
    for (auto& star : i_stars) SetActive(star, false);
    scoreShown = shownScore = 0;
    currLevelStar = 0;
    UpdateResidueBallNum(residueBallNum);
    setScores(0);

    // 21.
    applySkins();

    // 22. The result panels register their animation handlers when they are built at the level's end; the skill
    // animations come with the skills.

    // 23. Touches reach the interface once the chain's start run is over.
    graphicRaycasterEnabled = false;
    for (auto* view : {&p_pause, &p_moveBack, &p_bossGuide, &b_bossGuideContinue, &t_bossGuideContinue})
        SetActive(*view, false);

    // 24. The switches show the saved settings without acting on them.
    if (toggle_music) toggle_music->SetIsOn(GameBean::isMusicOn == 1, false);
    if (toggle_sound) toggle_sound->SetIsOn(GameBean::isSoundOn == 1, false);
    isShowRate = false;
    isRebornShow = false;
    isPauseQuit = false;
    curRevivePrice = 0;

    // 25.
    chargeProps();

    // 26.
    if (StreakBannerShown(GameBean::selectGameMode, GameBean::jiangliActivity, GameBean::jiangliLv,
                          levelBean.levelStar))
        showJiangliBanner();
    else
        SetActive(view_jiangli, false);

    // 27.
    initSkill();

    // 28. The free skin a new player tries on level 4.
    if (GameBean::getLevelProgrees() == 3 && _currentLevelID == 3 && engine::PlayerPrefs::GetInt("freeSkin", 0) == 2) {
        engine::PlayerPrefs::SetInt("freeSkin", 3);
        engine::PlayerPrefs::Save();
        if (TipsControl* tips = TipsControl::instance.get())
            tips->showTips("新用户免费体验复古弹珠皮肤", kFreeSkinTipTime);
    }

    // 29.
    StartCoroutine(levelGuideRoutine());

    // Screenshot staging, once the chain is in play: the pause panel, the revive offer (first the video offer, as
    // the desktop without the SDK makes it; and the coin offer, as once the video was offered) and the streak warning
    // in front of a decline.
    PanelStage::Register("pause", this, [this] { StartCoroutine(stageInPlay([this] { showPause(); })); });
    PanelStage::Register("revive", this, [this] { StartCoroutine(stageInPlay([this] { showReborn(); })); });
    PanelStage::Register("reviveCoins", this, [this] {
        StartCoroutine(stageInPlay([this] {
            isRebornShow = true;
            showReborn();
        }));
    });
    PanelStage::Register("streakWarning", this, [this] {
        StartCoroutine(stageInPlay([this] {
            GameBean::jiangliActivity = true;
            GameBean::jiangliLv = std::max(GameBean::jiangliLv, 2);
            showReborn();
            click_cancelMoveBack();
        }));
    });
}

void GameHUDControl::OnDestroy() {
    isGamePause = false;
    GameBean::updateHUD.Remove(reviveHudId_);
    if (instance.get() == this) {
        instance = nullptr;
        LevelLink::Clear();
    }
}

int GameHUDControl::ChapterMusic(int chapter) { return chapter >= 0 && chapter <= 6 ? chapter + 1 : 1; }

// The places are drawn without repeats from the eligible children, so fewer than three eligible ones are all taken
// (drawing until three distinct ones were found would never end).
void GameHUDControl::pickScoreBuffPlaces(engine::Vec3 cannonBase) {
    scoreBuffBallPointList.clear();
    engine::GameObject* group = group_buffPoint.get();
    if (!group) return;
    std::vector<engine::Handle<engine::GameObject>> eligible;
    for (engine::Transform* child : group->transform()->children()) {
        const engine::Vec3 p = child->position();
        if (std::hypot(p.x - cannonBase.x, p.y - cannonBase.y) >= kScoreBuffMinDistance)
            eligible.emplace_back(child->gameObject());
    }
    while (scoreBuffBallPointList.size() < kScoreBuffPlaces && !eligible.empty()) {
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())));
        scoreBuffBallPointList.push_back(eligible[pick]);
        eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void GameHUDControl::applyVideoShowStars() {
    levelData.star1 = 100;
    levelData.star2 = 200;
    levelData.star3 = 300;
    starRatio1 = 1.0f / 3.0f;
    starRatio2 = 2.0f / 3.0f;
}

// The equipped end-hole and cannon skins: the first whose state is 2, else skin 0.
void GameHUDControl::applySkins() {
    auto equipped = [](const std::vector<int>& states) {
        const auto it = std::find(states.begin(), states.end(), 2);
        return it == states.end() ? 0 : static_cast<int>(it - states.begin());
    };
    const int hole = equipped(GameBean::skin_state_d);
    if (hole < static_cast<int>(spx_dongkou_list.size()) && spx_dongkou_list[static_cast<std::size_t>(hole)])
        for (const char* name : {"Finish Base", "Finish Base (1)"})
            if (engine::GameObject* go = engine::GameObject::Find(name))
                if (auto* sr = go->GetComponent<engine::SpriteRenderer>())
                    sr->sprite = spx_dongkou_list[static_cast<std::size_t>(hole)];
    const int cannon = equipped(GameBean::skin_state_p);
    ControlOfPl* shooter = Shooter();
    engine::GameObject* head = shooter ? shooter->Player.get() : nullptr;
    if (!head) return;
    // The skins are the head's children with a skeleton; the marble slots and the aiming line are not.
    int s = 0;
    for (engine::Transform* child : head->transform()->children())
        if (child->gameObject()->GetComponent<engine::SkeletonAnimation>())
            child->gameObject()->SetActive(s++ == cannon);
}

bool GameHUDControl::StreakBannerShown(int selectGameMode, bool eventOn, int streakLevel, int levelStars) {
    return selectGameMode == 0 && eventOn && streakLevel >= 1 && levelStars <= 0;
}

void GameHUDControl::bindStartViews(const engine::UiTree& ui) {
    view_debug = ui.RequireObject("DebugView");
    t_debugLevel = ui.Require<engine::Text>("DebugLevelText");
    view_propShow = ui.RequireObject("PropShowView");
    for (int i = 0; i < 4; ++i) {
        const std::string name = "PropShow" + std::to_string(i);
        propShowList[i] = ui.RequireObject(name);
        ui.Require<engine::Animation>(name);
    }
    p_freeProp = ui.RequireObject("FreePropPanel");
    ui.Require<engine::Animation>("FreePropPanel");
    for (int k = 0; k < 3; ++k) {
        const std::string name = "FreeProp" + std::to_string(k + 3);
        freePropList[k] = ui.RequireObject(name);
        ui.Require<engine::Animation>(name);
    }
    view_jiangli = ui.RequireObject("StreakBanner");
    jiangliBoatGroup = ui.RequireObject("BoatGroup");
    const char* marks[] = {"StreakMarkLeft", "StreakMarkCentre", "StreakMarkRight"};
    for (int k = 0; k < 3; ++k) {
        const std::string boat = "Boat" + std::to_string(k + 1);
        jiangliBoats[k] = ui.RequireObject(boat);
        ui.Require<engine::Animation>(boat);
        jiangliMarks[k] = ui.RequireObject(marks[k]);
    }
    view_skill = ui.RequireObject("SkillButtons");
    b_pause = ui.RequireObject("PauseButton");
    ui.Require<engine::Button>("PauseButton")->onClick.Add([this] { showPause(); });
}

bool GameHUDControl::propShowing() const { return Active(view_propShow); }

engine::Coroutine GameHUDControl::propShowRoutine() {
    isUseProp = std::any_of(prop_select.begin(), prop_select.end(), [](bool b) { return b; });
    co_await engine::WaitForSeconds(kPropShowDelay);
    while (Active(playModeBanner)) co_await engine::NextFrame();
    bool paused = false;
    if (isUseProp) {
        pauseBall();
        paused = true;
        SetActive(view_propShow, true);
        const auto chosen = static_cast<float>(std::count(prop_select.begin(), prop_select.end(), true));
        float x = -kPropCardSpacing * (chosen - 1) / 2;
        for (std::size_t i = 0; i < prop_select.size(); ++i) {
            SetActive(propShowList[i], prop_select[i]);
            if (!prop_select[i] || !propShowList[i]) continue;
            // The chosen cards side by side about the middle.
            if (auto* rt = propShowList[i]->GetComponent<engine::RectTransform>()) rt->anchoredPosition.x = x;
            x += kPropCardSpacing;
            if (auto* anim = propShowList[i]->GetComponent<engine::Animation>()) anim->Play("daoju");
        }
        co_await engine::WaitForSeconds(kPropShowTime);
        for (auto& card : propShowList) SetActive(card, false);
        SetActive(view_propShow, false);
        isUseProp = false;
    }
    while (Active(view_propShow)) co_await engine::NextFrame();
    for (auto& anim : freePropList) SetActive(anim, false);
    if (guidePropIndex >= 3 && guidePropIndex <= 5 && p_freeProp) {
        pauseBall();
        paused = true;
        engine::GameObject* panel = p_freeProp.get();
        panel->SetActive(true);
        auto* anim = panel->GetComponent<engine::Animation>();
        if (anim) anim->Play("UI Show");
        engine::GameObject* skill = freePropList[guidePropIndex - 3].get();
        if (skill) {
            skill->SetActive(true);
            if (auto* pulse = skill->GetComponent<engine::Animation>()) pulse->Play("daoju");
        }
        co_await engine::WaitForSeconds(kFreePropTime);
        if (anim && anim->Play("UI Close"))
            StartCoroutine(MyTools::CloseView(anim, panel, false, SceneName::Game));
        else
            panel->SetActive(false);
    }
    // Only a hold of its own is released: the chain may be held by now for another reason (the clock ran out).
    if (paused) continueBall();
}

void GameHUDControl::showJiangliBanner() {
    engine::GameObject* group = jiangliBoatGroup.get();
    if (!view_jiangli || !group) return;
    view_jiangli->SetActive(true);
    const int lv = std::clamp(GameBean::jiangliLv, 1, 3);
    for (int k = 0; k < 3; ++k) SetActive(jiangliBoats[k], k == lv - 1);
    auto* rt = group->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->anchoredPosition = AnchoredOf(jiangliMarks[0]);
    const engine::Vec2 centre = AnchoredOf(jiangliMarks[1]), right = AnchoredOf(jiangliMarks[2]);
    engine::Handle<engine::GameObject> boat = jiangliBoats[lv - 1];
    engine::Handle<engine::GameObject> view = view_jiangli;
    auto sailOut = [rt, right, view] {
        engine::Tweens::To([rt] { return rt->anchoredPosition; }, [rt](engine::Vec2 v) { rt->anchoredPosition = v; },
                           right, kBoatSail)
            .SetEase(engine::Ease::InQuad)
            .SetTarget(rt->gameObject())
            .OnComplete([view] { SetActive(view, false); });
    };
    engine::Tweens::To([rt] { return rt->anchoredPosition; }, [rt](engine::Vec2 v) { rt->anchoredPosition = v; },
                       centre, kBoatSail)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(group)
        .OnComplete([boat, sailOut] {
            auto* anim = boat ? boat->GetComponent<engine::Animation>() : nullptr;
            if (!anim || !anim->Play("feichu")) {
                sailOut();
                return;
            }
            // Once: the handler leaves the list with the banner's last run.
            auto id = std::make_shared<engine::Event<std::string>::Id>();
            *id = anim->onComplete.Add([anim, id, sailOut](const std::string& clip) {
                if (clip != "feichu") return;
                anim->onComplete.Remove(*id);
                sailOut();
            });
        });
}

engine::Coroutine GameHUDControl::stageInPlay(std::function<void()> open) {
    for (ControlOfPl* shooter = Shooter(); !shooter || shooter->CanThrow.z != 0; shooter = Shooter())
        co_await engine::NextFrame();
    co_await engine::WaitForSeconds(kStageInPlay);
    open();
}

engine::Coroutine GameHUDControl::levelGuideRoutine() {
    while (true) {
        ControlOfPl* shooter = Shooter();
        const MainStart* first = shooter && !shooter->SetOfLines.empty() ? shooter->SetOfLines[0].get() : nullptr;
        // Nothing counts the start marbles down, so "released" is read as the entry run being over.
        if (first && (first->StartBalls <= 0 || first->reg_start)) break;
        co_await engine::WaitForEndOfFrame();
    }
    if (_currentLevelID == 3)
        GuideGameMananger::ShowOnce("showGuide_prop345", 9);
    else if (_currentLevelID == 6)
        GuideGameMananger::ShowOnce("showGuide_nengliangchi", 13);
}

// An advert-free prop and the tutorial's (prop 6 is slot 3) are free; a count never goes below 0.
void GameHUDControl::chargeProps() {
    const int tutorialSelect = guidePropIndex == 6 ? 3 : guidePropIndex;
    Wallet::Change charge;
    for (int i = 0; i < static_cast<int>(prop_select.size()); ++i) {
        const int p = i == 3 ? 6 : i;
        if (p >= static_cast<int>(GameBean::playerProp.size())) continue;
        // A selected prop with none left is taken as free rather than refusing the whole start.
        if (prop_select[static_cast<std::size_t>(i)] && i != adsFreePropID && i != tutorialSelect &&
            Wallet::CanAfford(Balance::Prop, 1, p))
            charge.Spend(Balance::Prop, 1, p);
    }
    adsFreePropID = -1;
    charge.Also(&GameBean::savePlayerData).Apply();
}
