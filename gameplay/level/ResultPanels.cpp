/*
 * Loads the panel for a win, an endless end or a loss, pays what the result earned and plays the
 * intro. Show connects the skeleton callbacks before the kind's own method starts a clip, so that
 * star events light the stars and the end of the intro reveals the rest. A normal win is paid in
 * showWin, before its intro ends; the completion handler then runs the follow-up steps, steered by
 * the flags showWin has set. The buttons leave through the level controller.
 */
#include "gameplay/level/ResultPanels.h"

#include <algorithm>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GooglePlaySaveControl.h"
#include "data/GuideManange.h"
#include "data/HarloManager.h"
#include "data/HuoDongRequest.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/SaveKeys.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/MarketControl.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/ResultEvents.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundCenter.h"
#include "platform/audio/SoundName.h"
#include "platform/ui/PanelStage.h"

namespace {

constexpr int kWinChannel = 4;
constexpr int kKeyChannel = 8;
constexpr float kStarPop = 1.7f;     // a lit star lands from this scale
constexpr float kStarLand = 0.35f;   // seconds
constexpr float kStarPulse = 0.12f;  // the loops' bounce of a lit star
constexpr float kStarPulseTime = 0.5f;
constexpr float kRewardSpacing = 146;  // between the centres of the reward cells
constexpr float kNextDelay = 1.5f;     // with the double reward offered, the way on waits a little
// Counted from the same start as kNextDelay: the close button comes 0.5 s after the next button.
constexpr float kCloseDelay = 2.0f;
constexpr float kTopFill = 0.3f;  // the top-rewards bar fills to a new win

std::string Localised(const char* key) {
    // Without a resolver the key itself becomes the text.
    return engine::Text::keyResolver ? engine::Text::keyResolver(key) : std::string(key);
}

// "Score: 120": the colon and the space after it follow the language (none in Chinese, a space before it in French).
std::string ScoreLine(int score) {
    return Localised("key_score") + Localised("key_scoreColon") + std::to_string(score);
}

std::string StarPath(int n) { return "Stars/Star" + std::to_string(n) + "/On"; }

}  // namespace

const char* ResultPanels::FileOf(Kind kind) {
    switch (kind) {
        case Kind::EndlessWin:
            return kEndlessFile;
        case Kind::Lose:
            return kLoseFile;
        case Kind::Win:
            break;
    }
    return kWinFile;
}

// Used for a level that had no stars before. showWin passes 0 to 3, so the default case is the win
// without stars.
int ResultPanels::FirstClearCoins(int stars) {
    switch (stars) {
        case 1:
            return 5;
        case 2:
            return 15;
        case 3:
            return 30;
        default:
            return 0;
    }
}

// r is a percent roll that showWinEndless draws with Range(0, 100). Each paying star count has a
// common and a rarer amount: at three stars a roll of 79 gives 15 coins and a roll of 80 gives 20.
// Fewer than two stars pay nothing.
int ResultPanels::EndlessCoins(int stars, int r) {
    switch (stars) {
        case 2:
            return r < 70 ? 5 : 10;
        case 3:
            return r < 80 ? 15 : 20;
        case 4:
            return r < 80 ? 25 : 30;
        case 5:
            return r < 90 ? 35 : 40;
        default:
            return 0;
    }
}

// Built on the first call and shared by later panels. The clip and event names must match the
// strings that the show methods, win_starSound_Event and the completion handlers use.
std::shared_ptr<const engine::SkeletonData> ResultPanels::StarSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "result stars";
        // Each intro drops its stars one after another, then settles; the loops only keep the panel alive.
        auto intro = [&](const std::string& name, int stars) {
            // The length leaves room for the last star. With three stars the clip lasts 1.30 s and
            // the stars drop at 0.30, 0.55 and 0.80 s, so the last landing of 0.35 s ends at 1.15
            // s, before the completion handler runs.
            d->AddAnimation(name, 0.55f + 0.25f * static_cast<float>(stars));
            for (int i = 1; i <= stars; ++i)
                d->AddEvent(name, 0.3f + 0.25f * static_cast<float>(i - 1), "star" + std::to_string(i));
        };
        for (int n = 1; n <= 3; ++n) {
            intro("UI_shengli_" + std::to_string(n) + "xingtan", n);
            d->AddAnimation("UI_shengli_" + std::to_string(n) + "xingxunhuan", 1.2f);
        }
        for (int n = 1; n <= 5; ++n) {
            intro("UI_wujin_" + std::to_string(n) + "xingtan", n);
            d->AddAnimation("UI_wujin_" + std::to_string(n) + "xingxunhuan", 1.2f);
        }
        // These clips carry no star events, so an endless end without stars and a loss light
        // nothing.
        d->AddAnimation("UI_wujin_meixingtan", 0.6f);
        d->AddAnimation("UI_wujin_meixingxunhuan", 1.2f);
        d->AddAnimation("UI_shibai_tanchu", 0.6f);
        d->AddAnimation("UI_shibai_xunhuan", 1.2f);
        return d;
    }();
    return data;
}

// Returns null when the panel file fails to load. Otherwise the panel has already been filled in
// by the method of its kind when the pointer comes back.
ResultPanels* ResultPanels::Show(Kind kind, GameHUDControl& hud, int score) {
    engine::UiTree ui = engine::UiLoader::Load(FileOf(kind));
    if (!ui.ok()) {
        engine::Log::Error("ResultPanels: " + ui.error());
        return nullptr;
    }
    engine::GameObject* root = ui.root();
    auto* self = root->AddComponent<ResultPanels>();
    self->kind = kind;
    self->ui = std::move(ui);
    self->anim = root->AddComponent<engine::SkeletonAnimation>(StarSkeleton());
    self->anim->state.Event.Add(
        [self](engine::TrackEntry*, const engine::SkeletonEvent& ev) { self->win_starSound_Event(ev); });
    self->anim->state.Complete.Add([self](engine::TrackEntry* e) {
        // Every round of a loop completes as well. It bounces the lit stars and then passes on a
        // loop name, which the handlers below ignore.
        if (e->loop) self->pulseStars();
        if (self->kind == Kind::Lose)
            self->lose_Complete(e->animationName());
        else
            self->win_starSound_Complete(e->animationName());
    });
    if (MusicControl* music = MusicControl::Instance()) music->stopMusic();
    switch (kind) {
        case Kind::Win:
            self->showWin(hud, score);
            break;
        case Kind::EndlessWin:
            self->showWinEndless(hud, score);
            break;
        case Kind::Lose:
            self->showLose(hud, score);
            break;
    }
    return self;
}

// --- Widgets ---

void ResultPanels::setActive(const char* widget, bool on) const {
    if (engine::GameObject* go = ui.FindObject(widget)) go->SetActive(on);
}

bool ResultPanels::isActive(const char* widget) const {
    engine::GameObject* go = ui.FindObject(widget);
    return go && go->activeSelf();
}

void ResultPanels::setText(const char* widget, const std::string& text) const {
    if (auto* t = ui.Find<engine::Text>(widget)) t->text = text;
}

void ResultPanels::bindButton(const char* widget, void (ResultPanels::*handler)()) {
    if (auto* b = ui.Find<engine::Button>(widget)) b->onClick.Add([this, handler] { (this->*handler)(); });
}

// Spreads the active cells evenly around x = 0 in the order given. Two cells 146 apart land at -73
// and 73, and a single one at 0. Call it after the cells have been switched on or off, because
// hidden ones take no place.
void ResultPanels::centreRewards(std::initializer_list<const char*> cells, float spacing) const {
    std::vector<engine::RectTransform*> shown;
    for (const char* cell : cells)
        if (engine::GameObject* go = ui.FindObject(cell); go && go->activeSelf())
            if (auto* rect = go->GetComponent<engine::RectTransform>()) shown.push_back(rect);
    // The size is unsigned, so size() - 1 below would wrap round to a huge number for an empty
    // list.
    if (shown.empty()) return;
    const float left = -spacing * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->anchoredPosition.x = left + spacing * static_cast<float>(i);
}

// Reads the widgets, not the result, so the count grows during the intro as each star event
// arrives.
int ResultPanels::litStars() const {
    int lit = 0;
    for (int n = 1; n <= 5; ++n)
        if (engine::GameObject* on = ui.FindObject(StarPath(n)); on && on->activeSelf()) ++lit;
    return lit;
}

// Each round of a loop gives the lit stars a little bounce, so the panel never stands quite still.
void ResultPanels::pulseStars() {
    for (int n = 1; n <= 5; ++n)
        if (engine::GameObject* on = ui.FindObject(StarPath(n)); on && on->activeSelf())
            engine::DoPunchScale(on->transform(), {kStarPulse, kStarPulse, 0}, kStarPulseTime, 2, 0.5f);
}

// Starts the panel's own clip, then the intro on track 0 with the loop queued behind it. An empty
// intro starts neither, so no completion will follow and the caller has to trigger the next step
// itself.
void ResultPanels::play(const std::string& intro, const std::string& loop) {
    const char* panel = kind == Kind::Win ? "p_win" : kind == Kind::EndlessWin ? "p_winEndless" : "p_lose";
    if (auto* clips = ui.Find<engine::Animation>(panel)) clips->Play("UI Show");
    if (intro.empty()) return;
    anim->state.SetAnimation(0, intro, false);
    anim->state.AddAnimation(0, loop, true, 0);
}

// --- Normal win ---

void ResultPanels::showWin(GameHUDControl& hud, int score) {
    // The tutorial's win pays nothing and shows no panel: the tutorial goes on to its prop lessons on the level
    // information screen of level 1.
    if (GuideManange::isDoGuide) {
        GameBean::currentLevelID = 0;
        GuideManange::nextStep();
        LoadScene::loadSceneAdd(SceneName::LevelInfor);
        return;
    }
    // Everything the win writes (energy, coins, key, gift progress, stars, the next level) commits once.
    Wallet::Transaction commitOnce;
    // Only gathers the amounts along the way; they are applied by the single Apply near the end,
    // together with the save.
    Wallet::Change pay;
    const int index = hud._currentLevelID;
    // A level id outside the list falls back to the controller's own bean, here for the earlier
    // stars and further down as the place for the new ones.
    const bool known = index >= 0 && index < static_cast<int>(GameBean::levelBeanList.size());
    ResultEvents::Win(
        index, known ? GameBean::levelBeanList[static_cast<std::size_t>(index)].levelStar : hud.levelBean.levelStar);
    HarloManager::OnLevelFinish(std::to_string(index + 1));
    // Has to come before the stars are read from currLevelStar below, or a boss win would be paid
    // and shown by its old count.
    if (GameHUDControl::gameMode == 3) {
        hud.currLevelStar = 3;  // a boss win counts three stars
        TaskProgress::Raise("13", 1);
    }
    TaskProgress::Raise("0", 1);
    SoundCenter::PlayOnScene(kWinChannel, &SoundCenter::Win);
    if (index == 5 || index == 15) GameBean::isShowRateGame = 1;

    // Taken before the new stars are stored. The checks below rely on this earlier value, while
    // the unlock report asks for the progress again afterwards.
    const int progress = GameBean::getLevelProgrees();
    const bool offerDouble = progress > 4 && FrameworkInit::GetRemoteConfig("ads_levelEnd_enable") == "1";
    // Needs a progress of at least 5 and the remote setting to be exactly "1".
    setActive("b_doubleAds", offerDouble);
    setActive("b_noAds", false);
    if (!offerDouble) setActive("g_ads", false);
    if (offerDouble) HarloManager::GameUiShow(HarloManager::PAGE_SETTLEMENTDOUBLE);
    StartCoroutine(topRewardsTimer());
    // For a look at the top-rewards bar (in memory only; nothing is saved).
    PanelStage::Register("topRewards", this, [this] {
        GameBean::topRewardsActivity = true;
        GameBean::dateTime_topRewards = FrameworkInit::GetNowTime().AddSeconds(100 * 60);
        GameBean::topRewardsWin = 2;
        showTopRewardsProgress();
        setText("t_topTime", MyTools::HoursText(MyTools::RemainingTicks(GameBean::dateTime_topRewards)));
        setActive("view_topRwarde", true);
    });

    setText("t_scoresEnd", ScoreLine(score));
    setActive("view_win_infor", false);
    setActive("i_key", false);

    if (GameBean::playerEnergy < GameBean::ENERGYMAX) pay.Add(Balance::Energy, 1);

    // The number becomes part of the clip name, and only 1 to 3 have clips. Zero is passed to play
    // as an empty intro.
    const int stars = std::clamp(hud.currLevelStar, 0, 3);
    stars_ = stars;
    bindPigPanels();
    const std::string n = std::to_string(stars);
    play(stars > 0 ? "UI_shengli_" + n + "xingtan" : "", "UI_shengli_" + n + "xingxunhuan");
    if (stars == 3) TaskProgress::Raise("8", 1);
    TaskProgress::Raise("9", stars);

    // From here on currentLevelID means the level to play next, while index stays the level just
    // won. The completion handler and showButtonsLater depend on this. Past the end of the list
    // there is no next level, so the button is hidden.
    GameBean::currentLevelID += 1;
    if (GameBean::currentLevelID >= static_cast<int>(GameBean::levelBeanList.size())) setActive("b_next", false);
    showTopRewardsProgress();

    const bool saved = index >= 0 && index < static_cast<int>(GameBean::levelBeanList.size());
    LevelBean& bean = saved ? GameBean::levelBeanList[static_cast<std::size_t>(index)] : hud.levelBean;
    const int before = bean.levelStar;
    // Coins and the flags for the pig, the streak and the top rewards belong to the first clear; a
    // replay leaves the flags untouched.
    if (before > 0) {
        setActive("g_coin", false);
    } else {
        rewardCoin = FirstClearCoins(stars);
        setText("t_goldNum", "x" + std::to_string(rewardCoin));
        isPigGet = true;
        isJiangliLvUp = progress > 14;
        // Counts the present win already: with an opening level of 10, a progress of 9 is enough.
        isTopRewardeWin = progress + 1 >= FrameworkInit::topRewardeOpenLevel;
        GameBean::newGiftsProgress = Wallet::SaturatingAdd(GameBean::newGiftsProgress, 1, SaveKeys::kCountMax);
        GameBean::SaveFreeNewGifts();
    }
    if (rewardCoin > 0) {
        TaskProgress::Raise("16", rewardCoin);
        pay.Add(Balance::Golds, rewardCoin);
    }
    // The key is tied to first reaching three stars. Going from one star to three pays a key but
    // no coins; afterwards 3 is stored and the test fails.
    if (before <= 2 && stars == 3) {
        setActive("i_key", true);
        setText("t_keyNum", "x1");
        pay.Add(Balance::Keys, 1);
        SoundCenter::PlayOnScene(kKeyChannel, &SoundCenter::Get_key);
    }
    // A weaker replay never lowers the result: 3 before and 1 now stays 3. For a known level bean
    // refers into levelBeanList, so this updates the list, and the next line copies it to the
    // controller.
    bean.levelStar = std::max(before, stars);
    hud.levelBean = bean;
    if (before == 0) HarloManager::OnUnlockLevel(std::to_string(GameBean::getLevelProgrees()));
    GameHUDControl::prop_select = {};
    pay.Also(&GameBean::saveGameData).Apply();
    if (GameBean::getLevelProgrees() > GooglePlaySaveControl::kAutoSaveProgress) GooglePlaySaveControl::autoCloudSave();

    bindButton("b_next", &ResultPanels::click_nextLevel);
    bindButton("bt_winClose", &ResultPanels::click_close);
    bindButton("b_doubleAds", &ResultPanels::click_doubleRewarde);
    // Without stars no intro was started, so the completion is called by hand, under a name the
    // handler accepts although no such clip exists. It comes last because the handler reads the
    // flags, rewards and level id set above.
    if (stars == 0) win_starSound_Complete("UI_shengli_0xingtan");
}

void ResultPanels::win_starSound_Event(const engine::SkeletonEvent& ev) {
    static const char* const kStars[] = {"star1", "star2", "star3", "star4", "star5"};
    for (int n = 1; n <= 5; ++n) {
        if (ev.name != kStars[n - 1]) continue;
        // The third, fourth and fifth star share one sound.
        Sound(n == 1 ? SoundName::star_1 : n == 2 ? SoundName::star_2 : SoundName::star_3);
        if (engine::GameObject* on = ui.FindObject(StarPath(n))) {
            on->SetActive(true);
            // The star appears at 1.7 times its size and shrinks to 1. OutBack carries it slightly
            // below 1 before it settles, which gives the landing its bounce.
            on->transform()->setLocalScale({kStarPop, kStarPop, 1});
            engine::DoScale(on->transform(), 1.0f, kStarLand).SetEase(engine::Ease::OutBack);
        }
    }
}

void ResultPanels::win_starSound_Complete(const std::string& animation) {
    // An endless panel shares this callback but has nothing more to reveal. For a normal win the
    // name check lets only an intro through, so the rounds of the loop do not repeat the steps.
    if (kind == Kind::Win) {
        const bool intro = animation == "UI_shengli_0xingtan" || animation == "UI_shengli_1xingtan" ||
                           animation == "UI_shengli_2xingtan" || animation == "UI_shengli_3xingtan";
        if (!intro) return;
        // 1. The tutorial prop's tip, then the rewards.
        if (TipsControl* tips = TipsControl::instance.get()) tips->showGuideProp();
        centreRewards({"g_coin", "i_key", "g_energy"}, kRewardSpacing);
        setActive("view_win_infor", true);
        // A replay that earned neither coins nor a key has nothing to double. Dropping the offer
        // here also makes the next and close buttons appear at once below.
        if (!isActive("g_coin") && !isActive("i_key")) setActive("b_doubleAds", false);
        // showWin has already raised the id, so 6 means that index 5 was just won.
        if (GameBean::currentLevelID == 6 && MarketControl::instance) MarketControl::instance->showNoAdsPackage();
        if (isActive("b_doubleAds")) {
            StartCoroutine(showButtonsLater());
        } else {
            if (GameBean::currentLevelID < static_cast<int>(GameBean::levelBeanList.size())) setActive("b_next", true);
            setActive("bt_winClose", true);
        }
        piggyAfterWin();
        if (isJiangliLvUp) raiseStreak();
        if (isTopRewardeWin) showTopRewarde();
        // 8. The pending notification offer.
        if (TipsControl* tips = TipsControl::instance.get()) tips->ShowTns();
        openLimitedGifts();
    }
}

engine::Coroutine ResultPanels::showButtonsLater() {
    // Decided before the wait, so a change of currentLevelID in the meantime does not affect the
    // button.
    const bool hasNext = GameBean::currentLevelID < static_cast<int>(GameBean::levelBeanList.size());
    co_await engine::WaitForSeconds{kNextDelay};
    if (hasNext) setActive("b_next", true);
    co_await engine::WaitForSeconds{kCloseDelay - kNextDelay};
    setActive("bt_winClose", true);
}

void ResultPanels::click_doubleRewarde() {
    Sound(SoundName::ui_click);
    if (doubled) return;
    if (!VeskPlatform::isUseSdk()) {
        // Off the phone the reward comes at once and counts as a watched video.
        VeskPlatform::GrantVideoWithoutSdk();
        getDoubleRewarde();
        return;
    }
    if (!VeskPlatform::HasVideo(HarloManager::PAGE_SETTLEMENTDOUBLE)) {
        if (TipsControl::instance) TipsControl::instance->showNoAdsTips();
        return;
    }
    // Drops handlers left by an earlier request, so that they do not run when this video ends.
    VeskPlatform::FinishWatchVideo.Clear();
    // The panel may be gone by the time the video finishes. The callback therefore goes through a
    // handle and pays nothing when get() returns null.
    engine::Handle<ResultPanels> self = this;
    VeskPlatform::FinishWatchVideo.Add([self] {
        if (ResultPanels* panel = self.get()) panel->getDoubleRewarde();
    });
    VeskPlatform::ShowVideo(HarloManager::PAGE_SETTLEMENTDOUBLE, true);
}

void ResultPanels::getDoubleRewarde() {
    // Checked here as well as in the click handler, because a finished video calls this directly.
    // The flag is set before the payment, so a second call adds nothing.
    if (doubled) return;
    doubled = true;
    setActive("b_doubleAds", false);
    setText("t_goldNum", "x" + std::to_string(2 * rewardCoin));
    setText("t_keyNum", "x2");
    Wallet::Change again;
    // The first share was paid in showWin, so only the same amount is added again: "x60" on the
    // panel stands for two payments of 30. The visible key cell serves as the record that a key
    // was won.
    if (rewardCoin > 0) again.Add(Balance::Golds, rewardCoin);
    if (isActive("i_key")) again.Add(Balance::Keys, 1);
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->isShowInterstitial = false;
    again.Also(&GameBean::saveGameData).Apply();
}

// --- The events after a win ---

void ResultPanels::raiseStreak() {
    if (FrameworkInit* framework = FrameworkInit::instance.get()) framework->initJiangliEvent();
    if (!GameBean::jiangliActivity) return;
    // The streak ends at 3. A win at 2 raises it to 3 and opens the event screen; a win at 3 only
    // saves it again.
    const bool rose = GameBean::jiangliLv < 3;
    Wallet::Transaction commitOnce;
    if (rose) GameBean::jiangliLv += 1;
    GameBean::SaveJiangLiLv();
    if (rose) autoOpenHuodong();
}

void ResultPanels::autoOpenHuodong() { StartCoroutine(openHuodongAfterPig()); }

// Looks once a frame whether a pig panel is still visible, so the event screen does not open over
// it. An empty handle counts as not shown.
engine::Coroutine ResultPanels::openHuodongAfterPig() {
    auto shown = [](const engine::Handle<engine::GameObject>& p) { return p && p->activeInHierarchy(); };
    while (shown(p_pig) || shown(p_pigGetCoin)) co_await engine::WaitForEndOfFrame{};
    // Set before the scene is loaded, so both values are in place when the screen starts.
    HuoDongRequest::openState = 1;
    HuoDongRequest::isUpgradeLv = true;
    if (!engine::SceneManager::Exists(ToString(SceneName::HuoDong))) {
        engine::Log::Error("ResultPanels: no win-streak event screen in this game; the risen streak is not shown");
        co_return;
    }
    LoadScene::loadSceneAdd(SceneName::HuoDong);
}

// Repeats each second because the event can run out while the panel is open; with no time left the
// view is hidden.
engine::Coroutine ResultPanels::topRewardsTimer() {
    for (;;) {
        if (GameBean::topRewardsActivity) {
            const std::int64_t left = MyTools::RemainingTicks(GameBean::dateTime_topRewards);
            setText("t_topTime", MyTools::HoursText(left));  // whole hours, as the event countdown
            setActive("view_topRwarde", left > 0);
        } else {
            setActive("view_topRwarde", false);
        }
        co_await engine::WaitForSeconds{1};
    }
}

void ResultPanels::showTopRewardsProgress() {
    const TopRewardsOdd* row = GameData::topRewardsRow();
    // Without a table row the need counts as 1, which gives the text and the division a value to
    // work with. Two wins out of five read "2/5" and fill 0.4 of the bar.
    const int need = row ? row->slotLevel : 1;
    setText("t_topProgress", std::to_string(GameBean::topRewardsWin) + "/" + std::to_string(need));
    if (auto* fill = ui.Find<engine::Image>("i_topFill"))
        fill->fillAmount = std::clamp(static_cast<float>(GameBean::topRewardsWin) / static_cast<float>(need), 0.f, 1.f);
}

void ResultPanels::showTopRewarde() {
    if (FrameworkInit* framework = FrameworkInit::instance.get()) framework->InitToujiangEvent();
    if (!GameBean::topRewardsActivity) return;
    const std::string once = "initToujiangIndex" + std::to_string(GameBean::topRewardsIndex);
    // While the saved mark of this event is 1, the win opens the tip, turns the mark to 2 and
    // returns without being counted. With any other value the win goes on to the count below.
    if (SaveKeys::GetInt(once, 0) == 1) {
        Wallet::Transaction commitOnce;
        engine::PlayerPrefs::SetInt(once, 2);
        if (TipsControl* tips = TipsControl::instance.get()) tips->click_showToprewarde();
        return;
    }
    const TopRewardsOdd* row = GameData::topRewardsRow();
    if (!row) return;
    const int need = row->slotLevel;
    {
        // The block ends this transaction before the bar's animation is started.
        Wallet::Transaction commitOnce;
        GameBean::topRewardsWin = Wallet::SaturatingAdd(GameBean::topRewardsWin, 1, SaveKeys::kCountMax);
        GameBean::SaveTopRewards();
    }
    const int wins = GameBean::topRewardsWin;
    setText("t_topProgress", std::to_string(wins) + "/" + std::to_string(need));
    auto* fill = ui.Find<engine::Image>("i_topFill");
    // Holds copies of both numbers, because it can run after this method has returned, when the
    // bar has filled. Below the needed wins it opens nothing.
    auto open = [wins, need] {
        if (wins < need) return;
        if (!engine::SceneManager::Exists(ToString(SceneName::TopRewards))) {
            engine::Log::Error("ResultPanels: no top-rewards wheel in this game; nothing opens");
            return;
        }
        LoadScene::loadSceneAdd(SceneName::TopRewards);
    };
    // With no bar there is no animation to wait for, so the wheel is considered at once.
    if (!fill) {
        open();
        return;
    }
    // The tween may still run when the image is gone; the getter then gives 0 and the setter does
    // nothing.
    engine::Handle<engine::Image> image(fill);
    engine::Tweens::To([image] { return image ? image->fillAmount : 0.0f; },
                       [image](float f) {
                           if (image) image->fillAmount = f;
                       },
                       std::min(static_cast<float>(wins) / static_cast<float>(need), 1.0f), kTopFill)
        .SetTarget(fill->gameObject())
        .OnComplete(open);
}

void ResultPanels::openLimitedGifts() {
    if (FrameworkInit* framework = FrameworkInit::instance.get()) framework->InitLimitedGiftsEvent();
    if (!GameBean::limitedGiftsActivity) return;
    const std::string once = "initlimitedGiftsIndex" + std::to_string(GameBean::limitedGiftsIndex);
    // Only the mark 1 gets through. It becomes 2 before the screen opens, so the next win does not
    // open it again for the same event index.
    if (SaveKeys::GetInt(once, 0) != 1) return;
    {
        Wallet::Transaction commitOnce;
        engine::PlayerPrefs::SetInt(once, 2);
    }
    if (!engine::SceneManager::Exists(ToString(SceneName::LimitedGifts))) {
        engine::Log::Error("ResultPanels: no limited gifts screen in this game; nothing opens");
        return;
    }
    LoadScene::loadSceneAdd(SceneName::LimitedGifts);
}

// --- Endless end ---

void ResultPanels::showWinEndless(GameHUDControl& hud, int score) {
    Wallet::Change pay;
    setActive("i_keyEndless", false);
    setText("t_scoresEndless", ScoreLine(score));
    const int stars = std::clamp(hud.currLevelStar, 0, 5);
    const std::string n = std::to_string(stars);
    if (stars >= 1)
        play("UI_wujin_" + n + "xingtan", "UI_wujin_" + n + "xingxunhuan");
    else
        play("UI_wujin_meixingtan", "UI_wujin_meixingxunhuan");

    // Drawn once and kept, so the text and the payment below use the same amount.
    rewardCoin = EndlessCoins(stars, engine::Random::Range(0, 100));
    // Unlike a normal win, the key is not compared with earlier stars: each run that ends with
    // five adds one.
    if (stars == 5) {
        ResultEvents::EndlessWin(hud._currentLevelID, stars);
        setActive("i_keyEndless", true);
        setText("t_keyEndlessNum", "x1");
        pay.Add(Balance::Keys, 1);
        SoundCenter::PlayOnScene(kKeyChannel, &SoundCenter::Get_key);
    }
    TaskProgress::Raise("4", 1);
    // Follows EndlessCoins, which pays from two stars upwards. It must precede centreRewards,
    // which leaves out hidden cells.
    setActive("g_coinEndless", stars >= 2);
    centreRewards({"g_coinEndless", "i_keyEndless"}, kRewardSpacing);
    setText("t_goldEndlessNum", "x" + std::to_string(rewardCoin));
    if (rewardCoin > 0) pay.Add(Balance::Golds, rewardCoin);

    const int index = hud._currentLevelID;
    // Hands the star record and both saves to the change, so they belong to the same Apply as the
    // coins and the key. The best result only rises: 4 stored and 2 now stays 4. An index outside
    // the list changes no record, but the saves still run.
    pay.Also([index, stars] {
        if (index >= 0 && index < static_cast<int>(GameBean::endlessStarCollect.size())) {
            int& best = GameBean::endlessStarCollect[static_cast<std::size_t>(index)];
            best = std::max(best, stars);
        }
        GameBean::saveEndlessData();
        GameBean::savePlayerData();
    });
    pay.Apply();

    bindButton("b_endlessAgain", &ResultPanels::click_retry);
    bindButton("bt_endlessClose", &ResultPanels::click_close);
}

// --- Lose ---

void ResultPanels::showLose(GameHUDControl& hud, int score) {
    if (GameBean::getInsterstitialCdReady("")) VeskPlatform::ShowInterstitial(HarloManager::PAGE_IVFAILED, false);
    HarloManager::OnLevelFailed(std::to_string(hud._currentLevelID + 1));
    setText("t_scoresLose", ScoreLine(score));
    // Stays hidden until the intro has played; lose_Complete then shows it.
    setActive("view_lose_infor", false);
    play("UI_shibai_tanchu", "UI_shibai_xunhuan");
    GameBean::savePlayerData();
    bindButton("b_retry", &ResultPanels::click_retry);
    bindButton("bt_loseClose", &ResultPanels::click_close);
    showXinshou();
}

void ResultPanels::lose_Complete(const std::string& animation) {
    // The loop's rounds arrive here too and are passed over by the name check.
    if (animation == "UI_shibai_tanchu") setActive("view_lose_infor", true);
}

// --- Leaving ---

// The level controller owns the ways out, so the pause and result panels leave a level the same way.
void ResultPanels::click_nextLevel() {
    // Without a level controller the button does nothing; the same holds for the two handlers
    // below.
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->click_nextLevel();
}

void ResultPanels::click_retry() {
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->click_replay();
}

void ResultPanels::click_close() {
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->click_quit();
}
