#pragma once
// The names the marble code draws by, and their registration: rolling frames, colour-blind symbols, shadow and
// gloss of the ordinary marbles, the end marker, the guard, the scarab's walk and the kiss bug's frames. The
// pictures come from the art layer, rasterised for the window's scale; a name already registered (art loaded
// first) is left alone.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "platform/art/MarblePictures.h"

class MarbleArt {
public:
    static constexpr int kFrames = MarblePictures::kFrames;  // rolling frames per colour
    static constexpr int kPixels = MarblePictures::kPixels;
    static constexpr float kPixelsPerUnit = MarblePictures::kPixelsPerUnit;

    // Needs the render system; false (with a log line) without it.
    static bool Register();

    static std::string FrameName(int colorIndex, int frame);  // "ball_<colour>_<frame>"
    static std::string SymbolName(int colorIndex);            // "symbol_<colour>"
    static constexpr const char* kShadowName = "ball_shadow";
    static constexpr const char* kGlossName = "ball_gloss";
    static constexpr const char* kBallEndName = "ball_end";
    static constexpr const char* kGuardName = "ball_guard";
    static constexpr const char* kScarabName = "ball_scarab";

    // The scarab's walk and the kiss bug's animations, by their animation names.
    static constexpr const char* kScarabWalk = "walk";
    static constexpr const char* kKissIdle = "daiji";
    static constexpr const char* kKissFlyAway = "feizou";
    static std::string ScarabName(int frame);                                 // "ball_scarab_walk_<frame>"
    static std::string KissBugName(const std::string& animation, int frame);  // "kiss_bug_<animation>_<frame>"
    // The frame lists are kept until the set is made again (every new marble takes them).
    static const std::vector<engine::SpritePtr>& ScarabFrames();
    static const std::vector<engine::SpritePtr>& KissBugFrames(const std::string& animation);

    // The rolling frames of an ordinary colour; empty for a special code.
    static const std::vector<engine::SpritePtr>& Frames(int colorIndex);
    // Null for a special code.
    static engine::SpritePtr Symbol(int colorIndex);

    // Bitmap size and pixels per unit of the marble pictures for the current window.
    static int Pixels();
    static float PixelsPerUnit();
};
