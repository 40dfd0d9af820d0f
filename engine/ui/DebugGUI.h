#pragma once
// Immediate-mode debug overlay for Component::OnGUI: each call draws for this frame only, on top of every canvas.
// Rects are window pixels with the origin at the top-left. A button returns true in the frame the pointer is
// released over it after going down over it.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class DebugGUI {
public:
    static void Label(Rect r, std::string_view text);
    static bool Button(Rect r, std::string_view text);

    static int fontSizePx;

    // The interface renderer draws this frame's calls, then forgets them at the end of the frame.
    static void Draw(DrawList& list, int widthPx, int heightPx);
    static void EndFrame();
    static void ResetForTests();
};

}  // namespace engine
