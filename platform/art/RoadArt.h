#pragma once
// The road's pictures: the ribbon tile (u along the track, v across it, seamless along u), the bridge deck (the
// road over it runs along x) and the tunnel roof (a long mound along x with a dark mouth at each end).
#include "engine/render/RenderBackend.h"

class RoadArt {
public:
    static constexpr int kTileLength = 128;  // bitmap pixels per repeat along the road
    static constexpr int kTileWidth = 96;
    static constexpr int kDeckSide = 160;
    static constexpr int kRoofLength = 384, kRoofWidth = 128;

    static engine::Bitmap Road();
    static engine::Bitmap BridgeDeck();
    static engine::Bitmap TunnelRoof();
};
