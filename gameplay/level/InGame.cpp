/*
 * Plays each overlay action as one sequence: tap sound, optional time scale, animation, wait, then
 * a scene load or the release of the buttons. The click methods return while onceClick is set and
 * otherwise set it before run starts the coroutine. ToLose and ToWin set the flag without testing
 * it, so they begin even during a button's sequence.
 */
#include "gameplay/level/InGame.h"

#include "data/LoadScene.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundCenter.h"

namespace {

constexpr int kTapChannel = 5;
// run applies a scale only when it is 0 or more, so a negative value can mean "no change" while 0
// stays usable.
constexpr float kKeep = -1;  // leave the time scale as it is

void Tap(bool always) {
    if (!always && MusicControl::isMute) return;
    if (const SoundCenter* sc = SoundCenter::Find()) sc->playOneShot(kTapChannel, sc->Tap_to_buttons);
}

}  // namespace

void InGame::run(bool tapAlways, float timeScale, const char* animation, float wait, std::string load,
                 bool pauseAfter) {
    Tap(tapAlways);
    if (timeScale >= 0) engine::Time::setTimeScale(timeScale);
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play(animation);
    // The coroutine takes the string by value, so it still owns the name after run has returned.
    StartCoroutine(sequence(wait, std::move(load), pauseAfter));
}

engine::Coroutine InGame::sequence(float wait, std::string load, bool pauseAfter) {
    co_await engine::WaitForSeconds{wait};
    if (!load.empty()) {
        // Leaves onceClick set, so no second click can start another sequence while the scene
        // changes.
        LoadScene::loadNewScene(load);
        co_return;
    }
    if (pauseAfter) engine::Time::setTimeScale(0);
    onceClick = false;
}

void InGame::ClickToPause() {
    if (onceClick) return;
    onceClick = true;
    // The freeze comes from pauseAfter once the 0.4 s wait is over, so the animation starts at the
    // unchanged time scale.
    run(false, kKeep, "UI_toPause", kShortWait, "", true);
}

void InGame::ClickToContinue() {
    if (onceClick) return;
    onceClick = true;
    run(false, 1, "UI_toContinue", kShortWait, "", false);
}

void InGame::ClickToReset() {
    if (onceClick) return;
    onceClick = true;
    run(false, 1, "UI_toReset", kLongWait, NameOfScene, false);
}

void InGame::ClickToMenu() {
    if (onceClick) return;
    onceClick = true;
    run(false, 1, "UI_toReset", kLongWait, NameOfMenu, false);
}

void InGame::ToLose(int Progress) {
    onceClick = true;
    if (TextOfProgress) TextOfProgress->text = "Progress: " + std::to_string(Progress) + "%";
    run(false, kKeep, "UI_toLose", kLongWait, "", false);
}

void InGame::ClickToLoseReset() {
    if (onceClick) return;
    onceClick = true;
    run(true, 1, "UI_toResetLose", kLongWait, NameOfScene, false);
}

void InGame::ClickToLoseMenu() {
    if (onceClick) return;
    onceClick = true;
    run(true, 1, "UI_toResetLose", kLongWait, NameOfMenu, false);
}

// With ScoreFor2Stars 500 and ScoreFor3Stars 900, a score of 600 gives 2 and 950 gives 3. The
// third star also requires the second threshold, and anything below that threshold still gives 1.
int InGame::StarsFor(int score) const {
    int stars = 1;
    if (score >= ScoreFor2Stars) stars = 2;
    if (stars == 2 && score >= ScoreFor3Stars) stars = 3;
    return stars;
}

void InGame::ToWin(int Score) {
    onceClick = true;
    if (!GameHUDControl::EndStopAllCoroutunes.empty()) GameHUDControl::EndStopAllCoroutunes.Invoke();
    if (TextOfScore) TextOfScore->text = std::to_string(Score);
    const int stars = StarsFor(Score);
    // One star changes nothing here, so the image keeps the sprite it already has.
    if (Stars && stars == 2 && _2Stars) Stars->sprite = _2Stars;
    if (Stars && stars == 3 && _3Stars) Stars->sprite = _3Stars;
    // The records only ever rise.
    const std::string score = "0score" + NameOfScene, starKey = "0stars" + NameOfScene;
    // The HasKey test lets a first result of 0 be stored too; after that an equal or lower score
    // leaves the record alone.
    if (!engine::PlayerPrefs::HasKey(score) || engine::PlayerPrefs::GetInt(score) < Score)
        engine::PlayerPrefs::SetInt(score, Score);
    if (!engine::PlayerPrefs::HasKey(starKey) || engine::PlayerPrefs::GetInt(starKey) < stars)
        engine::PlayerPrefs::SetInt(starKey, stars);
    engine::PlayerPrefs::SetInt("0win" + NameOfScene, 1);
    run(false, kKeep, "UI_toWin", kLongWait, "", false);
}

void InGame::ClickToWinNext() {
    if (onceClick) return;
    onceClick = true;
    run(true, 1, "UI_toNextWin", kLongWait, NameOfNext, false);
}

void InGame::ClickToWinReset() {
    if (onceClick) return;
    onceClick = true;
    run(true, 1, "UI_toNextWin", kLongWait, NameOfScene, false);
}

void InGame::ClickToWinMenu() {
    if (onceClick) return;
    onceClick = true;
    run(true, 1, "UI_toNextWin", kLongWait, NameOfMenu, false);
}
