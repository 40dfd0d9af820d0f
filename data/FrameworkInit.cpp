/*
 * Starts the game once, keeps the remote configuration as text and runs three timed events from
 * it. Awake and each return of focus start StartupSequence, but init runs a single time: data
 * tables, then GameBean, then configuration, and action_enableStart is raised if it succeeds.
 * Platform messages enter through OnMessage; FetchParams checks a value, stores it in
 * moremoteConfig and passes it on to the field or event that depends on it. Each event has a
 * set-up method that opens it in GameBean and a coroutine that closes it. The table, the panel
 * list and the hooks are static, so they outlive the component.
 */
#include "data/FrameworkInit.h"

#include <algorithm>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GooglePlaySaveControl.h"
#include "data/GuideManange.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/RemoteEventDescription.h"
#include "data/SaveKeys.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/sdk/PlatformCall.h"

static const engine::JoinReset joinReset("FrameworkInit", &FrameworkInit::ResetForTests);

using engine::Log;

namespace {
constexpr const char* kPlayerActivity = "com.corvane.GamePlayerActivity";
constexpr const char* kGameVersion = "1.1.168";
}  // namespace

// Not const, unlike the Google class below, so ResetForTests restores it from kPlayerActivity.
std::string FrameworkInit::JAVA_CLASS = kPlayerActivity;
const std::string FrameworkInit::JAVA_CLASS_GOOGLE = "com.corvane.AppActivity";
engine::Handle<FrameworkInit> FrameworkInit::instance;
bool FrameworkInit::isAdMode = false;
std::string FrameworkInit::gameVersion = kGameVersion;
int FrameworkInit::level_test_data = 0;
bool FrameworkInit::isNewPlayer = false;
std::map<std::string, std::string> FrameworkInit::moremoteConfig;
int FrameworkInit::topRewardeOpenLevel = 0;
int FrameworkInit::limitedGiftsOpenLevel = 0;
std::vector<std::shared_ptr<CloseFunc>> FrameworkInit::closeList;
engine::Event<> FrameworkInit::action_enableStart;
bool FrameworkInit::startupFailed = false;
std::string FrameworkInit::startupError;
std::function<bool()> FrameworkInit::isGuideRunning;
std::function<bool()> FrameworkInit::isGetResShown;
std::function<void()> FrameworkInit::showQuit;

namespace {

enum class Form { Int, Float, RewardEvent, TimedEvent, Text };

// The form each known key's value must have; a key the game does not read is free text.
Form FormOf(const std::string& key) {
    // The event keys and the float key are tested first because they also stand in
    // RemoteConfigDefaults, where the search below would class them as whole numbers.
    if (key == "ball_collection_energy_value") return Form::Float;
    if (key == "show_event_enabled") return Form::RewardEvent;
    if (key == "show_toujiang_enable" || key == "show_cuxiao_enable") return Form::TimedEvent;
    const auto& defaults = FrameworkInit::RemoteConfigDefaults();
    bool known = std::any_of(defaults.begin(), defaults.end(), [&](const auto& d) { return d.first == key; });
    // For example "today_dailyAds_num" is in the defaults and must be a whole number, while a key
    // found nowhere here counts as text and is accepted unchecked.
    return known ? Form::Int : Form::Text;
}

// A trial parse: the parsed results are thrown away and the text itself goes into the table, so
// readers parse it again later. `error` matters only when the result is false.
bool Valid(const std::string& key, const std::string& value, std::string& error) {
    int i = 0;
    float f = 0;
    RemoteEventDescription::Reward reward;
    RemoteEventDescription::Timed timed;
    switch (FormOf(key)) {
        case Form::Int:
            if (RemoteEventDescription::ParseInt(value, i)) return true;
            error = "not a whole number";
            return false;
        case Form::Float:
            if (RemoteEventDescription::ParseFloat(value, f)) return true;
            error = "not a number";
            return false;
        case Form::RewardEvent:
            return RemoteEventDescription::ParseReward(value, reward, error);
        case Form::TimedEvent:
            return RemoteEventDescription::ParseTimed(value, timed, error);
        case Form::Text:
            return true;
    }
    return true;
}

// Remote numbers that are parsed into their fields as soon as they arrive.
struct NumberField {
    const char* key;
    // Points straight at a static field, so a write through it takes effect at once for all
    // readers of that field.
    int* field;
};
const std::vector<NumberField>& NumberFields() {
    // A key listed here must also be in RemoteConfigDefaults. Otherwise FormOf would treat it as
    // free text, and applyNumbers would log an error for it until the platform sent a value.
    static const std::vector<NumberField> fields{
        {"t1_revive_count", &GameBean::AdsReviveNumMax_US},      {"t2_revive_count", &GameBean::AdsReviveNumMax_T2},
        {"t3_revive_count", &GameBean::AdsReviveNumMax_Other},   {"ads_energy_rewarded", &GameBean::EnergyAdsRewarded},
        {"gold_energy_rewarded", &GameBean::EnergyGoldRewarded}, {"buy_energy_cost", &GameBean::BuyEnergyCost},
        {"recover_energy_time", &GameBean::EnergyRecoverTime},   {"level_test_data", &FrameworkInit::level_test_data},
    };
    return fields;
}

// Reads through GetRemoteConfig, so a key missing from the table applies its default. Text that
// does not parse leaves the field as it was.
void ApplyNumber(const NumberField& n) {
    int v = 0;
    if (RemoteEventDescription::ParseInt(FrameworkInit::GetRemoteConfig(n.key), v)) *n.field = v;
}

bool ParseBool(std::string_view text, bool& out) {
    std::string s(text);
    // Trims blanks and a trailing line end, then ignores case: " True\r\n" becomes "true". For
    // blank text the first erase removes everything, the second finds npos, whose + 1 wraps to 0,
    // and the empty rest is rejected.
    s.erase(0, s.find_first_not_of(" \t"));
    s.erase(s.find_last_not_of(" \t\r\n") + 1);
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can give for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (s == "true")
        out = true;
    else if (s == "false")
        out = false;
    else
        return false;
    return true;
}

// The end moment itself counts as over, since a difference of 0 seconds already passes the test.
bool Over(const engine::DateTime& end) { return end.SecondsSince(FrameworkInit::GetNowTime()) <= 0; }

}  // namespace

engine::Prefab FrameworkInit::MakePrefab(std::function<void(FrameworkInit&)> configure) {
    return [configure = std::move(configure)](engine::Transform* parent) {
        auto* go = engine::GameObject::Create(objectName, parent);
        auto* fw = go->AddComponent<FrameworkInit>();
        go->AddComponent<VeskPlatform>();
        go->AddComponent<HarloManager>();
        // Runs after the two sibling components are attached. An empty callback leaves the scene
        // settings at their declared values.
        if (configure) configure(*fw);
        return go;
    };
}

const std::vector<std::pair<std::string, std::string>>& FrameworkInit::RemoteConfigDefaults() {
    // Keys with empty text have no event by default; their set-up methods return on empty text
    // before parsing it.
    static const std::vector<std::pair<std::string, std::string>> defaults{
        {"show_worldview_enabled", "1"},
        {"show_buff_enable", "1"},
        {"ads_levelInfor_enable", "1"},
        {"ads_levelEnd_enable", "1"},
        {"ads_daily_enable", "1"},
        {"ads_floatPack_enable", "1"},
        {"ads_turntable_enable", "1"},
        {"ads_offline_enable", "0"},
        {"show_event_enabled", "0"},
        {"ads_energy_rewarded", "1"},
        {"gold_energy_rewarded", "5"},
        {"buy_energy_cost", "1440"},
        {"recover_energy_time", "20"},
        {"t1_revive_count", "0"},
        {"t2_revive_count", "1"},
        {"t3_revive_count", "3"},
        {"show_offline_enable", "0"},
        {"last_progress_normalspeed", "1"},
        {"prop_0_stoptime", "20"},
        {"open_collection_energy_level", "6"},
        {"ball_collection_energy_value", "2"},
        {"score_buff_ball_value", "500"},
        {"ads_usa_interstitial", "2"},
        {"fuhuolibao_enable", "0"},
        {"today_dailyAds_num", "10"},
        {"today_floatAds_num", "5"},
        {"show_guide_enable", "1"},
        {"level_test_data", "0"},
        {"show_toujiang_enable", ""},
        {"show_cuxiao_enable", ""},
        {"open_auto_location_chapter", "0"},
    };
    return defaults;
}

std::string FrameworkInit::GetRemoteConfig(const std::string& key) {
    if (auto it = moremoteConfig.find(key); it != moremoteConfig.end()) return it->second;
    // Before the table is filled readers get the built-in default.
    for (const auto& [k, v] : RemoteConfigDefaults())
        if (k == key) return v;
    Log::Error("GetRemoteConfig: no remote value named " + key);
    return {};
}

int FrameworkInit::GetRemoteConfigInt(const std::string& key) {
    int v = 0;
    return RemoteEventDescription::ParseInt(GetRemoteConfig(key), v) ? v : 0;
}

float FrameworkInit::GetRemoteConfigFloat(const std::string& key) {
    float v = 0;
    return RemoteEventDescription::ParseFloat(GetRemoteConfig(key), v) ? v : 0.0f;
}

void FrameworkInit::AddCloseFunc(engine::GameObject* panel, std::function<void()> close) {
    // Newest entries sit at the back, which is the end backKey takes from, so panels close in the
    // reverse order of opening.
    closeList.push_back(std::make_shared<CloseFunc>(panel, std::move(close)));
}

void FrameworkInit::FetchParams(std::string_view keyValue) {
    // Splits at the first bar only, so "a|b|c" gives key "a" and value "b|c". A missing bar or an
    // empty key is refused, while "a|" passes on an empty value for Valid to judge.
    auto bar = keyValue.find('|');
    if (bar == std::string_view::npos || bar == 0) {
        Log::Error("FetchParams: \"" + std::string(keyValue) + "\" is not key|value; ignored");
        return;
    }
    std::string key(keyValue.substr(0, bar));
    std::string value(keyValue.substr(bar + 1));
    std::string error;
    if (!Valid(key, value, error)) {
        Log::Error("FetchParams: remote value " + key + " = \"" + value + "\": " + error + "; ignored");
        return;
    }
    // Must come before the steps below: ApplyNumber, GetRemoteConfigInt and
    // readTopRewardsOpenLevel read the value back from the table and would otherwise apply the old
    // one.
    moremoteConfig[key] = value;
    for (const auto& n : NumberFields())
        if (key == n.key) return ApplyNumber(n);
    // The two set-up calls return at once while their event is running, so a new description is
    // then only stored and waits for a later attempt. For top rewards only the opening level is
    // refreshed here; the event itself is opened by InitToujiangEvent.
    if (key == "show_guide_enable")
        isShowGuide = GetRemoteConfigInt(key) == 1;
    else if (key == "show_event_enabled")
        setUpJiangliEvent(value);
    else if (key == "show_cuxiao_enable")
        setUpLimitedGiftsEvent(value);
    else if (key == "show_toujiang_enable")
        readTopRewardsOpenLevel();
}

void FrameworkInit::initRemoteConfig() {
    moremoteConfig.clear();
    // The table has to be full before the calls below, which all take their texts from it.
    for (const auto& [k, v] : RemoteConfigDefaults()) moremoteConfig[k] = v;
    initJiangliEvent();
    InitLimitedGiftsEvent();
    applyNumbers();
    // Here the tutorial flag comes from the platform switch, whereas initRemoteConfigData and
    // FetchParams take it from "show_guide_enable". init hands the result to GuideManange::Load.
    isShowGuide = VeskPlatform::getSwichState("NewtoBoot");
    readTopRewardsOpenLevel();
}

// Applies the table as it stands, without refilling it from the defaults. Repeated calls do not
// disturb a running event, because the set-up methods return while it is active.
void FrameworkInit::initRemoteConfigData() {
    initJiangliEvent();
    InitLimitedGiftsEvent();
    applyNumbers();
    isShowGuide = GetRemoteConfigInt("show_guide_enable") == 1;
    readTopRewardsOpenLevel();
}

void FrameworkInit::applyNumbers() {
    for (const auto& n : NumberFields()) ApplyNumber(n);
}

void FrameworkInit::readTopRewardsOpenLevel() {
    std::string text = GetRemoteConfig("show_toujiang_enable");
    // Empty or unreadable text leaves the previous opening level in force.
    if (text.empty()) return;
    RemoteEventDescription::Timed t;
    std::string error;
    if (!RemoteEventDescription::ParseTimed(text, t, error)) {
        Log::Error("Top-rewards event \"" + text + "\": " + error + "; ignored");
        return;
    }
    topRewardeOpenLevel = t.openLevel;
}

void FrameworkInit::initJiangliEvent() { setUpJiangliEvent(GetRemoteConfig("show_event_enabled")); }

// Opens the reward event described by the text unless one is already running. It can be called
// again at any time: a refused attempt leaves the event closed, and a later call tries anew.
void FrameworkInit::setUpJiangliEvent(const std::string& description) {
    if (GameBean::jiangliActivity) return;
    RemoteEventDescription::Reward r;
    std::string error;
    if (!RemoteEventDescription::ParseReward(description, r, error)) {
        Log::Error("Reward event \"" + description + "\": " + error + "; ignored");
        return;
    }
    // The player needs a level progress of at least 15; at 14 nothing is set up and the once flag
    // below stays unset.
    if (r.none || GameBean::getLevelProgrees() < 15) return;
    // Keeps a finished event from reopening. When event 3 ends, JiangliCloser raises the index to
    // 4, so a description still numbered 3 is refused and number 4 or higher is accepted.
    if (r.number < GameBean::jiangliIndex) return;
    GameBean::jiangliIndex = r.number;
    GameBean::jiangliActivity = true;
    GameBean::dateTime_jiangliLv = r.end;
    // An event with less than ten minutes left is not opened: 599 seconds switches it off again,
    // exactly 600 keeps it on.
    if (r.end.SecondsSince(GetNowTime()) < 10 * 60) GameBean::jiangliActivity = false;
    // The closer loops for good, so the kept handle ensures that repeated set-ups start only one.
    if (!jiangliCloser_) jiangliCloser_ = StartCoroutine(JiangliCloser());
    // One stored flag per event number, such as "initJiangliIndex3". The event level is reset only
    // when that number is first set up, so restarting the game in the middle of an event does not
    // reset it here.
    std::string once = "initJiangliIndex" + std::to_string(r.number);
    if (engine::PlayerPrefs::GetInt(once, 0) == 0) {
        engine::PlayerPrefs::SetInt(once, 1);
        GameBean::jiangliLv = 0;
        GameBean::SaveJiangLiLv();
    }
}

void FrameworkInit::InitToujiangEvent() {
    std::string text = GetRemoteConfig("show_toujiang_enable");
    if (text.empty() || GameBean::topRewardsActivity) return;
    RemoteEventDescription::Timed t;
    std::string error;
    if (!RemoteEventDescription::ParseTimed(text, t, error)) {
        Log::Error("Top-rewards event \"" + text + "\": " + error + "; ignored");
        return;
    }
    // The progress limit is the stored topRewardeOpenLevel, not t.openLevel, so
    // readTopRewardsOpenLevel must have run before. `count` serves as the event number and is
    // compared with the index that the closer raises.
    if (GameBean::getLevelProgrees() < topRewardeOpenLevel || t.count < GameBean::topRewardsIndex) return;
    GameBean::topRewardsIndex = t.count;
    // Whether the event opens depends on the announced end time, but ToujiangCloser ends it by
    // dateTime_topRewards, which may be earlier.
    GameBean::topRewardsActivity = !Over(t.endTime);
    std::string once = "initToujiangIndex" + std::to_string(t.count);
    if (engine::PlayerPrefs::GetInt(once, 0) == 0) {
        engine::PlayerPrefs::SetInt(once, 1);
        // An openTime of -1 runs the event to its announced end; other values are minutes from
        // now, so 90 gives a deadline 5400 seconds ahead. Being under the once flag, the deadline
        // is not pushed back when the same event is set up again.
        GameBean::dateTime_topRewards = t.openTime == -1 ? t.endTime : GetNowTime().AddSeconds(t.openTime * 60.0);
        GameBean::topRewardsLv = 0;
        GameBean::SaveTopRewards();
    }
    // Started after the deadline is set, because the closer tests it before its first wait.
    if (!toujiangCloser_) toujiangCloser_ = StartCoroutine(ToujiangCloser());
}

void FrameworkInit::InitLimitedGiftsEvent() { setUpLimitedGiftsEvent(GetRemoteConfig("show_cuxiao_enable")); }

void FrameworkInit::setUpLimitedGiftsEvent(const std::string& description) {
    if (description.empty() || GameBean::limitedGiftsActivity) return;
    RemoteEventDescription::Timed t;
    std::string error;
    if (!RemoteEventDescription::ParseTimed(description, t, error)) {
        Log::Error("Limited gift event \"" + description + "\": " + error + "; ignored");
        return;
    }
    // Stored before the progress test, so the opening level is known even while the player is
    // still below it.
    limitedGiftsOpenLevel = t.openLevel;
    if (GameBean::getLevelProgrees() < limitedGiftsOpenLevel || t.count < GameBean::limitedGiftsIndex) return;
    GameBean::limitedGiftsIndex = t.count;
    GameBean::limitedGiftsActivity = !Over(t.endTime);
    std::string once = "initlimitedGiftsIndex" + std::to_string(t.count);
    if (engine::PlayerPrefs::GetInt(once, 0) == 0) {
        engine::PlayerPrefs::SetInt(once, 1);
        // Same rule as for top rewards: -1 takes the announced end, otherwise the deadline is that
        // many minutes after the first set-up.
        GameBean::dateTime_limitedGifts = t.openTime == -1 ? t.endTime : GetNowTime().AddSeconds(t.openTime * 60.0);
        // Both values restart once per event number. LimitedGiftsCloser leaves them alone, so they
        // keep their last values until the next new event.
        GameBean::limitdGiftsBuy_0 = 0;
        GameBean::limitdGiftsBuy_1 = 0;
        GameBean::SaveLimitedGifts();
    }
    if (!limitedGiftsCloser_) limitedGiftsCloser_ = StartCoroutine(LimitedGiftsCloser());
}

engine::Coroutine FrameworkInit::JiangliCloser() {
    for (;;) {
        // The flag is tested on every pass because the loop outlives the event: after closing one
        // it idles until a set-up method opens the next.
        if (GameBean::jiangliActivity && Over(GameBean::dateTime_jiangliLv)) {
            GameBean::jiangliActivity = false;
            GameBean::jiangliLv = 0;
            // Moving the index past the closed number is what makes setUpJiangliEvent refuse the
            // same description afterwards. kCountMax bounds the sum.
            GameBean::jiangliIndex = Wallet::SaturatingAdd(GameBean::jiangliIndex, 1, SaveKeys::kCountMax);
            GameBean::SaveJiangLiLv();
        }
        co_await engine::WaitForSeconds(1);
    }
}

engine::Coroutine FrameworkInit::ToujiangCloser() {
    for (;;) {
        if (GameBean::topRewardsActivity && Over(GameBean::dateTime_topRewards)) {
            GameBean::topRewardsActivity = false;
            // As for the reward event, the raised index bars the closed number from
            // InitToujiangEvent.
            GameBean::topRewardsIndex = Wallet::SaturatingAdd(GameBean::topRewardsIndex, 1, SaveKeys::kCountMax);
            GameBean::topRewardsLv = 0;
            GameBean::SaveTopRewards();
        }
        co_await engine::WaitForSeconds(1);
    }
}

engine::Coroutine FrameworkInit::LimitedGiftsCloser() {
    for (;;) {
        if (GameBean::limitedGiftsActivity && Over(GameBean::dateTime_limitedGifts)) {
            GameBean::limitedGiftsActivity = false;
            GameBean::limitedGiftsIndex = Wallet::SaturatingAdd(GameBean::limitedGiftsIndex, 1, SaveKeys::kCountMax);
            GameBean::SaveLimitedGifts();
        }
        co_await engine::WaitForSeconds(1);
    }
}

bool FrameworkInit::IsUSA() { return VeskPlatform::CountryCode() == "US"; }

bool FrameworkInit::IsT2() {
    std::string c = VeskPlatform::CountryCode();
    // Exact match on upper-case codes. A country in neither this list nor IsUSA makes both
    // functions return false.
    return c == "GB" || c == "FR" || c == "DE" || c == "IT";
}

// Deadlines are both set and compared through this function, so the two sides use the same clock.
engine::DateTime FrameworkInit::GetNowTime() { return engine::Device::Now(); }

void FrameworkInit::getRemoteConfig() {
    if (VeskPlatform::isPhonePlatform()) PlatformCall::Void(JAVA_CLASS, "getRemoteConfig");
}

void FrameworkInit::GetAdState() {
    if (VeskPlatform::isPhonePlatform()) PlatformCall::Void(JAVA_CLASS_GOOGLE, "GetAdState");
}

bool FrameworkInit::init() {
    std::string error;
    if (!GameData::Init(error)) {
        // stampLogOutTime reads this flag and then writes nothing. Returning false also keeps
        // StartupSequence from raising action_enableStart.
        startupFailed = true;
        startupError = error;
        Log::Error(error);
        engine::Application::Quit();
        return false;
    }
    // Comes before initRemoteConfig, whose event set-ups and number fields read and write
    // GameBean.
    GameBean::instance();
    if (isDebug) engine::Time::setTimeScale(timeScale);
    initRemoteConfig();
    // Needs isShowGuide, which initRemoteConfig has just set.
    GuideManange::Load(isShowGuide);
    tick_ = StartCoroutine(SecondTick());
    return true;
}

engine::Coroutine FrameworkInit::SecondTick() {
    for (;;) {
        // Waits first, so FuncUpdateTIME is called for the first time one second after init rather
        // than during it.
        co_await engine::WaitForSeconds(1);
        GameBean::FuncUpdateTIME();
    }
}

engine::Coroutine FrameworkInit::StartupSequence() {
    // The player activity answers with OnDebug, OnUseSdk, OnOpenLevel, OnOpenHalfLevel, OnGetVersion, FetchParams.
    if (VeskPlatform::isPhonePlatform()) PlatformCall::Void(JAVA_CLASS, "requestStartParams");
    // Switches that arrive within this frame are in place before init reads them, isDebug for
    // example.
    co_await engine::WaitForEndOfFrame();
    // Focus changes can leave several of these sequences waiting at once. Setting the flag before
    // init lets only the first one through, and it also means that a failed init is not tried
    // again.
    if (isFirstGetTime) co_return;
    isFirstGetTime = true;
    Log::Info("initialize");
    if (init()) action_enableStart.Invoke();
}

namespace {
// Unreadable text leaves the switch at its present value instead of turning it off.
void SetSwitch(const char* name, std::string_view text, bool& field) {
    bool v = false;
    if (ParseBool(text, v))
        field = v;
    else
        Log::Error(std::string(name) + ": \"" + std::string(text) + "\" is neither true nor false; ignored");
}
}  // namespace

void FrameworkInit::OnDebug(std::string_view value) { SetSwitch("OnDebug", value, isDebug); }
void FrameworkInit::OnUseSdk(std::string_view value) { SetSwitch("OnUseSdk", value, isUseSdk); }
void FrameworkInit::OnOpenLevel(std::string_view value) { SetSwitch("OnOpenLevel", value, isOpenAllLevel); }

void FrameworkInit::OnOpenHalfLevel(std::string_view value) {
    SetSwitch("OnOpenHalfLevel", value, isOpenHalfLevel);
    // Switching half-level mode on takes the place of the all-levels mode; switching it off does
    // not bring that mode back.
    if (isOpenHalfLevel) isOpenAllLevel = false;
}

void FrameworkInit::OnGetVersion(std::string_view value) {
    if (value.empty()) {
        Log::Error("OnGetVersion: empty version; ignored");
        return;
    }
    gameVersion = std::string(value);
}

void FrameworkInit::onAdMod(std::string_view value) {
    int v = 0;
    if (!RemoteEventDescription::ParseInt(value, v)) {
        Log::Error("onAdMod: \"" + std::string(value) + "\" is not a whole number; ignored");
        return;
    }
    // Only 1 turns the mode on. Any other whole number turns it off, and text that is not a number
    // changes nothing.
    isAdMode = v == 1;
    Log::Info(std::string("isAdMode=") + (isAdMode ? "True" : "False"));
}

void FrameworkInit::Awake() {
    // Set before the start-up begins, so code reached from there can already find the framework.
    instance = this;
    GooglePlaySaveControl::Start();
    if (isDebug) Log::SetEnabled(true);
    StartCoroutine(StartupSequence());
    // Start goes on to load another scene, and this object with its coroutines has to survive
    // that.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Lets OnApplicationFocus start further sequences; focus gained before this point is ignored.
    isInitialize = true;
    // Must be read before the next line writes 1. On the first run the key is absent, the default
    // 0 gives true, and later runs read 1 and give false.
    isNewPlayer = engine::PlayerPrefs::GetInt("isNewPlayer", 0) == 0;
    engine::PlayerPrefs::SetInt("isNewPlayer", 1);
    engine::PlayerPrefs::Save();
    HarloManager::OnNewPlayerEvent(0);
}

void FrameworkInit::Start() {
    engine::Application::setTargetFrameRate(60);
    engine::Input::setMultiTouchEnabled(false);
    LoadScene::loadNewScene(startScene);
}

void FrameworkInit::Update() { backKey(); }

// One press closes at most one panel. Hooks that are not set count as "not shown", so the key
// works before the pop-ups and the tutorial register theirs.
void FrameworkInit::backKey() {
    if (isGuideRunning && isGuideRunning()) return;
    if (engine::SceneManager::GetSceneByName("LoadingHUD")) return;
    if (isGetResShown && isGetResShown()) return;
    if (!engine::Input::backKeyDown()) return;
    // Entries of panels that are gone or hidden are dropped; the top-most live one closes.
    while (!closeList.empty()) {
        // The entry is copied and removed before its close function runs. That function may
        // therefore add to closeList, and the shared pointer keeps the entry alive until it
        // returns.
        std::shared_ptr<CloseFunc> entry = closeList.back();
        closeList.pop_back();
        engine::GameObject* panel = entry ? entry->obj_.get() : nullptr;
        // With a live panel A below a hidden panel B, B's entry is dropped and A closes on the
        // same press.
        if (panel && !panel->destroyPending() && panel->activeInHierarchy()) {
            entry->closeWindow();
            return;
        }
    }
    // Reached only when no live panel was left. Outside the "Level" scene the key then does
    // nothing.
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene || scene->name != "Level") return;
    // Off the phone there is no platform exit dialog, so both builds show their own.
    if (isGoogleVersion || !VeskPlatform::isPhonePlatform()) {
        if (showQuit) showQuit();
    } else {
        VeskPlatform::ShowExitDialog();
    }
}

void FrameworkInit::stampLogOutTime() {
    // Without a completed start-up there is no loaded state to stamp: before init has begun, after
    // it failed, or once GameBean is gone.
    if (!isFirstGetTime || startupFailed || !GameBean::exists()) return;
    GameBean::saveLogOutTime();
    engine::PlayerPrefs::Save();
}

void FrameworkInit::OnApplicationFocus(bool focused) {
    if (!focused) {
        stampLogOutTime();
        return;
    }
    // Asks the platform for its switches again after each return to the game; isFirstGetTime keeps
    // init from running twice.
    if (isInitialize) StartCoroutine(StartupSequence());
}

void FrameworkInit::OnDestroy() {
    stampLogOutTime();
    // Clears the handle only if it still refers to this object, so destroying an old framework
    // does not unhook a newer one.
    if (instance.rawUnchecked() == this) instance.reset();
}

// Routes a platform message by its exact method name. An unknown name returns false, which tells
// the caller that nothing here handled it.
bool FrameworkInit::OnMessage(std::string_view method, std::string_view text) {
    if (method == "OnDebug")
        OnDebug(text);
    else if (method == "OnUseSdk")
        OnUseSdk(text);
    else if (method == "OnOpenLevel")
        OnOpenLevel(text);
    else if (method == "OnOpenHalfLevel")
        OnOpenHalfLevel(text);
    else if (method == "OnGetVersion")
        OnGetVersion(text);
    else if (method == "onAdMod")
        onAdMod(text);
    else if (method == "FetchParams")
        FetchParams(text);
    else if (method == "initRemoteConfigData")
        initRemoteConfigData();
    else
        return false;
    return true;
}

// Puts back the mutable static state only; settings held by the component go away with it. A new
// mutable static member needs a line here, or its value carries over into the next test.
void FrameworkInit::ResetForTests() {
    JAVA_CLASS = kPlayerActivity;
    instance.reset();
    isAdMode = false;
    gameVersion = kGameVersion;
    level_test_data = 0;
    isNewPlayer = false;
    moremoteConfig.clear();
    topRewardeOpenLevel = 0;
    limitedGiftsOpenLevel = 0;
    closeList.clear();
    action_enableStart.Clear();
    startupFailed = false;
    startupError.clear();
    isGuideRunning = nullptr;
    isGetResShown = nullptr;
    showQuit = nullptr;
}
