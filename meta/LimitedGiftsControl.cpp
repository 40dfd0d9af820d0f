/*
 * Shows two gift packs under a running countdown and closes the screen when the time is up. Bind
 * puts a shop card with its purchase into each pack's place; Start then runs the countdown and
 * subscribes updateHUD to GameBean's refresh. The close button, the registered close callback and
 * the end of the countdown all lead to click_close, which acts once.
 */
#include "meta/LimitedGiftsControl.h"

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "economy/ProductCatalogue.h"
#include "economy/PurchaseControl.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("LimitedGiftsControl", &LimitedGiftsControl::ResetForTests);

engine::Handle<LimitedGiftsControl> LimitedGiftsControl::instance;

void LimitedGiftsControl::ResetForTests() { instance = nullptr; }

engine::Prefab LimitedGiftsControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<LimitedGiftsControl>("LimitedGiftsControl", kFile, parent)->gameObject();
    };
}

void LimitedGiftsControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    p_mask = ui.RequireObject("p_mask");
    t_time = ui.Require<engine::Text>("t_time");
    anim_panel = ui.Require<engine::Animation>("p_limited");
    for (std::size_t i = 0; i < kProducts.size(); ++i) {
        const std::string pack = "pack_" + std::to_string(i);
        obj_bought[i] = ui.RequireObject(pack + "/obj_bought");
        const IAPSettings* record = ProductCatalogue::ByName(kProducts[i]);
        // A product absent from the catalogue fails the whole binding, so no pack is shown without
        // its purchase data.
        if (!record) throw engine::UiBindingError(std::string("no product ") + kProducts[i] + " in the catalogue");
        engine::UiTree card = engine::UiLoader::Load(kCardFile, ui.RequireObject(pack + "/card")->transform());
        if (!card.ok()) throw engine::UiBindingError(card.error());
        card.root()->name = record->name;
        // The shop lays its cards out from the top-left; here the card stands in the middle of its place.
        if (auto* rect = card.root()->GetComponent<engine::RectTransform>()) {
            // With anchors and pivot all at the middle, a position of 0 puts the card's centre on
            // the centre of its place.
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {0, 0};
        }
        card.root()->AddComponent<PurchaseControl>()->iapData = *record;
        b_buy[i] = card.RequireObject("b_buy");
    }
    ui.Require<engine::Button>("b_close")->onClick.Add([this] { click_close(); });
}

void LimitedGiftsControl::Start() {
    instance = this;
    // Without a bound tree there is no panel to animate or button to press, so the scene is
    // unloaded directly; click_close would return early.
    if (!ui.ok()) {
        LoadScene::unLoadSceneAsync(SceneName::LimitedGifts);
        return;
    }
    anim_panel->Play("UI Show");
    engine::Handle<LimitedGiftsControl> self(this);
    FrameworkInit::AddCloseFunc(p_mask.get(), [self] {
        if (self) self->click_close();
    });
    StartCoroutine(countdown());
    updateHUD();
    // Dropping the old subscription before adding one keeps a single refresh callback per screen.
    GameBean::updateHUD.Remove(hud_);
    hud_ = GameBean::updateHUD.Add([self] {
        if (self) self->updateHUD();
    });
    // Puts the first pack into its bought state in GameBean and redraws, without going through a
    // purchase.
    PanelStage::Register("bought", this, [this] {
        GameBean::limitdGiftsBuy_0 = 1;
        updateHUD();
    });
}

void LimitedGiftsControl::OnDestroy() {
    GameBean::updateHUD.Remove(hud_);
    hud_ = 0;
    if (instance.get() == this) instance = nullptr;
}

void LimitedGiftsControl::updateHUD() {
    if (!ui.ok()) return;
    // Same order as kProducts. 0 shows the buy button and 1 the bought mark; another value hides
    // both.
    const int bought[] = {GameBean::limitdGiftsBuy_0, GameBean::limitdGiftsBuy_1};
    for (std::size_t i = 0; i < kProducts.size(); ++i) {
        if (b_buy[i]) b_buy[i]->SetActive(bought[i] == 0);
        obj_bought[i]->SetActive(bought[i] == 1);
    }
}

std::string LimitedGiftsControl::TimeText(std::int64_t ticks) { return MyTools::TotalMinutesText(ticks); }

engine::Coroutine LimitedGiftsControl::countdown() {
    for (;;) {
        // The time left is worked out afresh from the end time on each pass, so late frames don't
        // add up to a drift.
        const std::int64_t left = MyTools::RemainingTicks(GameBean::dateTime_limitedGifts);
        t_time->text = TimeText(left);
        // Checked after the text is set, so the final "00:00" is written before closing. With 0.7
        // s left, the passes see about 0.7, 0.2 and then a value below zero, which ends the loop.
        if (left <= 0) break;
        co_await engine::WaitForSeconds{kCountdownStep};
    }
    click_close();
}

void LimitedGiftsControl::click_close() {
    // The countdown can run out while a pressed close is still playing; the flag keeps the clip
    // and CloseView from starting twice.
    if (closing_ || !ui.ok()) return;
    closing_ = true;
    Sound(SoundName::ui_click);
    anim_panel->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim_panel.get(), p_mask.get(), true, SceneName::LimitedGifts));
}
