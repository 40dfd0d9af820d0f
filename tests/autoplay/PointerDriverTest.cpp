// The autoplayer's finger: a tap is a press and, frames later, a release at the same place; a drag moves frame by
// frame and lets go at its end; a pause holds the next gesture back.
#include <gtest/gtest.h>

#include "app/autoplay/PointerDriver.h"

namespace {

using Type = engine::InputEvent::Type;

std::vector<std::vector<Type>> Steps(PointerDriver& d, int frames) {
    std::vector<std::vector<Type>> out;
    for (int f = 0; f < frames; ++f) {
        std::vector<Type> types;
        for (const auto& e : d.Step()) types.push_back(e.type);
        out.push_back(types);
    }
    return out;
}

TEST(PointerDriver, ATapPressesThenReleasesFramesLater) {
    PointerDriver d;
    d.Tap({10, 20}, 2);
    EXPECT_FALSE(d.idle());
    const auto frames = Steps(d, 4);
    EXPECT_EQ(frames[0], (std::vector<Type>{Type::PointerMove, Type::PointerDown}));
    EXPECT_TRUE(frames[1].empty());
    EXPECT_EQ(frames[2], (std::vector<Type>{Type::PointerUp}));
    EXPECT_TRUE(d.idle());
}

TEST(PointerDriver, ADragMovesEachFrameAndLetsGoAtItsEndThenAPauseHoldsTheNextTap) {
    PointerDriver d;
    d.Drag({0, 0}, {40, 0}, 4);
    d.Pause(3);
    d.Tap({5, 5}, 1);
    std::vector<engine::InputEvent> all;
    int upFrame = -1, nextDown = -1;
    for (int f = 0; f < 20; ++f)
        for (const auto& e : d.Step()) {
            if (e.type == Type::PointerUp && upFrame < 0) upFrame = f;
            if (e.type == Type::PointerDown && f > 0) nextDown = f;
            all.push_back(e);
        }
    ASSERT_GE(upFrame, 0);
    EXPECT_EQ(upFrame, 5);
    EXPECT_EQ(nextDown, upFrame + 3);
    // The moves end where the release is.
    EXPECT_EQ(all[all.size() - 4].position, (engine::Vec2{40, 0}));
}

}  // namespace
