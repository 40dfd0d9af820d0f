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
#include "app/FitCheck.h"
#include "app/Scenes.h"
#include "app/ScriptedSdkSession.h"
#include "app/StageControl.h"
#include "app/autoplay/BatchRunner.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/SceneName.h"
#include "engine/EngineSetup.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/FrameScheduler.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/storage/CrashReports.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/track/GameLevelControl.h"
#include "meta/TaskManager.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"

namespace {

constexpr int kLevelsPerChapter = 40;
// Exit statuses: a bad argument, and a game that cannot start.
constexpr int kBadArgument = 2;
constexpr int kCannotStart = 1;
constexpr int kTextDoesNotFit = 4;  // --fit-check found a text that does not fit

using Clock = std::chrono::steady_clock;
// A step that ends the run early gives the exit status; nullopt goes on.
using Outcome = std::optional<int>;

int Fail(const std::string& msg, int code) {
    std::fprintf(stderr, "marblechain: %s\n", msg.c_str());
    return code;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string known;
    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
    return known;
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

// --fit-check: every screen, panel and result stage in every language (or the one --language names, the screens of
// --scene), each text measured against its box with the game's fonts. Prints each fault, then the smallest size
// every widget was drawn at.
int RunFitCheck(const CommandLine& cl, int language) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // nothing is shown
    std::string error;
    engine::SdlOptions opts;
    opts.width = cl.windowWidth;
    opts.height = cl.windowHeight;
    std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create(opts, error);
    if (!platform) return Fail(error, kCannotStart);
    std::vector<FitCheck::Result> all;
    std::size_t faults = 0;
    for (const FitCheck::Screen& screen : FitCheck::Screens()) {
        if (!cl.scene.empty() && screen.scene != cl.scene) continue;
        for (int l = 0; l < 9; ++l) {
            if (language >= 0 && l != language) continue;
            for (FitCheck::Result& r : FitCheck::Run(screen, l, platform->text())) {
                for (const std::string& f : FitCheck::Faults(r)) std::printf("FAULT %s\n", f.c_str()), ++faults;
                all.push_back(std::move(r));
            }
            std::fflush(stdout);
        }
    }
    std::printf("smallest size per widget:\n");
    for (const auto& [widget, size] : FitCheck::SmallestSizes(all)) std::printf("  %3d  %s\n", size, widget.c_str());
    std::printf("%zu screens checked, %zu faults\n", all.size(), faults);
    return faults ? kTextDoesNotFit : 0;
}

// One run of the game, step by step: what main does, in order.
class Launch {
public:
    Launch(int argc, char** argv) : args_(argv + 1, argv + argc), argv0_(argv[0]) {}

    // The flags, a recording's level and seed, and what can be checked before anything starts.
    Outcome ReadArguments();
    // The level tables read early, so a level outside them is a bad argument before a batch builds its jobs.
    Outcome CheckLevels();
    bool IsFitCheck() const { return cl_.fitCheck; }
    int RunFitCheck() const { return ::RunFitCheck(cl_, language_); }
    bool IsBatch() const { return cl_.autoplay && (cl_.seeds || cl_.levels) && !cl_.soak; }
    int RunBatch() const { return ::RunBatch(cl_, argv0_); }
    // The data folder (the autoplayer's own, or the player's), crash reports and the save.
    Outcome OpenSave();
    void SeedRandom();
    void SetClock();  // --now
    Outcome CreatePlatform();
    // The engine, the scene to start in, the frame loop and the exit status.
    int Play();
    void Close();

private:
    void InstallStartHooks();
    Outcome ChooseStartScene();
    void RunFrames(engine::Engine& eng, AutoplaySession* session);
    int Status(AutoplaySession* session) const;

    const Clock::time_point started_ = Clock::now();
    std::vector<std::string> args_;
    const char* argv0_;
    CommandLine cl_;
    std::optional<RunRecording> replay_;
    bool bot_ = false;
    int language_ = -1;
    StageControl::Stage stage_{};
    std::string botDataDir_;
    std::string dataDir_;
    bool capture_ = false;
    std::unique_ptr<engine::SdlPlatform> platform_;
    std::string levelError_;
    std::vector<engine::Key> keys_;  // --keys, pressed in turn
};

Outcome Launch::ReadArguments() {
    std::string error;
    // Benchmarks lay their own level over the shipped tables and layouts (bench/busy): a folder searched first.
    if (const char* overlay = std::getenv("MC_ASSET_OVERLAY"); overlay && *overlay) {
        std::error_code ec;
        if (!std::filesystem::is_directory(overlay, ec))
            return Fail(std::string("MC_ASSET_OVERLAY: ") + overlay + " is not a folder", kBadArgument);
        engine::Assets::SetOverlayRoot(std::filesystem::path(overlay));
    }
    if (!CommandLine::Parse(args_, cl_, error)) {
        std::fprintf(stderr, "marblechain: %s\n%s\n", error.c_str(), CommandLine::Usage());
        return kBadArgument;
    }
    if (cl_.help) {
        std::printf("%s\n", CommandLine::Help().c_str());
        return 0;
    }
    if (cl_.headless && !cl_.screenshot.empty())
        return Fail("--screenshot needs the renderer; run without --headless (SDL_VIDEODRIVER=dummy needs no display)",
                    kBadArgument);
    if (!cl_.replay.empty()) {
        replay_ = RunRecording::Load(cl_.replay, error);
        if (!replay_) return Fail("--replay: " + error, kBadArgument);
        if (cl_.level || cl_.endless) return Fail("--replay: the recording names its level", kBadArgument);
        cl_.seed = replay_->seed;
        cl_.seedGiven = true;
        (replay_->endless ? cl_.endless : cl_.level) = replay_->level;
        cl_.windowWidth = replay_->width;
        cl_.windowHeight = replay_->height;
    }
    bot_ = cl_.autoplay || replay_;
    if (bot_ && cl_.soak) cl_.level = cl_.levels->first;
    if (!cl_.language.empty() && !LanguageMananger::ParseLanguageName(cl_.language, language_))
        return Fail("unknown language '" + cl_.language +
                        "' (chinese, english, zhtw, french, german, spanish, turkish, portuguese, russian)",
                    kBadArgument);
    for (std::size_t at = 0; !cl_.keys.empty() && at <= cl_.keys.size();) {
        const std::size_t comma = std::min(cl_.keys.find(',', at), cl_.keys.size());
        const std::string name = cl_.keys.substr(at, comma - at);
        const engine::Key key = engine::KeyFromName(name);
        if (key == engine::Key::Unknown) return Fail("--keys: unknown key '" + name + "'", kBadArgument);
        keys_.push_back(key);
        at = comma + 1;
    }
    if (!cl_.stage.empty() && !StageControl::Parse(cl_.stage, stage_))
        return Fail("unknown stage '" + cl_.stage + "' (" + JoinNames(StageControl::Names()) + ")", kBadArgument);
    engine::Log::SetEcho(true, cl_.verbose);
    if (!std::filesystem::is_directory(engine::Assets::root()))
        return Fail("assets not found at " + engine::Assets::root().string(), kCannotStart);
    if (!std::filesystem::is_directory(engine::Assets::generatedRoot() / "audio"))
        engine::Log::Warning("sounds not found at " + (engine::Assets::generatedRoot() / "audio").string() +
                             " (the build synthesises them); the game plays without sound");
    return std::nullopt;
}

Outcome Launch::CheckLevels() {
    if (!cl_.level && !cl_.levels && !cl_.endless) return std::nullopt;
    std::string error;
    // A table that does not load is reported as start-up reports it, once the framework reads the tables again.
    if (!GameData::Init(error)) return std::nullopt;
    const GameData& tables = GameData::instance();
    if (!CommandLine::CheckLevels(cl_, static_cast<int>(tables.levelData.size()),
                                  static_cast<int>(tables.levelEndlessData.size()), error))
        return Fail(error, kBadArgument);
    return std::nullopt;
}

Outcome Launch::OpenSave() {
    // The autoplayer starts from a fresh save of its own unless given a folder.
    if (bot_ && cl_.dataDir.empty()) {
        char tmpl[] = "/tmp/marblechain-autoplay-XXXXXX";
        if (!mkdtemp(tmpl)) return Fail("cannot make a data folder for the autoplayer", kCannotStart);
        botDataDir_ = tmpl;
    }
    dataDir_ = !botDataDir_.empty()  ? botDataDir_
               : cl_.dataDir.empty() ? engine::PlayerPrefs::DefaultDataDir()
                                     : cl_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) return Fail("cannot create the data folder " + dataDir_ + ": " + ec.message(), kCannotStart);
    engine::Application::setPersistentDataPath(dataDir_);
    engine::CrashReports::SetDirectory(dataDir_ + "/crashes");
    engine::CrashReports::InstallHandlers();
    // The autoplayer's own save goes with its folder at the end of the run: kept in memory, it costs no file syncs.
    if (!botDataDir_.empty()) engine::PlayerPrefs::UseInMemory();
    // A save that cannot be written stops the start: a session that saves nothing would lose all of its progress.
    else if (!engine::PlayerPrefs::Open(dataDir_ + "/prefs.sqlite"))
        return Fail(engine::PlayerPrefs::store().openError() + "; nothing was changed, start again once it can be",
                    kCannotStart);
    return std::nullopt;
}

void Launch::SetClock() {
    if (!cl_.nowTicks) return;
    const engine::DateTime start{*cl_.nowTicks};
    const auto launched = Clock::now();
    engine::Device::SetClock([start, launched] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - launched);
        return engine::DateTime{start.ticks + elapsed.count() / 100};
    });
}

void Launch::SeedRandom() {
    auto clockSeed = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
    engine::Random::InitState(cl_.seedGiven ? cl_.seed : clockSeed);
    // A capture (a screenshot after a fixed number of frames) is reproducible: with --seed its effects are seeded
    // too and every frame is 1/60 s of game time.
    capture_ = !cl_.screenshot.empty() && cl_.frames;
    // The autoplayer reads what is drawn, so its runs seed the effects too (a shake moves what it sees).
    if (bot_ && !cl_.seedGiven) cl_.seed = clockSeed, cl_.seedGiven = true;
    const std::uint64_t visualSeed = (capture_ || bot_) && cl_.seedGiven ? cl_.seed : clockSeed;
    engine::VisualRandom::InitState(visualSeed ^ 0x9e3779b97f4a7c15ULL);  // effects vary run to run, never play
}

Outcome Launch::CreatePlatform() {
    if (cl_.headless) return std::nullopt;
    engine::SdlOptions opts;
    opts.software = cl_.software;
    opts.fullscreen = cl_.fullscreen;
    opts.width = cl_.windowWidth;
    opts.height = cl_.windowHeight;
    // A returning player's start takes the rasterised art from the last run (an autoplayer's own folder goes
    // with the run, so it keeps none).
    if (botDataDir_.empty()) opts.rasterCacheDir = dataDir_ + "/raster-cache";
    std::string error;
    platform_ = engine::SdlPlatform::Create(opts, error);
    if (!platform_) return Fail(error, kCannotStart);
    return std::nullopt;
}

void Launch::InstallStartHooks() {
    RegisterScenes();
    TaskManager::Install();  // before any level, so progress made before the first lobby visit counts
    LanguageMananger::InstallTextResolver();
    if (!cl_.stage.empty()) StageControl::Install(stage_);
    if (!cl_.panel.empty()) PanelStage::Install(cl_.panel);
    if (language_ >= 0) {
        // For this run only: applied once the save (and its stored language) has loaded, never saved.
        FrameworkInit::action_enableStart.Add([language = language_] {
            GameBean::gameLanguage = language;
            GameBean::FuncUpdateTEXT();
        });
    }
}

Outcome Launch::ChooseStartScene() {
    if (!cl_.edit.empty()) {
        OpenInEditor(cl_.edit);
        cl_.scene = EditorSceneName();
    }
    if (!cl_.layout.empty()) {
        // Read before anything starts: a layout that does not load is a bad argument, not an empty level.
        std::string error;
        if (!GameLevelControl::PlayLayoutFile(cl_.layout, *cl_.level - 1, error))
            return Fail("--layout: " + error, kBadArgument);
    }
    // A plain start opens the title menu; the autoplayer without a level plays the first one.
    if (!cl_.level && !cl_.endless && cl_.scene.empty()) {
        if (cl_.autoplay)
            cl_.level = 1;
        else
            SetStartScene(ToString(SceneName::Menu));
    }
    if (cl_.endless) {
        const int endlessStage = *cl_.endless;
        FrameworkInit::action_enableStart.Add([endlessStage, this] {
            // As the endless screen does: endless play of the chosen stage.
            if (!AutoplaySession::SelectLevel(endlessStage, true))
                levelError_ = "no endless stage " + std::to_string(endlessStage) + " (stages 1-" +
                              std::to_string(GameData::instance().levelEndlessData.size()) + ")";
        });
        SetStartScene(GameSceneName());
    }
    if (cl_.level) {
        // The level table is known once the framework has loaded it.
        const int index = *cl_.level - 1;
        FrameworkInit::action_enableStart.Add([index, this] {
            if (!GameData::instance().getLevelData(index, 0)) {
                levelError_ = "no level " + std::to_string(index + 1) + " (levels 1-" +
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
    if (!cl_.scene.empty()) {
        if (!engine::SceneManager::Exists(cl_.scene) || cl_.scene == FirstSceneName())
            return Fail("no scene named '" + cl_.scene + "' (known: " + KnownSceneNames() + ")", kBadArgument);
        SetStartScene(cl_.scene);
    }
    return std::nullopt;
}

void Launch::RunFrames(engine::Engine& eng, AutoplaySession* session) {
    // Start-up timing for the benchmarks: print when the first frame was presented and when the first one with
    // something drawn in it was, then quit.
    const bool timeFirstFrame = std::getenv("MC_TIME_FIRST_FRAME") != nullptr;
    double firstPresentMs = -1;
    auto last = Clock::now();
    engine::FrameScheduler schedule(engine::Application::targetFrameRate());
    auto seconds = [](Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); };
    for (long frame = 0; !cl_.frames || frame < *cl_.frames; ++frame) {
        // A window in the background or minimised waits for events instead of drawing frames nobody sees.
        const bool background = platform_ && !capture_ && (!eng.focused() || platform_->idle());
        if (platform_ && !(background ? platform_->WaitForEvents(0.25) : platform_->PumpEvents())) break;
        engine::Ticks dt = engine::kTicksPerSecond / 60;
        if (platform_) {
            auto now = Clock::now();
            if (!capture_) dt = engine::SecondsToTicks(std::chrono::duration<double>(now - last).count());
            last = now;
            if (!eng.focused() && !capture_) dt = 0;  // the game clock stops while the window is in the background
        }
        if (session)
            for (const engine::InputEvent& e : session->BeforeFrame(dt)) engine::Input::Push(e);
        // --keys: a press on one frame, its release on the next.
        if (const long k = (frame - 60) / 10; frame >= 60 && k < static_cast<long>(keys_.size()) && frame % 10 < 2)
            engine::Input::Push({frame % 10 == 0 ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp,
                                 {},
                                 0,
                                 keys_[static_cast<std::size_t>(k)]});
        eng.Frame(dt);
        if (session) session->AfterFrame();
        if (timeFirstFrame) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
            if (firstPresentMs < 0) firstPresentMs = ms;
            if (!engine::RenderSystem::instance()->lastDrawList().items.empty()) {
                std::printf("marblechain: first frame presented %.1f ms after main, first drawn %.1f ms\n",
                            firstPresentMs, ms);
                std::fflush(stdout);
                break;
            }
        }
        if (eng.quitRequested() || !levelError_.empty() || (session && session->done())) break;
        if (platform_) {
            const int fps = engine::Application::targetFrameRate();
            if (fps != static_cast<int>(schedule.rate())) schedule.SetRate(fps);
            const double next = schedule.Next(seconds(Clock::now()));
            if (fps > 0 && !background)
                std::this_thread::sleep_until(Clock::time_point(
                    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(next))));
        }
    }
}

int Launch::Status(AutoplaySession* session) const {
    int status = 0;
    if (!levelError_.empty()) {
        std::fprintf(stderr, "marblechain: --level: %s\n", levelError_.c_str());
        status = kBadArgument;
    } else if (!cl_.panel.empty() && !PanelStage::Opened()) {
        const std::string known = JoinNames(PanelStage::Names());
        std::fprintf(stderr, "marblechain: --panel: no panel '%s' was offered by this screen (offered: %s)\n",
                     cl_.panel.c_str(), known.empty() ? "none" : known.c_str());
        status = kBadArgument;
    } else if (FrameworkInit::startupFailed) {
        std::fprintf(stderr, "marblechain: start-up failed: %s\n", FrameworkInit::startupError.c_str());
        status = kCannotStart;
    } else if (!cl_.screenshot.empty() && !engine::RenderSystem::instance()->SaveScreenshot(cl_.screenshot)) {
        status = kCannotStart;
    }
    if (session && levelError_.empty() && !FrameworkInit::startupFailed) status = session->Finish(stdout);
    return status;
}

int Launch::Play() {
    engine::Engine eng;
    engine::InstallStandardSystems(eng, platform_ ? engine::SdlAudioBackend::CreateOrSilent() : nullptr);
    engine::PlayerPrefs::AttachToEngine(eng);
    if (platform_) platform_->Install(*engine::RenderSystem::instance());
    InstallStartHooks();
    if (!cl_.scriptedSdk.empty()) {
        std::string error;
        if (!ScriptedSdkSession::Install(cl_.scriptedSdk, error)) return Fail(error, kBadArgument);
    }
    if (Outcome exit = ChooseStartScene()) return *exit;
    std::unique_ptr<AutoplaySession> session;
    if (replay_)
        session = std::make_unique<AutoplaySession>(std::move(*replay_));
    else if (cl_.autoplay)
        session = std::make_unique<AutoplaySession>(cl_, cl_.seed);
    // Headless, nobody sees a frame the autoplayer (or a replay) does not read.
    if (session && cl_.headless && !cl_.drawEveryFrame) engine::RenderSystem::instance()->SetDrawOnRequest(true);
    engine::SceneManager::BuildNow(FirstSceneName(), false);
    RunFrames(eng, session.get());
    const int status = Status(session.get());
    eng.Shutdown();
    return status;
}

void Launch::Close() {
    engine::PlayerPrefs::Close();
    std::error_code ec;
    if (!botDataDir_.empty()) std::filesystem::remove_all(botDataDir_, ec);
}

}  // namespace

int main(int argc, char** argv) {
    Launch run(argc, argv);
    if (Outcome exit = run.ReadArguments()) return *exit;
    if (run.IsFitCheck()) return run.RunFitCheck();
    if (Outcome exit = run.CheckLevels()) return *exit;
    if (run.IsBatch()) return run.RunBatch();
    if (Outcome exit = run.OpenSave()) return *exit;
    run.SeedRandom();
    run.SetClock();
    if (Outcome exit = run.CreatePlatform()) return *exit;
    const int status = run.Play();
    run.Close();
    return status;
}
