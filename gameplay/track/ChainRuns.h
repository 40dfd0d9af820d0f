#pragma once
// The run-finding of a chain as pure functions: which marbles a match removes (MainStart::FindOfColors) and where a
// touching segment ends (MainStart::FindStopIndex, the closing of a gap in MainStart::CollisionInline). They see the
// chain only through the accessors they are given, so a table of chains tests them without a scene; marble 0 is the
// head (nearest the hole), gap(i, j) with i < j is how far marble i runs ahead of marble j.
#include <vector>

namespace ChainRuns {

struct Run {
    // The run's marbles: the one it grew from first, then the front side outwards, then the rear side outwards.
    std::vector<int> members;
    // The first marble in front of the run that is not in it (-1 past the head) and the first behind it (count
    // past the tail).
    int front = -1;
    int rear = 0;
    // A multicolour marble's rear side joined at least one marble.
    bool rearStepped = false;
};

// The run about marble index. A neighbour joins when it is of the run's colour, joinable (on show, uncovered, of an
// ordinary colour) and touches the run: its gap to its run neighbour is below touch. A multicolour marble's two
// sides take the colour of their touching neighbour, so they may differ.
// colourAt(i) -> int, joinableAt(i) -> bool, gap(i, j) -> float.
template <class ColourAt, class JoinableAt, class Gap>
Run FindRun(int count, int index, bool multicolour, float touch, ColourAt colourAt, JoinableAt joinableAt, Gap gap) {
    Run run;
    run.members.push_back(index);
    auto joins = [&](int i, int runNeighbour) {
        const float g = i < runNeighbour ? gap(i, runNeighbour) : gap(runNeighbour, i);
        return g < touch && joinableAt(i);
    };
    auto walk = [&](int from, int step, int colour) {
        int i = from;
        while (i >= 0 && i < count && colourAt(i) == colour && joins(i, i - step)) {
            run.members.push_back(i);
            i += step;
        }
        return i;
    };
    if (!multicolour) {
        run.front = walk(index - 1, -1, colourAt(index));
        run.rear = walk(index + 1, 1, colourAt(index));
        return run;
    }
    run.front = index - 1;
    if (run.front >= 0 && joins(run.front, index)) run.front = walk(run.front, -1, colourAt(run.front));
    run.rear = index + 1;
    if (run.rear < count && joins(run.rear, index)) {
        run.rear = walk(run.rear, 1, colourAt(run.rear));
        run.rearStepped = true;
    }
    return run;
}

// The end of a touching segment, a gap being at least threshold (MainStart::FindStopIndex):
// - moving forward (speed >= 0), plain: the first pair (i, i + 1) with a gap from fromIndex towards the head,
//   returning i; fromIndex itself when it is not a pair's front; -1 without a gap;
// - moving back, plain: the first such pair from fromIndex towards the tail; -1 without a gap;
// - moving forward, additional: the first i from fromIndex towards the head whose gap to i - 1 is one, returning i;
//   -1 without a gap;
// - moving back, additional: as moving back, plain, but count - 1 without a gap.
template <class Gap>
int StopIndex(int count, int fromIndex, float threshold, bool forward, bool additional, Gap gap) {
    if (forward && !additional) {
        if (fromIndex < 0 || fromIndex > count - 2) return fromIndex;
        for (int i = fromIndex; i >= 0; --i)
            if (gap(i, i + 1) >= threshold) return i;
        return -1;
    }
    if (!forward && !additional) {
        for (int i = fromIndex; i >= 0 && i <= count - 2; ++i)
            if (gap(i, i + 1) >= threshold) return i;
        return -1;
    }
    if (forward) {
        for (int i = fromIndex; i >= 1 && i < count; --i)
            if (gap(i - 1, i) >= threshold) return i;
        return -1;
    }
    for (int i = fromIndex; i >= 0 && i < count - 1; ++i)
        if (gap(i, i + 1) >= threshold) return i;
    return count - 1;
}

}  // namespace ChainRuns
