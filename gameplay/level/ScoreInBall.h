#pragma once
// A score popup over the play field: the number in its marble's colour (the outline), anchored at a world point
// that drifts sideways each physics step while its animation fades it; gone (or, pooled, hidden) once faded out.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

class ScoreInBall : public engine::Component {
public:
    engine::Handle<engine::Text> t_socres;
    // The text carries its own outline; co is the text whose outline takes the colour.
    engine::Handle<engine::Text> co;
    float SpeedX = 0;
    // Where the popup shows in the world.
    engine::Vec3 worldPosition;

    void setData(int score, engine::Color outline, engine::Vec3 position);
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void show();
};
