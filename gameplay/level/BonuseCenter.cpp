#include "gameplay/level/BonuseCenter.h"

#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"

bool BonuseCenter::isGoInline = false;

void BonuseCenter::ResetForTests() { isGoInline = false; }

void BonuseCenter::moveBackAll() {
    ControlOfPl* shooter = GetComponent<ControlOfPl>();
    if (!shooter) return;
    for (auto& line : shooter->SetOfLines)
        if (MainStart* ms = line.get()) ms->moveBackAll();
}

void BonuseCenter::arm(bool& flag) {
    if (flag) return;
    flag = true;
    if (ControlOfPl* shooter = GetComponent<ControlOfPl>()) shooter->updateBonuseBall();
}
