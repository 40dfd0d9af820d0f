#pragma once
// One stage of the endless list: its name, its stars (at most 5), the lock while the endless stars fall short of its
// requirement, and the selection frame. Pressing it shows the stage in the detail view.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Text;
}
struct LevelData;

class EndlessItemControl : public engine::Component {
public:
    static constexpr const char* kFile = "ui/EndlessItem.json";

    // --- Scene values ---
    engine::UiTree ui;
    engine::Handle<engine::Text> t_name;
    std::array<engine::Handle<engine::GameObject>, 5> stars;
    engine::Handle<engine::GameObject> obj_select, obj_lock;

    // --- Working state ---
    int id = 0;
    const LevelData* ldData = nullptr;

    void OnDestroy() override;
    // Binds a loaded item tree; throws engine::UiBindingError naming a missing widget.
    void Bind(engine::UiTree tree);
    void setData(int index);
    void refresh();
    void click_item();

private:
    std::uint64_t updateUI_ = 0;
};
