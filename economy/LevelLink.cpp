/*
 * Defines the level's static hooks, which stay empty until a level fills them.
 */
#include "economy/LevelLink.h"

std::function<void()> LevelLink::pause;
std::function<void()> LevelLink::resume;
std::function<void()> LevelLink::refreshSkills;
std::function<void()> LevelLink::disableAdsButton;
std::function<bool()> LevelLink::revivePack;
