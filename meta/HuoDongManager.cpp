/*
 * Runs the win-streak screen from the binding of its widgets until its scene goes. Bind has to
 * succeed first, as Start, Update and close() test ui.ok(). Start reads the two flags shared
 * through HuoDongRequest: one picks the still picture of the streak level or its lighting
 * animation, the other picks the buttons. The countdown, the back key and the close buttons end in
 * close(), where closing_ lets a single closing run; starting a boss level sets closing_ itself
 * and leaves by loading the game instead.
 */
#include "meta/HuoDongManager.h"

#include <algorithm>
#include <cmath>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/LevelControl.h"
#include "meta/LevelSelectControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("HuoDongManager", &HuoDongManager::ResetForTests);

engine::Handle<HuoDongManager> HuoDongManager::instance;

namespace {
// These names tie three places together: the skeletons declare them, the SetAnimation calls play
// them and Update compares the lamp's current animation with them to choose its picture.
constexpr const char* kDark = "daiji_an";
constexpr const char* kLit = "daiji_liang";
constexpr const char* kLightUp = "kaideng";
constexpr const char* kGlow = "animation";
}  // namespace

void HuoDongManager::ResetForTests() {
    instance = nullptr;
    // openState and isUpgradeLv are references into HuoDongRequest, so they are reset there.
    HuoDongRequest::ResetForTests();
}

engine::Prefab HuoDongManager::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<HuoDongManager>("HuoDongManager", kFile, parent)->gameObject();
    };
}

std::shared_ptr<const engine::SkeletonData> HuoDongManager::LampSkeleton() {
    // Built on the first call and shared from then on, so both lamps use the same skeleton data.
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "streak lamp";
        d->AddAnimation(kDark, 1.2f);
        d->AddAnimation(kLit, 1.2f);
        d->AddAnimation(kLightUp, 0.8f);
        return d;
    }();
    return data;
}

std::shared_ptr<const engine::SkeletonData> HuoDongManager::GlowSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "streak glow";
        // Update divides the glow's track time by the same 0.7, so the two values have to change
        // together.
        d->AddAnimation(kGlow, 0.7f);
        return d;
    }();
    return data;
}

void HuoDongManager::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    p_mask = ui.RequireObject("p_mask");
    b_start = ui.RequireObject("b_start");
    b_confirm = ui.RequireObject("b_confirm");
    b_close = ui.RequireObject("b_close");
    t_time = ui.Require<engine::Text>("t_time");
    anim_panel = ui.Require<engine::Animation>("p_huodong");
    for (int i = 0; i < 3; ++i) {
        boats[static_cast<std::size_t>(i)] = ui.Require<engine::Image>("boat_" + std::to_string(i));
        // Glow widgets count from 1 and boats from 0: for i = 0 this pairs boat_0 with glow_1.
        glows[static_cast<std::size_t>(i)] =
            ui.RequireObject("glow_" + std::to_string(i + 1))->AddComponent<engine::SkeletonAnimation>(GlowSkeleton());
    }
    for (int i = 0; i < 2; ++i)
        lamps[static_cast<std::size_t>(i)] =
            ui.RequireObject("lamp_" + std::to_string(i + 1))->AddComponent<engine::SkeletonAnimation>(LampSkeleton());
    ui.Require<engine::Button>("b_start")->onClick.Add([this] { click_start(); });
    ui.Require<engine::Button>("b_confirm")->onClick.Add([this] { close(); });
    ui.Require<engine::Button>("b_close")->onClick.Add([this] { click_close(); });
}

void HuoDongManager::Start() {
    instance = this;
    // Without a bound tree the widget handles below are empty, so the screen unloads itself before
    // it touches them.
    if (!ui.ok()) {
        LoadScene::unLoadSceneAsync(SceneName::HuoDong);
        return;
    }
    anim_panel->Play("UI Show");
    engine::Handle<HuoDongManager> self(this);
    FrameworkInit::AddCloseFunc(p_mask.get(), [self] {
        if (self) self->close();
    });
    StartCoroutine(countdown());
    // Everything starts hidden; openState 1 then shows b_confirm alone, and any other value shows
    // b_start with b_close.
    for (auto* b : {&b_start, &b_confirm, &b_close}) (*b)->SetActive(false);
    for (auto& g : glows) g->gameObject()->SetActive(false);
    // The clamp keeps the indexes made from the level inside the arrays: lightUp uses level - 1
    // for a boat and level - 2 for a lamp.
    const int level = std::clamp(GameBean::jiangliLv, 0, 3);
    if (isUpgradeLv)
        StartCoroutine(lightUp(level));
    else
        showLevel(level);
    if (openState == 1) {
        b_confirm->SetActive(true);
    } else {
        b_start->SetActive(true);
        b_close->SetActive(true);
    }
    for (int l = 0; l <= 3; ++l) PanelStage::Register("level" + std::to_string(l), this, [this, l] { showLevel(l); });
}

void HuoDongManager::OnDestroy() {
    // Cleared only if it still points here, so a newer screen that has taken the place stays
    // registered.
    if (instance.get() == this) instance = nullptr;
}

// The stand-in skeletons draw as pictures: a lamp is lit while it loops "daiji_liang" and flickers on while it plays
// "kaideng"; a glow swells and fades over its "animation".
void HuoDongManager::Update() {
    if (!ui.ok()) return;
    for (auto& lamp : lamps) {
        const std::string& name = lamp->currentAnimation();
        bool on = name == kLit;
        // Switches every tenth of a second: at 1.23 s the value is 12, even and lit; at 1.31 s it
        // is 13 and dark.
        if (name == kLightUp) on = static_cast<int>(engine::Time::time() * 10) % 2 == 0;
        if (auto* image = lamp->GetComponent<engine::Image>()) image->SetSprite(on ? "lamp_on" : "lamp_off");
    }
    for (auto& glow : glows) {
        if (!glow->gameObject()->activeSelf()) continue;
        const engine::TrackEntry* e = glow->state.GetCurrent(0);
        // A glow without a running entry counts as finished, p = 1, which makes it fully
        // transparent. Half way through, p = 0.5 gives scale 1.0 and alpha 0.5.
        const float p = e ? std::clamp(e->trackTime() / 0.7f, 0.0f, 1.0f) : 1.0f;
        const float s = 0.6f + 0.8f * p;
        glow->transform()->setLocalScale({s, s, 1});
        if (auto* image = glow->GetComponent<engine::Image>()) image->color.a = 1 - p;
    }
}

void HuoDongManager::setBoat(int i, bool white) {
    boats[static_cast<std::size_t>(i)]->color = white ? engine::Color::white() : c_gray;
}

// The exact comparison works because setBoat stores one of two fixed colours, not a blend.
bool HuoDongManager::boatWhite(int i) const {
    const engine::Color c = boats[static_cast<std::size_t>(i)]->color;
    return c.r == 1 && c.g == 1 && c.b == 1;
}

const std::string& HuoDongManager::lampAnimation(int i) const {
    return lamps[static_cast<std::size_t>(i)]->currentAnimation();
}

// A boat lights from its own level on, a lamp one level later: level 2 gives boats 0 and 1 white,
// lamp 0 lit and lamp 1 dark.
void HuoDongManager::showLevel(int level) {
    for (int i = 0; i < 3; ++i) setBoat(i, i < level);
    lamps[0]->state.SetAnimation(0, level > 1 ? kLit : kDark, true);
    lamps[1]->state.SetAnimation(0, level > 2 ? kLit : kDark, true);
}

void HuoDongManager::playGlow(int i) {
    engine::SkeletonAnimation* glow = glows[static_cast<std::size_t>(i)].get();
    glow->gameObject()->SetActive(true);
    // Played once, not looped, so that Complete marks the end of the glow and hides it again.
    engine::TrackEntry* e = glow->state.SetAnimation(0, kGlow, false);
    engine::Handle<engine::SkeletonAnimation> held(glow);
    if (e)
        e->Complete.Add([held](engine::TrackEntry*) {
            if (held) held->gameObject()->SetActive(false);
        });
}

// Shows the level before the new one, waits, then lights what was gained. For level 3 it starts
// with boats 0 and 1 white and lamp 0 lit; lamp 1 then lights up, and boat 2 turns white with its
// glow. Level 1 has no lamp, so its boat lights directly; level 0 lights nothing.
engine::Coroutine HuoDongManager::lightUp(int level) {
    lamps[0]->state.SetAnimation(0, level == 3 ? kLit : kDark, true);
    lamps[1]->state.SetAnimation(0, kDark, true);
    for (int i = 0; i < 3; ++i) setBoat(i, i < level - 1);
    co_await engine::WaitForSeconds{kLightDelay};
    if (level == 1) {
        setBoat(0, true);
        playGlow(0);
    } else if (level == 2 || level == 3) {
        const int lamp = level - 2;
        engine::TrackEntry* e = lamps[static_cast<std::size_t>(lamp)]->state.SetAnimation(0, kLightUp, false);
        // Queued behind the light-up clip, so the lamp goes on to loop as lit.
        lamps[static_cast<std::size_t>(lamp)]->state.AddAnimation(0, kLit, true, 0);
        engine::Handle<HuoDongManager> self(this);
        if (e)
            e->Complete.Add([self, level](engine::TrackEntry*) {
                if (!self) return;
                self->setBoat(level - 1, true);
                self->playGlow(level - 1);
            });
    }
    // Cleared so that the next opening shows the level still, unless another win sets it again.
    isUpgradeLv = false;
}

std::string HuoDongManager::TimeText(std::int64_t ticks) {
    return LanguageMananger::getText("key_huodongJIeshu") + MyTools::HoursText(ticks);
}

engine::Coroutine HuoDongManager::countdown() {
    for (;;) {
        const std::int64_t left = MyTools::RemainingTicks(GameBean::dateTime_jiangliLv);
        // The text is written before the test, so the final value is on screen while the panel
        // closes.
        t_time->text = TimeText(left);
        if (left <= 0) break;
        co_await engine::WaitForSeconds{kCountdownStep};
    }
    close();
}

bool HuoDongManager::NextIsBoss() {
    const GameData& data = GameData::instance();
    // An empty table makes last -1; std::max(last, 0) then keeps the clamp's bounds in order. With
    // 10 rows and progress 12 the row tested is 9. A null row counts as no boss level.
    const int last = static_cast<int>(data.levelData.size()) - 1;
    const LevelData* row = data.getLevelData(std::clamp(GameBean::getLevelProgrees(), 0, std::max(last, 0)), 0);
    return row && row->gameMode == 3;
}

void HuoDongManager::click_start() {
    if (closing_) return;
    const int last = std::max(static_cast<int>(GameData::instance().levelData.size()) - 1, 0);
    // Clamped in the same way as in NextIsBoss, so the level that gets started is the one that was
    // tested.
    GameBean::currentLevelID = std::clamp(GameBean::getLevelProgrees(), 0, last);
    if (!NextIsBoss()) {
        Sound(SoundName::ui_click);
        LoadScene::loadSceneAdd(SceneName::LevelInfor);
        close();
        return;
    }
    if (MusicControl* music = MusicControl::Instance()) music->stopMusic();
    Sound(SoundName::ui_click);
    GameBean::selectGameMode = 0;
    // Set by hand because close() is not called on this path; it keeps the countdown or the back
    // key from starting a close while the game loads.
    closing_ = true;
    LoadScene::loadSceneLoadingHUD(SceneName::Game);
    if (LevelControl* lobby = LevelControl::instance.get()) lobby->gameObject()->SetActive(false);
    if (LevelSelectControl* list = LevelSelectControl::instance.get()) list->gameObject()->SetActive(false);
}

void HuoDongManager::click_close() {
    Sound(SoundName::ui_click);
    close();
}

void HuoDongManager::close() {
    // The first call wins: a button press during the closing clip, or the countdown running out
    // then, does nothing more.
    if (closing_ || !ui.ok()) return;
    closing_ = true;
    anim_panel->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim_panel.get(), p_mask.get(), true, SceneName::HuoDong));
}
