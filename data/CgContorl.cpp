#include "data/CgContorl.h"

#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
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

namespace {

// Byte length of the first `chars` code points of a UTF-8 text (the whole text when it has fewer).
std::size_t PrefixBytes(const std::string& s, int chars) {
    std::size_t i = 0;
    for (int c = 0; c < chars && i < s.size(); ++c) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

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
    strs = engine::Text::keyResolver ? engine::Text::keyResolver(kStoryKey) : std::string(kStoryKey);
    // The table writes line breaks as backslash-n; typed one character at a time they must be one character.
    for (std::size_t at = strs.find("\\n"); at != std::string::npos; at = strs.find("\\n", at + 1))
        strs.replace(at, 2, "\n");
    total_ = CodePoints(strs);
    showUpTo(0);
    StartCoroutine(typeStory());
}

void CgContorl::OnDestroy() { stopTypingSound(); }

bool CgContorl::typingDone() const { return shown_ >= total_; }

void CgContorl::showUpTo(int chars) {
    shown_ = chars < total_ ? chars : total_;
    if (engine::Text* t = t_story.get()) t->text = strs.substr(0, PrefixBytes(strs, shown_));
}

engine::Coroutine CgContorl::typeStory() {
    if (MusicControl* music = MusicControl::Instance())
        if (engine::AudioSource* src = music->playSoundLoop(MusicControl::clipFor(SoundName::daziji), 1.0f))
            typingSound = src;
    while (!typingDone()) {
        if (skip) {
            showUpTo(total_);
            break;
        }
        co_await engine::WaitForSeconds(charSpeed);
        if (!skip) showUpTo(shown_ + 1);
    }
    finishTyping();
}

void CgContorl::finishTyping() {
    showUpTo(total_);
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
    left_ = true;
    if (engine::GameObject* b = b_skip.get()) b->SetActive(false);
    Sound(SoundName::ui_click);
    HarloManager::OnNewPlayerEvent(2);  // "event3"
    if (FrameworkInit::isNewPlayer) {
        GameBean::currentLevelID = 0;
        GameBean::selectGameMode = 0;
        isEventCG = true;
        LoadScene::loadSceneLoadingHUD(SceneName::Game);
    } else {
        LoadScene::loadLobby();
    }
}
