#pragma once
// The level start of the level controller (GameHUDControl::Start): the steps before the first frame in their order,
// the prop presentation, the free prop of a tutorial, the win-streak banner and the level guide sequence.
#include "engine/core/Math.h"

class GameHUDControl;

namespace LevelStart {

// Steps 1 to 29 in order, then the screenshot staging of the level's panels.
void Run(GameHUDControl& hud);
// Draws up to GameHUDControl::kScoreBuffPlaces distinct children of hud.group_buffPoint at least
// kScoreBuffMinDistance from the cannon base; with fewer such children it takes all of them; without the group, none.
void PickScoreBuffPlaces(GameHUDControl& hud, engine::Vec3 cannonBase);
// Pays the props chosen before the level (an advert-free one and the tutorial's are free), then saves.
void ChargeProps();
// The win-streak banner is shown at this level start (endless play, the event off, no streak or a level with stars
// already hide it).
bool StreakBannerShown(int selectGameMode, bool eventOn, int streakLevel, int levelStars);
// The skill buttons are shown at this level start: not in game mode 2, nor in the tutorial (level index -1).
bool SkillButtonsShown(int gameMode, int levelId);
// Music number of a chapter: bg_chapter1 .. bg_chapter7, any other chapter the first.
int ChapterMusic(int chapter);

}  // namespace LevelStart
