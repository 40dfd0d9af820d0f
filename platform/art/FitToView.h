#pragma once
// Keeps the sprite on its object over the main camera's whole view at any window shape: Cover scales it evenly
// until it covers the view (backgrounds), Stretch scales each axis to the view (edge vignettes).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FitToView : public engine::Component {
public:
    enum class Mode { Cover, Stretch };
    Mode mode = Mode::Cover;

    // The local scale that fits art of artSize world units over a view of viewSize.
    static engine::Vec2 ScaleFor(Mode mode, engine::Vec2 artSize, engine::Vec2 viewSize);

    void LateUpdate() override;
};
