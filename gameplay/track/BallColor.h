#pragma once
// Marble colours. A marble's colorIndex holds one of the ordinary colours (0 and up, the only ones that match) or
// one of the special negative codes below; tests for "ordinary" are colorIndex >= 0 everywhere.
enum class BallColor : int {
    white = -1,
    blue = 0,
    green = 1,
    yellow = 2,
    red = 3,
    orange = 4,
    purple = 5,
    violet = 6,
};

// Special colour codes carried by colorIndex.
struct BallCode {
    static constexpr int kMulticolour = static_cast<int>(BallColor::white);  // takes the touching run on each side
    static constexpr int kDestroyer = -2;
    static constexpr int kPiercing = -3;
    static constexpr int kBomb = -4;  // bomb, lightning and super bomb share one code
    static constexpr int kDye = -5;
    static constexpr int kBallEnd = -10;  // last marble of a chain
    static constexpr int kScarab = -11;
    static constexpr int kGuard = -14;     // leads the chain
    static constexpr int kColorCount = 7;  // ordinary colours 0 .. 6

    static constexpr bool IsOrdinary(int code) { return code >= 0; }
};
