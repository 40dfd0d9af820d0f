/*
 * Draws the skill cards, equips one skill and sells upgrades. Bind looks up the widgets and wires
 * the buttons, and has to come before Start, which fills the screen or unloads the scene if the
 * widget tree is not ok. Levels, gold and the equipped index live in GameBean rather than here, so
 * updateUI and showGold can redraw from them whenever its events fire. Clicks arrive in
 * selectSkill, upgrade and click_close.
 */
#include "meta/YangChengControl.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/Wallet.h"
#include "economy/MarketControl.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("YangChengControl", &YangChengControl::ResetForTests);

engine::Handle<YangChengControl> YangChengControl::instance;

namespace {

// A non-null row also means that the id is a valid index into GameBean::skillLv; updateUI and
// upgrade both index it on that promise.
const YangchengData* skillRow(int id) {
    const auto& table = GameData::instance().yangchengData;
    if (id < 0 || id >= static_cast<int>(table.size()) || id >= static_cast<int>(GameBean::skillLv.size()))
        return nullptr;
    return &table[static_cast<std::size_t>(id)];
}

// A percentage as the table gives it: whole numbers without a point, others with one decimal.
std::string decimal(float v) {
    // Rounding to whole tenths first keeps float noise out of the text: 12.5 gives 125, then "12"
    // and ".5", while 7.0 gives 70 and, with no remainder, just "7".
    const long tenths = std::lround(v * 10.0f);
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10 != 0) s += "." + std::to_string(std::labs(tenths % 10));
    return s;
}

}  // namespace

void YangChengControl::ResetForTests() { instance = nullptr; }

engine::Prefab YangChengControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<YangChengControl>("YangChengControl", kFile, parent)->gameObject();
    };
}

void YangChengControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    p_mask = ui.RequireObject("p_mask");
    anim_panel = ui.Require<engine::Animation>("p_yangcheng");
    t_gold = ui.Require<engine::Text>("t_gold");
    for (int i = 0; i < kSkills; ++i) {
        // Skill 1 binds paths such as "card_1/t_lv", so the layout needs kSkills cards numbered
        // from 0.
        const std::string card = "card_" + std::to_string(i) + "/";
        const auto at = static_cast<std::size_t>(i);
        obj_select[at] = ui.RequireObject(card + "obj_select");
        b_select[at] = ui.RequireObject(card + "b_select");
        b_upgrade[at] = ui.RequireObject(card + "b_upgrade");
        i_max[at] = ui.RequireObject(card + "i_max");
        eff_upgradeList[at] = ui.RequireObject(card + "eff_upgrade");
        t_lv[at] = ui.Require<engine::Text>(card + "t_lv");
        t_infor[at] = ui.Require<engine::Text>(card + "t_infor");
        t_price[at] = ui.Require<engine::Text>(card + "b_upgrade/t_price");
        ui.Require<engine::Button>(card + "b_select")->onClick.Add([this, i] {
            Sound(SoundName::ui_click);
            selectSkill(i);
        });
        // No click sound here, unlike the select button: upgrade picks the sound itself, depending
        // on how the purchase ends.
        ui.Require<engine::Button>(card + "b_upgrade")->onClick.Add([this, i] { upgrade(i); });
    }
    ui.Require<engine::Button>("b_close")->onClick.Add([this] { click_close(); });
}

void YangChengControl::Awake() {
    instance = this;
    // The events belong to GameBean and can outlast this screen, so the callbacks hold a Handle
    // and test it before use.
    engine::Handle<YangChengControl> self(this);
    updateHUD_ = GameBean::updateHUD.Add([self] {
        if (self) self->showGold();
    });
    updateText_ = GameBean::updateText.Add([self] {
        if (self) self->updateUI();  // the descriptions carry numbers the keys alone do not
    });
}

void YangChengControl::OnDestroy() {
    GameBean::updateHUD.Remove(updateHUD_);
    GameBean::updateText.Remove(updateText_);
    // Another screen's Awake may have taken over the static handle, so it is cleared only while it
    // still points here.
    if (instance.rawUnchecked() == this) instance = nullptr;
}

void YangChengControl::Start() {
    if (!ui.ok()) {
        // Nothing to show or close (the error is logged): go at once rather than sit unseen over the lobby.
        LoadScene::unLoadSceneAsync(SceneName::YangCheng);
        return;
    }
    engine::Handle<YangChengControl> self(this);
    FrameworkInit::AddCloseFunc(p_mask.get(), [self] {
        if (self) self->click_close();
    });
    for (auto& eff : eff_upgradeList) eff->SetActive(false);
    updateUI();
    // Going through selectSkill sets the card marks; it also writes the same choice back to
    // storage.
    selectSkill(GameBean::skill_select_index);
    showGold();
    anim_panel->Play("UI Show");
}

void YangChengControl::showGold() {
    if (t_gold) t_gold->text = std::to_string(GameBean::playerGolds);
}

void YangChengControl::updateUI() {
    if (!ui.ok()) return;
    for (int i = 0; i < kSkills; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const YangchengData* row = skillRow(i);
        // Without a table row the card shows level 0, an empty price and an effect of 0, and
        // counts as maxed so that no upgrade is offered.
        const int lv = row ? GameBean::skillLv[at] : 0;
        const int top = GameBean::highestSkillLevel(i);
        const bool isMax = !row || lv >= top;
        const auto l = static_cast<std::size_t>(lv);
        t_lv[at]->text = "Lv." + std::to_string(lv);
        // The level is the index: at level 2 the card shows price[2], the cost of leaving that
        // level, and additionPer[2], the effect it has now. The size tests cover lists that end
        // before the level.
        t_price[at]->text = row && l < row->price.size() ? std::to_string(row->price[l]) : "";
        const float per = row && l < row->additionPer.size() ? row->additionPer[l] : 0.0f;
        // Text keys count from 1, so skill 0 reads "key_yc_infor_1"; the number takes the place of
        // "~".
        t_infor[at]->text =
            MyTools::ReplaceAll(LanguageMananger::getText("key_yc_infor_" + std::to_string(i + 1)), "~", decimal(per));
        b_upgrade[at]->SetActive(!isMax);
        i_max[at]->SetActive(isMax);
    }
}

void YangChengControl::selectSkill(int id) {
    // A bad index leaves the equipped skill and the card marks as they were. Start relies on this
    // too, as it passes on whatever index GameBean holds.
    if (id < 0 || id >= kSkills) {
        engine::Log::Error("YangCheng: no skill " + std::to_string(id) + " to equip");
        return;
    }
    GameBean::skill_select_index = id;
    for (int i = 0; i < kSkills; ++i) {
        obj_select[static_cast<std::size_t>(i)]->SetActive(i == id);
        b_select[static_cast<std::size_t>(i)]->SetActive(i != id);
    }
    GameBean::saveSkillData();
    engine::PlayerPrefs::Save();
}

// All refusals come first; then the price and the level rise go into one Wallet::Change, and only
// after Apply succeeds do the sound, the effect and the redraw follow. The gold label is not
// touched here, since showGold runs on GameBean::updateHUD.
bool YangChengControl::upgrade(int id) {
    const YangchengData* row = skillRow(id);
    if (!row) return false;
    const auto at = static_cast<std::size_t>(id);
    const int lv = GameBean::skillLv[at];
    // At the highest level there is no next level to pay for (the button is hidden; a stale click lands here).
    if (lv >= GameBean::highestSkillLevel(id)) return false;
    const int price = row->price[static_cast<std::size_t>(lv)];
    // Exactly the price is enough: with 500 gold a price of 500 is paid, while 499 leads to the
    // coin offer.
    if (GameBean::playerGolds < price) {
        Sound(SoundName::ui_click);
        MarketControl::offerCoins();
        return false;
    }
    Wallet::Change pay;
    pay.Spend(Balance::Golds, price).Also([at] {
        GameBean::skillLv[at] += 1;
        GameBean::saveSkillData();
    });
    if (!pay.Apply()) return false;
    Sound(SoundName::ui_buy);
    if (engine::GameObject* eff = eff_upgradeList[at].get()) {
        eff->SetActive(true);
        if (auto* anim = eff->GetComponent<engine::Animation>()) anim->Play("UI Show");
        // The timer fires after kEffectTime, when the effect object may already be gone, so it
        // holds a Handle instead of the raw pointer.
        engine::Handle<engine::GameObject> hold(eff);
        Invoke("eff_upgrade", kEffectTime, [hold] {
            if (hold) hold->SetActive(false);
        });
    }
    updateUI();
    return true;
}

void YangChengControl::click_close() {
    Sound(SoundName::ui_clickClose);
    engine::Animation* anim = anim_panel.get();
    if (anim) anim->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim, p_mask.get(), true, SceneName::YangCheng));
}
