#include "meta/LimitedGiftsScene.h"

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "meta/LimitedGiftsControl.h"
#include "meta/OverlayScene.h"

void BuildLimitedGiftsScene(engine::SceneBuildContext& ctx) {
    // Without a running offer the screen closes at once: a look at it alone runs on one set in memory, never saved.
    BuildOverlayScene<LimitedGiftsControl>(ctx, [] {
        if (GameBean::limitedGiftsActivity) return;
        GameBean::limitedGiftsActivity = true;
        GameBean::dateTime_limitedGifts = FrameworkInit::GetNowTime().AddSeconds(125 * 60);
    });
}
