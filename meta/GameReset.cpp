/*
 * Runs the static resets of the game classes first, then those of the engine, in one fixed
 * sequence without conditions. Storage is closed and the log reset only at the end, so the steps
 * before them still run with both in place.
 */
#include "meta/GameReset.h"

#include "data/CgContorl.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LoadScene.h"
#include "data/TaskProgress.h"
#include "economy/MarketControl.h"
#include "economy/TipsControl.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Sprites.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/CameraShakeEffect.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "meta/GuideManange.h"
#include "meta/HuoDongManager.h"
#include "meta/LevelControl.h"
#include "meta/LevelInforControl.h"
#include "meta/TaskManager.h"
#include "platform/audio/MusicControl.h"
#include "platform/sdk/HarloManager.h"
#include "platform/sdk/PlatformSdk.h"
#include "platform/sdk/VeskPlatform.h"
#include "platform/text/LanguageMananger.h"
#include "meta/LoadingHUDControl.h"
#include "platform/ui/PanelStage.h"
#include "meta/SettingControl.h"

// GuideControl has no line here, because it hands its reset to engine::JoinReset. A class with
// static state that is neither listed nor joined that way carries its old values into the next
// game.
void ResetGameStateForTests() {
    FrameworkInit::ResetForTests();
    VeskPlatform::ResetForTests();
    HarloManager::ResetForTests();
    PlatformSdk::ResetForTests();
    LoadScene::ResetForTests();
    LoadingHUDControl::ResetForTests();
    MusicControl::ResetForTests();
    LanguageMananger::ResetForTests();
    GameHUDControl::ResetForTests();
    BonuseCenter::ResetForTests();
    CameraShakeEffect::ResetForTests();
    TipsControl::ResetForTests();
    MarketControl::ResetForTests();
    LevelInforControl::ResetForTests();
    SettingControl::ResetForTests();
    GuideManange::ResetForTests();
    HuoDongManager::ResetForTests();
    LevelControl::ResetForTests();
    TaskManager::ResetForTests();
    PanelStage::ResetForTests();
    TaskProgress::ResetForTests();
    GuideGameMananger::ResetForTests();
    CgContorl::ResetForTests();
    GameBean::ResetForTests();
    GameData::ResetForTests();
    // Clips and sprites are dropped before the Assets reset that follows them.
    engine::AudioClips::Clear();
    engine::AudioListener::ResetForTests();
    engine::Sprites::Clear();
    engine::Assets::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::Input::ResetForTests();
    engine::Device::ResetForTests();
    engine::PlayerPrefs::Close();
    // Kept last so that a message logged by an earlier reset still reaches the listeners.
    engine::Log::ResetForTests();  // also drops log listeners
}
