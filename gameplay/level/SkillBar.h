#pragma once
// The three skill buttons of a level (ui/GameHUD.json "SkillButtons"): lightning, scorpion and sandstorm, props 3, 4
// and 5. Each shows its count or a buy marker, is locked (grey) below its unlock level, and on a tap is used: the
// chain holds while the skill's "daoju" animation plays, the prop is charged (the tutorial's free prop is not), and
// the effect runs through the bonus engine when the animation ends. A press held past showTime opens the skill's
// information bubble instead, and the release closes it. A component of the level controller's object, added with
// it by GameHUDControl::AddTo.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Text;
}  // namespace engine

class GameHUDControl;

class SkillBar : public engine::Component {
public:
    static constexpr int kSkills = 3;
    // Skill i uses prop i + kFirstProp.
    static constexpr int kFirstProp = 3;
    // How long a guide bubble stays.
    static constexpr float kGuideBubbleTime = 3.0f;
    // From the sandstorm's picture to its blow.
    static constexpr float kSandstormDelay = 0.5f;
    // How long the sandstorm's picture stays over the field.
    static constexpr float kSandstormShown = 1.5f;

    // A skill's use animation is playing: other uses are refused.
    bool isPlayAnimation = false;
    // The button last touched.
    int selectSkillIndex = 0;
    // A button is held, and for how long.
    bool isEnter = false;
    float enterTime = 0;
    // Hold time beyond which a touch is not a tap.
    float showTime = 0.5f;
    std::array<bool, kSkills> isLockList{};

    std::array<engine::Handle<engine::GameObject>, kSkills> b_skill, i_addProp, i_skillInfiniteList, i_skill_lightList,
        view_skillInfor, view_guideSkillInfor, view_skillUse;
    std::array<engine::Text*, kSkills> t_propNum{}, t_skillInfor{};

    // Binds the buttons, their markers, bubbles and use animations; a missing widget is logged and leaves the
    // level without its interface (false).
    bool Bind(const engine::UiTree& ui);
    bool bound() const { return bound_; }
    // The completion handlers of the three use animations (level start).
    void listenUseAnimations();

    void Update() override;
    void OnDestroy() override;

    // Markers, counts and locks from the save.
    void initSkill();
    void touchDown(int index);
    void touchUp();
    void touchClick();
    // Use skill 0, 1, 2.
    void click_timeBack() { use(0); }
    void click_Bomb() { use(1); }
    void click_DestroySameColorBall() { use(2); }
    void showInforTips();
    void closeInforTips();
    void showGuideSkill(int index);
    bool activeGuideSkill(int index) const;

    // The effect of skill i once its animation is over.
    void applyEffect(int index);
    // The prop of the tutorial's free skill in this level (-1: none).
    static int FreeProp();

    GameHUDControl& level() const { return *level_; }

private:
    friend class GameHUDControl;
    // The one use routine: refusals, the buy dialog when there is none, the charge, the animation.
    void bindButtons(const engine::UiTree& ui);
    void use(int index);
    void resumeChain();
    void lightning();
    void scorpions();
    engine::Coroutine sandstorm();
    engine::Coroutine hideGuideLater(int index);
    engine::Coroutine hideInforWhenClosed(int index);
    GameHUDControl* level_ = nullptr;
    bool bound_ = false;
    std::array<std::uint64_t, kSkills> daojuIds_{};
    std::array<int, kSkills> guideShows_{};
};
