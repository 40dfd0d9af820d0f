/*
 * Runs a story screen: Start hides the start button and launches a coroutine that types the text
 * over a looping sound, and a press either completes the text or leaves the screen. Bind has to
 * come before Start, which gives up when the widget tree or the story text is not there. The
 * coroutine and click share typed_ and skip, and both finish through finishTyping, so the end
 * state is the same whichever gets there first.
 */
#include "data/CgContorl.h"

#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GuideManange.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

static const engine::JoinReset joinReset("CgContorl", &CgContorl::ResetForTests);

bool CgContorl::isEventCG = false;

void CgContorl::ResetForTests() { isEventCG = false; }

void CgContorl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    t_story = ui.Require<engine::Text>("t_story");
    b_start = ui.RequireObject("b_start");
    b_skip = ui.RequireObject("b_skip");
    ui.Require<engine::Button>("b_start")->onClick.Add([this] { click(); });
    ui.Require<engine::Button>("b_skip")->onClick.Add([this] { click(); });
}

void CgContorl::Start() {
    if (MusicControl* music = MusicControl::Instance()) music->stopMusic();
    if (!ui.ok() || !t_story) return;
    if (engine::GameObject* b = b_start.get()) b->SetActive(false);
    // With no resolver installed the key itself becomes the story text, so the typing still has
    // something to show.
    typed_.Reset(engine::Text::keyResolver ? engine::Text::keyResolver(kStoryKey) : std::string(kStoryKey));
    strs = typed_.whole();
    showUpTo(0);
    StartCoroutine(typeStory());
}

void CgContorl::OnDestroy() { stopTypingSound(); }

void CgContorl::showUpTo(int chars) {
    typed_.ShowUpTo(chars);
    if (engine::Text* t = t_story.get()) t->text = typed_.shownText();
}

engine::Coroutine CgContorl::typeStory() {
    if (MusicControl* music = MusicControl::Instance())
        if (engine::AudioSource* src = music->playSoundLoop(MusicControl::clipFor(SoundName::daziji), 1.0f))
            typingSound = src;
    while (!typingDone()) {
        if (skip) {
            showUpTo(typed_.total());
            break;
        }
        co_await engine::WaitForSeconds(charSpeed);
        // A press can arrive during the wait; it has already shown the whole text, so no further
        // step is taken then.
        if (!skip) showUpTo(typed_.shown() + 1);
    }
    // After a press this is the second call. The repeat changes nothing: the text is already whole
    // and typingSound is already empty.
    finishTyping();
}

void CgContorl::finishTyping() {
    showUpTo(typed_.total());
    stopTypingSound();
    if (engine::GameObject* b = b_start.get()) b->SetActive(true);
}

void CgContorl::stopTypingSound() {
    if (engine::AudioSource* src = typingSound.get()) src->Stop();
    typingSound = nullptr;
}

void CgContorl::click() {
    if (left_ || !ui.ok()) return;
    if (!typingDone()) {
        skip = true;
        finishTyping();
        return;
    }
    // Set before a scene is loaded, so further presses return at the top and neither report the
    // event nor load a scene twice.
    left_ = true;
    if (engine::GameObject* b = b_skip.get()) b->SetActive(false);
    Sound(SoundName::ui_click);
    HarloManager::OnNewPlayerEvent(2);  // "event3"
    if (FrameworkInit::isNewPlayer) {
        // The tutorial plays its own level (index -1) while it is due; a player who has it behind them (or has
        // guides off) starts at the first level.
        GameBean::currentLevelID = GuideManange::IsDue(GuideManange::GuidesOn()) ? -1 : 0;
        GameBean::selectGameMode = 0;
        isEventCG = true;
        LoadScene::loadSceneLoadingHUD(SceneName::Game);
    } else {
        LoadScene::loadLobby();
    }
}
