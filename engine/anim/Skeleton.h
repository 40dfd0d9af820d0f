#pragma once
// The drawn side of a skeleton that the art code reads: which skin it wears and its tint.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine {

class Skeleton {
public:
    // Resets the skin to the data's default.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    // An unknown skin warns and keeps the current one.
    bool SetSkin(std::string_view skin);
    const std::string& skin() const { return skin_; }

    // Back to how the skeleton was set up: its tint white. The bones' pose is the art code's reading of the
    // animation playing, so with the tracks cleared it is the set-up pose too.
    void SetToSetupPose() { color = Color::white(); }

    Color color = Color::white();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_ = "default";
};

}  // namespace engine
