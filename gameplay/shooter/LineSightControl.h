#pragma once
// The aiming line on the cannon: shown with the aiming-line prop or bonus, it stretches to the first thing in front.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class LineSightControl : public engine::Component {
public:
    static engine::Handle<LineSightControl> instance;
    static constexpr int kSortingOrder = 505;
    // The sprite is this long (world units) at local y scale 1.
    static constexpr float kSpriteLength = 5.6f;
    std::uint32_t layMask = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ShowLine(bool isShow);
    bool shown() const { return shown_; }
    static void ResetForTests() { instance = {}; }

private:
    bool shown_ = false;
};
