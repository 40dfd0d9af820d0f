/*
 * Drives the title menu: it binds the widgets, waits until the framework is ready before offering
 * the start button, and leads on to the intro scene or the lobby. Bind comes first, and Start does
 * nothing without a valid tree. Readiness arrives in two ways, as a flag that Start reads and as
 * an event that Awake subscribes to, and both end in the start widgets being switched on. The rest
 * is the legal pages, the age notice with its own open and close, and the decorative motion added
 * at the end of Start.
 */
#include "meta/MenuControl.h"

#include "data/FrameworkInit.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "meta/IdleMotion.h"
#include "platform/art/IdleArt.h"
#include "platform/art/MarblePictures.h"
#include "platform/art/UiKitArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/MusicName.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

// Enters ResetForTests with the engine's static reset, so that the handle in instance doesn't
// carry over from one test to the next.
static const engine::JoinReset joinReset("MenuControl", &MenuControl::ResetForTests);

engine::Handle<MenuControl> MenuControl::instance;

void MenuControl::ResetForTests() { instance = nullptr; }

// Puts the line breaks between the lines and none at the end. Start fills the widget once, so the
// text is in the language current at that moment.
std::string MenuControl::InformationText() {
    std::string s = LanguageMananger::getText(kCopyrightKey) + "\n" + LanguageMananger::getText(kHealthTitle);
    for (const char* line : kHealthLines) s += "\n" + LanguageMananger::getText(line);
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
    // The result is dropped on purpose: the call makes a layout without this animation fail at
    // binding, while the click methods merely look it up and go on without it.
    ui.Require<engine::Animation>("box_ageTips");
    ui.Require<engine::Button>("b_start")->onClick.Add([this] { click_play(); });
    ui.Require<engine::Button>("b_moreGame")->onClick.Add([this] { click_moreGame(); });
    ui.Require<engine::Button>("b_ageTips")->onClick.Add([this] { click_ageTips(); });
    ui.Require<engine::Button>("b_closeAgeTips")->onClick.Add([this] { click_closeAgeTips(); });
    // Buttons b_yinsi_0 to b_yinsi_3 pass their number to ShowYinSi. The id is captured by value,
    // as the loop variable is gone when the click comes.
    for (int id = 0; id < 4; ++id)
        ui.Require<engine::Button>("b_yinsi_" + std::to_string(id))->onClick.Add([this, id] { ShowYinSi(id); });
}

void MenuControl::Awake() {
    instance = this;
    engine::Handle<MenuControl> self(this);
    // Subscribed in Awake, ahead of Start, so that a framework that becomes ready between the two
    // isn't missed.
    enableStart_ = FrameworkInit::action_enableStart.Add([self] {
        if (self) self->showStart();
    });
}

void MenuControl::OnDestroy() {
    FrameworkInit::action_enableStart.Remove(enableStart_);
    // Cleared only if it still points to this menu; a newer one may already have put itself there
    // in its Awake.
    if (instance.rawUnchecked() == this) instance = nullptr;
}

void MenuControl::Start() {
    if (!ui.ok()) return;
    channel = VeskPlatform::GetChannel();
    if (MusicControl* music = MusicControl::Instance()) music->playMusic(MusicName::bg_lobby);
    // If the framework was ready before this menu existed, its event has passed and only this flag
    // tells. A missing FrameworkInit counts as not ready.
    const bool ready = FrameworkInit::instance && FrameworkInit::instance->isInitialize;
    b_start->SetActive(ready);
    view_start->SetActive(ready);
    b_moreGame->SetActive(channel == "oppo");
    // The logo goes if "serving" appears anywhere in the channel's name, whereas the button above
    // needs an exact match.
    obj_logo->SetActive(channel.find("serving") == std::string::npos);
    // The legal pages are the publisher's; the desktop has none to show.
    group_legal->SetActive(HarloManager::isPhonePlatform());
    p_ageTips->SetActive(false);
    t_information->text = InformationText();
    PanelStage::Register("agetips", this, [this] { click_ageTips(); });
    AddIdleMotion();
}

// Adds the drifting marbles, the light over the title and the breathing start button. Each call
// would add a whole new set, so Start calls it once. It draws from VisualRandom, like the loading
// screen's tip, and not from the Random that decides the chest's reward.
void MenuControl::AddIdleMotion() {
    auto* motion = IdleMotion::AddTo(gameObject());
    engine::GameObject* root = ui.root();
    const engine::Vec2 size = IdleMotion::SizeOf(root);
    using engine::VisualRandom;
    for (int i = 0; i < kIdleMarbles; ++i) {
        const float px = VisualRandom::Range(30.0f, 66.0f);
        // Positions count from the centre: a root 1000 wide gives x from -500 to 500.
        const engine::Vec2 at{VisualRandom::Range(-size.x / 2, size.x / 2),
                              VisualRandom::Range(-size.y / 2, size.y / 2)};
        const std::string sprite = "ui_marble_" + std::to_string(VisualRandom::Range(0, MarblePictures::kColors));
        // Over the backdrop, under the title and the buttons.
        engine::Image* image =
            IdleMotion::Picture(root, "idle marble " + std::to_string(i), sprite, {px, px}, at, 1 + i);
        image->color.a = 0.85f;
        IdleMotion::Motion m;
        // Nearer (bigger) marbles drift faster.
        m.drift = {VisualRandom::Range(-1.0f, 1.0f) * px * 0.3f, px * VisualRandom::Range(0.2f, 0.45f)};
        // The area is 140 larger than the root in each direction, over twice the largest marble's
        // 66, which leaves room for a marble to drift out of view before it comes back on the
        // other side.
        m.wrap = {size.x + 140, size.y + 140};
        m.bob = {VisualRandom::Range(3.0f, 8.0f), VisualRandom::Range(5.0f, 12.0f)};
        m.bobPeriod = VisualRandom::Range(2.4f, 4.2f);
        m.sway = 12;
        motion->Add(image->gameObject(), m);
    }
    // The light sweeps across the title inside its own box.
    if (auto* title = ui.Find<engine::RectTransform>("t_name")) {
        // The mask copies the title's rectangle but hangs under obj_logo, so it is hidden along
        // with the logo. Copied anchors cover the title only as long as the title's own parent has
        // the same rectangle as obj_logo.
        auto* mask = engine::RectTransform::Create("idle sweep mask", obj_logo.get());
        mask->anchorMin = title->anchorMin;
        mask->anchorMax = title->anchorMax;
        mask->pivot = title->pivot;
        mask->anchoredPosition = title->anchoredPosition;
        mask->sizeDelta = title->sizeDelta;
        mask->gameObject()->AddComponent<engine::RectMask2D>();
        engine::Image* band = IdleMotion::Picture(mask->gameObject(), "idle sweep", IdleArt::kSweep,
                                                  {IdleArt::kSweepWidth, title->sizeDelta.y}, {0, 0});
        band->color.a = 0.55f;
        IdleMotion::Motion m;
        // Half the title plus a whole band width: at either end of its sweep the band's nearer
        // edge is still half a band outside the mask, so the light neither pops in nor stops in
        // view.
        const float reach = title->sizeDelta.x / 2 + IdleArt::kSweepWidth;
        m.sweepFrom = -reach;
        m.sweepTo = reach;
        m.sweepSeconds = 1.0f;
        m.sweepPeriod = 3.2f;
        m.phase = 0.7f;  // the first light crosses the title about 2.5 s after the menu opens
        motion->Add(band->gameObject(), m);
    }
    IdleMotion::Motion breathe;
    breathe.breathe = 0.045f;
    breathe.breathePeriod = 1.6f;
    breathe.phase = 0;
    motion->Add(b_start.get(), breathe);
}

// The event can come to a menu whose binding failed, hence the checks.
void MenuControl::showStart() {
    if (b_start) b_start->SetActive(true);
    if (view_start) view_start->SetActive(true);
}

void MenuControl::click_play() {
    HarloManager::ShowPrivacyPolicy();
    Sound(SoundName::ui_click);
    HarloManager::OnNewPlayerEvent(1);
    // The intro plays once, and only if the remote switch is "1" and its scene is registered. When
    // one of these fails the mark stays unset, so a later start can still show it.
    if (engine::PlayerPrefs::GetInt("CG", 0) == 0 && FrameworkInit::GetRemoteConfig("show_worldview_enabled") == "1" &&
        engine::SceneManager::Exists(ToString(SceneName::CG))) {
        // Marked and saved before the scene loads, so that quitting during the intro doesn't bring
        // it back at the next start.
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
        // The four buttons never get here; another caller's wrong id is logged and opens nothing.
        default:
            engine::Log::Warning("MenuControl: no legal page " + std::to_string(id));
            break;
    }
}

void MenuControl::click_ageTips() {
    // Already open: a second pass would replay the clip and register another close function.
    if (!p_ageTips || p_ageTips->activeSelf()) return;
    Sound(SoundName::ui_click);
    p_ageTips->SetActive(true);
    if (auto* anim = ui.Find<engine::Animation>("box_ageTips")) anim->Play("UI Show");
    engine::Handle<MenuControl> self(this);
    // Closing by way of FrameworkInit runs the same method as the close button, with its sound and
    // animation.
    FrameworkInit::AddCloseFunc(p_ageTips.get(), [self] {
        if (self) self->click_closeAgeTips();
    });
}

void MenuControl::click_closeAgeTips() {
    // Both the button and the registered close function lead here, so a call after the panel has
    // gone has to be harmless.
    if (!p_ageTips || !p_ageTips->activeSelf()) return;
    Sound(SoundName::ui_clickClose);
    auto* anim = ui.Find<engine::Animation>("box_ageTips");
    if (anim) anim->Play("UI Close");
    // The panel is handed to CloseView together with the animation; switching it off here would
    // cut the closing clip short.
    StartCoroutine(MyTools::CloseView(anim, p_ageTips.get(), false, SceneName::Menu));
}
