/*
 * Drives the screen a player sees before starting a level, from binding its widgets to loading the
 * game scene. Bind fills the widget handles and button handlers and has to come before Start,
 * which resets LevelRequest, lays the screen out through initLevelInfor and may offer a free prop
 * for a video. From then on a ticker refreshes the countdowns and gift buttons once a second.
 * Choices travel to the game scene in static LevelRequest fields, while PlayerPrefs keys remember
 * which offers and tutorial steps have been shown. Pressing play spends energy and sets
 * isClickPlay, which blocks a second press and closing until playLater changes the scene.
 */
#include "meta/LevelInforControl.h"

#include <algorithm>
#include <cstdio>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GuideManange.h"
#include "data/HarloManager.h"
#include "data/LevelData.h"
#include "data/LevelRequest.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "economy/MarketControl.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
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
#include "meta/SelectPropControl.h"
#include "platform/art/UiKitArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("LevelInforControl", &LevelInforControl::ResetForTests);

engine::Handle<LevelInforControl> LevelInforControl::instance;

namespace {

constexpr std::int64_t kTicksPerSecond = engine::DateTime::kTicksPerSecond;
constexpr float kGuideMaskAlpha = 0.627f;
constexpr float kGuideMaskDelay = 1.0f, kGuideMaskFade = 0.2f;
constexpr float kEnergyRise = 90, kEnergySeconds = 0.8f;
constexpr float kFingerBesidePlay = 182;  // the finger's distance right of the play button's centre
constexpr float kFingerNudge = -14, kFingerNudgeSeconds = 0.45f;  // the play finger nudges towards the button
constexpr const char* kPage = "levelProp";
// The tutorial props in the order the screen offers them.
constexpr int kGuideProps[] = {0, 1, 2, 6};

// A panel of the shop the screen is opened with (its scene adds one when the scene below has none).
void OpenShop(void (MarketControl::*panel)(), const char* name) {
    // The panel is passed as a member pointer, so one null check on the shop serves every caller;
    // with no shop the click ends in a log entry.
    if (MarketControl* market = MarketControl::instance.get()) {
        (market->*panel)();
        return;
    }
    engine::Log::Error(std::string("LevelInforControl: no shop in this scene for ") + name);
}

// An unbound marker gives (0, 0), so a layout without its markers falls back to the anchor point.
engine::Vec2 AnchoredOf(const engine::Handle<engine::RectTransform>& rt) {
    return rt ? rt->anchoredPosition : engine::Vec2{};
}

void MoveTo(engine::GameObject* go, engine::Vec2 to) {
    if (!go) return;
    if (auto* rt = go->GetComponent<engine::RectTransform>()) rt->anchoredPosition = to;
}

}  // namespace

// Returns a prop ID, not a slot index: the last candidate gives 6 although its slot is 3. The
// order of kGuideProps decides when several wait. A stored 1 means waiting, and click_playGame
// turns it into 2, so the next call moves on to the next prop.
int LevelInforControl::FirstWaitingGuideProp() {
    for (int id : kGuideProps)
        if (engine::PlayerPrefs::GetInt("guidePropId" + std::to_string(id), 0) == 1) return id;
    return -1;
}

void LevelInforControl::ResetForTests() { instance = nullptr; }

engine::Prefab LevelInforControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<LevelInforControl>("LevelInforControl", kFile, parent)->gameObject();
    };
}

// The listeners hold a checked handle instead of a bare this, so an event that arrives after the
// screen is gone does nothing. The tokens returned by Add are kept because OnDestroy needs them to
// unsubscribe.
void LevelInforControl::Awake() {
    instance = this;
    engine::Handle<LevelInforControl> self(this);
    newGiftsChanged_ = GameBean::newGiftsProgressChanged.Add([self] {
        if (self) self->UpdateGiftProgress();
    });
    // The title is built from its text, so a language change builds it again.
    updateText_ = GameBean::updateText.Add([self] {
        if (self) self->showTitle();
    });
}

void LevelInforControl::OnDestroy() {
    GameBean::newGiftsProgressChanged.Remove(newGiftsChanged_);
    GameBean::updateText.Remove(updateText_);
    // A newer screen may already have put itself into instance in its own Awake; clearing without
    // this comparison would wipe out the newer one.
    if (instance.rawUnchecked() == this) instance = nullptr;
}

void LevelInforControl::bindButton(const char* widget, std::function<void()> handler) {
    ui.Require<engine::Button>(widget)->onClick.Add(std::move(handler));
}

// Accepts null, so callers can pass the pointer of a handle that was never bound without checking
// it first.
void LevelInforControl::setActive(engine::GameObject* go, bool on) const {
    if (go) go->SetActive(on);
}

void LevelInforControl::Bind(engine::UiTree tree) {
    // The tree is moved into ui before anything else because all lookups below, bindButton's
    // included, go through that member.
    ui = std::move(tree);
    using engine::GameObject;
    using engine::Text;
    t_title = ui.Require<Text>("t_title");
    // Emptied first so that another Bind would not append to the old entries; star index i must
    // stay equal to the position in the list.
    starsList.clear();
    for (int i = 0; i < 3; ++i) starsList.emplace_back(ui.RequireObject("star_" + std::to_string(i) + "/on"));
    obj_hardBack = ui.RequireObject("obj_hardBack");
    obj_normalBack = ui.RequireObject("obj_normalBack");
    i_gameMode = ui.Require<engine::Image>("i_gameMode");
    t_gameMode = ui.Require<Text>("t_gameMode");
    b_play = ui.RequireObject("b_play");
    b_randomPropBack = ui.RequireObject("b_randomPropBack");
    t_randomPropTime = ui.Require<Text>("t_randomTime/t");
    trans_playPos = ui.Require<engine::RectTransform>("trans_playPos");
    trans_propPos = ui.Require<engine::RectTransform>("trans_propPos");
    p_itemAds = ui.RequireObject("p_itemAds");
    b_closeItemAds = ui.RequireObject("b_closeItemAds");
    p_getProp = ui.RequireObject("p_getProp");
    t_getPropName = ui.Require<Text>("t_getPropName");
    i_getPropIcon = ui.Require<engine::Image>("i_getPropIcon");
    huodongList.clear();
    for (int i = 0; i < 3; ++i) huodongList.emplace_back(ui.RequireObject("huodong_" + std::to_string(i)));
    obj_finger = ui.RequireObject("obj_finger");
    obj_eventMask = ui.RequireObject("obj_eventMask");
    eff_energy = ui.RequireObject("eff_energy");
    obj_guideSkillList = ui.RequireObject("obj_guideSkillList");
    group_limitedGifts = ui.RequireObject("group_limitedGifts");
    t_limitedGiftsTime = ui.Require<Text>("t_limitedTime");
    b_newGifts = ui.RequireObject("b_newGifts");
    i_newGiftsProgress = ui.Require<engine::Image>("i_newGiftsFill");
    t_newGiftsProgress = ui.Require<Text>("t_newGiftsProgress");
    obj_newGiftsGuide = ui.RequireObject("obj_newGiftsGuide");
    obj_newGiftsGuideFinger = ui.RequireObject("guideFinger");
    cg_newGiftsGuideMask = ui.Require<engine::CanvasGroup>("guideMask");
    // The results are dropped on purpose: these calls make a missing animation fail here, at
    // binding, while the later code looks the same names up with Find and skips a null.
    ui.Require<engine::Animation>("p_levelInfor");
    ui.Require<engine::Animation>("box_getProp");
    ui.Require<engine::Animation>("box_itemAds");
    // Panels start hidden, whatever the file says, before anything can open one.
    for (GameObject* go : {p_itemAds.get(), p_getProp.get(), obj_eventMask.get(), eff_energy.get()})
        go->SetActive(false);

    // Maps the front index (the place on screen) to the prop ID. They agree for 0 to 2, but slot 3
    // holds prop 6, so code that indexes propList must use the front index. getRandomProp relies
    // on the same mapping.
    static const int kSlotProps[4] = {0, 1, 2, 6};
    for (int front = 0; front < 4; ++front) {
        const std::string slot = "prop_" + std::to_string(front);
        GameObject* go = ui.RequireObject(slot);
        auto* prop = go->AddComponent<SelectPropControl>();
        prop->propID = kSlotProps[front];
        prop->t_num = ui.Require<Text>(slot + "/t_num");
        prop->obj_add = ui.RequireObject(slot + "/add");
        prop->obj_select = ui.RequireObject(slot + "/select");
        ui.Require<engine::Button>(slot)->onClick.Add([prop = engine::Handle<SelectPropControl>(prop)] {
            if (prop) prop->click_select();
        });
        // Runs after the ID and the three widgets are assigned, so the slot has them when it sets
        // up its state.
        prop->initPropState();
        propList[static_cast<std::size_t>(front)] = prop;
    }

    bindButton("b_play", [this] { click_playGame(); });
    bindButton("b_close", [this] { click_close(); });
    bindButton("b_randomPropBack", [this] { showItemAds(true); });
    bindButton("b_videoItemAds", [this] { click_getRandomProp(); });
    bindButton("b_closeItemAds", [this] { closeItemAds(); });
    bindButton("b_okGetProp", [this] { click_closeGetProp(); });
    bindButton("group_limitedGifts", [this] { click_limitedGifts(); });
    bindButton("b_newGifts", [this] { click_newGifts(); });
    // All three event markers lead to the same screen; which of them is visible is settled in
    // Start.
    for (int i = 0; i < 3; ++i) bindButton(("huodong_" + std::to_string(i)).c_str(), [this] { showHuodong(); });
}

// --- Start ---

void LevelInforControl::Start() {
    // These fields are static and outlive the screen, so values from an earlier opening are
    // cleared here. This must precede initLevelInfor, which may set guidePropIndex again.
    LevelRequest::adsFreePropID = -1;
    LevelRequest::guidePropIndex = -1;
    // Without a usable widget tree just the level data is prepared; the helpers skip null handles,
    // and the animations, offers and close handler below are left out.
    if (!ui.ok()) {
        initLevelInfor();
        return;
    }
    setActive(obj_eventMask.get(), false);
    setActive(p_getProp.get(), false);
    setActive(obj_newGiftsGuide.get(), false);

    // Hides every marker, then shows at most one. The event level counts from 1 and the list from
    // 0, so level 2 lights huodongList[1]; 0 or a number above the list's size lights none.
    for (auto& marker : huodongList) setActive(marker.get(), false);
    const bool eventOn = MyTools::RemainingTicks(GameBean::dateTime_jiangliLv) > 0 && GameBean::jiangliActivity;
    const int id = GameBean::currentLevelID;
    // The level ID has not been clamped yet at this point, hence the check of both bounds. A level
    // without an entry counts as having no stars, so it can still show its marker.
    const bool noStars = id >= 0 && id < static_cast<int>(GameBean::levelBeanList.size())
                             ? GameBean::levelBeanList[static_cast<std::size_t>(id)].levelStar == 0
                             : true;
    if (eventOn && GameBean::jiangliLv > 0 && GameBean::jiangliLv <= static_cast<int>(huodongList.size()) && noStars)
        setActive(huodongList[static_cast<std::size_t>(GameBean::jiangliLv - 1)].get(), true);

    setGuidePropState();
    setActive(group_limitedGifts.get(), false);
    setActive(b_newGifts.get(), false);
    // Has to match the hidden button before initLevelInfor starts the ticker: tick compares
    // against this flag and shows the button when it sees a difference.
    newGiftsShown_ = false;
    UpdateGiftProgress();

    initLevelInfor();
    RefreshLibaoState();

    engine::Handle<LevelInforControl> self(this);
    FrameworkInit::AddCloseFunc(ui.root(), [self] {
        if (self) self->click_close();
    });
    const int progress = GameBean::getLevelProgrees();
    setActive(obj_finger.get(), progress < kProgressFinger);
    // Starts after initLevelInfor has placed the finger, because the move is relative: x swings
    // between its placed value and 14 less, back and forth without end.
    if (auto* rt = obj_finger ? obj_finger->GetComponent<engine::RectTransform>() : nullptr)
        engine::Tweens::To([rt] { return rt->anchoredPosition.x; }, [rt](float x) { rt->anchoredPosition.x = x; },
                           kFingerNudge, kFingerNudgeSeconds)
            .SetRelative()
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetTarget(obj_finger.get());
    // Outside a publisher build the threshold is 0, so a progress of 0 or more is enough for the
    // offer below.
    unlockLevelAds = VeskPlatform::isPublisherBuild() ? HarloManager::GetObrinRemoteConfigInt(kPage) : 0;

    const bool adsEnabled = FrameworkInit::GetRemoteConfig("ads_levelInfor_enable") == "1";
    // Written by showItemAds once the offer has really opened, so it opens by itself a single time
    // per level; on later visits the player has to tap the button.
    const bool shownHere = engine::PlayerPrefs::GetInt("ShowAds" + std::to_string(GameBean::currentLevelID), 0) != 0;
    if (progress < unlockLevelAds || GuideManange::isDoGuide || shownHere || !adsEnabled) {
        // The random prop takes play's place for a moment only when it shows: else play would just be gone.
        if (progress >= unlockLevelAds && b_randomPropBack && b_randomPropBack->activeSelf())
            StartCoroutine(playButtonBack());
    } else {
        showItemAds(false);
    }
    if (auto* anim = ui.Find<engine::Animation>("p_levelInfor")) anim->Play("UI Show");

    // Named shortcuts that bring up one state of the screen directly. This one skips the video and
    // cooldown checks of showItemAds and shows the close button without its delay, while "getprop"
    // runs the real draw, with its selection and save.
    PanelStage::Register("itemads", this, [this] {
        setActive(p_itemAds.get(), true);
        setActive(b_closeItemAds.get(), true);
    });
    PanelStage::Register("getprop", this, [this] { getRandomProp(); });
    PanelStage::Register("selected", this, [this] {
        // Slots with no stock and slots already chosen are passed over, so a click is sent just
        // where it can add a selection from the player's own props.
        for (auto& slot : propList)
            if (slot && slot->propNum > 0 && !slot->isSelected()) slot->click_select();
    });
}

// For kPlayButtonBack seconds the play button is hidden and the random prop stands on
// trans_playPos; afterwards both return to their normal places. The two marker transforms are
// never moved, so the original positions need no saving.
engine::Coroutine LevelInforControl::playButtonBack() {
    // The random prop sits where play is for a moment, so the offer is seen first.
    setActive(b_play.get(), false);
    MoveTo(b_randomPropBack.get(), AnchoredOf(trans_playPos));
    co_await engine::WaitForSeconds{kPlayButtonBack};
    setActive(b_play.get(), true);
    MoveTo(b_randomPropBack.get(), AnchoredOf(trans_propPos));
}

// Changes x alone; the heights come from the layout. With play in the middle (x = 0) the finger
// lands at 182, and beside the random prop it keeps that same distance from play.
void LevelInforControl::placePlay(bool besideRandomProp) {
    const float x = besideRandomProp ? AnchoredOf(trans_playPos).x : 0;
    for (engine::GameObject* go : {b_play.get(), eff_energy.get()})
        if (auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr) rt->anchoredPosition.x = x;
    if (auto* rt = obj_finger ? obj_finger->GetComponent<engine::RectTransform>() : nullptr)
        rt->anchoredPosition.x = x + kFingerBesidePlay;
}

// Fills the screen from the current level and resets the prop choice. Each call starts a ticker of
// its own, so it is meant to run once per screen, as Start does.
void LevelInforControl::initLevelInfor() {
    const int progress = GameBean::getLevelProgrees();
    const bool randomShown =
        progress >= unlockLevelAds && FrameworkInit::GetRemoteConfig("ads_levelInfor_enable") == "1";
    setActive(b_randomPropBack.get(), randomShown);
    placePlay(randomShown);
    if (randomShown) HarloManager::GameUiShow(kPage);
    // Started before the level row is looked up, so the countdowns keep running even when the row
    // is missing and this method returns early.
    StartCoroutine(ticker());

    // A stored level past the table (or before it) shows the nearest row, never a missing one.
    const GameData& data = GameData::instance();
    // With an empty table last is -1; std::max lifts the upper bound to 0 because std::clamp
    // requires low <= high. With 50 rows, a stored ID of 60 becomes 49. The result is written
    // back, so the title, the stars and the level that gets played agree on it.
    const int last = static_cast<int>(data.levelData.size()) - 1;
    GameBean::currentLevelID = std::clamp(GameBean::currentLevelID, 0, std::max(last, 0));
    levelData = data.getLevelData(GameBean::currentLevelID, 0, GameData::levelTestData());
    // Drops the choices made for an earlier level before the slots are set up again and before the
    // tutorial prop is selected further down.
    for (bool& on : LevelRequest::prop_select) on = false;
    for (auto& slot : propList)
        if (slot) slot->initPropState();
    if (!levelData) {
        engine::Log::Error("LevelInforControl: no level table row " + std::to_string(GameBean::currentLevelID));
        return;
    }

    // Compared with 1 and 0 separately, so any other value hides both backgrounds.
    setActive(obj_hardBack.get(), levelData->isHard == 1);
    setActive(obj_normalBack.get(), levelData->isHard == 0);
    const bool boss = levelData->gameMode == 3;
    // Keeps the index inside spx_gameModeList: a boss level takes 3, and everything else is
    // limited to 0 to 2. A gamePlayMode of 5, for example, becomes 2 and shows "mode_clock" with
    // the text "key_gamemode_2".
    const int mode = boss ? 3 : std::clamp(levelData->gamePlayMode, 0, 2);
    if (t_gameMode) t_gameMode->SetKey(boss ? "key_gamemode_boss" : "key_gamemode_" + std::to_string(mode));
    if (i_gameMode) i_gameMode->SetSprite(spx_gameModeList[static_cast<std::size_t>(mode)]);

    showTitle();
    const int id = GameBean::currentLevelID;
    // The ID was clamped above and cannot be negative, so the upper bound is enough here; a level
    // with no entry yet shows no stars.
    const int stars = id < static_cast<int>(GameBean::levelBeanList.size())
                          ? GameBean::levelBeanList[static_cast<std::size_t>(id)].levelStar
                          : 0;
    // Star i is lit when i is below the count, so 2 stars light indices 0 and 1.
    for (std::size_t i = 0; i < starsList.size(); ++i) setActive(starsList[i].get(), static_cast<int>(i) < stars);

    // The waiting tutorial prop is recorded for the level and its slot is clicked for the player.
    // Prop 0 is the exception: it is recorded but not selected here. FrontOf turns the ID into a
    // slot index, which an ID of 6 needs to stay inside propList.
    const int guide = FirstWaitingGuideProp();
    if (guide >= 0) {
        LevelRequest::guidePropIndex = guide;
        if (guide != 0)
            if (SelectPropControl* slot = propList[static_cast<std::size_t>(SelectPropControl::FrontOf(guide))].get())
                slot->click_select();
    }
}

// The text holds "~" where the number goes. IDs count from 0 and players from 1, so ID 0 reads as
// level 1. Awake's language listener calls this too, possibly before Bind, hence the null check.
void LevelInforControl::showTitle() {
    if (t_title)
        t_title->text = MyTools::ReplaceAll(LanguageMananger::getText("key_levelInfor_title"), "~",
                                            std::to_string(GameBean::currentLevelID + 1));
}

// --- Ticker ---

engine::Coroutine LevelInforControl::ticker() {
    // Ticks before it waits, so the first values do not appear a second late.
    for (;;) {
        tick();
        co_await engine::WaitForSeconds{1};
    }
}

// Cuts off part seconds and does not split out hours: 65.9 seconds gives "01:05" and 3725 seconds
// gives "62:05". Minutes beyond 99 simply take more digits, for which the buffer has ample room.
std::string LevelInforControl::TimeText(std::int64_t ticks) {
    const long long seconds = std::max<long long>(0, ticks / kTicksPerSecond);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", seconds / 60, seconds % 60);
    return buf;
}

// Recomputes everything from the stored end times instead of counting down, so a late or skipped
// tick causes no drift.
void LevelInforControl::tick() {
    const std::int64_t cd = MyTools::RemainingTicks(GameBean::adsLevelInforRandomItemCdTime);
    if (t_randomPropTime) {
        t_randomPropTime->text = TimeText(cd);
        setActive(ui.FindObject("t_randomTime"), cd > 0);
    }
    // The button is blocked while the cooldown runs; showItemAds checks the cooldown again because
    // Start also calls it without a tap.
    if (b_randomPropBack)
        if (auto* button = b_randomPropBack->GetComponent<engine::Button>()) button->interactable = cd <= 0;

    if (GameBean::limitedGiftsActivity) {
        setActive(group_limitedGifts.get(), true);
        const std::int64_t left = MyTools::RemainingTicks(GameBean::dateTime_limitedGifts);
        if (t_limitedGiftsTime) t_limitedGiftsTime->text = MyTools::TotalMinutesText(left);
        // The activity flag can still be set when the time has run out, so the pack is hidden by
        // its remaining time as well.
        if (left <= 0) setActive(group_limitedGifts.get(), false);
    } else {
        setActive(group_limitedGifts.get(), false);
    }

    const bool newGifts = GameBean::newGiftsActivity == 1;
    // Reacts to a change, not to the state: RefreshLibaoState restarts the slide-in, which would
    // otherwise replay every second.
    if (newGifts != newGiftsShown_) {
        newGiftsShown_ = newGifts;
        setActive(b_newGifts.get(), newGifts);
        RefreshLibaoState();
    }
}

// --- Gifts ---

void LevelInforControl::RefreshLibaoState() {
    // Hands out the free gift pack at level ID 1 with progress 1. The key is stored at once, so
    // reopening the screen does not run this again.
    if (GameBean::currentLevelID == 1 && GameBean::getLevelProgrees() == 1 &&
        !engine::PlayerPrefs::HasKey("ShowFreeGifts")) {
        engine::PlayerPrefs::SetInt("ShowFreeGifts", 1);
        GameBean::initFreeNewGiftsData();
        // czlbGuideStatus goes from 0 to 1 when the hint is shown here and from 1 to 2 when the
        // player taps the gift button in click_newGifts.
        if (engine::PlayerPrefs::GetInt("czlbGuideStatus", 0) == 0 && obj_newGiftsGuide) {
            engine::PlayerPrefs::SetInt("czlbGuideStatus", 1);
            obj_newGiftsGuide->SetActive(true);
            setActive(obj_newGiftsGuideFinger.get(), false);
            if (engine::CanvasGroup* mask = cg_newGiftsGuideMask.get()) {
                mask->alpha = 0;
                engine::Handle<engine::GameObject> finger = obj_newGiftsGuideFinger;
                // The finger appears when the fade is complete, 1.2 seconds in: 1.0 of delay and
                // 0.2 of fading. It is held by a handle because the screen may be gone by then.
                engine::DoFade(mask, kGuideMaskAlpha, kGuideMaskFade).SetDelay(kGuideMaskDelay).OnComplete([finger] {
                    if (finger) finger->SetActive(true);
                });
            }
        }
    }
    // The limited pack slides to 0 when it is alone and to -205 when the new gift button takes the
    // place above it. This reads the button's active state, so tick switches the button before
    // calling here.
    const bool newShown = b_newGifts && b_newGifts->activeSelf();
    moveGifts(newShown ? kGiftsBelowNewY : 0, 0, false);
}

// Slides both gift buttons vertically. On opening, each is first put at its hidden height, for
// example the new gift button at 310, and then moves to its target. On closing, the current height
// is the start, so a slide still under way turns back without a jump.
void LevelInforControl::moveGifts(float groupY, float newGiftsY, bool closing) {
    const engine::Ease ease = closing ? engine::Ease::InOutBack : engine::Ease::OutBack;
    for (auto [go, from, to] : {std::tuple{group_limitedGifts.get(), kGiftsHiddenY, groupY},
                                std::tuple{b_newGifts.get(), kNewGiftsHiddenY, newGiftsY}}) {
        auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) continue;
        if (!closing) rt->anchoredPosition.y = from;
        engine::Tweens::To([rt] { return rt->anchoredPosition.y; }, [rt](float y) { rt->anchoredPosition.y = y; }, to,
                           kGiftsMove)
            .SetEase(ease)
            .SetTarget(go);
    }
}

void LevelInforControl::setGuidePropState() { setActive(obj_guideSkillList.get(), false); }

void LevelInforControl::UpdateGiftProgress() {
    const int progress = GameBean::GetNewGiftsProgress();
    const int need = GameBean::newGiftsProgressNeed;
    // A requirement of 0 shows a full bar and avoids dividing by zero. Progress 3 of 5 fills 0.6;
    // 7 of 5 stops at 1, while the text still reads "7/5".
    if (i_newGiftsProgress)
        i_newGiftsProgress->fillAmount = need > 0 ? std::clamp(static_cast<float>(progress) / need, 0.0f, 1.0f) : 1;
    if (t_newGiftsProgress) t_newGiftsProgress->text = std::to_string(progress) + "/" + std::to_string(need);
}

// --- Random prop ---

void LevelInforControl::showItemAds(bool isClick) {
    if (isClick) Sound(SoundName::ui_click);
    setActive(b_closeItemAds.get(), false);
    // Checked before the ShowAds mark is written, so an offer that could not open does not use up
    // the level's automatic one.
    if (!VeskPlatform::HasVideo(kPage) || MyTools::RemainingTicks(GameBean::adsLevelInforRandomItemCdTime) > 0) return;
    engine::PlayerPrefs::SetInt("ShowAds" + std::to_string(GameBean::currentLevelID), 1);
    engine::PlayerPrefs::Save();
    setActive(p_itemAds.get(), true);
    if (auto* anim = ui.Find<engine::Animation>("box_itemAds")) anim->Play("UI Show");
    engine::Handle<LevelInforControl> self(this);
    FrameworkInit::AddCloseFunc(p_itemAds.get(), [self] {
        if (self) self->closeItemAds();
    });
    showLater(b_closeItemAds, kAdsCloseDelay);
}

// The handle is checked when the delay ends, as the object may have been destroyed in the
// meantime.
void LevelInforControl::showLater(engine::Handle<engine::GameObject> go, float seconds) {
    engine::Tweens::DelayedCall(seconds, [go] {
        if (go) go->SetActive(true);
    }).SetTarget(this);
}

void LevelInforControl::closeItemAds() {
    Sound(SoundName::ui_clickClose);
    setActive(p_itemAds.get(), false);
}

// Ends in one of three ways: the prop at once where no video is needed, a tip when no video is
// ready, or the video, with the prop granted from FinishWatchVideo.
void LevelInforControl::click_getRandomProp() {
    if (VeskPlatform::GrantVideoWithoutSdk()) {
        getRandomProp();
        return;
    }
    if (!VeskPlatform::HasVideo(kPage)) {
        if (TipsControl* tips = TipsControl::instance.get()) tips->showNoAdsTips();
        return;
    }
    engine::Handle<LevelInforControl> self(this);
    // Listeners left from an earlier video are removed first; otherwise one finished video could
    // run getRandomProp more than once.
    VeskPlatform::FinishWatchVideo.Clear();
    VeskPlatform::FinishWatchVideo.Add([self] {
        if (self) self->getRandomProp();
    });
    VeskPlatform::ShowVideo(kPage, true);
}

// Walks the running total of the percentages and takes the first slot whose total exceeds r. With
// 30, 30, 10, 30 the totals are 30, 60, 70 and 100, so r = 65 gives slot 2 and r = 70 gives slot
// 3. Keep the sum at 100: below that, high draws fall through and repeat the previous result.
int LevelInforControl::drawFront(int r) const {
    int sum = 0;
    for (std::size_t front = 0; front < RewardObbs.size(); ++front) {
        sum += RewardObbs[front];
        if (sum > r) return static_cast<int>(front);
    }
    return getPropIndex;
}

void LevelInforControl::getRandomProp() {
    getPropIndex = drawFront(engine::Random::Range(0, 100));
    const int front = getPropIndex;
    // The name text goes by prop ID, while icons and slots go by front index; the two differ for
    // slot 3, which is prop 6.
    const int propID = front == 3 ? 6 : front;
    if (t_getPropName)
        t_getPropName->text = LanguageMananger::getText("key_get_free_prop") + " " +
                              LanguageMananger::getText("iap_prop_" + std::to_string(propID));
    if (i_getPropIcon) i_getPropIcon->SetSprite(propIconList[static_cast<std::size_t>(front)]);
    // Despite its name this holds the front index, so drawing prop 6 stores 3.
    LevelRequest::adsFreePropID = front;
    if (SelectPropControl* slot = propList[static_cast<std::size_t>(front)].get())
        if (!slot->isSelected()) slot->click_select();
    GameBean::savePlayerData();
    setActive(b_randomPropBack.get(), false);
    setActive(p_itemAds.get(), false);
    // The prop is already selected and the data saved by now, so a missing panel costs the player
    // just the announcement.
    if (!p_getProp) return;
    p_getProp->SetActive(true);
    Sound(SoundName::ui_getreward);
    engine::Handle<LevelInforControl> self(this);
    FrameworkInit::AddCloseFunc(p_getProp.get(), [self] {
        if (self) self->click_closeGetProp();
    });
    if (auto* anim = ui.Find<engine::Animation>("box_getProp")) anim->Play("UI Show");
}

void LevelInforControl::click_closeGetProp() {
    // Both the OK button and the registered close function lead here; a call while the panel is
    // hidden is ignored.
    if (!p_getProp || !p_getProp->activeSelf()) return;
    Sound(SoundName::ui_clickClose);
    auto* anim = ui.Find<engine::Animation>("box_getProp");
    if (anim) anim->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim, p_getProp.get(), false, SceneName::LevelInfor));
}

// --- Play and close ---

void LevelInforControl::click_playGame() {
    Sound(SoundName::ui_click);
    // Energy of 0 or less leads to the shop, before any tutorial prop is marked or other state
    // changes.
    if (GameBean::playerEnergy <= 0) {
        OpenShop(&MarketControl::showEnergy, "showEnergy");
        return;
    }
    if (isClickPlay) return;
    // Marks one tutorial prop as used, from 1 to 2. It searches in the same order as
    // FirstWaitingGuideProp, so this is the prop the screen offered; the break leaves further ones
    // waiting for a later level.
    for (int id : kGuideProps) {
        const std::string key = "guidePropId" + std::to_string(id);
        if (engine::PlayerPrefs::GetInt(key, 0) != 1) continue;
        engine::PlayerPrefs::SetInt(key, 2);
        break;
    }
    setActive(obj_eventMask.get(), true);
    if (GuideManange::guideIndex == 16) GuideManange::nextStep();
    // Set before the energy is spent, so another press returns early and cannot pay twice;
    // click_close also checks it.
    isClickPlay = true;
    if (eff_energy) {
        eff_energy->SetActive(true);
        if (auto* rt = eff_energy->GetComponent<engine::RectTransform>()) {
            // The target height is worked out once, now, as the current y plus 90. The 0.8 second
            // rise and fade fit inside the 1 second that playLater waits before the scene changes.
            engine::Tweens::To([rt] { return rt->anchoredPosition.y; }, [rt](float y) { rt->anchoredPosition.y = y; },
                               rt->anchoredPosition.y + kEnergyRise, kEnergySeconds)
                .SetEase(engine::Ease::OutQuad)
                .SetTarget(eff_energy.get());
        }
        if (auto* image = eff_energy->GetComponent<engine::Image>())
            engine::DoFade(image, 0, kEnergySeconds).SetEase(engine::Ease::InQuad);
    }
    // The energy goes down before the display is refreshed, so the new amount is what appears.
    GameBean::ReduceEnergy();
    GameBean::FuncUpdateHUD();
    StartCoroutine(playLater());
}

// Gives the energy effect time to finish, then hands over to the game scene. The chapter is an
// integer division, so the first kLevelsPerChapter level IDs, counted from 0, fall into chapter 0.
// chapterIndex is written before the load starts, so the new scene finds it ready.
engine::Coroutine LevelInforControl::playLater() {
    co_await engine::WaitForSeconds{kPlayDelay};
    if (MusicControl* music = MusicControl::Instance()) music->stopMusic();
    GameBean::selectGameMode = 0;
    // The chapter follows the level played, also when the win panel's next level crosses into the next chapter: its
    // music and field background are the level's own.
    LevelRequest::chapterIndex = std::max(GameBean::currentLevelID, 0) / ChapterControl::kLevelsPerChapter;
    LoadScene::loadSceneLoadingHUD(SceneName::Game);
}

void LevelInforControl::click_close() {
    // Once play is pressed the energy is spent and the level is on its way; the back key must not drop it.
    if (isClickPlay || isLobbyStandIn) return;
    Sound(SoundName::ui_clickClose);
    // The choices live in static fields, so without this they would outlast a screen that was
    // closed without playing.
    for (bool& on : LevelRequest::prop_select) on = false;
    if (LevelRequest::levelLoaded) {
        // Over a finished level the level behind is not shown again: back to the lobby.
        LoadScene::loadLobby();
        return;
    }
    auto* anim = ui.Find<engine::Animation>("p_levelInfor");
    if (anim) anim->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim, ui.root(), true, SceneName::LevelInfor));
    // Sends the gift buttons back to their hidden heights while the main panel plays its closing
    // animation.
    moveGifts(kGiftsHiddenY, kNewGiftsHiddenY, true);
}

void LevelInforControl::click_limitedGifts() {
    Sound(SoundName::ui_click);
    openScreen(SceneName::LimitedGifts);
}

void LevelInforControl::click_newGifts() {
    // The step forward happens from 1 alone, so a tap before the hint was shown leaves the status
    // at 0 and the hint can still appear.
    if (engine::PlayerPrefs::GetInt("czlbGuideStatus", 0) == 1) {
        engine::PlayerPrefs::SetInt("czlbGuideStatus", 2);
        setActive(obj_newGiftsGuide.get(), false);
    }
    OpenShop(&MarketControl::showFreeXinshou, "showFreeXinshou");
    if (GameBean::playDayTime == 0) HarloManager::OnCustomEvent("theBox");
}

void LevelInforControl::showHuodong() {
    Sound(SoundName::ui_click);
    // Stored before the load is requested, so the value is in place when the event screen starts.
    HuoDongManager::openState = 1;
    openScreen(SceneName::HuoDong);
}

// Like the lobby's screen buttons: a screen this game lacks is logged, never loaded.
void LevelInforControl::openScreen(SceneName scene) {
    const std::string name = ToString(scene);
    if (!engine::SceneManager::Exists(name)) {
        engine::Log::Error("LevelInforControl: no \"" + name + "\" screen in this game; nothing opens");
        return;
    }
    LoadScene::loadSceneAdd(name);
}
