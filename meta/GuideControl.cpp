/*
 * Runs the tutorial overlay as a state machine on GuideManange::guideIndex. Bind finds the widgets
 * and registers the step callbacks; nextStep and backStep then stop the running coroutines, clean
 * up the old step, store the new index and hand it to runStep. Steps 1 and 2 show lesson pictures,
 * step 3 watches the level from hiding, and the prop lessons borrow the information screen's prop
 * row, which putBack must return. Finishing, leaving the level and skipping all pass through
 * endStep, which marks the tutorial finished.
 */
#include "meta/GuideControl.h"

#include <string>

#include "data/GameBean.h"
#include "data/GuideManange.h"
#include "data/LoadScene.h"
#include "data/Wallet.h"
#include "economy/TipsControl.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/LevelInforControl.h"
#include "meta/SelectPropControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/EventPenetrate.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("GuideControl", &GuideControl::ResetForTests);

engine::Handle<GuideControl> GuideControl::instance;
bool GuideControl::isGetGuideRewarde = false;
bool GuideControl::isSkip = false;

namespace {

constexpr float kFingerNudge = 14;
constexpr float kFingerNudgeSeconds = 0.45f;
// The finger's tip sits at its top-left corner: the picture is placed below and right of the point.
const engine::Vec2 kFingerOffset{26, -34};

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

int Step() { return GuideManange::guideIndex; }

}  // namespace

void GuideControl::ResetForTests() {
    instance = nullptr;
    isGetGuideRewarde = false;
    isSkip = false;
}

engine::Prefab GuideControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<GuideControl>("GuideControl", kFile, parent)->gameObject();
    };
}

void GuideControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    view = ui.root();
    if (auto* canvas = view ? view->GetComponent<engine::Canvas>() : nullptr) canvas->sortingOrder = kSortingOrder;
    t_talk = ui.Require<engine::Text>("t_talk");
    talkBack = ui.Require<engine::RectTransform>("talk");
    obj_finger = ui.RequireObject("obj_finger");
    b_back = ui.RequireObject("b_back");
    b_skip = ui.RequireObject("b_skip");
    view_1 = ui.RequireObject("view_1");
    view_2 = ui.RequireObject("view_2");
    b_lesson1 = ui.RequireObject("b_lesson1");
    b_lesson2 = ui.RequireObject("b_lesson2");
    lessonSpots = {ui.RequireObject("view_1/chain/finger_at"), ui.RequireObject("view_2/loaded/finger_at")};
    i_dim = ui.Require<engine::Image>("i_dim");
    liftPlace = ui.RequireObject("lift");
    i_dim->color = {0, 0, 0, kDimAlpha};
    // It has no target until propLesson gives it the slot being explained; putBack takes the
    // target away again.
    dimHole = i_dim->gameObject()->AddComponent<EventPenetrate>();
    ui.Require<engine::Button>("b_back")->onClick.Add([this] { clickBack(); });
    ui.Require<engine::Button>("b_skip")->onClick.Add([this] { skip(); });
    for (const char* b : {"b_lesson1", "b_lesson2"})
        ui.Require<engine::Button>(b)->onClick.Add([this] {
            Sound(SoundName::ui_click);
            nextStep();
        });
    show(false);
    // Only an overlay that can show the steps runs the tutorial: without one it is never due.
    GuideManange::Register({this, [this](int step) { runStep(step); }, [this] { nextStep(); }, [this] { backStep(); }});
}

void GuideControl::Awake() {
    instance = this;
    // The tutorial runs across the level, its win and the information screen over it.
    if (!gameObject()->transform()->parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
    // The first call after a paid skip returns true and lowers the flag, so a second call returns
    // false. This hook and the next capture nothing and use static state only, so they stay valid
    // after the overlay is destroyed.
    TipsControl::takeNewPlayerReward = [] {
        const bool paid = isGetGuideRewarde;
        isGetGuideRewarde = false;
        return paid;
    };
    TipsControl::saveGuide = [] {
        engine::PlayerPrefs::SetInt("guidePropIndex", GuideManange::guidePropIndex);
        GuideManange::SetStep(GuideManange::guideIndex);  // stores and saves
    };
    // Staging for screenshots and the fit check: a lesson shown as the tutorial shows it with its talk whole,
    // stored nowhere.
    for (int step : {1, 2, 4, 5, 6})
        PanelStage::Register("lesson_" + std::to_string(step), this, [this, step] {
            staged_ = true;
            GuideManange::isDoGuide = true;
            // The tutorial's information screen never offers its video prop.
            if (LevelInforControl* infor = LevelInforControl::instance.get())
                if (engine::GameObject* ads = infor->p_itemAds.get()) ads->SetActive(false);
            // Assigned directly, because SetStep would store the step and overwrite the player's
            // real progress.
            GuideManange::guideIndex = step;
            runStep(step);
        });
}

void GuideControl::OnDestroy() {
    GuideManange::Unregister(this);
    if (instance.get() == this) instance = nullptr;
    // If the information screen outlives the overlay, its prop row has to go back to it, or the
    // row would be lost with the overlay.
    putBack();
}

// --- Steps ---

void GuideControl::setActive(engine::GameObject* go, bool on) const {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Turning on shows only the root; each step then adds its own parts. Turning off also hides those
// parts, so the next show(true) starts bare. The exception is b_back, which keeps its state and
// has to be set by the step itself.
void GuideControl::show(bool on) {
    setActive(view.get(), on);
    if (on) return;
    for (engine::GameObject* go : {view_1.get(), view_2.get(), b_lesson1.get(), b_lesson2.get(), b_skip.get(),
                                   i_dim ? i_dim->gameObject() : nullptr})
        setActive(go, false);
    showFinger(false);
    if (talkBack) setActive(talkBack->gameObject(), false);
}

void GuideControl::runStep(int step) {
    if (!ui.ok()) {
        // Never registered so; a step with nothing to show it must not hold the level.
        engine::Log::Error("GuideControl: no overlay to show tutorial step " + std::to_string(step));
        GuideManange::isDoGuide = false;
        return;
    }
    engine::Log::Info("GuideControl: tutorial step " + std::to_string(step));
    // The prop lessons share one lifted row, so it stays on the overlay between them; other steps
    // return it first.
    if (step < 4 || step > GuideManange::kLastStep) putBack();
    show(false);
    isClick = true;
    switch (step) {
        case 0:
            show(true);
            setActive(b_back.get(), true);
            break;
        case 1:
        case 2: {
            show(true);
            setActive(b_back.get(), true);
            setActive(b_skip.get(), true);
            engine::GameObject* lesson = (step == 1 ? view_1 : view_2).get();
            setActive(lesson, true);
            // The finger points at the lesson picture's spot once the talk is complete.
            pointed_ = lessonSpots[static_cast<std::size_t>(step - 1)];
            // pointed_ must be set before the talk starts, since typeTalk ends in showFinger, and
            // a talk already shown whole gets there without a wait.
            showTalk(step == 1 ? "key_guide_talk_1" : "key_guide_talk_2", false);
            StartCoroutine(showLessonButton(step == 1 ? b_lesson1 : b_lesson2));
            break;
        }
        case 3:
            // The level is played; the overlay waits hidden for the win (or for the level to be left).
            StartCoroutine(watchTheLevel());
            break;
        default:
            StartCoroutine(propLesson(step));
            break;
    }
}

void GuideControl::leaveStep(int step) {
    if (step == GuideManange::kLastStep) {
        putBack();
        showFinger(false);
    }
    if (step == 1) {
        setActive(view_1.get(), false);
        setActive(b_lesson1.get(), false);
    }
    if (step == 2) {
        setActive(view_2.get(), false);
        setActive(b_lesson2.get(), false);
    }
}

// Ignored once a skip has begun or when no tutorial runs. From step 1 it stores and runs step 2;
// at kLastStep it finishes through endStep and calls guideRewarde instead of storing another step.
void GuideControl::nextStep() {
    if (isSkip || !GuideManange::isDoGuide || type != 0) return;
    // A typing or delay coroutine left running would put its text, finger or button over the next
    // step.
    StopAllCoroutines();
    const int old = Step();
    leaveStep(old);
    isShowFinger = true;
    if (old >= GuideManange::kLastStep) {
        endStep();
        guideRewarde(false);
        return;
    }
    GuideManange::SetStep(old + 1);
    runStep(old + 1);
}

// Mirrors nextStep: from step 2 it stores and runs step 1. Step 0 has nothing before it and is
// refused, as is an index past kLastStep.
void GuideControl::backStep() {
    if (isSkip || !GuideManange::isDoGuide || type != 0 || Step() <= 0 || Step() > GuideManange::kLastStep) return;
    StopAllCoroutines();
    const int old = Step();
    leaveStep(old);
    isShowFinger = true;
    GuideManange::SetStep(old - 1);
    runStep(old - 1);
}

void GuideControl::clickBack() {
    if (!isClick || !GuideManange::isDoGuide) return;
    // The first tap completes a talk still being typed and goes no further. typeTalk then wakes
    // once more, leaves its loop and calls showFinger again, which restarts the nudge from the
    // same spot.
    if (!typed_.done()) {
        typed_.ShowAll();
        if (engine::Text* t = t_talk.get()) t->text = typed_.shownText();
        showFinger(true);
        return;
    }
    // Only step 1 moves on by a tap here; step 2 waits for its own button, and the prop lessons
    // switch b_back off.
    if (Step() == 1) nextStep();
}

void GuideControl::endStep() {
    putBack();
    GuideManange::SetStep(GuideManange::kFinished);
    GuideManange::isDoGuide = false;
    show(false);
    engine::PlayerPrefs::Save();
    engine::Log::Info("GuideControl: tutorial finished");
}

// --- Talk and finger ---

void GuideControl::showTalk(const char* key, bool propSize) {
    engine::RectTransform* box = talkBack.get();
    if (!box || !t_talk) return;
    setActive(box->gameObject(), true);
    box->sizeDelta = propSize ? guideTalkSize_prop : guideTalkSize;
    // The position marks the pivot, so the same numbers place the box differently: 200 high at y
    // 100, it covers 100 to 300 with pivot y 0, but 0 to 200 with 0.5.
    box->anchoredPosition = propSize ? guideTalkPos_prop : guideTalkPos;
    // Over the prop row the box stands on its place, so the row below stays clear.
    box->pivot = {0.5f, propSize ? 0.0f : 0.5f};
    typed_.Reset(LanguageMananger::getText(key));
    if (staged_) typed_.ShowAll();
    t_talk->text = typed_.shownText();
    // Started for a staged talk too: the loop is then skipped and only the finger appears.
    StartCoroutine(typeTalk());
}

// Lengthens the talk after each wait of talkSpeed seconds; at 0.05, for example, 40 additions take
// about 2 seconds or more. The label is fetched again after the wait, because it may be gone by
// then.
engine::Coroutine GuideControl::typeTalk() {
    while (!typed_.done()) {
        co_await engine::WaitForSeconds(talkSpeed);
        typed_.ShowOneMore();
        if (engine::Text* t = t_talk.get()) t->text = typed_.shownText();
    }
    showFinger(true);
}

void GuideControl::showFinger(bool on) {
    engine::GameObject* finger = obj_finger.get();
    if (!finger) return;
    // The nudge loops without end, so it is killed before the checks; otherwise it would keep
    // moving a hidden or newly placed finger.
    engine::Tweens::Kill(finger);
    if (!on || !isShowFinger || !pointed_) {
        setActive(finger, false);
        return;
    }
    pointAt(pointed_.get());
}

void GuideControl::pointAt(engine::GameObject* target) {
    engine::RectTransform* at = RectOf(target);
    engine::RectTransform* finger = RectOf(obj_finger.get());
    auto* canvas = view ? view->GetComponent<engine::Canvas>() : nullptr;
    if (!at || !finger || !canvas) return;
    const engine::Rect r = at->worldRect();
    // With both anchors at the parent's centre, anchoredPosition counts from there. A target at
    // (100, 200), 60 by 40, has its centre at (130, 220) on screen; if the canvas maps that to
    // (10, 20), the finger lands at (36, -14).
    finger->anchorMin = finger->anchorMax = {0.5f, 0.5f};
    finger->anchoredPosition = canvas->ScreenToCanvasPosition({r.x + r.w / 2, r.y + r.h / 2}) + kFingerOffset;
    setActive(finger->gameObject(), true);
    // The move is relative: from (36, -14) the finger goes to (50, -28) in 0.45 seconds and back,
    // over and over. SetTarget is what lets showFinger find and kill the tween.
    engine::Tweens::To([finger] { return finger->anchoredPosition; },
                       [finger](engine::Vec2 p) { finger->anchoredPosition = p; },
                       engine::Vec2{kFingerNudge, -kFingerNudge}, kFingerNudgeSeconds)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(finger->gameObject());
}

// The handle is taken by value so that it lives in the coroutine through the wait; a reference to
// the caller's temporary would dangle.
engine::Coroutine GuideControl::showLessonButton(engine::Handle<engine::GameObject> button) {
    co_await engine::WaitForSeconds(kLessonButtonDelay);
    setActive(button.get(), true);
}

// --- The level and the prop lessons ---

engine::Coroutine GuideControl::watchTheLevel() {
    // The win moves the tutorial on (to step 4) and stops this; a tutorial level left any other way (lost, then
    // the lobby) ends the tutorial, as the next launch would.
    const std::string level = LoadScene::sceneName();
    while (GameBean::currentLevelID == -1 && LoadScene::sceneName() == level) co_await engine::WaitForEndOfFrame{};
    engine::Log::Info("GuideControl: the tutorial's level was left before its win");
    endStep();
}

// The first prop lesson waits for the information screen, then for kPropLessonDelay, and lifts the
// row. A following lesson finds the row lifted and starts without the delay.
engine::Coroutine GuideControl::propLesson(int step) {
    while (!LevelInforControl::instance) co_await engine::WaitForEndOfFrame{};
    if (!lifted_.row) {
        co_await engine::WaitForSeconds(kPropLessonDelay);
        LevelInforControl* infor = LevelInforControl::instance.get();
        // The screen is looked up after the delay because it may have closed meanwhile. A missing
        // props object reaches lift as null and is refused there.
        if (!infor || !infor->ui.ok() || !lift(infor->ui.FindObject("props"))) {
            engine::Log::Error("GuideControl: the level information screen has no prop row; the tutorial ends");
            endStep();
            co_return;
        }
    }
    LevelInforControl* infor = LevelInforControl::instance.get();
    // Step 4 takes slot 0 and the text key_guide_prop_1, step 6 takes slot 2 and key_guide_prop_3.
    // Without a slot the talk still runs, but no finger is shown.
    SelectPropControl* slot = infor ? infor->propList[static_cast<std::size_t>(step - 4)].get() : nullptr;
    show(true);
    setActive(b_back.get(), false);
    setActive(i_dim ? i_dim->gameObject() : nullptr, true);
    pointed_ = slot ? slot->gameObject() : nullptr;
    if (dimHole) dimHole->target = slot ? slot->gameObject()->GetComponent<engine::Image>() : nullptr;
    showTalk(("key_guide_prop_" + std::to_string(step - 3)).c_str(), true);
}

// Moves the row onto the overlay at the same place and size on screen, and records what putBack
// needs to undo it. Returns false with nothing changed when the row, the lift place or the canvas
// is missing.
bool GuideControl::lift(engine::GameObject* row) {
    engine::RectTransform* rt = RectOf(row);
    engine::GameObject* place = liftPlace.get();
    auto* canvas = view ? view->GetComponent<engine::Canvas>() : nullptr;
    if (!rt || !place || !canvas) return false;
    show(true);  // the guide canvas laid out before the row is placed on it
    // Both rectangles are measured before the move, since they depend on the present parent.
    const engine::Rect r = rt->worldRect();
    const engine::Rect own = rt->rect();
    lifted_ = {row,
               row->transform()->parent() ? row->transform()->parent()->gameObject() : nullptr,
               row->transform()->GetSiblingIndex(),
               rt->anchorMin,
               rt->anchorMax,
               rt->pivot,
               rt->anchoredPosition,
               rt->sizeDelta};
    row->transform()->SetParent(place->transform(), false);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // With stretched anchors sizeDelta is only the difference from the parent: in a parent 1000
    // wide, -200 means a row 800 wide. The anchors now meet in one point, so the full 800 has to
    // be written.
    rt->sizeDelta = {own.w, own.h};
    rt->anchoredPosition = canvas->ScreenToCanvasPosition({r.x + r.w / 2, r.y + r.h / 2});
    return true;
}

// Undoes lift. Repeated calls do nothing, because the row's handle is empty once lifted_ is
// cleared or the row is destroyed.
void GuideControl::putBack() {
    engine::GameObject* row = lifted_.row.get();
    if (!row) return;
    engine::GameObject* parent = lifted_.parent.get();
    if (!parent) {
        // Its screen is gone: the row goes with it.
        engine::GameObject::Destroy(row);
    } else {
        row->transform()->SetParent(parent->transform(), false);
        row->transform()->SetSiblingIndex(lifted_.sibling);
        if (engine::RectTransform* rt = RectOf(row)) {
            rt->anchorMin = lifted_.anchorMin;
            rt->anchorMax = lifted_.anchorMax;
            rt->pivot = lifted_.pivot;
            rt->anchoredPosition = lifted_.anchoredPosition;
            rt->sizeDelta = lifted_.sizeDelta;
        }
    }
    // The empty record also makes the next prop lesson lift the row afresh.
    lifted_ = {};
    pointed_ = nullptr;
    if (dimHole) dimHole->target = nullptr;
}

// --- Skip and the reward ---

void GuideControl::skip() {
    if (isSkip || !GuideManange::isDoGuide) return;
    Sound(SoundName::ui_click);
    // Stopped first, so that no pending delay brings the finger or the lesson button back during
    // the wait for the lobby.
    StopAllCoroutines();
    leaveStep(Step());
    isSkip = true;
    // The lesson goes; the chain stays held and the touches caught until the lobby takes over.
    show(false);
    setActive(view.get(), true);
    setActive(b_back.get(), true);
    GameBean::currentLevelID = 0;
    GuideManange::isAutoOpenSelectLevel = true;
    GuideManange::isAutoOpenLevelInfor = true;
    guideRewarde(true);
    StartCoroutine(leaveAfterSkip());
}

// The overlay stays up with isDoGuide still set until the lobby is requested; endStep then hides
// it and lowers the flag.
engine::Coroutine GuideControl::leaveAfterSkip() {
    co_await engine::WaitForSeconds(kSkipLeaveDelay);
    LoadScene::loadLobby();
    endStep();
}

void GuideControl::guideRewarde(bool skipping) {
    TipsControl* tips = TipsControl::instance.get();
    if (!skipping) {
        if (tips) tips->showGuideProp();
        return;
    }
    Wallet::Change pay;
    std::vector<TipsControl::RewardEntry> shown;
    // With kSkipRewardProps at 3, for example, props 0, 1 and 2 are added once each. Both lists
    // grow together, so the pop-up names what the wallet receives.
    for (int prop = 0; prop < kSkipRewardProps; ++prop) {
        pay.Add(Balance::Prop, 1, prop);
        shown.push_back({prop, 1});
    }
    // The props and the marker that the skip was paid commit together.
    pay.Also([] {
        GuideManange::guidePropIndex = GuideManange::kFinished;
        engine::PlayerPrefs::SetInt("guidePropIndex", GuideManange::kFinished);
    });
    // A refusal leaves isGetGuideRewarde false and shows no pop-up, but skip still goes on to the
    // lobby.
    if (!pay.Apply()) {
        engine::Log::Error("GuideControl: the skip's props were refused");
        return;
    }
    isGetGuideRewarde = true;
    if (tips) tips->showGetRes(std::move(shown));
}
