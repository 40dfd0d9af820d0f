/*
 * Defines the story intro flag, which starts out cleared.
 */
#include "data/CgContorl.h"

bool CgContorl::isEventCG = false;
