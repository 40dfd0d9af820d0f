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

    Color color = Color::white();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_ = "default";
};

}  // namespace engine
