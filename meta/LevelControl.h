#pragma once
// The lobby ("Level"): the balances along the top, one card per chapter on the map, the shop, energy and settings
// buttons, the floating video pack and the rate button. The piggy bank, the key chest and the daily free coins are
// components of their own on the lobby's object (LobbyPiggyBank, LobbyKeyChest, LobbyFreeCoins), added and bound by
// Bind; the lobby keeps their operations' names as forwarders. Every other screen opens on top of it by scene name;
// the buttons of screens the game does not have stay hidden.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTree.h"
#include "meta/LobbyFreeCoins.h"
#include "meta/LobbyKeyChest.h"
#include "meta/LobbyPiggyBank.h"

namespace engine {
class Animation;
class Image;
class RectTransform;
class SkeletonAnimation;
class SkeletonData;
class TrackEntry;
struct SkeletonEvent;
class Text;
}  // namespace engine

class ChapterControl;

class LevelControl : public engine::Component {
public:
    static constexpr int kIdleClouds = 4, kIdleTwinkles = 8;
    static engine::Handle<LevelControl> instance;
    static bool isShowYangChengPoint;
    static inline int& pigGetGold = LobbyPiggyBank::pigGetGold;
    static bool isAutoOpenLimited;
    static bool isShowRate;
    static void ResetForTests();

    static constexpr const char* kFile = "ui/Level.json";
    static constexpr int kChapters = 7;
    static constexpr int kBoxKeys = LobbyKeyChest::kBoxKeys;
    // Buttons of screens opened by scene name: shown only once a scene of that name exists.
    struct ScreenButton {
        const char* widget;
        const char* scene;
    };
    static constexpr std::array<ScreenButton, 7> kScreenButtons{{{"b_sign", "Sign"},
                                                                 {"b_task", "Task"},
                                                                 {"b_awheel", "Awheel"},
                                                                 {"b_endless", "Endless"},
                                                                 {"b_yangcheng", "YangCheng"},
                                                                 {"b_huodong", "HuoDong"},
                                                                 {"b_limitedGifts", "LimitedGifts"}}};

    static engine::Prefab MakePrefab();
    static std::shared_ptr<const engine::SkeletonData> ChestSkeleton() { return LobbyKeyChest::ChestSkeleton(); }
    static std::shared_ptr<const engine::SkeletonData> PigSkeleton() { return LobbyPiggyBank::PigSkeleton(); }

    // --- The parts (components of this object: they live and die with it; null until Bind) ---
    LobbyPiggyBank* piggyBank = nullptr;
    LobbyKeyChest* keyChest = nullptr;
    LobbyFreeCoins* freeCoins = nullptr;

    // --- Scene values ---
    engine::UiTree ui;
    std::array<int, 8> floatRewardObbs{10, 20, 10, 5, 10, 5, 30, 10};
    std::array<int, 8> floatRewardNum{1, 1, 1, 1, 1, 1, 30, 1};
    float flyTime = 25;
    bool isInfiniteEnergy = true;
    std::vector<float> levelX;  // one per chapter card, from the map's width at start
    std::array<engine::Handle<ChapterControl>, kChapters> chapters;

    // --- Per-screen state ---
    bool isAutoShowSign = false;
    bool flyShowState = false;
    bool isAdsShowFloat = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Binds a loaded Level.json; throws engine::UiBindingError naming a missing widget.
    void Bind(engine::UiTree tree);

    void updateHUD();
    void updateText();
    void updatePigState() {
        if (piggyBank) piggyBank->updatePigState();
    }
    void showPigOpen() {
        if (piggyBank) piggyBank->showPigOpen();
    }
    void updateEndlessTicket();
    void closeRate();
    void showFlyPoint(bool on);
    void openLevelInfor(int chapterId);
    void updateInfiniteEnergy();

    void click_shop();
    void click_setting();
    void click_energy();
    void click_endlessTicket();
    void click_noAds();
    void click_xinshou();
    void click_rate();
    void click_closeRate();
    void click_pig() {
        if (piggyBank) piggyBank->click_pig();
    }
    void click_closePig() {
        if (piggyBank) piggyBank->click_closePig();
    }
    void click_buyPig() {
        if (piggyBank) piggyBank->click_buyPig();
    }
    void click_screen(const std::string& scene);
    void click_topRewards();
    void updateTaskPoint();
    // The skill-upgrade hint on the skill button: evaluated once a run, stopped by pressing the button.
    void showYangChengPoint();
    void stopYangChengPoint();
    // A skill below its last level in the skill table.
    static bool CanUpgradeSkill();

    void initFreeCoin() {
        if (freeCoins) freeCoins->initFreeCoin();
    }
    void click_freeCoin() {
        if (freeCoins) freeCoins->click_freeCoin();
    }
    void getFreeCoin() {
        if (freeCoins) freeCoins->getFreeCoin();
    }

    void launchFloat();
    void click_float();
    void floatPayout();
    // The floating pack's outcome for a draw r in [0, 100).
    int floatOutcome(int r) const;

    void click_keyBox() {
        if (keyChest) keyChest->click_keyBox();
    }
    void click_closeBox() {
        if (keyChest) keyChest->click_closeBox();
    }
    void click_openBox() {
        if (keyChest) keyChest->click_openBox();
    }
    void click_videoOpenBox() {
        if (keyChest) keyChest->click_videoOpenBox();
    }
    void openBox() {
        if (keyChest) keyChest->openBox();
    }
    void click_continueBox() {
        if (keyChest) keyChest->click_continueBox();
    }
    int boxPropIndex(int r) const { return keyChest ? keyChest->boxPropIndex(r) : 0; }

    // Screen buttons whose scene is not registered, which the lobby keeps hidden.
    static std::vector<std::string> HiddenScreenButtons();
    // False for a screen button whose scene is not registered; true for every other widget.
    static bool ScreenExists(const std::string& widget);

    // The half-second ticker's pass and the sign-in check run at start.
    void tick();
    void signCheck();

    // The lobby's widget helpers, shared with its parts.
    void showProgressNotice(int level);
    // Shows a button only where its screen exists.
    void showButton(const char* widget, bool on) const;
    void setAttention(const char* widget, bool on);
    void bindButton(const char* widget, std::function<void()> handler);
    void setActive(const char* widget, bool on) const;
    bool shown(const char* widget) const;
    void setText(const char* widget, const std::string& text) const;
    void showPanel(const char* panel);
    void closePanel(const char* panel);

private:
    // Clouds drifting over the sky, the chapter cards bobbing, flowers twinkling on the map, balance icons glinting
    // when their numbers change.
    void AddIdleMotion();

    engine::Coroutine ticker();
    engine::Coroutine fly(float delay);
    void layoutChapters();
    void openScreen(const std::string& scene);
    int shownGolds_ = -1;
    std::uint64_t updateHUD_ = 0, updateText_ = 0, updateTime_ = 0, updateTask_ = 0, rateRewarded_ = 0;
    std::set<std::string> missingScreens_;  // logged once each
    engine::CoroutineHandle fly_;
};
