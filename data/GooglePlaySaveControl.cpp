/*
 * Moves the save between the game and the platform's cloud storage. A restore arrives in
 * OnSnapshotLoaded and goes to setCloudData, which parses the whole text, stages the balances as
 * one wallet change and attaches ApplyRest for everything else. An automatic upload takes two
 * trips: autoCloudSave asks for the cloud copy, and the answer comes back through
 * OnSnapshotAutoSaved to autoCloudSaveData, which compares level progress before uploading. Start
 * must have run for the answers to reach these receivers.
 */
#include "data/GooglePlaySaveControl.h"

#include <algorithm>
#include <climits>

#include "data/CloudSaveText.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GuideManange.h"
#include "data/HarloManager.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"

static const engine::JoinReset joinReset("GooglePlaySaveControl", &GooglePlaySaveControl::ResetForTests);

bool GooglePlaySaveControl::IsAutoSuccessTips = false;
std::function<void(const std::string&)> GooglePlaySaveControl::showTip;
std::function<void()> GooglePlaySaveControl::closeCloudPanel;

namespace {

// Handles returned by Add, kept so that Start can remove its earlier receivers.
struct Subscriptions {
    std::uint64_t loaded = 0, saved = 0, autoSaved = 0, loadedErr = 0, signIn = 0;
} g_subs;

void Tip(const std::string& key) {
    engine::Log::Info("GooglePlaySaveControl: tip " + key);
    // The hook is set only while its screen exists, and calling an empty std::function throws, so
    // it is tested first; the key is logged either way.
    if (GooglePlaySaveControl::showTip) GooglePlaySaveControl::showTip(key);
}

void ClosePanel() {
    if (GooglePlaySaveControl::closeCloudPanel) GooglePlaySaveControl::closeCloudPanel();
}

// Stages the move of a balance to `target` (a gain or a spend, so the wallet keeps its rules).
void MoveTo(Wallet::Change& change, Balance balance, int target, int prop = 0) {
    // The difference is taken in long long because a target and a balance of opposite signs can
    // lie further apart than an int holds. A balance of 500 and a target of 200 give -300, staged
    // as a spend of 300. The balance is read now, so it must not change before the staged move is
    // applied.
    const long long delta = static_cast<long long>(target) - Wallet::Get(balance, prop);
    const int amount = static_cast<int>(std::min<long long>(delta < 0 ? -delta : delta, INT_MAX));
    if (delta >= 0)
        change.Add(balance, amount, prop);
    else
        change.Spend(balance, amount, prop);
}

// Everything of a checked copy that is not a balance, then the save groups it touches.
void ApplyRest(const CloudSaveText::Copy& c, const engine::DateTime& now) {
    using engine::PlayerPrefs;
    // The total is narrowed to float once, and the preference is written from the narrowed value,
    // so memory and storage agree.
    GameBean::playerPurchaseTotal = static_cast<float>(c.playerPurchaseTotal);
    PlayerPrefs::SetFloat("playerPurchaseTotal", GameBean::playerPurchaseTotal);
    GameBean::isVip = c.isVip;
    GameBean::currentLevelID = c.currentLevelID;
    PlayerPrefs::SetInt("firstPay", c.firstPay);

    GameBean::skin_state_p = c.skinP;
    GameBean::skin_state_d = c.skinD;
    // The first skin of each kind is always owned, as a load has it.
    if (!GameBean::skin_state_p.empty() && GameBean::skin_state_p[0] == 0) GameBean::skin_state_p[0] = 2;
    // Only state 0 is raised to 2; another stored state of the first skin is kept.
    if (!GameBean::skin_state_d.empty() && GameBean::skin_state_d[0] == 0) GameBean::skin_state_d[0] = 2;
    GameBean::endlessStarCollect = c.endlessStars;
    GameBean::skillLv = c.skillLv;
    GameBean::skill_select_index = c.skill_select_index;
    GameBean::isAdState = c.isAdState;
    // The sign-in fields must be in place before resetSignForNewDay below, or it would work on the
    // values of the save being replaced.
    GameBean::signDay = c.signDay;
    GameBean::isSignToDay = c.isSignToDay;
    GameBean::signTime = c.signTime;
    GameBean::dt_FreeBoxCd = c.dt_FreeBoxCd;
    GameBean::playerAddEnergyTime = c.playerAddEnergyTime;
    GameBean::date_infiniteEnergy = c.date_infiniteEnergy;
    // A copy from an earlier day opens today's sign-in, and a finished cycle starts over.
    GameBean::resetSignForNewDay(now);
    // SetStep stores the step as given; the rules for a tutorial left halfway are applied when
    // GuideManange::Load next runs.
    GuideManange::SetStep(c.guideIndex);

    // Levels the copy does not list (a copy from a shorter game) have no stars; ids stay the level table's.
    const auto& table = GameData::instance().levelData;
    // The local list keeps its length: with 100 records and a copy of 80, records 80 to 99 get 0
    // stars, and entries of a longer copy are ignored. The copy's id is used only where the level
    // table has no row.
    for (std::size_t i = 0; i < GameBean::levelBeanList.size(); ++i) {
        LevelBean& bean = GameBean::levelBeanList[i];
        bean.levelStar = i < c.lb.size() ? c.lb[i].stars : 0;
        bean.isGetKey = false;
        if (i < table.size())
            bean.levelId = table[i].levelId;
        else if (i < c.lb.size())
            bean.levelId = c.lb[i].id;
    }

    // The save calls come after all the assignments above because they store the GameBean fields
    // just restored.
    GameBean::saveSkinState();
    GameBean::saveSkillData();
    GameBean::saveSignData();
    GameBean::saveFreeBoxData();
    GameBean::saveEndlessData();
    // The advert block follows the restored state: a copy without the no-ads purchase brings the adverts back.
    if (c.isAdState == 1) {
        GameBean::saveAdsState();
    } else {
        HarloManager::SetBlockAd(false);
        PlayerPrefs::SetInt("isAdState", 0);
    }
    GameBean::savePlayerEnergy();
    GameBean::saveGameData();
}

}  // namespace

void GooglePlaySaveControl::Start() {
    // Earlier receivers are removed before new ones are added, so calling Start again does not
    // make one answer run a receiver twice.
    VeskPlatform::SnapshotLoaded.Remove(g_subs.loaded);
    VeskPlatform::SnapshotSaved.Remove(g_subs.saved);
    VeskPlatform::SnapshotAutoSaved.Remove(g_subs.autoSaved);
    VeskPlatform::SnapshotLoadedErr.Remove(g_subs.loadedErr);
    VeskPlatform::GoogleSignInCompleted.Remove(g_subs.signIn);
    g_subs.loaded = VeskPlatform::SnapshotLoaded.Add(&OnSnapshotLoaded);
    g_subs.saved = VeskPlatform::SnapshotSaved.Add(&OnSnapshotSaved);
    g_subs.autoSaved = VeskPlatform::SnapshotAutoSaved.Add(&OnSnapshotAutoSaved);
    g_subs.loadedErr = VeskPlatform::SnapshotLoadedErr.Add(&OnSnapshotLoadedErr);
    g_subs.signIn = VeskPlatform::GoogleSignInCompleted.Add(&OnGoogleSignInCompleted);
}

std::string GooglePlaySaveControl::getLocalSaveValue() { return CloudSaveText::Write(); }

bool GooglePlaySaveControl::setCloudData(const std::string& data) {
    if (data.empty()) return false;
    // Parsing fills a local copy, so a refused text has not touched the game's state.
    CloudSaveText::Copy c;
    std::string error;
    if (!CloudSaveText::Parse(data, CloudSaveText::Limits::Local(), c, error)) {
        engine::Log::Error("GooglePlaySaveControl: the cloud save is refused: " + error + "; nothing was changed");
        return false;
    }
    // One reading of the clock serves both the tickets and the sign-in check, so a restore around
    // midnight cannot put them on different days.
    const engine::DateTime now = FrameworkInit::GetNowTime();
    // Tickets of an earlier day are today's full count, as a new day gives.
    const int tickets = GameBean::CalendarDaysBetween(c.entTime, now) >= 1 ? GameBean::endlessEnterTicketMax : c.ent;

    // Declared ahead of the change and alive until the function returns, so the balances and the
    // saves made by ApplyRest fall within one commit.
    Wallet::Transaction commitOnce;
    Wallet::Change restore;
    MoveTo(restore, Balance::Golds, c.playerGolds);
    MoveTo(restore, Balance::Keys, c.playerKeyNum);
    for (std::size_t p = 0; p < c.props.size(); ++p) MoveTo(restore, Balance::Prop, c.props[p], static_cast<int>(p));
    // A copy without this value leaves the player's present amount of prop 6 as it is.
    if (c.prop6) MoveTo(restore, Balance::Prop, *c.prop6, 6);
    MoveTo(restore, Balance::Energy, c.playerEnergy);
    MoveTo(restore, Balance::Tickets, tickets);
    // The copy is captured by reference, so the change must be applied before this function
    // returns.
    restore.Also([&c, now] { ApplyRest(c, now); });
    if (!restore.Apply()) {
        engine::Log::Error("GooglePlaySaveControl: the cloud save could not be applied; nothing was changed");
        return false;
    }
    GameBean::FuncUpdateTEXT();
    return true;
}

// The progress threshold is only logged here, not tested; checking it is up to the caller.
void GooglePlaySaveControl::autoCloudSave() {
    if (!VeskPlatform::isPhonePlatform()) return;
    engine::Log::Info("GooglePlaySaveControl: level progress " + std::to_string(GameBean::getLevelProgrees()) +
                      " is above " + std::to_string(kAutoSaveProgress) + "; asking for the cloud copy to compare");
    VeskPlatform::AutoCloudSave();
}

void GooglePlaySaveControl::autoCloudSaveData(const std::string& data) {
    // With no cloud copy there is nothing to overwrite, so the upload goes ahead without a
    // comparison.
    if (data.empty()) {
        cloudSaveQuietly();
        return;
    }
    std::optional<int> lp;
    std::string error;
    if (!CloudSaveText::ReadProgress(data, lp, error)) {
        engine::Log::Error("GooglePlaySaveControl: the cloud copy does not read (" + error + "); it is left as it is");
        return;
    }
    // Equal progress also keeps the cloud copy: with 12 locally, a copy at 12 stays and one at 11
    // is replaced. A readable copy that gives no progress is replaced too.
    if (lp && *lp >= GameBean::getLevelProgrees()) {
        engine::Log::Info("云存进度大于本地进度,不自动保存");
        return;
    }
    cloudSaveQuietly();
    engine::Log::Info("云存进度小于本地进度,自动保存");
}

void GooglePlaySaveControl::cloudSaveQuietly() {
    if (!VeskPlatform::isPhonePlatform()) return;
    VeskPlatform::cloudSave(getLocalSaveValue(), false);
}

void GooglePlaySaveControl::OnSnapshotLoaded(const std::string& cloudData) {
    if (cloudData.empty()) {
        // Nothing in the cloud to restore: saying "restored" would be a failure reported as success.
        engine::Log::Error("GooglePlaySaveControl: the cloud holds no save; nothing was changed");
        Tip("key_cloudLoadErr");
        return;
    }
    // On failure the panel stays open; it closes only after a restore that was applied.
    if (!setCloudData(cloudData)) {
        Tip("key_cloudLoadErr");
        return;
    }
    Tip("key_cloudLoadDone");
    ClosePanel();
    engine::Log::Info("云存档读取成功!");
}

void GooglePlaySaveControl::OnSnapshotSaved() {
    if (IsAutoSuccessTips) {
        // The flag is cleared before the tip is shown, so one request gives one tip. The panel
        // closes whether or not a tip was asked for.
        IsAutoSuccessTips = false;
        Tip("key_cloudSaveDone");
    }
    ClosePanel();
    engine::Log::Info("云存档保存成功!");
}

void GooglePlaySaveControl::OnSnapshotAutoSaved(const std::string& progress) { autoCloudSaveData(progress); }

void GooglePlaySaveControl::OnSnapshotLoadedErr() {
    engine::Log::Info("GooglePlaySaveControl: the platform could not load the cloud save");
    Tip("key_cloudLoadErr");
}

// Subscribed in Start, but a completed sign-in starts no restore or upload by itself.
void GooglePlaySaveControl::OnGoogleSignInCompleted() {}

void GooglePlaySaveControl::ResetForTests() {
    IsAutoSuccessTips = false;
    showTip = nullptr;
    closeCloudPanel = nullptr;
    g_subs = {};
}
