/*
 * Supplies the ice and vine overlays for each layer count, having a picture drawn only when its
 * name is not registered yet. Canvas size and pixels per unit both come from the marble's own
 * picture, so the overlays keep its scale.
 */
#include "gameplay/track/CoveringArt.h"

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/MarbleArt.h"
#include "platform/art/CoveringPictures.h"

std::string CoveringArt::IceName(int layers) { return "cover_ice_" + std::to_string(layers); }
std::string CoveringArt::CirrusName(int layers) { return "cover_cirrus_" + std::to_string(layers); }

CoveringArt::Set CoveringArt::Sprites() {
    Set set;
    const int n = MarbleArt::Pixels();
    const float ppu = MarbleArt::PixelsPerUnit();
    const int side = CoveringPictures::CanvasPixels(n);
    for (int k = 1; k <= kLayers; ++k) {
        engine::SpritePtr ice = engine::Sprites::FromBitmapIfMissing(
            IceName(k), [k, n] { return CoveringPictures::Ice(k, n); }, ppu, {0.5f, 0.5f}, {side, side});
        engine::SpritePtr vine = engine::Sprites::FromBitmapIfMissing(
            CirrusName(k), [k, n] { return CoveringPictures::Vine(k, n); }, ppu, {0.5f, 0.5f}, {side, side});
        // One failure gives up both lists, so a caller gets either three entries in each or none,
        // never a list with shifted layer counts.
        if (!ice || !vine) {
            engine::Log::Warning("CoveringArt: the covering overlays cannot be made without a render system");
            return {};
        }
        set.ice.push_back(ice);
        set.cirrus.push_back(vine);
    }
    return set;
}
