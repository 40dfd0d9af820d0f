#pragma once
// The banner a finished level shows over the field: won, lost or the endless run over, with the score. The result
// panels (stars, rewards, the next level) replace it when they come.
#include <string>

class LevelResultBanner {
public:
    enum class Kind { Won, Lost, EndlessOver };

    static constexpr const char* kFile = "ui/LevelResult.json";
    static const char* TitleKey(Kind kind);
    // Shows the banner; false (with a logged reason) when its file cannot be built.
    static bool Show(Kind kind, int score);
};
