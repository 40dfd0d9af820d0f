#pragma once
// The physics layers of the play field. Chain marbles ("Ball") do not meet each other: neighbours touch all the
// time and nothing reacts to it. Shots ("ThrowBall") meet chain marbles but not other shots. The bridge triggers
// sit on "Bridge"; the other furniture stays on the default layer.
#include <string_view>

class MarbleLayers {
public:
    static constexpr std::string_view kBall = "Ball";
    static constexpr std::string_view kThrowBall = "ThrowBall";
    static constexpr std::string_view kBridge = "Bridge";

    static int Ball();
    static int ThrowBall();
    static int Bridge();
    // The layer of a marble named name: shots ("throw ball", "throw ball off") on ThrowBall, the rest on Ball. A shot
    // that joins a chain moves to Ball with its new name.
    static int ForName(std::string_view name);
    // Sets the layer matrix for the layers above; cheap, and safe to repeat.
    static void Apply();
};
