// Turns a layout source (control points, docs/layouts.md) into a layout with the track sampled evenly, and holds it
// to the layout check (on screen and clear of the in-level interface at every checked window shape, crossings over
// bridges or through tunnels, the cannon off the road):
//   marblechain-trackgen [--force] <source.json> <layout.json>
// A layout that fails the check is not written (with --force it is, and the run still fails).
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/LayoutCheck.h"
#include "gameplay/track/LevelLayout.h"

namespace {

// The window shapes a layout is held to: 16:9, the widest phone, the squarest desktop.
constexpr int kSizes[][2] = {{1280, 720}, {2340, 1080}, {1280, 1024}};

// The asset root a layout path lies under ("…/assets/layouts/normal/3.json" -> "…/assets"), or "" if none.
std::string AssetRootOf(const std::string& layoutPath) {
    const std::size_t at = layoutPath.rfind("layouts/");
    return at == std::string::npos ? "" : layoutPath.substr(0, at);
}

std::vector<std::string> Check(const LevelLayout& layout, const std::string& target) {
    std::vector<std::string> problems = LayoutCheck::FieldProblems(layout);
    const std::string root = AssetRootOf(target);
    if (root.empty()) {
        std::cerr << target << ": not under an asset folder's layouts/: the interface boxes are not checked\n";
        return problems;
    }
    engine::Assets::SetRoot(root.empty() ? "." : root);
    engine::Log::SetEnabled(false);  // the interface's sprites are not loaded here; their warnings say nothing
    engine::Engine engine;
    for (const auto& size : kSizes) {
        std::string error;
        const CheckedView view = LayoutCheck::ViewFor(size[0], size[1], error);
        if (!error.empty()) {
            problems.push_back(error);
            break;
        }
        for (std::string& p : LayoutCheck::ScreenProblems(layout, view)) problems.push_back(std::move(p));
    }
    engine::Log::SetEnabled(true);
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool force = !args.empty() && args.front() == "--force";
    if (force) args.erase(args.begin());
    if (args.size() != 2) {
        std::cerr << "usage: marblechain-trackgen [--force] <source.json> <layout.json>\n";
        return 2;
    }
    const std::string source = args[0], target = args[1];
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
        curve.EvoPoint = track.EvoPoint;
        curve.CalculateLength(track.interval, nullptr);
        if (curve.SetOfPoints.size() < 2) {
            std::cerr << source << ": tracks[" << i << "]: sampling produced no track\n";
            return 1;
        }
        track.SetOfPoints = curve.SetOfPoints;
        std::cout << source << ": track " << i << ": length " << curve.LengthOfBezier << ", "
                  << track.SetOfPoints.size() << " points\n";
    }
    std::string why;
    if (!layout->FitsField(why)) {
        std::cerr << source << ": " << why << "\n";
        return 1;
    }
    const std::vector<std::string> problems = Check(*layout, target);
    for (const std::string& p : problems) std::cerr << source << ": " << p << "\n";
    if (!problems.empty() && !force) {
        std::cerr << source << ": fails the layout check; not written (--force writes it anyway)\n";
        return 1;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << layout->ToJson();
    if (!out) {
        std::cerr << target << ": cannot write\n";
        return 1;
    }
    return problems.empty() ? 0 : 1;
}
