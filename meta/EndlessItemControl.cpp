/*
 * Fills one entry of the endless list and keeps its selection frame in step with the shared
 * EndlessControl::endlessSelectIndex. Bind comes first: it finds the widgets and subscribes
 * refresh to EndlessControl::updateUI; setData then gives the entry its stage. A press writes the
 * index and raises the event, so the bound entries redraw their frames and the chosen one also
 * fills the screen's detail view.
 */
#include "meta/EndlessItemControl.h"

#include "data/GameData.h"
#include "data/LevelData.h"
#include "data/MyTools.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/EndlessControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"

void EndlessItemControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    t_name = ui.Require<engine::Text>("t_name");
    for (int i = 0; i < EndlessControl::kMaxStars; ++i)
        stars[static_cast<std::size_t>(i)] = ui.RequireObject("star_" + std::to_string(i) + "/on");
    obj_select = ui.RequireObject("select");
    obj_lock = ui.RequireObject("lock");
    auto* button = ui.root()->GetComponent<engine::Button>();
    if (!button) throw engine::UiBindingError("endless item: its root is not a button");
    button->onClick.Add([this] { click_item(); });
    // The event may outlast this entry, so the callback checks a handle instead of using this
    // directly.
    engine::Handle<EndlessItemControl> self(this);
    updateUI_ = EndlessControl::updateUI.Add([self] {
        if (self) self->refresh();
    });
}

void EndlessItemControl::OnDestroy() { EndlessControl::updateUI.Remove(updateUI_); }

void EndlessItemControl::setData(int index) {
    id = index;
    obj_lock->SetActive(true);
    t_name->SetKey("key_endlessName_" + std::to_string(id + 1));
    const std::vector<LevelData>& rows = GameData::instance().levelEndlessData;
    // An index without a row gives null. The pointer refers into GameData's vector and holds only
    // while that vector is not resized or refilled.
    ldData = id >= 0 && id < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(id)] : nullptr;
    if (EndlessControl::IsUnlocked(id)) obj_lock->SetActive(false);
    const int star = EndlessControl::StarsOf(id);
    // Three saved stars light objects 0, 1 and 2 and turn 3 and 4 off.
    for (int i = 0; i < EndlessControl::kMaxStars; ++i) stars[static_cast<std::size_t>(i)]->SetActive(i < star);
    refresh();
}

void EndlessItemControl::refresh() {
    if (EndlessControl::endlessSelectIndex != id) {
        obj_select->SetActive(false);
        return;
    }
    obj_select->SetActive(true);
    EndlessControl* screen = EndlessControl::instance.get();
    if (!screen || !screen->ui.ok()) return;
    screen->showView(id, !EndlessControl::IsUnlocked(id), EndlessControl::StarsOf(id));
    screen->t_stageName->SetKey("key_endlessName_" + std::to_string(id + 1));
    screen->t_unlockNeed->text = MyTools::ReplaceAll(LanguageMananger::getText("key_sceneUnlockNeed"), "~",
                                                     std::to_string(EndlessControl::RequirementOf(id)) + " ");
}

void EndlessItemControl::click_item() {
    Sound(SoundName::ui_click);
    EndlessControl::endlessSelectIndex = id;
    EndlessControl::updateUI.Invoke();
}
