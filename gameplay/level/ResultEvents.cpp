/*
 * Turns a finished level into analytics events by matching its 0-based index against fixed
 * milestones. Win also weighs the level progress, the play day, the watched videos, the earlier
 * stars and the VIP state, while EndlessWin has a single case. Nothing here changes GameBean.
 */
#include "gameplay/level/ResultEvents.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "data/GameBean.h"
#include "data/HarloManager.h"

namespace {

// The milestone of `index` among (index, event) pairs, if it has one.
void SendFor(int index, std::initializer_list<std::pair<int, NEW_EVENT>> table) {
    // An index without a row sends nothing, so callers need not check it first.
    for (const auto& [at, event] : table)
        if (at == index) HarloManager::OnNewEvent(event);
}

}  // namespace

void ResultEvents::Win(int index, int starsBefore) {
    const int progress = GameBean::getLevelProgrees();
    const bool firstDay = GameBean::playDayTime == 0;
    if (index == 0) HarloManager::OnNewPlayerEvent(4);  // "event5"
    if (firstDay && index == progress) {
        // The first clear of levels 1, 4, 7 and 11 on the first day: "event_4" ... "event_7".
        constexpr std::pair<int, int> kFirstDay[] = {{0, 14}, {3, 15}, {6, 16}, {10, 17}};
        for (auto [at, step] : kFirstDay)
            if (at == index) HarloManager::OnNewPlayerEvent(step);
    }
    const int videos = GameBean::WatchVideoCount();
    if (index == 3 && videos >= 1) HarloManager::OnNewEvent(NEW_EVENT::event_11);
    // These tables apply only to a level that had no stars. The video count picks one table: index
    // 6 sends video1_level7 after one video but video2_level7 after two, and index 2 has a row
    // only for exactly one.
    if (starsBefore == 0) {
        using E = NEW_EVENT;
        if (videos == 1)
            SendFor(index, {{2, E::video1_level3},
                            {3, E::video1_level4},
                            {4, E::video1_level5},
                            {5, E::video1_level6},
                            {6, E::video1_level7},
                            {10, E::video1_level11},
                            {19, E::video1_level20}});
        else if (videos == 2)
            SendFor(index,
                    {{3, E::video2_level4}, {6, E::video2_level7}, {10, E::video2_level11}, {19, E::video2_level20}});
        else if (videos > 2)
            SendFor(index, {{10, E::video3_level11}, {19, E::video3_level20}});
        if (!GameBean::endlessStarCollect.empty() && GameBean::endlessStarCollect[0] > 0)
            SendFor(index, {{6, E::level7_Leve1}, {10, E::level11_Leve1}, {13, E::level14_Leve1}});
    }
    // These do not depend on earlier stars, so a replay reaches them too. The second test holds
    // from index 10 upwards.
    if (GameBean::isVip == 1) {
        if (index == 6) HarloManager::OnNewEvent(NEW_EVENT::level7_shop);
        if (index + 1 > 10) HarloManager::OnNewEvent(NEW_EVENT::level11_shop);
    }
}

void ResultEvents::EndlessWin(int index, int stars) {
    if (stars == 5 && index == 0 && GameBean::playDayTime == 0) HarloManager::OnNewPlayerEvent(18);  // "event_8"
}
