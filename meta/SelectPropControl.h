#pragma once
// One prop slot of the level information screen: its stock, its lock below the unlock level, and the selection
// that takes the prop into the coming level. Slots 0-2 hold props 0-2, slot 3 holds prop 6.
#include <cstdint>

#include "economy/PropSelector.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SelectPropControl : public engine::Component, public engine::IPointerDownHandler, public PropSelector {
public:
    // --- Scene values ---
    int propID = 0;
    engine::Handle<engine::Text> t_num;             // the stock count
    engine::Handle<engine::GameObject> obj_add;     // "+": none in stock
    engine::Handle<engine::GameObject> obj_select;  // the selection mark

    // --- Working state ---
    int propFrontID = 0;
    int propNum = 0;
    bool isLock = false;
    float enterTime = 0;  // how long the slot has been held

    // The slot (front index) a prop id sits in: prop 6 in slot 3, props 0-2 in their own.
    static int FrontOf(int propID);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;

    // Reads the stock and the lock again and shows them.
    void initPropState();
    // A tap: the tutorial step, the lock and streak refusals, then selection or a prop for a video.
    void click_select() override;
    // A prop won by a video for this slot.
    void getVideoProp();
    bool isSelected() const override;

private:
    void toggle();
    std::uint64_t updateHUD_ = 0;
    bool bound_ = false;
};
