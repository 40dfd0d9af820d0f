#include "app/Scenes.h"

#include "app/DemoScene.h"
#include "app/EditorControl.h"
#include "app/EditorScene.h"
#include "app/UiKitScene.h"
#include "data/FrameworkInit.h"
#include "data/SceneName.h"
#include "economy/SdkControl.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/level/GameScene.h"
#include "meta/AwheelScene.h"
#include "meta/CgScene.h"
#include "meta/EndlessScene.h"
#include "meta/GuideControl.h"
#include "meta/HuoDongScene.h"
#include "meta/LevelInforScene.h"
#include "meta/LevelScene.h"
#include "meta/LimitedGiftsScene.h"
#include "meta/LoadingHUDScene.h"
#include "meta/MenuScene.h"
#include "meta/SettingScene.h"
#include "meta/SignScene.h"
#include "meta/TaskScene.h"
#include "meta/TopRewardsScene.h"
#include "meta/YangChengScene.h"
#include "platform/notify/GamePushNotification.h"

namespace {
// The scene every run begins in: the start-up framework alone, which then loads the start scene in place.
constexpr const char* kFrameworkScene = "Framework";
std::string g_startScene = "Demo";
bool g_useSdk = false;
bool g_googleVersion = false;
}  // namespace

void RegisterScenes() {
    engine::SceneManager::Register(kFrameworkScene, [](engine::SceneBuildContext& ctx) {
        engine::GameObject* go = engine::Engine::get().Instantiate(FrameworkInit::MakePrefab([](FrameworkInit& f) {
            f.startScene = g_startScene;
            // The desktop build: advert rewards are granted without adverts (--scripted-sdk turns the SDK on).
            f.isUseSdk = g_useSdk;
            f.isGoogleVersion = g_googleVersion;
            f.isDebug = MC_DEBUG_TOOLS != 0;  // by the preset: a player's build has no debug aids
        }));
        // The purchase receiver rides on the framework's object, kept across scene loads.
        go->AddComponent<SdkControl>();
        // The come-back reminders hear every pause and resume of the run, on the framework's clock.
        go->AddComponent<GamePushNotification>(&FrameworkInit::GetNowTime);
        ctx.WakeFirst(go);
        // The tutorial's overlay, kept across scene loads like the framework (one per run).
        if (!GuideControl::instance) ctx.WakeFirst(engine::Engine::get().Instantiate(GuideControl::MakePrefab()));
    });
    engine::SceneManager::Register("Demo", BuildDemoScene);
    engine::SceneManager::Register("UiKit", BuildUiKitScene);
    engine::SceneManager::Register(GameSceneName(), BuildGameScene);
    engine::SceneManager::Register(ToString(SceneName::LevelInfor), BuildLevelInforScene);
    engine::SceneManager::Register(ToString(SceneName::Setting), BuildSettingScene);
    engine::SceneManager::Register(ToString(SceneName::Sign), BuildSignScene);
    engine::SceneManager::Register(ToString(SceneName::Task), BuildTaskScene);
    engine::SceneManager::Register(ToString(SceneName::Menu), BuildMenuScene);
    engine::SceneManager::Register(ToString(SceneName::LevelSelect), BuildLevelSelectScene);
    engine::SceneManager::Register(ToString(SceneName::Level), BuildLevelScene);
    engine::SceneManager::Register(ToString(SceneName::CG), BuildCgScene);
    engine::SceneManager::Register(ToString(SceneName::Endless), BuildEndlessScene);
    engine::SceneManager::Register(ToString(SceneName::YangCheng), BuildYangChengScene);
    engine::SceneManager::Register(EditorControl::kSceneName, BuildEditorScene);
    engine::SceneManager::Register(ToString(SceneName::Awheel), BuildAwheelScene);
    engine::SceneManager::Register(ToString(SceneName::TopRewards), BuildTopRewardsScene);
    engine::SceneManager::Register(ToString(SceneName::HuoDong), BuildHuoDongScene);
    engine::SceneManager::Register(ToString(SceneName::LimitedGifts), BuildLimitedGiftsScene);
    RegisterLoadingScene();
}

// Takes the name unchecked.
void SetStartScene(const std::string& name) { g_startScene = name; }

void SetFrameworkSwitches(bool useSdk, bool googleVersion) {
    g_useSdk = useSdk;
    g_googleVersion = googleVersion;
}

std::string FirstSceneName() { return kFrameworkScene; }

std::string StartSceneName() { return g_startScene; }

std::string GameSceneName() { return ToString(SceneName::Game); }

std::string KnownSceneNames() {
    return "Awheel, CG, Demo, Editor, Endless, Game, HuoDong, Level, LevelInfor, LevelSelect, LimitedGifts, "
           "LoadingHUD, "
           "Menu, Setting, Sign, Task, TopRewards, UiKit, YangCheng";
}

std::string EditorSceneName() { return EditorControl::kSceneName; }

void OpenInEditor(const std::string& file) { EditorControl::OpenOnStart(file); }
