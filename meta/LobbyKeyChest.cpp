/*
 * Takes the key chest from the lobby button through its panel to the paid reward. openBox draws
 * the prop and starts the lid animation but pays nothing; the payment waits for the animation's
 * "end" event, which box_Event turns into one wallet change. Between the two, getBoxPropIndex and
 * isDoubleReward carry what was shown to what is paid, so nothing may change them meanwhile. Bind
 * has to run first, since the chest animations are used later without a check.
 */
#include "meta/LobbyKeyChest.h"

#include <cstdlib>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/MyTools.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/MarketControl.h"
#include "economy/MarketPiece.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "meta/LevelControl.h"
#include "platform/art/ChestPose.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

namespace {

constexpr float kBoxButtonsDelay = 2.0f;
// Ten minutes in ticks: 10 * 60 = 600 seconds, each of kTicksPerSecond.
constexpr std::int64_t kChestVideoCd = 10 * 60 * engine::DateTime::kTicksPerSecond;
constexpr int kChestVideoProgress = 10;
constexpr const char* kChestClosed = "jingzhi";
constexpr const char* kChestReady = "kekai";
constexpr const char* kChestOpen = "baoxiangkai";
constexpr const char* kChestOpenLoop = "baoxiangxunhuan";

}  // namespace

std::shared_ptr<const engine::SkeletonData> LobbyKeyChest::ChestSkeleton() {
    // Built on the first call and kept for the whole run; every chest shares this one read-only
    // copy.
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "key chest";
        d->AddAnimation(kChestClosed, 2.0f);
        d->AddAnimation(kChestReady, 1.4f);
        // The rewards land as the lid clears the chest.
        d->AddAnimation(kChestOpen, 1.0f);
        // box_Event waits for this exact name. It comes at 0.6 of an animation 1.0 long, and
        // without it the chest would open but neither pay nor show the continue button.
        d->AddEvent(kChestOpen, 0.6f, "end");
        d->AddAnimation(kChestOpenLoop, 1.6f);
        return d;
    }();
    return data;
}

void LobbyKeyChest::Bind() {
    lobby().bindButton("b_keyBox", [this] { click_keyBox(); });
    lobby().bindButton("b_closeBox", [this] { click_closeBox(); });
    lobby().bindButton("b_openBox", [this] { click_openBox(); });
    lobby().bindButton("b_videoOpenBox", [this] { click_videoOpenBox(); });
    lobby().bindButton("b_continueBox", [this] { click_continueBox(); });
    // Gives a chest its drawing and its own animation state over the shared skeleton, so the
    // lobby's chest can idle while the result panel's opens.
    auto chest = [this](const char* path) {
        engine::GameObject* go = lobby().ui.RequireObject(path);
        go->AddComponent<ChestPose>();
        return engine::Handle<engine::SkeletonAnimation>(go->AddComponent<engine::SkeletonAnimation>(ChestSkeleton()));
    };
    keyBoxAnim = chest("b_keyBox/icon");
    boxAnim = chest("p_key/box/chest");
    boxResultAnim = chest("p_boxResult/box/chest");
}

void LobbyKeyChest::refreshButton() {
    const bool fewKeys = GameBean::playerKeyNum < kBoxKeys;
    if (engine::GameObject* box = lobby().ui.FindObject("b_keyBox")) MyTools::SetImageToGray(box->transform(), fewKeys);
    const char* chest = fewKeys ? kChestClosed : kChestReady;
    // Set only when it differs, so a refresh that changes nothing doesn't throw the loop back to
    // its start.
    if (keyBoxAnim && keyBoxAnim->currentAnimation() != chest) keyBoxAnim->state.SetAnimation(0, chest, true);
}

// The back key on the chest's rewards goes on like the button, but only once they are paid: closing the panel
// earlier would stop the chest before its "end" and lose them.
void LobbyKeyChest::backBoxResult() {
    // The continue button doubles as the sign that box_Event has run: openBox hides it and
    // box_Event shows it.
    if (lobby().shown("b_continueBox")) {
        click_continueBox();
        return;
    }
    engine::Handle<LobbyKeyChest> self(this);
    // Too early to close, so the panel registers this same function again and the next press of
    // the back key comes here too.
    FrameworkInit::AddCloseFunc(lobby().ui.FindObject("p_boxResult"), [self] {
        if (self) self->backBoxResult();
    });
}

// The seven weights add up to 100 (10 + 20 + 10 + 10 + 10 + 10 + 30), which matches the 0 to 99
// that openBox draws. Whoever changes a weight has to keep that sum or change the draw with it.
int LobbyKeyChest::boxPropIndex(int r) const { return MyTools::ByWeight(boxRewardObbs, r); }

void LobbyKeyChest::click_keyBox() {
    Sound(SoundName::ui_click);
    if (GameBean::playerKeyNum < kBoxKeys) {
        MarketControl::ShowTip("key_baoxiang_infor");
        return;
    }
    lobby().showPanel("p_key");
    boxAnim->state.SetAnimation(0, kChestReady, true);
    // The three buttons stay hidden for kBoxButtonsDelay, two seconds, while the ready chest plays
    // alone.
    lobby().setActive("b_openBox", false);
    lobby().setActive("b_videoOpenBox", false);
    lobby().setActive("b_closeBox", false);
    engine::Handle<LobbyKeyChest> self(this);
    lobby().Invoke("boxButtons", kBoxButtonsDelay, [self] {
        if (!self) return;
        for (const char* b : {"b_openBox", "b_videoOpenBox", "b_closeBox"}) self->lobby().setActive(b, true);
    });
}

void LobbyKeyChest::click_closeBox() {
    Sound(SoundName::ui_click);
    lobby().closePanel("p_key");
}

void LobbyKeyChest::click_openBox() {
    // The keys are checked again here although click_keyBox did so, because this is the click that
    // commits to opening. They are spent later, in box_Event.
    if (GameBean::playerKeyNum < kBoxKeys) {
        Sound(SoundName::unopen_box);
        MarketControl::ShowTip("key_baoxiang_infor");
        return;
    }
    Sound(SoundName::open_box);
    openBox();
}

void LobbyKeyChest::click_videoOpenBox() {
    if (GameBean::playerKeyNum < kBoxKeys) {
        MarketControl::ShowTip("key_baoxiang_infor");
        return;
    }
    if (VeskPlatform::GrantVideoWithoutSdk()) {
        // openBox reads this flag to double the reward, so it has to be set before the call.
        isVideoOpenBox = true;
        openBox();
    } else if (!VeskPlatform::HasVideo("doubleBox")) {
        if (TipsControl::instance) TipsControl::instance->showNoAdsTips();
    } else {
        isVideoOpenBox = true;
        VeskPlatform::FinishWatchVideo.Clear();
        engine::Handle<LobbyKeyChest> self(this);
        VeskPlatform::FinishWatchVideo.Add([self] {
            if (self) self->openBox();
        });
        VeskPlatform::ShowVideo("doubleBox", true);
    }
}

// Prepares the result panel in full, with texts, picture and hidden rewards, before the lid starts
// to move. The wallet is left alone until "end".
void LobbyKeyChest::openBox() {
    lobby().setActive("p_key", false);
    lobby().showPanel("p_boxResult");
    TaskProgress::Raise("14", 1);
    isDoubleReward = 1;
    // The flag is used up here. Doubling turns 30 coins and one prop into 60 coins and two props;
    // the price stays at kBoxKeys.
    if (isVideoOpenBox) {
        isVideoOpenBox = false;
        isDoubleReward = 2;
        GameBean::saveFreeBoxData();
    }
    lobby().setText("t_boxCoin", "x " + std::to_string(BoxRewardCoin * isDoubleReward));
    lobby().setText("t_boxProp", "x " + std::to_string(isDoubleReward));
    getBoxPropIndex = boxPropIndex(engine::Random::Range(0, 100));
    // Prop 6 has its picture at place 9 of the sprite list; the other props use their own index. A
    // list too short for the index makes at() throw.
    if (auto* icon = lobby().ui.Find<engine::Image>("i_boxProp"))
        icon->SetSprite(
            MarketPiece::IconSprites().at(static_cast<std::size_t>(getBoxPropIndex == 6 ? 9 : getBoxPropIndex)));
    // The keys, the rewards and the way on wait for the chest to open.
    if (auto* rewards = lobby().ui.Find<engine::CanvasGroup>("p_boxResult/box/rewards")) rewards->alpha = 0;
    lobby().setActive("b_continueBox", false);
    // Drops the listener of an earlier opening; two of them would both answer the same "end" and
    // pay twice.
    boxResultAnim->state.Event.Remove(boxEvent_);
    boxResultAnim->state.SetAnimation(0, kChestOpen, false);
    // Queued behind the opening, so the open chest keeps moving until the player goes on.
    boxResultAnim->state.AddAnimation(0, kChestOpenLoop, true, 0);
    engine::Handle<LobbyKeyChest> self(this);
    boxEvent_ = boxResultAnim->state.Event.Add([self](engine::TrackEntry*, const engine::SkeletonEvent& ev) {
        if (self) self->box_Event(ev);
    });
}

void LobbyKeyChest::box_Event(const engine::SkeletonEvent& ev) {
    if (ev.name != "end") return;
    Sound(SoundName::ui_getreward);
    if (auto* anim = lobby().ui.Find<engine::Animation>("p_boxResult/box/rewards")) anim->Play("GetResBox Animation");
    // The keys and what the chest holds are one change and one commit: a crash leaves both or neither.
    Wallet::Change chest;
    // A doubled chest, for example, spends 5 keys and adds 2 of the drawn prop and 60 coins. If
    // the change is refused, nothing is paid and the tip says so.
    chest.Spend(Balance::Keys, kBoxKeys)
        .Add(Balance::Prop, isDoubleReward, getBoxPropIndex)
        .Add(Balance::Golds, std::max(BoxRewardCoin, 0) * isDoubleReward);
    if (!chest.Apply()) MarketControl::ShowTip("key_baoxiang_infor");
    // Shown even after a refused change, since otherwise neither the button nor the back key could
    // leave the panel.
    lobby().setActive("b_continueBox", true);
}

void LobbyKeyChest::click_continueBox() {
    Sound(SoundName::ui_click);
    lobby().closePanel("p_boxResult");
    // The listener has to go before the opening animation is set again below: that clip carries
    // the same "end" event and would pay for another chest.
    boxResultAnim->state.Event.Remove(boxEvent_);
    boxEvent_ = 0;
    if (auto* anim = lobby().ui.Find<engine::Animation>("p_boxResult/box/rewards"))
        anim->Play("GetResBox Animation Close");
    boxResultAnim->state.SetAnimation(0, kChestOpen, false);
    // Players with progress below 10 are spared the advert.
    if (GameBean::getLevelProgrees() < kChestVideoProgress) return;
    const std::int64_t due = GameBean::ReadTime("ChestShowVideoCd").ticks;
    const std::int64_t now = FrameworkInit::GetNowTime().ticks;
    if (now < due) return;
    // The next due time is stored and saved before the advert is shown, so a restart during it
    // doesn't cancel the wait. An advert at 12:00 puts the next one at 12:10 or later.
    GameBean::WriteTime("ChestShowVideoCd", {now + kChestVideoCd});
    engine::PlayerPrefs::Save();
    VeskPlatform::ShowInterstitialVideoAd("treasureBox");
}
