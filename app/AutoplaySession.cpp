/*
 * Plays levels by bot or from a recording inside the frame loop, with one pair of calls a frame.
 * BeforeFrame hands out the input and decides whether this frame's picture will be read;
 * AfterFrame reads it and lets the bot choose input for the next frame. They share pending_,
 * lastDt_ and lookNow_, so they must alternate in that order. EndRun turns a result into a report:
 * a single run is then done, while a soak passes through the rest scene in SoakStep and starts its
 * next level there. Finish comes last and turns reports and counts into output and an exit status.
 */
#include "app/AutoplaySession.h"

#include <algorithm>

#include "app/Scenes.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/render/DrawSnapshot.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/level/GameHUDControl.h"

namespace {
constexpr int kLevelsPerChapter = 40;
// The soak waits here between levels: nothing of a level is left but what it leaked.
constexpr const char* kRestScene = "AutoplayRest";
constexpr int kRestFrames = 30;

double Seconds(engine::Ticks t) { return static_cast<double>(t) / engine::kTicksPerSecond; }
}  // namespace

AutoPlaySettings AutoplaySession::Settings(const CommandLine& cl, std::uint64_t seed) {
    AutoPlaySettings s;
    s.seed = seed;
    // An option left off the command line keeps the default of AutoPlaySettings.
    if (cl.aimNoise) s.aimNoiseDegrees = *cl.aimNoise;
    if (cl.reaction) s.reactionSeconds = *cl.reaction;
    if (cl.lookHz) s.lookHz = *cl.lookHz;
    AutoPlaySettings::ParseRevive(cl.revive, s.revive);
    return s;
}

AutoplaySession::AutoplaySession(const CommandLine& cl, std::uint64_t seed)
    : settings_(Settings(cl, seed)), recordPath_(cl.record), maxSeconds_(cl.maxSeconds), soak_(cl.soak) {
    // --levels wins over --endless, and that over --level; with none of them the run is level 1.
    // Nothing is loaded here: StartRun only sets up the clock and the bot.
    if (cl.levels)
        level_ = cl.levels->first, lastLevel_ = cl.levels->second;
    else if (cl.endless)
        level_ = lastLevel_ = *cl.endless;
    else
        level_ = lastLevel_ = cl.level.value_or(1);
    endless_ = cl.endless.has_value() && !cl.levels;
    recording_.seed = seed;
    recording_.width = cl.windowWidth;
    recording_.height = cl.windowHeight;
    // The builder is empty, so the rest scene adds no objects of its own to the count.
    if (soak_) engine::SceneManager::Register(kRestScene, [](engine::SceneBuildContext&) {});
    StartRun();
}

AutoplaySession::AutoplaySession(RunRecording recording) : replay_(std::move(recording)) {
    level_ = lastLevel_ = replay_->level;
    endless_ = replay_->endless;
    settings_.seed = replay_->seed;
    StartRun();
}

bool AutoplaySession::SelectLevel(int level, bool endless) {
    // Levels count from 1, rows and chapters from 0: level 40 is index 39 in chapter 0, level 41
    // is index 40 in chapter 1. The lookup comes first, so a missing level leaves the game's
    // statics as they were.
    const int index = level - 1;
    if (!GameData::instance().getLevelData(index, endless ? 1 : 0)) return false;
    GameBean::selectGameMode = endless ? 1 : 0;
    GameBean::currentLevelID = index;
    GameHUDControl::chapterIndex = endless ? 0 : index / kLevelsPerChapter;
    return true;
}

bool AutoplaySession::LoadLevel(int level, bool endless) {
    if (!SelectLevel(level, endless)) return false;
    engine::SceneManager::LoadScene(GameSceneName());
    return true;
}

void AutoplaySession::StartRun() {
    runTicks_ = 0;
    runStart_ = std::chrono::steady_clock::now();
    // Each run gets a new bot from the same settings, seed included, so a soak level inherits no
    // bot state from the one before. A replay leaves bot_ null; code that uses bot_ must first
    // rule out a replay.
    if (!replay_) bot_ = std::make_unique<AutoPlayer>(settings_);
}

std::vector<engine::InputEvent> AutoplaySession::BeforeFrame(engine::Ticks& dt) {
    std::vector<engine::InputEvent> events;
    if (replay_) {
        // Once the recording is used up, dt stays as the caller gave it and no events are sent.
        if (replayFrame_ < replay_->frames.size()) {
            dt = replay_->frames[replayFrame_].dt;
            events = replay_->frames[replayFrame_].events;
            ++replayFrame_;
        }
    } else {
        // The swap also empties pending_, so no event is delivered twice.
        events.swap(pending_);
        // Stores dt as it came in, before the cap below; a replay then goes through the same cap.
        if (!soak_) recording_.Add(dt, events);
    }
    lastDt_ = std::min(dt, engine::Time::kMaxFrameTicks);
    runTicks_ += lastDt_;
    // The draw list is read after this frame: by the bot when it looks, by a replay at its last recorded frame (the
    // result panel). Headless, the render phase builds it only then.
    if (replay_)
        lookNow_ = replayFrame_ >= replay_->frames.size();
    else
        lookNow_ = restFrames_ < 0 && bot_->LooksNext(Seconds(lastDt_));
    if (lookNow_)
        if (engine::RenderSystem* rs = engine::RenderSystem::instance()) rs->RequestDraw();
    return events;
}

void AutoplaySession::AfterFrame() {
    if (done_) return;
    if (restFrames_ >= 0) {
        SoakStep();
        return;
    }
    if (!lookNow_) {
        if (!replay_) {
            // Without a picture the bot still gets the elapsed time, so a gesture under way can go
            // on between looks.
            pending_ = bot_->Frame(nullptr, Seconds(lastDt_));
            if (Seconds(runTicks_) > maxSeconds_) EndRun("unfinished", bot_->lastScore(), 0);
        }
        return;
    }
    engine::DrawSnapshot::TakeInto(engine::RenderSystem::instance(), drawn_);
    const engine::DrawSnapshot& drawn = drawn_;
    if (replay_) {
        const FieldView view = FieldView::Read(drawn);
        // The revive offer is a panel too, but it is not a result.
        if (view.panelSettled && view.panel != FieldView::Panel::Revive) {
            const char* result = view.panel == FieldView::Panel::Won    ? "won"
                                 : view.panel == FieldView::Panel::Lost ? "lost"
                                                                        : "ended";
            EndRun(result, view.score, view.stars);
        } else if (replayFrame_ >= replay_->frames.size()) {
            EndRun("unfinished", view.hudScore, 0);
        }
        return;
    }
    pending_ = bot_->Frame(&drawn, Seconds(lastDt_));
    if (bot_->finished())
        EndRun(bot_->result().result, bot_->result().score, bot_->result().stars);
    else if (Seconds(runTicks_) > maxSeconds_)
        EndRun("unfinished", bot_->lastScore(), 0);
}

void AutoplaySession::EndRun(const std::string& result, int score, int stars) {
    RunReport r;
    r.level = level_;
    r.endless = endless_;
    r.seed = settings_.seed;
    r.result = result;
    r.score = score;
    r.stars = stars;
    r.shots = replay_ ? replay_->shots : bot_->shots();
    r.simulatedSeconds = Seconds(runTicks_);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart_).count();
    reports_.push_back(r);
    recording_.shots = r.shots;
    recording_.level = level_;
    recording_.endless = endless_;
    // Input chosen for the level that just ended must not reach the rest scene or the next level.
    pending_.clear();
    if (!soak_) {
        done_ = true;
        return;
    }
    std::printf("%s\n", r.ToJson().c_str());
    std::fflush(stdout);
    engine::SceneManager::LoadScene(kRestScene);
    restFrames_ = kRestFrames;
}

// Between soak levels: count in the rest scene, then the next level.
void AutoplaySession::SoakStep() {
    // EndRun sets 30: 29 calls return here and the 30th takes the count. The -1 then gives
    // AfterFrame back to the bot.
    if (--restFrames_ > 0) return;
    restFrames_ = -1;
    live_.push_back(engine::LiveObjects::Count());
    std::printf("{\"after_level\":%d,\"live\":\"%s\"}\n", level_, live_.back().ToString().c_str());
    std::fflush(stdout);
    if (level_ >= lastLevel_) {
        done_ = true;
        return;
    }
    ++level_;
    if (!LoadLevel(level_, false)) {
        missingLevel_ = level_;
        done_ = true;
        return;
    }
    StartRun();
}

int AutoplaySession::Finish(std::FILE* out) {
    // A loop that stopped early still gets a report, so reports_.back() below has an entry in a
    // single run. A replay has no bot to ask for a score and gives -1.
    if (!done_ && (reports_.empty() || soak_)) EndRun("unfinished", bot_ ? bot_->lastScore() : -1, 0);
    int status = 0;
    if (!soak_) {
        std::fprintf(out, "%s\n", reports_.back().ToJson().c_str());
    } else {
        // Every count is compared with the first; with no counts all_of is true without calling
        // front().
        const bool same =
            std::all_of(live_.begin(), live_.end(), [&](const engine::LiveObjects& l) { return l == live_.front(); });
        std::fprintf(out, "{\"soak\":\"%s\",\"levels\":%zu,\"live\":\"%s\"}\n", same ? "steady" : "changed",
                     live_.size(), live_.empty() ? "" : live_.front().ToString().c_str());
        if (!same) status = 1;
        if (!same) std::fprintf(stderr, "marblechain: --soak: the live objects changed between levels\n");
        if (missingLevel_) {
            std::fprintf(stderr, "marblechain: --soak: no level %d in the level table\n", missingLevel_);
            status = 2;
        }
    }
    std::fflush(out);
    if (!recordPath_.empty()) {
        std::string error;
        if (!recording_.Save(recordPath_, error)) {
            std::fprintf(stderr, "marblechain: --record: %s\n", error.c_str());
            status = 1;
        }
    }
    // A run that found no result fails; a soak is judged by its counts (and the sanitizers) alone.
    if (!soak_ && (reports_.back().result == "unfinished" || reports_.back().result == "error"))
        status = status ? status : 3;
    return status;
}
