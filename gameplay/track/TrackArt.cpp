#include "gameplay/track/TrackArt.h"

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "platform/art/HoleArt.h"
#include "platform/art/RoadArt.h"

bool TrackArt::RegisterArt() {
    using engine::Sprites;
    bool ok = Sprites::FromBitmapIfMissing(RoadName(0), RoadArt::Road, kPixelsPerUnit) != nullptr;
    for (int skin = 0; skin < kHoleSkins; ++skin)
        ok = Sprites::FromBitmapIfMissing(HoleName(skin), [skin] { return HoleArt::Hole(skin); },
                                          HoleArt::kPixelsPerUnit, {0.5f, 0.5f},
                                          {HoleArt::kSize, HoleArt::kSize}) != nullptr &&
             ok;
    ok = Sprites::FromBitmapIfMissing(BridgeName(0), RoadArt::BridgeDeck, kPixelsPerUnit) != nullptr && ok;
    ok = Sprites::FromBitmapIfMissing(TunnelName(0), RoadArt::TunnelRoof, kPixelsPerUnit) != nullptr && ok;
    if (!ok) engine::Log::Error("TrackArt: could not make the road sprites");
    return ok;
}
