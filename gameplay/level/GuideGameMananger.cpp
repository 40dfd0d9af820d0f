/*
 * Opens one guide at a time over the level and holds the chain while it is read. ShowOnce and Show
 * reach the scene's manager through instance, and ShowGuide decides whether the guide opens and
 * draws its first page. The page button then goes through clickButton, which turns the page or
 * ends the guide in closeGuide. IsShowGuide, openGuide and guideId carry the state between these
 * steps. Bind has to succeed before any guide can open, because ShowGuide refuses while view_guide
 * is empty.
 */
#include "gameplay/level/GuideGameMananger.h"

#include <map>
#include <string>

#include "data/FrameworkInit.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Sprites.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/ui/PanelStage.h"

static const engine::JoinReset joinReset("GuideGameMananger", &GuideGameMananger::ResetForTests);

engine::Handle<GuideGameMananger> GuideGameMananger::instance;

namespace {

using Page = GuideGameMananger::Page;

// The guide table: number → pages. The bonus guides show the token's icon, the coverings their art.
const std::map<int, std::vector<Page>>& Table() {
    // Built on the first call and constant from then on, so references to its page lists stay
    // valid for the rest of the run. A new multi-page entry also needs its own case in
    // clickButton, since the default case closes the guide at the first click.
    static const std::map<int, std::vector<Page>> table = {
        {3, {{"guide_title_3", "guide_text_3", "bonus_0"}}},
        {4, {{"guide_title_4", "guide_text_4", "bonus_1"}}},
        {5, {{"guide_title_5", "guide_text_5", "bonus_2"}}},
        {6, {{"guide_title_6", "guide_text_6", "bonus_firefly"}}},
        {7, {{"guide_title_7", "guide_text_7", "bonus_5"}}},
        {8, {{"guide_title_8", "guide_text_8", "cover_ice_1"}}},
        {9,
         {{"guide_title_9", "guide_text_9_0", "icon_prop_3"},
          {"guide_title_9", "guide_text_9_1", "icon_prop_4"},
          {"guide_title_9", "guide_text_9_2", "icon_prop_5"}}},
        {12, {{"guide_title_12", "guide_text_12", "cover_cirrus_1"}}},
        {13, {{"guide_title_13", "guide_text_13", "icon_energy"}}},
        {14, {{"guide_title_14", "guide_text_14", "mode_scarab"}}},
        {15, {{"guide_title_15", "guide_text_15", "kiss_bug_daiji_0"}}},
        {16, {{"guide_title_16", "guide_text_16", "mode_clock"}}},
        {17,
         {{"guide_title_17", "guide_text_17_0", "combo_digit_2"},
          {"guide_title_17", "guide_text_17_1", "combo_digit_3"},
          {"guide_title_17", "guide_text_17_2", "combo_digit_4"}}},
        {18, {{"guide_title_18", "guide_text_18", "icon_coin"}}},
        {19, {{"guide_title_19", "guide_text_19", "bonus_4"}}},
    };
    return table;
}

// Without a FrameworkInit instance guides count as off.
bool GuidesOn() { return FrameworkInit::instance && FrameworkInit::instance->isShowGuide; }

}  // namespace

const std::vector<Page>& GuideGameMananger::PagesOf(int id) {
    // The function returns a reference, so an unknown number needs an empty list that outlives the
    // call.
    static const std::vector<Page> none;
    auto it = Table().find(id);
    return it == Table().end() ? none : it->second;
}

const std::vector<int>& GuideGameMananger::Guides() {
    // std::map iterates by key, so the numbers come out ascending: 3 to 9, then 12 to 19.
    static const std::vector<int> ids = [] {
        std::vector<int> v;
        for (const auto& [id, pages] : Table()) v.push_back(id);
        return v;
    }();
    return ids;
}

void GuideGameMananger::ResetForTests() { instance = nullptr; }

// The click listener is added last, after every widget was found, so a failed lookup leaves no
// listener behind. The catch block then clears whatever was already bound, and the staging entries
// below are not registered.
bool GuideGameMananger::Bind(const engine::UiTree& ui) {
    try {
        view_guide = ui.RequireObject("view_guide");
        clips = ui.Require<engine::Animation>("view_guide");
        t_title = ui.Require<engine::Text>("t_guideTitle");
        t_text = ui.Require<engine::Text>("t_guideText");
        t_button = ui.Require<engine::Text>("t_guideNext");
        i_page = ui.Require<engine::Image>("i_guidePage");
        ui.Require<engine::Button>("b_guideNext")->onClick.Add([this] { clickButton(); });
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("GuideGameMananger: ") + e.what());
        view_guide = {};
        clips = nullptr;
        t_title = t_text = t_button = nullptr;
        i_page = nullptr;
        return false;
    }
    // Staging a guide by name, such as "guide_9", first switches guides on; otherwise ShowGuide
    // would refuse it whenever the setting is off. It still refuses while another guide is open.
    for (int id : Guides())
        PanelStage::Register("guide_" + std::to_string(id), this, [this, id] {
            if (FrameworkInit::instance) FrameworkInit::instance->isShowGuide = true;
            ShowGuide(id);
        });
    return true;
}

void GuideGameMananger::Awake() { instance = this; }

void GuideGameMananger::Start() { closeView(); }

void GuideGameMananger::OnDestroy() {
    // Only the registered manager clears the handle, so destroying an older one does not
    // unregister its successor.
    if (instance.get() == this) instance = nullptr;
}

bool GuideGameMananger::ShowGuide(int id) {
    // These two refusals are silent, while an unknown number or a missing overlay is logged below.
    // Callers learn of all four through the false result.
    if (!GuidesOn() || IsShowGuide) return false;
    const std::vector<Page>& pages = PagesOf(id);
    if (pages.empty()) {
        engine::Log::Error("GuideGameMananger: no guide " + std::to_string(id) + "; refused");
        return false;
    }
    if (!view_guide) {
        engine::Log::Info("GuideGameMananger: guide " + std::to_string(id) + " is due (no guide overlay here)");
        return false;
    }
    // A previous guide may still be playing its close clip here, so the view is switched off
    // before the new guide takes it over.
    closeView();
    // Set before showPage, which reads its pages through openGuide. IsShowGuide also tells a
    // hideWhenClosed still waiting from the last guide to leave the view alone.
    IsShowGuide = true;
    openGuide = id;
    guideId = 0;
    view_guide->SetActive(true);
    if (clips) clips->Play("UI Show");
    // Reached once per opened guide; closeGuide makes the matching continueBall call.
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->pauseBall();
    showPage(0);
    engine::Log::Info("GuideGameMananger: guide " + std::to_string(id) + " is due: shown");
    return true;
}

void GuideGameMananger::showPage(int page) {
    const std::vector<Page>& pages = PagesOf(openGuide);
    // Also covers a closed guide: openGuide is then 0, which has no pages, so nothing is drawn.
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    const Page& p = pages[static_cast<std::size_t>(page)];
    if (t_title) t_title->SetKey(p.title);
    if (t_text) t_text->SetKey(p.text);
    // Guide 9 has three pages, so pages 0 and 1 get "guide_next" and page 2 gets "guide_ok". A
    // one-page guide gets "guide_ok" at once.
    if (t_button) t_button->SetKey(page + 1 < static_cast<int>(pages.size()) ? "guide_next" : "guide_ok");
    if (i_page) {
        // With no such picture the image keeps the sprite it had, and the guide stays usable.
        if (engine::Sprites::Has(p.picture))
            i_page->sprite = engine::Sprites::Get(p.picture);
        else
            engine::Log::Warning(std::string("GuideGameMananger: no picture ") + p.picture);
    }
}

void GuideGameMananger::clickButton() {
    // Guides 9 and 17 are the ones that turn pages; the others close on the first click. The
    // default case takes 3 to 7, 18 and 19.
    switch (openGuide) {
        case 9:
            return click_prop();
        case 17:
            return click_guide_combo();
        case 16:
            return click_time();
        case 8:
        case 12:
        case 13:
        case 14:
        case 15:
            return click_close();
        default:
            return click_guide_buff();
    }
}

void GuideGameMananger::turnPage() {
    if (!IsShowGuide) return;
    Sound(SoundName::ui_click);
    const int pages = static_cast<int>(PagesOf(openGuide).size());
    // With three pages the clicks move guideId from 0 to 1 to 2, and the third click sets it to 3
    // and closes. After closing it therefore equals the page count, until ShowGuide sets it back
    // to 0.
    if (guideId + 1 >= pages) {
        guideId += 1;
        closeGuide();
        return;
    }
    guideId += 1;
    showPage(guideId);
}

void GuideGameMananger::click_guide_combo() { turnPage(); }

void GuideGameMananger::click_prop() { turnPage(); }

void GuideGameMananger::click_guide_buff() { click_close(); }

void GuideGameMananger::click_time() { click_close(); }

void GuideGameMananger::click_close() {
    // A click that arrives while the close clip is still playing ends here, without a second sound
    // or a second close.
    if (!IsShowGuide) return;
    Sound(SoundName::ui_click);
    closeGuide();
}

void GuideGameMananger::closeGuide() {
    if (!IsShowGuide) return;
    // Cleared before the clip starts, so Showing() turns false at once and another guide may open
    // while this one is still fading out.
    IsShowGuide = false;
    openGuide = 0;
    if (clips && view_guide && view_guide->activeSelf()) {
        clips->Play("UI Close");
        StartCoroutine(hideWhenClosed());
    } else {
        // With no clip to wait for, or with the view already inactive, it is hidden directly.
        closeView();
    }
    // Does not wait for the close clip. The guard at the top keeps this to one call per opened
    // guide, even if closeGuide is called twice.
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->continueBall();
}

engine::Coroutine GuideGameMananger::hideWhenClosed() {
    while (clips && clips->isPlaying()) co_await engine::WaitForEndOfFrame{};
    // A guide opened during the wait owns the view now, and hiding it here would leave that guide
    // open but invisible.
    if (!IsShowGuide) closeView();
}

void GuideGameMananger::closeView() {
    if (engine::GameObject* v = view_guide.get()) v->SetActive(false);
}

bool GuideGameMananger::Show(int id) {
    if (GuideGameMananger* g = instance.get()) return g->ShowGuide(id);
    engine::Log::Info("GuideGameMananger: guide " + std::to_string(id) + " is due (no guide overlay here)");
    return false;
}

void GuideGameMananger::ShowOnce(const char* preference, int id) {
    // Any value other than 0 counts as shown, and such a guide is not even asked for, so nothing
    // is logged for it.
    if (engine::PlayerPrefs::GetInt(preference) != 0) return;
    if (!Show(id)) return;
    engine::PlayerPrefs::SetInt(preference, 1);
    engine::PlayerPrefs::Save();
}

bool GuideGameMananger::Showing() { return instance && instance->IsShowGuide; }
