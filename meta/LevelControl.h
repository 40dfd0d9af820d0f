#pragma once
// The lobby ("Level"): the balances along the top, one card per chapter on the map, the shop, energy and settings
// buttons, and the small reward features that live here (daily free coins, the floating video pack, the key chest,
// the piggy bank, the rate button). Every other screen opens on top of it by scene name; the buttons of screens the
// game does not have stay hidden.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/IAPSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTree.h"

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
    static engine::Handle<LevelControl> instance;
    static bool isShowYangChengPoint;
    static int pigGetGold;
    static bool isAutoOpenLimited;
    static bool isShowRate;
    static void ResetForTests();

    static constexpr const char* kFile = "ui/Level.json";
    static constexpr int kChapters = 7;
    static constexpr int kBoxKeys = 5;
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
    // The key chest ("jingzhi", "kekai", "baoxiangkai" with its event "end", "baoxiangxunhuan") and the piggy bank
    // opening (skins "0".."3", "buy"), drawn by ChestPose and PigPose.
    static std::shared_ptr<const engine::SkeletonData> ChestSkeleton();
    static std::shared_ptr<const engine::SkeletonData> PigSkeleton();

    // --- Scene values ---
    engine::UiTree ui;
    int BoxRewardCoin = 30;
    std::array<int, 7> boxRewardObbs{10, 20, 10, 10, 10, 10, 30};
    std::array<int, 8> floatRewardObbs{10, 20, 10, 5, 10, 5, 30, 10};
    std::array<int, 8> floatRewardNum{1, 1, 1, 1, 1, 1, 30, 1};
    int usaFreeGold = 10;
    int unUsaFreeGold = 300;
    float flyTime = 25;
    bool isInfiniteEnergy = true;
    int isDoubleReward = 1;
    std::vector<float> levelX;  // one per chapter card, from the map's width at start
    std::vector<IAPSettings> pigIapList;
    // Per piggy level: its picture, and the lobby button's two pictures (not yet / full enough to buy).
    std::vector<std::string> spx_pigIconList{"lobby_pig_0", "lobby_pig_1", "lobby_pig_2"};
    std::vector<std::string> spx_pigButtonList{"lobby_pig_0",      "lobby_pig_0_full", "lobby_pig_1",
                                               "lobby_pig_1_full", "lobby_pig_2",      "lobby_pig_2_full"};
    std::string spx_canBuy = "btn_primary", spx_cannotBuy = "btn_primary";  // the latter drawn grey
    engine::Color c_canBuyOutline{1.0f, 0.957f, 0.839f, 1}, c_cannotBuyOutline{0.85f, 0.85f, 0.85f, 1};
    std::array<engine::Handle<ChapterControl>, kChapters> chapters;
    // The chest on the lobby button, in the chest panel and in its result panel; the piggy bank being opened.
    engine::Handle<engine::SkeletonAnimation> keyBoxAnim, boxAnim, boxResultAnim, pigOpenAnim;

    // --- Per-screen state ---
    int adsGold = 0;
    int getBoxPropIndex = 0;
    bool isVideoOpenBox = false;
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
    void updatePigState();
    void showPigOpen();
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
    void click_pig();
    void click_closePig();
    void click_buyPig();
    void click_screen(const std::string& scene);
    void click_topRewards();
    void updateTaskPoint();
    // The skill-upgrade hint on the skill button: evaluated once a run, stopped by pressing the button.
    void showYangChengPoint();
    void stopYangChengPoint();
    // A skill below its last level in the skill table.
    static bool CanUpgradeSkill();

    void initFreeCoin();
    void click_freeCoin();
    void getFreeCoin();

    void launchFloat();
    void click_float();
    void floatPayout();
    // The floating pack's outcome for a draw r in [0, 100).
    int floatOutcome(int r) const;

    void click_keyBox();
    void click_closeBox();
    void click_openBox();
    void click_videoOpenBox();
    void openBox();
    void click_continueBox();
    // The chest's prop index for a draw r in [0, 100).
    int boxPropIndex(int r) const;

    // Screen buttons whose scene is not registered, which the lobby keeps hidden.
    static std::vector<std::string> HiddenScreenButtons();
    // False for a screen button whose scene is not registered; true for every other widget.
    static bool ScreenExists(const std::string& widget);

    // The half-second ticker's pass and the sign-in check run at start.
    void tick();
    void signCheck();

private:
    engine::Coroutine ticker();
    engine::Coroutine adsCdCutDown();
    engine::Coroutine fly(float delay);
    void box_Event(const engine::SkeletonEvent& ev);
    void layoutChapters();
    void openScreen(const std::string& scene);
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
    void backBoxResult();
    int shownGolds_ = -1;
    std::uint64_t updateHUD_ = 0, updateText_ = 0, updateTime_ = 0, updateTask_ = 0;
    std::uint64_t boxEvent_ = 0;
    std::set<std::string> missingScreens_;  // logged once each
    engine::CoroutineHandle adsCd_, fly_;
};
