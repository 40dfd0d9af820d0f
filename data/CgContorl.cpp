#include "data/CgContorl.h"

#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("CgContorl", &CgContorl::ResetForTests);

bool CgContorl::isEventCG = false;
