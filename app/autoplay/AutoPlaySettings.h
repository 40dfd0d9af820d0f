#pragma once
// How the autoplayer plays: its seed, how unsteady its aim and how slow its reactions, and what it does at the
// revive offer.
#include <cstdint>
#include <string>
#include <string_view>

struct AutoPlaySettings {
    enum class Revive { Never, Video, Coins };

    std::uint64_t seed = 1;
    double aimNoiseDegrees = 1.5;  // standard deviation of the aim's error
    double reactionSeconds = 0.3;  // mean time from seeing a shot to making it
    double lookHz = 20;            // how often it reads the screen; a person does not read every frame
    Revive revive = Revive::Never;

    static bool ParseRevive(std::string_view name, Revive& out) {
        if (name == "never")
            out = Revive::Never;
        else if (name == "video")
            out = Revive::Video;
        else if (name == "coins")
            out = Revive::Coins;
        else
            return false;
        return true;
    }
};
