/*
 * Chooses a level's layout, builds it into the scene and tracks whether the level is a trial. A
 * caller may first store a substitute with PlayLayout; Awake takes it when the mode is not endless
 * and the index matches, or else loads the file LayoutFor picks. The substitute, the trial flag
 * and the last result are file-level state, so they outlive the component. EndTrial stores a
 * result that TakeTrialResult hands out once, while OnDestroy ends the trial state itself.
 */
#include "gameplay/track/GameLevelControl.h"

#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "data/TaskProgress.h"
#include "economy/TipsControl.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/LayoutEditor.h"

namespace {
struct Played {
    LevelLayout layout;
    int levelIndex = 0;
    std::string source;
};
std::optional<Played> g_played;
bool g_trial = false;
std::optional<GameLevelControl::TrialResult> g_trialResult;
const engine::JoinReset joinReset("GameLevelControl", &GameLevelControl::ResetForTests);
}  // namespace

void GameLevelControl::PlayLayout(LevelLayout layout, int levelIndex, std::string source) {
    g_played = Played{std::move(layout), levelIndex, std::move(source)};
}

bool GameLevelControl::PlayLayoutFile(const std::string& path, int levelIndex, std::string& error) {
    LayoutEditor file;
    // A file that fails to open leaves a layout stored earlier in force.
    if (!file.OpenFile(path, error)) return false;
    PlayLayout(file.layout(), levelIndex, path);
    return true;
}

void GameLevelControl::ClearPlayedLayout() { g_played.reset(); }

bool GameLevelControl::TrialPlay() { return g_trial; }

void GameLevelControl::EndTrial(bool won, int score) {
    engine::Log::Info(std::string("GameLevelControl: trial ") + (won ? "won" : "lost") + " with " +
                      std::to_string(score) + " points; nothing is kept");
    g_trialResult = TrialResult{won, score};
}

std::optional<GameLevelControl::TrialResult> GameLevelControl::TakeTrialResult() {
    std::optional<TrialResult> out = g_trialResult;
    g_trialResult.reset();
    return out;
}

void GameLevelControl::ResetForTests() {
    ClearPlayedLayout();
    g_trial = false;
    g_trialResult.reset();
}

// Awake sets g_trial and TaskProgress::held together, so the hold is lifted here only after a
// trial.
void GameLevelControl::OnDestroy() {
    if (!g_trial) return;
    g_trial = false;
    TaskProgress::held = false;
}

// The pointer leads into g_played, so it must not be kept across PlayLayout or ClearPlayedLayout;
// Awake copies the layout out.
const LevelLayout* GameLevelControl::PlayedLayout(int levelIndex) {
    return g_played && g_played->levelIndex == levelIndex ? &g_played->layout : nullptr;
}

std::vector<int> GameLevelControl::Layouts(bool endless) {
    auto present = [endless](int n) { return engine::Assets::Exists(LevelLayout::PathFor(endless, n)); };
    // With 2, 3, 4 and 9 present, first stops at 2 and the run is 2, 3, 4, since 9 lies past the
    // gap. With none present, first ends at 257 and the run is empty.
    int first = 1;
    while (first <= kMaxLayoutNumber && !present(first)) ++first;
    std::vector<int> run;
    for (int n = first; n <= kMaxLayoutNumber && present(n); ++n) run.push_back(n);
    return run;
}

int GameLevelControl::LayoutCount(bool endless) { return static_cast<int>(Layouts(endless).size()); }

int GameLevelControl::LayoutFor(bool endless, int n) {
    if (n == 0 && !endless && engine::Assets::Exists(LevelLayout::PathFor(false, 0))) return 0;
    if (n >= 1 && n <= kMaxLayoutNumber && engine::Assets::Exists(LevelLayout::PathFor(endless, n))) return n;
    std::vector<int> present = Layouts(endless);
    if (present.empty()) return -1;
    if (n < 1) return present.front();
    // With 2, 3 and 4 present, n = 6 gives (6 - 1) mod 3 = 2, the third entry, layout 4. The empty
    // set has returned above, so the divisor is not 0.
    return present[static_cast<std::size_t>((n - 1) % static_cast<int>(present.size()))];
}

void GameLevelControl::Awake() {
    const bool endless = GameBean::selectGameMode == 1;
    const int wanted = GameBean::currentLevelID + 1;
    const LevelLayout* played = endless ? nullptr : PlayedLayout(GameBean::currentLevelID);
    // A played layout is already in memory, so the file lookup is skipped and an empty layout
    // folder does not stop it.
    const int n = played ? wanted : LayoutFor(endless, wanted);
    if (n < 0) {
        engine::Log::Error("GameLevelControl: no level layouts in " + LevelLayout::PathFor(endless, 1) +
                           "'s folder; the level cannot start");
        leaveForLobby();
        return;
    }
    if (played) {
        engine::Log::Info("GameLevelControl: level " + std::to_string(wanted) + " plays the layout " +
                          g_played->source);
        layout = *played;
        g_trial = true;
        TaskProgress::held = true;
    } else if (n != wanted) {
        engine::Log::Info("GameLevelControl: no layout " + LevelLayout::PathFor(endless, wanted) + ", playing " +
                          LevelLayout::PathFor(endless, n));
    }
    if (!played) layout = LevelLayout::Load(LevelLayout::PathFor(endless, n));
    // A failed load leaves the optional empty; returning here keeps layoutRoot and tracks_ empty,
    // so Tracks() gives an empty list.
    if (!layout) {
        leaveForLobby();
        return;
    }

    // Built at the root and then attached keeping its world pose: the layout's points are world positions.
    engine::GameObject* root = layout->Build(nullptr);
    root->transform()->setPosition({0, 0, 0});
    root->transform()->setLocalScale({1, 1, 1});
    root->transform()->SetParent(transform(), true);
    layoutRoot = root;
    // Only direct children of the root are searched, and their order sets the index a track gets
    // in Tracks().
    for (engine::Transform* child : root->transform()->children())
        if (auto* cc = child->gameObject()->GetComponent<CurveCreator>()) tracks_.emplace_back(cc);
}

void GameLevelControl::leaveForLobby() {
    // A level without a track cannot be played or lost: back to the lobby, which says why. Without a lobby to go
    // to (a test of this scene alone) the level stays empty; reloading it would fail the same way forever.
    if (!LoadScene::hasLobby()) return;
    const engine::Scene* here = gameObject()->scene();
    TipsControl::showTipsKeyAfterLeaving(kLayoutFailedTip, here ? here->name : std::string());
    LoadScene::loadLobby();
}

// Tracks destroyed since Awake are skipped, so later ones move down an index.
std::vector<CurveCreator*> GameLevelControl::Tracks() const {
    std::vector<CurveCreator*> out;
    for (const auto& h : tracks_)
        if (CurveCreator* cc = h.get()) out.push_back(cc);
    return out;
}
