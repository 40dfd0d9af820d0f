#include "meta/MenuControl.h"

#include "data/FrameworkInit.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "platform/art/UiKitArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/MusicName.h"
#include "platform/audio/SoundName.h"
#include "platform/sdk/HarloManager.h"
#include "platform/sdk/VeskPlatform.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

engine::Handle<MenuControl> MenuControl::instance;

void MenuControl::ResetForTests() { instance = nullptr; }

std::string MenuControl::InformationText() {
    std::string s = "© marblechain 版权所有 · 本游戏适合8岁以上用户\n";
    s += kHealthTitle;
    for (const char* line : kHealthLines) s += std::string("\n") + line;
    return s;
}

engine::Prefab MenuControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<MenuControl>("MenuControl", kFile, parent)->gameObject();
    };
}

void MenuControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    b_start = ui.RequireObject("b_start");
    view_start = ui.RequireObject("view_start");
    b_moreGame = ui.RequireObject("b_moreGame");
    obj_logo = ui.RequireObject("obj_logo");
    p_ageTips = ui.RequireObject("p_ageTips");
    group_legal = ui.RequireObject("group_legal");
    t_information = ui.Require<engine::Text>("t_information");
    ui.Require<engine::Animation>("box_ageTips");
    ui.Require<engine::Button>("b_start")->onClick.Add([this] { click_play(); });
    ui.Require<engine::Button>("b_moreGame")->onClick.Add([this] { click_moreGame(); });
    ui.Require<engine::Button>("b_ageTips")->onClick.Add([this] { click_ageTips(); });
    ui.Require<engine::Button>("b_closeAgeTips")->onClick.Add([this] { click_closeAgeTips(); });
    for (int id = 0; id < 4; ++id)
        ui.Require<engine::Button>("b_yinsi_" + std::to_string(id))->onClick.Add([this, id] { ShowYinSi(id); });
}

void MenuControl::Awake() {
    instance = this;
    engine::Handle<MenuControl> self(this);
    enableStart_ = FrameworkInit::action_enableStart.Add([self] {
        if (self) self->showStart();
    });
}

void MenuControl::OnDestroy() {
    FrameworkInit::action_enableStart.Remove(enableStart_);
    if (instance.rawUnchecked() == this) instance = nullptr;
}

void MenuControl::Start() {
    if (!ui.ok()) return;
    channel = VeskPlatform::GetChannel();
    if (MusicControl* music = MusicControl::Instance()) music->playMusic(MusicName::bg_lobby);
    const bool ready = FrameworkInit::instance && FrameworkInit::instance->isInitialize;
    b_start->SetActive(ready);
    view_start->SetActive(ready);
    b_moreGame->SetActive(channel == "oppo");
    obj_logo->SetActive(channel.find("serving") == std::string::npos);
    // The legal pages are the publisher's; the desktop has none to show.
    group_legal->SetActive(HarloManager::isPhonePlatform());
    p_ageTips->SetActive(false);
    t_information->text = InformationText();
    PanelStage::Register("agetips", this, [this] { click_ageTips(); });
}

void MenuControl::showStart() {
    if (b_start) b_start->SetActive(true);
    if (view_start) view_start->SetActive(true);
}

void MenuControl::click_play() {
    HarloManager::ShowPrivacyPolicy();
    Sound(SoundName::ui_click);
    HarloManager::OnNewPlayerEvent(1);
    if (engine::PlayerPrefs::GetInt("CG", 0) == 0 && FrameworkInit::GetRemoteConfig("show_worldview_enabled") == "1" &&
        engine::SceneManager::Exists(ToString(SceneName::CG))) {
        engine::PlayerPrefs::SetInt("CG", 1);
        engine::PlayerPrefs::Save();
        LoadScene::loadNewScene(SceneName::CG);
        return;
    }
    LoadScene::loadLobby();
}

void MenuControl::click_moreGame() {
    Sound(SoundName::ui_click);
    VeskPlatform::ShowMoreGame();
}

void MenuControl::ShowYinSi(int id) {
    switch (id) {
        case 0:
            HarloManager::ShowUserProtocolDetail();
            break;
        case 1:
            HarloManager::ShowPrivacyPolicyDetail();
            break;
        case 2:
            HarloManager::ShowChildUserProtocolDetail();
            break;
        case 3:
            HarloManager::ShowChildPrivacyPolicyDetail();
            break;
        default:
            engine::Log::Warning("MenuControl: no legal page " + std::to_string(id));
            break;
    }
}

void MenuControl::click_ageTips() {
    if (!p_ageTips || p_ageTips->activeSelf()) return;
    Sound(SoundName::ui_click);
    p_ageTips->SetActive(true);
    if (auto* anim = ui.Find<engine::Animation>("box_ageTips")) anim->Play("UI Show");
    engine::Handle<MenuControl> self(this);
    FrameworkInit::AddCloseFunc(p_ageTips.get(), [self] {
        if (self) self->click_closeAgeTips();
    });
}

void MenuControl::click_closeAgeTips() {
    if (!p_ageTips || !p_ageTips->activeSelf()) return;
    Sound(SoundName::ui_clickClose);
    auto* anim = ui.Find<engine::Animation>("box_ageTips");
    if (anim) anim->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim, p_ageTips.get(), false, SceneName::Menu));
}
