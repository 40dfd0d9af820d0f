#pragma once
// The title menu ("Menu"): the first screen. Its start button waits for the start-up framework; play leads to the
// story screen once (when the remote value asks for it) or to the lobby. Also more games, the legal pages and the
// age notice, and the information text with the healthy-gaming advice.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Text;
}

class MenuControl : public engine::Component {
public:
    static engine::Handle<MenuControl> instance;
    static void ResetForTests();

    static constexpr const char* kFile = "ui/Menu.json";
    static constexpr int kIdleMarbles = 10;
    // The language table's keys of the information text: the copyright notice, the advice's title and its lines.
    static constexpr const char* kCopyrightKey = "key_menu_copyright";
    static constexpr const char* kHealthTitle = "key_health_title";
    static constexpr const char* kHealthLines[4] = {"key_health_line1", "key_health_line2", "key_health_line3",
                                                    "key_health_line4"};
    // The information text in the current language: the copyright notice, then the advice.
    static std::string InformationText();

    static engine::Prefab MakePrefab();

    // --- Scene values ---
    engine::UiTree ui;
    engine::Handle<engine::GameObject> b_start, view_start, b_moreGame, obj_logo, p_ageTips;
    engine::Handle<engine::GameObject> group_legal;  // the legal page links: only a phone build has the pages
    engine::Handle<engine::Text> t_information;

    // --- Working state ---
    std::string channel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Bind(engine::UiTree tree);

    void showStart();
    void click_play();
    void click_moreGame();
    void ShowYinSi(int id);
    void click_ageTips();
    void click_closeAgeTips();

private:
    // Marbles drifting behind the title, a light sweeping over the logo, the play button breathing.
    void AddIdleMotion();

    std::uint64_t enableStart_ = 0;
};
