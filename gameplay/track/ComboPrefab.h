#pragma once
// The combo counter's template: its digits (drawn by the art layer), a short pop that fades it, and
// its removal once the pop is over.
#include "engine/core/Engine.h"

class ComboPrefab {
public:
    static constexpr const char* kClipName = "ComboAnimation";
    static constexpr float kLength = 0.9f;

    static engine::Prefab Create();
};
