#pragma once
// The settings screen ("Setting"), added over the lobby: music and sound switches, the nine interface languages,
// the colour-blind marble mode, cloud upload and restore, contact, rating, the user centre, an about panel, and the
// version lines. Every choice is a field of the save state, stored as soon as it changes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Button;
class Text;
class Toggle;
}  // namespace engine

class SettingControl : public engine::Component {
public:
    static engine::Handle<SettingControl> instance;
    static void ResetForTests();

    static constexpr const char* kFile = "ui/Setting.json";
    static constexpr int kLanguages = 9;
    static constexpr float kGuideButtonDelay = 1.0f;  // the hint's button waits, so a hurried tap cannot skip it
    // The long version line's words.
    static constexpr const char* kVersionKey = "key_setting_version";
    // The long version line: the words, the version and the build's channel in parentheses when it has one.
    static std::string VersionLine(const std::string& version, const std::string& channel);

    // The object "SettingControl" with its widget tree bound.
    static engine::Prefab MakePrefab();

    // --- Scene values ---
    engine::UiTree ui;
    engine::Handle<engine::GameObject> p_mask;
    engine::Handle<engine::GameObject> p_changeLanguage, p_about, p_cloudSave;
    engine::Handle<engine::GameObject> view_guide;
    engine::Handle<engine::Toggle> toggle_music, toggle_sound;
    engine::Handle<engine::Toggle> toggle_chinese, toggle_english, toggle_zhtw, toggle_french, toggle_german,
        toggle_spanish, toggle_turkish, toggle_portuguese, toggle_eyu;
    engine::Handle<engine::Toggle> toggle_semang;
    engine::Handle<engine::Text> t_cloudSave;
    engine::Handle<engine::Text> t_gameVersion, t_version;
    engine::Handle<engine::Animation> anim_setting, anim_cloud, anim_about, anim_language;
    engine::Handle<engine::GameObject> b_rate;
    // Buttons whose action only a phone (or only the publisher build) has; hidden where they would do nothing.
    engine::Handle<engine::GameObject> b_contact, b_callTel;
    engine::Handle<engine::Button> b_guideOk;
    // The current language's name on the screen's language button.
    engine::Handle<engine::Text> t_languageName;
    engine::Handle<engine::Text> t_about;
    // Sample marbles beside the colour-blind switch; their symbols follow the switch.
    std::array<engine::Handle<engine::GameObject>, 3> obj_semangSymbols;

    // --- Working state ---
    bool isCloudSave = false;  // what the cloud panel's confirm does: true upload, false restore

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Binds a loaded Setting.json; throws engine::UiBindingError naming a missing widget.
    void Bind(engine::UiTree tree);

    // Language toggles, 0 .. 8 in Language order.
    engine::Toggle* languageToggle(int language);

    void showMusicSwitch(bool isOn);
    void showSoundSwitch(bool isOn);
    void switchLanguage(int language);

    void click_contact();
    void click_rate();
    void click_callTel();
    void click_language();
    void click_closeLanguage();
    void click_about();
    void click_closeAbout();
    void click_cloudSave();
    void click_cloudLoad();
    void click_confrimCloud();
    void click_closeCloud();
    void click_smMode();
    void click_closeGuide();
    void click_close();
    void showCloudTips(bool isSave);
    void canBeClick();

    // Turns each two-character backslash-n of a text into a line break.
    static std::string WithLineBreaks(std::string text);

private:
    void openPanel(engine::GameObject* panel, engine::Animation* anim, std::function<void()> close);
    void closePanel(engine::GameObject* panel, engine::Animation* anim);
    void showSemangSymbols();
    void showLanguageName();
    void centreSmallButtons();
    // The language toggles' fields, in Language order.
    std::array<engine::Handle<engine::Toggle>*, kLanguages> languageHandles();
    void bindButton(const char* widget, std::function<void()> handler);
    std::uint64_t updateText_ = 0;
};
