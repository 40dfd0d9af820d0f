#pragma once
// Placeholder marble art until the art pass: shaded marbles with a rolling band, a shadow and one colour-blind
// symbol shape per colour, registered as sprites under the names the marble code draws by. A name that is already
// registered (real art loaded first) is left alone.
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

class MarbleArt {
public:
    static constexpr int kFrames = 16;  // rolling frames per colour
    static constexpr int kPixels = 72;  // bitmap size of a marble
    static constexpr float kPixelsPerUnit = 100;  // so a marble is 0.72 world units wide

    // Needs the render system; false (with a log line) without it.
    static bool RegisterPlaceholders();

    static std::string FrameName(int colorIndex, int frame);  // "ball_<colour>_<frame>"
    static std::string SymbolName(int colorIndex);            // "symbol_<colour>"
    static constexpr const char* kShadowName = "ball_shadow";
    static constexpr const char* kBallEndName = "ball_end";
    static constexpr const char* kGuardName = "ball_guard";
    static constexpr const char* kScarabName = "ball_scarab";

    // The rolling frames of an ordinary colour; empty for a special code.
    static std::vector<engine::SpritePtr> Frames(int colorIndex);
    // Null for a special code.
    static engine::SpritePtr Symbol(int colorIndex);

    // The pictures themselves (exposed so tests can check the shapes differ).
    static engine::Bitmap MarbleBitmap(int colorIndex, int frame);
    static engine::Bitmap SymbolBitmap(int colorIndex);
    static engine::Bitmap ShadowBitmap();
};
