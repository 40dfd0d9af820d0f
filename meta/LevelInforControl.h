#pragma once
// The level information screen ("LevelInfor"), opened on top of the lobby's level list, the game scene after a
// result, or by the tutorial: the level's number, stars, difficulty and play mode, the prop slots, one random free
// prop for a video, the timed gift packs, and the play button, which spends one energy and starts the level.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/SceneName.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

struct LevelData;
class SelectPropControl;

class LevelInforControl : public engine::Component {
public:
    static engine::Handle<LevelInforControl> instance;
    static void ResetForTests();

    static constexpr const char* kFile = "ui/LevelInfor.json";
    static constexpr int kSortingOrder = 50;   // above the lobby and the level's result panels, below the pop-ups
    static constexpr int kProgressFinger = 5;  // the play finger shows below this progress
    static constexpr float kPlayDelay = 1.0f;
    static constexpr float kPlayButtonBack = 2.0f;
    static constexpr float kAdsCloseDelay = 2.0f;
    static constexpr float kGiftsMove = 0.6f;
    static constexpr float kGiftsHiddenY = 250, kNewGiftsHiddenY = 310, kGiftsBelowNewY = -205;

    // The screen stands in for a lobby the program does not have (LoadScene::loadLobby): nothing to close back to.
    bool isLobbyStandIn = false;

    // The object "LevelInforControl" with its widget tree bound.
    static engine::Prefab MakePrefab();

    // --- Scene values ---
    engine::UiTree ui;
    int unlockLevelAds = 3;  // progress the video prop needs (replaced by the remote value at Start)
    std::array<int, 4> RewardObbs{30, 30, 10, 30};  // percent per front index of the random prop
    engine::Handle<engine::Text> t_title;
    std::vector<engine::Handle<engine::GameObject>> starsList;
    engine::Handle<engine::GameObject> obj_hardBack, obj_normalBack;
    engine::Handle<engine::Image> i_gameMode;
    engine::Handle<engine::Text> t_gameMode;
    std::array<std::string, 4> spx_gameModeList{"mode_clear", "mode_scarab", "mode_clock", "mode_boss"};
    engine::Handle<engine::GameObject> b_play;
    engine::Handle<engine::GameObject> b_randomPropBack;
    engine::Handle<engine::Text> t_randomPropTime;
    engine::Handle<engine::RectTransform> trans_playPos, trans_propPos;
    engine::Handle<engine::GameObject> p_itemAds, b_closeItemAds;
    engine::Handle<engine::GameObject> p_getProp;
    engine::Handle<engine::Text> t_getPropName;
    engine::Handle<engine::Image> i_getPropIcon;
    std::array<std::string, 4> propIconList{"icon_prop_0", "icon_prop_1", "icon_prop_2", "icon_prop_6"};
    std::vector<engine::Handle<engine::GameObject>> huodongList;  // event markers by event level - 1
    engine::Handle<engine::GameObject> obj_finger, obj_eventMask, eff_energy;
    engine::Handle<engine::GameObject> obj_guideSkillList;
    engine::Handle<engine::GameObject> group_limitedGifts;
    engine::Handle<engine::Text> t_limitedGiftsTime;
    engine::Handle<engine::GameObject> b_newGifts;
    engine::Handle<engine::Image> i_newGiftsProgress;
    engine::Handle<engine::Text> t_newGiftsProgress;
    engine::Handle<engine::GameObject> obj_newGiftsGuide, obj_newGiftsGuideFinger;
    engine::Handle<engine::CanvasGroup> cg_newGiftsGuideMask;
    std::array<engine::Handle<SelectPropControl>, 4> propList;  // by front index

    // --- Working state ---
    const LevelData* levelData = nullptr;
    int getPropIndex = 0;
    bool isClickPlay = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Binds a loaded LevelInfor.json; throws engine::UiBindingError naming a missing widget.
    void Bind(engine::UiTree tree);

    void initLevelInfor();
    // Play stands beside the random prop's button while that shows, else in the middle; its energy effect and
    // the new player's finger go with it.
    void placePlay(bool besideRandomProp);
    void RefreshLibaoState();
    void setGuidePropState();
    void UpdateGiftProgress();
    void showItemAds(bool isClick);
    void closeItemAds();
    void click_getRandomProp();
    void getRandomProp();
    // The front index a draw r in [0, 100) gives.
    int drawFront(int r) const;
    void click_closeGetProp();
    void click_playGame();
    void click_close();
    void click_limitedGifts();
    void click_newGifts();
    void showHuodong();

    // The first of props 0, 1, 2 and 6 whose tutorial gift waits for its level ("guidePropId" + id = 1), else -1.
    static int FirstWaitingGuideProp();
    // "mm:ss" of a span in DateTime ticks (negative: "00:00").
    static std::string TimeText(std::int64_t ticks);

private:
    void openScreen(SceneName scene);
    engine::Coroutine ticker();
    engine::Coroutine playLater();
    engine::Coroutine playButtonBack();
    void tick();
    void showTitle();
    void moveGifts(float groupY, float newGiftsY, bool closing);
    void bindButton(const char* widget, std::function<void()> handler);
    void setActive(engine::GameObject* go, bool on) const;
    void showLater(engine::Handle<engine::GameObject> go, float seconds);
    bool newGiftsShown_ = false;
    std::uint64_t newGiftsChanged_ = 0, updateText_ = 0;
};
