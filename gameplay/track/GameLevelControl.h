#pragma once
// Places the level layout: on creation loads the layout of the current level (normal or endless set) and builds it
// under this object at world (0, 0, 0), scale 1. Levels beyond the layouts we ship play them again in turn. A layout
// that cannot be loaded sends the player back to the lobby with a tip (the error names its file and field).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "gameplay/track/LevelLayout.h"

class CurveCreator;

class GameLevelControl : public engine::Component {
public:
    // The layout in play; empty when it failed to load (the error is logged).
    std::optional<LevelLayout> layout;
    // Its root object "Layout".
    engine::Handle<engine::GameObject> layoutRoot;

    void Awake() override;
    void OnDestroy() override;

    // The layout's tracks in layout order (index 0: the first chain's).
    std::vector<CurveCreator*> Tracks() const;

    // The tip shown in the lobby when the level's layout cannot be loaded.
    static constexpr const char* kLayoutFailedTip = "key_layoutFailed";
    // Layout numbers looked for: 1 to this.
    static constexpr int kMaxLayoutNumber = 256;

    // The layouts levels without their own play in turn: the numbers present without a gap from the first present
    // one (a missing 1 does not hide 2, 3, ...). A layout after a gap (a boss level's) is played by its level only.
    static std::vector<int> Layouts(bool endless);
    static int LayoutCount(bool endless);
    // The layout played for layout number n (level index + 1): n itself when present, else Layouts() in turn (the
    // ((n - 1) mod count)-th; n < 1 plays the first). The tutorial (n = 0, level index -1) plays normal layout 0
    // where there is one. -1 when the set is empty.
    static int LayoutFor(bool endless, int n);

    // A layout played in place of a normal level's own (the track editor's Play, --layout FILE): by the level of
    // that index only, until cleared. source names it in the log.
    static void PlayLayout(LevelLayout layout, int levelIndex, std::string source);
    // The same from a file (a layout, or a source with control points only, which is sampled); false with error
    // naming the file and the field when it does not load.
    static bool PlayLayoutFile(const std::string& path, int levelIndex, std::string& error);
    static void ClearPlayedLayout();
    // The layout played in place of level levelIndex's, or null.
    static const LevelLayout* PlayedLayout(int levelIndex);
    // A level on a played layout is a trial: its end keeps nothing (no stars, coins, keys, energy, tasks or events,
    // so an easy custom track cannot earn a real row's rewards) and goes back the way it came. True from the
    // level's creation to its end.
    static bool TrialPlay();
    struct TrialResult {
        bool won = false;
        int score = 0;
    };
    // How the last trial ended, once (the track editor shows it on its return).
    static void EndTrial(bool won, int score);
    static std::optional<TrialResult> TakeTrialResult();
    static void ResetForTests();

private:
    void leaveForLobby();

    std::vector<engine::Handle<CurveCreator>> tracks_;
};
