#pragma once
// The road's pictures: the ribbon tile (u along the track, v across it, seamless along u), the bridge deck (the
// road over it runs along x), the tunnel roof (a long mound along x with a dark mouth at each end), the tunnel vault
// tile and its mouth (a tunnel drawn along the road it covers) and the cannon's rail tile.
#include "engine/render/RenderBackend.h"

class RoadArt {
public:
    static constexpr int kTileLength = 128;  // bitmap pixels per repeat along the road
    static constexpr int kTileWidth = 96;
    static constexpr int kDeckSide = 160;
    static constexpr int kRoofLength = 384, kRoofWidth = 128;
    static constexpr int kVaultLength = 128, kVaultWidth = 160;  // u along the road, seamless
    static constexpr int kMouthLength = 96, kMouthWidth = 176;   // the opening faces -x
    static constexpr int kRailLength = 128, kRailWidth = 72;     // u along the rail, seamless
    static constexpr int kRampLength = 80;                       // across: kDeckSide; rises towards +x

    static engine::Bitmap Road();
    static engine::Bitmap BridgeDeck();
    static engine::Bitmap TunnelRoof();
    // A stone vault seen from above, grass growing over its crown; lit from the upper left.
    static engine::Bitmap TunnelVault();
    // A stone arch around a dark opening, the end of a vault; the opening on the left.
    static engine::Bitmap TunnelMouth();
    // A ramp up to the deck: planks across the road, in shade at the ground end (-x) and lit where it meets the deck
    // (+x), the deck's rails sloping down to posts at the ground.
    static engine::Bitmap BridgeRamp();
    // Two steel rails on wooden sleepers.
    static engine::Bitmap Rail();
};
