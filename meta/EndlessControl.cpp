/*
 * Runs the endless mode's stage list, from choosing a stage to starting it or claiming its reward.
 * Start() restores the selection, builds an item for each table row and fires updateUI; showView()
 * fills the detail view for the stage it is given. Starting uses the static endlessSelectIndex and
 * claiming uses endlessId, which showView() sets, so both should name the same stage. Tickets,
 * coins and the marks that go with them change together through Wallet::Change. isClickPlay locks
 * play and close while a start is pending.
 */
#include "meta/EndlessControl.h"

#include <algorithm>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LevelData.h"
#include "data/LevelRequest.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/Wallet.h"
#include "economy/MarketControl.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "meta/EndlessItemControl.h"
#include "meta/LevelControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("EndlessControl", &EndlessControl::ResetForTests);

engine::Handle<EndlessControl> EndlessControl::instance;
engine::Event<> EndlessControl::updateUI;
int EndlessControl::endlessSelectIndex = 0;

namespace {
// The list's grid: three stages a row, in canvas units from the list's centre.
constexpr int kColumns = 3;
constexpr float kColumnStep = 218, kRowStep = 120;

// Null for an id outside the table. The pointer goes into the table's vector, so use it at once.
const LevelData* RowOf(int id) {
    const std::vector<LevelData>& rows = GameData::instance().levelEndlessData;
    return id >= 0 && id < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(id)] : nullptr;
}
}  // namespace

void EndlessControl::ResetForTests() {
    instance = nullptr;
    updateUI.Clear();
    endlessSelectIndex = 0;
}

engine::Prefab EndlessControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<EndlessControl>("EndlessControl", kFile, parent)->gameObject();
    };
}

// Stage 0 costs 1 ticket, stage 1 costs 2 and every later one 3; a negative id counts as 0.
int EndlessControl::CostOf(int id) { return id <= 1 ? std::max(id, 0) + 1 : 3; }
// Stage 0 pays rewardBase once and stage 4 five times. The view and the claim both ask here, so
// the amount shown is the amount paid.
int EndlessControl::RewardOf(int id) { return rewardBase * (std::max(id, 0) + 1); }
// An id without a row needs 0 stars, so IsUnlocked() does not prove that a stage exists. Start()
// brings the selection into the table for that reason.
int EndlessControl::RequirementOf(int id) {
    const LevelData* row = RowOf(id);
    return row ? row->levelDifficulty : 0;
}
bool EndlessControl::IsUnlocked(int id) { return id == 0 || GameBean::getEndlessStar() >= RequirementOf(id); }
int EndlessControl::StarsOf(int id) {
    const std::vector<int>& stars = GameBean::endlessStarCollect;
    return id >= 0 && id < static_cast<int>(stars.size())
               ? std::clamp(stars[static_cast<std::size_t>(id)], 0, kMaxStars)
               : 0;
}
// The saved mark of a claim, such as getEndlessReward2 for stage 2. Another format would make
// claimed rewards payable again.
std::string EndlessControl::RewardKey(int id) { return "getEndlessReward" + std::to_string(id); }
bool EndlessControl::RewardClaimed(int id) { return engine::PlayerPrefs::GetInt(RewardKey(id), 0) == 1; }
int EndlessControl::StageCount() { return static_cast<int>(GameData::instance().levelEndlessData.size()); }

void EndlessControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    using engine::Text;
    i_miniMap = ui.Require<engine::Image>("i_miniMap");
    t_stageName = ui.Require<Text>("t_stageName");
    t_needPower = ui.Require<Text>("t_needPower");
    t_costPower = ui.Require<Text>("t_costPower");
    t_unlockNeed = ui.Require<Text>("t_unlockNeed");
    t_totalStar = ui.Require<Text>("t_totalStar");
    t_reward = ui.Require<Text>("t_reward");
    // Emptied first, so binding again does not append a second set of stars.
    starList.clear();
    for (int i = 0; i < kMaxStars; ++i) starList.emplace_back(ui.RequireObject("star_" + std::to_string(i) + "/on"));
    obj_lock = ui.RequireObject("obj_lock");
    obj_unlock = ui.RequireObject("obj_unlock");
    obj_claimed = ui.RequireObject("obj_claimed");
    b_reward = ui.RequireObject("b_reward");
    obj_mask = ui.RequireObject("obj_mask");
    eff_ticket = ui.RequireObject("eff_ticket");
    trans_list = ui.RequireObject("list")->transform();
    // Asked for just to make a layout without it fail here; the users look it up again with
    // Find().
    ui.Require<engine::Animation>("p_endless");
    ui.Require<engine::Button>("b_play")->onClick.Add([this] { click_play(); });
    ui.Require<engine::Button>("b_reward")->onClick.Add([this] { click_reward(); });
    ui.Require<engine::Button>("b_close")->onClick.Add([this] { click_close(); });
}

void EndlessControl::Awake() {
    instance = this;
    // A look at a locked stage's detail view (--panel lockedStage): the third stage, which needs stars.
    PanelStage::Register("lockedStage", this, [this] {
        if (items.size() > 2 && items[2]) items[2]->click_item();
    });
}

void EndlessControl::OnDestroy() {
    // Left alone if another screen has taken the handle over.
    if (instance.rawUnchecked() == this) instance = nullptr;
}

void EndlessControl::Start() {
    if (!ui.ok()) return;
    engine::Handle<EndlessControl> self(this);
    FrameworkInit::AddCloseFunc(ui.root(), [self] {
        if (self) self->click_close();
    });
    obj_mask->SetActive(false);
    eff_ticket->SetActive(false);
    t_totalStar->text =
        std::to_string(GameBean::getEndlessStar()) + "/" + std::to_string(GameBean::getEndlessStarMax());
    const int count = StageCount();
    // The list is indexed by stage id. RowOf() cannot return null here, as count is the size of
    // the table it reads.
    for (int id = 0; id < count; ++id)
        miniMapList.push_back("endless_map_" + std::to_string(RowOf(id)->levelMiniMapID));
    // A request to play a stage again replaces the remembered selection once; -1 marks it as used,
    // so the next opening keeps the player's own choice.
    if (LevelRequest::endlessAgainStage >= 0) {
        endlessSelectIndex = LevelRequest::endlessAgainStage;
        LevelRequest::endlessAgainStage = -1;
    }
    // The index outlives the screen and may no longer fit the table.
    if (endlessSelectIndex < 0 || endlessSelectIndex >= count) endlessSelectIndex = 0;
    // The items come before the event, so listeners added while they are built hear it too.
    createItems();
    updateUI.Invoke();
    if (auto* anim = ui.Find<engine::Animation>("p_endless")) anim->Play("UI Show");
}

void EndlessControl::createItems() {
    const int count = StageCount();
    for (int id = 0; id < count; ++id) {
        engine::UiTree tree = engine::UiLoader::Load(EndlessItemControl::kFile, trans_list);
        // A layout that fails for one item would fail for the rest, so the list stops here and
        // keeps the items already made.
        if (!tree.ok()) {
            engine::Log::Error("EndlessControl: " + tree.error());
            return;
        }
        // Taken before the tree is moved into Bind(), and needed afterwards to destroy an item
        // that did not bind.
        engine::GameObject* go = tree.root();
        auto* item = go->AddComponent<EndlessItemControl>();
        try {
            item->Bind(std::move(tree));
        } catch (const engine::UiBindingError& e) {
            engine::Log::Error(std::string("EndlessControl: ") + e.what());
            engine::GameObject::Destroy(go);
            return;
        }
        // Stage 4 is in column 1 and row 1, so it sits at x = 0 and y = 0.5 * 120 = 60. Stage 0
        // sits at -218, 180. The 1.5 centres four rows.
        if (auto* rt = go->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {(static_cast<float>(id % kColumns) - 1) * kColumnStep,
                                    (1.5f - static_cast<float>(id / kColumns)) * kRowStep};
        go->transform()->setLocalScale({1, 1, 1});
        item->setData(id);
        go->SetActive(true);
        items.emplace_back(item);
    }
}

// Both lock views go off before one comes on, as the last stage shown may have left either of them
// visible. The id and stars stored here are what click_reward() works with later.
void EndlessControl::showView(int id, bool isShowLock, int star) {
    endlessId = id;
    endlessStar = std::clamp(star, 0, kMaxStars);
    obj_lock->SetActive(false);
    obj_unlock->SetActive(false);
    t_reward->text = std::to_string(RewardOf(id));
    // An id without a mini-map keeps the picture shown before.
    if (id >= 0 && id < static_cast<int>(miniMapList.size()))
        i_miniMap->SetSprite(miniMapList[static_cast<std::size_t>(id)], "EndlessControl mini-map");
    needPower = CostOf(id);
    t_costPower->text = "-" + std::to_string(needPower);
    t_needPower->text = std::to_string(needPower);
    for (int i = 0; i < kMaxStars; ++i) starList[static_cast<std::size_t>(i)]->SetActive(i < endlessStar);
    (isShowLock ? obj_lock : obj_unlock)->SetActive(true);
    obj_claimed->SetActive(RewardClaimed(id));
    // Grey below full stars, the same test by which click_reward() refuses.
    MyTools::SetImageToGray(b_reward->transform(), endlessStar < kMaxStars);
}

void EndlessControl::click_play() {
    Sound(SoundName::ui_click);
    if (isClickPlay) return;
    const int id = endlessSelectIndex;
    if (!IsUnlocked(id)) return;
    // Tickets are only checked here; playLater() spends them after the effect.
    if (GameBean::endlessEnterTicket < CostOf(id)) {
        if (MarketControl* market = MarketControl::instance.get())
            market->show_getFreeEndless();
        else
            engine::Log::Error("EndlessControl: no shop in this scene for the free tickets");
        return;
    }
    isClickPlay = true;
    obj_mask->SetActive(true);
    eff_ticket->SetActive(true);
    StartCoroutine(playLater());
}

engine::Coroutine EndlessControl::playLater() {
    co_await engine::WaitForSeconds{kPlayDelay};
    // Read anew after the wait, together with its cost, so the stage paid for is the stage that
    // starts.
    const int id = endlessSelectIndex;
    Wallet::Change spend;
    // Mode and level are set with the spending, so a refused payment leaves the choice of game
    // untouched.
    spend.Spend(Balance::Tickets, CostOf(id)).Also([id] {
        GameBean::selectGameMode = 1;
        GameBean::currentLevelID = id;
    });
    if (!spend.Apply()) {
        // The tickets went elsewhere during the wait: nothing is spent and the run does not start.
        isClickPlay = false;
        obj_mask->SetActive(false);
        eff_ticket->SetActive(false);
        co_return;
    }
    // From here isClickPlay stays set, so neither a second start nor a close can cut in while the
    // game loads.
    if (LevelControl* lobby = LevelControl::instance.get()) lobby->updateEndlessTicket();
    if (MusicControl* music = MusicControl::Instance()) music->stopMusic();
    LoadScene::loadSceneLoadingHUD(SceneName::Game);
}

// The key is kept in lastNotice even when there is no TipsControl to show it.
void EndlessControl::notice(const std::string& key) {
    lastNotice = key;
    if (TipsControl* tips = TipsControl::instance.get()) tips->showTipsKey(key);
}

void EndlessControl::click_reward() {
    const int id = endlessId;
    // Asked first, so a claimed stage gives this notice whatever its stars.
    if (RewardClaimed(id)) return notice("key_endlessRewardClaimed");
    Sound(SoundName::ui_click);
    if (endlessStar < kMaxStars) return notice("key_endlessRewardNeedStars");
    const int amount = RewardOf(id);
    Wallet::Change claim;
    // The mark is set in the same change as the coins, so the reward is not paid without being
    // marked as claimed.
    claim.Add(Balance::Golds, amount).Also([id] { engine::PlayerPrefs::SetInt(RewardKey(id), 1); });
    if (!claim.Apply()) return;
    lastNotice.clear();
    // Lets listeners redraw with the claim already stored.
    updateUI.Invoke();
    if (TipsControl* tips = TipsControl::instance.get()) tips->showGetRes({{6, amount}});
}

void EndlessControl::click_close() {
    // A pending start must not lose its screen, since playLater() still has to spend the tickets
    // and load the game.
    if (doClose || isClickPlay) return;
    doClose = true;
    Sound(SoundName::ui_clickClose);
    auto* anim = ui.Find<engine::Animation>("p_endless");
    if (anim) anim->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim, ui.root(), true, SceneName::Endless));
}
