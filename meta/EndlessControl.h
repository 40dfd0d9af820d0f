#pragma once
// The endless screen ("Endless"), added over the lobby: one entry per endless stage with its stars, the chosen
// stage's mini-map, ticket cost and 5-star reward, and the play button, which spends the tickets and starts the run.
// Stages unlock by the total of endless stars.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct LevelData;
class EndlessItemControl;

class EndlessControl : public engine::Component {
public:
    static engine::Handle<EndlessControl> instance;
    static void ResetForTests();

    static constexpr const char* kFile = "ui/Endless.json";
    static constexpr int rewardBase = 500;
    static constexpr int kMaxStars = 5;  // stars a stage can hold
    static constexpr float kPlayDelay = 1.0f;
    // Raised whenever the selection or a reward changes; every entry refreshes on it.
    static engine::Event<> updateUI;
    // The stage the screen opens on (a run's "Again" asks for its own stage).
    static int endlessSelectIndex;

    static engine::Prefab MakePrefab();

    // Tickets a stage costs: 1, 2, then 3.
    static int CostOf(int id);
    // Coins a stage's five stars pay once.
    static int RewardOf(int id);
    // The stage's unlock requirement (its row's levelDifficulty; 0 without a row).
    static int RequirementOf(int id);
    static bool IsUnlocked(int id);
    // Stars saved for a stage, 0 … 5.
    static int StarsOf(int id);
    static std::string RewardKey(int id);
    static bool RewardClaimed(int id);
    static int StageCount();

    // --- Scene values ---
    engine::UiTree ui;
    std::vector<std::string> miniMapList;  // one sprite per stage, indexed by its row's levelMiniMapID
    engine::Handle<engine::Image> i_miniMap;
    engine::Handle<engine::Text> t_stageName, t_needPower, t_costPower, t_unlockNeed, t_totalStar, t_reward;
    std::vector<engine::Handle<engine::GameObject>> starList;
    engine::Handle<engine::GameObject> obj_lock, obj_unlock, obj_claimed, b_reward, obj_mask, eff_ticket;
    engine::Transform* trans_list = nullptr;  // inside the screen's own tree

    // --- Working state ---
    int endlessId = 0;
    int endlessStar = 0;
    int needPower = 1;
    bool isClickPlay = false;
    bool doClose = false;
    std::vector<engine::Handle<EndlessItemControl>> items;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Binds a loaded Endless.json; throws engine::UiBindingError naming a missing widget.
    void Bind(engine::UiTree tree);

    void showView(int id, bool isShowLock, int star);
    void click_play();
    void click_reward();
    void click_close();
    // The notice of a refused claim, when there is one: the key shown (tests read it).
    std::string lastNotice;

private:
    engine::Coroutine playLater();
    void createItems();
    void notice(const std::string& key);
};
