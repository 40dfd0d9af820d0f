#pragma once
// The in-level guide overlay of the game scene (ui/GuideGame.json): the first time a feature is met in a level the
// chain pauses and one page (three for the skills and the combos) explains it. Callers keep their own "shown"
// preference; ShowOnce marks it only once the overlay has really opened, so a guide that meets an open one, or a
// scene without the overlay, keeps its guide for the next meeting.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Image;
class Text;
class Animation;
}  // namespace engine

class GuideGameMananger : public engine::Component {
public:
    static constexpr const char* kFile = "ui/GuideGame.json";

    // One page of a guide: its title and text keys and the interface-kit picture that illustrates it.
    struct Page {
        const char* title;
        const char* text;
        const char* picture;
    };
    // The pages of guide id; empty for a number not in the guide table.
    static const std::vector<Page>& PagesOf(int id);
    // The guide numbers of the table, in order.
    static const std::vector<int>& Guides();

    static engine::Handle<GuideGameMananger> instance;
    static void ResetForTests();

    // A guide is open, and which.
    bool IsShowGuide = false;
    int openGuide = 0;
    // Page counter of the multi-page guides (9, 17).
    int guideId = 0;

    engine::Handle<engine::GameObject> view_guide;
    engine::Text* t_title = nullptr;
    engine::Text* t_text = nullptr;
    engine::Text* t_button = nullptr;
    engine::Image* i_page = nullptr;
    engine::Animation* clips = nullptr;

    // Binds the overlay's widgets; false (logged) leaves the manager without an overlay, so no guide opens.
    bool Bind(const engine::UiTree& ui);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens guide id: refused (false) when guides are off, one is open, there is no overlay, or id is unknown.
    bool ShowGuide(int id);
    void click_guide_buff();
    void click_time();
    void click_close();
    void click_guide_combo();
    void click_prop();
    void closeGuide();
    void closeView();

    // Asks the scene's guide manager, if there is one, for guide id; true when it opened.
    static bool Show(int id);
    // Shows guide id the first time only: while the preference is 0 the guide is asked for, and the preference
    // set to 1 (and saved) only when it opened.
    static void ShowOnce(const char* preference, int id);
    static bool Showing();

private:
    void showPage(int page);
    void turnPage();
    void clickButton();
    engine::Coroutine hideWhenClosed();
};
