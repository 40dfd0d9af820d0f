#pragma once
// The start-up framework: the component of the first scene that starts the game and then survives every scene
// change. It builds the data tables and the save state, applies the remote configuration (text values with
// built-in defaults that the platform may replace at any time), sets up and closes the three timed events, answers
// the platform's start-up switches and turns the back key into "close the top-most panel".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/CloseFunc.h"
#include "data/GameSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/device/DateTime.h"

class FrameworkInit : public engine::Component {
public:
    // The object that carries the framework, VeskPlatform and HarloManager and receives the platform's messages.
    static constexpr const char* objectName = "FrameworkInit";
    // Builds that object (kept across scene loads); `configure` sets the scene settings before it wakes.
    static engine::Prefab MakePrefab(std::function<void(FrameworkInit&)> configure = {});

    // --- Scene settings ---
    GameSettings gameSetting = GameSettings::shipped();
    bool mat_grey = true;              // locked items are drawn grey
    std::string startScene = "Lobby";  // a SceneName text (the app may name another registered scene)
    bool isGoogleVersion = false;      // on: store build; off: publisher build
    bool isDebug = true;
    bool isUseSdk = true;      // off: advert rewards are granted without adverts
    bool isShowGuide = false;  // tutorial enabled
    bool isOpenAllLevel = false;
    bool isOpenHalfLevel = false;
    bool isShowRate = false;
    bool isVideoShowMode = false;
    bool isVideoShowMode2 = false;
    float timeScale = 1;
    // --- Runtime ---
    bool isFirstGetTime = false;  // initialised
    bool isInitialize = false;    // created

    // --- Class-wide state ---
    static std::string JAVA_CLASS;               // the engine's player activity class (start-up switches)
    static const std::string JAVA_CLASS_GOOGLE;  // "com.corvane.AppActivity"
    static engine::Handle<FrameworkInit> instance;
    static bool isAdMode;
    static std::string gameVersion;  // "1.1.168"
    static int level_test_data;
    static bool isNewPlayer;  // first run of the app
    static std::map<std::string, std::string> moremoteConfig;
    static int topRewardeOpenLevel;
    static int limitedGiftsOpenLevel;
    static std::vector<std::shared_ptr<CloseFunc>> closeList;
    static engine::Event<> action_enableStart;  // raised once initialisation is done

    // A start-up that failed on a data table: the one message to show (the app exits non-zero with it).
    static bool startupFailed;
    static std::string startupError;

    // Hooks set elsewhere: the pop-ups (TipsControl) the get-resources and quit ones; the tutorial's loading
    // (GuideManange::Load) isGuideRunning.
    static std::function<bool()> isGuideRunning;  // the tutorial is running: the back key is ignored
    static std::function<bool()> isGetResShown;   // the get-resources pop-up is shown: the back key is ignored
    static std::function<void()> showQuit;        // the store build's quit dialog

    // Appends a back-key entry for a panel that just opened.
    static void AddCloseFunc(engine::GameObject* panel, std::function<void()> close);

    // --- Remote configuration ---
    // The current text of a key (a known key not yet in the table gives its default; an unknown one logs an error
    // and gives empty text).
    static std::string GetRemoteConfig(const std::string& key);
    // The current value parsed as a number (0 when it does not parse, which validated values never do).
    static int GetRemoteConfigInt(const std::string& key);
    static float GetRemoteConfigFloat(const std::string& key);
    // The built-in defaults, in table order.
    static const std::vector<std::pair<std::string, std::string>>& RemoteConfigDefaults();
    // "key|value" from the platform: stores the pair and applies it. A value that does not parse for its key is
    // logged and ignored (the table keeps the old value).
    void FetchParams(std::string_view keyValue);
    void initRemoteConfig();
    void initRemoteConfigData();

    // --- Timed events: (re)try to set one up from its current description ---
    void initJiangliEvent();
    void InitLimitedGiftsEvent();
    void InitToujiangEvent();

    // --- Platform ---
    static bool IsUSA();
    static bool IsT2();
    static engine::DateTime GetNowTime();
    void getRemoteConfig();
    void GetAdState();

    // Platform answers to the start-up request.
    void OnDebug(std::string_view value);
    void OnUseSdk(std::string_view value);
    void OnOpenLevel(std::string_view value);
    void OnOpenHalfLevel(std::string_view value);
    void OnGetVersion(std::string_view value);
    void onAdMod(std::string_view value);

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;
    bool OnMessage(std::string_view method, std::string_view text) override;

    static void ResetForTests();

private:
    // Start-up, run once by the start-up sequence: tables, save state, remote configuration, the one-second tick.
    // False when a table failed.
    bool init();
    engine::Coroutine StartupSequence();
    engine::Coroutine SecondTick();
    engine::Coroutine JiangliCloser();
    engine::Coroutine ToujiangCloser();
    engine::Coroutine LimitedGiftsCloser();
    void setUpJiangliEvent(const std::string& description);
    void setUpLimitedGiftsEvent(const std::string& description);
    void readTopRewardsOpenLevel();
    void applyNumbers();
    void backKey();
    void stampLogOutTime();

    engine::CoroutineHandle jiangliCloser_, toujiangCloser_, limitedGiftsCloser_, tick_;
};
