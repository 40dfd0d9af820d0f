#pragma once
// The publisher's new-player steps and the game's milestones a result sends, read from the save as it stands before
// the result changes it. ResultPanels sends them first, then reports the level's finish.
namespace ResultEvents {

// A normal win of level `index` (0-based) that had `starsBefore` stars.
void Win(int index, int starsBefore);
// An endless run of stage `index` (0-based) ending with `stars`.
void EndlessWin(int index, int stars);

}  // namespace ResultEvents
