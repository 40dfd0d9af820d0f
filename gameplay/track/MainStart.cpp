/*
 * Runs one chain of marbles along its track, from the first marble rolled in to the win sweep.
 * GeneratedBalls holds the chain with the head at index 0 and the newest marble at the back; a
 * marble's place is a track point c plus a fraction t. Start prepares the chain and iStart then
 * launches two loops, in which GenerateStep adds marbles and OnlineStep moves them once per
 * physics step. Both are steered by BaseSpeed, in points per step, and by IndexStop, the marble
 * ahead of the gap where the pushed run ends. FindOfColors removes a matching run and
 * CollisionInline pulls the two sides together, which may call FindOfColors again and so builds
 * combos.
 */
#include "gameplay/track/MainStart.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LevelData.h"
#include "data/LevelRequest.h"
#include "data/TaskProgress.h"
#include "economy/TipsControl.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/core/LevelState.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/ChainRuns.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MarbleArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundCenter.h"
#include "platform/audio/SoundName.h"

const std::vector<int> MainStart::kFixedLine = {0, 0, 0, 0, 0, 5, 2, 1, 2, 4, 4, 4, 3, 2, 4, 4, 5, 5, 2, 2, 1, 3,
                                                3, 4, 4, 5, 4, 4, 3, 1, 1, 2, 1, 1, 3, 3, 3, 4, 4, 4, 5, 5, 4, 3,
                                                3, 0, 0, 0, 0, 0, 1, 1, 2, 5, 0, 0, 2, 2, 2, 4, 4, 4, 2, 2, 2, 2,
                                                2, 2, 5, 5, 5, 3, 3, 3, 3, 3, 0, 0, 4, 2, 2, 1, 2, 5, 3, 3, 0};

namespace {

constexpr float kEntryTopSpeed = 2.5f;       // the entry stops accelerating here
constexpr float kEmptyChainSpeed = 0.2f;     // a stopped empty chain still rolls its first marble in
constexpr float kRestlessSpeed = 0.02f;      // the chain never rests
constexpr float kMovingSpeed = 0.01f;        // slower than this the chain counts as standing
constexpr float kFastPushStep = 0.1f;        // speed added per step of a fast push
constexpr float kFinalStretchBrake = 0.01f;  // speed taken per step in the final stretch
constexpr float kEndBackSpeed = -0.9f;
constexpr int kStartSweepStep = 4;  // points per physics step of the start sweep
constexpr float kSweepFraction = 0.01f;
constexpr engine::Vec3 kGenerateAt{-12, 0, 0};  // off screen until the marble rolls onto the track

// Null when no level controller exists, so callers test the result before they use it.
GameHUDControl* Hud() { return GameHUDControl::instance.get(); }

bool VideoShowMode() {
    FrameworkInit* f = FrameworkInit::instance.get();
    return f && f->isVideoShowMode;
}

void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// --- Lifecycle ---

void MainStart::Awake() {
    // The colour-removal prop drops the last colour of the list the shooter has just set from the level row.
    if (LevelRequest::prop_select[2] && !SetOfColorNum.empty())
        SetOfColorNum = std::vector<int>(SetOfColorNum.begin(), SetOfColorNum.end() - 1);
}

// An inactive chain, or one without at least two track points, returns before it subscribes to
// events or starts iStart, so it neither generates nor moves marbles.
void MainStart::Start() {
    if (!Active) {
        SetShown(PSStart.get(), false);
        return;
    }
    CurveCreator* cc = track();
    if (!cc || cc->SetOfPoints.size() < 2) {
        engine::Log::Warning("MainStart: '" + gameObject()->name + "' has no track to roll on; the chain stays idle");
        // The flag is shared with GenerateStep and OnlineStep, which then do not log the missing
        // track again.
        warnedNoTrack_ = true;
        return;
    }
    GameHUDControl* hud = Hud();

    debug_isStopBall = false;
    engine::GameObject* parent = engine::GameObject::Find("Will Create");
    if (!parent) engine::Log::Warning("MainStart: no \"Will Create\" object; marbles are created at the scene root");
    ballParent = parent;
    if (hud && hud->BaseBall) {
        // The probe carrier is never on the track and never drawn.
        engine::GameObject* carrier = engine::Engine::get().Instantiate(hud->BaseBall, parentTransform());
        carrier->SetActive(false);
        BaseBall = carrier;
        BaseBallControl = carrier->GetComponent<BallControl>();
        if (BaseBallControl) {
            // Set by hand, because the carrier never passes through generateOne, where the chain's
            // marbles get their track and owner.
            BaseBallControl->ccObject = cc;
            BaseBallControl->msScript = this;
        }
    }
    cc->SendTo = this;
    trackEndId_ = cc->onTrackEnd.Add([this](BallControl* ball) { onTrackEnd(ball); });
    // Kept apart from track(), which goes through TimeBall: OnDestroy has to unsubscribe from this
    // very object, whatever TimeBall refers to by then.
    trackEndSource_ = cc;

    stopAllId_ = LevelState::EndStopAllCoroutunes.Add([this] { EndStopAllCoroutunes(); });
    if (hud && hud->ps_start) {
        engine::GameObject* eff = engine::Engine::get().Instantiate(hud->ps_start);
        eff->transform()->setLocalScale({1, 1, 1});
        eff->SetActive(true);
        PSStart = eff;
    }

    dampingStartValue = 5;
    // Must come before the copy into saveBaseSpeed, so that the skill also changes the speed the
    // chain falls back to later.
    if (GameBean::skill_select_index == 2) BaseSpeed = GameBean::getSkillValue(BaseSpeed, false);
    // The cruising speed: the entry, the fast push, the push-back and the closing of a gap end by
    // going back to it.
    saveBaseSpeed = BaseSpeed;

    interval = cc->interval;
    GeneratedBalls.clear();
    distance = CurveCreator::kBallWidth;
    distanceSize = 1.01f;
    // Computed from the track's sample spacing, so interval has to be set first. The sweeps and
    // the placing of new marbles measure their steps with it.
    ConvertTo = CurveCreator::ConvertTo(interval);

    if (ControlOfPl* shooter = GetOnce.get()) shooter->CanThrow.z = 1;
    StartBalls = std::min(StartBalls, NumberOfBalls);

    if (SoundCenter* sound = SoundCenter::Find(); sound && sound->Start_of_game)
        sound->playOneShot(4, sound->Start_of_game);

    StartCoroutine(iStart());
}

// Both event callbacks capture this, so they are removed before the object goes. Marbles that
// still name this chain as their owner are detached; those already handed elsewhere are left
// alone.
void MainStart::OnDestroy() {
    LevelState::EndStopAllCoroutunes.Remove(stopAllId_);
    if (CurveCreator* cc = trackEndSource_.get()) cc->onTrackEnd.Remove(trackEndId_);
    stopAllId_ = trackEndId_ = 0;
    for (BallControl* ball : GeneratedBalls)
        if (ball->msScript.get() == this) ball->msScript = nullptr;
    GeneratedBalls.clear();
}

engine::Transform* MainStart::parentTransform() const { return ballParent ? ballParent->transform() : nullptr; }

// Null without a TimeBall or when it has no track. Callers must check; trackPoints turns that case
// into 0 points.
CurveCreator* MainStart::track() const { return TimeBall ? TimeBall->ccObject.get() : nullptr; }

int MainStart::trackPoints() const {
    CurveCreator* cc = track();
    return cc ? static_cast<int>(cc->SetOfPoints.size()) : 0;
}

// --- Distances and runs ---

int MainStart::FindStopIndex(int fromIndex, float Wdist, float newBaseSpeed, bool additional_find) const {
    // Only the sign of newBaseSpeed counts, as the direction of the search, and zero counts as
    // forward; callers pass values such as 0.1 or -0.5 just for that. With Wdist 1 the gap limit
    // is 1.01 marble widths, so rounding between touching marbles is not taken for a gap. Callers
    // read -1 as no gap found.
    return ChainRuns::StopIndex(static_cast<int>(GeneratedBalls.size()), fromIndex, distance * distanceSize * Wdist,
                                newBaseSpeed >= 0, additional_find, [this](int i, int j) { return Gap(i, j); });
}

inline void MainStart::moveMarble(int i, int walk, float speed) {
    // Each marble's fields lie apart on the heap and everything its move reads hangs off them, so a walk over a
    // long chain mostly waits for memory; starting the loads two marbles ahead (walk: -1 towards the head, +1
    // towards the tail) overlaps that wait with the moves.
    const int ahead = i + 2 * walk;
    // Two ahead runs past either end of the list on the last steps of a walk, hence the check. The
    // index i itself is not checked: callers must pass a valid one.
    if (ahead >= 0 && ahead < static_cast<int>(GeneratedBalls.size()))
        GeneratedBalls[static_cast<std::size_t>(ahead)]->PrefetchForMove();
    GeneratedBalls[static_cast<std::size_t>(i)]->LocalUpdate(speed);
}

// Every walk stops on reaching SIndex; the chain may lose a marble under a move (end of track), so the count is
// read again at each index.
void MainStart::OnlyMove(int fromIndex, float newBaseSpeed, int SIndex, bool additional_move) {
    // A positive speed walks from fromIndex towards the head and leaves SIndex itself standing:
    // with 10 marbles, a start at 9 and SIndex 4, marbles 9 to 5 move. SIndex -1 moves everything
    // up to the head. A speed of exactly zero matches none of the three branches and moves
    // nothing.
    if (newBaseSpeed > 0) {
        for (int i = fromIndex; i >= 0 && i != SIndex; --i) {
            if (i >= static_cast<int>(GeneratedBalls.size())) break;
            moveMarble(i, -1, newBaseSpeed);
        }
    } else if (newBaseSpeed < 0 && additional_move) {
        // The pull of a closing gap: the walk also goes towards the head, but here SIndex is moved
        // too. From 6 with SIndex 3, marbles 6, 5, 4 and 3 roll back.
        for (int i = fromIndex; i >= 0; --i) {
            if (i < static_cast<int>(GeneratedBalls.size())) moveMarble(i, -1, newBaseSpeed);
            if (i == SIndex) break;
        }
    } else if (newBaseSpeed < 0) {
        if (fromIndex < 0) return;
        // A plain backward move walks from fromIndex towards the tail and stops short of SIndex.
        // With SIndex -1 it reaches the last marble.
        for (int i = fromIndex; i < static_cast<int>(GeneratedBalls.size()) && i != SIndex; ++i)
            moveMarble(i, 1, newBaseSpeed);
    }
}

void MainStart::NormalizeLine(int fromIndex) {
    const int ballCount = static_cast<int>(GeneratedBalls.size());
    float gap;
    if (fromIndex >= 1 && fromIndex <= ballCount - 1)
        gap = Gap(fromIndex - 1, fromIndex);
    else if (fromIndex == 0 && ballCount > 1)
        gap = Gap(0, 1);
    else
        return;
    if (gap >= distance) return;
    const float m = (distance - gap) / interval;
    if (m > 0.01f) OnlyMove(fromIndex, m, -1, true);
}

void MainStart::GlobalNormalizeOfLine() {
    // Gap(i - 1, i) with each marble's track distance worked out once: the rear marble of one pair is the front one
    // of the next, unless a move came between.
    auto distanceOf = [this](int i) {
        // A marble's distance along the track is interval * (c + t): at an interval of 0.1, c = 40
        // and t = 0.5 give 4.05.
        const BallControl* b = GeneratedBalls[static_cast<std::size_t>(i)];
        return interval * static_cast<float>(b->c) + interval * b->t;
    };
    float ahead = GeneratedBalls.empty() ? 0 : distanceOf(0);
    // Goes from head to tail and pushes the front marble of each overlapping pair forward,
    // together with the run it touches. A pair 0.05 too close at an interval of 0.1 is 0.5 points
    // short. The push ends at the next gap ahead, so a run beyond that gap is not dragged along,
    // and shortfalls up to 0.01 points are left as rounding.
    for (int i = 1; i < static_cast<int>(GeneratedBalls.size()); ++i) {
        const float behind = distanceOf(i);
        const float gap = ahead - behind;
        ahead = behind;
        if (gap >= distance) continue;
        const float m = (distance - gap) / interval;
        if (m > 0.01f) {
            OnlyMove(i - 1, m, FindStopIndex(i - 1, 1, BaseSpeed, false), true);
            // A move may take a marble off the front (end of the track): read the next pair afresh.
            if (i < static_cast<int>(GeneratedBalls.size())) ahead = distanceOf(i);
        }
    }
}

// Takes a marble off the list without destroying it; a marble that is not listed is ignored. The
// list holds plain pointers, so this has to happen before a listed marble is destroyed. With
// IndexStop 4, losing marble 2 makes it 3, losing marble 6 leaves it at 4; with IndexStop 0,
// losing the head makes it -1, no gap.
void MainStart::Forget(BallControl* ball) {
    auto it = std::find(GeneratedBalls.begin(), GeneratedBalls.end(), ball);
    if (it == GeneratedBalls.end()) return;
    const int index = static_cast<int>(it - GeneratedBalls.begin());
    GeneratedBalls.erase(it);
    // IndexStop keeps naming the marble ahead of the same gap (or the one ahead of the lost marble).
    if (index <= IndexStop) IndexStop = std::max(-1, IndexStop - 1);
}

// --- Level row ---

namespace {

// Uniform in [range[0], range[1]], both ends included; false when the row has no such range.
bool DrawFromRange(const std::vector<int>& range, int& out) {
    if (range.size() != 2) return false;
    // A range written backwards is accepted: {8, 5} draws 5 to 8. The 1 added to hi brings the
    // upper end into the draw.
    const int lo = std::min(range[0], range[1]), hi = std::max(range[0], range[1]);
    out = engine::Random::Range(lo, hi + 1);
    return true;
}

}  // namespace

// Sets how many marbles pass before the next special one of this kind. On any failure the counter
// keeps its value after a warning, so one that has already run down stays due.
void MainStart::drawCounter(int& counter, const char* what, CoveringRange range) {
    GameHUDControl* hud = Hud();
    if (!hud) {
        engine::Log::Warning(std::string("MainStart: no level controller to draw the ") + what + " spacing from");
        return;
    }
    const std::vector<int>* source = nullptr;
    const auto& diffs = GameData::instance().endlessLevelDiffData;
    // Scarab spacing comes from the level row even in endless mode. That is why the endless branch
    // below needs just three cases and its last arm can stand for Kiss.
    const bool endless = LevelState::gameMode == 2 && range != CoveringRange::Scarab;
    if (endless) {
        if (hud->endlessDiffLv < 0 || hud->endlessDiffLv >= static_cast<int>(diffs.size())) {
            engine::Log::Warning("MainStart: no endless difficulty step " + std::to_string(hud->endlessDiffLv) +
                                 " for the " + what + " spacing");
            return;
        }
        const EndlessLevelDifficultyData& d = diffs[static_cast<std::size_t>(hud->endlessDiffLv)];
        source = range == CoveringRange::Ice      ? &d.iceBallRange
                 : range == CoveringRange::Cirrus ? &d.cirrusBallRange
                                                  : &d.kissBallRange;
    } else {
        const LevelData& row = hud->levelData;
        source = range == CoveringRange::Ice      ? &row.iceBallRange
                 : range == CoveringRange::Cirrus ? &row.cirrusBallRange
                 : range == CoveringRange::Kiss   ? &row.kissBallRange
                                                  : &row.scarabBallRange;
    }
    if (!DrawFromRange(*source, counter))
        engine::Log::Warning(std::string("MainStart: the level has no ") + what + " range; the spacing stays " +
                             std::to_string(counter));
}

void MainStart::randomIceCount() { drawCounter(CountOfIce, "ice", CoveringRange::Ice); }
void MainStart::randomCirrusCount() { drawCounter(CountOfCirrus, "vine", CoveringRange::Cirrus); }
void MainStart::randomKissCount() { drawCounter(CountOfKiss, "kiss bug", CoveringRange::Kiss); }
void MainStart::randomScarabCount() { drawCounter(CountOfScarab, "scarab", CoveringRange::Scarab); }

void MainStart::initDelayBallCount(const LevelData& levelData) {
    // The value -1 in delayOtherBall means that each kind has a delay of its own. Any other value,
    // 0 included, replaces all four.
    if (levelData.delayOtherBall == -1) {
        delayCountOfIce = levelData.delayIceBall;
        delayCountOfCirrus = levelData.delayCirrusBall;
        delayCountOfKiss = levelData.delayKissBall;
        delayCountOfScarab = levelData.delayScarabBall;
    } else {
        delayCountOfIce = delayCountOfCirrus = delayCountOfKiss = delayCountOfScarab = levelData.delayOtherBall;
    }
}

// --- Timed sequences ---

void MainStart::EndStopAllCoroutunes() { StopAllCoroutines(); }

// Sweeps the start effect along the track, waits a second and only then starts the two loops, so
// no marble appears during the sweep. With 1005 points the sweep takes 250 steps and ends at point
// 1000. Stopping at n - 5 keeps each step of 4 at or below point n - 2.
engine::Coroutine MainStart::iStart() {
    CurveCreator* cc = track();
    const int n = trackPoints();
    for (int p = 0; p < n - 5;) {
        p += kStartSweepStep;
        if (PSStart) PSStart->transform()->setPosition(cc->PositionAt(p, kSweepFraction));
        co_await engine::WaitForFixedUpdate{};
    }
    if (PSStart) PSStart->transform()->setPosition(cc->SetOfPoints.back());
    co_await engine::WaitForSeconds(1);
    if (PSStart) engine::GameObject::Destroy(PSStart.get());
    // The handles are kept so that StopChainSequences can end these two loops without touching the
    // chain's other coroutines.
    generateLine_ = StartCoroutine(GenerateLine());
    onlineSend_ = StartCoroutine(OnlineSend());
}

engine::Coroutine MainStart::GenerateLine() {
    while (true) {
        GenerateStep();
        co_await engine::WaitForFixedUpdate{};
    }
}

engine::Coroutine MainStart::OnlineSend() {
    while (true) {
        OnlineStep();
        co_await engine::WaitForFixedUpdate{};
    }
}

engine::Coroutine MainStart::ShowEndLine() {
    // Raised before the first wait: speedControl tests it on each physics step and would otherwise
    // start another sweep. It falls at the end, so the sweep repeats for as long as the head stays
    // in the final stretch.
    isShowEndLine = true;
    CurveCreator* cc = track();
    GameHUDControl* hud = Hud();
    if (!eff_endLine && hud && hud->ps_end) {
        engine::GameObject* eff = engine::Engine::get().Instantiate(hud->ps_end);
        eff->transform()->setLocalScale({1, 1, 1});
        eff_endLine = eff;
    }
    if (eff_endLine) eff_endLine->SetActive(true);
    const int n = trackPoints();
    int p = GeneratedBalls.empty() ? 0 : GeneratedBalls.front()->c;
    // The bound leaves room for a full step: p is below n - 2 - ConvertTo.x and grows by at most
    // ConvertTo.x + 1, so the point asked for never goes past n - 2.
    while (cc && static_cast<float>(p) < static_cast<float>(n - 2) - ConvertTo.x) {
        p += static_cast<int>(ConvertTo.x) + 1;
        if (eff_endLine) eff_endLine->transform()->setPosition(cc->PositionAt(p, kSweepFraction));
        co_await engine::WaitForSeconds(0.02f);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (eff_endLine) eff_endLine->SetActive(false);
    isShowEndLine = false;
}

// --- Generation ---

void MainStart::endEntryPhase() {
    // Ends the roll-in: cruising speed, one more finished entry for the shooter, and input for the
    // player. Setting reg_start is what stops GenerateStep from calling this again and adding to
    // the shooter's count twice.
    BaseSpeed = saveBaseSpeed;
    if (ControlOfPl* shooter = GetOnce.get()) {
        shooter->EndOfStartSpeed += 1;
        shooter->AccessToThrow();
    }
    reg_start = true;
    if (GameHUDControl* hud = Hud()) hud->EnableGraphicRaycaster();
}

void MainStart::GenerateStep() {
    if (!track()) {
        if (!warnedNoTrack_)
            engine::Log::Warning("MainStart: '" + gameObject()->name + "' has no track; nothing rolls");
        warnedNoTrack_ = true;
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    const int n = trackPoints();
    // The budget runs to -1, not to 0, because the end marker is made by the call that takes it
    // from 0 to -1. A budget of 3 that counts down yields three marbles and the marker, after
    // which nothing more is generated.
    if (NumberOfBalls >= 0) {
        bool generate = true;
        if (!reg_start) {
            if (GeneratedBalls.empty()) {
                if (BaseSpeed != StartSpeed) {
                    BaseSpeed = StartSpeed;
                    if (ControlOfPl* shooter = GetOnce.get()) shooter->CanThrow.z = 1;
                }
            } else if (static_cast<float>(GeneratedBalls.front()->c) <= starProgress * static_cast<float>(n)) {
                // While the head is in the first starProgress share of the track the chain speeds
                // up; beyond it the chain slows until it reaches cruising speed, which closes the
                // entry phase. A prop in use holds back the acceleration only.
                if (BaseSpeed < kEntryTopSpeed && !LevelState::isUseProp) BaseSpeed += dampingStartValue * dt;
            } else {
                BaseSpeed -= dampingStartValueSlow * dt;
                if (BaseSpeed <= saveBaseSpeed) endEntryPhase();
            }
        }
        // c_distance gathers the length rolled since the last marble, and a marble is due once it
        // exceeds one marble width. At speed 0.5 and interval 0.1 each step adds 0.05, so a width
        // of 0.9 takes about 18 steps. A chain that stands or rolls back generates nothing.
        if (c_distance <= distance && BaseSpeed > 0) {
            c_distance += BaseSpeed * interval;
            generate = false;
        } else if (BaseSpeed <= 0) {
            generate = false;
        } else {
            c_distance -= distance - d_distance;
            d_distance = c_distance;
            if (c_distance > interval && !GeneratedBalls.empty() &&
                static_cast<float>(GeneratedBalls.back()->c) - ConvertTo.x < 2) {
                c_distance = d_distance = 0;  // the tail has not yet left room at the start
                generate = false;
            }
        }
        if (generate) generateOne();
    }
    if (BaseSpeed == 0 && GeneratedBalls.empty()) BaseSpeed = kEmptyChainSpeed;
    // The budget can run out before the head has got far enough to end the entry by speed. Ending
    // it here still releases the shooter and the input.
    if (NumberOfBalls < 0 && !reg_start) endEntryPhase();
}

bool MainStart::guardDue() const {
    // Tells whether the chain deserves a guard, not whether it has one yet; fristBall in
    // generateOne keeps it to a single guard.
    if (LevelRequest::prop_select[0]) return true;
    GameHUDControl* hud = Hud();
    return hud && GameBean::selectGameMode == 0 && GameBean::jiangliActivity && GameBean::jiangliLv >= 2 &&
           hud->levelBean.levelStar == 0;
}

int MainStart::drawRunColour(int previous) {
    if (SetOfColorNum.empty()) {
        if (!warnedNoColours_)
            engine::Log::Warning("MainStart: '" + gameObject()->name + "' has no colours; generating colour 0");
        warnedNoColours_ = true;
        return 0;
    }
    // Uniform over the entries that differ from the previous run's colour; a list with none (a single colour)
    // repeats it rather than drawing for ever.
    int others = 0;
    for (int code : SetOfColorNum)
        if (previous == -1 || code != previous) ++others;
    if (others == 0) {
        const int any = engine::Random::Range(0, static_cast<int>(SetOfColorNum.size()));
        return SetOfColorNum[static_cast<std::size_t>(any)];
    }
    // k counts only the entries that differ from the previous colour. For {1, 2, 3, 2} after
    // colour 2 there are two of them, and k = 1 returns 3. A colour listed twice is twice as
    // likely.
    int k = engine::Random::Range(0, others);
    for (int code : SetOfColorNum)
        if ((previous == -1 || code != previous) && k-- == 0) return code;
    return SetOfColorNum.front();
}

void MainStart::generateOne() {
    GameHUDControl* hud = Hud();
    // Checked before the budget and the counters move, so a missing template costs the level no
    // marbles.
    if (!hud || !hud->BaseBall) {
        if (!warnedNoTemplate_)
            engine::Log::Warning("MainStart: no marble template on the level controller; no marble is generated");
        warnedNoTemplate_ = true;
        return;
    }
    const bool inPlay = LevelState::gameMode == 0 || LevelState::gameMode == 1;
    const int playMode = LevelState::gamePlayMode;

    // a. Budget and guard.
    if (!guardDue() || fristBall != 0) {
        // Where this is false the budget stands still and the chain goes on without end. In game
        // modes 0 and 1 that is play mode 2 until the level is lost; in the other game modes it is
        // any play until then.
        const bool countsDown = inPlay ? (playMode != 2 || LevelState::isLose) : LevelState::isLose;
        if (countsDown) {
            NumberOfBalls -= 1;
            if (ControlOfPl* shooter = GetOnce.get()) shooter->UpdateResidueBallNum();
        }
    } else {
        // fristBall is 0 before the guard, 1 while this call builds it and 2 afterwards. This
        // branch skips the budget, so the guard comes on top of the level's marbles.
        fristBall = 1;
    }

    // b. Counters.
    if (backBallList.empty() && inPlay && playMode == 1) CountOfScarab -= 1;
    // The delay is used up first and the spacing after it. With a delay of 2 and a counter of 3,
    // the first two marbles use the delay and the fifth brings the counter to 0 and is itself due.
    // Special marbles count as well, though they take no covering.
    auto countDown = [](bool has, int& delay, int& counter) {
        if (!has) return;
        if (delay > 0)
            --delay;
        else
            --counter;
    };
    countDown(LevelState::isHasIceBall, delayCountOfIce, CountOfIce);
    countDown(LevelState::isHasCirrusBall, delayCountOfCirrus, CountOfCirrus);
    countDown(LevelState::isHasKissBall, delayCountOfKiss, CountOfKiss);

    // c. Scarab due.
    const bool scarabDue =
        playMode == 1 && backBallList.empty() &&
        ((CountOfScarab <= 0 && CountCreateScarab < LevelState::special_bug_count_max - 1) || NumberOfBalls == 0);

    // d. Template.
    const bool returning = !backBallList.empty();
    const int returningCode = returning ? backBallList.back() : 0;
    enum class Kind { End, Guard, Scarab, Ordinary } kind = Kind::Ordinary;
    const engine::Prefab* prefab = &hud->BaseBall;
    auto pick = [&](const engine::Prefab& p, const char* what) {
        if (p) {
            prefab = &p;
        } else {
            engine::Log::Warning(std::string("MainStart: no ") + what + " template; using the marble template");
        }
    };
    // The order of the tests is the priority. An end marker that was pushed out needs no case of
    // its own: its return to the budget made that 0, this call takes it back to -1, and so it is
    // built as the marker again.
    if (NumberOfBalls == -1) {
        kind = Kind::End;
        pick(hud->BallEnd, "end-marker");
    } else if (fristBall == 1) {
        kind = Kind::Guard;
        pick(hud->GuardBall, "guard");
    } else if (returning && returningCode == BallCode::kScarab) {
        kind = Kind::Scarab;
        pick(hud->ScarabBall, "scarab");
    } else if (scarabDue) {
        kind = Kind::Scarab;
        // Spacing alone may bring out at most special_bug_count_max - 1 scarabs. One is held back
        // for the moment the budget reaches 0, which makes the last marble before the end marker a
        // scarab.
        CountCreateScarab += 1;
        pick(hud->ScarabBall, "scarab");
        randomScarabCount();
    }
    engine::GameObject* go = engine::Engine::get().Instantiate(*prefab, parentTransform());
    BallControl* ball = go ? go->GetComponent<BallControl>() : nullptr;
    if (!ball) {
        engine::Log::Error("MainStart: the marble template built no marble");
        if (go) engine::GameObject::Destroy(go);
        return;
    }
    go->transform()->setLocalPosition(kGenerateAt);
    go->name = std::string(BallControl::kNameBall);
    NewBall = go;

    // e. Run colour.
    if (tempRandomNum == 0) {
        // Draws the length of the next run from cumulative percentages. With {20, 50, 30} and r =
        // 35 the sums are 20 and then 70, so the second entry wins and the run has 2 marbles. If
        // the percentages add up to r or less, no run starts and the next marble draws again.
        const int r = engine::Random::Range(0, 100);
        int sum = 0;
        for (std::size_t k = 0; k < continueSameBallPer.size(); ++k) {
            sum += continueSameBallPer[k];
            if (sum > r) {
                tempRandomNum = static_cast<int>(k) + 1;
                tempRandomColorIndex = drawRunColour(tempRandomColorIndex);
                break;
            }
        }
    }

    // f. Colour. A returning code with no colour frames of its own (the guard's, say, or an end marker while the
    // budget does not run out) comes back as an ordinary marble of the current run.
    const bool returnsAsCode = returning && (BallCode::IsOrdinary(returningCode) ||
                                             (returningCode == BallCode::kScarab && kind == Kind::Scarab));
    // A marble that returns with its own code leaves the current run's count untouched. Guards,
    // new scarabs and the end marker do take one from the run, although their colour is replaced
    // further down.
    if (returnsAsCode) {
        ball->colorIndex = returningCode;
    } else if (tempRandomNum > 0) {
        ball->colorIndex = tempRandomColorIndex;
        tempRandomNum -= 1;
    } else if (SetOfColorNum.empty()) {
        ball->colorIndex = drawRunColour(-1);
    }
    // For video shows the fixed list overrides the drawn colour marble by marble until it is used
    // up. Writing tempRandomColorIndex too makes the next drawn run differ from the last fixed
    // colour.
    if (VideoShowMode() && countNum < static_cast<int>(fixedLine.size()))
        ball->colorIndex = tempRandomColorIndex = fixedLine[static_cast<std::size_t>(countNum++)];

    // g. Special codes, else the colour's look and at most one covering.
    if (kind == Kind::End) {
        ball->colorIndex = BallCode::kBallEnd;
    } else if (kind == Kind::Guard) {
        fristBall = 2;
        ball->colorIndex = BallCode::kGuard;
        ball->setSkeletonMesh();
        LevelState::guardList.push_back(ball);
    } else if (kind == Kind::Scarab) {
        ball->colorIndex = BallCode::kScarab;
    } else {
        // Only ordinary codes have frames to show, so anything else, such as a code left over from
        // the template, becomes colour 0.
        if (!BallCode::IsOrdinary(ball->colorIndex)) ball->colorIndex = 0;
        ball->SetOfS_Balls = MarbleArt::Frames(ball->colorIndex);
        ball->spriteIndex = 0;
        if (ball->spriteRenderer && !ball->SetOfS_Balls.empty())
            ball->spriteRenderer->sprite = ball->SetOfS_Balls.front();
        if (ball->spriteRenderer_sa) ball->spriteRenderer_sa->sprite = MarbleArt::Symbol(ball->colorIndex);
        // Ice goes before vine and vine before kiss bug. A kind that is passed over is not
        // redrawn, so its counter stays at or below 0 and it is tried again on the next ordinary
        // marble.
        if (LevelState::isHasIceBall && CountOfIce <= 0) {
            ball->SetIceCountLv();
            randomIceCount();
        } else if (LevelState::isHasCirrusBall && CountOfCirrus <= 0) {
            ball->SetCirrusCountLv();
            randomCirrusCount();
        } else if (LevelState::isHasKissBall && CountOfKiss <= 0) {
            ball->SetKissCountLv();
            randomKissCount();
        }
    }

    // h. Into the chain.
    if (returning) backBallList.pop_back();
    go->SetActive(true);
    if (ball->spriteRenderer) ball->spriteRenderer->sortingOrder = static_cast<int>(GeneratedBalls.size()) + 300;
    ball->ccObject = track();
    ball->msScript = this;
    GeneratedBalls.push_back(ball);

    // i. One marble width behind the old tail; the first marble starts at the track start.
    const int ballCount = static_cast<int>(GeneratedBalls.size());
    if (ballCount >= 2) {
        const BallControl* tail = GeneratedBalls[static_cast<std::size_t>(ballCount - 2)];
        CurveCreator::OneWidthBehind(tail->c, tail->t, ConvertTo, interval, ball->c, ball->t);
    } else {
        ball->c = 0;
        ball->t = 0;
    }

    // j.
    IndexStop = FindStopIndex(ballCount - 2, 1, BaseSpeed, false);
    GlobalNormalizeOfLine();
}

// --- Motion ---

void MainStart::OnlineStep() {
    CurveCreator* cc = track();
    if (!cc) {
        if (!warnedNoTrack_)
            engine::Log::Warning("MainStart: '" + gameObject()->name + "' has no track; nothing rolls");
        warnedNoTrack_ = true;
        return;
    }
    ControlOfPl* shooter = GetOnce.get();
    const bool backMove = currBc && currBc->Back_move;
    auto ballCount = [this] { return static_cast<int>(GeneratedBalls.size()); };
    // True once the pushed run has caught up with the marble at IndexStop, within one percent of a
    // width. The stop then has to move to the next gap, or to -1 when there is none.
    auto frontGapClosed = [&] {
        return IndexStop >= 0 && IndexStop < ballCount() - 1 && Gap(IndexStop, IndexStop + 1) < 1.01f * distance;
    };

    // 1. Forward: push the tail run.
    if (BaseSpeed > kMovingSpeed) {
        // Only the run behind the gap is driven; what lies ahead of it stands still until it is
        // reached. With 12 marbles and IndexStop 4, marbles 11 to 5 move. When the runs meet and
        // the stop changes, the overlap left by the last step is evened out.
        const int before = IndexStop;
        if (frontGapClosed()) IndexStop = FindStopIndex(IndexStop, 1, BaseSpeed, false);
        OnlyMove(ballCount() - 1, BaseSpeed, IndexStop, false);
        if (IndexStop != before) GlobalNormalizeOfLine();
    }

    // 2. Backward.
    if (BaseSpeed < -kMovingSpeed && ballCount() > 0) {
        if (frontGapClosed()) IndexStop = FindStopIndex(IndexStop, 1, BaseSpeed, false);
        if (IndexStop == -1) {
            OnlyMove(0, BaseSpeed, -1, false);
        } else {
            if (!isComeBackShock && !backMove && !isComeBack) BaseSpeed = saveBaseSpeed;
            if (!isComeBack) {
                OnlyMove(0, BaseSpeed, IndexStop + 1, false);
            } else {
                int from = 0;
                if (destoryIndex != 0) {
                    const int r = FindStopIndex(C_from, 1, 0.1f, true);
                    from = isDestoryBall ? r : (r == -1 ? 0 : r);
                }
                const int to = FindStopIndex(destoryIndex, 1, -0.1f, true) + 1;
                OnlyMove(from, BaseSpeed, to, false);
            }
        }
        // Out through the start: the marble waits in backBallList and the budget gets it back.
        if (ballCount() > 0 && GeneratedBalls.back()->c <= 0) {
            BallControl* tail = GeneratedBalls.back();
            // Undoes the count taken in generateOne, so the marble can be generated again. Just
            // its colour code is stored: a covering it wore does not come back with it.
            NumberOfBalls += 1;
            if (shooter) shooter->UpdateResidueBallNum();
            backBallList.push_back(tail->colorIndex);
            GeneratedBalls.pop_back();
            tail->msScript = nullptr;
            engine::GameObject::Destroy(tail->gameObject());
            if (IndexStop > ballCount() - 1) IndexStop = ballCount() - 1;
        }
        if (ballCount() > 0) {
            const BallControl* tail = GeneratedBalls.back();
            // Restarts the spacing from where the tail now lies. At interval 0.1 a tail at c = 3,
            // t = 0.5 gives 0.35, so the next marble comes when the rest of one width has been
            // rolled.
            c_distance = interval * (static_cast<float>(tail->c) + tail->t);
        }
    }

    // 3.
    if (ballCount() > 0 && ballCount() < 10 && NumberOfBalls == -1) SaveFirstBall = GeneratedBalls.front()->c;

    // 4. Speed phases.
    const int playerOff = shooter ? shooter->Player_off : 0;
    if (!isComeBack && ballCount() > 0 && playerOff == 0 && !backMove) speedControl();

    // 5. Chain cleared.
    if (LevelState::gamePlayMode != 1 && ballCount() == 1 && NumberOfBalls == -1 && !EndOfLine) {
        AddWinScore();
        BallControl* last = GeneratedBalls.front();
        // The end marker is the last thing on the track. Clearing the list also keeps this block
        // from running again, since it needs exactly one marble.
        if (last->colorIndex == BallCode::kBallEnd) {
            if (GameHUDControl* hud = Hud()) hud->CreateDestroyBall(last);
            GeneratedBalls.clear();
            IndexStop = -1;
            last->msScript = nullptr;
            engine::GameObject::Destroy(last->gameObject());
        }
    }

    // 6.
    if (!isComeBack && BaseSpeed == 0) BaseSpeed = kRestlessSpeed;
    // Comes last so that it overrides whatever speed the steps above have chosen.
    if (debug_isStopBall) BaseSpeed = 0;
}

// Chooses the speed by the head's place on the track: a fast push early on, then cruising, then a
// slow approach to the hole. It reads the front marble unchecked, so the chain must not be empty;
// OnlineStep makes sure of that.
void MainStart::speedControl() {
    const float n = static_cast<float>(trackPoints());
    const float h = static_cast<float>(GeneratedBalls.front()->c);
    const float dt = engine::Time::fixedDeltaTime();

    if (reg_start && !speed_start) {
        isSpeedUpStart = false;
        bool push = isSpeedUp;
        if (!isSpeedUp) {
            if (LevelState::gameMode != 3 && NumberOfBalls >= 1 && h < fastPushStartPer * n) {
                push = true;
            } else if (h < finishProgress * n) {
                // A chain faster than cruising speed glides down, while a slower one is lifted to
                // it in a single step.
                if (BaseSpeed > saveBaseSpeed) BaseSpeed -= dampingStartValueSlow * dt;
                if (BaseSpeed < saveBaseSpeed) {
                    BaseSpeed = saveBaseSpeed;
                    speed_start = true;
                }
            }
        }
        if (push) {
            // Once set, this keeps the push going after the head has passed fastPushStartPer; it
            // ends beyond fastPushEndPer or when fewer than one marble is left in the budget. From
            // 0.5 to a top speed of 2 takes about 15 steps.
            isSpeedUp = true;
            BaseSpeed = std::min(BaseSpeed + kFastPushStep, fastPushSpeed);
            if (h > fastPushEndPer * n || NumberOfBalls < 1)
                isSpeedUp = isSpeedUpStart = false;
            else
                isSpeedUpStart = true;
        }
    }
    if (speed_start && h < finishProgress * n) speed_start = false;

    // The final stretch: the danger glow, the warning light, the slow approach and the sweep to the hole.
    if (!loseGlowShown() && h > finishProgress * n) setLoseGlow(true);
    if (loseGlowShown()) {
        if (h >= finishProgress * n && BaseSpeed > 0) {
            // The test and the max together make EndSpeed a floor for the braking only: a chain
            // already slower than that is not sped up.
            if (BaseSpeed > EndSpeed) BaseSpeed = std::max(BaseSpeed - kFinalStretchBrake, EndSpeed);
            if (!isShowEndLine) showEndLine_ = StartCoroutine(ShowEndLine());
        }
        if (h < finishProgress * n) setLoseGlow(false);
    }
}

bool MainStart::loseGlowShown() const { return loseGlowShown_; }

// The glow and the warning light belong to the level, not to one chain: they stay on while any chain of the
// shooter is in its final stretch, so a chain far from its hole never switches off another chain's danger.
void MainStart::setLoseGlow(bool on) {
    // The chain's own flag is set before the others are asked. speedControl reads this flag and
    // not the shared light, which another chain may be keeping on.
    loseGlowShown_ = on;
    bool any = on;
    if (const ControlOfPl* shooter = GetOnce.get())
        for (const auto& line : shooter->SetOfLines)
            if (const MainStart* ms = line.get()) any = any || ms->loseGlowShown_;
    GameHUDControl* hud = Hud();
    for (engine::GameObject* shown : {LoseGlow.get(), hud ? hud->i_light_item.get() : nullptr})
        if (shown && shown->activeSelf() != any) shown->SetActive(any);
}

void MainStart::AddWinScore() {
    // Once per chain: the clearing test and the last scarab may both ask for it.
    if (winSweep_ || !gameObject()->activeInHierarchy()) return;
    // Set only when the sweep really starts, so a call made while the object is inactive does not
    // use up the single chance.
    winSweep_ = true;
    StartCoroutine(winSweep());
}

engine::Coroutine MainStart::winSweep() {
    CurveCreator* cc = track();
    const int n = trackPoints();
    const int score = Hud() ? Hud()->Score_OneBall : 12;
    int p = SaveFirstBall;
    // Pays for the track left between the head's last recorded point and the hole, one award per
    // step. With 1000 points, ConvertTo.x of 9 and a start at 700 there are 29 steps, worth 348 at
    // 12 points each. A chain cleared further from the hole therefore earns more.
    while (cc && static_cast<float>(p) < static_cast<float>(n - 2) - ConvertTo.x) {
        p += static_cast<int>(ConvertTo.x) + 1;
        const engine::Color colour =
            ControlOfPl::colorOfBall[static_cast<std::size_t>(engine::VisualRandom::Range(0, BallCode::kColorCount))];
        if (ControlOfPl* shooter = GetOnce.get())
            shooter->AddScoreGlobal(score, colour, cc->PositionAt(p, 0.01f), true);
        Sound(SoundName::end_scores);
        co_await engine::WaitForFixedUpdate{};
    }
    co_await engine::WaitForSeconds(1);
    if (ControlOfPl* shooter = GetOnce.get()) shooter->WinProcess(this);
}

void MainStart::StopChainSequences() {
    // Stops generating and moving only; a closing gap, a walking scarab or a sweep runs on, unlike
    // with EndStopAllCoroutunes. The handles are cleared so that a second call does nothing.
    if (generateLine_) StopCoroutine(generateLine_);
    if (onlineSend_) StopCoroutine(onlineSend_);
    generateLine_ = onlineSend_ = {};
}

// --- End of the track ---

void MainStart::onTrackEnd(BallControl* ball) {
    if (!ball) return;
    ControlOfPl* shooter = GetOnce.get();
    const int playerOff = shooter ? shooter->Player_off : 0;
    GameHUDControl* hud = Hud();
    // Player_off is -1 while endBack rolls the chain away from the hole. A marble that reaches the
    // end then is simply removed, off the list first so that no pointer to it stays behind.
    if (playerOff == -1) {
        Forget(ball);
        engine::GameObject::Destroy(ball->gameObject());
    } else if (playerOff == 0 && !(hud && hud->isFindColor)) {
        // A collected scarab was taken off the list by collectionBug, so it needs no Forget here.
        // Any other marble at the end brings up the revive panel, unless a match is being worked
        // out at that moment.
        if (ball->colorIndex < 0 && ball->isCollectionBug)
            engine::GameObject::Destroy(ball->gameObject());
        else if (hud)
            hud->showReborn();
    }
}

// --- Push-back ---

void MainStart::MoveEndBack() {
    BaseSpeed = 0;
    // Besides its effect in onTrackEnd, -1 keeps OnlineStep from calling speedControl, which would
    // work against the backward speed. endBack sets it to 0 again.
    if (ControlOfPl* shooter = GetOnce.get()) shooter->Player_off = -1;
    if (gameObject()->activeInHierarchy()) StartCoroutine(endBack());
}

engine::Coroutine MainStart::endBack() {
    if (!GeneratedBalls.empty()) GeneratedBalls.front()->LocalUpdate(0.1f);
    IndexStop = -1;
    for (int i = 0; i < static_cast<int>(GeneratedBalls.size()); ++i) {
        int found = FindStopIndex(i, 1, -0.5f, false);
        if (found != -1) {
            IndexStop = found;
            break;
        }
    }
    // The chain rolls back until its head is no longer past the middle: with 1000 points, until it
    // is at point 500 or before.
    const float half = 0.5f * static_cast<float>(trackPoints());
    while (!GeneratedBalls.empty() && static_cast<float>(GeneratedBalls.front()->c) > half) {
        // Written on every step, because OnlineStep puts the cruising speed back when it finds a
        // gap during a backward move. OnlineStep also does the actual rolling; this loop just
        // closes up the pairs.
        BaseSpeed = kEndBackSpeed;
        // Every pair, the last one too: a gap left in front of the tail would hold the head run for ever.
        for (int i = 0; i <= static_cast<int>(GeneratedBalls.size()) - 2; ++i) {
            BallControl* ahead = GeneratedBalls[static_cast<std::size_t>(i)];
            const BallControl* behind = GeneratedBalls[static_cast<std::size_t>(i + 1)];
            CurveCreator::OneWidthAhead(behind->c, behind->t, ConvertTo, interval, ahead->c, ahead->t);
        }
        co_await engine::WaitForFixedUpdate{};
    }
    // The chain would be held here while the get-resources pop-up shows; nothing holds it (docs/status.md).
    BaseSpeed = saveBaseSpeed;
    if (ControlOfPl* shooter = GetOnce.get()) shooter->Player_off = 0;
    LevelState::isGamePause = false;
}

// --- Matching ---

engine::Color MainStart::ScoreColour(int colorIndex) { return ControlOfPl::ScoreColour(colorIndex); }

void MainStart::destroyWithScore(BallControl* ball, int score) {
    GameHUDControl* hud = Hud();
    // The effect, the score and its position all need the marble, so they come before Destroy.
    // Forget comes first as well, to keep the list free of destroyed marbles.
    if (hud) hud->CreateDestroyBall(ball);
    Forget(ball);
    ball->msScript = nullptr;
    if (ControlOfPl* shooter = GetOnce.get())
        shooter->AddScoreGlobal(score, ScoreColour(ball->colorIndex), ball->transform()->position(), false);
    engine::GameObject::Destroy(ball->gameObject());
}

void MainStart::FindOfColors(int index, bool thisCombo) {
    GameHUDControl* hud = Hud();
    // Needed on every way out: while isFindColor is set, onTrackEnd ignores marbles that reach the
    // hole.
    auto finish = [&] {
        if (hud) hud->isFindColor = false;
    };
    GlobalNormalizeOfLine();
    int ballCount = static_cast<int>(GeneratedBalls.size());
    if (index < 0 || index >= ballCount) {
        finish();
        return;
    }
    auto at = [this](int i) { return GeneratedBalls[static_cast<std::size_t>(i)]; };
    BallControl* m = at(index);
    // Remembered for grantComboReward, which starts its effect here after this marble may already
    // be gone.
    vec_ballEndPos = m->transform()->position();
    if (!m->IsCanDestroy()) {
        finish();
        return;
    }

    // 2. The run: a neighbour joins when it touches, is on show, uncovered and of an ordinary colour.
    const float tc = distance * distanceSizeForColor;
    const bool multi = m->colorIndex == BallCode::kMulticolour;
    const ChainRuns::Run found = ChainRuns::FindRun(
        ballCount, index, multi, tc, [&](int i) { return at(i)->colorIndex; },
        [&](int i) {
            const BallControl* b = at(i);
            return b->gameObject()->name != BallControl::kNameBallOff && b->IsCanDestroy() &&
                   BallCode::IsOrdinary(b->colorIndex);
        },
        [this](int i, int j) { return Gap(i, j); });
    const std::vector<int>& run = found.members;
    const int F = found.front;
    const int R = found.rear;
    const bool rearStepped = found.rearStepped;
    const int B_from = std::max(F, 0);
    const int n = static_cast<int>(run.size());

    // 3. Taken before anything is removed.
    const bool frontTouching = F >= 0 && F + 1 < ballCount - 1 && Gap(F, F + 1) < tc;
    const bool rearFlag = multi ? rearStepped && R < ballCount - 1 : R + 1 < ballCount - 1;
    destoryIndex = R - n;
    if (R > 0 && R < ballCount - 2) isComeBackShock = Gap(R - 1, R) < tc;

    ControlOfPl* shooter = GetOnce.get();
    // A multicolour marble goes off whatever the length of its run; an ordinary one needs at least
    // three.
    if (n >= 3 || multi) {
        isDestoryBall = true;
        TaskProgress::Raise("3", n);
        MusicControl* music = MusicControl::Instance();
        if (thisCombo) {
            currComboNum += 1;
            // The combo sounds lie one after another in SoundName: combo 3 plays the third, and
            // from 8 on the last one repeats.
            const int level = std::min(currComboNum, 8);
            if (music)
                music->playSound(static_cast<SoundName>(static_cast<int>(SoundName::comboDestroy_ball_1) + level - 1));
            if (currComboNum > 1)
                if (TipsControl* tips = TipsControl::instance.get()) tips->SpawnCombo(currComboNum);
        } else {
            currComboNum = 0;
            if (music) music->playSound(SoundName::destroy_ball);
        }
        const float scoreOne = hud ? static_cast<float>(hud->Score_OneBall) : 12.0f;
        const float comboStep = hud ? hud->Score_Combo : 0.25f;
        // Each step of a combo adds comboStep to the factor. With 12 points and 0.25, a plain
        // match pays 12 per marble, combo 1 pays 15 and combo 2 pays 18.
        const int score = static_cast<int>((comboStep * static_cast<float>(currComboNum) + 1) * scoreOne);
        // Pointers are gathered first because each removal shifts the indices held in run.
        std::vector<BallControl*> doomed;
        for (int i : run) doomed.push_back(at(i));
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) destroyWithScore(*it, score);
        ballCount = static_cast<int>(GeneratedBalls.size());

        if (LevelState::gamePlayMode == 1 && !(hud && hud->revivePanelShown())) collectionBug();

        const int playerOff = shooter ? shooter->Player_off : 0;
        // F is the marble ahead of the run and keeps its index through the removal. If 4, 5 and 6
        // went, F is 3 and the old marble 7 is now at 4, so F and F + 1 are the two sides of the
        // hole. F is -1 when the run reached the head.
        if (F != -1 && F < ballCount) {
            if (F < ballCount - 1 &&
                (at(F)->colorIndex == at(F + 1)->colorIndex || at(F + 1)->colorIndex == BallCode::kBallEnd) &&
                !EndOfLine && playerOff == 0) {
                BaseSpeed = saveBaseSpeed;
                CollisionInline(B_from);
            }
            if (frontTouching && F < ballCount - 1) at(F)->destroyKissBug();
        }
        if (rearFlag && F + 1 < ballCount - 1) at(F + 1)->destroyKissBug();
    } else {
        isDestoryBall = false;
        // Without a match there may still be a gap elsewhere whose two sides belong together, so
        // the chain is searched for one.
        if (F != -1) moveBackAll();
    }

    GlobalNormalizeOfLine();
    ballCount = static_cast<int>(GeneratedBalls.size());
    // The removal may have opened a gap and shifted indices, so the stop is searched afresh from
    // the tail. The shooter looks up the available colours last, when the list is settled.
    if (ballCount > 1) IndexStop = FindStopIndex(ballCount - 2, 1, BaseSpeed, false);
    finish();
    if (shooter) shooter->SearchAvCollors();
}

// Reads i + 1 without a check, so i must not be the last marble; both callers test that first.
bool MainStart::closableAt(int i) const {
    const BallControl* a = GeneratedBalls[static_cast<std::size_t>(i)];
    const BallControl* b = GeneratedBalls[static_cast<std::size_t>(i + 1)];
    // On a finely sampled track touching marbles lie more than 5 points apart; only a real gap is closed.
    return a->c - b->c > 5 && Gap(i, i + 1) > 1.05f * distance &&
           (a->colorIndex == b->colorIndex || b->colorIndex == BallCode::kBallEnd);
}

void MainStart::moveBackAll() {
    // Searches from the head, so the frontmost closable gap is closed first. The routine it starts
    // calls this again when it ends, which deals with the remaining gaps one after another.
    for (int i = 0; i + 1 < static_cast<int>(GeneratedBalls.size()); ++i) {
        if (!closableAt(i)) continue;
        // One closing at a time; the rear stands still for it, so only the pair that starts one resets the speed.
        if (isComeBack) return;
        BaseSpeed = saveBaseSpeed;
        CollisionInline(i);
        return;
    }
}

void MainStart::moveBack2() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(moveBack2Routine());
}

engine::Coroutine MainStart::moveBack2Routine() {
    co_await engine::WaitForSeconds(0.3f);
    int i = 0;
    while (i - 1 < static_cast<int>(GeneratedBalls.size())) {
        // The index stands still while a closing is under way, so the next pair is looked at only
        // after the chain has settled. Otherwise one pair is checked per frame, once through the
        // chain.
        if (!isComeBack) {
            if (i + 1 < static_cast<int>(GeneratedBalls.size()) && closableAt(i)) {
                BaseSpeed = saveBaseSpeed;
                CollisionInline(i);
            }
            ++i;
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

void MainStart::CollisionInline(int B_from) {
    // Each new closing outdates the one still running, which notices after its next wait and
    // leaves. It resets none of the shared flags on the way out, since they then belong to the
    // newer closing.
    ++collisionGeneration_;
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(collisionInlineRoutine(B_from, collisionGeneration_));
}

engine::Coroutine MainStart::collisionInlineRoutine(int B_from, int generation) {
    auto superseded = [this, generation] { return generation != collisionGeneration_; };
    auto size = [this] { return static_cast<int>(GeneratedBalls.size()); };
    // While this is set OnlineStep neither calls speedControl nor lifts a zero speed to the
    // restless one. The rear run therefore stays still while the front run is pulled back onto it.
    isComeBack = true;
    c_collisionInline = true;
    GlobalNormalizeOfLine();
    const int B_to = FindStopIndex(B_from, 1, 0.1f, true);
    float v = 0;
    BaseSpeed = 0;
    int remembered = size();

    // 2. The pull.
    while (true) {
        if (size() != remembered) {
            // A marble inserted ahead of the gap moves it back by one (a removal is not an insertion).
            if (size() > remembered && mode_IndexStop < B_from) B_from += 1;
            remembered = size();
        }
        // Nothing is left behind B_from to close on, so the pull ends without looking for a match.
        if (B_from >= size() - 1) break;
        const float gap = Gap(B_from, B_from + 1);
        if (gap > 1.05f * distance) {
            if (B_from == 0) {
                OnlyMove(0, v, -1, true);
            } else {
                C_from = B_from;
                OnlyMove(B_from, v, B_to, true);
            }
            // The pull gathers speed by 0.05 per step and reaches about -1.5 after some thirty
            // steps. The speed left at contact sets the strength of the recoil below.
            if (v > -1.5f) v -= 0.05f;
            co_await engine::WaitForFixedUpdate{};
            if (superseded()) co_return;
            continue;
        }
        // The last pull usually goes too far; this pushes the marbles forward by the shortfall. A
        // gap of 0.8 where 0.9 is needed is 1 point at interval 0.1.
        if (gap < distance) OnlyMove(B_from, (distance - gap) / interval, B_to, true);
        if (mode_IndexStop == -1) {
            NormalizeLine(B_from);
            if (B_from < size() - 1) NormalizeLine(B_from + 1);
            if (B_from > 0) NormalizeLine(B_from - 1);
            // Looks for a match where the two sides met and counts it towards the combo. If that
            // opens another closable gap, a newer closing starts inside this call and the check
            // below ends this one. While a marble is being inserted, mode_IndexStop is not -1 and
            // this search is skipped.
            if (!EndOfLine) FindOfColors(B_from + 1, true);
            if (superseded()) co_return;
        }
        break;
    }

    // 3. The impact.
    co_await engine::WaitForFixedUpdate{};
    if (superseded()) co_return;
    // A closing that led to a further one has returned before this line, so a combo is rewarded
    // for the count it finally reached and not at each stage.
    if (currComboNum > 1 && !LevelState::isActivitySuperBall) grantComboReward(currComboNum);
    if (SoundCenter* sound = SoundCenter::Find(); sound && sound->Collision_in_line)
        sound->playOneShot(2, sound->Collision_in_line);
    IndexStop = FindStopIndex(0, 1, -0.01f, false);
    const bool insertingAtImpact = mode_IndexStop != -1;

    // 4. The recoil.
    while (!EndOfLine) {
        if (mode_IndexStop == -1) {
            if (v >= 0) break;
            BaseSpeed = v;
            v += 0.1f;
        } else if (!insertingAtImpact) {
            v *= 0.3f;
        } else {
            break;
        }
        co_await engine::WaitForFixedUpdate{};
        if (superseded()) co_return;
    }

    // 5. Back to speed.
    isComeBack = false;
    if (!EndOfLine) {
        // Any backward speed left over is eased out by 0.02 per step before the chain drives
        // forward again.
        while (BaseSpeed < 0) {
            BaseSpeed += 0.02f;
            co_await engine::WaitForFixedUpdate{};
            if (superseded()) co_return;
        }
        // A nonzero SaveSpeed held by the bonus centre takes precedence over the cruising speed.
        const float saved = currBc ? currBc->SaveSpeed : 0;
        BaseSpeed = saved != 0 ? saved : saveBaseSpeed;
    }
    GlobalNormalizeOfLine();
    IndexStop = FindStopIndex(size() - 2, 1, BaseSpeed, false);
    co_await engine::WaitForFixedUpdate{};
    if (superseded()) co_return;
    c_collisionInline = false;
    // Other gaps may have waited for this one; isComeBack is off by now, so the next closing can
    // begin.
    moveBackAll();
}

void MainStart::grantComboReward(int combo) {
    GameHUDControl* hud = Hud();
    auto reward = [this, combo] {
        BonuseCenter* bc = currBc.get();
        if (!bc) return;
        // Two brings the bomb, three the cloud, and four or more the colour remover, since the
        // last branch takes everything higher.
        if (combo == 2) {
            bc->combo2_bombBall();
            TaskProgress::Raise("10", 1);
        } else if (combo == 3) {
            bc->combo3_cloudBall();
            TaskProgress::Raise("11", 1);
        } else {
            bc->combo4_destroyColorBall();
            TaskProgress::Raise("12", 1);
        }
    };
    engine::GameObject* eff = hud && hud->eff_combo ? engine::Engine::get().Instantiate(hud->eff_combo) : nullptr;
    ControlOfPl* shooter = GetOnce.get();
    engine::GameObject* base = shooter ? shooter->transPlayerBase.get() : nullptr;
    if (eff && base) {
        eff->transform()->setPosition(vec_ballEndPos);
        eff->SetActive(true);
        // A handle, because the effect may be destroyed by something else during its half-second
        // flight. The reward is given when it arrives, or at once when there is no effect or no
        // target to fly to.
        engine::Handle<engine::GameObject> held = eff;
        engine::DoMove(eff->transform(), base->transform()->position(), 0.5f).OnComplete([held, reward] {
            if (held) engine::GameObject::Destroy(held.get());
            reward();
        });
    } else {
        if (eff) engine::GameObject::Destroy(eff);
        reward();
    }
    // Marked only when it opens: met while another guide is open, it waits for the next combo.
    GuideGameMananger::ShowOnce("guide_combo", 17);
}

// --- Scarabs ---

void MainStart::collectionBug() {
    if (!gameObject()->activeInHierarchy()) return;
    // Several removals in one frame restart the wait, so the head is examined once they are done.
    if (collectionBug_) StopCoroutine(collectionBug_);
    collectionBug_ = StartCoroutine(ccollectionBug());
}

engine::Coroutine MainStart::ccollectionBug() {
    // Waiting for the end of the frame lets the match that asked for this finish with the list.
    // The loop that follows ends because each call takes the head off the chain.
    co_await engine::WaitForEndOfFrame{};
    while (!GeneratedBalls.empty() && GeneratedBalls.front()->colorIndex == BallCode::kScarab)
        collectionBug(GeneratedBalls.front());
}

void MainStart::collectionBug(BallControl* bc) {
    if (!bc) return;
    // The scarab leaves the chain and walks on by itself: no collider, so nothing can hit it, and
    // a flag that tells onTrackEnd to remove it quietly.
    if (auto* trigger = bc->GetComponent<engine::Collider2D>()) trigger->setEnabled(false);
    bc->isCollectionBug = true;
    Forget(bc);
    StartCoroutine(collectionBugRoutine(bc));
}

engine::Coroutine MainStart::collectionBugRoutine(engine::Handle<BallControl> bc) {
    // Decided once, at the start of the walk: a scarab already past the middle of the track takes
    // the slow walk.
    const bool slow = bc && static_cast<float>(bc->c) > 0.5f * static_cast<float>(trackPoints());
    MusicControl* music = MusicControl::Instance();
    engine::Handle<engine::AudioSource> walk;
    if (music) walk = music->playSoundLoop(MusicControl::clipFor(SoundName::sfx_scaraMove), 0.35f);
    // The handle turns empty when the scarab is destroyed, either by onTrackEnd or by the check
    // below, and that ends the walk. What follows the loop counts it as collected in both cases.
    while (bc) {
        if (LevelState::isGamePause) {
            if (walk) walk->Pause();
        } else {
            if (walk && GameBean::isSoundOn == 1) walk->UnPause();
            bc->updateCollectionBug(slow);
            // Past the end with nobody to take it (the level is over): it is gone all the same.
            if (bc && bc->c >= trackPoints() - 1) engine::GameObject::Destroy(bc->gameObject());
        }
        co_await engine::WaitForEndOfFrame{};
    }
    if (walk) walk->Stop();
    GameHUDControl* hud = Hud();
    if (hud) hud->createScarabCollectionEff();
    LevelState::special_bug_count += 1;
    // The last scarab wins the level: all marbles still on the track are scored and removed, and
    // then the win sweep begins. The test is for equality, so it holds on one count only.
    if (LevelState::special_bug_count == LevelState::special_bug_count_max) {
        const int score = hud ? hud->Score_OneBall : 12;
        // A copy, because destroyWithScore erases from GeneratedBalls while this loop runs.
        std::vector<BallControl*> all = GeneratedBalls;
        for (BallControl* ball : all) destroyWithScore(ball, score);
        AddWinScore();
    }
}
