/*
 * Drives the lobby: it writes the balances, shows and hides buttons as events run out, opens the
 * other screens and flies the video pack across. Bind has to succeed before Start, which otherwise
 * returns at once. Awake and Start subscribe to the shared events and OnDestroy takes the
 * subscriptions back. Most state lives in GameBean's static fields: updateHUD redraws balances
 * when told of a change, while tick looks at the timers every half second. Presses mostly go
 * through click_screen, which checks progress, to openScreen, which checks that the scene exists.
 */
#include "meta/LevelControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GameSettings.h"
#include "data/GuideManange.h"
#include "data/HarloManager.h"
#include "data/LevelRequest.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/SaveKeys.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/LobbyLink.h"
#include "economy/MarketControl.h"
#include "economy/MarketPiece.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "meta/ChapterControl.h"
#include "meta/HuoDongManager.h"
#include "meta/IdleMotion.h"
#include "meta/LobbyFreeCoins.h"
#include "meta/LobbyKeyChest.h"
#include "meta/LobbyPiggyBank.h"
#include "meta/PigMananger.h"
#include "meta/TaskManager.h"
#include "platform/art/ChestPose.h"
#include "platform/art/IdleArt.h"
#include "platform/art/PigPose.h"
#include "platform/art/UiKitArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/MusicName.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("LevelControl", &LevelControl::ResetForTests);

engine::Handle<LevelControl> LevelControl::instance;
// These three are static so that they outlast the lobby scene: the skill hint, the automatic
// opening of the limited gifts and a closed rate button are remembered when the player comes back
// from a level.
bool LevelControl::isShowYangChengPoint = false;
bool LevelControl::isAutoOpenLimited = false;
bool LevelControl::isShowRate = true;

namespace {

constexpr std::int64_t kTicksPerSecond = engine::DateTime::kTicksPerSecond;
constexpr float kTickSeconds = 0.5f;
constexpr int kFloatProgress = 6;  // the floating pack shows above this progress
constexpr int kSkillHintProgress = 5;
constexpr float kCardSlot = 330;  // a chapter card and the least space beside it
constexpr int kMinCards = 3;

// New-player analytics steps of the lobby's buttons.
constexpr int kNewShop = 100;
constexpr int kNewEndless = 101;
constexpr int kNewStrengthen = 102;
constexpr int kNewSignin = 103;
constexpr int kNewSetup = 104;
constexpr int kNewTurntable = 105;
constexpr int kNewRenwu = 106;
constexpr int kNewShopEvent = 19;  // "event_9"

const GameSettings& settings() {
    // Built once, as the fallback for a lobby running without a FrameworkInit; otherwise the live
    // settings are returned.
    static const GameSettings shipped = GameSettings::shipped();
    if (FrameworkInit* fw = FrameworkInit::instance.get()) return fw->gameSetting;
    return shipped;
}

// Takes the panel as a pointer to a MarketControl method, so the shop buttons that use it share
// one check for a missing shop.
void OpenShop(void (MarketControl::*panel)(), const char* name) {
    if (MarketControl* market = MarketControl::instance.get()) {
        (market->*panel)();
        return;
    }
    engine::Log::Error(std::string("LevelControl: no shop in this scene for ") + name);
}

}  // namespace

void LevelControl::ResetForTests() {
    instance = nullptr;
    isShowYangChengPoint = false;
    LobbyPiggyBank::pigGetGold = 0;
    isAutoOpenLimited = false;
    isShowRate = true;
}

std::vector<std::string> LevelControl::HiddenScreenButtons() {
    std::vector<std::string> hidden;
    for (const ScreenButton& b : kScreenButtons)
        if (!engine::SceneManager::Exists(b.scene)) hidden.emplace_back(b.widget);
    return hidden;
}

bool LevelControl::ScreenExists(const std::string& widget) {
    for (const ScreenButton& b : kScreenButtons)
        if (widget == b.widget) return engine::SceneManager::Exists(b.scene);
    // A widget outside kScreenButtons depends on no scene, so it passes and showButton can be used
    // for it too.
    return true;
}

engine::Prefab LevelControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<LevelControl>("LevelControl", kFile, parent)->gameObject();
    };
}

// --- Binding ---

void LevelControl::showButton(const char* widget, bool on) const { setActive(widget, on && ScreenExists(widget)); }

// A button's looping call for attention, also once a hidden button shows; off, it stands still at rest.
void LevelControl::setAttention(const char* widget, bool on) {
    auto* anim = ui.Find<engine::Animation>(widget);
    if (!anim) return;
    // An inactive button cannot play now, so the clip is also set to start when the button is next
    // enabled.
    anim->playOnEnable = on ? "Attention" : "";
    if (on) {
        // A clip already running is left alone, so repeated calls do not throw it back to its
        // start.
        if (!anim->IsPlaying("Attention") && anim->gameObject()->activeInHierarchy()) anim->Play("Attention");
        return;
    }
    // Stopping can leave the button in the middle of a swing, so its turn and scale are put back
    // by hand.
    anim->Stop();
    anim->transform()->setLocalEulerAngles({0, 0, 0});
    anim->transform()->setLocalScale({1, 1, 1});
}

void LevelControl::bindButton(const char* widget, std::function<void()> handler) {
    ui.Require<engine::Button>(widget)->onClick.Add(std::move(handler));
}

// A missing widget is passed over here, as in shown, setText and setAttention, so callers need no
// check of their own.
void LevelControl::setActive(const char* widget, bool on) const {
    if (engine::GameObject* go = ui.FindObject(widget)) go->SetActive(on);
}

bool LevelControl::shown(const char* widget) const {
    engine::GameObject* go = ui.FindObject(widget);
    // Tests the widget's own flag, not its parents': a button counts as shown even while something
    // above it is hidden.
    return go && go->activeSelf();
}

void LevelControl::setText(const char* widget, const std::string& text) const {
    if (auto* t = ui.Find<engine::Text>(widget)) t->text = text;
}

void LevelControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    engine::GameObject* go = gameObject();
    // Each helper is added only when absent, so binding again does not leave two of them on the
    // object.
    if (!piggyBank) piggyBank = go->AddComponent<LobbyPiggyBank>();
    if (!keyChest) keyChest = go->AddComponent<LobbyKeyChest>();
    if (!freeCoins) freeCoins = go->AddComponent<LobbyFreeCoins>();
    if (!go->GetComponent<PigMananger>()) go->AddComponent<PigMananger>();
    // The helpers get their lobby before their own Bind calls further down.
    piggyBank->lobby_ = keyChest->lobby_ = freeCoins->lobby_ = this;
    // The results are not kept. These texts are later looked up by name through calls that pass
    // over a missing widget, so requiring them here brings a wrong name to light at load time
    // instead of as a blank label.
    for (const char* t :
         {"t_coins", "t_energy", "t_energyTime", "t_infiniteTime", "t_keys", "t_endlessTicket", "t_freeCoin",
          "t_boxCoin", "t_boxProp", "t_pigPrice", "t_pigValue", "t_pigBuyAt", "t_pigProgress"})
        ui.Require<engine::Text>(t);
    for (const char* a : {"p_key/box", "p_boxResult/box", "p_pig/box", "p_float/box", "p_pigOpen/box"})
        ui.Require<engine::Animation>(a);
    ui.Require<engine::Image>("i_pigFill");
    ui.Require<engine::Image>("i_boxProp");
    ui.Require<engine::RectTransform>("content");
    ui.Require<engine::RectTransform>("b_float");
    for (const char* o : {"obj_infinite", "leftPoint", "rightPoint", "dot_freeCoin", "dot_float", "dot_pigBuy",
                          "t_pigFull", "t_pigNormal", "badge_noAds"})
        ui.RequireObject(o);

    bindButton("b_shop", [this] { click_shop(); });
    bindButton("b_setting", [this] { click_setting(); });
    bindButton("b_energyAdd", [this] { click_energy(); });
    bindButton("b_ticketAdd", [this] { click_endlessTicket(); });
    bindButton("b_noAds", [this] { click_noAds(); });
    bindButton("b_rate", [this] { click_rate(); });
    bindButton("b_closeRate", [this] { click_closeRate(); });
    freeCoins->Bind();
    bindButton("b_float", [this] { click_float(); });
    bindButton("b_rank", [] { VeskPlatform::showLeaderboards(); });
    bindButton("b_topRewards", [this] { click_topRewards(); });
    bindButton("b_xinshou", [this] { click_xinshou(); });
    for (const ScreenButton& b : kScreenButtons) {
        // Copied into a string of its own, which the handler then captures by value.
        const std::string scene = b.scene;
        bindButton(b.widget, [this, scene] { click_screen(scene); });
    }
    for (int c = 0; c < kChapters; ++c) {
        // Widget names and chapter ids count from 1, the chapters array from 0: c = 0 binds
        // chapter_1 with id 1.
        const std::string name = "chapter_" + std::to_string(c + 1);
        engine::GameObject* card = ui.RequireObject(name);
        auto* chapter = card->AddComponent<ChapterControl>();
        chapter->id = c + 1;
        chapter->i_map = ui.Require<engine::Image>(name + "/i_map");
        chapter->t_name = ui.Require<engine::Text>(name + "/namePlate/t_name");
        chapter->t_star = ui.Require<engine::Text>(name + "/stars/t_star");
        chapter->obj_stars = ui.RequireObject(name + "/stars");
        chapter->obj_lock = ui.RequireObject(name + "/lock");
        chapters[static_cast<std::size_t>(c)] = chapter;
    }
    keyChest->Bind();
    piggyBank->Bind();
    for (const char* o : {"b_sign/dot", "b_task/dot", "b_yangcheng/dot", "p_boxResult/box/rewards"})
        ui.RequireObject(o);
    // Panels start hidden, whatever the file says.
    for (const char* p : {"p_boxResult", "p_pig", "p_float", "p_pigOpen", "b_xinshou", "p_key", "b_topRewards"})
        setActive(p, false);
    // The rankings button asks the platform, which a desktop does not have.
    setActive("b_rank", VeskPlatform::isPhonePlatform());
    // Later calls keep them hidden as well, because showButton also asks ScreenExists.
    for (const std::string& w : HiddenScreenButtons()) setActive(w.c_str(), false);
}

// --- Creation ---

void LevelControl::Awake() {
    instance = this;
    engine::Handle<LevelControl> self(this);
    // A purchase completing over the lobby.
    LobbyLink::pigBought = [self](int coins) {
        if (!self) return;
        LobbyPiggyBank::pigGetGold = coins;
        self->showPigOpen();
        self->updatePigState();
    };
    LobbyLink::hideXinshou = [self] {
        if (self) self->setActive("b_xinshou", false);
    };
    updateText_ = GameBean::updateText.Add([self] {
        if (self) self->updateText();
    });
    // A rewarded rating ends in closeRate, which saves it, so the button stays away for good.
    rateRewarded_ = VeskPlatform::onRateRewarded.Add([self] {
        if (self) self->closeRate();
    });
}

void LevelControl::OnDestroy() {
    GameBean::updateText.Remove(updateText_);
    VeskPlatform::onRateRewarded.Remove(rateRewarded_);
    GameBean::updateHUD.Remove(updateHUD_);
    GameBean::updateTime.Remove(updateTime_);
    TaskManager::upDateHUD.Remove(updateTask_);
    // Only the current lobby clears the shared hooks. If a new lobby has already woken up,
    // instance points to that one, and its pigBought and hideXinshou survive the end of the old
    // one.
    if (instance.rawUnchecked() == this) {
        instance = nullptr;
        LobbyLink::Clear();
    }
}

void LevelControl::Start() {
    if (!ui.ok()) return;
    if (MusicControl* music = MusicControl::Instance()) music->playMusic(MusicName::bg_lobby);
    // Needs all three: the player has not rated, the platform's switch is on, and the button was
    // not closed earlier in this run.
    setActive("b_rate", GameBean::isRateGame != 1 && VeskPlatform::getSwichState("showMarket") && isShowRate);
    showButton("b_huodong", GameBean::jiangliActivity);

    initFreeCoin();
    // The coins are written directly and noted in shownGolds_ before updateHUD runs; otherwise
    // opening the lobby would count up from the old value.
    setText("t_coins", std::to_string(GameBean::playerGolds));
    shownGolds_ = GameBean::playerGolds;
    updatePigState();
    updateHUD();
    updateEndlessTicket();

    engine::Handle<LevelControl> self(this);
    updateHUD_ = GameBean::updateHUD.Add([self] {
        if (self) self->updateHUD();
    });
    updateTime_ = GameBean::updateTime.Add([self] {
        if (self) self->updateInfiniteEnergy();
    });
    // Called once by hand, and before the ticker starts: tick reads isInfiniteEnergy to decide
    // whether the energy timer shows.
    updateInfiniteEnergy();
    launchFloat();
    showYangChengPoint();

    StartCoroutine(ticker());
    signCheck();

    // At most one of the three branches opens something: a request for the level list comes before
    // another endless run, and that before the full piggy bank.
    if (GuideManange::isAutoOpenSelectLevel) {
        // Both requests are cleared before the screens open, so the next visit to the lobby does
        // not repeat them.
        GuideManange::isAutoOpenSelectLevel = false;
        GuideManange::isAutoOpenLevelInfor = false;
        // Chapter indexes count from 0 here, so this is the card with id 1.
        GameBean::currentChapterID = 0;
        openScreen(ToString(SceneName::LevelSelect));
        openScreen(ToString(SceneName::LevelInfor));
    } else if (LevelRequest::endlessAgainStage >= 0) {
        openScreen(ToString(SceneName::Endless));
    } else if (piggyBank && piggyBank->fullAndShown()) {
        click_pig();
    }

    // Fills levelX, which the lines below read, so it has to come first.
    layoutChapters();
    if (FrameworkInit::GetRemoteConfig("open_auto_location_chapter") == "1" && !levelX.empty()) {
        // Turns progress into a chapter index by 40 levels each: progress 95 gives 94 / 40 = 2.
        // Progress 0 gives abs(-1) / 40 = 0, and progress past the last chapter stays at the last
        // entry.
        const int block =
            std::min(std::abs(GameBean::getLevelProgrees() - 1) / 40, static_cast<int>(levelX.size()) - 1);
        auto* content = ui.Require<engine::RectTransform>("content");
        content->anchoredPosition.x = levelX[static_cast<std::size_t>(block)];
    }
    if (FrameworkInit::GetRemoteConfig("show_offline_enable") == "1") GameBean::showOffLine();
    showButton("b_topRewards", GameBean::topRewardsActivity);
    showButton("b_limitedGifts", GameBean::limitedGiftsActivity);

    TaskManager::StartTasks(FrameworkInit::GetNowTime());  // a new day redraws without a relaunch
    updateTask_ = TaskManager::upDateHUD.Add([self] {
        if (self) self->updateTaskPoint();
    });
    // The subscription reports later changes only, so the dot's present state is set here.
    updateTaskPoint();

    // A chapter card pressed as the player would: its level list, or the locked notice.
    for (int c = 1; c <= kChapters; ++c)
        PanelStage::Register("chapter_" + std::to_string(c), this, [this, c] {
            if (ChapterControl* card = chapters[static_cast<std::size_t>(c - 1)].get()) card->click();
        });
    PanelStage::Register("keybox", this, [this] {
        // Raises too small a number of keys to what the box costs and leaves a larger one alone,
        // so the panel can be staged from any save.
        GameBean::playerKeyNum = std::max(GameBean::playerKeyNum, kBoxKeys);
        updateHUD();
        click_keyBox();
    });
    PanelStage::Register("boxresult", this, [this] {
        GameBean::playerKeyNum = std::max(GameBean::playerKeyNum, kBoxKeys);
        click_openBox();
    });
    PanelStage::Register("pigopen", this, [this] {
        GameBean::pigLv = std::max(GameBean::pigLv, 1);
        pigGetGold = 3000;
        showPigOpen();
    });
    // The timed events' buttons; those of screens the game does not have stay hidden.
    PanelStage::Register("events", this, [this] {
        const engine::DateTime now = FrameworkInit::GetNowTime();
        GameBean::jiangliActivity = GameBean::topRewardsActivity = GameBean::limitedGiftsActivity = true;
        // 96 * 60 seconds, so the staged event has 96 minutes to run.
        GameBean::dateTime_jiangliLv = now.AddSeconds(96 * 60);
        GameBean::dateTime_topRewards = now.AddSeconds(5 * 3600);
        GameBean::dateTime_limitedGifts = now.AddSeconds(2 * 3600);
        // Run at once, so the buttons appear without waiting for the next half second.
        tick();
    });
    PanelStage::Register("pig", this, [this] {
        GameBean::isFirstShowPig = 1;
        GameBean::pigSaveCurrentGold = 1800;
        click_pig();
    });
    // Comes after layoutChapters because the motion stores each card's position and scale as its
    // rest pose; the other way round, the cards would be pulled back to their old places.
    AddIdleMotion();
}

void LevelControl::AddIdleMotion() {
    auto* motion = IdleMotion::AddTo(gameObject());
    engine::GameObject* root = ui.root();
    const engine::Vec2 size = IdleMotion::SizeOf(root);
    using engine::VisualRandom;
    // The values are drawn in a fixed order, so an added or moved draw changes what a given seed
    // produces for everything after it.
    for (int i = 0; i < kIdleClouds; ++i) {
        const float scale = VisualRandom::Range(0.6f, 1.15f);
        const engine::Vec2 at{VisualRandom::Range(-size.x / 2, size.x / 2),
                              size.y / 2 - VisualRandom::Range(110.0f, 230.0f)};
        // In the sky of the backdrop, under the map.
        engine::Image* image =
            IdleMotion::Picture(root, "idle cloud " + std::to_string(i), IdleArt::kCloud,
                                {IdleArt::kCloudWidth * scale, IdleArt::kCloudHeight * scale}, at, 1 + i);
        image->color.a = VisualRandom::Range(0.75f, 0.95f);
        IdleMotion::Motion m;
        // Speed grows with the cloud's scale, from 14 * 0.6 = 8.4 to 28 * 1.15 = 32.2 units a
        // second, so larger clouds tend to pass faster, as if nearer.
        m.drift = {VisualRandom::Range(14.0f, 28.0f) * scale, 0};
        m.wrap = {size.x + IdleArt::kCloudWidth * 1.3f, 0};
        m.bob = {0, 3};
        m.bobPeriod = VisualRandom::Range(4.0f, 7.0f);
        motion->Add(image->gameObject(), m);
    }
    // The chapter cards float gently, each in its own time.
    for (int c = 1; c <= 7; ++c)
        if (engine::GameObject* card = ui.FindObject("content/chapter_" + std::to_string(c))) {
            IdleMotion::Motion m;
            m.bob = {1.5f, 5};
            m.bobPeriod = VisualRandom::Range(3.0f, 4.6f);
            m.sway = 0.8f;
            m.swayPeriod = VisualRandom::Range(5.0f, 8.0f);
            motion->Add(card, m);
        }
    // Flowers twinkling on the grass of the map, scrolling with it.
    if (engine::GameObject* content = ui.FindObject("map/content")) {
        // Read after layoutChapters has set the content's width, so the flowers spread over the
        // whole map.
        const engine::Vec2 map = IdleMotion::SizeOf(content);
        for (int i = 0; i < kIdleTwinkles; ++i) {
            const float px = VisualRandom::Range(18.0f, 32.0f);
            // Measured from the middle of the map: on one 600 high, y lies between -288 and -120,
            // which keeps the flowers in the lower part.
            const engine::Vec2 at{VisualRandom::Range(-map.x * 0.48f, map.x * 0.48f),
                                  VisualRandom::Range(-map.y * 0.48f, -map.y * 0.2f)};
            // Under the chapter cards.
            engine::Image* image =
                IdleMotion::Picture(content, "idle twinkle " + std::to_string(i), "lobby_glint", {px, px}, at, 0);
            IdleMotion::Motion m;
            m.twinkle = 0.9f;
            m.twinklePeriod = VisualRandom::Range(1.2f, 2.8f);
            m.sway = 25;
            m.swayPeriod = VisualRandom::Range(3.0f, 5.0f);
            motion->Add(image->gameObject(), m);
        }
    }
    // Each balance's icon pops and glints when its number changes.
    const std::pair<const char*, const char*> balances[] = {
        {"coins", "t_coins"}, {"energy", "t_energy"}, {"keys", "t_keys"}, {"tickets", "t_endlessTicket"}};
    for (auto [pill, text] : balances) {
        engine::GameObject* icon = ui.FindObject(std::string(pill) + "/icon");
        auto* label = ui.Find<engine::Text>(text);
        // A balance without its icon or label simply gets no glint.
        if (!icon || !label) continue;
        // The glint is a child of the icon, so it follows the icon and is scaled by its pop as
        // well.
        engine::Image* glint = IdleMotion::Picture(icon, "idle glint", "lobby_glint", {70, 70}, {0, 0});
        motion->GlintOnChange(label, icon, glint->gameObject());
    }
}

// --- Balances ---

void LevelControl::updateHUD() {
    if (!ui.ok()) return;
    setText("t_energy", std::to_string(GameBean::playerEnergy) + "/" + std::to_string(GameBean::ENERGYMAX));
    if (keyChest) keyChest->refreshButton();
    setText("t_keys", std::to_string(GameBean::playerKeyNum) + "/" + std::to_string(kBoxKeys));
    // The count runs only when the number differs from the one last shown, so updates about energy
    // or keys do not start it. A negative shownGolds_ counts from 0.
    if (auto* coins = ui.Find<engine::Text>("t_coins"); coins && shownGolds_ != GameBean::playerGolds) {
        MyTools::TweenTextNumber(coins, std::max(shownGolds_, 0), GameBean::playerGolds, 1.0f, "",
                                 engine::Ease::OutExpo);
        // Noted now rather than when the count ends, so another updateHUD within that second does
        // not start a second count to the same number.
        shownGolds_ = GameBean::playerGolds;
    }
    // With the setting at "0" the wheel shows while awheelGetAwradsCount is 0. With any other
    // value it shows while adsAwheelCount is below the daily number: for a limit of 5 it shows at
    // 4 and hides at 5.
    const bool wheel = FrameworkInit::GetRemoteConfig("ads_turntable_enable") == "0"
                           ? GameBean::awheelGetAwradsCount == 0
                           : GameBean::adsAwheelCount < settings().AwheelDaySpinNum;
    showButton("b_awheel", wheel);
    setActive("b_noAds", VeskPlatform::getSwichState("pay_estimate") && GameBean::isAdState != 1);
}

void LevelControl::updateText() {
    if (!ui.ok()) return;
    if (freeCoins) freeCoins->refreshText();
}

void LevelControl::updateEndlessTicket() {
    setText("t_endlessTicket",
            std::to_string(GameBean::endlessEnterTicket) + "/" + std::to_string(GameBean::endlessEnterTicketMax));
}

// The map shows whole cards at rest, however wide the screen: as many as fit between the button columns (at least
// three), each centred in an equal share; the content positions that bring each chapter into view follow (to the left
// edge, as far as the map scrolls).
void LevelControl::layoutChapters() {
    auto* map = ui.Find<engine::RectTransform>("map");
    auto* content = ui.Find<engine::RectTransform>("content");
    if (!map || !content) return;
    const float band = map->rect().w;
    // A band of 1100 holds 1100 / 330 = 3 whole cards in slots of about 367. A band of 900 would
    // hold 2, is raised to 3, and gets slots of 300 with cards at 0.91 of their size.
    const int shown = std::clamp(static_cast<int>(band / kCardSlot), kMinCards, kChapters);
    const float slot = band / static_cast<float>(shown);
    // On a narrow screen the cards shrink rather than show fewer than three.
    const float scale = std::min(1.0f, slot / kCardSlot);
    // Rebuilt from empty, so laying out again does not append a second set of positions.
    levelX.clear();
    for (int c = 0; c < kChapters; ++c) {
        if (auto* card = ui.Find<engine::RectTransform>("chapter_" + std::to_string(c + 1))) {
            // The half slot puts the card in the middle of its share: in slots of 300 the first
            // card stands at 150 and the second at 450.
            card->anchoredPosition.x = slot * (static_cast<float>(c) + 0.5f);
            card->transform()->setLocalScale({scale, scale, 1});
        }
        // The map scrolls no further than its last card at the right edge: the last chapters share that place.
        levelX.push_back(-slot * static_cast<float>(std::min(c, kChapters - shown)));
    }
    content->sizeDelta.x = slot * kChapters;
}

void LevelControl::updateInfiniteEnergy() {
    if (!ui.ok()) return;
    const std::int64_t left = MyTools::RemainingTicks(GameBean::date_infiniteEnergy);
    engine::GameObject* plus = ui.FindObject("b_energyAdd");
    // While time is left, the clock takes the place of the energy number and the plus is greyed,
    // matching click_energy, which then ignores presses.
    if (left > 0) {
        isInfiniteEnergy = true;
        setActive("obj_infinite", true);
        setActive("t_energy", false);
        setText("t_infiniteTime", MyTools::HoursText(left));
        if (plus) MyTools::SetImageToGray(plus->transform(), true);
    } else if (isInfiniteEnergy) {
        // Reached once, on the change from infinite back to normal energy: it undoes the branch
        // above and rewrites the energy number. Clearing the flag at the end keeps later calls
        // from doing it again.
        if (plus) MyTools::SetImageToGray(plus->transform(), false);
        updateHUD();
        setActive("obj_infinite", false);
        setActive("t_energy", true);
        isInfiniteEnergy = false;
    }
}

engine::Coroutine LevelControl::ticker() {
    while (true) {
        // The first tick comes before any wait, so the timed buttons do not have to wait half a
        // second for it.
        tick();
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}

void LevelControl::tick() {
    // The time to the next energy makes sense only while energy can still grow, so it is hidden
    // when energy is full or infinite.
    if (GameBean::playerEnergy < GameBean::ENERGYMAX && !isInfiniteEnergy) {
        setActive("t_energyTime", true);
        setText("t_energyTime", MyTools::MinutesText(MyTools::RemainingTicks(GameBean::playerAddEnergyTime)));
    } else {
        setActive("t_energyTime", false);
    }
    if (GameBean::jiangliActivity) {
        showButton("b_huodong", true);
        const std::int64_t left = MyTools::RemainingTicks(GameBean::dateTime_jiangliLv);
        setText("t_huodongTime", MyTools::HoursText(left));
        // The activity flag can still be set after the time is up. The button was turned on just
        // above, so this has to follow it for an ended event to stay hidden.
        if (left <= 0) setActive("b_huodong", false);
    }
    if (!GameBean::isBuyXinShouLibao) {
        const std::int64_t left = MyTools::RemainingTicks(GameBean::dateTime_xinshou);
        if (left > 0) {
            setActive("b_xinshou", true);
            setText("t_xinshouTime", MyTools::HoursText(left));
        } else if (shown("b_xinshou")) {
            setText("t_xinshouTime", "00:00:00");
            setActive("b_xinshou", false);
        }
    } else {
        setActive("b_xinshou", false);
    }
    if (shown("b_sign")) setActive("b_sign/dot", !GameBean::isSignToDay);
    if (GameBean::topRewardsActivity) {
        showButton("b_topRewards", true);
        // As with the streak event, hiding comes after showing so that an ended event wins.
        if (MyTools::RemainingTicks(GameBean::dateTime_topRewards) <= 0) setActive("b_topRewards", false);
    }
    if (GameBean::limitedGiftsActivity) {
        showButton("b_limitedGifts", true);
        const std::int64_t left = MyTools::RemainingTicks(GameBean::dateTime_limitedGifts);
        setText("t_limitedTime", MyTools::TotalMinutesText(left));
        if (left > 0) {
            // Opens by itself once per run, when the player's progress has reached the set level
            // and time remains. The flag is set before the screen opens, so the next tick does not
            // open it again.
            if (!isAutoOpenLimited && GameBean::getLevelProgrees() >= settings().AutoOpenLimitedGiftsLevel) {
                isAutoOpenLimited = true;
                openScreen("LimitedGifts");
            }
        } else {
            setActive("b_limitedGifts", false);
        }
    } else {
        setActive("b_limitedGifts", false);
    }
}

void LevelControl::signCheck() {
    if (!VeskPlatform::IsOpenNetWork()) {
        // Signing in needs the network, so offline the button goes and the day's data is left
        // untouched.
        setActive("b_sign", false);
        return;
    }
    // Saved only when a new day really changed the data. The reset comes before the test below,
    // which would otherwise see yesterday's sign-in.
    if (GameBean::resetSignForNewDay(FrameworkInit::GetNowTime())) GameBean::saveSignData();
    if (!GameBean::isSignToDay && GameBean::getLevelProgrees() >= 1) {
        // Tells click_screen that no player pressed the button, so the sign-in events are not
        // reported. The progress test above matches the one there; without it, the early return
        // would leave this flag set for the next real press.
        isAutoShowSign = true;
        click_screen("Sign");
    }
}

// --- Buttons ---

void LevelControl::showProgressNotice(int level) {
    // The translated sentence carries a "~" where the level number goes.
    const std::string text =
        MyTools::ReplaceAll(LanguageMananger::getText("key_unlockInfor"), "~", std::to_string(level));
    if (TipsControl::instance) TipsControl::instance->showTips(text);
    engine::Log::Info("LevelControl: notice " + text);
}

void LevelControl::click_screen(const std::string& scene) {
    Sound(SoundName::ui_click);
    // The progress each screen needs before it opens.
    int need = 0;
    if (scene == "Sign") need = 1;
    if (scene == "Endless") need = 3;
    if (scene == "YangCheng") need = 5;
    if (scene == "Awheel" && VeskPlatform::isPublisherBuild())
        need = HarloManager::GetObrinRemoteConfigInt("turnTable");
    // Progress equal to the need is enough: at progress 4 "Endless" opens, with its need of 3,
    // while "YangCheng" gives the notice for 5.
    if (GameBean::getLevelProgrees() < need) {
        showProgressNotice(need);
        return;
    }
    if (scene == "Sign") {
        if (!isAutoShowSign) {
            HarloManager::OnNewEvent(NEW_EVENT::signIn);
            HarloManager::OnNewPlayerEvent(kNewSignin);
        }
        // Used up by this opening, so the next press on the button counts as the player's own.
        isAutoShowSign = false;
    } else if (scene == "Task") {
        HarloManager::OnNewPlayerEvent(kNewRenwu);
    } else if (scene == "Awheel") {
        HarloManager::OnNewPlayerEvent(kNewTurntable);
    } else if (scene == "Endless") {
        HarloManager::OnNewPlayerEvent(kNewEndless);
    } else if (scene == "YangCheng") {
        // Opening the screen answers the hint, so its animation and dot are taken away.
        stopYangChengPoint();
        HarloManager::OnNewPlayerEvent(kNewStrengthen);
    } else if (scene == "HuoDong") {
        // Makes the event screen show its start and close buttons; the value 1 would show the
        // confirm button alone.
        HuoDongManager::openState = 0;
    }
    openScreen(scene);
}

void LevelControl::openScreen(const std::string& scene) {
    if (engine::SceneManager::Exists(scene)) {
        LoadScene::loadSceneAdd(scene);
        return;
    }
    // insert reports true just for a new name, so each missing screen is logged once per lobby
    // however often it is pressed.
    if (missingScreens_.insert(scene).second)
        engine::Log::Info("LevelControl: no \"" + scene + "\" screen in this game yet; nothing opens");
}

void LevelControl::click_topRewards() {
    if (TipsControl* tips = TipsControl::instance.get()) {
        tips->click_showToprewarde();
        return;
    }
    engine::Log::Error("LevelControl: no pop-ups in this scene for the top rewards");
}

void LevelControl::updateTaskPoint() { setActive("b_task/dot", TaskManager::HaveDoneTask()); }

bool LevelControl::CanUpgradeSkill() {
    const std::vector<YangchengData>& table = GameData::instance().yangchengData;
    // The shorter of the two lists sets the range, so a save and a table of different lengths are
    // both read within bounds.
    const std::size_t n = std::min(table.size(), GameBean::skillLv.size());
    for (std::size_t i = 0; i < n; ++i)
        if (GameBean::skillLv[i] < GameBean::highestSkillLevel(static_cast<int>(i))) return true;
    return false;
}

void LevelControl::showYangChengPoint() {
    // Clears a hint still showing before the tests below decide whether a new one is due.
    stopYangChengPoint();
    if (isShowYangChengPoint || GameBean::getLevelProgrees() < kSkillHintProgress) return;
    // Set before the skills are looked at, so one check is made per run from the needed progress
    // on, whether or not it finds a skill to upgrade.
    isShowYangChengPoint = true;
    if (!CanUpgradeSkill()) return;
    setAttention("b_yangcheng", true);
    setActive("b_yangcheng/dot", true);
}

void LevelControl::stopYangChengPoint() {
    setAttention("b_yangcheng", false);
    setActive("b_yangcheng/dot", false);
}

void LevelControl::click_shop() {
    Sound(SoundName::ui_click);
    HarloManager::OnNewPlayerEvent(kNewShopEvent);
    HarloManager::OnNewPlayerEvent(kNewShop);
    if (MarketControl* market = MarketControl::instance.get()) market->showShop(true);
}

void LevelControl::click_setting() {
    Sound(SoundName::ui_click);
    HarloManager::OnNewPlayerEvent(kNewSetup);
    LoadScene::loadSceneAdd(SceneName::Setting);
}

void LevelControl::click_energy() {
    // The plus is greyed while energy is infinite; a press then makes no sound either.
    if (isInfiniteEnergy) return;
    Sound(SoundName::ui_click);
    OpenShop(&MarketControl::showEnergy, "energy");
}

void LevelControl::click_endlessTicket() { OpenShop(&MarketControl::show_getFreeEndless, "tickets"); }

void LevelControl::click_xinshou() {
    Sound(SoundName::ui_click);
    OpenShop(&MarketControl::showXinshou, "newcomer pack");
}

void LevelControl::click_noAds() {
    Sound(SoundName::ui_click);
    OpenShop(&MarketControl::showNoAdsPackage, "no-ads pack");
}

void LevelControl::click_rate() {
    Sound(SoundName::ui_click);
    VeskPlatform::GotoMarket(false);
}

void LevelControl::click_closeRate() {
    Sound(SoundName::ui_click);
    // Lasts for this run only, as it is not saved; the button may return after a restart.
    isShowRate = false;
    setActive("b_rate", false);
}

void LevelControl::closeRate() {
    // Unlike click_closeRate this is saved, and Start tests it before it shows the button.
    GameBean::isRateGame = 1;
    GameBean::saveRateData();
    setActive("b_rate", false);
}

void LevelControl::showFlyPoint(bool on) { setActive("dot_float", on); }

void LevelControl::openLevelInfor(int chapterId) {
    // Card ids count from 1 and the stored index from 0.
    GameBean::currentChapterID = chapterId - 1;
    if (engine::SceneManager::Exists("LevelSelect")) {
        LoadScene::loadSceneAdd(SceneName::LevelSelect);
        return;
    }
    // Until the level list exists, the chapter's current level stands in for it.
    engine::Log::Info("LevelControl: no level list yet; opening the information screen of the current level");
    const int first = GameBean::currentChapterID * 40;
    // Keeps the level inside the chosen chapter. Chapter 2 has levels 40 to 79: progress 55 opens
    // 55, progress 10 opens 40 and progress 95 opens 79.
    GameBean::currentLevelID = std::clamp(GameBean::getLevelProgrees(), first, first + 39);
    LoadScene::loadSceneAdd(SceneName::LevelInfor);
}

void LevelControl::showPanel(const char* panel) {
    engine::GameObject* go = ui.FindObject(panel);
    if (!go) return;
    go->SetActive(true);
    if (auto* anim = ui.Find<engine::Animation>(std::string(panel) + "/box")) anim->Play("UI Show");
    engine::Handle<LevelControl> self(this);
    // Copied, because the back-key callback runs later, when the caller's pointer may no longer be
    // valid.
    const std::string name = panel;
    // Gives the back key a way to close this panel. The chest's result goes through the key
    // chest's own method instead of closePanel.
    FrameworkInit::AddCloseFunc(go, [self, name] {
        if (!self) return;
        if (name == "p_boxResult" && self->keyChest)
            self->keyChest->backBoxResult();
        else
            self->closePanel(name.c_str());
    });
}

void LevelControl::closePanel(const char* panel) {
    engine::GameObject* go = ui.FindObject(panel);
    // A panel that is missing or already hidden is left alone, so no closing clip runs for it.
    if (!go || !go->activeSelf()) return;
    auto* anim = ui.Find<engine::Animation>(std::string(panel) + "/box");
    if (anim) anim->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim, go, false, SceneName::Level));
}

// --- Floating video pack ---

void LevelControl::launchFloat() {
    if (!ui.ok()) return;
    // Ends an earlier flight first, so that two coroutines do not move the same pack.
    StopCoroutine(fly_);
    // Checked again at every launch: a video is ready, progress is at least 7, the feature is on
    // and today's count is below the limit. If one fails, the pack is hidden and no flight starts.
    const bool on = VeskPlatform::HasVideo("balloon") && GameBean::getLevelProgrees() > kFloatProgress &&
                    FrameworkInit::GetRemoteConfig("ads_floatPack_enable") == "1" &&
                    GameBean::adsFloatWatchValues < FrameworkInit::GetRemoteConfigInt("today_floatAds_num");
    setActive("b_float", on);
    if (!on) return;
    // The offer is reported once until it is paid out; flights that pass without a press do not
    // report it again.
    if (!flyShowState) {
        flyShowState = true;
        HarloManager::GameUiShow("balloon");
    }
    fly_ = StartCoroutine(fly(static_cast<float>(engine::Random::Range(5, 10))));
}

engine::Coroutine LevelControl::fly(float delay) {
    auto* pack = ui.Require<engine::RectTransform>("b_float");
    const engine::Vec2 from = ui.Require<engine::RectTransform>("leftPoint")->anchoredPosition;
    const engine::Vec2 to = ui.Require<engine::RectTransform>("rightPoint")->anchoredPosition;
    // Placed at the start before the wait, so the pack stays at leftPoint during the delay.
    pack->anchoredPosition = from;
    co_await engine::WaitForSeconds(delay);
    float t = 0;
    while (t < flyTime) {
        co_await engine::NextFrame{};
        // While this is set, t does not grow, so the pack hangs where it is and later flies on
        // from there.
        if (isAdsShowFloat) continue;
        // Capped so that the last step lands exactly on rightPoint: with a flight of 10 s, 9.99
        // plus a frame of 0.02 becomes 10, and k is 1.
        t = std::min(flyTime, t + engine::Time::deltaTime());
        const float k = flyTime > 0 ? t / flyTime : 1.f;
        pack->anchoredPosition = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
    }
    // Goes through Invoke because launchFloat stops fly_, which is this very coroutine; called
    // directly, it would stop the coroutine from inside itself.
    Invoke("relaunchFloat", 0, [this] { launchFloat(); });
}

int LevelControl::floatOutcome(int r) const { return MyTools::ByWeight(floatRewardObbs, r); }

void LevelControl::click_float() {
    Sound(SoundName::ui_click);
    // Three ways on: pay at once where videos are granted without playing, say that none is
    // available, or play one and pay when it has been watched.
    if (VeskPlatform::GrantVideoWithoutSdk()) {
        floatPayout();
    } else if (!VeskPlatform::HasVideo("balloon")) {
        if (TipsControl::instance) TipsControl::instance->showNoAdsTips();
    } else {
        // Removes handlers left by an earlier video, so finishing this one does not also pay for
        // that one.
        VeskPlatform::FinishWatchVideo.Clear();
        engine::Handle<LevelControl> self(this);
        VeskPlatform::FinishWatchVideo.Add([self] {
            if (self) self->floatPayout();
        });
        VeskPlatform::ShowVideo("balloon", true);
    }
}

void LevelControl::floatPayout() {
    // Lets the next launch report its offer as a new one.
    flyShowState = false;
    setActive("p_float", false);
    const int outcome = floatOutcome(engine::Random::Range(0, 100));
    // A negative amount in the table counts as 0.
    const int amount = std::max(floatRewardNum[static_cast<std::size_t>(outcome)], 0);
    Wallet::Change reward;
    // Outcome 6 pays coins. Outcomes 0 to 5 pay the prop of the same number, and a higher one pays
    // prop 6: outcome 2 adds to prop 2, outcome 7 to prop 6.
    if (outcome == 6)
        reward.Add(Balance::Golds, amount);
    else
        reward.Add(Balance::Prop, amount, outcome <= 5 ? outcome : 6);
    // The day's count is attached to the change instead of being raised beforehand, so it belongs
    // to the payout. SaturatingAdd is given kCountMax as its upper bound.
    reward.Also([] {
        GameBean::adsFloatWatchValues = Wallet::SaturatingAdd(GameBean::adsFloatWatchValues, 1, SaveKeys::kCountMax);
        GameBean::saveAdValuesData();
    });
    // If the change is not applied, nothing is announced and the flight under way goes on.
    if (!reward.Apply()) return;
    // Outcome 7 was added as prop 6 but is announced under id 9; the other outcomes keep their own
    // number.
    MarketControl::ShowReward({{outcome == 7 ? 9 : outcome, amount}});
    setActive("b_float", false);
    // Starts over with the new count: the pack returns after a fresh delay, or stays hidden once
    // the day's limit is reached.
    launchFloat();
}
