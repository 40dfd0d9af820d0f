// Turns a layout source (control points, docs/layouts.md) into a layout with the track sampled evenly:
//   marblechain-trackgen <source.json> <layout.json>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/LevelLayout.h"

// Returns 2 for wrong usage and 1 for a failed step. The target is opened only after parsing,
// sampling and the field check have passed, so a failure in those leaves an existing target
// untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: marblechain-trackgen <source.json> <layout.json>\n";
        return 2;
    }
    const std::string source = argv[1], target = argv[2];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << source << ": cannot read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    std::string error;
    auto layout = LevelLayout::Parse(text.str(), source, error, false);
    if (!layout) {
        std::cerr << error << "\n";
        return 1;
    }
    for (std::size_t i = 0; i < layout->tracks.size(); ++i) {
        LayoutTrack& track = layout->tracks[i];
        if (track.EvoPoint.empty()) continue;  // already sampled
        CurveCreator curve;
        // The control points must be in place before CalculateLength, which fills the SetOfPoints
        // and LengthOfBezier read below.
        curve.EvoPoint = track.EvoPoint;
        curve.CalculateLength(track.interval, nullptr);
        // A single point has no extent, so one such track stops the whole run.
        if (curve.SetOfPoints.size() < 2) {
            std::cerr << source << ": tracks[" << i << "]: sampling produced no track\n";
            return 1;
        }
        track.SetOfPoints = curve.SetOfPoints;
        std::cout << source << ": track " << i << ": length " << curve.LengthOfBezier << ", "
                  << track.SetOfPoints.size() << " points\n";
    }
    std::string why;
    // Comes after the loop, when the sampled tracks have their points.
    if (!layout->FitsField(why)) {
        std::cerr << source << ": " << why << "\n";
        return 1;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << layout->ToJson();
    // One test covers both opening and writing, since output to a stream that failed to open
    // leaves it failed.
    if (!out) {
        std::cerr << target << ": cannot write\n";
        return 1;
    }
    return 0;
}
