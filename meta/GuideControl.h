#pragma once
// The tutorial's overlay (ui/Guide.json), kept across scene loads: the talk box typed one character every
// talkSpeed, the pointing finger, the click-catching background, lesson views 1 (aim and fire) and 2 (swap the
// marble) over the held chain of the tutorial's level, and the three prop lessons on the level information screen,
// whose prop row it lifts onto its own canvas over a dim with a hole at the slot the finger points at. It registers
// itself with GuideManange (data/), which the cannon, the win and the prop slots move on.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTree.h"
#include "platform/text/TypeWriter.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class EventPenetrate;

class GuideControl : public engine::Component {
public:
    static constexpr const char* kFile = "ui/Guide.json";
    // Above the level information screen (50), below the pop-ups (60) that show the tutorial's reward.
    static constexpr int kSortingOrder = 55;
    static constexpr float kLessonButtonDelay = 1.0f;
    static constexpr float kPropLessonDelay = 0.5f;
    static constexpr float kSkipLeaveDelay = 2.0f;
    static constexpr float kDimAlpha = 0.4f;
    static constexpr int kSkipRewardProps = 3;  // props 0, 1 and 2, one each

    static engine::Handle<GuideControl> instance;
    // The skip paid the new player's props: the reward pop-up shows its new-player line (read once).
    static bool isGetGuideRewarde;
    static bool isSkip;
    static void ResetForTests();

    // The object "GuideControl" with its widget tree bound; it keeps itself across scene loads.
    static engine::Prefab MakePrefab();

    // --- Scene values ---
    engine::UiTree ui;
    engine::Handle<engine::GameObject> view;  // the canvas: shown while the tutorial runs
    engine::Handle<engine::Text> t_talk;
    engine::Handle<engine::RectTransform> talkBack;
    engine::Handle<engine::GameObject> obj_finger, b_back, b_skip;
    engine::Handle<engine::GameObject> view_1, view_2, b_lesson1, b_lesson2;
    std::array<engine::Handle<engine::GameObject>, 2> lessonSpots;  // where the finger points in lessons 1 and 2
    engine::Handle<engine::Image> i_dim;
    engine::Handle<engine::GameObject> liftPlace;  // where a lifted target is drawn, above the dim
    EventPenetrate* dimHole = nullptr;
    engine::Vec2 guideTalkSize{760, 150}, guideTalkPos{0, -230};
    engine::Vec2 guideTalkSize_prop{780, 150}, guideTalkPos_prop{0, 25};
    float talkSpeed = 0.05f;
    bool isClick = true;
    bool isShowFinger = true;
    int type = 0;

    void Awake() override;
    void OnDestroy() override;
    // Binds a loaded Guide.json; throws engine::UiBindingError naming a missing widget.
    void Bind(engine::UiTree tree);

    // Runs a step (0-6) as the table of steps shows it.
    void runStep(int step);
    void nextStep();
    void backStep();
    // A press on the click-catching background: completes the talk text, or at lesson 1 moves on once complete.
    void clickBack();
    // The tutorial is over: step 100, not running, overlay hidden, saved.
    void endStep();
    // Leaves the tutorial: pays the new player's props, asks the lobby for the level list and level 1's
    // information screen and goes there 2 s later.
    void skip();
    // The tutorial's reward: after the prop lessons the new-prop pop-up; on a skip props 0, 1 and 2 (one commit)
    // and the reward pop-up.
    void guideRewarde(bool skipping);

    bool talkDone() const { return typed_.done(); }
    // The prop lesson's target slot while lifted (null otherwise).
    engine::GameObject* liftedTarget() const { return lifted_.row.get(); }

private:
    struct Lifted {
        engine::Handle<engine::GameObject> row;
        engine::Handle<engine::GameObject> parent;
        int sibling = 0;
        engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    void leaveStep(int step);
    void show(bool on);
    void showTalk(const char* key, bool propSize);
    void showFinger(bool on);
    void pointAt(engine::GameObject* target);
    bool lift(engine::GameObject* row);
    void putBack();
    engine::Coroutine typeTalk();
    engine::Coroutine showLessonButton(engine::Handle<engine::GameObject> button);
    engine::Coroutine watchTheLevel();
    engine::Coroutine propLesson(int step);
    engine::Coroutine leaveAfterSkip();
    void setActive(engine::GameObject* go, bool on) const;
    TypeWriter typed_;
    bool staged_ = false;
    Lifted lifted_;
    engine::Handle<engine::GameObject> pointed_;
};
