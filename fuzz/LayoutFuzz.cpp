// Level layouts are files a modder or a damaged install can change: any text must be refused with its file and
// field, and a layout that also passes the game's field check keeps every number finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gameplay/track/LevelLayout.h"

namespace {

bool Finite(engine::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto layout = LevelLayout::Parse(text, "layouts/normal/1", error);
    if (!layout) {
        if (error.rfind("layouts/normal/1: ", 0) != 0) __builtin_trap();  // a refusal names the file
        return 0;
    }
    std::string why;
    if (!layout->FitsField(why, LevelLayout::kPlayReach)) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    for (const LayoutTrack& t : layout->tracks) {
        if (!std::isfinite(t.interval) || !(t.roadWidth > 0) || t.SetOfPoints.size() < 2) __builtin_trap();
        for (const engine::Vec3& p : t.SetOfPoints)
            if (!Finite(p.xy()) || !std::isfinite(p.z)) __builtin_trap();
    }
    for (const LayoutZone& z : layout->zones)
        if (!Finite(z.box.center) || !(z.box.size.x > 0) || !std::isfinite(z.box.angle)) __builtin_trap();
    // What is accepted can be written out again.
    if (layout->ToJson().empty()) __builtin_trap();
    return 0;
}
