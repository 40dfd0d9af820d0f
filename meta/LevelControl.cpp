#include "meta/LevelControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/SaveKeys.h"
#include "data/Wallet.h"
#include "data/GameData.h"
#include "data/GameSettings.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/TaskProgress.h"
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
#include "meta/GuideManange.h"
#include "meta/HuoDongManager.h"
#include "meta/TaskManager.h"
#include "platform/art/ChestPose.h"
#include "platform/art/PigPose.h"
#include "platform/art/UiKitArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/MusicName.h"
#include "platform/audio/SoundName.h"
#include "platform/sdk/HarloManager.h"
#include "platform/sdk/VeskPlatform.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

engine::Handle<LevelControl> LevelControl::instance;
bool LevelControl::isShowYangChengPoint = false;
int LevelControl::pigGetGold = 0;
bool LevelControl::isAutoOpenLimited = false;
bool LevelControl::isShowRate = true;

namespace {

constexpr std::int64_t kTicksPerSecond = engine::DateTime::kTicksPerSecond;
constexpr float kTickSeconds = 0.5f;
constexpr float kBoxButtonsDelay = 2.0f;
constexpr std::int64_t kChestVideoCd = 10 * 60 * kTicksPerSecond;
constexpr int kChestVideoProgress = 10;
constexpr int kFloatProgress = 6;  // the floating pack shows above this progress
constexpr int kSkillHintProgress = 5;
constexpr float kCardSlot = 330;  // a chapter card and the least space beside it
constexpr int kMinCards = 3;
constexpr float kPigPriceShift = -22;  // the price makes room for the no-ads badge

// New-player analytics steps of the lobby's buttons.
constexpr int kNewShop = 100;
constexpr int kNewEndless = 101;
constexpr int kNewStrengthen = 102;
constexpr int kNewSignin = 103;
constexpr int kNewSetup = 104;
constexpr int kNewTurntable = 105;
constexpr int kNewRenwu = 106;
constexpr int kNewShopEvent = 19;  // "event_9"

constexpr const char* kChestClosed = "jingzhi";
constexpr const char* kChestReady = "kekai";
constexpr const char* kChestOpen = "baoxiangkai";
constexpr const char* kChestOpenLoop = "baoxiangxunhuan";
constexpr const char* kPigBuy = "buy";

const GameSettings& settings() {
    static const GameSettings shipped = GameSettings::shipped();
    if (FrameworkInit* fw = FrameworkInit::instance.get()) return fw->gameSetting;
    return shipped;
}

void Sound(SoundName name) {
    if (MusicControl* music = MusicControl::Instance()) music->playSound(name);
}




void OpenShop(void (MarketControl::*panel)(), const char* name) {
    if (MarketControl* market = MarketControl::instance.get()) {
        (market->*panel)();
        return;
    }
    engine::Log::Error(std::string("LevelControl: no shop in this scene for ") + name);
}

// The index whose running sum of weights first exceeds r (0 if none).
template <std::size_t N>
int ByWeight(const std::array<int, N>& weights, int r) {
    int sum = 0;
    for (std::size_t i = 0; i < N; ++i) {
        sum += weights[i];
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

// One piggy level per record: the coins it holds when full and the amount at which it can be bought.
std::vector<IAPSettings> DefaultPigs() {
    std::vector<IAPSettings> list;
    const struct {
        const char* key;
        const char* price;
        const char* priceCN;
        int value;
        const char* buyAt;
    } rows[] = {{"iap_pig_0", "1.99", "12", 3000, "1000"},
                {"iap_pig_1", "4.99", "30", 8000, "3000"},
                {"iap_pig_2", "9.99", "68", 20000, "7000"}};
    for (const auto& r : rows) {
        IAPSettings s;
        s.name = "pig";
        s.iapType = IapType::purchase_pig;
        s.iapKey = r.key;
        s.iapPrice = r.price;
        s.iapPriceCN = r.priceCN;
        s.value = r.value;
        s.iapPricex3 = r.buyAt;
        list.push_back(s);
    }
    return list;
}

// The product of the current piggy level; none when the level is past the products (or below 0).
const IAPSettings* PigRecord(const std::vector<IAPSettings>& list) {
    const int lv = GameBean::pigLv;
    return lv >= 0 && lv < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(lv)] : nullptr;
}

}  // namespace

void LevelControl::ResetForTests() {
    instance = nullptr;
    isShowYangChengPoint = false;
    pigGetGold = 0;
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
    return true;
}

std::shared_ptr<const engine::SkeletonData> LevelControl::ChestSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "key chest";
        d->AddAnimation(kChestClosed, 2.0f);
        d->AddAnimation(kChestReady, 1.4f);
        // The rewards land as the lid clears the chest.
        d->AddAnimation(kChestOpen, 1.0f);
        d->AddEvent(kChestOpen, 0.6f, "end");
        d->AddAnimation(kChestOpenLoop, 1.6f);
        return d;
    }();
    return data;
}

std::shared_ptr<const engine::SkeletonData> LevelControl::PigSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "piggy bank";
        for (const char* skin : {"0", "1", "2", "3"}) d->AddSkin(skin);
        d->AddAnimation(kPigBuy, 1.8f);
        return d;
    }();
    return data;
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
    anim->playOnEnable = on ? "Attention" : "";
    if (on) {
        if (!anim->IsPlaying("Attention") && anim->gameObject()->activeInHierarchy()) anim->Play("Attention");
        return;
    }
    anim->Stop();
    anim->transform()->setLocalEulerAngles({0, 0, 0});
    anim->transform()->setLocalScale({1, 1, 1});
}

void LevelControl::bindButton(const char* widget, std::function<void()> handler) {
    ui.Require<engine::Button>(widget)->onClick.Add(std::move(handler));
}

void LevelControl::setActive(const char* widget, bool on) const {
    if (engine::GameObject* go = ui.FindObject(widget)) go->SetActive(on);
}

bool LevelControl::shown(const char* widget) const {
    engine::GameObject* go = ui.FindObject(widget);
    return go && go->activeSelf();
}

void LevelControl::setText(const char* widget, const std::string& text) const {
    if (auto* t = ui.Find<engine::Text>(widget)) t->text = text;
}

void LevelControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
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
    bindButton("b_pig", [this] { click_pig(); });
    bindButton("b_closePig", [this] { click_closePig(); });
    bindButton("b_buyPig", [this] { click_buyPig(); });
    bindButton("b_keyBox", [this] { click_keyBox(); });
    bindButton("b_closeBox", [this] { click_closeBox(); });
    bindButton("b_openBox", [this] { click_openBox(); });
    bindButton("b_videoOpenBox", [this] { click_videoOpenBox(); });
    bindButton("b_continueBox", [this] { click_continueBox(); });
    bindButton("b_freeCoin", [this] { click_freeCoin(); });
    bindButton("b_float", [this] { click_float(); });
    bindButton("b_rank", [] { VeskPlatform::showLeaderboards(); });
    bindButton("b_topRewards", [this] { click_topRewards(); });
    bindButton("b_xinshou", [this] { click_xinshou(); });
    for (const ScreenButton& b : kScreenButtons) {
        const std::string scene = b.scene;
        bindButton(b.widget, [this, scene] { click_screen(scene); });
    }
    for (int c = 0; c < kChapters; ++c) {
        const std::string name = "chapter_" + std::to_string(c + 1);
        engine::GameObject* go = ui.RequireObject(name);
        auto* chapter = go->AddComponent<ChapterControl>();
        chapter->id = c + 1;
        chapter->i_map = ui.Require<engine::Image>(name + "/i_map");
        chapter->t_name = ui.Require<engine::Text>(name + "/namePlate/t_name");
        chapter->t_star = ui.Require<engine::Text>(name + "/stars/t_star");
        chapter->obj_stars = ui.RequireObject(name + "/stars");
        chapter->obj_lock = ui.RequireObject(name + "/lock");
        chapters[static_cast<std::size_t>(c)] = chapter;
    }
    auto chest = [this](const char* path) {
        engine::GameObject* go = ui.RequireObject(path);
        go->AddComponent<ChestPose>();
        return engine::Handle<engine::SkeletonAnimation>(go->AddComponent<engine::SkeletonAnimation>(ChestSkeleton()));
    };
    keyBoxAnim = chest("b_keyBox/icon");
    boxAnim = chest("p_key/box/chest");
    boxResultAnim = chest("p_boxResult/box/chest");
    engine::GameObject* pig = ui.RequireObject("p_pigOpen/box/pig");
    pig->AddComponent<PigPose>();
    pigOpenAnim = pig->AddComponent<engine::SkeletonAnimation>(PigSkeleton());
    for (const char* o : {"b_sign/dot", "b_task/dot", "b_yangcheng/dot", "p_boxResult/box/rewards"})
        ui.RequireObject(o);
    // Panels start hidden, whatever the file says.
    for (const char* p : {"p_boxResult", "p_pig", "p_float", "p_pigOpen", "b_xinshou", "p_key", "b_topRewards"})
        setActive(p, false);
    // The rankings button asks the platform, which a desktop does not have.
    setActive("b_rank", VeskPlatform::isPhonePlatform());
    for (const std::string& w : HiddenScreenButtons()) setActive(w.c_str(), false);
}

// --- Creation ---

void LevelControl::Awake() {
    instance = this;
    if (pigIapList.empty()) pigIapList = DefaultPigs();
    engine::Handle<LevelControl> self(this);
    updateText_ = GameBean::updateText.Add([self] {
        if (self) self->updateText();
    });
}

void LevelControl::OnDestroy() {
    GameBean::updateText.Remove(updateText_);
    GameBean::updateHUD.Remove(updateHUD_);
    GameBean::updateTime.Remove(updateTime_);
    TaskManager::upDateHUD.Remove(updateTask_);
    if (instance.rawUnchecked() == this) instance = nullptr;
}

void LevelControl::Start() {
    if (!ui.ok()) return;
    if (MusicControl* music = MusicControl::Instance()) music->playMusic(MusicName::bg_lobby);
    setActive("b_rate", GameBean::isRateGame != 1 && VeskPlatform::getSwichState("showMarket") && isShowRate);
    showButton("b_huodong", GameBean::jiangliActivity);

    initFreeCoin();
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
    updateInfiniteEnergy();
    launchFloat();
    showYangChengPoint();

    StartCoroutine(ticker());
    signCheck();

    if (GuideManange::isAutoOpenSelectLevel) {
        GuideManange::isAutoOpenSelectLevel = false;
        GuideManange::isAutoOpenLevelInfor = false;
        GameBean::currentChapterID = 0;
        openScreen(ToString(SceneName::LevelSelect));
        openScreen(ToString(SceneName::LevelInfor));
    } else if (const IAPSettings* pig = PigRecord(pigIapList);
               shown("b_pig") && pig && GameBean::pigSaveCurrentGold == pig->value)
        click_pig();

    layoutChapters();
    if (FrameworkInit::GetRemoteConfig("open_auto_location_chapter") == "1" && !levelX.empty()) {
        const int block =
            std::min(std::abs(GameBean::getLevelProgrees() - 1) / 40, static_cast<int>(levelX.size()) - 1);
        auto* content = ui.Require<engine::RectTransform>("content");
        content->anchoredPosition.x = levelX[static_cast<std::size_t>(block)];
    }
    if (FrameworkInit::GetRemoteConfig("show_offline_enable") == "1") GameBean::showOffLine();
    showButton("b_topRewards", GameBean::topRewardsActivity);
    showButton("b_limitedGifts", GameBean::limitedGiftsActivity);

    if (!TaskManager::loaded()) TaskManager::loadTaskBean();
    updateTask_ = TaskManager::upDateHUD.Add([self] {
        if (self) self->updateTaskPoint();
    });
    updateTaskPoint();

    PanelStage::Register("keybox", this, [this] {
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
        GameBean::dateTime_jiangliLv = now.AddSeconds(96 * 60);
        GameBean::dateTime_topRewards = now.AddSeconds(5 * 3600);
        GameBean::dateTime_limitedGifts = now.AddSeconds(2 * 3600);
        tick();
    });
    PanelStage::Register("pig", this, [this] {
        GameBean::isFirstShowPig = 1;
        GameBean::pigSaveCurrentGold = 1800;
        click_pig();
    });
}

// --- Balances ---

void LevelControl::updateHUD() {
    if (!ui.ok()) return;
    setText("t_energy", std::to_string(GameBean::playerEnergy) + "/" + std::to_string(GameBean::ENERGYMAX));
    const bool fewKeys = GameBean::playerKeyNum < kBoxKeys;
    if (engine::GameObject* box = ui.FindObject("b_keyBox")) MyTools::SetImageToGray(box->transform(), fewKeys);
    const char* chest = fewKeys ? kChestClosed : kChestReady;
    if (keyBoxAnim && keyBoxAnim->currentAnimation() != chest) keyBoxAnim->state.SetAnimation(0, chest, true);
    setText("t_keys", std::to_string(GameBean::playerKeyNum) + "/" + std::to_string(kBoxKeys));
    if (auto* coins = ui.Find<engine::Text>("t_coins"); coins && shownGolds_ != GameBean::playerGolds) {
        MyTools::TweenTextNumber(coins, std::max(shownGolds_, 0), GameBean::playerGolds, 1.0f, "",
                                 engine::Ease::OutExpo);
        shownGolds_ = GameBean::playerGolds;
    }
    const bool wheel = FrameworkInit::GetRemoteConfig("ads_turntable_enable") == "0"
                           ? GameBean::awheelGetAwradsCount == 0
                           : GameBean::adsAwheelCount < settings().AwheelDaySpinNum;
    showButton("b_awheel", wheel);
    setActive("b_noAds", VeskPlatform::getSwichState("pay_estimate") && GameBean::isAdState != 1);
}

void LevelControl::updateText() {
    if (!ui.ok()) return;
    if (MyTools::RemainingTicks(GameBean::adsCdTime) < 0) {
        setText("t_freeCoin", LanguageMananger::getText("key_free") + "*" + std::to_string(adsGold));
        setActive("dot_freeCoin", true);
    }
}

void LevelControl::updateEndlessTicket() {
    setText("t_endlessTicket",
            std::to_string(GameBean::endlessEnterTicket) + "/" + std::to_string(GameBean::endlessEnterTicketMax));
}

// The map shows whole cards at rest, however wide the screen: as many as fit between the button columns (at least
// three), each centred in an equal share; the content positions that bring each chapter to the left edge follow.
void LevelControl::layoutChapters() {
    auto* map = ui.Find<engine::RectTransform>("map");
    auto* content = ui.Find<engine::RectTransform>("content");
    if (!map || !content) return;
    const float band = map->rect().w;
    const int shown = std::clamp(static_cast<int>(band / kCardSlot), kMinCards, kChapters);
    const float slot = band / static_cast<float>(shown);
    // On a narrow screen the cards shrink rather than show fewer than three.
    const float scale = std::min(1.0f, slot / kCardSlot);
    levelX.clear();
    for (int c = 0; c < kChapters; ++c) {
        if (auto* card = ui.Find<engine::RectTransform>("chapter_" + std::to_string(c + 1))) {
            card->anchoredPosition.x = slot * (static_cast<float>(c) + 0.5f);
            card->transform()->setLocalScale({scale, scale, 1});
        }
        levelX.push_back(-slot * static_cast<float>(c));
    }
    content->sizeDelta.x = slot * kChapters;
}

void LevelControl::updateInfiniteEnergy() {
    if (!ui.ok()) return;
    const std::int64_t left = MyTools::RemainingTicks(GameBean::date_infiniteEnergy);
    engine::GameObject* plus = ui.FindObject("b_energyAdd");
    if (left > 0) {
        isInfiniteEnergy = true;
        setActive("obj_infinite", true);
        setActive("t_energy", false);
        setText("t_infiniteTime", MyTools::HoursText(left));
        if (plus) MyTools::SetImageToGray(plus->transform(), true);
    } else if (isInfiniteEnergy) {
        if (plus) MyTools::SetImageToGray(plus->transform(), false);
        updateHUD();
        setActive("obj_infinite", false);
        setActive("t_energy", true);
        isInfiniteEnergy = false;
    }
}

engine::Coroutine LevelControl::ticker() {
    while (true) {
        tick();
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}

void LevelControl::tick() {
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
        if (MyTools::RemainingTicks(GameBean::dateTime_topRewards) <= 0) setActive("b_topRewards", false);
    }
    if (GameBean::limitedGiftsActivity) {
        showButton("b_limitedGifts", true);
        const std::int64_t left = MyTools::RemainingTicks(GameBean::dateTime_limitedGifts);
        setText("t_limitedTime", MyTools::TotalMinutesText(left));
        if (left > 0) {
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
        setActive("b_sign", false);
        return;
    }
    if (GameBean::resetSignForNewDay(FrameworkInit::GetNowTime())) GameBean::saveSignData();
    if (!GameBean::isSignToDay && GameBean::getLevelProgrees() >= 1) {
        isAutoShowSign = true;
        click_screen("Sign");
    }
}

// --- Buttons ---

void LevelControl::showProgressNotice(int level) {
    const std::string text = MyTools::ReplaceAll(LanguageMananger::getText("key_unlockInfor"), "~", std::to_string(level));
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
    if (GameBean::getLevelProgrees() < need) {
        showProgressNotice(need);
        return;
    }
    if (scene == "Sign") {
        if (!isAutoShowSign) {
            HarloManager::OnNewEvent(NEW_EVENT::signIn);
            HarloManager::OnNewPlayerEvent(kNewSignin);
        }
        isAutoShowSign = false;
    } else if (scene == "Task") {
        HarloManager::OnNewPlayerEvent(kNewRenwu);
    } else if (scene == "Awheel") {
        HarloManager::OnNewPlayerEvent(kNewTurntable);
    } else if (scene == "Endless") {
        HarloManager::OnNewPlayerEvent(kNewEndless);
    } else if (scene == "YangCheng") {
        stopYangChengPoint();
        HarloManager::OnNewPlayerEvent(kNewStrengthen);
    } else if (scene == "HuoDong") {
        HuoDongManager::openState = 0;
    }
    openScreen(scene);
}

void LevelControl::openScreen(const std::string& scene) {
    if (engine::SceneManager::Exists(scene)) {
        LoadScene::loadSceneAdd(scene);
        return;
    }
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
    const std::size_t n = std::min(table.size(), GameBean::skillLv.size());
    for (std::size_t i = 0; i < n; ++i)
        if (GameBean::skillLv[i] < static_cast<int>(table[i].price.size()) - 1) return true;
    return false;
}

void LevelControl::showYangChengPoint() {
    stopYangChengPoint();
    if (isShowYangChengPoint || GameBean::getLevelProgrees() < kSkillHintProgress) return;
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
    isShowRate = false;
    setActive("b_rate", false);
}

void LevelControl::closeRate() {
    GameBean::isRateGame = 1;
    GameBean::saveRateData();
    setActive("b_rate", false);
}

void LevelControl::showFlyPoint(bool on) { setActive("dot_float", on); }

void LevelControl::openLevelInfor(int chapterId) {
    GameBean::currentChapterID = chapterId - 1;
    if (engine::SceneManager::Exists("LevelSelect")) {
        LoadScene::loadSceneAdd(SceneName::LevelSelect);
        return;
    }
    // Until the level list exists, the chapter's current level stands in for it.
    engine::Log::Info("LevelControl: no level list yet; opening the information screen of the current level");
    const int first = GameBean::currentChapterID * 40;
    GameBean::currentLevelID = std::clamp(GameBean::getLevelProgrees(), first, first + 39);
    LoadScene::loadSceneAdd(SceneName::LevelInfor);
}

void LevelControl::showPanel(const char* panel) {
    engine::GameObject* go = ui.FindObject(panel);
    if (!go) return;
    go->SetActive(true);
    if (auto* anim = ui.Find<engine::Animation>(std::string(panel) + "/box")) anim->Play("UI Show");
    engine::Handle<LevelControl> self(this);
    const std::string name = panel;
    FrameworkInit::AddCloseFunc(go, [self, name] {
        if (!self) return;
        if (name == "p_boxResult")
            self->backBoxResult();
        else
            self->closePanel(name.c_str());
    });
}

// The back key on the chest's rewards goes on like the button, but only once they are paid: closing the panel
// earlier would stop the chest before its "end" and lose them.
void LevelControl::backBoxResult() {
    if (shown("b_continueBox")) {
        click_continueBox();
        return;
    }
    engine::Handle<LevelControl> self(this);
    FrameworkInit::AddCloseFunc(ui.FindObject("p_boxResult"), [self] {
        if (self) self->backBoxResult();
    });
}

void LevelControl::closePanel(const char* panel) {
    engine::GameObject* go = ui.FindObject(panel);
    if (!go || !go->activeSelf()) return;
    auto* anim = ui.Find<engine::Animation>(std::string(panel) + "/box");
    if (anim) anim->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim, go, false, SceneName::Level));
}

// --- Piggy bank ---

void LevelControl::updatePigState() {
    if (!ui.ok()) return;
    const bool pay = VeskPlatform::getSwichState("pay_estimate");
    const IAPSettings* pig = PigRecord(pigIapList);
    if (!pay || !pig || !GameBean::isFirstShowPig) {
        setActive("b_pig", false);
        if (!pay || !pig) setActive("p_pig", false);
        return;
    }
    setActive("b_pig", true);
    const IAPSettings& record = *pig;
    const bool store = VeskPlatform::isStoreBuild();
    setText("t_pigPrice", store ? "$ " + record.iapPrice : record.iapPriceCN + "¥");
    setText("t_pigValue", std::to_string(record.value));
    setText("t_pigBuyAt", record.iapPricex3);
    const int saved = GameBean::pigSaveCurrentGold;
    setText("t_pigProgress", std::to_string(saved) + "/" + std::to_string(record.value));
    if (auto* fill = ui.Find<engine::Image>("i_pigFill"))
        fill->fillAmount = record.value > 0 ? std::clamp(static_cast<float>(saved) / record.value, 0.f, 1.f) : 0.f;
    const std::size_t lv = static_cast<std::size_t>(GameBean::pigLv);
    const bool canBuy = saved >= std::atoi(record.iapPricex3.c_str());
    if (auto* image = ui.Find<engine::Image>("i_pigPanel"); image && lv < spx_pigIconList.size())
        image->SetSprite(spx_pigIconList[lv]);
    if (auto* image = ui.Find<engine::Image>("i_pigIcon"); image && 2 * lv + 1 < spx_pigButtonList.size())
        image->SetSprite(spx_pigButtonList[2 * lv + (canBuy ? 1 : 0)]);
    if (auto* price = ui.Find<engine::RectTransform>("t_pigPrice"))
        price->anchoredPosition.x = GameBean::isAdState ? 0.f : kPigPriceShift;
    setActive("badge_noAds", !GameBean::isAdState);
    setActive("t_pigFull", saved == record.value);
    setActive("t_pigNormal", saved != record.value);
    if (auto* price = ui.Find<engine::Text>("t_pigPrice"))
        price->outlineColor = canBuy ? c_canBuyOutline : c_cannotBuyOutline;
    if (auto* buy = ui.Find<engine::Image>("b_buyPig")) buy->SetSprite(canBuy ? spx_canBuy : spx_cannotBuy);
    if (auto* buy = ui.Find<engine::Button>("b_buyPig")) buy->interactable = canBuy;
    if (engine::GameObject* go = ui.FindObject("b_buyPig")) MyTools::SetImageToGray(go->transform(), !canBuy);
    setActive("dot_pigBuy", canBuy);
    setAttention("b_buyPig", canBuy);
}

void LevelControl::click_pig() {
    Sound(SoundName::ui_click);
    showPanel("p_pig");
    updatePigState();
}

void LevelControl::click_closePig() {
    Sound(SoundName::ui_click);
    closePanel("p_pig");
}

void LevelControl::click_buyPig() {
    const IAPSettings* pig = PigRecord(pigIapList);
    if (!pig) return;
    const IAPSettings& record = *pig;
    if (std::atoi(record.iapPricex3.c_str()) > GameBean::pigSaveCurrentGold) return;
    VeskPlatform::PurchaseItem(record.iapKey);
}

void LevelControl::showPigOpen() {
    if (!ui.ok()) return;
    showPanel("p_pigOpen");
    pigOpenAnim->skeleton.SetSkin(std::to_string(GameBean::pigLv));
    pigOpenAnim->skeleton.SetToSetupPose();
    pigOpenAnim->state.ClearTracks();
    engine::TrackEntry* buy = pigOpenAnim->state.SetAnimation(0, kPigBuy, false);
    if (!buy) return;
    engine::Handle<LevelControl> self(this);
    buy->Complete.Add([self](engine::TrackEntry*) {
        if (!self) return;
        MarketControl::ShowReward({{6, pigGetGold}});
        self->setActive("p_pigOpen", false);
    });
}

// --- Daily free coins ---

void LevelControl::initFreeCoin() {
    const bool on = FrameworkInit::GetRemoteConfig("ads_daily_enable") == "1" &&
                    GameBean::adsWatchValues < FrameworkInit::GetRemoteConfigInt("today_dailyAds_num");
    setActive("b_freeCoin", on);
    if (on) HarloManager::GameUiShow("freeCoin");
    adsGold = FrameworkInit::IsUSA() ? usaFreeGold : unUsaFreeGold;
    if (MyTools::RemainingTicks(GameBean::adsCdTime) <= 0) {
        setText("t_freeCoin", LanguageMananger::getText("key_free") + "*" + std::to_string(adsGold));
        setActive("dot_freeCoin", true);
    } else {
        StopCoroutine(adsCd_);
        adsCd_ = StartCoroutine(adsCdCutDown());
    }
}

engine::Coroutine LevelControl::adsCdCutDown() {
    setActive("dot_freeCoin", false);
    while (true) {
        const std::int64_t left = MyTools::RemainingTicks(GameBean::adsCdTime);
        if (left < 0) {
            setText("t_freeCoin", LanguageMananger::getText("key_free") + "*" + std::to_string(adsGold));
            setActive("dot_freeCoin", true);
            co_return;
        }
        setText("t_freeCoin", MyTools::MinutesText(left));
        co_await engine::WaitForSeconds(1.0f);
    }
}

void LevelControl::click_freeCoin() {
    Sound(SoundName::ui_click);
    const int need = VeskPlatform::isPublisherBuild() ? HarloManager::GetObrinRemoteConfigInt("freeCoin") : 0;
    if (GameBean::getLevelProgrees() < need) {
        showProgressNotice(need);
        return;
    }
    if (MyTools::RemainingTicks(GameBean::adsCdTime) > 0) return;
    if (!VeskPlatform::isUseSdk()) {
        getFreeCoin();
    } else if (VeskPlatform::HasVideo("freeCoin")) {
        VeskPlatform::FinishWatchVideo.Clear();
        engine::Handle<LevelControl> self(this);
        VeskPlatform::FinishWatchVideo.Add([self] {
            if (self) self->getFreeCoin();
        });
        VeskPlatform::ShowVideo("freeCoin", true);
    } else if (TipsControl::instance) {
        TipsControl::instance->showNoAdsTips();
    }
}

void LevelControl::getFreeCoin() {
    StopCoroutine(adsCd_);
    Wallet::Change coins;
    coins.Add(Balance::Golds, std::max(adsGold, 0)).Also([] {
        GameBean::adsWatchValues = Wallet::SaturatingAdd(GameBean::adsWatchValues, 1, SaveKeys::kCountMax);
        GameBean::saveAdValuesData();
    });
    if (!coins.Apply()) return;
    MarketControl::ShowReward({{6, adsGold}});
    initFreeCoin();
}

// --- Floating video pack ---

void LevelControl::launchFloat() {
    if (!ui.ok()) return;
    StopCoroutine(fly_);
    const bool on = VeskPlatform::HasVideo("balloon") && GameBean::getLevelProgrees() > kFloatProgress &&
                    FrameworkInit::GetRemoteConfig("ads_floatPack_enable") == "1" &&
                    GameBean::adsFloatWatchValues < FrameworkInit::GetRemoteConfigInt("today_floatAds_num");
    setActive("b_float", on);
    if (!on) return;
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
    pack->anchoredPosition = from;
    co_await engine::WaitForSeconds(delay);
    float t = 0;
    while (t < flyTime) {
        co_await engine::NextFrame{};
        if (isAdsShowFloat) continue;
        t = std::min(flyTime, t + engine::Time::deltaTime());
        const float k = flyTime > 0 ? t / flyTime : 1.f;
        pack->anchoredPosition = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
    }
    Invoke("relaunchFloat", 0, [this] { launchFloat(); });
}

int LevelControl::floatOutcome(int r) const { return ByWeight(floatRewardObbs, r); }

void LevelControl::click_float() {
    Sound(SoundName::ui_click);
    if (!VeskPlatform::isUseSdk()) {
        floatPayout();
    } else if (!VeskPlatform::HasVideo("balloon")) {
        if (TipsControl::instance) TipsControl::instance->showNoAdsTips();
    } else {
        VeskPlatform::FinishWatchVideo.Clear();
        engine::Handle<LevelControl> self(this);
        VeskPlatform::FinishWatchVideo.Add([self] {
            if (self) self->floatPayout();
        });
        VeskPlatform::ShowVideo("balloon", true);
    }
}

void LevelControl::floatPayout() {
    flyShowState = false;
    setActive("p_float", false);
    const int outcome = floatOutcome(engine::Random::Range(0, 100));
    const int amount = std::max(floatRewardNum[static_cast<std::size_t>(outcome)], 0);
    Wallet::Change reward;
    if (outcome == 6)
        reward.Add(Balance::Golds, amount);
    else
        reward.Add(Balance::Prop, amount, outcome <= 5 ? outcome : 6);
    reward.Also([] {
        GameBean::adsFloatWatchValues = Wallet::SaturatingAdd(GameBean::adsFloatWatchValues, 1, SaveKeys::kCountMax);
        GameBean::saveAdValuesData();
    });
    if (!reward.Apply()) return;
    MarketControl::ShowReward({{outcome == 7 ? 9 : outcome, amount}});
    setActive("b_float", false);
    launchFloat();
}

// --- Key chest ---

int LevelControl::boxPropIndex(int r) const { return ByWeight(boxRewardObbs, r); }

void LevelControl::click_keyBox() {
    Sound(SoundName::ui_click);
    if (GameBean::playerKeyNum < kBoxKeys) {
        MarketControl::ShowTip("key_baoxiang_infor");
        return;
    }
    showPanel("p_key");
    boxAnim->state.SetAnimation(0, kChestReady, true);
    setActive("b_openBox", false);
    setActive("b_videoOpenBox", false);
    setActive("b_closeBox", false);
    engine::Handle<LevelControl> self(this);
    Invoke("boxButtons", kBoxButtonsDelay, [self] {
        if (!self) return;
        for (const char* b : {"b_openBox", "b_videoOpenBox", "b_closeBox"}) self->setActive(b, true);
    });
}

void LevelControl::click_closeBox() {
    Sound(SoundName::ui_click);
    closePanel("p_key");
}

void LevelControl::click_openBox() {
    if (GameBean::playerKeyNum < kBoxKeys) {
        Sound(SoundName::unopen_box);
        MarketControl::ShowTip("key_baoxiang_infor");
        return;
    }
    Sound(SoundName::open_box);
    openBox();
}

void LevelControl::click_videoOpenBox() {
    if (GameBean::playerKeyNum < kBoxKeys) {
        MarketControl::ShowTip("key_baoxiang_infor");
        return;
    }
    if (!VeskPlatform::isUseSdk()) {
        isVideoOpenBox = true;
        openBox();
    } else if (!VeskPlatform::HasVideo("doubleBox")) {
        if (TipsControl::instance) TipsControl::instance->showNoAdsTips();
    } else {
        isVideoOpenBox = true;
        VeskPlatform::FinishWatchVideo.Clear();
        engine::Handle<LevelControl> self(this);
        VeskPlatform::FinishWatchVideo.Add([self] {
            if (self) self->openBox();
        });
        VeskPlatform::ShowVideo("doubleBox", true);
    }
}

void LevelControl::openBox() {
    setActive("p_key", false);
    showPanel("p_boxResult");
    TaskProgress::Raise("14", 1);
    isDoubleReward = 1;
    if (isVideoOpenBox) {
        isVideoOpenBox = false;
        isDoubleReward = 2;
        GameBean::saveFreeBoxData();
    }
    setText("t_boxCoin", "x " + std::to_string(BoxRewardCoin * isDoubleReward));
    setText("t_boxProp", "x " + std::to_string(isDoubleReward));
    getBoxPropIndex = boxPropIndex(engine::Random::Range(0, 100));
    if (auto* icon = ui.Find<engine::Image>("i_boxProp"))
        icon->SetSprite(
            MarketPiece::IconSprites().at(static_cast<std::size_t>(getBoxPropIndex == 6 ? 9 : getBoxPropIndex)));
    // The keys, the rewards and the way on wait for the chest to open.
    if (auto* rewards = ui.Find<engine::CanvasGroup>("p_boxResult/box/rewards")) rewards->alpha = 0;
    setActive("b_continueBox", false);
    boxResultAnim->state.Event.Remove(boxEvent_);
    boxResultAnim->state.SetAnimation(0, kChestOpen, false);
    boxResultAnim->state.AddAnimation(0, kChestOpenLoop, true, 0);
    engine::Handle<LevelControl> self(this);
    boxEvent_ = boxResultAnim->state.Event.Add([self](engine::TrackEntry*, const engine::SkeletonEvent& ev) {
        if (self) self->box_Event(ev);
    });
}

void LevelControl::box_Event(const engine::SkeletonEvent& ev) {
    if (ev.name != "end") return;
    Sound(SoundName::ui_getreward);
    if (auto* anim = ui.Find<engine::Animation>("p_boxResult/box/rewards")) anim->Play("GetResBox Animation");
    // The keys and what the chest holds are one change and one commit: a crash leaves both or neither.
    Wallet::Change chest;
    chest.Spend(Balance::Keys, kBoxKeys)
        .Add(Balance::Prop, isDoubleReward, getBoxPropIndex)
        .Add(Balance::Golds, std::max(BoxRewardCoin, 0) * isDoubleReward);
    if (!chest.Apply()) MarketControl::ShowTip("key_baoxiang_infor");
    setActive("b_continueBox", true);
}

void LevelControl::click_continueBox() {
    Sound(SoundName::ui_click);
    closePanel("p_boxResult");
    boxResultAnim->state.Event.Remove(boxEvent_);
    boxEvent_ = 0;
    if (auto* anim = ui.Find<engine::Animation>("p_boxResult/box/rewards")) anim->Play("GetResBox Animation Close");
    boxResultAnim->state.SetAnimation(0, kChestOpen, false);
    if (GameBean::getLevelProgrees() < kChestVideoProgress) return;
    const std::int64_t due = GameBean::ReadTime("ChestShowVideoCd").ticks;
    const std::int64_t now = FrameworkInit::GetNowTime().ticks;
    if (now < due) return;
    GameBean::WriteTime("ChestShowVideoCd", {now + kChestVideoCd});
    engine::PlayerPrefs::Save();
    VeskPlatform::ShowInterstitialVideoAd("treasureBox");
}
