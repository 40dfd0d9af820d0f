#include <algorithm>
#include <cmath>
#include <string>

#include "data/CgContorl.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/HarloManager.h"
#include "data/MyTools.h"
#include "data/TaskProgress.h"
#include "data/Wallet.h"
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
#include "gameplay/level/LevelStart.h"
#include "gameplay/level/ResultPanels.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/MusicName.h"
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

namespace LevelStart {

namespace {

void ApplyVideoShowStars(GameHUDControl& hud);
void ApplySkins(GameHUDControl& hud);
void ShowJiangliBanner(GameHudView& view);
engine::Coroutine PropShowRoutine(GameHUDControl& hud);
engine::Coroutine LevelGuideRoutine(GameHUDControl& hud);
engine::Coroutine StageInPlay(std::function<void()> open);
bool SkillsGuideDue(const GameHUDControl& hud);

}  // namespace

void Run(GameHUDControl& hud) {
    GameHudView& view = *hud.hudView;
    RevivePanel& rv = *hud.revivePanel;
    PausePanel& pause = *hud.pausePanel;
    ControlOfPl* shooter = Shooter();
    const bool normal = GameBean::selectGameMode == 0;
    const bool endless = !normal;

    // 1. Revive coins follow the balance; the views a level starts without.
    hud.reviveHudId_ = GameBean::updateHUD.Add([&rv] { rv.RefreshReviveHUD(); });
    for (auto* v : {&view.p_pig, &view.p_pigGetCoin, &hud.group_buffPoint, &hud.i_light_item, &rv.p_loseRewarde,
                    &view.view_propShow, &view.superBallActivity, &view.shouweiActivity})
        SetActive(*v, false);
    hud.isTopRewardeWin = false;
    hud.isActivitySuperBall = false;
    hud.special_bug_count = 0;

    // 2. The energy meter exists from a level progress on.
    view.openEnergySkill =
        GameBean::getLevelProgrees() >= FrameworkInit::GetRemoteConfigInt("open_collection_energy_level");
    SetActive(view.superSkillView, view.openEnergySkill);
    view.collectionEnergyCount = FrameworkInit::GetRemoteConfigFloat("ball_collection_energy_value");
    view.collectEnergyNum = 0;
    if (view.energyFill) view.energyFill->fillAmount = 0;

    // 3.
    GameBean::showInsterstitialCount -= 1;

    // 4. The bonus engine and the score-buff marble's places.
    hud.currentBonuseCenter = shooter ? shooter->GetComponent<BonuseCenter>() : nullptr;
    const engine::GameObject* base = shooter ? shooter->transPlayerBase.get() : nullptr;
    PickScoreBuffPlaces(hud, base ? base->transform()->position() : engine::Vec3{});

    // 5.
    hud.endBackNum = 0;
    hud.getBuffCoin = 0;
    hud.isShowInterstitial = true;
    hud.isLose = false;
    if (view.scoreText) view.scoreText->text = "0";

    // 6. The upgraded score skill.
    if (GameBean::skill_select_index == 1) {
        hud.Score_OneBall = static_cast<int>(GameBean::getSkillValue(static_cast<float>(hud.Score_OneBall), true));
        hud.Score_Bonuse = static_cast<int>(GameBean::getSkillValue(static_cast<float>(hud.Score_Bonuse), true));
    }

    // 7. A task counts every chosen prop.
    for (bool chosen : hud.prop_select)
        if (chosen) TaskProgress::Raise("6", 1);

    // 8. The result panels are built when the level ends; the debug view shows the level number.
    if (view.t_debugLevel) view.t_debugLevel->text = std::to_string(GameBean::currentLevelID + 1);
    const FrameworkInit* framework = FrameworkInit::instance.get();
    SetActive(view.view_debug, framework && framework->isDebug);

    // 9.
    if (MusicControl* music = MusicControl::Instance())
        music->playMusic(static_cast<MusicName>(ChapterMusic(hud.chapterIndex)));

    // 10. The first level right after the story intro.
    if (GameBean::currentLevelID == 0 && CgContorl::isEventCG) {
        CgContorl::isEventCG = false;
        HarloManager::OnNewPlayerEvent(3);  // "event4"
    }

    // 11.
    hud._currentLevelID = GameBean::currentLevelID;
    HarloManager::OnLevelStart(std::to_string(hud._currentLevelID + 1));
    if (shooter) hud.levelData = shooter->_levelData;

    // 12.
    if (normal) {
        if (hud._currentLevelID >= 0 && hud._currentLevelID < static_cast<int>(GameBean::levelBeanList.size()))
            hud.levelBean = GameBean::levelBeanList[static_cast<std::size_t>(hud._currentLevelID)];
    } else if (hud.levelData.winEndlessScores.size() >= 5) {
        for (int k = 0; k < 5; ++k)
            view.winEndlessScores[k] = hud.levelData.winEndlessScores[static_cast<std::size_t>(k)];
    }

    // 13. Star marks; a recording uses round star scores.
    if (hud.levelData.star3 > 0) {
        view.starRatio1 = static_cast<float>(hud.levelData.star1) / static_cast<float>(hud.levelData.star3);
        view.starRatio2 = static_cast<float>(hud.levelData.star2) / static_cast<float>(hud.levelData.star3);
    }
    if (framework && framework->isVideoShowMode) ApplyVideoShowStars(hud);

    // 14. Play-mode views.
    SetActive(view.scarabView, hud.gamePlayMode == 1);
    SetActive(view.clockView, hud.gamePlayMode == 2);
    SetActive(view.timeModeEnd, false);
    SetActive(view.playModeBanner, false);
    SetActive(view.p_freeProp, false);

    // 15. A prop the tutorial gives free in this level.
    hud.guidePropIndex = -1;
    if (normal)
        for (int i = 0; i < static_cast<int>(GameData::propUnlockData.size()); ++i) {
            const std::string key = "guidePropId" + std::to_string(i);
            if (engine::PlayerPrefs::GetInt(key, 0) != 2) continue;
            hud.guidePropIndex = i;
            engine::PlayerPrefs::SetInt(key, 3);
            break;
        }

    // 16.
    if (engine::GameObject* residue = view.hudUi.FindObject("ResidueView"))
        residue->SetActive(normal && hud.gameMode != 3);

    // 17.
    view.countIsStart = false;
    if (hud.gamePlayMode == 1 || hud.gamePlayMode == 2) {
        view.refreshScaradHUD();
        hud.dt_gamePlayMode2Time = static_cast<float>(hud.levelData.gameCountDown);
        view.showGamePlayMode();
    }

    // 18.
    hud.StartCoroutine(PropShowRoutine(hud));

    // 19. Skill buttons, score view and pause button by level kind.
    if (engine::GameObject* score = view.hudUi.FindObject("ScoreView")) score->SetActive(hud.gameMode != 3);
    SetActive(view.view_skill, SkillButtonsShown(hud.gameMode, hud._currentLevelID));
    SetActive(view.b_pause, hud._currentLevelID != -1);

    // 20. Progress bar, star marks, score 0 (in endless play the first difficulty step).
    if (view.scoreFill) view.scoreFill->fillAmount = 0;
    view.endlessDiff.assign(endless ? GameData::instance().endlessLevelDiffData.size() : 0, false);
    if (view.hudBound()) view.placeStarMarks();
    for (auto& star : view.i_stars) SetActive(star, false);
    view.scoreShown = view.shownScore = 0;
    hud.currLevelStar = 0;
    view.UpdateResidueBallNum(view.residueBallNum);
    view.setScores(0);

    // 21.
    ApplySkins(hud);

    // 22. The skills' use animations end in their effects; the result panels register their animation handlers
    // when they are built at the level's end.
    hud.skillBar->listenUseAnimations();

    // 23. Touches reach the interface once the chain's start run is over.
    hud.graphicRaycasterEnabled = false;
    for (auto* v : {&pause.p_pause, &rv.p_moveBack}) SetActive(*v, false);
    hud.initBossGuide();

    // 24. The switches show the saved settings without acting on them.
    if (pause.toggle_music) pause.toggle_music->SetIsOn(GameBean::isMusicOn == 1, false);
    if (pause.toggle_sound) pause.toggle_sound->SetIsOn(GameBean::isSoundOn == 1, false);
    hud.isShowRate = false;
    rv.isRebornShow = false;
    rv.isPauseQuit = false;
    rv.curRevivePrice = 0;

    // 25.
    ChargeProps();

    // 26.
    if (StreakBannerShown(GameBean::selectGameMode, GameBean::jiangliActivity, GameBean::jiangliLv,
                          hud.levelBean.levelStar))
        ShowJiangliBanner(view);
    else
        SetActive(view.view_jiangli, false);

    // 27.
    hud.initSkill();

    // 28. The free skin a new player tries on level 4.
    if (GameBean::getLevelProgrees() == 3 && hud._currentLevelID == 3 &&
        engine::PlayerPrefs::GetInt("freeSkin", 0) == 2) {
        engine::PlayerPrefs::SetInt("freeSkin", 3);
        engine::PlayerPrefs::Save();
        if (TipsControl* tips = TipsControl::instance.get())
            tips->showTips(engine::Text::keyResolver ? engine::Text::keyResolver("key_freeSkinTry") : "key_freeSkinTry",
                           kFreeSkinTipTime);
    }

    // 29.
    hud.StartCoroutine(LevelGuideRoutine(hud));

    // Screenshot staging, once the chain is in play: the pause panel, the revive offer (first the video offer, as
    // the desktop without the SDK makes it; and the coin offer, as once the video was offered) and the streak warning
    // in front of a decline.
    GameHUDControl* h = &hud;
    PanelStage::Register("pause", h, [h] { h->StartCoroutine(StageInPlay([h] { h->showPause(); })); });
    PanelStage::Register("revive", h, [h] { h->StartCoroutine(StageInPlay([h] { h->showReborn(); })); });
    PanelStage::Register("reviveCoins", h, [h] {
        h->StartCoroutine(StageInPlay([h] {
            h->revivePanel->isRebornShow = true;
            h->showReborn();
        }));
    });
    // The win panel's piggy panels: the introduction, and a three-star gain from 600 coins.
    PanelStage::Register("pigIntro", h, [h] {
        h->StartCoroutine(StageInPlay([h] {
            if (ResultPanels* win = ResultPanels::Show(ResultPanels::Kind::Win, *h, 0)) win->showPig();
        }));
    });
    PanelStage::Register("pigGain", h, [h] {
        h->StartCoroutine(StageInPlay([h] {
            GameBean::pigSaveCurrentGold = 600;
            h->currLevelStar = 3;
            if (ResultPanels* win = ResultPanels::Show(ResultPanels::Kind::Win, *h, 0)) win->showPigGetCoin();
        }));
    });
    // The skill bar's bubbles: each skill's information (as a long press opens it) and the free skill's guide.
    for (int i = 0; i < SkillBar::kSkills; ++i)
        PanelStage::Register("skillInfor" + std::to_string(i + 1), h, [h, i] {
            h->StartCoroutine(StageInPlay([h, i] {
                h->skillBar->selectSkillIndex = i;
                h->showInforTips();
            }));
        });
    PanelStage::Register("skillGuide", h, [h] { h->StartCoroutine(StageInPlay([h] { h->showGuideSkill(0); })); });
    PanelStage::Register("streakWarning", h, [h] {
        h->StartCoroutine(StageInPlay([h] {
            GameBean::jiangliActivity = true;
            GameBean::jiangliLv = std::max(GameBean::jiangliLv, 2);
            h->showReborn();
            h->click_cancelMoveBack();
        }));
    });
}

bool SkillButtonsShown(int gameMode, int levelId) { return gameMode != 2 && levelId != -1; }

int ChapterMusic(int chapter) { return chapter >= 0 && chapter <= 6 ? chapter + 1 : 1; }

// The places are drawn without repeats from the eligible children, so fewer than three eligible ones are all taken
// (drawing until three distinct ones were found would never end).
void PickScoreBuffPlaces(GameHUDControl& hud, engine::Vec3 cannonBase) {
    hud.scoreBuffBallPointList.clear();
    engine::GameObject* group = hud.group_buffPoint.get();
    if (!group) return;
    std::vector<engine::Handle<engine::GameObject>> eligible;
    for (engine::Transform* child : group->transform()->children()) {
        const engine::Vec3 p = child->position();
        if (std::hypot(p.x - cannonBase.x, p.y - cannonBase.y) >= GameHUDControl::kScoreBuffMinDistance)
            eligible.emplace_back(child->gameObject());
    }
    while (hud.scoreBuffBallPointList.size() < GameHUDControl::kScoreBuffPlaces && !eligible.empty()) {
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())));
        hud.scoreBuffBallPointList.push_back(eligible[pick]);
        eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

bool StreakBannerShown(int selectGameMode, bool eventOn, int streakLevel, int levelStars) {
    return selectGameMode == 0 && eventOn && streakLevel >= 1 && levelStars <= 0;
}

// An advert-free prop and the tutorial's (prop 6 is slot 3) are free; a count never goes below 0.
void ChargeProps() {
    const int tutorialSelect = GameHUDControl::guidePropIndex == 6 ? 3 : GameHUDControl::guidePropIndex;
    Wallet::Change charge;
    for (int i = 0; i < static_cast<int>(GameHUDControl::prop_select.size()); ++i) {
        const int p = i == 3 ? 6 : i;
        if (p >= static_cast<int>(GameBean::playerProp.size())) continue;
        // A selected prop with none left is taken as free rather than refusing the whole start.
        if (GameHUDControl::prop_select[static_cast<std::size_t>(i)] && i != GameHUDControl::adsFreePropID &&
            i != tutorialSelect && Wallet::CanAfford(Balance::Prop, 1, p))
            charge.Spend(Balance::Prop, 1, p);
    }
    GameHUDControl::adsFreePropID = -1;
    charge.Also(&GameBean::savePlayerData).Apply();
}

namespace {

void ApplyVideoShowStars(GameHUDControl& hud) {
    GameHudView& view = *hud.hudView;
    hud.levelData.star1 = 100;
    hud.levelData.star2 = 200;
    hud.levelData.star3 = 300;
    view.starRatio1 = 1.0f / 3.0f;
    view.starRatio2 = 2.0f / 3.0f;
}

// The equipped end-hole and cannon skins: the first whose state is 2, else skin 0.
void ApplySkins(GameHUDControl& hud) {
    auto equipped = [](const std::vector<int>& states) {
        const auto it = std::find(states.begin(), states.end(), 2);
        return it == states.end() ? 0 : static_cast<int>(it - states.begin());
    };
    const int hole = equipped(GameBean::skin_state_d);
    if (hole < static_cast<int>(hud.spx_dongkou_list.size()) && hud.spx_dongkou_list[static_cast<std::size_t>(hole)])
        for (const char* name : {"Finish Base", "Finish Base (1)"})
            if (engine::GameObject* go = engine::GameObject::Find(name))
                if (auto* sr = go->GetComponent<engine::SpriteRenderer>())
                    sr->sprite = hud.spx_dongkou_list[static_cast<std::size_t>(hole)];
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

engine::Coroutine PropShowRoutine(GameHUDControl& hud) {
    GameHudView& view = *hud.hudView;
    hud.isUseProp = std::any_of(hud.prop_select.begin(), hud.prop_select.end(), [](bool b) { return b; });
    co_await engine::WaitForSeconds(kPropShowDelay);
    while (Active(view.playModeBanner)) co_await engine::NextFrame();
    bool paused = false;
    if (hud.isUseProp) {
        hud.pauseBall();
        paused = true;
        SetActive(view.view_propShow, true);
        const auto chosen = static_cast<float>(std::count(hud.prop_select.begin(), hud.prop_select.end(), true));
        float x = -kPropCardSpacing * (chosen - 1) / 2;
        for (std::size_t i = 0; i < hud.prop_select.size(); ++i) {
            SetActive(view.propShowList[i], hud.prop_select[i]);
            if (!hud.prop_select[i] || !view.propShowList[i]) continue;
            // The chosen cards side by side about the middle.
            if (auto* rt = view.propShowList[i]->GetComponent<engine::RectTransform>()) rt->anchoredPosition.x = x;
            x += kPropCardSpacing;
            if (auto* anim = view.propShowList[i]->GetComponent<engine::Animation>()) anim->Play("daoju");
        }
        co_await engine::WaitForSeconds(kPropShowTime);
        for (auto& card : view.propShowList) SetActive(card, false);
        SetActive(view.view_propShow, false);
        hud.isUseProp = false;
    }
    while (Active(view.view_propShow)) co_await engine::NextFrame();
    for (auto& anim : view.freePropList) SetActive(anim, false);
    if (hud.guidePropIndex >= 3 && hud.guidePropIndex <= 5 && view.p_freeProp) {
        hud.pauseBall();
        paused = true;
        engine::GameObject* panel = view.p_freeProp.get();
        panel->SetActive(true);
        auto* anim = panel->GetComponent<engine::Animation>();
        if (anim) anim->Play("UI Show");
        engine::GameObject* skill = view.freePropList[hud.guidePropIndex - 3].get();
        if (skill) {
            skill->SetActive(true);
            if (auto* pulse = skill->GetComponent<engine::Animation>()) pulse->Play("daoju");
        }
        co_await engine::WaitForSeconds(kFreePropTime);
        if (anim && anim->Play("UI Close"))
            hud.StartCoroutine(MyTools::CloseView(anim, panel, false, SceneName::Game));
        else
            panel->SetActive(false);
        // The free skill's button says where to use it.
        hud.showGuideSkill(hud.guidePropIndex - SkillBar::kFirstProp);
    }
    // Only a hold of its own is released: the chain may be held by now for another reason (the clock ran out).
    if (paused) hud.continueBall();
}

void ShowJiangliBanner(GameHudView& view) {
    engine::GameObject* group = view.jiangliBoatGroup.get();
    if (!view.view_jiangli || !group) return;
    view.view_jiangli->SetActive(true);
    const int lv = std::clamp(GameBean::jiangliLv, 1, 3);
    for (int k = 0; k < 3; ++k) SetActive(view.jiangliBoats[k], k == lv - 1);
    auto* rt = group->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->anchoredPosition = AnchoredOf(view.jiangliMarks[0]);
    const engine::Vec2 centre = AnchoredOf(view.jiangliMarks[1]), right = AnchoredOf(view.jiangliMarks[2]);
    engine::Handle<engine::GameObject> boat = view.jiangliBoats[lv - 1];
    engine::Handle<engine::GameObject> banner = view.view_jiangli;
    auto sailOut = [rt, right, banner] {
        engine::Tweens::To([rt] { return rt->anchoredPosition; }, [rt](engine::Vec2 v) { rt->anchoredPosition = v; },
                           right, kBoatSail)
            .SetEase(engine::Ease::InQuad)
            .SetTarget(rt->gameObject())
            .OnComplete([banner] { SetActive(banner, false); });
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

engine::Coroutine StageInPlay(std::function<void()> open) {
    for (ControlOfPl* shooter = Shooter(); !shooter || shooter->CanThrow.z != 0; shooter = Shooter())
        co_await engine::NextFrame();
    co_await engine::WaitForSeconds(kStageInPlay);
    open();
}

// The skills are explained in the first level played with the buttons shown once the first skill is unlocked.
bool SkillsGuideDue(const GameHUDControl& hud) {
    const auto first = static_cast<std::size_t>(SkillBar::kFirstProp);
    return Active(hud.hudView->view_skill) && GameBean::getLevelProgrees() >= GameData::propUnlockData[first];
}

engine::Coroutine LevelGuideRoutine(GameHUDControl& hud) {
    while (true) {
        ControlOfPl* shooter = Shooter();
        const MainStart* first = shooter && !shooter->SetOfLines.empty() ? shooter->SetOfLines[0].get() : nullptr;
        // Nothing counts the start marbles down, so "released" is read as the entry run being over.
        if (first && (first->StartBalls <= 0 || first->reg_start)) break;
        co_await engine::WaitForEndOfFrame();
    }
    if (hud._currentLevelID == 6) {
        GuideGameMananger::ShowOnce("showGuide_nengliangchi", 13);
        while (GuideGameMananger::Showing()) co_await engine::NextFrame();
    }
    if (SkillsGuideDue(hud)) GuideGameMananger::ShowOnce("showGuide_prop345", 9);
}

}  // namespace

}  // namespace LevelStart
