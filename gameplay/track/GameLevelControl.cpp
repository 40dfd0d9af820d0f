/*
 * Chooses, loads and builds the track layout of the current level when the component awakes. Awake
 * maps the level index to a layout number, parses that file, builds its objects and keeps handles
 * to the tracks. Tracks() reads those handles, so it is empty before Awake or after a failed load.
 */
#include "gameplay/track/GameLevelControl.h"

#include "data/GameBean.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/track/CurveCreator.h"

int GameLevelControl::LayoutCount(bool endless) {
    // Counting stops at the first gap: with 1, 2 and 4 present the result is 2.
    int n = 0;
    while (engine::Assets::Exists(LevelLayout::PathFor(endless, n + 1))) ++n;
    return n;
}

int GameLevelControl::LayoutFor(bool endless, int n) {
    if (n >= 1 && engine::Assets::Exists(LevelLayout::PathFor(endless, n))) return n;
    int count = LayoutCount(endless);
    if (count == 0) return 0;
    if (n < 1) return 1;
    // With layouts 1, 2 and 4, n = 4 was already returned above, while n = 5 gives 4 % 2 + 1 = 1.
    return (n - 1) % count + 1;
}

void GameLevelControl::Awake() {
    const bool endless = GameBean::selectGameMode == 1;
    const int wanted = GameBean::currentLevelID + 1;
    const int n = LayoutFor(endless, wanted);
    if (n == 0) {
        engine::Log::Error("GameLevelControl: no level layouts at " + LevelLayout::PathFor(endless, 1) +
                           "; the level has no track");
        return;
    }
    if (n != wanted)
        engine::Log::Info("GameLevelControl: no layout " + LevelLayout::PathFor(endless, wanted) + ", playing " +
                          LevelLayout::PathFor(endless, n));
    layout = LevelLayout::Load(LevelLayout::PathFor(endless, n));
    if (!layout) return;

    // Built at the root and then attached keeping its world pose: the layout's points are world positions.
    engine::GameObject* root = layout->Build(nullptr);
    root->transform()->setPosition({0, 0, 0});
    root->transform()->setLocalScale({1, 1, 1});
    root->transform()->SetParent(transform(), true);
    layoutRoot = root;
    // Build makes the tracks direct children of the root in layout order, so this walk keeps that
    // order.
    for (engine::Transform* child : root->transform()->children())
        if (auto* cc = child->gameObject()->GetComponent<CurveCreator>()) tracks_.emplace_back(cc);
}

std::vector<CurveCreator*> GameLevelControl::Tracks() const {
    std::vector<CurveCreator*> out;
    for (const auto& h : tracks_)
        if (CurveCreator* cc = h.get()) out.push_back(cc);
    return out;
}
