#include "meta/HuoDongScene.h"

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "meta/HuoDongManager.h"
#include "meta/OverlayScene.h"

void BuildHuoDongScene(engine::SceneBuildContext& ctx) {
    // Without a running event the screen closes at once: a look at it alone runs on one set in memory, never saved.
    BuildOverlayScene<HuoDongManager>(ctx, [] {
        if (GameBean::jiangliActivity) return;
        GameBean::jiangliActivity = true;
        GameBean::dateTime_jiangliLv = FrameworkInit::GetNowTime().AddSeconds(96 * 60);
    });
}
