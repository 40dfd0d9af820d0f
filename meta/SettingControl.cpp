/*
 * Runs the settings screen: switches for music, sound, language and symbols, with language, about
 * and cloud panels opened over it. Bind fills the widget handles and wires the buttons, Awake
 * copies the saved values into the toggles, and Start attaches the toggle handlers; this order
 * keeps the initial values from acting as the player's input. The switch handlers write to
 * GameBean and store the choice. The panels share openPanel and closePanel, which register a
 * closer with FrameworkInit and leave the closing to a MyTools::CloseView coroutine.
 */
#include "meta/SettingControl.h"

#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GooglePlaySaveControl.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLoader.h"
#include "platform/art/UiKitArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/MusicName.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("SettingControl", &SettingControl::ResetForTests);

engine::Handle<SettingControl> SettingControl::instance;

namespace {

// The position in this table is the language number kept in GameBean::gameLanguage: 1 is
// toggle_english and "English". kLanguageNames and languageHandles must keep the same order, or a
// toggle would switch to a language other than its label says.
constexpr const char* kLanguageToggles[SettingControl::kLanguages] = {
    "toggle_chinese", "toggle_english", "toggle_zhtw",       "toggle_french", "toggle_german",
    "toggle_spanish", "toggle_turkish", "toggle_portuguese", "toggle_eyu"};
// Each language under its own name, as its speakers look for it.
constexpr const char* kLanguageNames[SettingControl::kLanguages] = {
    "简体中文", "English", "繁體中文", "Français", "Deutsch", "Español", "Türkçe", "Português", "Русский"};
constexpr float kSmallButtonStep = 190;

}  // namespace

void SettingControl::ResetForTests() { instance = nullptr; }

// The channel goes in brackets straight after the version: "1.2" with channel "abc" ends in
// "1.2(abc)", and an empty channel adds no brackets.
std::string SettingControl::VersionLine(const std::string& version, const std::string& channel) {
    std::string line = LanguageMananger::getText(kVersionKey) + version;
    if (!channel.empty()) line += "(" + channel + ")";
    return line;
}

// The language table writes a break as two characters, a backslash and an n; each pair becomes one
// real newline. The search resumes one place on, just past the newline put in.
std::string SettingControl::WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// Returns a function, so no screen exists until it is called with a parent; each call makes a new
// one.
engine::Prefab SettingControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<SettingControl>("SettingControl", kFile, parent)->gameObject();
    };
}

// Gives the addresses of the handle members, not copies, so that Bind can fill them in a loop and
// languageToggle can look them up by number.
std::array<engine::Handle<engine::Toggle>*, SettingControl::kLanguages> SettingControl::languageHandles() {
    return {&toggle_chinese, &toggle_english, &toggle_zhtw,       &toggle_french, &toggle_german,
            &toggle_spanish, &toggle_turkish, &toggle_portuguese, &toggle_eyu};
}

// Null for a number outside the table. Awake and Start use the result unchecked, which relies on
// their loops staying below kLanguages and on their ui.ok() test.
engine::Toggle* SettingControl::languageToggle(int language) {
    if (language < 0 || language >= kLanguages) return nullptr;
    return languageHandles()[static_cast<std::size_t>(language)]->get();
}

void SettingControl::bindButton(const char* widget, std::function<void()> handler) {
    ui.Require<engine::Button>(widget)->onClick.Add(std::move(handler));
}

void SettingControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    using engine::Animation;
    using engine::GameObject;
    using engine::Toggle;
    p_mask = ui.RequireObject("p_mask");
    p_changeLanguage = ui.RequireObject("p_changeLanguage");
    p_about = ui.RequireObject("p_about");
    p_cloudSave = ui.RequireObject("p_cloudSave");
    view_guide = ui.RequireObject("view_guide");
    toggle_music = ui.Require<Toggle>("toggle_music");
    toggle_sound = ui.Require<Toggle>("toggle_sound");
    const auto toggles = languageHandles();
    for (int l = 0; l < kLanguages; ++l) {
        *toggles[static_cast<std::size_t>(l)] = ui.Require<Toggle>(kLanguageToggles[l]);
        ui.Require<engine::Text>(std::string(kLanguageToggles[l]) + "/label")->text = kLanguageNames[l];
    }
    toggle_semang = ui.Require<Toggle>("toggle_semang");
    t_cloudSave = ui.Require<engine::Text>("t_cloudSave");
    t_gameVersion = ui.Require<engine::Text>("t_gameVersion");
    t_version = ui.Require<engine::Text>("t_version");
    anim_setting = ui.Require<Animation>("p_setting");
    anim_cloud = ui.Require<Animation>("box_cloud");
    anim_about = ui.Require<Animation>("box_about");
    anim_language = ui.Require<Animation>("box_language");
    b_rate = ui.RequireObject("b_rate");
    b_contact = ui.RequireObject("b_contact");
    b_callTel = ui.RequireObject("b_callTel");
    b_guideOk = ui.Require<engine::Button>("b_closeGuide");
    t_languageName = ui.Require<engine::Text>("b_language/t_name");
    t_about = ui.Require<engine::Text>("t_about");
    for (std::size_t i = 0; i < obj_semangSymbols.size(); ++i)
        obj_semangSymbols[i] = ui.RequireObject("semang_sample_" + std::to_string(i) + "/symbol");

    bindButton("b_contact", [this] { click_contact(); });
    bindButton("b_rate", [this] { click_rate(); });
    bindButton("b_callTel", [this] { click_callTel(); });
    bindButton("b_language", [this] { click_language(); });
    bindButton("b_closeLanguage", [this] { click_closeLanguage(); });
    bindButton("b_about", [this] { click_about(); });
    bindButton("b_closeAbout", [this] { click_closeAbout(); });
    bindButton("b_cloudSave", [this] { click_cloudSave(); });
    bindButton("b_cloudLoad", [this] { click_cloudLoad(); });
    bindButton("b_confrimCloud", [this] { click_confrimCloud(); });
    bindButton("b_closeCloud", [this] { click_closeCloud(); });
    bindButton("b_closeGuide", [this] { click_closeGuide(); });
    bindButton("b_close", [this] { click_close(); });
}

// --- Creation ---

void SettingControl::Awake() {
    instance = this;
    engine::Handle<SettingControl> self(this);
    // The cloud answers close the panel they were asked from.
    GooglePlaySaveControl::closeCloudPanel = [self] {
        if (self && self->p_cloudSave && self->p_cloudSave->activeSelf()) self->click_closeCloud();
    };
    updateText_ = GameBean::updateText.Add([self] {
        if (self) self->showLanguageName();  // the language button and the about text
    });
    // Without a usable widget tree the handles below cannot be relied on. The instance and the
    // text listener are set before this exit, so OnDestroy can undo them either way.
    if (!ui.ok()) return;
    for (engine::GameObject* go : {p_changeLanguage.get(), p_about.get(), p_cloudSave.get()}) go->SetActive(false);
    // From the save, silently: the handlers are attached only before the first frame.
    toggle_music->SetIsOn(GameBean::isMusicOn == 1, false);
    toggle_sound->SetIsOn(GameBean::isSoundOn == 1, false);
    // Turns on the one toggle whose number matches the saved language; a saved number outside the
    // table leaves them all off.
    for (int l = 0; l < kLanguages; ++l) languageToggle(l)->SetIsOn(GameBean::gameLanguage == l, false);
    toggle_semang->SetIsOn(GameBean::isSeMangMode == 1, false);
    showSemangSymbols();
    showLanguageName();
}

void SettingControl::OnDestroy() {
    GameBean::updateText.Remove(updateText_);
    // A newer settings screen may have put itself in instance and set its own cloud callback in
    // Awake. An older one destroyed after that must leave both alone, so they are cleared only by
    // their current owner.
    if (instance.rawUnchecked() == this) {
        instance = nullptr;
        GooglePlaySaveControl::closeCloudPanel = nullptr;
    }
}

// --- Before the first frame ---

void SettingControl::Start() {
    if (!ui.ok()) {
        // Nothing to show or close (the error is logged): go at once rather than sit unseen over the lobby.
        LoadScene::unLoadSceneAsync(SceneName::Setting);
        return;
    }
    view_guide->SetActive(false);
    toggle_music->onValueChanged.Add([this](bool on) { showMusicSwitch(on); });
    toggle_sound->onValueChanged.Add([this](bool on) { showSoundSwitch(on); });
    for (int l = 0; l < kLanguages; ++l)
        languageToggle(l)->onValueChanged.Add([this, l](bool on) {
            // Changing language can turn one toggle off and another on; only the one going on
            // names the new language.
            if (on) switchLanguage(l);
        });
    toggle_semang->onValueChanged.Add([this](bool) { click_smMode(); });

    engine::Handle<SettingControl> self(this);
    FrameworkInit::AddCloseFunc(p_mask.get(), [self] {
        if (self) self->click_close();
    });

    const bool guideOn = FrameworkInit::instance && FrameworkInit::instance->isShowGuide;
    // The symbol guide opens by itself once. With guides turned off the key stays 0, so it can
    // still appear on a later visit; once shown, the key is written first, and leaving early does
    // not bring it back.
    if (engine::PlayerPrefs::GetInt("guide_semang", 0) == 0 && guideOn) {
        engine::PlayerPrefs::SetInt("guide_semang", 1);
        view_guide->SetActive(true);
        // The guide's button stays dead until kGuideButtonDelay has passed, so a quick tap cannot
        // dismiss the guide unread.
        b_guideOk->interactable = false;
        Invoke("canBeClick", kGuideButtonDelay, [self] {
            if (self) self->canBeClick();
        });
    }

    t_gameVersion->text = "v" + FrameworkInit::gameVersion;
    anim_setting->Play("UI Show");
    // One version number on screen: the long line adds only the build's channel, so it shows when there is one.
    const std::string channel = VeskPlatform::GetChannel();
    t_version->text = VersionLine(FrameworkInit::gameVersion, channel);
    t_version->gameObject()->SetActive(!channel.empty());
    // Off the phone the store page, contact and user centre calls do nothing, so their buttons are not offered.
    b_rate->SetActive(VeskPlatform::getSwichState("showMarket") && VeskPlatform::isPhonePlatform());
    b_contact->SetActive(VeskPlatform::isPhonePlatform());
    b_callTel->SetActive(VeskPlatform::isPublisherBuild());
    // Must follow the three SetActive calls above, because the row is laid out from the buttons
    // that are active at this moment.
    centreSmallButtons();

    PanelStage::Register("language", this, [this] { click_language(); });
    PanelStage::Register("about", this, [this] { click_about(); });
    PanelStage::Register("cloud", this, [this] { click_cloudSave(); });
    PanelStage::Register("cloudload", this, [this] { click_cloudLoad(); });
    // Opened this way, the guide has no timer running, so its button is enabled at once; otherwise
    // it could stay dead.
    PanelStage::Register("guide", this, [this] {
        view_guide->SetActive(true);
        canBeClick();
    });
}

void SettingControl::centreSmallButtons() {
    // The row of small buttons closes up around the ones this build offers.
    std::vector<engine::RectTransform*> shown;
    // This order is the order from left to right on screen. A name the layout lacks, or a hidden
    // button, takes no place.
    for (const char* name : {"b_about", "b_contact", "b_rate", "b_callTel"})
        if (engine::GameObject* go = ui.FindObject(name); go && go->activeSelf())
            if (auto* rt = go->GetComponent<engine::RectTransform>()) shown.push_back(rt);
    // Centres the row on x = 0: three buttons give a first place of -190 * 2 / 2 = -190, so they
    // sit at -190, 0 and 190; two sit at -95 and 95. With no button shown the loop does not run
    // and this value goes unused.
    const float first = -kSmallButtonStep * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->anchoredPosition.x = first + kSmallButtonStep * static_cast<float>(i);
}

void SettingControl::canBeClick() {
    if (b_guideOk) b_guideOk->interactable = true;
}

// --- Switches ---

void SettingControl::showMusicSwitch(bool isOn) {
    Sound(SoundName::ui_click);
    // Without a MusicControl the choice is still kept and saved; only the playing is left out.
    // Turning music on starts the lobby track, whatever was playing before it was turned off.
    MusicControl* music = MusicControl::Instance();
    if (isOn) {
        GameBean::isMusicOn = 1;
        if (music) music->playMusic(MusicName::bg_lobby);
    } else {
        GameBean::isMusicOn = 0;
        if (music) music->stopMusic();
    }
    GameBean::saveSound();
}

void SettingControl::showSoundSwitch(bool isOn) {
    if (isOn) {
        GameBean::isSoundOn = 1;
    } else {
        Sound(SoundName::ui_click);  // the last click heard, while sound is still on
        GameBean::isSoundOn = 0;
    }
    GameBean::saveSound();
}

void SettingControl::switchLanguage(int language) {
    // Choosing the current language again does nothing: no click, no write and no redraw of the
    // texts.
    if (language == GameBean::gameLanguage) return;
    if (language < 0 || language >= kLanguages) {
        engine::Log::Error("SettingControl: no language " + std::to_string(language));
        return;
    }
    Sound(SoundName::ui_click);
    GameBean::gameLanguage = language;
    engine::PlayerPrefs::SetInt("gameLanguage", language);
    // Comes after gameLanguage is set, so that texts redrawn from here, such as those in
    // showLanguageName, are looked up in the new language.
    GameBean::FuncUpdateTEXT();
}

// Reads the state from the toggle itself, as its listener in Start drops the value it is given; a
// missing toggle counts as off. The sample symbols are then redrawn from the new mode.
void SettingControl::click_smMode() {
    GameBean::isSeMangMode = toggle_semang && toggle_semang->isOn() ? 1 : 0;
    GameBean::saveBallSaMode();
    showSemangSymbols();
}

void SettingControl::showSemangSymbols() {
    for (auto& symbol : obj_semangSymbols)
        if (symbol) symbol->SetActive(GameBean::isSeMangMode == 1);
}

// Called from Awake and on each updateText event. A language number outside the table leaves the
// old name on the button, while the about text is still refreshed.
void SettingControl::showLanguageName() {
    const int l = GameBean::gameLanguage;
    if (t_languageName && l >= 0 && l < kLanguages) t_languageName->text = kLanguageNames[l];
    // The about text has line breaks, which a keyed text would show as they are written.
    if (t_about) t_about->text = WithLineBreaks(LanguageMananger::getText("key_setting_aboutText"));
}

// --- Panels ---

void SettingControl::openPanel(engine::GameObject* panel, engine::Animation* anim, std::function<void()> close) {
    if (!panel) return;
    panel->SetActive(true);
    // FrameworkInit receives the closer, so callers capture a Handle instead of this; a closer run
    // after the screen is gone then does nothing.
    FrameworkInit::AddCloseFunc(panel, std::move(close));
    if (anim) anim->Play("UI Show");
}

void SettingControl::closePanel(engine::GameObject* panel, engine::Animation* anim) {
    // A panel already hidden is ignored, so closing it again neither plays the sound nor starts
    // another coroutine.
    if (!panel || !panel->activeSelf()) return;
    Sound(SoundName::ui_clickClose);
    if (anim) anim->Play("UI Close");
    // The panel is not hidden here: it goes to CloseView together with its animation. The false
    // marks a panel, where click_close passes true for the whole screen.
    StartCoroutine(MyTools::CloseView(anim, panel, false, SceneName::Setting));
}

void SettingControl::click_language() {
    Sound(SoundName::ui_click);
    engine::Handle<SettingControl> self(this);
    openPanel(p_changeLanguage.get(), anim_language.get(), [self] {
        if (self) self->click_closeLanguage();
    });
}

void SettingControl::click_closeLanguage() { closePanel(p_changeLanguage.get(), anim_language.get()); }

void SettingControl::click_about() {
    Sound(SoundName::ui_click);
    engine::Handle<SettingControl> self(this);
    openPanel(p_about.get(), anim_about.get(), [self] {
        if (self) self->click_closeAbout();
    });
}

void SettingControl::click_closeAbout() { closePanel(p_about.get(), anim_about.get()); }

void SettingControl::click_cloudSave() {
    Sound(SoundName::ui_click);
    showCloudTips(true);
}

void SettingControl::click_cloudLoad() {
    Sound(SoundName::ui_click);
    showCloudTips(false);
}

void SettingControl::showCloudTips(bool isSave) {
    engine::Handle<SettingControl> self(this);
    // One panel asks both cloud questions. This flag records which was asked last, and
    // click_confrimCloud reads it to choose between saving and loading.
    isCloudSave = isSave;
    if (t_cloudSave)
        t_cloudSave->text =
            WithLineBreaks(LanguageMananger::getText(isSave ? "key_cloudSaveInfor" : "key_cloudLoadInfor"));
    openPanel(p_cloudSave.get(), anim_cloud.get(), [self] {
        if (self) self->click_closeCloud();
    });
}

void SettingControl::click_confrimCloud() {
    Sound(SoundName::ui_click);
    if (!VeskPlatform::isPhonePlatform()) {
        // No cloud here: say so in the panel rather than leave the button silent.
        if (t_cloudSave) t_cloudSave->text = WithLineBreaks(LanguageMananger::getText("key_setting_cloudNone"));
        engine::Log::Info("SettingControl: no cloud save off the phone");
        return;
    }
    // Neither loading nor saving closes the panel here; that is left to the closeCloudPanel
    // callback set in Awake, or to the player.
    if (!isCloudSave) {
        VeskPlatform::cloudLoad();
        return;
    }
    // Set before the save starts, so that an answer arriving during the call already finds it.
    GooglePlaySaveControl::IsAutoSuccessTips = true;
    VeskPlatform::cloudSave(GooglePlaySaveControl::getLocalSaveValue(), true);
}

void SettingControl::click_closeCloud() { closePanel(p_cloudSave.get(), anim_cloud.get()); }

// --- Other buttons ---

void SettingControl::click_contact() {
    Sound(SoundName::ui_click);
    VeskPlatform::ContactUs();
}

void SettingControl::click_rate() {
    Sound(SoundName::ui_click);
    VeskPlatform::GotoMarket(true);
}

void SettingControl::click_callTel() {
    Sound(SoundName::ui_click);
    HarloManager::ShowUserCenter();
}

// The guide disappears at once, with no closing animation or coroutine, unlike the panels.
void SettingControl::click_closeGuide() {
    Sound(SoundName::ui_click);
    if (view_guide) view_guide->SetActive(false);
}

// Reached from the close button and from the closer registered on p_mask in Start. It hands p_mask
// to CloseView, so the mask stands for the whole screen as each panel object does in closePanel.
void SettingControl::click_close() {
    Sound(SoundName::ui_clickClose);
    engine::Animation* anim = anim_setting.get();
    if (anim) anim->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim, p_mask.get(), true, SceneName::Setting));
}
