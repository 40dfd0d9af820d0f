/*
 * Loads the banner's UI file and fills in the title, the score line and the entry animation,
 * skipping whichever of them the file lacks.
 */
#include "gameplay/level/LevelResultBanner.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"

const char* LevelResultBanner::TitleKey(Kind kind) {
    switch (kind) {
        case Kind::Lost: return "level_result_lose";
        case Kind::EndlessOver: return "level_result_endless";
        // Leaves the switch for the return below it, which also covers a value outside the enum.
        case Kind::Won: break;
    }
    return "level_result_win";
}

bool LevelResultBanner::Show(Kind kind, int score) {
    engine::UiTree ui = engine::UiLoader::Load(kFile);
    if (!ui.ok()) {
        engine::Log::Error("LevelResultBanner: " + ui.error());
        return false;
    }
    if (auto* title = ui.Find<engine::Text>("Title")) title->SetKey(TitleKey(kind));
    if (auto* line = ui.Find<engine::Text>("Score")) {
        // Without a resolver the raw key is shown, so a score of 1200 reads "key_score:1200".
        const std::string word = engine::Text::keyResolver ? engine::Text::keyResolver("key_score") : "key_score";
        line->text = word + ":" + std::to_string(score);
    }
    if (auto* anim = ui.Find<engine::Animation>("Banner")) anim->Play("UI Show");
    return true;
}
