/*
 * Holds one level layout in memory and changes it through small edit operations, with whole-layout
 * copies kept for undo and redo. An edit first validates its arguments, then calls Checkpoint to
 * store the layout as it stands, and only then changes it, so a refused edit leaves no undo step.
 * Edits to control points run through Author, which lends the points to a CurveCreator and
 * re-samples the track afterwards. Opening parses and samples into a local layout that replaces
 * the document only when all checks pass. Saving reads its own output back before touching the
 * disk, then renames a temporary file into place.
 */
#include "gameplay/track/LayoutEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "gameplay/track/CurveCreator.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

// Degrees counter-clockwise from the x axis: (1, 0) gives 0 and (0, 1) gives 90. Two samples on
// the same spot give a zero vector, for which atan2 returns 0.
float AngleOf(Vec2 d) { return std::atan2(d.y, d.x) * kDegrees; }

// Direction of a track at sample k (towards the hole).
Vec2 DirectionAt(const LayoutTrack& t, int k) {
    const int n = static_cast<int>(t.SetOfPoints.size());
    // The last sample has no successor, so it takes the direction of the stretch before it: with 5
    // samples, k = 4 gives a = 3 and b = 4. The track must have at least two samples, or the
    // clamp's upper bound falls below its lower one.
    const int a = std::clamp(k, 0, n - 2), b = a + 1;
    return t.SetOfPoints[static_cast<std::size_t>(b)].xy() - t.SetOfPoints[static_cast<std::size_t>(a)].xy();
}

// The track's control points sampled every interval, as the levels' tracks were.
std::vector<Vec3> Sampled(const LayoutTrack& t) {
    // A scratch curve does the sampling, so the track passed in is not changed; the caller decides
    // where the samples go.
    CurveCreator curve;
    curve.EvoPoint = t.EvoPoint;
    curve.CalculateLength(t.interval, nullptr);
    return std::move(curve.SetOfPoints);
}

// A trigger box on track t around sample k, turned along the road.
LayoutBox RampBox(const LayoutTrack& t, int k) {
    // A caller stepping back from a crossing near the start can arrive at a negative index; the
    // box then sits on the first sample.
    k = std::clamp(k, 0, static_cast<int>(t.SetOfPoints.size()) - 1);
    return {t.SetOfPoints[static_cast<std::size_t>(k)].xy(), {0.6f, 1.2f}, AngleOf(DirectionAt(t, k))};
}

// The "(x, y)" a problem of the layout check names, if it names one.
bool PlaceIn(const std::string& text, Vec2& at) {
    // Each opening bracket is tried in turn, so a bracketed remark before the coordinates is
    // skipped. Reading the closing bracket as a third item rejects text that merely starts like a
    // pair. When nothing matches, at keeps the value the caller gave it.
    for (std::size_t p = text.find('('); p != std::string::npos; p = text.find('(', p + 1)) {
        float x = 0, y = 0;
        char close = 0;
        if (std::sscanf(text.c_str() + p, "(%f, %f%c", &x, &y, &close) == 3 && close == ')') {
            at = {x, y};
            return true;
        }
    }
    return false;
}

// Compares resolved paths rather than text, so "..", and links in the part that exists, do not
// hide where a folder really lies; the folder itself need not exist yet. With assets in
// /game/assets, /game/assets/x is relative "x" and counts as inside, while /game/layouts is
// relative "../layouts" and does not. The assets folder itself gives "." and is inside.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    const auto f = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    if (ec) return true;  // what cannot be told apart from the assets is not written
    const auto rel = p.lexically_relative(f);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

// Must agree with the kinds Remove handles: those refused here fall to its default branch and
// return false.
bool EditorHandle::Removable() const {
    return kind != Kind::ControlPoint && kind != Kind::BossLeft && kind != Kind::BossRight && kind != Kind::BossStart;
}

std::string LayoutEditor::SaveFolder() { return engine::Application::persistentDataPath() + "/layouts"; }

// Dots and slashes are refused, so a name can neither step into another folder nor bring its own
// extension. The explicit ASCII ranges keep the answer independent of the locale.
bool LayoutEditor::SafeName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

void LayoutEditor::New() {
    LevelLayout l;
    l.name = "untitled";
    LayoutTrack t;
    // Four points make one segment: two anchors at the ends and two handles between them.
    t.EvoPoint = {{-7, 2, 0}, {-3, 4, 0}, {3, -0.5f, 0}, {6.5f, 1.5f, 0}};
    l.tracks.push_back(t);
    l.cannonSpots.push_back({0, -3.5f});
    // The sinks just outside the field that every shipped layout has: a shot that misses is gone.
    l.zones.push_back({LayoutZone::Kind::sink, {{0, 8.6f}, {30, 2}}});
    l.zones.push_back({LayoutZone::Kind::sink, {{0, -8.6f}, {30, 2}}});
    l.zones.push_back({LayoutZone::Kind::sink, {{13.8f, 0}, {2, 20}}});
    l.zones.push_back({LayoutZone::Kind::sink, {{-13.8f, 0}, {2, 20}}});
    // Reset comes before Resample because Resample works on layout_. Neither adds a checkpoint, so
    // a new document starts clean with nothing to undo.
    Reset(std::move(l), "untitled", "");
    Resample(0);
}

void LayoutEditor::Reset(LevelLayout layout, std::string name, std::string source) {
    layout_ = std::move(layout);
    // A file whose stem SafeName refuses still opens, but a plain Save will then write it as
    // "untitled".
    name_ = SafeName(name) ? std::move(name) : "untitled";
    source_ = std::move(source);
    dirty_ = false;
    undo_.clear();
    redo_.clear();
}

bool LayoutEditor::OpenText(std::string_view text, const std::string& file, std::string& error) {
    // All work up to Reset is done on this local copy, which is why a failure at any step leaves
    // the open document and its history as they were.
    auto parsed = LevelLayout::Parse(text, file, error, false);
    if (!parsed) return false;
    std::string why;
    for (std::size_t i = 0; i < parsed->tracks.size(); ++i) {
        LayoutTrack& t = parsed->tracks[i];
        // Samples that came with the file are kept as they are until the track is next edited;
        // only a track without them is sampled here.
        if (!t.SetOfPoints.empty()) continue;
        t.SetOfPoints = Sampled(t);
        // DirectionAt and the other users of a track need at least one stretch between two
        // samples.
        if (t.SetOfPoints.size() < 2) {
            error = file + ": tracks[" + std::to_string(i) + "].EvoPoint: sampling produced no track";
            return false;
        }
    }
    // What the game would refuse to load is refused here too: a layout far off the field is no draft to work on.
    if (!parsed->FitsField(why, LevelLayout::kPlayReach)) {
        error = file + ": " + why;
        return false;
    }
    // The stem becomes the save name: "layouts/level3.json" gives "level3".
    std::string stem = std::filesystem::path(file).stem().string();
    Reset(std::move(*parsed), stem, file);
    return true;
}

bool LayoutEditor::OpenFile(const std::string& path, std::string& error) {
    std::string text;
    if (!engine::Assets::ReadFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    return OpenText(text, path, error);
}

bool LayoutEditor::OpenAsset(const std::string& assetPath, std::string& error) {
    std::optional<std::string> text = engine::Assets::LoadText(assetPath);
    if (!text) {
        error = assetPath + ": no such layout in the game's assets";
        return false;
    }
    return OpenText(*text, assetPath, error);
}

// The handles are copies of positions, naming things by their place in the lists. Removing an item
// shifts those after it down by one, so handles must be fetched again after a removal or an undo.
std::vector<EditorHandle> LayoutEditor::Handles() const {
    using K = EditorHandle::Kind;
    std::vector<EditorHandle> out;
    for (std::size_t t = 0; t < layout_.tracks.size(); ++t)
        for (std::size_t k = 0; k < layout_.tracks[t].EvoPoint.size(); ++k)
            out.push_back(
                {K::ControlPoint, static_cast<int>(t), static_cast<int>(k), layout_.tracks[t].EvoPoint[k].xy()});
    for (std::size_t i = 0; i < layout_.cannonSpots.size(); ++i)
        out.push_back({K::CannonSpot, 0, static_cast<int>(i), layout_.cannonSpots[i]});
    for (std::size_t i = 0; i < layout_.cannonRail.size(); ++i)
        out.push_back({K::RailPoint, 0, static_cast<int>(i), layout_.cannonRail[i]});
    for (std::size_t i = 0; i < layout_.group_buffPoint.size(); ++i)
        out.push_back({K::BuffPoint, 0, static_cast<int>(i), layout_.group_buffPoint[i]});
    for (std::size_t i = 0; i < layout_.bridges.size(); ++i) {
        // The three handles of a bridge share its index as item, so Remove on any of them drops
        // the whole bridge.
        const LayoutBridge& b = layout_.bridges[i];
        out.push_back({K::BridgeCover, static_cast<int>(i), 0, b.cover.center});
        out.push_back({K::BridgeUp, static_cast<int>(i), 0, b.readyUp.center});
        out.push_back({K::BridgeDown, static_cast<int>(i), 0, b.readyDown.center});
    }
    for (std::size_t i = 0; i < layout_.zones.size(); ++i)
        out.push_back({K::Zone, static_cast<int>(i), 0, layout_.zones[i].box.center});
    if (layout_.boss) {
        out.push_back({K::BossLeft, 0, 0, layout_.boss->left});
        out.push_back({K::BossRight, 0, 0, layout_.boss->right});
        out.push_back({K::BossStart, 0, 0, layout_.boss->start});
    }
    return out;
}

// Must run before the change, since it copies layout_ as it is at that moment.
void LayoutEditor::Checkpoint(bool continuing) {
    dirty_ = true;
    // The first move of a drag has already stored the state to return to, so later ones add
    // nothing. With an empty undo list a copy is stored even when continuing, so the change can
    // still be undone.
    if (continuing && !undo_.empty()) return;
    undo_.push_back(layout_);
    // The 201st step pushes out the oldest one.
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    // The undone states no longer follow from the layout once it has been changed anew.
    redo_.clear();
}

void LayoutEditor::Resample(int track) {
    LayoutTrack& t = layout_.tracks[static_cast<std::size_t>(track)];
    // Fewer than four control points do not make a segment; the samples are left alone.
    if (t.EvoPoint.size() < 4) return;
    t.SetOfPoints = Sampled(t);
    // A curve too short for one spacing keeps a stub of two points, so the layout stays one the loader reads.
    if (t.SetOfPoints.size() < 2) t.SetOfPoints = {t.EvoPoint.front(), t.EvoPoint.back()};
}

void LayoutEditor::Author(int track, const std::function<void(CurveCreator&)>& edit) {
    LayoutTrack& t = layout_.tracks[static_cast<std::size_t>(track)];
    CurveCreator curve;
    // The points are moved out for the duration of the edit, so t.EvoPoint must not be read inside
    // the callback. They have to be back in place before Resample, which reads them from the
    // track.
    curve.EvoPoint = std::move(t.EvoPoint);
    edit(curve);
    t.EvoPoint = std::move(curve.EvoPoint);
    Resample(track);
}

bool LayoutEditor::MovePoint(int track, int index, Vec2 to, bool continuing) {
    if (track < 0 || track >= static_cast<int>(layout_.tracks.size())) return false;
    LayoutTrack& t = layout_.tracks[static_cast<std::size_t>(track)];
    // A NaN or infinite coordinate would spread through the sampling into the whole track, so it
    // is turned away before the checkpoint.
    if (index < 0 || index >= static_cast<int>(t.EvoPoint.size()) || !std::isfinite(to.x) || !std::isfinite(to.y))
        return false;
    Checkpoint(continuing);
    Author(track, [&](CurveCreator& c) {
        // Only x and y come from the drag; the point's z is kept. It is read from the curve
        // because the track's own list is empty at this time.
        c.SetPoint(index, {to.x, to.y, c.EvoPoint[static_cast<std::size_t>(index)].z});
    });
    return true;
}

// Finds the position that h names, then writes it in one place below. A handle whose index no
// longer exists leaves place null and the call returns false with no undo step.
bool LayoutEditor::Move(const EditorHandle& h, Vec2 to, bool continuing) {
    using K = EditorHandle::Kind;
    if (!std::isfinite(to.x) || !std::isfinite(to.y)) return false;
    auto in = [](auto& list, int i) { return i >= 0 && i < static_cast<int>(list.size()); };
    Vec2* place = nullptr;
    switch (h.kind) {
        case K::ControlPoint:
            // Control points cannot be written directly like the rest: their neighbours may have
            // to follow and the track must be sampled again.
            return MovePoint(h.item, h.index, to, continuing);
        case K::CannonSpot:
            if (in(layout_.cannonSpots, h.index)) place = &layout_.cannonSpots[static_cast<std::size_t>(h.index)];
            break;
        case K::RailPoint:
            if (in(layout_.cannonRail, h.index)) place = &layout_.cannonRail[static_cast<std::size_t>(h.index)];
            break;
        case K::BuffPoint:
            if (in(layout_.group_buffPoint, h.index))
                place = &layout_.group_buffPoint[static_cast<std::size_t>(h.index)];
            break;
        case K::BridgeCover:
        case K::BridgeUp:
        case K::BridgeDown:
            if (in(layout_.bridges, h.item)) {
                LayoutBridge& b = layout_.bridges[static_cast<std::size_t>(h.item)];
                place = h.kind == K::BridgeCover ? &b.cover.center
                        : h.kind == K::BridgeUp  ? &b.readyUp.center
                                                 : &b.readyDown.center;
            }
            break;
        case K::Zone:
            if (in(layout_.zones, h.item)) place = &layout_.zones[static_cast<std::size_t>(h.item)].box.center;
            break;
        case K::BossLeft:
        case K::BossRight:
        case K::BossStart:
            if (layout_.boss)
                place = h.kind == K::BossLeft    ? &layout_.boss->left
                        : h.kind == K::BossRight ? &layout_.boss->right
                                                 : &layout_.boss->start;
            break;
    }
    if (!place) return false;
    // The boss's patrol keeps its left mark left of its right one, as the loader asks.
    if (h.kind == K::BossLeft) to.x = std::min(to.x, layout_.boss->right.x);
    // With the left mark at x = 2, dragging the right one to x = -1 leaves it at x = 2, while its
    // y still follows the drag.
    if (h.kind == K::BossRight) to.x = std::max(to.x, layout_.boss->left.x);
    // Checkpoint copies the layout and does not move it, so place still points into layout_
    // afterwards.
    Checkpoint(continuing);
    *place = to;
    return true;
}

bool LayoutEditor::AddSegment(int track) {
    if (track < 0 || track >= static_cast<int>(layout_.tracks.size())) return false;
    LayoutTrack& t = layout_.tracks[static_cast<std::size_t>(track)];
    if (t.EvoPoint.size() < 4) return false;
    Checkpoint(false);
    Author(track, [](CurveCreator& c) { c.AddToCurve(); });
    return true;
}

bool LayoutEditor::DeleteSegment(int track) {
    if (track < 0 || track >= static_cast<int>(layout_.tracks.size())) return false;
    LayoutTrack& t = layout_.tracks[static_cast<std::size_t>(track)];
    // Each segment after the first adds three points, since it shares an anchor with the one
    // before: one segment has 4, two have 7.
    if (t.EvoPoint.size() < 7) return false;  // the last segment stays: a track needs one
    Checkpoint(false);
    Author(track, [](CurveCreator& c) { c.Delete(); });
    return true;
}

bool LayoutEditor::AddBridge() {
    for (const TrackCrossing& c : LayoutCheck::Crossings(layout_)) {
        if (c.covered) continue;
        const LayoutTrack& over = layout_.tracks[static_cast<std::size_t>(c.trackA)];
        const LayoutTrack& under = layout_.tracks[static_cast<std::size_t>(c.trackB)];
        LayoutBridge b;
        b.overTrack = c.trackA;
        b.underTrack = c.trackB;
        // The deck is 1.6 times the wider of the two roads, but at least 1.5: a road of 1.25 gives
        // 2, one of 0.8 would give 1.28 and gets 1.5.
        const float width = std::max(1.5f, std::max(over.roadWidth, under.roadWidth) * 1.6f);
        b.cover = {c.at, {3.5f, width}, AngleOf(DirectionAt(over, c.indexA))};
        // The ramps' triggers before the deck on each road, far enough back that a marble is tagged before it
        // reaches the deck.
        b.readyUp = RampBox(over, c.indexA - static_cast<int>(std::lround(2.4f / over.interval)));
        b.readyDown = RampBox(under, c.indexB - static_cast<int>(std::lround(1.6f / under.interval)));
        Checkpoint(false);
        layout_.bridges.push_back(b);
        return true;
    }
    return false;
}

bool LayoutEditor::AddTunnel(Vec2 at) {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
    Checkpoint(false);
    layout_.zones.push_back({LayoutZone::Kind::hide, {at, {2.4f, 1.6f}}});
    return true;
}

bool LayoutEditor::AddCannonSpot(Vec2 at) {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
    Checkpoint(false);
    layout_.cannonSpots.push_back(at);
    return true;
}

bool LayoutEditor::AddBuffPoint(Vec2 at) {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
    Checkpoint(false);
    layout_.group_buffPoint.push_back(at);
    return true;
}

bool LayoutEditor::Remove(const EditorHandle& h) {
    using K = EditorHandle::Kind;
    // Shared by all removable lists; keep is the number of items that must remain. The checkpoint
    // comes after the range test, so a stale handle costs no undo step.
    auto drop = [this](auto& list, int i, std::size_t keep) {
        if (i < 0 || i >= static_cast<int>(list.size()) || list.size() <= keep) return false;
        Checkpoint(false);
        list.erase(list.begin() + i);
        return true;
    };
    switch (h.kind) {
        case K::CannonSpot:
            // A keep of 1 refuses the removal when a single cannon spot is left.
            return drop(layout_.cannonSpots, h.index, 1);
        case K::RailPoint:
            return drop(layout_.cannonRail, h.index, 0);
        case K::BuffPoint:
            return drop(layout_.group_buffPoint, h.index, 0);
        case K::BridgeCover:
        case K::BridgeUp:
        case K::BridgeDown:
            return drop(layout_.bridges, h.item, 0);
        case K::Zone:
            return drop(layout_.zones, h.item, 0);
        default:
            return false;
    }
}

bool LayoutEditor::ToggleEndControl(int track) {
    if (track < 0 || track >= static_cast<int>(layout_.tracks.size())) return false;
    Checkpoint(false);
    layout_.tracks[static_cast<std::size_t>(track)].endControl ^= true;
    return true;
}

// The current layout moves to the redo list and the newest stored one takes its place. The name
// and source are not part of the history.
bool LayoutEditor::Undo() {
    if (undo_.empty()) return false;
    redo_.push_back(std::move(layout_));
    layout_ = std::move(undo_.back());
    undo_.pop_back();
    // Set even if this happens to be the state last saved, because saved states are not tracked in
    // the history.
    dirty_ = true;
    return true;
}

bool LayoutEditor::Redo() {
    if (redo_.empty()) return false;
    // No depth check is needed here: each redo step was taken off the undo list earlier, so the
    // two together stay within kUndoDepth.
    undo_.push_back(std::move(layout_));
    layout_ = std::move(redo_.back());
    redo_.pop_back();
    dirty_ = true;
    return true;
}

// A problem that shows at several window sizes is listed once for each view.
std::vector<std::string> LayoutEditor::Problems(const std::vector<CheckedView>& views) const {
    std::vector<std::string> out = LayoutCheck::FieldProblems(layout_);
    for (const CheckedView& v : views)
        for (std::string& p : LayoutCheck::ScreenProblems(layout_, v)) out.push_back(std::move(p));
    return out;
}

std::vector<LayoutMarker> LayoutEditor::Markers(const std::vector<CheckedView>& views) const {
    std::vector<LayoutMarker> out;
    for (std::string& p : Problems(views)) {
        Vec2 at;
        int bridge = -1;
        // Coordinates in the text win; the bridge number is tried only when there are none. The
        // index is checked against the list before use, and a text with neither keeps the default
        // position.
        if (!PlaceIn(p, at) && std::sscanf(p.c_str(), "bridges[%d]", &bridge) == 1 && bridge >= 0 &&
            bridge < static_cast<int>(layout_.bridges.size()))
            at = layout_.bridges[static_cast<std::size_t>(bridge)].cover.center;
        out.push_back({at, std::move(p)});
    }
    return out;
}

bool LayoutEditor::Save(const std::string& folder, std::string& path, std::string& error) {
    return SaveAs(folder, name_, path, error);
}

bool LayoutEditor::SaveAs(const std::string& folder, const std::string& name, std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    if (!SafeName(name)) {
        error = "'" + name + "' is no layout name (letters, digits, - and _)";
        return false;
    }
    // An empty folder is refused too. The assets test is skipped when no assets root is set, as
    // there is nothing to compare with.
    if (folder.empty() || (!engine::Assets::root().empty() && Inside(folder, engine::Assets::root()))) {
        error = folder + ": the editor does not write into the game's assets";
        return false;
    }
    const std::string text = layout_.ToJson();
    // What goes to disk must read back: the file written is the file the levels will load.
    std::string readBack;
    // Done before any file is opened, so a layout that fails to parse leaves an earlier save
    // untouched.
    if (!LevelLayout::Parse(text, name, readBack)) {
        error = readBack;
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    const fs::path target = fs::path(folder) / (name + ".json");
    // The temporary file lies in the target's own folder so that the rename stays within one file
    // system.
    const fs::path temp = fs::path(folder) / (name + ".json.tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail only when it is written out, so the flush has to come before the
        // stream is tested.
        out.flush();
        if (!out) {
            error = temp.string() + ": cannot write";
            fs::remove(temp, ec);
            return false;
        }
    }
    // Replaces an existing file of that name in one step, so a failed write never leaves a
    // half-written layout under the real name.
    fs::rename(temp, target, ec);
    if (ec) {
        // The message is built first because the remove below reuses ec.
        error = target.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    // The document takes its new name and counts as saved only now, so after any failure above it
    // is still marked as it was. When called from Save, name refers to name_ itself and the
    // assignment changes nothing.
    path = target.string();
    name_ = name;
    source_ = path;
    dirty_ = false;
    return true;
}
