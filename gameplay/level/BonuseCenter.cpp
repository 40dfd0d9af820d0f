#include "gameplay/level/BonuseCenter.h"

#include "engine/core/StaticReset.h"

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"

static const engine::JoinReset joinReset("BonuseCenter", &BonuseCenter::ResetForTests);

bool BonuseCenter::isGoInline = false;

void BonuseCenter::ResetForTests() { isGoInline = false; }

bool BonuseCenter::BonusesRun(int levelIndex, int levelProgress, bool videoShowMode2) {
    return levelIndex >= 0 && levelProgress > 0 && !videoShowMode2;
}

void BonuseCenter::Start() {
    const FrameworkInit* framework = FrameworkInit::instance.get();
    bonusesOn = BonusesRun(GameBean::currentLevelID, GameBean::getLevelProgrees(),
                           framework && framework->isVideoShowMode2);
}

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
