/*
 * Runs one prop slot on the level information screen, from showing its stock to choosing the prop
 * for the coming level. GameBean's updateHUD event drives initPropState, which works out stock,
 * lock and marks again. A tap goes through click_select, which refuses with a tip, flips the
 * slot's flag in LevelRequest::prop_select, or offers a video that ends in getVideoProp. The
 * selection lives in that shared array and is indexed by slot, while stock and unlock levels are
 * indexed by prop id, so the two indices must not be mixed.
 */
#include "meta/SelectPropControl.h"

#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GuideManange.h"
#include "data/HarloManager.h"
#include "data/LevelRequest.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/TipsControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "meta/LevelInforControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"

namespace {

void Tip(const std::string& text) {
    if (TipsControl* tips = TipsControl::instance.get())
        tips->showTips(text);
    else
        engine::Log::Info("SelectPropControl: tip " + text);
}

std::string PropName(int propID) { return LanguageMananger::getText("iap_prop_" + std::to_string(propID)); }

}  // namespace

int SelectPropControl::FrontOf(int propID) { return propID == 6 ? 3 : propID; }

void SelectPropControl::Awake() { propFrontID = FrontOf(propID); }

void SelectPropControl::Start() {
    HarloManager::GameUiShow("levelProp" + std::to_string(propFrontID + 1));
    engine::Handle<SelectPropControl> self(this);
    updateHUD_ = GameBean::updateHUD.Add([self] {
        if (self) self->initPropState();
    });
    // A slot destroyed before its Start has no listener to remove; OnDestroy checks this flag
    // before it uses updateHUD_.
    bound_ = true;
}

void SelectPropControl::OnDestroy() {
    if (bound_) GameBean::updateHUD.Remove(updateHUD_);
}

void SelectPropControl::Update() { enterTime += engine::Time::deltaTime(); }

void SelectPropControl::OnPointerDown(engine::PointerEventData&) {
    enterTime = 0;
    if (propNum > 0)
        if (LevelInforControl* screen = LevelInforControl::instance.get()) screen->setGuidePropState();
}

void SelectPropControl::initPropState() {
    propFrontID = FrontOf(propID);
    const auto& stock = GameBean::playerProp;
    // A prop id outside the stock table counts as none in stock; below, one outside the unlock
    // table counts as unlock level 0.
    propNum = propID >= 0 && propID < static_cast<int>(stock.size()) ? stock[static_cast<std::size_t>(propID)] : 0;
    const auto& unlock = GameData::propUnlockData;
    const int unlockLevel =
        propID >= 0 && propID < static_cast<int>(unlock.size()) ? unlock[static_cast<std::size_t>(propID)] : 0;
    // Levels count from zero here: with an unlock value of 4, progress 3 is locked and progress 4
    // is open. The tip in click_select adds one, so the player reads 5.
    isLock = GameBean::getLevelProgrees() < unlockLevel;
    if (t_num) {
        t_num->text = std::to_string(propNum);
        t_num->gameObject()->SetActive(!isLock && propNum > 0);
    }
    if (obj_add) obj_add->SetActive(!isLock && propNum == 0);
    if (obj_select) obj_select->SetActive(!isLock && isSelected());
    MyTools::SetImageToGray(transform(), isLock);
}

bool SelectPropControl::isSelected() const {
    return propFrontID >= 0 && propFrontID < 4 && LevelRequest::prop_select[static_cast<std::size_t>(propFrontID)];
}

void SelectPropControl::toggle() {
    const bool on = !isSelected();
    LevelRequest::prop_select[static_cast<std::size_t>(propFrontID)] = on;
    if (obj_select) obj_select->SetActive(on);
}

void SelectPropControl::click_select() {
    // During guide steps 4 to 6 the tap only moves the guide on; nothing is selected.
    if (GuideManange::isDoGuide && GuideManange::guideIndex >= 4 && GuideManange::guideIndex <= 6) {
        GuideManange::nextStep();
        return;
    }
    if (isLock) {
        Sound(SoundName::select_prop);
        const int unlockLevel = GameData::propUnlockData[static_cast<std::size_t>(propID)];
        Tip(MyTools::ReplaceAll(
            MyTools::ReplaceAll(LanguageMananger::getText("key_lockPropInfor"), "~", PropName(propID)), "|",
            std::to_string(unlockLevel + 1)));
        return;
    }
    // At streak level 1 only prop 2 is refused; from level 2 prop 0 is refused as well.
    if (GameBean::jiangliActivity &&
        ((propID == 0 && GameBean::jiangliLv > 1) || (propID == 2 && GameBean::jiangliLv > 0))) {
        // The win streak already grants these.
        Sound(SoundName::select_prop);
        Tip(LanguageMananger::getText("key_cannotChooseProp"));
        return;
    }
    // Either of these lets an empty slot be selected without offering a video.
    const bool videoWon = LevelRequest::adsFreePropID == propFrontID;
    const bool guideProp = LevelInforControl::FirstWaitingGuideProp() == propID;
    if (propNum > 0 || videoWon || guideProp) {
        Sound(SoundName::select_prop);
        if (LevelInforControl* screen = LevelInforControl::instance.get()) screen->setGuidePropState();
        if (isSelected() && (videoWon || (LevelRequest::guidePropIndex == propID && propID != 0))) {
            Tip(LanguageMananger::getText("key_freeItem_noCancel"));
            return;
        }
        toggle();
        return;
    }
    Sound(SoundName::ui_click);
    if (VeskPlatform::GrantVideoWithoutSdk()) {
        getVideoProp();
        return;
    }
    const std::string page = "levelProp" + std::to_string(propFrontID + 1);
    if (!VeskPlatform::HasVideo(page)) {
        if (TipsControl* tips = TipsControl::instance.get()) tips->showNoAdsTips();
        return;
    }
    engine::Handle<SelectPropControl> self(this);
    // The event is shared, so a listener left by another slot's earlier offer would also run and
    // grant its prop.
    VeskPlatform::FinishWatchVideo.Clear();
    VeskPlatform::FinishWatchVideo.Add([self] {
        if (self) self->getVideoProp();
    });
    VeskPlatform::ShowVideo(page, true);
}

void SelectPropControl::getVideoProp() {
    // If the wallet refuses the change, nothing is announced or selected.
    if (!Wallet::Change().Add(Balance::Prop, 1, propID).Apply()) return;
    if (TipsControl* tips = TipsControl::instance.get()) tips->showGetRes({{propID == 6 ? 9 : propID, 1}});
    initPropState();
    // toggle flips the flag, so calling it on a slot already selected would take the prop out
    // again.
    if (!isSelected()) toggle();
}
