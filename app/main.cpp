// marblechain: flags, back end choice, scene registry, start.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoplaySession.h"
#include "app/CommandLine.h"
#include "app/autoplay/BatchRunner.h"
#include "app/Scenes.h"
#include "app/StageControl.h"
#include "platform/ui/PanelStage.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/SceneName.h"
#include "gameplay/level/GameHUDControl.h"
#include "platform/text/LanguageMananger.h"
#include "engine/EngineSetup.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/FrameScheduler.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/storage/CrashReports.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

constexpr int kLevelsPerChapter = 40;

int Fail(const std::string& msg, int code) {
    std::fprintf(stderr, "marblechain: %s\n", msg.c_str());
    return code;
}

// Batch mode: every level of the range (or the endless stage) with K seeds, one child process each.
int RunBatch(const CommandLine& cl, const char* argv0) {
    std::error_code ec;
    std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || exe.empty()) exe = argv0;
    std::vector<std::string> args;
    if (cl.aimNoise) args.insert(args.end(), {"--aim-noise", std::to_string(*cl.aimNoise)});
    if (cl.reaction) args.insert(args.end(), {"--reaction", std::to_string(*cl.reaction)});
    if (cl.lookHz) args.insert(args.end(), {"--look-hz", std::to_string(*cl.lookHz)});
    args.insert(args.end(), {"--revive", cl.revive, "--max-seconds", std::to_string(cl.maxSeconds)});
    if (!cl.language.empty()) args.insert(args.end(), {"--language", cl.language});
    const std::uint64_t firstSeed = cl.seedGiven ? cl.seed : 1;
    std::vector<BatchRunner::Job> jobs;
    const bool endless = cl.endless && !cl.levels;
    const int lo = endless ? *cl.endless : cl.levels->first, hi = endless ? *cl.endless : cl.levels->second;
    for (int level = lo; level <= hi; ++level)
        for (int k = 0; k < cl.seeds.value_or(1); ++k)
            jobs.push_back({level, endless, firstSeed + static_cast<std::uint64_t>(k)});
    return BatchRunner(exe, args, cl.jobs).Run(jobs, stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    // Start-up timing for the benchmarks: print when the first frame was presented and when the first one with
    // something drawn in it was, then quit.
    const bool timeFirstFrame = std::getenv("MC_TIME_FIRST_FRAME") != nullptr;
    double firstPresentMs = -1;
    // Benchmarks lay their own level over the shipped tables and layouts (bench/busy): a folder searched first.
    if (const char* overlay = std::getenv("MC_ASSET_OVERLAY"); overlay && *overlay) {
        std::error_code ec;
        if (!std::filesystem::is_directory(overlay, ec))
            return Fail(std::string("MC_ASSET_OVERLAY: ") + overlay + " is not a folder", 2);
        engine::Assets::SetOverlayRoot(std::filesystem::path(overlay));
    }
    CommandLine cl;
    std::string error;
    if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), cl, error)) {
        std::fprintf(stderr, "marblechain: %s\n%s\n", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl.help) {
        std::printf("%s\n", CommandLine::Usage());
        return 0;
    }
    if (cl.headless && !cl.screenshot.empty())
        return Fail("--screenshot needs the renderer; run without --headless (SDL_VIDEODRIVER=dummy needs no display)",
                    2);
    if (cl.autoplay && (cl.seeds || cl.levels) && !cl.soak) return RunBatch(cl, argv[0]);
    std::optional<RunRecording> replay;
    if (!cl.replay.empty()) {
        replay = RunRecording::Load(cl.replay, error);
        if (!replay) return Fail("--replay: " + error, 2);
        if (cl.level || cl.endless) return Fail("--replay: the recording names its level", 2);
        cl.seed = replay->seed;
        cl.seedGiven = true;
        (replay->endless ? cl.endless : cl.level) = replay->level;
        cl.windowWidth = replay->width;
        cl.windowHeight = replay->height;
    }
    const bool bot = cl.autoplay || replay;
    if (bot && cl.soak) cl.level = cl.levels->first;
    int language = -1;
    if (!cl.language.empty() && !LanguageMananger::ParseLanguageName(cl.language, language))
        return Fail("unknown language '" + cl.language +
                        "' (chinese, english, zhtw, french, german, spanish, turkish, portuguese, russian)",
                    2);

    StageControl::Stage stage{};
    if (!cl.stage.empty() && !StageControl::Parse(cl.stage, stage)) {
        std::string known;
        for (const std::string& n : StageControl::Names()) known += (known.empty() ? "" : ", ") + n;
        return Fail("unknown stage '" + cl.stage + "' (" + known + ")", 2);
    }

    engine::Log::SetEcho(true);
    if (!std::filesystem::is_directory(engine::Assets::root()))
        return Fail("assets not found at " + engine::Assets::root().string(), 1);
    if (!std::filesystem::is_directory(engine::Assets::generatedRoot() / "audio"))
        engine::Log::Warning("sounds not found at " + (engine::Assets::generatedRoot() / "audio").string() +
                             " (the build synthesises them); the game plays without sound");

    std::error_code ec;
    // The autoplayer starts from a fresh save of its own unless given a folder.
    std::string botDataDir;
    if (bot && cl.dataDir.empty()) {
        char tmpl[] = "/tmp/marblechain-autoplay-XXXXXX";
        if (!mkdtemp(tmpl)) return Fail("cannot make a data folder for the autoplayer", 1);
        botDataDir = tmpl;
    }
    std::string dataDir = !botDataDir.empty() ? botDataDir : cl.dataDir.empty() ? engine::PlayerPrefs::DefaultDataDir() : cl.dataDir;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return Fail("cannot create the data folder " + dataDir + ": " + ec.message(), 1);
    engine::Application::setPersistentDataPath(dataDir);
    engine::CrashReports::SetDirectory(dataDir + "/crashes");
    engine::CrashReports::InstallHandlers();
    // The autoplayer's own save goes with its folder at the end of the run: kept in memory, it costs no file syncs.
    if (!botDataDir.empty()) engine::PlayerPrefs::UseInMemory();
    else if (!engine::PlayerPrefs::Open(dataDir + "/prefs.sqlite")) return Fail("cannot open the save in " + dataDir, 1);

    auto clockSeed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(cl.seedGiven ? cl.seed : clockSeed);
    // A capture (a screenshot after a fixed number of frames) is reproducible: with --seed its effects are seeded
    // too and every frame is 1/60 s of game time.
    const bool capture = !cl.screenshot.empty() && cl.frames;
    // The autoplayer reads what is drawn, so its runs seed the effects too (a shake moves what it sees).
    if (bot && !cl.seedGiven) cl.seed = clockSeed, cl.seedGiven = true;
    const std::uint64_t visualSeed = (capture || bot) && cl.seedGiven ? cl.seed : clockSeed;
    engine::VisualRandom::InitState(visualSeed ^ 0x9e3779b97f4a7c15ULL);  // effects vary run to run, never play

    std::unique_ptr<engine::SdlPlatform> platform;
    if (!cl.headless) {
        engine::SdlOptions opts;
        opts.software = cl.software;
        opts.fullscreen = cl.fullscreen;
        opts.width = cl.windowWidth;
        opts.height = cl.windowHeight;
        // A returning player's start takes the rasterised art from the last run (an autoplayer's own folder goes
        // with the run, so it keeps none).
        if (botDataDir.empty()) opts.rasterCacheDir = dataDir + "/raster-cache";
        platform = engine::SdlPlatform::Create(opts, error);
        if (!platform) return Fail(error, 1);
    }
    int status = 0;
    {
        engine::Engine eng;
        engine::InstallStandardSystems(eng, platform ? engine::SdlAudioBackend::CreateOrSilent() : nullptr);
        engine::PlayerPrefs::AttachToEngine(eng);
        if (platform) platform->Install(*engine::RenderSystem::instance());
        RegisterScenes();
        LanguageMananger::InstallTextResolver();
        if (!cl.stage.empty()) StageControl::Install(stage);
        if (!cl.panel.empty()) PanelStage::Install(cl.panel);
        if (language >= 0) {
            // For this run only: applied once the save (and its stored language) has loaded, never saved.
            FrameworkInit::action_enableStart.Add([language] {
                GameBean::gameLanguage = language;
                GameBean::FuncUpdateTEXT();
            });
        }
        std::string levelError;
        // A plain start opens the title menu; the autoplayer without a level plays the first one.
        if (!cl.level && !cl.endless && cl.scene.empty()) {
            if (cl.autoplay)
                cl.level = 1;
            else
                SetStartScene(ToString(SceneName::Menu));
        }
        if (cl.endless) {
            const int endlessStage = *cl.endless;
            FrameworkInit::action_enableStart.Add([endlessStage, &levelError] {
                // As the endless screen does: endless play of the chosen stage.
                if (!AutoplaySession::SelectLevel(endlessStage, true))
                    levelError = "no endless stage " + std::to_string(endlessStage) + " (stages 1-" +
                                 std::to_string(GameData::instance().levelEndlessData.size()) + ")";
            });
            SetStartScene(GameSceneName());
        }
        if (cl.level) {
            // The level table is known once the framework has loaded it.
            const int index = *cl.level - 1;
            FrameworkInit::action_enableStart.Add([index, &levelError] {
                if (!GameData::instance().getLevelData(index, 0)) {
                    levelError = "no level " + std::to_string(index + 1) + " (levels 1-" +
                                 std::to_string(GameData::instance().levelData.size()) + ")";
                    return;
                }
                GameBean::selectGameMode = 0;
                GameBean::currentLevelID = index;
                // As the level map does: the chapter of the level picks the music and the background.
                GameHUDControl::chapterIndex = index / kLevelsPerChapter;
            });
            SetStartScene(GameSceneName());
        }
        if (!cl.scene.empty()) {
            if (!engine::SceneManager::Exists(cl.scene) || cl.scene == FirstSceneName())
                return Fail("no scene named '" + cl.scene + "' (known: " + KnownSceneNames() + ")", 2);
            SetStartScene(cl.scene);
        }
        std::unique_ptr<AutoplaySession> session;
        if (replay) session = std::make_unique<AutoplaySession>(std::move(*replay));
        else if (cl.autoplay) session = std::make_unique<AutoplaySession>(cl, cl.seed);
        // Headless, nobody sees a frame the autoplayer (or a replay) does not read.
        if (session && cl.headless && !cl.drawEveryFrame) engine::RenderSystem::instance()->SetDrawOnRequest(true);
        engine::SceneManager::BuildNow(FirstSceneName(), false);

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        engine::FrameScheduler schedule(engine::Application::targetFrameRate());
        auto seconds = [](Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); };
        for (long frame = 0; !cl.frames || frame < *cl.frames; ++frame) {
            // A window in the background or minimised waits for events instead of drawing frames nobody sees.
            const bool background = platform && !capture && (!eng.focused() || platform->idle());
            if (platform && !(background ? platform->WaitForEvents(0.25) : platform->PumpEvents())) break;
            engine::Ticks dt = engine::kTicksPerSecond / 60;
            if (platform) {
                auto now = Clock::now();
                if (!capture) dt = engine::SecondsToTicks(std::chrono::duration<double>(now - last).count());
                last = now;
                if (!eng.focused() && !capture) dt = 0;  // the game clock stops while the window is in the background
            }
            if (session)
                for (const engine::InputEvent& e : session->BeforeFrame(dt)) engine::Input::Push(e);
            eng.Frame(dt);
            if (session) session->AfterFrame();
            if (timeFirstFrame) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
                if (firstPresentMs < 0) firstPresentMs = ms;
                if (!engine::RenderSystem::instance()->lastDrawList().items.empty()) {
                    std::printf("marblechain: first frame presented %.1f ms after main, first drawn %.1f ms\n",
                                firstPresentMs, ms);
                    std::fflush(stdout);
                    break;
                }
            }
            if (eng.quitRequested() || !levelError.empty() || (session && session->done())) break;
            if (platform) {
                const int fps = engine::Application::targetFrameRate();
                if (fps != static_cast<int>(schedule.rate())) schedule.SetRate(fps);
                const double next = schedule.Next(seconds(Clock::now()));
                if (fps > 0 && !background)
                    std::this_thread::sleep_until(Clock::time_point(std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(next))));
            }
        }
        if (!levelError.empty()) {
            std::fprintf(stderr, "marblechain: --level: %s\n", levelError.c_str());
            status = 2;
        } else if (!cl.panel.empty() && !PanelStage::Opened()) {
            std::string known;
            for (const std::string& n : PanelStage::Names()) known += (known.empty() ? "" : ", ") + n;
            std::fprintf(stderr, "marblechain: --panel: no panel '%s' was offered by this screen (offered: %s)\n",
                         cl.panel.c_str(), known.empty() ? "none" : known.c_str());
            status = 2;
        } else if (FrameworkInit::startupFailed) {
            std::fprintf(stderr, "marblechain: start-up failed: %s\n", FrameworkInit::startupError.c_str());
            status = 1;
        } else if (!cl.screenshot.empty() && !engine::RenderSystem::instance()->SaveScreenshot(cl.screenshot)) {
            status = 1;
        }
        if (session && levelError.empty() && !FrameworkInit::startupFailed) status = session->Finish(stdout);
        eng.Shutdown();
    }
    engine::PlayerPrefs::Close();
    if (!botDataDir.empty()) std::filesystem::remove_all(botDataDir, ec);
    return status;
}
