#pragma once
// The track editor's document: one level layout being shaped. Control points change only through the track's own
// authoring operations (CurveCreator::SetPoint, AddToCurve, Delete) and every change re-samples the edited track
// with CalculateLength, so what the editor holds is exactly what the levels load. Every change is one undo step
// (a drag is one step however many moves it makes) and marks the document unsaved. Saving writes the layout format
// to a folder of the player's data, never into the game's assets, through a temporary file renamed over the old one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "gameplay/track/LayoutCheck.h"
#include "gameplay/track/LevelLayout.h"

class CurveCreator;

// Something of the layout the editor lets the player grab and move.
struct EditorHandle {
    enum class Kind {
        ControlPoint,  // item: track, index: control point (index 0 is the start, the last anchor the hole)
        CannonSpot,    // index into cannon.spots
        RailPoint,     // index into cannon.rail
        BuffPoint,     // index into group_buffPoint
        BridgeCover,   // item: bridge (the deck over the crossing)
        BridgeUp,      // item: bridge (its readyUp trigger)
        BridgeDown,    // item: bridge (its readyDown trigger)
        Zone,          // item: zone
        BossLeft,
        BossRight,
        BossStart,
    };
    Kind kind = Kind::ControlPoint;
    int item = 0;
    int index = 0;
    engine::Vec2 at;

    bool Same(const EditorHandle& o) const { return kind == o.kind && item == o.item && index == o.index; }
    // Whether deleting it is one of the editor's operations (furniture; control points go by segments).
    bool Removable() const;
};

// A problem of the layout check placed on the field: where it is and what the check says.
struct LayoutMarker {
    engine::Vec2 at;
    std::string text;
};

class LayoutEditor {
public:
    // The folder of the player's data the editor saves to: <data folder>/layouts.
    static std::string SaveFolder();
    // A layout name that is safe as a file name: letters, digits, '-' and '_' (1 to 64 of them).
    static bool SafeName(std::string_view name);

    const LevelLayout& layout() const { return layout_; }
    // The name it is saved under (the stem of the file it came from, "untitled" for a new one).
    const std::string& name() const { return name_; }
    // Where it was opened from (a file or an asset path); empty for a new layout.
    const std::string& source() const { return source_; }
    bool dirty() const { return dirty_; }

    // A new one-track layout with a cannon spot and the four sinks around the field.
    void New();
    // Replaces the document (undo history cleared, unsaved off). name must be SafeName, else "untitled".
    void Reset(LevelLayout layout, std::string name, std::string source);
    // Reads a layout (or a source with control points only, which is sampled) from a file or from the game's
    // assets. On failure nothing changes and error names the file and the field. A layout that loads but fails the
    // layout check opens all the same: its markers say why.
    bool OpenFile(const std::string& path, std::string& error);
    bool OpenAsset(const std::string& assetPath, std::string& error);
    bool OpenText(std::string_view text, const std::string& file, std::string& error);

    // Everything that can be grabbed, control points first.
    std::vector<EditorHandle> Handles() const;
    // Moves what h names to `to`. continuing: part of the drag begun by the previous move (no new undo step).
    bool Move(const EditorHandle& h, engine::Vec2 to, bool continuing = false);
    // Moves one control point with the track's mirrored-handle rule and re-samples the track.
    bool MovePoint(int track, int index, engine::Vec2 to, bool continuing = false);
    // Appends a segment at the end of the track (its hole moves on) / removes the last one (one always stays).
    bool AddSegment(int track);
    bool DeleteSegment(int track);
    // A bridge over the first crossing no bridge or tunnel covers: its deck along the first track there, the up
    // ramp before it on that track and the down ramp before it on the other. False when every crossing is covered.
    bool AddBridge();
    // A tunnel (hide zone), a cannon spot or a buff place at `at`.
    bool AddTunnel(engine::Vec2 at);
    bool AddCannonSpot(engine::Vec2 at);
    bool AddBuffPoint(engine::Vec2 at);
    // Removes furniture (a bridge with its ramps, a zone, a spot, a rail point, a buff place). The last cannon spot
    // stays.
    bool Remove(const EditorHandle& h);
    // Switches the EndControl trigger of the track's hole.
    bool ToggleEndControl(int track);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();

    // The layout check's problems: FieldProblems, then ScreenProblems at each view.
    std::vector<std::string> Problems(const std::vector<CheckedView>& views) const;
    // The same problems placed where they are (a bridge's at its deck; one without a place at the field's middle).
    std::vector<LayoutMarker> Markers(const std::vector<CheckedView>& views) const;

    // Writes the layout to <folder>/<name>.json through a temporary file. Refuses a folder inside the game's assets
    // and a layout the loader would not read back. path is where it went; error says why not.
    bool Save(const std::string& folder, std::string& path, std::string& error);
    bool SaveAs(const std::string& folder, const std::string& name, std::string& path, std::string& error);

private:
    // Keeps the layout as it is now on the undo list before a change (unless continuing a drag).
    void Checkpoint(bool continuing);
    // Runs one of the track's authoring operations on its control points, then samples it again.
    void Author(int track, const std::function<void(CurveCreator&)>& edit);
    void Resample(int track);

    static constexpr std::size_t kUndoDepth = 200;

    LevelLayout layout_;
    std::string name_ = "untitled";
    std::string source_;
    bool dirty_ = false;
    std::vector<LevelLayout> undo_, redo_;
};
