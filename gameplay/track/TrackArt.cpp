/*
 * Registers the road, hole, bridge, tunnel and rail sprites under the names the layout builder
 * looks up. Each entry pairs a name with a drawing function, a scale, a centred pivot and the
 * bitmap's size. The results are gathered into one flag, so a single log line covers any number of
 * failures.
 */
#include "gameplay/track/TrackArt.h"

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "platform/art/HoleArt.h"
#include "platform/art/RoadArt.h"

bool TrackArt::RegisterArt() {
    using engine::Sprites;
    const engine::Vec2 centre{0.5f, 0.5f};
    bool ok = Sprites::FromBitmapIfMissing(RoadName(0), RoadArt::Road, kPixelsPerUnit, centre,
                                           {RoadArt::kTileLength, RoadArt::kTileWidth}) != nullptr;
    // Registers road_hole_0 to road_hole_2, one picture per skin, at the hole art's own scale
    // rather than the road's. The other styled sprites exist only in style 0.
    for (int skin = 0; skin < kHoleSkins; ++skin)
        ok = Sprites::FromBitmapIfMissing(HoleName(skin), [skin] { return HoleArt::Hole(skin); },
                                          HoleArt::kPixelsPerUnit, centre,
                                          {HoleArt::kSize, HoleArt::kSize}) != nullptr &&
             ok;
    // Here and below, the call comes before && ok, so one failure does not keep later sprites from
    // being registered.
    ok = Sprites::FromBitmapIfMissing(BridgeName(0), RoadArt::BridgeDeck, kPixelsPerUnit, centre,
                                      {RoadArt::kDeckSide, RoadArt::kDeckSide}) != nullptr &&
         ok;
    ok = Sprites::FromBitmapIfMissing(RampName(0), RoadArt::BridgeRamp, kPixelsPerUnit, centre,
                                      {RoadArt::kRampLength, RoadArt::kDeckSide}) != nullptr &&
         ok;
    ok = Sprites::FromBitmapIfMissing(TunnelName(0), RoadArt::TunnelRoof, kPixelsPerUnit, centre,
                                      {RoadArt::kRoofLength, RoadArt::kRoofWidth}) != nullptr &&
         ok;
    ok = Sprites::FromBitmapIfMissing(VaultName(0), RoadArt::TunnelVault, kPixelsPerUnit, centre,
                                      {RoadArt::kVaultLength, RoadArt::kVaultWidth}) != nullptr &&
         ok;
    ok = Sprites::FromBitmapIfMissing(MouthName(0), RoadArt::TunnelMouth, kPixelsPerUnit, centre,
                                      {RoadArt::kMouthLength, RoadArt::kMouthWidth}) != nullptr &&
         ok;
    ok = Sprites::FromBitmapIfMissing(RailName(), RoadArt::Rail, kPixelsPerUnit, centre,
                                      {RoadArt::kRailLength, RoadArt::kRailWidth}) != nullptr &&
         ok;
    if (!ok) engine::Log::Error("TrackArt: could not make the road sprites");
    return ok;
}
