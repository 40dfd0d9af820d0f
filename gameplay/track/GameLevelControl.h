#pragma once
// Places the level layout: on creation loads the layout of the current level (normal or endless set) and builds it
// under this object at world (0, 0, 0), scale 1. Levels beyond the layouts we ship play them again in turn.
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

    // The layout's tracks in layout order (index 0: the first chain's).
    std::vector<CurveCreator*> Tracks() const;

    // Number of layouts 1, 2, … present without a gap in the set.
    static int LayoutCount(bool endless);
    // The layout played for layout number n (level index + 1): n itself when present, else the count wraps
    // ((n - 1) mod count + 1; n < 1 plays layout 1). 0 when the set is empty.
    static int LayoutFor(bool endless, int n);

private:
    std::vector<engine::Handle<CurveCreator>> tracks_;
};
