#pragma once
// Placeholder road art until the art pass: a road tile, an end hole, a bridge deck and a tunnel roof, registered as sprites under
// the names the layout builder draws by. A name already registered (real art loaded first) is left alone.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

class TrackArt {
public:
    static constexpr float kPixelsPerUnit = 100;
    static constexpr float kRoadRepeat = 1.0f;  // world units per road tile along the track
    static constexpr int kRoadOrder = 10;
    static constexpr int kHoleOrder = 20;
    // Above marbles passing under (order < 300), below marbles passing over.
    static constexpr int kBridgeOrder = 299;
    // A tunnel roof covers every marble, raised ones included.
    static constexpr int kTunnelOrder = 800;
    static constexpr engine::Vec3 kShadowOffset{0.06f, -0.1f, 0};
    static constexpr engine::Color kShadowColor{0, 0, 0, 0.35f};

    // False (with a log line) when the sprites could not be made, e.g. without a render system.
    static bool RegisterPlaceholders();

    static std::string RoadName(int style) { return "road_" + std::to_string(style); }
    static std::string HoleName(int style) { return "road_hole_" + std::to_string(style); }
    static std::string BridgeName(int style) { return "road_bridge_" + std::to_string(style); }
    static std::string TunnelName(int style) { return "road_tunnel_" + std::to_string(style); }

    static engine::Bitmap RoadBitmap();
    static engine::Bitmap HoleBitmap();
    static engine::Bitmap BridgeBitmap();
    static engine::Bitmap TunnelBitmap();
};
