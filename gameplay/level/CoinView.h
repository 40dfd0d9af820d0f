#pragma once
// Coins gained, shown over the play field while its animation fades it; it does not drift.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

class CoinView : public engine::Component {
public:
    engine::Handle<engine::Text> t_socres;
    float SpeedX = 0;
    engine::Handle<engine::Animation> anim;
    engine::Vec3 worldPosition;

    void setData(const std::string& text, engine::Vec3 position);
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};
