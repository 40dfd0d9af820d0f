/*
 * Runs a level menu page by page and starts the level that was picked. Start totals the scores and
 * applies the sound setting, and ReSet draws the plates of CurrentPage. The page buttons play
 * their animation first and let after() change the page and redraw. A level button's own instance
 * hands its plate index to the one on "Main Camera" with LocalClickToLevel, which must run before
 * ClickToLevel turns that index into a scene. ReSet uses up threeActive as it opens levels, so the
 * count carries over from page to page.
 */
#include "gameplay/level/InMenu.h"

#include <algorithm>
#include <climits>

#include "data/LoadScene.h"
#include "data/SaveKeys.h"
#include "data/Wallet.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kLevelWait = 0.4f;
constexpr float kPageWait = 0.7f;
constexpr float kPlayPitch = 0.3f;
constexpr float kPagePitch = 0.5f;

// The key's presence alone marks a win; its value is not read.
bool Won(const std::string& scene) { return engine::PlayerPrefs::HasKey("0win" + scene); }

void Show(engine::Image* plate, engine::Text* number, bool on) {
    if (plate) plate->gameObject()->SetActive(on);
    if (number) number->gameObject()->SetActive(on);
}

}  // namespace

std::string InMenu::ScoreLabel(int total) {
    // Integer division drops the remainder: 12999 reads "12k", while exactly 1000 is still written
    // out.
    return total > 1000 ? "SCORE: " + std::to_string(total / 1000) + "k" : "SCORE: " + std::to_string(total);
}

void InMenu::Start() {
    // Comes before the ThisGlobal test, so the switch works on whichever instance carries it.
    if (CleanSavedPrefs) engine::PlayerPrefs::DeleteAll();
    if (!ThisGlobal) return;
    int total = 0;
    // Scores of levels without a win are left out, and the sum is capped at INT_MAX rather than
    // overflowing.
    for (const std::string& name : ListOfLevels)
        if (Won(name)) total = Wallet::SaturatingAdd(total, SaveKeys::GetInt("0score" + name, 0), INT_MAX);
    if (ScoreText) ScoreText->text = ScoreLabel(total);
    // Stored on the first run so that the read on the next line, which passes no default, finds
    // sound on.
    if (!engine::PlayerPrefs::HasKey("Sound")) engine::PlayerPrefs::SetInt("Sound", 1);
    showSound(engine::PlayerPrefs::GetInt("Sound"));
    CalculateMain();
}

void InMenu::showSound(int on) {
    // Only 1 means on; any other stored value mutes the listener.
    engine::AudioListener::pause = on != 1;
    if (SoundText) SoundText->text = on == 1 ? "SOUND: ON" : "SOUND: OFF";
}

void InMenu::Sound() {
    const int on = engine::PlayerPrefs::GetInt("Sound", 1) == 1 ? 0 : 1;
    engine::PlayerPrefs::SetInt("Sound", on);
    showSound(on);
}

void InMenu::Exit() { engine::Engine::get().Quit(); }

void InMenu::CalculateMain() { CountOfPages = static_cast<int>(ListOfLevels.size()) / kPlates; }

void InMenu::play(const char* canvasAnimation, float pitch, const engine::AudioClipPtr& clip) {
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
        if (auto* anim = canvas->GetComponent<engine::Animation>()) anim->Play(canvasAnimation);
    // Without a source the move is silent, but its animation has already started.
    if (!audio) return;
    audio->pitch = pitch;
    if (clip) audio->PlayOneShot(clip);
}

void InMenu::TapToPlay() {
    play("TapToPlay", kPlayPitch, Tap_to_play);
    ReSet();
}

void InMenu::ReSet() {
    if (ButtonNext) ButtonNext->SetActive(CurrentPage < CountOfPages);
    if (ButtonBack) ButtonBack->SetActive(CurrentPage > 0);
    for (int k = 0; k < kPlates; ++k) {
        engine::Image* plate = SetOfPlates[static_cast<std::size_t>(k)];
        engine::Text* number = SetOfLevelText[static_cast<std::size_t>(k)];
        // Index into the whole list: plate 3 of page 2 is level 23, labelled "24".
        const int n = CurrentPage * kPlates + k;
        if (n >= static_cast<int>(ListOfLevels.size())) {
            Show(plate, number, false);
            continue;
        }
        if (plate) plate->sprite = Stars[4];
        // Hidden until a case below shows it, so an unnamed level and one beyond the open three
        // stay hidden. An unnamed entry still takes up its number.
        Show(plate, number, false);
        const std::string& name = ListOfLevels[static_cast<std::size_t>(n)];
        if (name.empty()) continue;
        if (number) number->text = std::to_string(n + 1);
        if (Won(name)) {
            const int stars = SaveKeys::GetInt("0stars" + name, 0);
            // A stored count outside 0 to 3 keeps the Stars[4] sprite set above.
            if (plate && stars >= 0 && stars <= 3) plate->sprite = Stars[static_cast<std::size_t>(stars)];
            Show(plate, number, true);
        } else if (threeActive > 0) {
            // With threeActive at 3 and levels 1 to 4 won, levels 5, 6 and 7 open and level 8
            // stays hidden.
            if (plate) plate->sprite = Stars[0];
            Show(plate, number, true);
            threeActive -= 1;
        }
    }
}

void InMenu::LocalClickToLevel() {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    if (InMenu* menu = cam ? cam->GetComponent<InMenu>() : nullptr) menu->Clicked = Clicked;
}

void InMenu::ClickToLevel() {
    play("GoInLevel", 1, Tap_to_level);
    const int n = Clicked + CurrentPage * kPlates;
    if (n < 0 || n >= static_cast<int>(ListOfLevels.size())) return;
    StartCoroutine(loadLater(ListOfLevels[static_cast<std::size_t>(n)]));
}

// The name is taken by value because the coroutine still needs it after the wait.
engine::Coroutine InMenu::loadLater(std::string scene) {
    co_await engine::WaitForSeconds{kLevelWait};
    LoadScene::loadNewScene(scene);
}

void InMenu::ClickToNextPage() {
    play("GoNextPage", kPagePitch, Tap_to_next);
    StartCoroutine(after(kPageWait, 1));
}

void InMenu::ClickToBackPage() {
    play("GoBackPage", kPagePitch, Tap_to_back);
    StartCoroutine(after(kPageWait, -1));
}

// Paging back opens again what the earlier pages leave of the three levels without a win.
engine::Coroutine InMenu::after(float seconds, int pageStep) {
    // The plates keep the old page until the animation has had its 0.7 seconds.
    co_await engine::WaitForSeconds{seconds};
    CurrentPage += pageStep;
    // ReSet has already spent the count on later pages, so it is worked out afresh from the levels
    // before this page. Going back to page 1 with one unwon level among the first ten leaves 3 - 1
    // = 2 to open; three or more leave 0. Unnamed entries are skipped, as ReSet spends nothing on
    // them.
    if (pageStep < 0) {
        int unwon = 0;
        const int end = std::min(CurrentPage * kPlates, static_cast<int>(ListOfLevels.size()));
        for (int n = 0; n < end; ++n) {
            const std::string& name = ListOfLevels[static_cast<std::size_t>(n)];
            if (!name.empty() && !Won(name)) ++unwon;
        }
        threeActive = std::max(kOpenWithoutWin - unwon, 0);
    }
    ReSet();
}
