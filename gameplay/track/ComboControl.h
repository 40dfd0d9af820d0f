#pragma once
// The digits of a combo number: one copy of the digit image per decimal digit, left to right.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
namespace engine {
class GameObject;
}

class ComboControl : public engine::Component {
public:
    engine::Prefab i_number;
    engine::Handle<engine::GameObject> trans_parent;
    // Sprite of each digit 0 .. 9.
    std::vector<engine::SpritePtr> spx_number;
    // Distance between neighbouring digits (local units); the number is centred on the parent.
    float digitSpacing = 0;

    void setData(int number);
    // "setData" with the number as text (how the tips pop-ups, below the gameplay, reach it).
    bool OnMessage(std::string_view method, std::string_view text) override;
};
