/*
 * These tests drive the settings screen through its toggles and click methods, then check the
 * GameBean fields, the stored preferences, the texts, the sounding voices and the recorded
 * platform calls. The fixture boots the framework, lets a test arrange the save, and only then
 * loads the Setting scene on top, because the screen takes its first state from those values.
 * Open() serves the desktop cases and OpenOnPhone() the Android ones; both end in Reopen(), which
 * yields the screen. GameBean, PlayerPrefs and FrameworkInit are shared static state, so a test
 * that loops over cases closes the screen or rebuilds the fixture between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GooglePlaySaveControl.h"
#include "data/LoadScene.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MarblePrefab.h"
#include "meta/SettingControl.h"
#include "meta/SettingScene.h"
#include "platform/audio/MusicControl.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/text/LanguageMananger.h"
#include "platform/text/MyText.h"
#include "support/game/FrameworkFixture.h"

using engine::PlayerPrefs;

namespace {

// Each number is both the value kept in GameBean::gameLanguage and the index given to
// languageToggle(): turning on toggle 4 stores 4.
constexpr int kChinese = 0, kEnglish = 1, kGerman = 4;

class SettingTest : public framework_test::FrameworkFixture {
protected:
    // The base set-up runs first, then "ui_click" is registered under a clip this fixture holds,
    // which lets Clicks() recognise it among the voices.
    void SetUp() override {
        FrameworkFixture::SetUp();
        // A click of its own, so every click can be counted while it sounds.
        engine::Tone t;
        // The tone must outlast the steps between an action and its check, as Clicks() sees only
        // voices that are still listed.
        t.seconds = 0.5f;
        click_ = engine::Synth::Make("ui_click", t);
        engine::AudioClips::Register("ui_click", click_);
    }
    // The screen's static state is reset before the base fixture takes down what lies beneath it.
    void TearDown() override {
        SettingControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // The framework on the desktop with the tutorial as asked, the save as the test arranges it, then the screen
    // added on top as the lobby opens it.
    SettingControl* Open(const std::function<void()>& arrange = {}, bool guide = false) {
        // Boots only when no framework exists, so a loop may call Open() for every case and keep
        // the one from its first round.
        if (!FrameworkInit::instance) Boot([](FrameworkInit& f) { f.isUseSdk = false; });
        return OpenOver(arrange, guide);
    }
    // The screen on a phone of the given build, with the store page switch as given.
    SettingControl* OpenOnPhone(bool store, bool showMarket) {
        // Platform and scripted SDK are in place before Boot, so the framework starts up as on a
        // phone. The two answers are set before OpenOver(), since the rate button and the version
        // line depend on them when the screen is built.
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        sdk_ = &ScriptedPlatformSdk::Install();
        Boot([store](FrameworkInit& f) { f.isGoogleVersion = store; });
        sdk_->SetResult("getSwichState", showMarket);
        sdk_->SetResult("GetChannel", std::string("tapstore"));
        return OpenOver({}, false);
    }
    // English is set before arrange runs, so a test can still choose another language there. The
    // guide flag, the text resolver and the save all have to be ready before Reopen() loads the
    // scene.
    SettingControl* OpenOver(const std::function<void()>& arrange, bool guide) {
        FrameworkInit::instance->isShowGuide = guide;
        LanguageMananger::InstallTextResolver();
        GameBean::gameLanguage = kEnglish;
        if (arrange) arrange();
        return Reopen();
    }
    // Loads the screen without touching the save, so values stored by an earlier opening still
    // count. The two frames let the scene come up before its instance is read; the result is null
    // if no screen appeared.
    SettingControl* Reopen() {
        engine::SceneManager::Register("Setting", BuildSettingScene);
        LoadScene::loadSceneAdd(SceneName::Setting);
        Frames(2);
        return SettingControl::instance.get();
    }
    // The cast is unchecked: it relies on the running audio system having a SilentAudioBackend,
    // whose voices and music can be inspected.
    static engine::SilentAudioBackend& Heard() {
        return static_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get()->backend());
    }
    // Counts the voices sounding now, not the clicks since the start: two clicks at once give 2,
    // and a finished one gives 0. Clips are compared by pointer, so only the clip made in SetUp()
    // matches.
    int Clicks() const {
        int n = 0;
        for (const auto& [id, sound] : Heard().voices()) n += sound.clip == click_;
        return n;
    }
    // Closes the screen and lets it go.
    void Close() {
        SettingControl::instance->click_close();
        Seconds(1);
        ASSERT_FALSE(SettingControl::instance);
    }
    // Uses activeInHierarchy, so an object under a hidden parent counts as not shown, and so does
    // a null pointer.
    static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    // True when no written preference is still waiting to be saved; GetInt alone would also see a
    // value that is not yet committed.
    static bool Committed() { return !PlayerPrefs::store().hasUnsavedChanges(); }

    engine::AudioClipPtr click_;
    // Null until OpenOnPhone() installs the scripted SDK; the desktop tests have to leave it
    // alone.
    ScriptedPlatformSdk* sdk_ = nullptr;
};

// The cases mix on and off so that no toggle can pass by its default state. Language 8, for
// example, must light toggle 8 and leave the others off.
TEST_F(SettingTest, CreationShowsTheSaveOnTheTogglesWithoutASound) {
    struct Case {
        int music, sound, language, semang;
    } cases[] = {{1, 1, kChinese, 0}, {0, 1, kGerman, 1}, {1, 0, 8, 0}, {0, 0, kEnglish, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.language);
        SettingControl* screen = Open([&] {
            GameBean::isMusicOn = k.music;
            GameBean::isSoundOn = k.sound;
            GameBean::gameLanguage = k.language;
            GameBean::isSeMangMode = k.semang;
        });
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->toggle_music->isOn(), k.music == 1);
        EXPECT_EQ(screen->toggle_sound->isOn(), k.sound == 1);
        for (int l = 0; l < SettingControl::kLanguages; ++l)
            EXPECT_EQ(screen->languageToggle(l)->isOn(), l == k.language);
        EXPECT_EQ(screen->toggle_semang->isOn(), k.semang == 1);
        EXPECT_FALSE(Shown(screen->p_changeLanguage.get()) || Shown(screen->p_about.get()) ||
                     Shown(screen->p_cloudSave.get()));
        // Putting the saved state on the toggles must not run the path a player's tap takes, which
        // would click.
        EXPECT_EQ(Clicks(), 0);
        EXPECT_EQ(screen->t_gameVersion->text, "v" + FrameworkInit::gameVersion);
        // No channel here: the long line would only repeat the version, so it is hidden (and has no empty "()").
        EXPECT_FALSE(screen->t_version->gameObject()->activeSelf());
        // The text is still filled in while its object is hidden, and without a channel nothing
        // follows the version number.
        EXPECT_EQ(screen->t_version->text,
                  LanguageMananger::getText(SettingControl::kVersionKey) + FrameworkInit::gameVersion);
        // The next case needs a newly built screen, as the save is read on creation.
        Close();
    }
}

TEST_F(SettingTest, MusicOffStopsTheMusicAndCommitsOnStartsTheLobbyTrackAgain) {
    SettingControl* screen = Open([] { GameBean::isMusicOn = 1; });
    MusicControl::Instance()->playMusic(MusicName::bg_lobby);
    // Makes sure a track is playing first; otherwise the check for silence after switching off
    // would prove nothing.
    ASSERT_TRUE(Heard().music().clip);
    screen->toggle_music->SetIsOn(false);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(GameBean::isMusicOn, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("isMusicOn", -1), 0);
    EXPECT_TRUE(Committed());
    EXPECT_FALSE(Heard().music().clip);

    screen->toggle_music->SetIsOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt("isMusicOn", -1), 1);
    EXPECT_TRUE(Committed());
    EXPECT_EQ(Heard().music().clip, MusicControl::clipFor(MusicName::bg_lobby));
    // No frame runs between the switch and this check, so a restarted track still stands at
    // exactly 0.
    EXPECT_FLOAT_EQ(MusicControl::Instance()->c_music->time(), 0.0f);  // from its beginning
}

// The click has to start before isSoundOn becomes 0, or switching off would be silent. Switching
// on again makes no click at all.
TEST_F(SettingTest, SoundOffClicksOnceWhileStillOnAndSoundOnIsSilent) {
    SettingControl* screen = Open([] { GameBean::isSoundOn = 1; });
    screen->toggle_sound->SetIsOn(false);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(GameBean::isSoundOn, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("isSoundOn", -1), 0);
    EXPECT_TRUE(Committed());
    // Without this wait the voice from switching off would still be counted below, giving 1
    // instead of 0.
    Frames(60);  // the click has faded
    screen->toggle_sound->SetIsOn(true);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("isSoundOn", -1), 1);
}

// Covers three ways a text gets its language: a key set directly, a MyText component, and the
// title of the settings screen itself. No frame runs between the toggle and the checks, so the new
// texts must be there when SetIsOn() returns.
TEST_F(SettingTest, ALanguageChangeStoresItAndReTextsThisAndOtherScreensAtOnce) {
    SettingControl* screen = Open();
    // A text of another screen that is shown, by key and through its language component.
    auto* other = engine::GameObject::Create("OtherScreen");
    auto* keyed = other->AddComponent<engine::Text>();
    keyed->SetKey("key_levelInfor_limitedGifts");
    auto* child = engine::GameObject::Create("Title", other->transform());
    // The child stays inactive until key_language is set, so MyText already has its key when it
    // becomes active.
    child->SetActive(false);
    auto* titled = child->AddComponent<engine::Text>();
    child->AddComponent<MyText>()->key_language = "key_setting_rate";
    child->SetActive(true);
    Frames(1);
    ASSERT_EQ(keyed->text, "Sale");
    ASSERT_EQ(titled->text, "Rate us");
    auto* title = screen->ui.Require<engine::Text>("p_setting/ribbon/t_title");
    ASSERT_EQ(title->text, "Settings");

    screen->languageToggle(kGerman)->SetIsOn(true);
    EXPECT_EQ(GameBean::gameLanguage, kGerman);
    EXPECT_EQ(PlayerPrefs::GetInt("gameLanguage", -1), kGerman);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(keyed->text, "Angebot");
    EXPECT_EQ(titled->text, "Bewerten");
    EXPECT_EQ(title->text, "Einstellungen");
    EXPECT_EQ(screen->t_languageName->text, "Deutsch");
    EXPECT_FALSE(screen->languageToggle(kEnglish)->isOn());  // one language at a time
}

TEST_F(SettingTest, ChoosingTheCurrentLanguageDoesNothing) {
    SettingControl* screen = Open();
    // With the key removed, any write would bring it back, even one storing the same value.
    PlayerPrefs::DeleteKey("gameLanguage");
    int raised = 0;
    GameBean::updateText.Add([&] { ++raised; });
    screen->switchLanguage(kEnglish);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("gameLanguage"));
    EXPECT_EQ(raised, 0);
}

TEST_F(SettingTest, ColourBlindModeIsStoredAndReachesMarblesBuiltAfterIt) {
    SettingControl* screen = Open([] { GameBean::isSeMangMode = 0; });
    // Both marbles use colour 2, so the mode at the time they are built is the only difference
    // between them.
    BallControl* before = eng->Instantiate(MarblePrefab::Create({.colorIndex = 2}))->GetComponent<BallControl>();
    Frames(1);
    ASSERT_FALSE(before->spriteRenderer_sa->gameObject()->activeSelf());

    screen->toggle_semang->SetIsOn(true);
    EXPECT_EQ(GameBean::isSeMangMode, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("isSeMangMode", -1), 1);
    // The next level's marbles read the mode when they are made.
    BallControl* after = eng->Instantiate(MarblePrefab::Create({.colorIndex = 2}))->GetComponent<BallControl>();
    Frames(1);
    EXPECT_TRUE(after->spriteRenderer_sa->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(screen->obj_semangSymbols[0].get()));  // the screen's samples show it too

    screen->toggle_semang->SetIsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt("isSeMangMode", -1), 0);
}

TEST_F(SettingTest, TheColourBlindHintShowsOnceAndOnlyWithTheTutorialOn) {
    struct Case {
        int seen;
        bool guide, shown;
    } cases[] = {{0, true, true}, {0, false, false}, {1, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.seen << k.guide);
        // The "seen" mark is stored before the screen loads, because the decision to show the hint
        // falls during creation.
        SettingControl* screen = Open([&] { PlayerPrefs::SetInt("guide_semang", k.seen); }, k.guide);
        EXPECT_EQ(Shown(screen->view_guide.get()), k.shown);
        if (k.shown) {
            EXPECT_EQ(PlayerPrefs::GetInt("guide_semang", 0), 1);
            EXPECT_FALSE(screen->b_guideOk->interactable);  // the first second a tap does nothing
            Seconds(1.1);
            EXPECT_TRUE(screen->b_guideOk->interactable);
            screen->click_closeGuide();
            EXPECT_FALSE(Shown(screen->view_guide.get()));
            // The next opening of the screen shows it no more.
            Close();
            // Reopen() leaves guide_semang at the 1 stored by the first showing, while the
            // tutorial flag is still on; the mark alone keeps the hint away.
            EXPECT_FALSE(Shown(Reopen()->view_guide.get()));
        }
        // In the first case this closes the reopened screen, in the others the one opened at the
        // top of the loop.
        Close();
    }
}

TEST_F(SettingTest, TheBackKeyClosesTheOpenPanelFirstAndTheScreenNext) {
    SettingControl* screen = Open();
    screen->click_about();
    Seconds(0.5);
    ASSERT_TRUE(Shown(screen->p_about.get()));
    PressBack();
    Seconds(1);
    // The first press must be used up by the panel; the screen may go only with the second,
    // together with its scene.
    ASSERT_TRUE(SettingControl::instance);
    EXPECT_FALSE(Shown(screen->p_about.get()));
    PressBack();
    Seconds(1);
    EXPECT_FALSE(SettingControl::instance);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Setting"), nullptr);
}

TEST_F(SettingTest, DesktopButtonsEitherActOrAreNotOffered) {
    SettingControl* screen = Open();
    // Store page, contact and user centre have no desktop action: not offered.
    EXPECT_FALSE(Shown(screen->b_rate.get()));
    EXPECT_FALSE(Shown(screen->b_contact.get()));
    EXPECT_FALSE(Shown(screen->b_callTel.get()));
    EXPECT_TRUE(Shown(screen->ui.FindObject("b_about")));
    // The cloud panel opens with its message and its confirm says there is no cloud here instead of nothing.
    for (bool upload : {true, false}) {
        upload ? screen->click_cloudSave() : screen->click_cloudLoad();
        Seconds(0.5);
        EXPECT_TRUE(Shown(screen->p_cloudSave.get()));
        // The same panel serves both directions, and isCloudSave records which of them the confirm
        // button is for.
        EXPECT_EQ(screen->isCloudSave, upload);
        const std::string key = upload ? "key_cloudSaveInfor" : "key_cloudLoadInfor";
        EXPECT_EQ(screen->t_cloudSave->text, SettingControl::WithLineBreaks(LanguageMananger::getText(key)));
        // Both sides of the comparison above pass through WithLineBreaks(), so this check is what
        // shows that the message really has a line break.
        EXPECT_NE(screen->t_cloudSave->text.find('\n'), std::string::npos);
        screen->click_confrimCloud();
        EXPECT_EQ(screen->t_cloudSave->text,
                  SettingControl::WithLineBreaks(LanguageMananger::getText("key_setting_cloudNone")));
        EXPECT_TRUE(Shown(screen->p_cloudSave.get()));
        screen->click_closeCloud();
        Seconds(1);
        EXPECT_FALSE(Shown(screen->p_cloudSave.get()));
    }
}

// The first case hides the rate button because the switch is off; the third shows it with the
// switch off, since the store build ignores it. That build has no user centre button.
TEST_F(SettingTest, OnAPhoneTheButtonsReachThePlatformAndTheRateButtonFollowsItsSwitch) {
    struct Case {
        bool store, showMarket;
        bool rate, userCentre;
    } cases[] = {{false, false, false, true}, {false, true, true, true}, {true, false, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "store " << k.store << ", showMarket " << k.showMarket);
        SettingControl* screen = OpenOnPhone(k.store, k.showMarket);  // the store build has no such switch: shown
        EXPECT_EQ(Shown(screen->b_rate.get()), k.rate);
        EXPECT_TRUE(Shown(screen->b_contact.get()));
        EXPECT_EQ(Shown(screen->b_callTel.get()), k.userCentre);
        EXPECT_EQ(screen->t_version->text,
                  LanguageMananger::getText(SettingControl::kVersionKey) + FrameworkInit::gameVersion + "(tapstore)");
        // Drops the calls made while booting and opening, so the counts below come from the clicks
        // alone. The handlers are called directly and reach the platform even where the rate
        // button is hidden.
        sdk_->calls.clear();
        screen->click_rate();
        screen->click_contact();
        EXPECT_EQ(sdk_->CountOf("GotoMarket"), 1u);
        EXPECT_EQ(sdk_->CountOf("ContactUs"), 1u);

        screen->click_cloudLoad();
        screen->click_confrimCloud();
        EXPECT_EQ(sdk_->CountOf("cloudLoad"), 1u);
        Frames(2);  // the empty cloud answers with a failed load: the panel stays open
        EXPECT_TRUE(Shown(screen->p_cloudSave.get()));
        // The upload carries the save's text with the loading indicator; its answer tips once and closes the panel.
        screen->click_cloudSave();
        screen->click_confrimCloud();
        const auto uploads = sdk_->CallsOf("cloudSave");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(std::get<std::string>(uploads[0].args[0]), GooglePlaySaveControl::getLocalSaveValue());
        EXPECT_EQ(std::get<bool>(uploads[0].args[1]), true);
        // The flag is raised by the upload and lowered again once the answer has come, which
        // limits the success tip to this one request.
        EXPECT_TRUE(GooglePlaySaveControl::IsAutoSuccessTips);
        EXPECT_TRUE(Shown(screen->p_cloudSave.get()));  // until the answer
        Seconds(1);
        EXPECT_FALSE(GooglePlaySaveControl::IsAutoSuccessTips);
        EXPECT_FALSE(Shown(screen->p_cloudSave.get()));
        // OpenOnPhone() boots a framework every time, so each case needs a fresh fixture. The last
        // SetUp() leaves one for the test's own closing TearDown().
        TearDown();
        SetUp();
    }
}

}  // namespace
