/*
 * Runs the lobby's free coin button from offer to payment. initFreeCoin decides whether the button
 * is there, picks the amount and either shows it or starts the countdown; a click checks progress
 * and waiting time, then goes through a video to getFreeCoin, which pays and calls initFreeCoin
 * again. The amount lives in adsGold, so initFreeCoin has to run before anything is shown or paid.
 */
#include "meta/LobbyFreeCoins.h"

#include <cstdint>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/HarloManager.h"
#include "data/MyTools.h"
#include "data/SaveKeys.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/MarketControl.h"
#include "economy/TipsControl.h"
#include "engine/core/GameObject.h"
#include "meta/LevelControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"

void LobbyFreeCoins::Bind() {
    lobby().bindButton("b_freeCoin", [this] { click_freeCoin(); });
}

void LobbyFreeCoins::refreshText() {
    if (MyTools::RemainingTicks(GameBean::adsCdTime) < 0) {
        lobby().setText("t_freeCoin", LanguageMananger::getText("key_free") + "*" + std::to_string(adsGold));
        lobby().setActive("dot_freeCoin", true);
    }
}

void LobbyFreeCoins::initFreeCoin() {
    // The button needs the remote switch at exactly "1" and a watch count below the day's limit.
    // The amount and the text below are set even while it is hidden.
    const bool on = FrameworkInit::GetRemoteConfig("ads_daily_enable") == "1" &&
                    GameBean::adsWatchValues < FrameworkInit::GetRemoteConfigInt("today_dailyAds_num");
    lobby().setActive("b_freeCoin", on);
    if (on) HarloManager::GameUiShow("freeCoin");
    adsGold = FrameworkInit::IsUSA() ? usaFreeGold : unUsaFreeGold;
    if (MyTools::RemainingTicks(GameBean::adsCdTime) <= 0) {
        lobby().setText("t_freeCoin", LanguageMananger::getText("key_free") + "*" + std::to_string(adsGold));
        lobby().setActive("dot_freeCoin", true);
    } else {
        // A repeated call must not leave two countdowns writing to the same text.
        lobby().StopCoroutine(adsCd_);
        adsCd_ = lobby().StartCoroutine(adsCdCutDown());
    }
}

// Rewrites the text once a second and ends only below zero, so a time left of exactly 0 is still
// shown for one more round.
engine::Coroutine LobbyFreeCoins::adsCdCutDown() {
    lobby().setActive("dot_freeCoin", false);
    while (true) {
        const std::int64_t left = MyTools::RemainingTicks(GameBean::adsCdTime);
        if (left < 0) {
            lobby().setText("t_freeCoin", LanguageMananger::getText("key_free") + "*" + std::to_string(adsGold));
            lobby().setActive("dot_freeCoin", true);
            co_return;
        }
        lobby().setText("t_freeCoin", MyTools::MinutesText(left));
        co_await engine::WaitForSeconds(1.0f);
    }
}

void LobbyFreeCoins::click_freeCoin() {
    Sound(SoundName::ui_click);
    // Only a publisher build has a progress threshold; elsewhere it is 0.
    const int need = VeskPlatform::isPublisherBuild() ? HarloManager::GetObrinRemoteConfigInt("freeCoin") : 0;
    if (GameBean::getLevelProgrees() < need) {
        lobby().showProgressNotice(need);
        return;
    }
    if (MyTools::RemainingTicks(GameBean::adsCdTime) > 0) return;
    if (VeskPlatform::GrantVideoWithoutSdk()) {
        getFreeCoin();
    } else if (VeskPlatform::HasVideo("freeCoin")) {
        // FinishWatchVideo is shared with other video rewards such as the key chest's; clearing it
        // first keeps a listener left by one of them from paying for this video too.
        VeskPlatform::FinishWatchVideo.Clear();
        engine::Handle<LobbyFreeCoins> self(this);
        VeskPlatform::FinishWatchVideo.Add([self] {
            if (self) self->getFreeCoin();
        });
        VeskPlatform::ShowVideo("freeCoin", true);
    } else if (TipsControl::instance) {
        TipsControl::instance->showNoAdsTips();
    }
}

void LobbyFreeCoins::getFreeCoin() {
    lobby().StopCoroutine(adsCd_);
    Wallet::Change coins;
    // The watch count is raised in the same change as the coins and stops at kCountMax instead of
    // overflowing.
    coins.Add(Balance::Golds, std::max(adsGold, 0)).Also([] {
        GameBean::adsWatchValues = Wallet::SaturatingAdd(GameBean::adsWatchValues, 1, SaveKeys::kCountMax);
        GameBean::saveAdValuesData();
    });
    if (!coins.Apply()) return;
    MarketControl::ShowReward({{6, adsGold}});
    // The raised count may have used up the day: with a limit of 3, going from 2 to 3 makes 3 < 3
    // false and hides the button.
    initFreeCoin();
}
