/*
 * Shows a level's score, clock, scarab count and energy meter during play and passes their
 * milestones on to the level. BindHUD comes first and looks up the widgets; hudBound_ tells the
 * other methods whether that worked. setScores moves the bar, awards stars and, in endless play,
 * hands a new difficulty row to the chains. In the scarab and clock modes showGamePlayMode opens a
 * banner, whose closing starts the countdown in clock mode, and the countdown's end leads to a win
 * or a loss. Energy flights fill the meter, and a full meter arms the super bomb. Mode, clock and
 * scarab count are shared through GameHUDControl, while stars and difficulty are kept on level().
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/TaskProgress.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GameHudView.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

namespace {

// An empty handle counts as inactive, and so does an object that is switched on under a hidden
// parent.
bool Active(const engine::Handle<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// Null when there is no main camera or it carries no ControlOfPl, so callers have to test the
// result.
ControlOfPl* Shooter() {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    return cam ? cam->GetComponent<ControlOfPl>() : nullptr;
}

// Calls fn on the chains in the order of SetOfLines. Empty handles are skipped, and without a
// shooter nothing runs.
template <class Fn>
void ForEachChain(Fn fn) {
    if (ControlOfPl* shooter = Shooter())
        for (auto& line : shooter->SetOfLines)
            if (MainStart* ms = line.get()) fn(*ms);
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// Flight times in seconds: energy to the meter, then the combo orb from the meter to the cannon.
constexpr float kEnergyFlight = 1.0f;
constexpr float kComboFlight = 0.5f;

}  // namespace

// Returns true only when each required widget was found. A failure is logged and leaves hudBound_
// false, so the level can run on without a HUD.
bool GameHudView::BindHUD(const engine::UiTree& ui) {
    hudBound_ = false;
    if (!ui.ok()) {
        engine::Log::Error("GameHUDControl: " + ui.error());
        return false;
    }
    // A missing widget is reported by a UiBindingError, also from bindStartViews, so a single
    // handler covers the whole lookup.
    try {
        for (int k = 0; k < 5; ++k) {
            i_stars[k] = ui.RequireObject("i_star" + std::to_string(k + 1));
            starMarks[k] = ui.RequireObject("Mark" + std::to_string(k + 1));
        }
        scoreFill = ui.Require<engine::Image>("ScoreFill");
        scoreText = ui.Require<engine::Text>("ScoreText");
        residueText = ui.Require<engine::Text>("ResidueText");
        scarabText = ui.Require<engine::Text>("ScarabText");
        clockText = ui.Require<engine::Text>("ClockText");
        modeScarabText = ui.Require<engine::Text>("ModeScarabText");
        modeClockText = ui.Require<engine::Text>("ModeClockText");
        modeTitle = ui.Require<engine::Text>("ModeTitle");
        energyFill = ui.Require<engine::Image>("EnergyFill");
        scarabView = ui.RequireObject("ScarabView");
        clockView = ui.RequireObject("ClockView");
        superSkillView = ui.RequireObject("EnergyView");
        superBallActivity = ui.RequireObject("SuperBallIcon");
        shouweiActivity = ui.RequireObject("ShouweiActivity");
        playModeBanner = ui.RequireObject("PlayModeBanner");
        timeModeEnd = ui.RequireObject("TimeUpView");
        modeScarab = ui.RequireObject("ModeScarab");
        // The result is dropped on purpose: the call only makes binding fail here if the banner
        // has no animation.
        ui.Require<engine::Animation>("PlayModeBanner");
        ui.Require<engine::Animation>("TimeUpView");
        bindStartViews(ui);
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("GameHUDControl: ") + e.what());
        // Lookups before the failing one have already filled some of these. They are cleared
        // because setScores, refreshTimeHUD and others use a widget whenever its pointer is set.
        scoreFill = energyFill = nullptr;
        scoreText = residueText = scarabText = clockText = modeScarabText = modeClockText = modeTitle = nullptr;
        return false;
    }
    // Field pictures the interface kit does not carry: a marble and the scarab.
    for (auto [widget, sprite] : {std::pair{"ResidueIcon", "ball_0_0"}, std::pair{"ScarabIcon", "ball_scarab"},
                                  std::pair{"ModeScarabIcon", "ball_scarab"}}) {
        auto* icon = ui.Find<engine::Image>(widget);
        // A missing icon or sprite is not an error here; the widget keeps the look it has in the
        // layout.
        if (!icon || !engine::Sprites::Has(sprite)) continue;
        icon->sprite = engine::Sprites::Get(sprite);
        icon->color = engine::Color::white();
    }
    // Set last, after all lookups have succeeded, so that a half-bound tree is never taken for a
    // working HUD.
    hudUi = ui;
    hudBound_ = true;
    return true;
}

// Places each mark at its star's share of the bar width. The shares use the same full score as the
// fill in setScores, so the bar reaches a mark just as its star is earned.
void GameHudView::placeStarMarks() {
    auto* area = hudUi.FindObject("Marks");
    const float width = area ? area->GetComponent<engine::RectTransform>()->rect().w : 0;
    auto place = [&](int k, float ratio) {
        // The clamp keeps a mark on the bar even if its score lies above the last one. A width of
        // 400 and a ratio of 0.25 give x = 100.
        if (engine::GameObject* m = starMarks[k].get())
            m->GetComponent<engine::RectTransform>()->anchoredPosition.x = width * std::clamp(ratio, 0.0f, 1.0f);
    };
    const bool endless = GameBean::selectGameMode == 1;
    // Marks 3 and 4 belong to endless play, which has five stars instead of three.
    for (int k = 3; k < 5; ++k) SetActive(starMarks[k], endless);
    if (endless) {
        // The fifth score is the full bar. Taking at least 1 avoids a division by zero when the
        // scores are not filled in.
        for (int k = 0; k < 5; ++k)
            place(k, static_cast<float>(winEndlessScores[k]) / static_cast<float>(std::max(winEndlessScores[4], 1)));
    } else {
        place(0, starRatio1);
        place(1, starRatio2);
        place(2, 1);
    }
}

// Takes the new total, not an increment. shownScore holds this target at once, while scoreShown is
// the number on screen that counts up to it.
void GameHudView::setScores(int scores) {
    shownScore = scores;
    // The running fill is stopped first, as two tweens would otherwise write the same fillAmount.
    barTween_.Kill();
    const bool endless = GameBean::selectGameMode == 1;
    const int marks = endless ? 5 : 3;
    auto starScore = [&](int k) {
        if (endless) return winEndlessScores[k];
        return k == 0 ? level().levelData.star1 : k == 1 ? level().levelData.star2 : level().levelData.star3;
    };
    // The last star's score fills the bar, and at least 1 is used so the division holds. With
    // stars at 100, 200 and 300, a score of 250 fills about 0.83 of the bar.
    const float full = static_cast<float>(std::max(starScore(marks - 1), 1));
    if (scoreFill) barTween_ = engine::DoFillAmount(scoreFill, std::min(static_cast<float>(scores) / full, 1.0f), 0.3f);
    for (int k = 0; k < marks; ++k) {
        engine::GameObject* star = i_stars[k].get();
        // With a HUD the star object's own state tells whether the star is still to be earned;
        // without one currLevelStar does, so stars are counted even when nothing can be drawn.
        const bool hidden = hudBound_ ? star && !star->activeSelf() : level().currLevelStar < k + 1;
        if (hidden && scores >= starScore(k)) {
            if (star) star->SetActive(true);
            // k rises, so the last star reached in this call stands. With stars at 100, 200 and
            // 300, a jump from 0 to 250 lights two stars and leaves 2 here.
            level().currLevelStar = k + 1;
        }
    }
    if (endless) {
        const auto& steps = GameData::instance().endlessLevelDiffData;
        for (std::size_t i = 0; i < steps.size() && i < endlessDiff.size(); ++i) {
            // endlessDiff marks the steps already applied, so each one takes effect once.
            if (endlessDiff[i] || steps[i].score > scores) continue;
            endlessDiff[i] = true;
            setBallColorDiff(static_cast<int>(i));
            // At most one step is applied per call. With steps at 0, 500 and 1000, a jump from 0
            // to 1200 applies the 500 step now and the 1000 step on the next call.
            break;
        }
    }
    scoreTween_.Kill();
    if (!scoreText) {
        // Without a text there is nothing to count up, so the shown number jumps to the target.
        scoreShown = scores;
        return;
    }
    // The tween may outlive this view, so its callbacks go through a handle and do nothing once
    // the view is gone.
    engine::Handle<GameHudView> self = this;
    scoreTween_ = engine::Tweens::ToInt([self] { return self ? self->scoreShown : 0; },
                                        [self](int v) {
                                            if (!self || !self->scoreText) return;
                                            self->scoreShown = v;
                                            self->scoreText->text = std::to_string(v);
                                        },
                                        scores, 0.3f)
                      .SetEase(engine::Ease::OutExpo)
                      .SetTarget(this);
}

// Applies one row of the endless difficulty table to the chains already on the track, the special
// marbles and the bonus engine. An index outside the table changes none of these.
void GameHudView::setBallColorDiff(int diff) {
    level().endlessDiffLv = diff;
    const auto& steps = GameData::instance().endlessLevelDiffData;
    if (diff < 0 || diff >= static_cast<int>(steps.size())) return;
    const EndlessLevelDifficultyData& row = steps[static_cast<std::size_t>(diff)];
    float speed = row.baseSpeed;
    // The upgraded speed skill adjusts the row's speed before it is copied, so each chain gets the
    // same adjusted value.
    if (GameBean::skill_select_index == 2) speed = GameBean::getSkillValue(speed, false);
    int index = 0;
    ForEachChain([&](MainStart& ms) {
        ms.continueSameBallPer = row.continueSameBallPer;
        ms.BaseSpeed = speed;
        // Both speeds are written, so the saved base speed matches the new row and not the one
        // before it.
        ms.saveBaseSpeed = speed;
        // The first live chain takes colour list 1 and any further chain takes list 2. The index
        // counts live chains only, as ForEachChain skips empty handles.
        ms.SetOfColorNum = index == 0 ? row.levelColorList1 : row.levelColorList2;
        ms.fastPushStartPer = row.fastPushStartPer;
        ms.fastPushEndPer = row.fastPushEndPer;
        ms.fastPushSpeed = row.fastPushSpeed;
        ++index;
    });
    // A special marble is on only if its row gives a range of exactly two values; an empty range
    // turns it off again for this step.
    GameHUDControl::isHasIceBall = row.iceBallRange.size() == 2;
    GameHUDControl::isHasCirrusBall = row.cirrusBallRange.size() == 2;
    GameHUDControl::isHasKissBall = row.kissBallRange.size() == 2;
    // An empty list in the row keeps the percentages of the earlier step.
    if (!row.iceBallLvPercent.empty()) level().iceBallLvPercent = row.iceBallLvPercent;
    if (!row.cirrusBallLvPercent.empty()) level().cirrusBallLvPercent = row.cirrusBallLvPercent;
    if (ControlOfPl* shooter = Shooter()) {
        // Runs after the loop above, when the chains already hold the colours of the new row.
        shooter->resetBallColorNum();
        if (auto* bonus = shooter->GetComponent<BonuseCenter>())
            bonus->setEndlessBonuseState(row.bonuseSpawnTime, row.bonuseRandomOdds);
    }
}

// Counts down what is still to be collected: with a maximum of 10 and 3 collected it shows 7.
void GameHudView::refreshScaradHUD() {
    if (scarabText)
        scarabText->text = std::to_string(GameHUDControl::special_bug_count_max - GameHUDControl::special_bug_count);
}

// Rounds to whole seconds and shows nothing below zero: 89.6 becomes 90 and reads 01:30, and -2
// reads 00:00. Minutes are not split into hours, so 3600 reads 60:00.
std::string GameHudView::ClockText(float seconds) {
    const int total = std::max(0, static_cast<int>(std::lround(seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", total / 60, total % 60);
    return buf;
}

void GameHudView::refreshTimeHUD() {
    const std::string t = ClockText(GameHUDControl::dt_gamePlayMode2Time);
    if (clockText) clockText->text = t;
    if (modeClockText) modeClockText->text = t;
}

// Opens the banner for the scarab or clock mode. The part after the hudBound_ block runs without a
// HUD too, because the countdown starts only when this sequence reaches closeGamePlayMode.
void GameHudView::showGamePlayMode() {
    if (hudBound_) {
        playModeBanner->SetActive(true);
        modeTitle->SetKey(GameHUDControl::gamePlayMode == 1 ? "hud_mode_scarab" : "hud_mode_time");
        modeScarab->SetActive(GameHUDControl::gamePlayMode == 1);
        modeScarabText->text = "X" + std::to_string(GameHUDControl::special_bug_count_max);
        modeClockText->gameObject()->SetActive(GameHUDControl::gamePlayMode == 2);
        if (auto* anim = playModeBanner->GetComponent<engine::Animation>()) anim->Play("UI Show");
    }
    refreshTimeHUD();
    level().StartCoroutine(playModeRoutine());
}

engine::Coroutine GameHudView::playModeRoutine() {
    co_await engine::WaitForSeconds(2.0f);
    closeGamePlayMode();
}

// The banner hides 0.2 seconds after its closing animation starts, or at once if that cannot play.
// The countdown and the guide do not wait for it.
void GameHudView::closeGamePlayMode() {
    if (engine::GameObject* banner = playModeBanner.get()) {
        auto* anim = banner->GetComponent<engine::Animation>();
        if (anim && anim->Play("UI Close")) {
            engine::Handle<engine::GameObject> b = banner;
            engine::Tweens::DelayedCall(0.2f, [b] {
                if (b) b->SetActive(false);
            }).SetTarget(this);
        } else {
            banner->SetActive(false);
        }
    }
    StartCountDown();
    // The first level of each kind explains it once.
    if (GameHUDControl::gamePlayMode == 1)
        GuideGameMananger::ShowOnce("showGuide_scarab", 14);
    else if (GameHUDControl::gamePlayMode == 2)
        GuideGameMananger::ShowOnce("showGuide_time", 16);
}

void GameHudView::StartCountDown() {
    // Only the clock mode counts down, and only one routine may run: a second one would take off
    // two seconds per second.
    if (countIsStart || GameHUDControl::gamePlayMode != 2) return;
    countIsStart = true;
    level().StartCoroutine(countDownRoutine());
}

// The first second comes off at once; paused seconds are waited out without counting.
engine::Coroutine GameHudView::countDownRoutine() {
    while (true) {
        // Tested before the subtraction, so the full time is played although the first second
        // comes off at once. From 3 the clock shows 2, 1 and 0 at seconds 0, 1 and 2, and the
        // level ends at second 3.
        if (GameHUDControl::dt_gamePlayMode2Time <= 0) {
            // The chains are held before the view opens, so they do not move on while the time-up
            // message shows.
            level().pauseBall();
            showTimeModeEnd();
            co_return;
        }
        if (!GameHUDControl::isGamePause) {
            GameHUDControl::dt_gamePlayMode2Time -= 1;
            refreshTimeHUD();
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

void GameHudView::showTimeModeEnd() {
    if (engine::GameObject* view = timeModeEnd.get()) {
        view->SetActive(true);
        if (auto* anim = view->GetComponent<engine::Animation>()) anim->Play("UI Show");
    }
    level().StartCoroutine(timeModeEndRoutine());
}

engine::Coroutine GameHudView::timeModeEndRoutine() {
    co_await engine::WaitForSeconds(1.5f);
    closeTimeModeEnd();
}

// Ends a level whose time ran out: one star or more is a win, none is a loss. The result is called
// even when the view or its animation is missing, otherwise the level would stay held by
// pauseBall.
void GameHudView::closeTimeModeEnd() {
    engine::Handle<GameHudView> self = this;
    auto finish = [self] {
        GameHudView* hud = self.get();
        if (!hud) return;
        if (engine::GameObject* view = hud->timeModeEnd.get()) view->SetActive(false);
        if (hud->level().currLevelStar >= 1)
            hud->level().showWin();
        else
            hud->level().showLose();
    };
    engine::GameObject* view = timeModeEnd.get();
    auto* anim = view ? view->GetComponent<engine::Animation>() : nullptr;
    if (anim && anim->Play("UI Close"))
        engine::Tweens::DelayedCall(0.2f, finish).SetTarget(this);
    else
        finish();
}

// Fades the icon out over half a second and then hides it; an object without an image is hidden at
// once.
void GameHudView::fadeOutIcon(engine::GameObject* icon) {
    if (!icon) return;
    auto* image = icon->GetComponent<engine::Image>();
    if (!image) {
        icon->SetActive(false);
        return;
    }
    engine::Handle<engine::GameObject> h = icon;
    engine::DoFade(image, 0, 0.5f).OnComplete([h, image] {
        if (!h) return;
        h->SetActive(false);
        // The opacity is restored once the icon is hidden, so the next SetActive(true) shows it
        // fully instead of invisible.
        image->color.a = 1;
    });
}

void GameHudView::resetShouweiState() { fadeOutIcon(shouweiActivity.get()); }

// Interface point (canvas units from the lower left) of a world position.
engine::Vec2 GameHudView::canvasPoint(engine::Vec3 world) const {
    engine::Camera* cam = engine::Camera::main();
    auto* canvas = hudUi.root() ? hudUi.root()->GetComponent<engine::Canvas>() : nullptr;
    // Without a camera or canvas the result is the lower left corner.
    if (!cam || !canvas) return {};
    const engine::Vec3 s = cam->WorldToScreenPoint(world);
    const float scale = std::max(canvas->scaleFactor(), 1e-3f);
    // Screen y runs down from the top and canvas y runs up from the bottom, hence the subtraction.
    // On a screen 1080 pixels high with scale 2, the screen point (960, 300) becomes (480, 390).
    return {s.x / scale, (static_cast<float>(cam->pixelHeight()) - s.y) / scale};
}

// Flies a scarab icon from the end hole to the counter and updates the number when it lands.
void GameHudView::createScarabCollectionEff() {
    if (MusicControl* music = MusicControl::Instance()) music->playSound(SoundName::collectionBug);
    engine::GameObject* hole = engine::GameObject::Find("Finish Base");
    engine::GameObject* counter = scarabView.get();
    // Without a start, a goal or a canvas there is no flight, so the counter is updated right
    // away.
    if (!hole || !counter || !hudUi.root()) {
        if (MusicControl* music = MusicControl::Instance()) music->playSound(SoundName::sfx_scarabFly);
        refreshScaradHUD();
        return;
    }
    // Under the rest of the interface: the first child of its root.
    engine::GameObject* eff = engine::GameObject::Create("eff_scarabCollection", hudUi.root()->transform());
    eff->transform()->SetSiblingIndex(0);
    auto* rt = eff->AddComponent<engine::RectTransform>();
    // Anchored to the lower left corner so that anchoredPosition uses the same origin as
    // canvasPoint.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {48, 48};
    rt->anchoredPosition = canvasPoint(hole->transform()->position());
    auto* image = eff->AddComponent<engine::Image>();
    image->sprite =
        engine::Sprites::Has(MarbleArt::kScarabName) ? engine::Sprites::Get(MarbleArt::kScarabName) : nullptr;
    // The flying icon must not catch touches meant for the buttons beneath it.
    image->raycastTarget = false;
    if (MusicControl* music = MusicControl::Instance()) music->playSound(SoundName::sfx_scarabFly);
    const auto* counterRt = counter->GetComponent<engine::RectTransform>();
    // The flight ends at the counter's centre, its lower left corner plus half its size: (100, 40)
    // with size (80, 60) gives (140, 70).
    const engine::Vec2 to = counterRt ? counterRt->offsetMin() + counterRt->sizeDelta * 0.5f : engine::Vec2{};
    engine::Handle<GameHudView> self = this;
    engine::Handle<engine::GameObject> e = eff;
    // The "kefeizou" beat: the scarab lifts off, then flies.
    engine::Tweens::DelayedCall(kScarabLift, [self, e, rt, to] {
        // The icon can be destroyed during the lift, and then rt must not be used.
        if (!e) return;
        engine::Tweens::To([rt] { return rt->anchoredPosition; }, [rt](engine::Vec2 v) { rt->anchoredPosition = v; },
                           to, kScarabFlight)
            .SetEase(engine::Ease::InQuad)
            .SetTarget(e.get())
            .OnComplete([self, e] {
                if (GameHudView* hud = self.get()) hud->refreshScaradHUD();
                if (e) engine::GameObject::Destroy(e.get());
            });
    }).SetTarget(eff);
}

// Sends one energy icon from a world position to the meter. The energy is added on arrival, not at
// the call.
void GameHudView::createCollectionEnergyEff(engine::Vec3 target) {
    if (!openEnergySkill) return;
    engine::GameObject* view = superSkillView.get();
    if (!view || !hudUi.root()) {
        // Without a meter to fly to, the energy still counts, only without the flight.
        collectEnergyArrived();
        return;
    }
    engine::GameObject* particle = engine::GameObject::Create("eff_collectionEnergy", hudUi.root()->transform());
    auto* rt = particle->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {30, 30};
    rt->anchoredPosition = canvasPoint(target);
    auto* image = particle->AddComponent<engine::Image>();
    image->sprite = engine::Sprites::Get("icon_energy");
    image->raycastTarget = false;
    // armSuperBall starts the orb from this same offset; change both together, or the orb will not
    // leave from where the energy lands.
    const engine::Vec2 to = view->GetComponent<engine::RectTransform>()->offsetMin() + engine::Vec2{34, 34};
    engine::Handle<GameHudView> self = this;
    engine::Handle<engine::GameObject> p = particle;
    engine::Tweens::To([rt] { return rt->anchoredPosition; }, [rt](engine::Vec2 v) { rt->anchoredPosition = v; }, to,
                       kEnergyFlight)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(particle)
        .OnComplete([self, p] {
            if (GameHudView* hud = self.get()) hud->collectEnergyArrived();
            if (p) engine::GameObject::Destroy(p.get());
        });
}

// Adds one portion of energy and, when the meter is full, raises the task, empties the meter and
// arms the super bomb.
void GameHudView::collectEnergyArrived() {
    Sound(SoundName::collectionEnergy);
    collectEnergyNum += collectionEnergyCount;
    energyTween_.Kill();
    if (energyFill)
        energyTween_ = engine::DoFillAmount(energyFill, std::min(collectEnergyNum / collectionEnergyMax, 1.0f), 0.2f);
    if (collectEnergyNum < collectionEnergyMax) return;
    // The surplus is dropped. With a maximum of 100 and portions of 30, the fourth arrival makes
    // 120 and the meter starts again from 0, not from 20.
    collectEnergyNum = 0;
    TaskProgress::Raise("5", 1);
    // The rise started above would otherwise pull against the emptying of the bar.
    energyTween_.Kill();
    if (energyFill) energyTween_ = engine::DoFillAmount(energyFill, 0, 0.1f);
    armSuperBall();
}

// The combo orb flies from the meter to the cannon; on arrival the super bomb is armed and the chains hold still.
void GameHudView::armSuperBall() {
    engine::Handle<GameHudView> self = this;
    // Shared by the landing of the orb and by the case without a flight, so the bomb is armed
    // either way. The orb may be null, and if the view is gone the orb is only hidden.
    auto arrive = [self](engine::GameObject* orb) {
        GameHudView* hud = self.get();
        if (orb) orb->SetActive(false);
        if (!hud) return;
        GameHUDControl::isActivitySuperBall = true;
        SetActive(hud->superBallActivity, true);
        ForEachChain([](MainStart& ms) { ms.debug_isStopBall = true; });
        if (ControlOfPl* shooter = Shooter())
            if (auto* bonus = shooter->GetComponent<BonuseCenter>()) bonus->energySuperBomb();
    };
    ControlOfPl* shooter = Shooter();
    engine::GameObject* orb = level().eff_combo ? engine::Engine::get().Instantiate(level().eff_combo) : nullptr;
    engine::Camera* cam = engine::Camera::main();
    engine::GameObject* view = superSkillView.get();
    // If anything the flight needs is missing, the bomb is armed at once.
    if (!orb || !shooter || !cam || !view) {
        arrive(orb);
        return;
    }
    auto* canvas = hudUi.root()->GetComponent<engine::Canvas>();
    const engine::Vec2 at = view->GetComponent<engine::RectTransform>()->offsetMin() + engine::Vec2{34, 34};
    const float scale = canvas ? canvas->scaleFactor() : 1;
    // The reverse of canvasPoint: scale up to pixels, then flip y. On a screen 1080 pixels high
    // with scale 2, the canvas point (480, 390) gives the screen point (960, 300).
    engine::Vec3 from =
        cam->ScreenToWorldPoint({at.x * scale, static_cast<float>(cam->pixelHeight()) - at.y * scale, 0});
    // The camera's depth is dropped so that the orb starts at z = 0.
    from.z = 0;
    orb->transform()->setPosition(from);
    orb->SetActive(true);
    engine::Vec3 base = shooter->Player ? shooter->Player->transform()->position() : engine::Vec3{};
    engine::Handle<engine::GameObject> o = orb;
    engine::DoMove(orb->transform(), base, kComboFlight).OnComplete([arrive, o] { arrive(o.get()); });
}

// Called by BindHUD inside its try block, so a missing widget here fails the whole binding.
void GameHudView::bindStartViews(const engine::UiTree& ui) {
    view_debug = ui.RequireObject("DebugView");
    t_debugLevel = ui.Require<engine::Text>("DebugLevelText");
    view_propShow = ui.RequireObject("PropShowView");
    for (int i = 0; i < 4; ++i) {
        const std::string name = "PropShow" + std::to_string(i);
        propShowList[i] = ui.RequireObject(name);
        // Only checks that the card has an animation; the result is not kept.
        ui.Require<engine::Animation>(name);
    }
    p_freeProp = ui.RequireObject("FreePropPanel");
    ui.Require<engine::Animation>("FreePropPanel");
    for (int k = 0; k < 3; ++k) {
        // Slots 0 to 2 hold the props numbered 3 to 5, so k = 0 looks up FreeProp3.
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
    ui.Require<engine::Button>("PauseButton")->onClick.Add([this] { level().showPause(); });
}

bool GameHudView::propShowing() const { return Active(view_propShow); }

void GameHudView::UpdateResidueBallNum(int num) {
    // Stored before the text is tested, so the count stays right without a HUD.
    residueBallNum = num;
    if (!residueText) return;
    // Without a key resolver the raw key is shown as the label.
    const std::string left = engine::Text::keyResolver ? engine::Text::keyResolver("key_residue") : "key_residue";
    // The clock mode shows an endless supply. Elsewhere a negative count reads 0, though
    // residueBallNum keeps the value it was given.
    residueText->text = left + (GameHUDControl::gamePlayMode == 2 ? "∞" : std::to_string(std::max(num, 0)));
}

void GameHudView::showShouweiActivity() {
    if (shouweiActivity) shouweiActivity->SetActive(true);
}

// Only the icon goes; the flag and the hold on the chains set in armSuperBall are not touched
// here.
void GameHudView::endSuperBall() { fadeOutIcon(superBallActivity.get()); }
