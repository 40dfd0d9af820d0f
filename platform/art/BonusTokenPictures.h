#pragma once
// The bonus token: one icon per bonus kind drawn over the marble that carries it (stop, slow, reverse, aiming
// line, extra time; the firefly kind shows a firefly instead) and a glowing ring per skin, tinted like the marble.
#include <string>

#include "engine/render/RenderBackend.h"

class BonusTokenPictures {
public:
    static constexpr int kKinds = 6;
    static constexpr int kFireflyKind = 3;
    // The token animation's skins, by the marble colour they are chosen for.
    static constexpr const char* kSkins[] = {"blue", "green", "yellow", "red", "orange", "purple", "violet"};

    static std::string IconName(int kind);                 // "bonus_<kind>"; the firefly kind: "bonus_firefly"
    static std::string RingName(const std::string& skin);  // "bonus_ring_<skin>"

    // Registers the icons, the firefly and the rings (a name already registered is kept); false without a
    // render system.
    static bool Register();

    // The score-buff marble, its "boom" burst, the sandstorm cloud and the walking scorpion.
    static std::string ScoreBallName() { return "bonus_scoreball"; }
    static std::string BoomName() { return "bonus_boom"; }
    static std::string SandstormName() { return "bonus_sandstorm"; }
    static std::string ScorpionName() { return "bonus_scorpion"; }

    static engine::Bitmap Icon(int kind, int pixels = 72);
    static engine::Bitmap ScoreBall(int pixels = 72);
    static engine::Bitmap Boom(int pixels = 128);
    static engine::Bitmap Sandstorm(int pixels = 256);
    static engine::Bitmap Scorpion(int pixels = 72);
    static engine::Bitmap Firefly(int pixels = 72);
    static engine::Bitmap Ring(int skinIndex, int pixels = 72);
};
