#pragma once
// The road's sprites by the names the layout builder draws by: the road tile, the end hole (one per hole skin), the
// bridge deck and the tunnel roof; their pictures come from the art layer. A name already registered is left alone.
#include <string>

#include "engine/core/Math.h"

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
    static constexpr float kVaultWidth = 1.7f;   // of the road's width
    static constexpr float kVaultRepeat = 1.2f;  // world units per vault tile along the road
    // Under the cannon (295) and above the road and its holes.
    static constexpr int kRailOrder = 30;
    static constexpr float kRailWidth = 0.62f, kRailRepeat = 1.1f;
    static constexpr engine::Vec3 kShadowOffset{0.06f, -0.1f, 0};
    static constexpr engine::Color kShadowColor{0, 0, 0, 0.35f};

    static constexpr int kHoleSkins = 3;

    // False (with a log line) when the sprites could not be made, e.g. without a render system.
    static bool RegisterArt();

    static std::string RoadName(int style) { return "road_" + std::to_string(style); }
    static std::string HoleName(int style) { return "road_hole_" + std::to_string(style); }
    static std::string BridgeName(int style) { return "road_bridge_" + std::to_string(style); }
    static std::string RampName(int style) { return "road_bridge_ramp_" + std::to_string(style); }
    static std::string TunnelName(int style) { return "road_tunnel_" + std::to_string(style); }
    // A tunnel drawn along the road it covers: the vault tile and the arch at each end.
    static std::string VaultName(int style) { return "road_tunnel_vault_" + std::to_string(style); }
    static std::string MouthName(int style) { return "road_tunnel_mouth_" + std::to_string(style); }
    // The rail the cannon slides on in the dragged-cannon modes.
    static std::string RailName() { return "cannon_rail"; }
};
