/*
 * Runs the row of skill buttons: a short press uses a prop, a long one shows its information
 * bubble. Touches fill selectSkillIndex and enterTime, from which touchClick tells the two apart.
 * use takes the prop, pauses the chain and plays the "daoju" clip; the clip's end calls
 * applyEffect, which starts the slot's effect and releases the chain, at once or after the
 * sandstorm's delay. isPlayAnimation covers the time in between, so one use runs at a time. Bind
 * has to succeed before initSkill, listenUseAnimations or use do anything.
 */
#include "gameplay/level/SkillBar.h"

#include <string>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/MyTools.h"
#include "data/TaskProgress.h"
#include "data/Wallet.h"
#include "economy/MarketControl.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/level/SkillButtonTouch.h"
#include "gameplay/level/SkillDuXieControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundCenter.h"
#include "platform/audio/SoundName.h"

namespace {

constexpr int kSkillUseChannel = 9;

ControlOfPl* Shooter() {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    return cam ? cam->GetComponent<ControlOfPl>() : nullptr;
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

bool Active(const engine::Handle<engine::GameObject>& go) { return go && go->activeSelf(); }

// Without a resolver the key itself is shown, so a text is never left empty for that reason.
std::string Localised(const std::string& key) {
    return engine::Text::keyResolver ? engine::Text::keyResolver(key) : key;
}

// Buttons count from 0 while props have their own numbering; wallet, unlock table and shop take
// the prop number, the arrays here the button index.
int PropOf(int index) { return index + SkillBar::kFirstProp; }

}  // namespace

// bound_ stays false until every widget of every slot has been found. Later methods rely on it
// when they use view_skillUse and b_skill without a null check.
bool SkillBar::Bind(const engine::UiTree& ui) {
    bound_ = false;
    try {
        bindButtons(ui);
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("GameHUDControl: ") + e.what());
        return false;
    }
    bound_ = true;
    return true;
}

void SkillBar::bindButtons(const engine::UiTree& ui) {
    // The lightning button glows while a chain is in its final stretch.
    level().i_light_item = ui.RequireObject("i_light_item");
    // Widget names count from 1: index 0 binds "Skill1", "i_skill_light1" and "SkillUse1".
    for (int i = 0; i < kSkills; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string skill = "Skill" + n;
        b_skill[i] = ui.RequireObject(skill);
        i_addProp[i] = ui.RequireObject(skill + "/i_addProp");
        t_propNum[i] = ui.Require<engine::Text>(skill + "/t_propNum");
        i_skillInfiniteList[i] = ui.RequireObject(skill + "/i_skillInfinite");
        i_skill_lightList[i] = ui.RequireObject("i_skill_light" + n);
        view_skillInfor[i] = ui.RequireObject("view_skillInfor" + n);
        // The result is not kept; the call makes the bind fail here if the bubble has no
        // Animation.
        ui.Require<engine::Animation>("view_skillInfor" + n);
        t_skillInfor[i] = ui.Require<engine::Text>("view_skillInfor" + n + "/t_skillInfor");
        view_guideSkillInfor[i] = ui.RequireObject("view_guideSkillInfor" + n);
        view_skillUse[i] = ui.RequireObject("SkillUse" + n);
        ui.Require<engine::Animation>("SkillUse" + n);
        auto* touch = b_skill[i]->AddComponent<SkillButtonTouch>();
        touch->index = i;
        touch->bar = this;
        // The click names its button too: a key or pad press reaches it without a pointer-down.
        ui.Require<engine::Button>(skill)->onClick.Add([this, i] {
            selectSkillIndex = i;
            touchClick();
        });
    }
}

// An id of 0 marks a slot not yet listened to, so calling this again does not add a second
// callback that would fire for the same clip.
void SkillBar::listenUseAnimations() {
    if (!bound_) return;
    for (int i = 0; i < kSkills; ++i) {
        auto* anim = view_skillUse[i]->GetComponent<engine::Animation>();
        if (!anim || daojuIds_[i] != 0) continue;
        daojuIds_[i] = anim->onComplete.Add([this, i](const std::string& clip) {
            if (clip == "daoju") applyEffect(i);
        });
    }
}

// The callbacks hold a plain this, and the views can outlive the bar, so they are taken off before
// it goes away.
void SkillBar::OnDestroy() {
    for (int i = 0; i < kSkills; ++i)
        if (engine::GameObject* view = view_skillUse[i].get(); view && daojuIds_[i] != 0)
            if (auto* anim = view->GetComponent<engine::Animation>()) anim->onComplete.Remove(daojuIds_[i]);
    daojuIds_ = {};
}

void SkillBar::Update() {
    // Time is counted only while a button is held. The bubble opens once the hold passes showTime,
    // and the check for an open one keeps it from restarting its animation each frame.
    if (!isEnter) return;
    enterTime += engine::Time::deltaTime();
    if (enterTime > showTime && !Active(view_skillInfor[selectSkillIndex])) showInforTips();
}

int SkillBar::FreeProp() { return GameHUDControl::guidePropIndex; }

void SkillBar::initSkill() {
    if (!bound_) return;
    const int progress = GameBean::getLevelProgrees();
    for (int i = 0; i < kSkills; ++i) {
        const int p = PropOf(i);
        const int count = Wallet::Get(Balance::Prop, p);
        const bool free = p == FreeProp();
        // Reaching the unlock value is enough: with a value of 5 the skill is locked at progress 4
        // and open at 5.
        isLockList[i] = progress < GameData::propUnlockData[static_cast<std::size_t>(p)];
        SetActive(i_skillInfiniteList[i], free);
        SetActive(i_skill_lightList[i], free);
        // Plus sign and number exclude each other: an unlocked skill with 0 left shows the plus,
        // one with 3 left shows "3". A locked skill and the guide's free prop show neither.
        SetActive(i_addProp[i], count < 1 && !isLockList[i] && !free);
        if (engine::Text* num = t_propNum[i]) {
            num->text = std::to_string(count);
            num->gameObject()->SetActive(!isLockList[i] && !free && count >= 1);
        }
        MyTools::SetImageToGray(b_skill[i]->transform(), isLockList[i]);
    }
}

// Starts the hold from 0 for this button and removes its guide bubble, which the press has
// answered.
void SkillBar::touchDown(int index) {
    if (index < 0 || index >= kSkills) return;
    selectSkillIndex = index;
    enterTime = 0;
    isEnter = true;
    SetActive(view_guideSkillInfor[index], false);
}

void SkillBar::touchUp() {
    // enterTime is left as it is, because touchClick reads it afterwards to learn how long the
    // press lasted.
    isEnter = false;
    if (Active(view_skillInfor[selectSkillIndex])) closeInforTips();
}

void SkillBar::touchClick() {
    const float held = enterTime;
    // Reset here so that a later key or pad press, which comes without touchDown, does not inherit
    // this hold and count as a long one.
    enterTime = 0;
    // A press this long was for the information bubble and must not spend a prop.
    if (held > showTime) return;
    const int i = selectSkillIndex;
    if (!isLockList[i]) {
        use(i);
        return;
    }
    const int p = PropOf(i);
    // The level to win is the unlock value + 1, as the level information screen names it.
    const std::string tip = MyTools::ReplaceAll(
        MyTools::ReplaceAll(Localised("key_lockPropInfor"), "~", Localised("iap_prop_" + std::to_string(p))), "|",
        std::to_string(GameData::propUnlockData[static_cast<std::size_t>(p)] + 1));
    if (TipsControl* tips = TipsControl::instance.get())
        tips->showTips(tip);
    else
        engine::Log::Info("SkillBar: tip " + tip);
}

// Refused without a shooter, while Player_off is -1, during another use and once the level has a
// result. These checks come before the payment, so a refused press costs nothing.
void SkillBar::use(int index) {
    if (index < 0 || index >= kSkills || !bound_) return;
    ControlOfPl* shooter = Shooter();
    if (!shooter || shooter->Player_off == -1 || isPlayAnimation || level().result != GameHUDControl::Result::None)
        return;
    if (index == 0 && shooter->isHaveBoomBall()) return;
    const int p = PropOf(index);
    const bool free = p == FreeProp();
    // With none left the press leads to the shop for this very prop, and the skill is not used.
    // The guide's free prop skips both this check and the payment.
    if (!free && !Wallet::CanAfford(Balance::Prop, 1, p)) {
        Sound(SoundName::ui_click);
        if (MarketControl* market = MarketControl::instance.get())
            market->showBuyProp(p, nullptr);
        else
            engine::Log::Warning("SkillBar: no shop in this scene to sell prop " + std::to_string(p));
        return;
    }
    if (!free) {
        // The prop and the task's progress in one commit.
        Wallet::Transaction once;
        if (!Wallet::Change().Spend(Balance::Prop, 1, p).Also([] { TaskProgress::Raise("6", 1); }).Apply()) return;
    }
    // Reached only after the payment went through. From here the chain stands still until
    // resumeChain, called from applyEffect or from the sandstorm.
    level().pauseBall();
    if (const SoundCenter* sc = SoundCenter::Find()) sc->playOneShot(kSkillUseChannel, sc->Skill_use);
    isPlayAnimation = true;
    if (index == 0) SetActive(level().i_light_item, false);
    // Shows the count after the spend right away, not when the effect arrives.
    initSkill();
    engine::GameObject* view = view_skillUse[index].get();
    view->SetActive(true);
    auto* anim = view->GetComponent<engine::Animation>();
    // With no clip to play there is no completion callback either, so the effect is applied
    // directly; otherwise the flag would stay set and block later uses.
    if (!anim || !anim->Play("daoju")) applyEffect(index);
}

void SkillBar::applyEffect(int index) {
    // The flag makes the effect run once per use: a clip that completes without a use behind it is
    // ignored.
    if (index < 0 || index >= kSkills || !isPlayAnimation) return;
    SetActive(view_skillUse[index], false);
    // Cleared before the result check, so an ended level does not leave the bar locked.
    isPlayAnimation = false;
    // A level that ended meanwhile stays held.
    if (level().result != GameHUDControl::Result::None) return;
    // The sandstorm keeps the chain held and releases it itself after its delay; the other two
    // release it now.
    if (index == 2) {
        level().StartCoroutine(sandstorm());
        return;
    }
    resumeChain();
    if (index == 0)
        lightning();
    else
        scorpions();
}

// A panel opened during the use (pause, revive offer, a guide) holds the chain until it closes itself.
void SkillBar::resumeChain() {
    if (level().pausePanelShown() || level().revivePanelShown() || GuideGameMananger::Showing()) return;
    level().continueBall();
}

// The next shot is a lightning marble; every chain holds until it is fired (GameHUDControl::resetSuperBallState).
void SkillBar::lightning() {
    ControlOfPl* shooter = Shooter();
    if (BonuseCenter* bonus = level().currentBonuseCenter.get()) bonus->prop_shandian();
    GameHUDControl::isActivitySuperBall = true;
    SetActive(level().hudView->superBallActivity, true);
    if (shooter)
        for (auto& line : shooter->SetOfLines)
            if (MainStart* ms = line.get()) ms->debug_isStopBall = true;
}

// One scorpion per chain, walking back from the track's end.
void SkillBar::scorpions() {
    ControlOfPl* shooter = Shooter();
    if (!shooter || !level().DuxieBall) return;
    for (auto& line : shooter->SetOfLines) {
        MainStart* ms = line.get();
        CurveCreator* track = ms ? ms->track() : nullptr;
        // The start index below is the point count minus 2, so a track needs two points to keep it
        // from going negative: 10 points give 8, 2 points give 0.
        if (!track || track->SetOfPoints.size() < 2) continue;
        engine::GameObject* go = engine::Engine::get().Instantiate(
            level().DuxieBall, ms->ballParent ? ms->ballParent->transform() : nullptr);
        auto* scorpion = go ? go->GetComponent<SkillDuXieControl>() : nullptr;
        if (!scorpion) continue;
        go->name = std::string(BallControl::kNameBall);
        scorpion->msScript = ms;
        scorpion->ccObject = track;
        scorpion->c = static_cast<int>(track->SetOfPoints.size()) - 2;
        scorpion->t = 0;
        // Activated last, when chain, track and starting place are set, so its first update
        // already finds them.
        go->SetActive(true);
    }
}

engine::Coroutine SkillBar::sandstorm() {
    // Held as a handle because the object may be destroyed during the waits. Without a storm
    // prefab the marbles are still removed, just without the picture.
    engine::Handle<engine::GameObject> storm;
    if (level().eff_sandStorm) {
        storm = engine::Engine::get().Instantiate(level().eff_sandStorm);
        if (storm) {
            storm->transform()->setPosition({0, 0, 0});
            storm->SetActive(true);
        }
    }
    co_await engine::WaitForSeconds(kSandstormDelay);
    resumeChain();
    if (BonuseCenter* bonus = level().currentBonuseCenter.get()) bonus->prop_destroyHalfBall();
    // The second wait is the remainder, so the storm is visible for kSandstormShown in total and
    // not for the sum of both constants.
    co_await engine::WaitForSeconds(kSandstormShown - kSandstormDelay);
    if (storm) engine::GameObject::Destroy(storm.get());
}

void SkillBar::showInforTips() {
    const int i = selectSkillIndex;
    engine::GameObject* bubble = view_skillInfor[i].get();
    if (!bubble) return;
    // Guide texts are numbered from 4, so index 0 reads "key_guide_prop_4". A backslash followed
    // by n in the text becomes a real line break.
    if (engine::Text* text = t_skillInfor[i])
        text->text = MyTools::ReplaceAll(Localised("key_guide_prop_" + std::to_string(i + 4)), "\\n", "\n");
    // Starts at nothing for the clip to grow it. If the clip cannot play, the scale is set to full
    // below, as the bubble would otherwise be active but invisible.
    bubble->transform()->setLocalScale({0, 0, 1});
    bubble->SetActive(true);
    if (auto* anim = bubble->GetComponent<engine::Animation>(); !anim || !anim->Play("UI Element Appear"))
        bubble->transform()->setLocalScale({1, 1, 1});
}

void SkillBar::closeInforTips() {
    const int i = selectSkillIndex;
    engine::GameObject* bubble = view_skillInfor[i].get();
    if (!bubble || !bubble->activeSelf()) return;
    auto* anim = bubble->GetComponent<engine::Animation>();
    // The bubble must stay active while it shrinks, so a coroutine hides it after the clip;
    // without the clip it is hidden at once.
    if (anim && anim->Play("UI Element Appear Back"))
        level().StartCoroutine(hideInforWhenClosed(i));
    else
        bubble->SetActive(false);
}

// Takes the index as a parameter, since selectSkillIndex may already name another button by the
// time the clip ends. The handle ends the loop if the bubble is destroyed.
engine::Coroutine SkillBar::hideInforWhenClosed(int index) {
    engine::Handle<engine::GameObject> bubble = view_skillInfor[index];
    while (bubble) {
        auto* anim = bubble->GetComponent<engine::Animation>();
        if (!anim || !anim->IsPlaying("UI Element Appear Back")) break;
        co_await engine::NextFrame();
    }
    // A press that opened the bubble again meanwhile keeps it.
    if (bubble && !(isEnter && selectSkillIndex == index)) bubble->SetActive(false);
}

void SkillBar::showGuideSkill(int index) {
    if (index < 0 || index >= kSkills || !view_guideSkillInfor[index]) return;
    view_guideSkillInfor[index]->SetActive(true);
    level().StartCoroutine(hideGuideLater(index));
}

engine::Coroutine SkillBar::hideGuideLater(int index) {
    // Only the latest showing hides it.
    const int show = ++guideShows_[index];
    co_await engine::WaitForSeconds(kGuideBubbleTime);
    if (guideShows_[index] == show) SetActive(view_guideSkillInfor[index], false);
}

bool SkillBar::activeGuideSkill(int index) const {
    // The range is tested first, so an index outside the bar gives false instead of reading past
    // the array.
    return index >= 0 && index < kSkills && Active(view_guideSkillInfor[index]);
}
