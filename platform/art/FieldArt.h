#pragma once
// The play field's art for the game scene: the background of a chapter (or of endless play), the start and danger
// sweeps, the danger glow, the aiming line, and the sprites of the cannon and the effects. Names only cross into the
// gameplay; a missing SVG logs its file and leaves the sprite out.
#include <string>

#include "engine/render/RenderBackend.h"

class FieldArt {
public:
    static constexpr int kChapters = 7;
    static constexpr float kBackgroundWidth = 34;  // world units; FitToView covers the view with it
    static constexpr float kSweepWidth = 1.1f;
    static constexpr float kAimLineWidth = 0.11f;
    static constexpr float kAimLineLength = 5.6f;  // the aiming line scales its length from this

    // "game_background_1" .. "_7" by chapter index 0..6 (any other index: chapter 1), "game_background_endless".
    static std::string BackgroundName(int chapterIndex, bool endless);
    static std::string BackgroundPath(int chapterIndex, bool endless);

    // Loads the background in play and the field sprites; false when any piece is missing (each logged).
    static bool Load(int chapterIndex, bool endless);
    // Starts rasterising Load's SVG files (the background is the slowest art of a level) on worker threads.
    static void Prefetch(int chapterIndex, bool endless);

    // A dotted glowing line along +y, its pivot at the foot.
    static engine::Bitmap AimLine();
};
