#pragma once
// A real level in a fresh engine, started as the executable starts one (the start-up framework loads the game
// scene), with an in-memory save and one seed, optionally drawn by an SDL platform. A player script keeps it busy:
// the pointer is held on the play field and moved to another marble every few frames, so the cannon fires whenever
// it is ready, shots are in flight, matches play their effects and score popups, the HUD counts. Class-wide game
// state is reset when the level goes, so the next run starts as fresh as a new process.
//
// BenchLevel::kBusy is the benchmark level kept under bench/busy/ (not in the shipped tables): two serpentines of
// about 130 units each and a row of 140 marbles a chain with every covering and special marble, about 280 marbles
// in play. While it runs bench/busy is laid over the shipped assets (an asset overlay), so it is played as level 1
// of a one-row level table (the executable does the same with MC_ASSET_OVERLAY=bench/busy).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "app/autoplay/AutoPlaySettings.h"
#include "app/autoplay/AutoPlayer.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "economy/TipsControl.h"
#include "engine/EngineSetup.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSnapshot.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/CameraShakeEffect.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MainStart.h"
#include "meta/LoadingHUDControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/sdk/PlatformSdk.h"
#include "platform/text/LanguageMananger.h"

namespace bench {

// The SDL platform of the software-drawn runs: the dummy video driver at this size; null with error set.
inline std::unique_ptr<engine::SdlPlatform> SoftwarePlatform(std::string& error, int width = 1280, int height = 720) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlOptions options;
    options.width = width;
    options.height = height;
    return engine::SdlPlatform::Create(options, error);
}

class BenchLevel {
public:
    static constexpr engine::Ticks kFrame = engine::kTicksPerSecond / 60;
    static constexpr int kAimFrames = 12;    // frames between two taps
    static constexpr int kReleaseFrame = 3;  // frames a tap is held

    static constexpr int kBusy = 0;  // the benchmark level

    // level counts from 1 (kBusy: the benchmark level); platform may be null (headless).
    BenchLevel(int level, engine::SdlPlatform* platform, std::uint64_t seed = 7) : platform_(platform) {
        engine::Log::SetEcho(false);
        busy_ = level == kBusy;
        if (busy_) engine::Assets::SetOverlayRoot(std::filesystem::path(MC_SOURCE_DIR) / "bench" / "busy");
        engine::PlayerPrefs::UseInMemory();
        engine::Random::InitState(seed);
        engine::VisualRandom::InitState(seed ^ 0x9e3779b97f4a7c15ULL);
        eng_ = std::make_unique<engine::Engine>();
        engine::InstallStandardSystems(*eng_);
        if (platform_) platform_->Install(*engine::RenderSystem::instance());
        RegisterScenes();
        SetStartScene(GameSceneName());
        if (busy_) level = 1;
        FrameworkInit::action_enableStart.Add([level, busy = busy_] {
            GameBean::selectGameMode = 0;
            GameBean::currentLevelID = level - 1;
            // The benchmark level has every covering and collects scarabs, and the bonus benchmark brings every token:
            // their first-meeting guides, which wait for a tap, are taken as seen.
            if (busy)
                for (const char* seen :
                     {"showGuide_scarab", "showGuide_ice", "showGuide_tengwan", "showGuide_qinwenchong",
                      "showGuide_buff_0", "showGuide_buff_1", "showGuide_buff_2", "showGuide_buff_3",
                      "showGuide_buff_4", "showGuide_buff_5", "showGuide_buff_score"})
                    engine::PlayerPrefs::SetInt(seen, 1);
        });
        engine::SceneManager::BuildNow(FirstSceneName(), false);
    }

    ~BenchLevel() {
        bot_.reset();
        eng_->Shutdown();
        eng_.reset();
        engine::StaticReset::ResetAll();
        if (busy_) engine::Assets::SetOverlayRoot(std::nullopt);
    }
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    engine::Engine& engine() { return *eng_; }
    ControlOfPl* shooter() const { return shooter_.get(); }
    GameHUDControl* hud() const { return GameHUDControl::instance.get(); }

    // Runs frames until the cannon may fire and the first chain holds at least minMarbles; false if that does not
    // come within maxFrames.
    bool WaitForPlay(int minMarbles, int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            Frame();
            if (!shooter_) {
                engine::GameObject* cam = engine::GameObject::Find("Main Camera");
                shooter_ = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
            }
            const ControlOfPl* shooter = shooter_.get();
            if (shooter && hud() && shooter->CanThrow.z == 0 && !shooter->SetOfLines.empty() &&
                shooter->SetOfLines[0] && marbles() >= minMarbles)
                return true;
        }
        return false;
    }

    // One frame of 1/60 s, the player script (or the autoplayer's events) first.
    void Frame() {
        if (playing_ && !bot_) Aim();
        for (const engine::InputEvent& e : botEvents_) engine::Input::Push(e);
        botEvents_.clear();
        const double dt = 1.0 / 60;
        const bool look = bot_ && bot_->LooksNext(dt);
        if (look) engine::RenderSystem::instance()->RequestDraw();
        if (platform_) platform_->PumpEvents();
        eng_->Frame(kFrame);
        ++frame_;
        if (!bot_) return;
        if (look) engine::DrawSnapshot::TakeInto(engine::RenderSystem::instance(), drawn_);
        botEvents_ = bot_->Frame(look ? &drawn_ : nullptr, dt);
    }

    // From now on the player holds the pointer on the field and keeps re-aiming.
    void StartShooting() { playing_ = true; }
    // From now on the autoplayer plays, as in a headless autoplay run (the draw list built when it looks).
    void StartBot(std::uint64_t seed) {
        AutoPlaySettings settings;
        settings.seed = seed;
        bot_ = std::make_unique<AutoPlayer>(settings);
        if (!platform_) engine::RenderSystem::instance()->SetDrawOnRequest(true);
    }
    bool botFinished() const { return bot_ && bot_->finished(); }

    int marbles() const {
        int n = 0;
        const ControlOfPl* shooter = shooter_.get();
        if (!shooter) return 0;
        for (auto& line : shooter->SetOfLines)
            if (const MainStart* ms = line.get()) n += static_cast<int>(ms->GeneratedBalls.size());
        return n;
    }
    // The level still in play: no result panel or revive offer yet.
    bool inPlay() const {
        const GameHUDControl* h = hud();
        return h && h->revivePanel->rebornOffers == 0 && h->result == GameHUDControl::Result::None;
    }

private:
    // Every kAimFrames frames a tap on a marble of the loaded shot's colour, on the chains in turn and further
    // along each time, as a player aims for a match: the press fires when the cannon is ready, the release a few
    // frames later lets the next press fire again.
    void Aim() {
        using T = engine::InputEvent::Type;
        const long phase = frame_ % kAimFrames;
        if (phase == kReleaseFrame)
            engine::Input::Push({T::PointerUp, engine::Input::mousePosition(), 0, engine::Key::Unknown});
        const ControlOfPl* shooter = shooter_.get();
        if (phase != 0 || !shooter) return;
        const engine::Camera* cam = engine::Camera::main();
        const BallControl* loaded = shooter->SaveComponent.get();
        const auto& lines = shooter->SetOfLines;
        if (!cam || lines.empty()) return;
        ++aims_;
        const BallControl* target = nullptr;
        for (std::size_t l = 0; l < lines.size() && !target; ++l) {
            const MainStart* ms = lines[(static_cast<std::size_t>(aims_) + l) % lines.size()].get();
            if (!ms || ms->GeneratedBalls.empty()) continue;
            const auto& balls = ms->GeneratedBalls;
            const std::size_t from = static_cast<std::size_t>(aims_ * 7) % balls.size();
            for (std::size_t k = 0; k < balls.size() && !target; ++k) {
                const BallControl* b = balls[(from + k) % balls.size()];
                if (!loaded || b->colorIndex == loaded->colorIndex) target = b;
            }
        }
        if (!target) return;
        const engine::Vec3 at = cam->WorldToScreenPoint(target->transform()->position());
        engine::Input::Push({T::PointerDown, {at.x, at.y}, 0, engine::Key::Unknown});
    }

    engine::SdlPlatform* platform_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<AutoPlayer> bot_;
    std::vector<engine::InputEvent> botEvents_;
    engine::DrawSnapshot drawn_;
    // A handle: the shooter goes with the level, and the level may end while measured.
    engine::Handle<ControlOfPl> shooter_;
    bool busy_ = false;
    long frame_ = 0;
    long aims_ = 0;
    bool playing_ = false;
};

}  // namespace bench
