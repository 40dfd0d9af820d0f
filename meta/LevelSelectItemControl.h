#pragma once
// One level of the level list: its number, its stars, locked or not, the boss and play-mode marks, and the mark of
// the level to play next. Pressing an unlocked level opens its information screen.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Text;
}
struct LevelData;

class LevelSelectItemControl : public engine::Component {
public:
    static constexpr const char* kFile = "ui/LevelSelectItem.json";
    static constexpr const char* kHardFile = "ui/LevelSelectItemHard.json";

    // --- Scene values ---
    engine::UiTree ui;
    std::array<engine::Handle<engine::Text>, 2> t_nums;  // on the unlocked face and under the lock
    std::array<engine::Handle<engine::GameObject>, 3> stars;
    engine::Handle<engine::GameObject> obj_lock, obj_unlock, obj_boss, obj_scarab, obj_clock, obj_current;

    // --- Working state ---
    int levelID = 0;
    const LevelData* data = nullptr;
    bool isLock = true;

    // Binds a loaded item tree; throws engine::UiBindingError naming a missing widget.
    void Bind(engine::UiTree tree);
    // Fills the item for a level index and its row (null: no marks).
    void init(int index, const LevelData* row);
    void click_level();
};
