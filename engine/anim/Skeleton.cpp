/*
 * Keeps the worn skin in line with the skeleton data: new data brings its default skin, and later
 * changes are checked against it.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"

namespace engine {

void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    skin_ = data_ ? data_->defaultSkin() : "default";
}

bool Skeleton::SetSkin(std::string_view skin) {
    // Without data there is nothing to check against, so any name is taken.
    if (data_ && !data_->HasSkin(skin)) {
        Log::Warning("Skeleton '" + data_->name + "': no skin '" + std::string(skin) + "'");
        return false;
    }
    skin_ = std::string(skin);
    return true;
}

}  // namespace engine
