#include "gameplay/track/MarbleArt.h"

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/BallColor.h"
#include "platform/art/CreaturePictures.h"

namespace {

// Element f of the result is the sprite for name(f), so the order of the list is the order of the
// animation.
std::vector<engine::SpritePtr> Named(int count, const std::function<std::string(int)>& name) {
    std::vector<engine::SpritePtr> sprites;
    sprites.reserve(static_cast<std::size_t>(count));
    for (int f = 0; f < count; ++f) sprites.push_back(engine::Sprites::Get(name(f)));
    return sprites;
}

// The set's last sprite: once it is in, the set is.
const std::string& LastName() {
    static const std::string name =
        MarbleArt::KissBugName(MarbleArt::kKissFlyAway, CreaturePictures::kKissFlyFrames - 1);
    return name;
}

}  // namespace

int MarbleArt::Pixels() { return MarblePictures::PixelsFor(engine::Sprites::worldRasterScale()); }

// Density grows in step with Pixels(), so a marble spans kPixels / kPixelsPerUnit world units at
// any raster scale; doubling the pixels doubles both and the size on screen stays put.
float MarbleArt::PixelsPerUnit() { return kPixelsPerUnit * static_cast<float>(Pixels()) / kPixels; }

std::string MarbleArt::FrameName(int colorIndex, int frame) {
    return "ball_" + std::to_string(colorIndex) + "_" + std::to_string(frame);
}

std::string MarbleArt::SymbolName(int colorIndex) { return "symbol_" + std::to_string(colorIndex); }

std::string MarbleArt::ScarabName(int frame) { return std::string(kScarabName) + "_walk_" + std::to_string(frame); }

std::string MarbleArt::KissBugName(const std::string& animation, int frame) {
    return "kiss_bug_" + animation + "_" + std::to_string(frame);
}

bool MarbleArt::Register() {
    // Every marble instantiation asks: once the whole set is in (the last sprite of the set still being the one
    // made here), answer without looking up each name again.
    static std::weak_ptr<engine::Sprite> s_last;
    const std::string& lastName = LastName();
    auto last = s_last.lock();
    if (last && engine::Sprites::Has(lastName) && engine::Sprites::Get(lastName) == last) return true;
    const int n = Pixels();
    // Drawn side by side: the set is most of what a level's start-up draws.
    std::vector<engine::Sprites::BitmapRequest> set;
    // Every picture is n pixels square, a kiss bug's kKissCanvas marbles wide.
    auto add = [&](std::string name, std::function<engine::Bitmap()> draw, int side = 0) {
        side = side ? side : n;
        set.push_back({std::move(name), std::move(draw), MarbleArt::PixelsPerUnit(), {0.5f, 0.5f}, {side, side}});
    };
    const int bug = n * CreaturePictures::kKissCanvas;
    for (int code = 0; code < BallCode::kColorCount; ++code) {
        for (int f = 0; f < kFrames; ++f)
            add(FrameName(code, f), [code, f, n] { return MarblePictures::Marble(code, f, n); });
        add(SymbolName(code), [code, n] { return MarblePictures::Symbol(code, n); });
    }
    add(kShadowName, [n] { return MarblePictures::Shadow(n); });
    add(kGlossName, [n] { return MarblePictures::Gloss(n); });
    add(kBallEndName, [n] { return CreaturePictures::BallEnd(n); });
    add(kGuardName, [n] { return CreaturePictures::Guard(n); });
    add(kScarabName, [n] { return CreaturePictures::Scarab(0, n); });
    for (int f = 0; f < CreaturePictures::kScarabFrames; ++f)
        add(ScarabName(f), [f, n] { return CreaturePictures::Scarab(f, n); });
    for (int f = 0; f < CreaturePictures::kKissIdleFrames; ++f)
        add(
            KissBugName(kKissIdle, f), [f, n] { return CreaturePictures::KissBug(false, f, n); }, bug);
    for (int f = 0; f < CreaturePictures::kKissFlyFrames; ++f)
        add(
            KissBugName(kKissFlyAway, f), [f, n] { return CreaturePictures::KissBug(true, f, n); }, bug);
    const bool ok = engine::Sprites::FromBitmapsIfMissing(set);
    if (!ok) engine::Log::Error("MarbleArt: could not make the marble sprites");
    if (ok) s_last = engine::Sprites::Get(lastName);
    return ok;
}

namespace {

// The frame lists every new marble takes (kept, since each list costs a string per name): valid while the set's
// last sprite is the one they were read with, so a set made again is read again.
struct FrameLists {
    std::weak_ptr<engine::Sprite> last;
    std::vector<engine::SpritePtr> colours[BallCode::kColorCount];
    std::vector<engine::SpritePtr> scarab, kissIdle, kissFly;
};

FrameLists& Lists() {
    static FrameLists lists;
    engine::SpritePtr now = engine::Sprites::Has(LastName()) ? engine::Sprites::Get(LastName()) : nullptr;
    if (!now || lists.last.lock() != now) {
        lists = FrameLists{};
        lists.last = now;
    }
    return lists;
}

const std::vector<engine::SpritePtr>& Filled(std::vector<engine::SpritePtr>& list, int count,
                                             const std::function<std::string(int)>& name) {
    if (list.empty()) list = Named(count, name);
    return list;
}

const std::vector<engine::SpritePtr> kNone;

}  // namespace

const std::vector<engine::SpritePtr>& MarbleArt::Frames(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= BallCode::kColorCount) return kNone;
    return Filled(Lists().colours[colorIndex], kFrames, [colorIndex](int f) { return FrameName(colorIndex, f); });
}

engine::SpritePtr MarbleArt::Symbol(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= BallCode::kColorCount) return nullptr;
    return engine::Sprites::Get(SymbolName(colorIndex));
}

const std::vector<engine::SpritePtr>& MarbleArt::ScarabFrames() {
    return Filled(Lists().scarab, CreaturePictures::kScarabFrames, ScarabName);
}

const std::vector<engine::SpritePtr>& MarbleArt::KissBugFrames(const std::string& animation) {
    const bool fly = animation == kKissFlyAway;
    FrameLists& lists = Lists();
    return Filled(fly ? lists.kissFly : lists.kissIdle,
                  fly ? CreaturePictures::kKissFlyFrames : CreaturePictures::kKissIdleFrames,
                  [&animation](int f) { return KissBugName(animation, f); });
}
