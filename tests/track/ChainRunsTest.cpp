#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/track/ChainRuns.h"

namespace {

constexpr int kMulti = 9;
constexpr float kTouch = 1.5f;

// A chain written head first: a letter per marble (R, G, B, Y; lower case: covered, so it does not join; M:
// multicolour), a space between touching marbles and "|" at a gap.
struct Chain {
    std::vector<int> colours;
    std::vector<bool> joinable;
    std::vector<float> ahead;  // ahead[i]: how far marble i runs ahead of marble i + 1

    explicit Chain(const std::string& text) {
        for (char c : text) {
            if (c == ' ' || c == '|') {
                ahead.push_back(c == ' ' ? 1.0f : 2.0f);
                continue;
            }
            const char up = static_cast<char>(c & ~0x20);
            colours.push_back(up == 'M' ? kMulti : up == 'R' ? 0 : up == 'G' ? 1 : up == 'B' ? 2 : 3);
            joinable.push_back(c == up && up != 'M');
        }
    }
    int count() const { return static_cast<int>(colours.size()); }
    float gap(int i, int j) const {
        float g = 0;
        for (int k = i; k < j; ++k) g += ahead[static_cast<std::size_t>(k)];
        return g;
    }
};

TEST(ChainRuns, FindRunTakesTouchingJoinableMarblesOfTheColour) {
    struct Case {
        const char* chain;
        int index;
        std::vector<int> members;
        int front, rear;
        bool rearStepped;
    };
    const Case cases[] = {
        {"R R R", 1, {1, 0, 2}, -1, 3, false},
        {"G R R R G", 2, {2, 1, 3}, 0, 4, false},
        {"R R|R R", 1, {1, 0}, -1, 2, false},            // a gap ends the run
        {"R r R", 0, {0}, -1, 1, false},                 // so does a covered marble
        {"R G G", 0, {0}, -1, 1, false},                 // and another colour
        {"G G M R R", 2, {2, 1, 0, 3, 4}, -1, 5, true},  // a multicolour's sides take their own colours
        {"G|M R", 1, {1, 2}, 0, 3, true},
        {"G|M|R", 1, {1}, 0, 2, false},
        {"B M B B|B", 1, {1, 0, 2, 3}, -1, 4, true},
    };
    for (const Case& c : cases) {
        const Chain chain(c.chain);
        const ChainRuns::Run run = ChainRuns::FindRun(
            chain.count(), c.index, chain.colours[static_cast<std::size_t>(c.index)] == kMulti, kTouch,
            [&](int i) { return chain.colours[static_cast<std::size_t>(i)]; },
            [&](int i) { return static_cast<bool>(chain.joinable[static_cast<std::size_t>(i)]); },
            [&](int i, int j) { return chain.gap(i, j); });
        EXPECT_EQ(run.members, c.members) << c.chain;
        EXPECT_EQ(run.front, c.front) << c.chain;
        EXPECT_EQ(run.rear, c.rear) << c.chain;
        EXPECT_EQ(run.rearStepped, c.rearStepped) << c.chain;
    }
}

TEST(ChainRuns, StopIndexFindsTheSegmentEndInEachDirection) {
    struct Case {
        const char* chain;
        int from;
        bool forward, additional;
        int expected;
    };
    const Case cases[] = {
        {"R R|R R R|R", 3, true, false, 1},   // forward: the gap nearest towards the head
        {"R R|R R R|R", 5, true, false, 5},   // not the front of a pair: itself
        {"R R|R R R|R", 0, true, false, -1},  // no gap ahead
        {"R R|R R R|R", 2, false, false, 4},  // back: the gap nearest towards the tail
        {"R R|R R R|R", 5, false, false, -1},
        {"R R|R R R|R", 3, true, true, 2},  // additional forward: the marble behind the gap
        {"R R|R R R|R", 1, true, true, -1},
        {"R R|R R R|R", 2, false, true, 4},
        {"R R R", 0, false, true, 2},  // additional back without a gap: the tail
    };
    for (const Case& c : cases) {
        const Chain chain(c.chain);
        EXPECT_EQ(ChainRuns::StopIndex(chain.count(), c.from, kTouch, c.forward, c.additional,
                                       [&](int i, int j) { return chain.gap(i, j); }),
                  c.expected)
            << c.chain << " from " << c.from << (c.forward ? " forward" : " back")
            << (c.additional ? " additional" : "");
    }
}

}  // namespace
