#pragma once
// A bonus name over the play field, drifting sideways each physics step while its animation fades it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

class BuffInBall : public engine::Component {
public:
    engine::Handle<engine::Text> t_socres;
    float SpeedX = 0;
    engine::Vec3 worldPosition;

    void setData(const std::string& text, engine::Vec3 position);
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};
