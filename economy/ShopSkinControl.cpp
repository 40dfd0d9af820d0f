/*
 * Draws one skin card, sells the skin for coins and equips it. The card keeps no copy of
 * ownership: it reads and writes the state lists in GameBean through States and state(), so cards
 * of one kind work on the same list. A purchase goes through a Wallet change, while equipping
 * rewrites the kind's list, saves it and fires updateHUD so that subscribed cards redraw.
 */
#include "economy/ShopSkinControl.h"

#include "data/GameBean.h"
#include "data/MyTools.h"
#include "data/Wallet.h"
#include "economy/MarketControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "platform/art/CannonArt.h"
#include "platform/art/HoleArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"

namespace {
// A state outside the arrays (a record beyond the save's three) reads as not owned and is never written.
int g_outside = 0;
}  // namespace

std::vector<int>& ShopSkinControl::States(Skins kind) {
    return kind == Skins::paotai ? GameBean::skin_state_p : GameBean::skin_state_d;
}

std::string ShopSkinControl::PictureName(const SkinData& s) {
    if (s.skin == Skins::paotai) {
        CannonArt::Register();
        return CannonArt::SpriteName(s.id, CannonArt::Part::Body);
    }
    const std::string name = "shop_hole_" + std::to_string(s.id);
    const int id = s.id;
    // The lambda copies the id instead of holding the reference s, so drawing does not depend on
    // the caller's SkinData staying alive.
    engine::Sprites::FromBitmapIfMissing(name, [id] { return HoleArt::Hole(id); });
    return name;
}

int& ShopSkinControl::state() const {
    std::vector<int>& states = States(sd.skin);
    if (sd.id < 0 || sd.id >= static_cast<int>(states.size())) {
        // Set back to 0 on each such call, so a stray write through the returned reference cannot
        // make a later out-of-range read look owned.
        g_outside = 0;
        return g_outside;
    }
    return states[static_cast<std::size_t>(sd.id)];
}

void ShopSkinControl::Start() {
    if (i_hot) i_hot->SetActive(sd.isHot);
    if (t_price) t_price->text = std::to_string(sd.price);
    // The events hold a handle instead of a bare this, and their ids are kept because OnDestroy
    // needs them to unsubscribe.
    engine::Handle<ShopSkinControl> self(this);
    updateHUD_ = GameBean::updateHUD.Add([self] {
        if (self) self->updateData();
    });
    updateText_ = GameBean::updateText.Add([self] {
        if (self) self->showName();
    });
    showName();
    updateData();
}

void ShopSkinControl::OnDestroy() {
    GameBean::updateHUD.Remove(updateHUD_);
    GameBean::updateText.Remove(updateText_);
}

void ShopSkinControl::showName() {
    if (!t_name) return;
    const std::string name =
        LanguageMananger::getText(sd.skin == Skins::paotai ? "shop_skin_cannon" : "shop_skin_hole");
    t_name->text = MyTools::ReplaceAll(name, "~", std::to_string(sd.id + 1));
}

void ShopSkinControl::updateData() {
    const int s = state();
    if (b_buy) b_buy->SetActive(s == 0);
    if (b_select) b_select->SetActive(s == 1);
    if (b_isSelect) b_isSelect->SetActive(s == 2);
}

bool ShopSkinControl::buySkin() {
    if (state() != 0) return false;
    if (GameBean::playerGolds < sd.price) {
        Sound(SoundName::ui_click);
        MarketControl::offerCoins();
        return false;
    }
    // The state is written inside the coins' commit: a crash keeps both or neither.
    const Skins kind = sd.skin;
    const int id = sd.id;
    Wallet::Change buy;
    // Captures kind and id, not the card, and checks the range again because it indexes the list
    // directly.
    buy.Spend(Balance::Golds, sd.price).Also([kind, id] {
        std::vector<int>& states = States(kind);
        if (id >= 0 && id < static_cast<int>(states.size())) states[static_cast<std::size_t>(id)] = 1;
        GameBean::saveSkinState();
    });
    if (!buy.Apply()) return false;
    Sound(SoundName::ui_buy);
    return true;
}

void ShopSkinControl::SelectSkin() {
    std::vector<int>& states = States(sd.skin);
    if (state() != 1) return;
    // Owned skins drop to 1 first, so one skin ends up equipped: choosing id 1 turns 2,1,0 into
    // 1,1,0 and then 1,2,0.
    for (int& s : states)
        if (s != 0) s = 1;
    state() = 2;
    Sound(SoundName::ui_click);
    GameBean::saveSkinState();
    engine::PlayerPrefs::Save();
    GameBean::updateHUD.Invoke();
}
