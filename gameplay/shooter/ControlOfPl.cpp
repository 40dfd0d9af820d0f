/*
 * Runs the cannon: sets the chains up from the level row, keeps a loaded and a waiting marble,
 * turns pointer, key and stick input into aim, swap and shot, and takes win and loss to the level
 * controller. Awake configures the chains, then Start pools their colours and draws the first
 * marbles. A shot needs CanThrow at 0, 0, 0: x is -1 while stunned and 1 once the level is over, y
 * blocks repeats within one press, z blocks during the cadence. currentMoveBall goes with
 * SaveComponent and MoveBall2 with SaveComponent2; each pair is replaced together.
 */
#include "gameplay/shooter/ControlOfPl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GuideManange.h"
#include "data/LevelRequest.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/core/LevelState.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/ScoreInBall.h"
#include "gameplay/shooter/BossControl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarbleLayers.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundCenter.h"

static const engine::JoinReset joinReset("ControlOfPl", &ControlOfPl::ResetForTests);

namespace {

bool VideoShowMode() {
    FrameworkInit* f = FrameworkInit::instance.get();
    return f && f->isVideoShowMode;
}

engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& go) {
    return go ? go.get()->transform() : nullptr;
}

// Looks at direct children only; a marble without a "shadow" child is left as it is.
void SetShadowOrder(engine::GameObject* ball, int order) {
    for (engine::Transform* ch : ball->transform()->children())
        if (ch->gameObject()->name == "shadow")
            if (auto* sr = ch->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
}

}  // namespace

namespace {

constexpr std::array<engine::Color, 7> kScoreColours{{{0.051f, 0.4823f, 0.9216f, 1},
                                                      {0.2941f, 0.7059f, 0.0157f, 1},
                                                      {0.9686f, 0.8902f, 0, 1},
                                                      {0.8588f, 0.102f, 0.1372f, 1},
                                                      {0.88f, 0.88f, 0.88f, 1},
                                                      {0.9843f, 0.247f, 0.8039f, 1},
                                                      {0.478f, 0.2823f, 0.925f, 1}}};
constexpr engine::Color kComboColour{0.88f, 0.85f, 0.15f, 1};
constexpr float kBossWinWait = 2;
constexpr float kDrainSpeed = 2;

}  // namespace

std::array<engine::Color, 7> ControlOfPl::colorOfBall = kScoreColours;
engine::Color ControlOfPl::colorOfCombo = kComboColour;

// The colour tables are writable statics, so changes made by one test would otherwise reach the
// next.
void ControlOfPl::ResetForTests() {
    colorOfBall = kScoreColours;
    colorOfCombo = kComboColour;
}

// Codes outside the table, negative ones included, take the first colour: with 7 entries, both -1
// and 7 give entry 0.
engine::Color ControlOfPl::ScoreColour(int colorIndex) {
    return colorIndex >= 0 && colorIndex < static_cast<int>(colorOfBall.size())
               ? colorOfBall[static_cast<std::size_t>(colorIndex)]
               : colorOfBall[0];
}

const LevelData* ControlOfPl::FindRow() {
    const int index = GameBean::currentLevelID;
    // In the endless mode the level id is a plain index into the endless list: with 10 rows, 9 is
    // the last valid one and 10 gives null.
    if (GameBean::selectGameMode == 1) {
        const auto& endless = GameData::instance().levelEndlessData;
        if (index >= 0 && index < static_cast<int>(endless.size())) return &endless[static_cast<std::size_t>(index)];
        return nullptr;
    }
    return GameData::instance().getLevelData(index, GameBean::selectGameMode);
}

bool ControlOfPl::ChooseRow(LevelData& row) {
    const LevelData* found = FindRow();
    if (!found) {
        engine::Log::Error("ControlOfPl: no level row for level index " + std::to_string(GameBean::currentLevelID) +
                           (GameBean::selectGameMode == 1 ? " of the endless levels" : ""));
        return false;
    }
    // A copy is handed out, and on failure the caller's row stays untouched.
    row = *found;
    return true;
}

void ControlOfPl::ConfigureChain(MainStart& line, const LevelData& row, const std::vector<int>& colors,
                                 bool videoShow) {
    line.SetOfColorNum = colors;
    // In the video mode the length of the chain is that of its fixed line, not the row's count.
    line.NumberOfBalls = videoShow ? static_cast<int>(line.fixedLine.size()) : row.ballNum;
    line.initDelayBallCount(row);
    line.continueSameBallPer = row.continueSameBallPer;
    line.finishProgress = row.slowdownProgressPer;
    line.BaseSpeed = row.BaseSpeed;
    line.starProgress = row.starProgressPer;
    line.fastPushStartPer = row.fastPushStartPer;
    line.fastPushEndPer = row.fastPushEndPer;
    line.fastPushSpeed = row.fastPushSpeed;
    line.StartSpeed = 2.0f;
    // With the remote switch at 1 the end speed equals the base speed, so the row's own EndSpeed
    // has no effect.
    line.EndSpeed = FrameworkInit::GetRemoteConfigInt("last_progress_normalspeed") == 1 ? row.BaseSpeed : row.EndSpeed;
    line.StartBalls = row.StartBalls;
    // These draws depend on the LevelState flags, which Awake therefore sets from the row before
    // it configures a chain.
    if (LevelState::isHasIceBall) line.randomIceCount();
    if (LevelState::isHasCirrusBall) line.randomCirrusCount();
    if (LevelState::isHasKissBall) line.randomKissCount();
    if (LevelState::gamePlayMode == 1) line.randomScarabCount();
}

// Prepares the level in a fixed order: row, slots, shared LevelState flags, then the chains, which
// read those flags. The marbles wait for Start, when the colour lists are in place.
void ControlOfPl::Awake() {
    currentBc = GetComponent<BonuseCenter>();
    mainCamera = GetComponent<engine::Camera>();
    const bool haveRow = ChooseRow(_levelData);
    if (engine::GameObject* base = engine::GameObject::Find("Player_base")) transPlayerBase = base;
    if (engine::Transform* slot = TransformOf(PivotForNewBalls)) {
        slot->setLocalScale({0.365f, 0.365f, 0.365f});
        slot->setLocalPosition({0.795f, 0, 0});
        slot->setLocalEulerAngles({});
    }
    if (engine::Transform* slot = TransformOf(PivotForNewBalls2)) {
        slot->setLocalScale({0.3f, 0.3f, 0.3f});
        slot->setLocalPosition({0.145f, 0, 0});
        slot->setLocalEulerAngles({});
    }
    // Renamed so that a lookup by the plain name finds it.
    if (engine::GameObject* sc = engine::GameObject::Find("Sound Center (1)")) sc->name = "Sound Center";

    // The second chain runs only when its track object is active in the scene. Start reads this
    // enabled state to decide which chains stay in the list.
    if (SetOfLines.size() > 1 && SetOfLines[1]) {
        engine::GameObject* second = SetOfLinesCC2.get();
        SetOfLines[1]->setEnabled(second && second->activeInHierarchy());
    }
    if (!haveRow) {
        // Nothing to play: the chains stay idle rather than roll an empty row.
        for (auto& line : SetOfLines)
            if (line) line->Active = false;
        return;
    }

    const bool videoShow = VideoShowMode();
    const LevelData& row = _levelData;
    // The chains draw their first covering spacings from the level controller's row below, before it takes the
    // row itself at its first frame.
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->levelData = row;
    LevelState::gameMode = row.gameMode;
    // A covering is switched on by a range of exactly two values. In mode 2 the flags are not
    // taken from the row and keep what they held before.
    if (row.gameMode != 2) {
        LevelState::isHasIceBall = row.iceBallRange.size() == 2;
        LevelState::isHasCirrusBall = row.cirrusBallRange.size() == 2;
        LevelState::isHasKissBall = row.kissBallRange.size() == 2;
        LevelState::special_bug_count_max = row.scarabBallCollection;
        LevelState::gamePlayMode = row.gamePlayMode;
    }
    for (std::size_t i = 0; i < SetOfLines.size(); ++i) {
        MainStart* line = SetOfLines[i].get();
        if (!line) continue;
        std::vector<int> colors = i == 0 ? row.levelColorList1 : row.levelColorList2;
        // The video mode gives the first chain all seven colours, whatever the row lists.
        if (i == 0 && videoShow) colors = {0, 1, 2, 3, 4, 5, 6};
        if (colors.empty()) {
            // A second track without its own list rolls the first track's colours.
            engine::Log::Warning("ControlOfPl: level " + std::to_string(row.levelId) +
                                 " has no colour list for track " + std::to_string(i + 1) +
                                 "; using the first track's");
            colors = row.levelColorList1;
        }
        // The chain reports scores and results back through these two links, so they are set
        // before it is configured.
        line->GetOnce = this;
        line->currBc = currentBc;
        ConfigureChain(*line, row, colors, videoShow && i == 0);
    }
    // Summed after the loop, once the chains have their marble counts.
    UpdateResidueBallNum();
}

void ControlOfPl::Start() {
    // The id is kept so that OnDestroy can take this handler, which holds a bare this, off the
    // static event.
    stopAllId_ = LevelState::EndStopAllCoroutunes.Add([this] { EndStopAllCoroutunes(); });
    // The marble template has to be known before the first marble is made and before shotOrder
    // reads its sorting order.
    if (GameHUDControl* hud = GameHUDControl::instance.get()) CurrentBall = hud->ThrowBall;
    if (engine::Transform* base = TransformOf(transPlayerBase))
        for (engine::Transform* ch : base->children())
            if (ch->gameObject()->activeSelf()) {
                cannonAnimation = ch->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>();
                break;
            }
    std::vector<engine::Handle<MainStart>> enabled;
    for (auto& line : SetOfLines) {
        MainStart* ms = line.get();
        if (!ms) continue;
        if (ms->enabled()) {
            enabled.push_back(line);
        } else if (CurveCreator* track = ms->track()) {
            track->gameObject()->SetActive(false);
        }
    }
    // Dropping the disabled chains matters beyond tidiness: AccessToThrow compares the size of
    // this list with the number of finished start runs, and a chain that does not run would keep
    // the cannon shut.
    SetOfLines = enabled;
    FullSetOfCollorsNum.clear();
    // Duplicates are kept and weight the draw: lists {0, 1, 2} and {1, 3} make a pool of five in
    // which colour 1 comes up twice as often as the others.
    for (auto& line : SetOfLines)
        FullSetOfCollorsNum.insert(FullSetOfCollorsNum.end(), line->SetOfColorNum.begin(), line->SetOfColorNum.end());
    CollorOfBallsNum = FullSetOfCollorsNum;
    // Both draws need the pool above. The loaded marble comes first, then the waiting one.
    CreateNewBall();
    CreateNewBall2();
    if (EditCameraSize) SettingOfCameraSize();
    StartCoroutine(rollLoaded());
    StartCoroutine(rollNext());
    // Level id -1 is the tutorial, except in the endless mode, where it is no valid row.
    if (GameBean::currentLevelID == -1 && GameBean::selectGameMode != 1) StartCoroutine(tutorialStart());
}

engine::Coroutine ControlOfPl::tutorialStart() {
    while (SetOfLines.empty() || !SetOfLines[0] || !SetOfLines[0]->GetReg_start()) co_await engine::WaitForEndOfFrame{};
    if (!GuideManange::doGuide(FrameworkInit::instance && FrameworkInit::instance->isShowGuide)) co_return;
    // The first lesson waits for the first chain's start run and one more second.
    co_await engine::WaitForSeconds(1);
    GuideManange::nextStep();
    bool held = false;
    while (GuideManange::isDoGuide) {
        // The hold is written again on every physics step while it lasts, so a speed set elsewhere
        // in between does not move the chain.
        const bool hold = GuideManange::HoldsTheLevel();
        for (auto& line : SetOfLines)
            if (MainStart* ms = line.get()) {
                if (hold)
                    ms->BaseSpeed = 0;
                else if (held)
                    ms->BaseSpeed = ms->saveBaseSpeed;  // the lessons are over: the chain rolls
            }
        // Remembering the last step's state makes the speed come back once, on the change from
        // held to free; later changes to BaseSpeed are then left alone.
        held = hold;
        co_await engine::WaitForFixedUpdate{};
    }
}

engine::Coroutine ControlOfPl::rollLoaded() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // The handle is read anew each frame, so the animation follows whichever marble is loaded
        // after a swap or a shot. rollNext does the same for the waiting one.
        if (BallControl* b = SaveComponent.get()) b->AnimationOfBall(0.1f);
    }
}

engine::Coroutine ControlOfPl::rollNext() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        if (BallControl* b = SaveComponent2.get()) b->AnimationOfBall(0.1f);
    }
}

void ControlOfPl::Update() {
    // While the level plays its keys aim and fire; paused or ended, they move the focus of the panels.
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->navigationSuspended = !LevelState::isGamePause && CanThrow.x != 1;
    if (LevelState::isGamePause) return;
    if (engine::InputActions::Pressed(engine::Action::Pause))
        if (GameHUDControl* hud = GameHUDControl::instance.get()) {
            hud->showPause();
            return;
        }
    // The loss is declared once: -1 fails this test on later frames, and being non-zero it also
    // closes the input below.
    if (Player_off > 0 && !LastBall) {
        Player_off = -1;
        for (auto& line : SetOfLines)
            if (line) line->EndOfLine = true;
        IsGameOver();
    }
    if (Player_off == 0 && CanThrow.x == 0) {
        // The order matters for y: with no button held, logicTouch clears it, which frees the
        // cannon for the next key shot. The key's own shot sets it again afterwards.
        logicTouch();
        logicKeys();
    }
    if (BallControl* loaded = SaveComponent.get())
        if (!loaded->GetComponent<ThrowBall>()) SaveComponent = {};
}

void ControlOfPl::OnDestroy() {
    LevelState::EndStopAllCoroutunes.Remove(stopAllId_);
    // The event system can outlive the cannon; left suspended, it would keep the keys from moving
    // the focus.
    if (engine::EventSystem* events = engine::EventSystem::current()) events->navigationSuspended = false;
}

void ControlOfPl::AccessToThrow() {
    // Waits until the start runs of all listed chains are over: with two chains EndOfStartSpeed
    // must be 2. When z is already 0 there is nothing to open and the call ends.
    if (EndOfStartSpeed != static_cast<int>(SetOfLines.size()) || CanThrow.z == 0) return;
    CanThrow.z = 0;
    if (LevelState::gameMode == 3)
        if (BossControl* b = boss.get()) b->bossActivation();
}

void ControlOfPl::UpdateResidueBallNum() {
    int sum = 0;
    // Disabled chains do not count towards the remaining marbles.
    for (auto& line : SetOfLines)
        if (line && line->enabled()) sum += line->NumberOfBalls;
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->UpdateResidueBallNum(sum);
}

float ControlOfPl::CameraSizeFor(int width, int height) {
    if (height <= 0) return 6.8f;
    if (static_cast<float>(width) / static_cast<float>(height) > 1.5f) {
        // The quotient is a whole number, so the size changes in steps: 1920 x 1080 gives q = 1, r
        // = 0.56 and a size of about 5.88; 2400 x 1080 gives q = 2, r capped at 1 and a size of 5.
        // At 1024 x 768 the ratio is 1.33 and the size stays 6.8.
        const int q = width / height;
        const float r = static_cast<float>(q) / 1.78f;
        return r < 0 ? 7.0f : 7.0f - 2.0f * std::min(r, 1.0f);
    }
    return 6.8f;
}

void ControlOfPl::SettingOfCameraSize() {
    if (engine::Camera* cam = mainCamera.get())
        cam->orthographicSize = CameraSizeFor(engine::Device::screenWidth(), engine::Device::screenHeight());
}

void ControlOfPl::EndStopAllCoroutunes() { StopAllCoroutines(); }

// --- Level outcome ---

void ControlOfPl::WinProcess(MainStart* GetScript) {
    // The finished chain is marked inactive before the check below, or it would itself hold back
    // the win. A null argument just runs the check.
    if (GetScript) {
        GetScript->StopChainSequences();
        GetScript->Active = false;
    }
    for (auto& line : SetOfLines)
        if (line && line->Active) return;
    // Setting x to 1 shuts touches and keys for the rest of the level.
    CanThrow = {1, 1, 1};
    if (GameHUDControl* hud = GameHUDControl::instance.get()) hud->showWin();
}

void ControlOfPl::bossWin() {
    // A coroutine needs an active object to run on, so an inactive cannon starts none.
    if (gameObject()->activeInHierarchy()) StartCoroutine(IE_BossWin());
}

engine::Coroutine ControlOfPl::IE_BossWin() {
    GameHUDControl* hud = GameHUDControl::instance.get();
    if (hud) hud->pauseBall();
    // The chain and the cannon stop at once, while the panel waits kBossWinWait, which leaves the
    // boss's death time to play.
    CanThrow = {1, 1, 1};
    co_await engine::WaitForSeconds(kBossWinWait);
    // Looked up again, because the controller may have gone during the wait.
    if (GameHUDControl* h = GameHUDControl::instance.get()) h->showWin();
}

void ControlOfPl::IsGameOver() {
    LevelState::isLose = true;
    for (auto& line : SetOfLines) {
        if (MainStart* ms = line.get()) {
            // With no marbles left to generate and the drain speed set, the chains run out along
            // their tracks; AwaitForLose watches for that.
            ms->NumberOfBalls = 0;
            ms->BaseSpeed = kDrainSpeed;
            ms->StartSpeed = kDrainSpeed;
        }
    }
    if (gameObject()->activeInHierarchy()) StartCoroutine(AwaitForLose(0));
}

engine::Coroutine ControlOfPl::AwaitForLose(int /*Progress*/) {
    SoundCenter::PlayOnScene(4, &SoundCenter::Lose);
    std::size_t k = 0;
    // k is the first chain not yet drained. The inner loop passes several finished chains in one
    // frame and breaks at one still running, so the panel appears when the last has emptied.
    while (k < SetOfLines.size()) {
        co_await engine::WaitForEndOfFrame();
        while (k < SetOfLines.size()) {
            MainStart* ms = SetOfLines[k].get();
            // A chain is drained once it is empty and has nothing left to generate (its end marker is gone too). A
            // chain cleared before the loss is stopped for good: it may still hold its end marker, which never moves.
            const bool drained =
                !ms || !ms->Active || (ms->GeneratedBalls.empty() && (ms->NumberOfBalls < 0 || !ms->track()));
            if (!drained) {
                // Set again each frame, so a speed changed elsewhere does not hold up the drain.
                ms->BaseSpeed = kDrainSpeed;
                ms->StartSpeed = kDrainSpeed;
                break;
            }
            ++k;
        }
    }
    GameHUDControl* hud = GameHUDControl::instance.get();
    if (!hud) co_return;
    // An endless run has no loss: it closes with its own result panel.
    if (GameBean::selectGameMode == 1)
        hud->showWinEndless();
    else
        hud->showLose();
}

void ControlOfPl::AddScoreGlobal(int score, engine::Color color, engine::Vec3 position, bool notCollectionEnergy) {
    // White marks a contact that earns nothing: neither points nor popup nor energy.
    if (color == engine::Color::white()) return;
    // The points count even without a level controller; only their display depends on it.
    Score += score;
    GameHUDControl* hud = GameHUDControl::instance.get();
    if (!hud) return;
    if (hud->scoresText)
        if (engine::GameObject* text = engine::Engine::get().Instantiate(hud->scoresText))
            if (auto* popup = text->GetComponent<ScoreInBall>()) popup->setData(score, color, position);
    hud->setScores(Score);
    // The last parameter is a negative: false sends the energy effect, as for the scorpion's
    // marbles.
    if (!notCollectionEnergy) hud->createCollectionEnergyEff(position);
}

bool ControlOfPl::CheckGuiRaycastObjects() const {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOver(engine::Input::mousePosition());
}

bool ControlOfPl::hits(engine::Vec2 pointer, std::uint32_t mask) const {
    // A mask of 0 means no layer to test and counts as a miss.
    return mask != 0 && static_cast<bool>(engine::Physics2D::PickFromScreen(pointer, mask, kTouchRayLength));
}

void ControlOfPl::logicTouch() {
    using engine::Input;
    const engine::Vec2 pointer = Input::mousePosition();
    const bool held = Input::GetMouseButton(0);
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const int mode = LevelState::gameMode;
    // Modes 1 and 3 slide the cannon along a rail; the others turn it in place or move it between
    // fixed spots.
    if (mode == 1 || mode == 3) {
        touchRailModes(held, down, pointer);
    } else {
        touchFixedModes(held, pointer);
    }
    if (up) {
        // Reached with effect only on a rail, where isTouchBase is set. A press that begins and
        // ends on the cannon and moved less than kTapSlop is a tap and swaps the marbles: an
        // offset of (3, 4) counts as 5. A longer one was a drag.
        if (isTouchBase && hits(pointer, PlayerInputLayer)) {
            const engine::Vec2 d = pointer - tempTouchPoint;
            if (std::sqrt(d.x * d.x + d.y * d.y) < kTapSlop) changeBall();
        }
        // Cleared after the tap test, which still needs isTouchBase.
        isTouchBase = touchDown = isDragBase = false;
    }
    // Desktop convenience: the right button swaps too.
    if (Input::GetMouseButtonDown(1)) changeBall();
}

void ControlOfPl::logicKeys() {
    using engine::Action;
    using engine::InputActions;
    // Pointer events drop the key aim first, so a key or stick used in the same frame takes it
    // back below.
    for (const engine::InputEvent& e : engine::Input::frameEvents())
        if (e.type == engine::InputEvent::Type::PointerMove || e.type == engine::InputEvent::Type::PointerDown)
            keyAimInUse = false;
    // Left is positive because angles grow anticlockwise; both keys together cancel out.
    const int turn = (InputActions::Held(Action::AimLeft) ? 1 : 0) - (InputActions::Held(Action::AimRight) ? 1 : 0);
    const bool rail = LevelState::gameMode == 1 || LevelState::gameMode == 3;
    float stickDegrees = 0;
    if (engine::StickAim::Angle(engine::Input::stick(), stickDegrees)) {
        // The stick's direction is the aim; on a rail its sideways part slides the cannon.
        keyAimInUse = true;
        if (!rail) {
            if (engine::GameObject* head = Player.get()) head->transform()->setEulerAngles({0, 0, stickDegrees});
        } else if (engine::Transform* base = TransformOf(transPlayerBase)) {
            const engine::Vec3 at = base->position();
            const float dx = engine::Input::stick().x * kRailSlideSpeed * engine::Time::deltaTime();
            // Clamped to paotaiX on either side of the centre, as in movePlayerBase, so no input
            // can push the cannon off its rail.
            base->setPosition({std::clamp(at.x + dx, -paotaiX, paotaiX), at.y, at.z});
        }
    }
    if (turn == 0) {
        // Forgetting the held time starts the next press from the beginning of the ramp.
        aimHeldSeconds_ = 0;
    } else {
        keyAimInUse = true;
        const bool fine = InputActions::Held(Action::AimFine);
        const float degrees =
            static_cast<float>(turn) * engine::KeyAim::Advance(aimHeldSeconds_, engine::Time::deltaTime(), fine);
        if (rail) {
            // On a rail the aim is fixed; the keys slide the cannon (left is toward -x), at the same ramp as turning.
            if (engine::Transform* base = TransformOf(transPlayerBase)) {
                const engine::Vec3 at = base->position();
                // Dividing by kRate turns degrees into a share of the full rate: degrees equal to
                // kRate slide the cannon by exactly kRailSlideSpeed. The minus sign is there
                // because a positive turn means left.
                const float dx = -degrees / engine::KeyAim::kRate * kRailSlideSpeed;
                base->setPosition({std::clamp(at.x + dx, -paotaiX, paotaiX), at.y, at.z});
            }
        } else if (engine::GameObject* head = Player.get()) {
            const engine::Vec3 e = head->transform()->eulerAngles();
            head->transform()->setEulerAngles({0, 0, e.z + degrees});
        }
    }
    if (InputActions::Pressed(Action::Swap)) {
        keyAimInUse = true;
        changeBall();
    }
    if (InputActions::Pressed(Action::Fire)) {
        keyAimInUse = true;
        // The same gate as for a touch, but the shot takes the head's present angle instead of
        // aiming at a point.
        if (CanThrow.x == 0 && CanThrow.y == 0 && CanThrow.z == 0) {
            CanThrow.y = CanThrow.z = 1;
            StartCoroutine(Will());
        }
    }
}

void ControlOfPl::touchFixedModes(bool held, engine::Vec2 pointer) {
    // The tutorial's lessons 1 and 2 take the touches themselves.
    if (!held || CheckGuiRaycastObjects() || GuideManange::HoldsTheLevel()) {
        // Letting go, or resting on the interface, clears y and so allows the next shot.
        CanThrow.y = 0;
        return;
    }
    if (hits(pointer, PlayerInputLayer)) {
        // touchDown stays set until the release. It limits the swap to one per press and keeps a
        // press that began here from firing when it slides onto the field.
        if (!touchDown) {
            touchDown = true;
            changeBall();
        }
        return;
    }
    if (PlayerBaseLayer != 0) {
        if (auto hit = engine::Physics2D::PickFromScreen(pointer, PlayerBaseLayer, kTouchRayLength)) {
            if (!touchDown) {
                touchDown = true;
                Sound(SoundName::changeBase);
                if (engine::Transform* base = TransformOf(transPlayerBase)) {
                    const engine::Vec3 spot = hit.transform()->position();
                    // The cannon jumps to the touched spot but keeps its own depth.
                    base->setPosition({spot.x, spot.y, base->position().z});
                }
            }
            return;
        }
    }
    if (touchDown) return;
    auto hit = engine::Physics2D::PickFromScreen(pointer, ShotInputLayer, kTouchRayLength);
    if (!hit) return;
    ToTouch = hit.point;
    // The aim follows the pointer for as long as it is held, even while a shot is not yet
    // possible.
    aimAt(pointer);
    if (CanThrow.x == 0 && CanThrow.y == 0 && CanThrow.z == 0) {
        // y remains 1 while the pointer is held on the field, so one press gives one shot; z is
        // released by Will.
        CanThrow.y = CanThrow.z = 1;
        StartCoroutine(Will());
    }
}

void ControlOfPl::touchRailModes(bool held, bool down, engine::Vec2 pointer) {
    const bool onCannon = hits(pointer, PlayerInputLayer);
    // The start of the press is noted before the interface check, because the tap test on release
    // measures from it.
    if (down) {
        tempTouchPoint = pointer;
        if (onCannon) isTouchBase = true;
    }
    if (!held || CheckGuiRaycastObjects()) {
        CanThrow.y = 0;
        return;
    }
    if (onCannon) touchDown = true;
    // Once a drag has begun it goes on when the pointer leaves the cannon, which a fast finger
    // does easily.
    if (onCannon || isDragBase) {
        isDragBase = true;
        movePlayerBase();
    } else if (hits(pointer, ShotInputLayer) && !touchDown && CanThrow.x == 0 && CanThrow.y == 0 && CanThrow.z == 0) {
        CanThrow.y = CanThrow.z = 1;
        // The cannon goes under the touch before Will runs, so the shot leaves from the touched x.
        movePlayerBase();
        StartCoroutine(Will());
    }
}

void ControlOfPl::aimAt(engine::Vec2 pointer) {
    engine::GameObject* head = Player.get();
    const engine::Camera* cam = mainCamera.get() ? mainCamera.get() : engine::Camera::main();
    if (!head || !cam) return;
    const engine::Vec3 from = head->transform()->position();
    // The third value is the depth from the camera: a head at z = 0 and a camera at z = -10 give
    // 10, which puts the point in the head's plane.
    const engine::Vec3 w = cam->ScreenToWorldPoint({pointer.x, pointer.y, from.z - cam->transform()->position().z});
    WorldTouch = {w.x, w.y, from.z};
    // 0 degrees points right: a touch one unit right of and one above the head gives 45, one
    // straight above gives 90.
    const float deg = std::atan2(WorldTouch.y - from.y, WorldTouch.x - from.x) * 180.0f / engine::kPi;
    head->transform()->setEulerAngles({0, 0, deg});
}

void ControlOfPl::movePlayerBase() {
    engine::Transform* base = TransformOf(transPlayerBase);
    const engine::Camera* cam = mainCamera.get() ? mainCamera.get() : engine::Camera::main();
    if (!base || !cam) return;
    const engine::Vec3 at = base->position();
    const engine::Vec2 pointer = engine::Input::mousePosition();
    const engine::Vec3 w = cam->ScreenToWorldPoint({pointer.x, pointer.y, at.z - cam->transform()->position().z});
    WorldTouch = {w.x, w.y, at.z};
    // Only x follows the pointer. With paotaiX at 2, a touch at 3.1 puts the cannon at 2.
    base->setPosition({std::clamp(w.x, -paotaiX, paotaiX), at.y, at.z});
}

void ControlOfPl::playCannon(const char* animation) {
    if (engine::SkeletonAnimation* anim = cannonAnimation.get()) {
        anim->state.SetAnimation(0, animation, false);
        // Queued behind the single run, so the cannon falls back to its looping idle by itself.
        anim->state.AddAnimation(0, "daiji", true, 0);
    }
}

int ControlOfPl::shotOrder() {
    // Read once and kept. The first call must come after CurrentBall is set, because the fallback
    // of 300 would be kept as well.
    if (shotOrder_ < 0) {
        // The template's order, read once from a throwaway copy.
        engine::GameObject* probe = CurrentBall ? engine::Engine::get().Instantiate(CurrentBall) : nullptr;
        auto* sr = probe ? probe->GetComponent<engine::SpriteRenderer>() : nullptr;
        shotOrder_ = sr ? sr->sortingOrder : 300;
        if (probe) engine::GameObject::Destroy(probe);
    }
    return shotOrder_;
}

void ControlOfPl::changeBall() {
    // Refused while the cannon is unloaded and while a super ball is active, which must stay in
    // its slot.
    if (!currentMoveBall || LevelState::isActivitySuperBall) return;
    Sound(SoundName::changBall);
    playCannon("huanqiu");
    // Objects and components are swapped together, or the rolling and colour checks would act on
    // the other marble.
    std::swap(currentMoveBall, MoveBall2);
    std::swap(SaveComponent, SaveComponent2);
    const engine::Vec3 rot = transPlayerBase ? transPlayerBase->transform()->localEulerAngles() : engine::Vec3{};
    const int order = shotOrder();
    auto place = [&](engine::GameObject* ball, engine::Transform* slot, int sortOrder) {
        if (!ball || !slot) return;
        // A swap may come while the last glide still runs; without this the old tween would pull
        // the marble off its new course.
        engine::Tweens::Kill(ball->transform());
        // Keeping the world position lets the marble glide to the slot's centre instead of jumping
        // there.
        ball->transform()->SetParent(slot, true);
        ball->transform()->setLocalEulerAngles(rot);
        engine::DoLocalMove(ball->transform(), {0, 0, 0}, 0.1f);
        engine::DoScale(ball->transform(), engine::Vec3{1, 1, 1}, 0.1f);
        if (auto* sr = ball->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = sortOrder;
        SetShadowOrder(ball, order - 1);
    };
    // With a template order of 300 the loaded marble draws at 300, the waiting one at 302 and both
    // shadows at 299, below either marble.
    place(currentMoveBall.get(), TransformOf(PivotForNewBalls), order);
    place(MoveBall2.get(), TransformOf(PivotForNewBalls2), order + 2);
}

engine::Coroutine ControlOfPl::Will() {
    // A new shot starts a new combo on each chain.
    for (auto& line : SetOfLines)
        if (line) line->currComboNum = 0;
    ++shootBallCount;
    playCannon("fashe");
    if (engine::GameObject* ball = currentMoveBall.get()) {
        engine::Tweens::Kill(ball->transform());
        // The shot flies along its up axis: turn it so that axis is the cannon head's aim.
        const float aim = Player ? Player->transform()->eulerAngles().z : 90.0f;
        engine::GameObject* parent = engine::GameObject::Find("Will Create");
        ball->transform()->SetParent(parent ? parent->transform() : nullptr, true);
        ball->transform()->setEulerAngles({0, 0, aim - 90});
        ball->transform()->setLocalScale({1, 1, 1});
        // seat left this component disabled; enabling it sends the marble off.
        if (auto* shot = ball->GetComponent<ThrowBall>()) shot->setEnabled(true);
        SoundCenter::PlayOnScene(0, &SoundCenter::Player_throw_ball);
    }
    // Kept in a local, because the handle is cleared before the level controller is told which
    // marble has gone.
    engine::GameObject* fired = currentMoveBall.get();
    currentMoveBall = {};
    if (GameHUDControl* hud = GameHUDControl::instance.get())
        hud->resetSuperBallState(fired ? fired->GetComponent<BallControl>() : nullptr);
    BonuseCenter* bc = currentBc.get();
    // With this prop chosen, every tenth shot loads a multicolour marble. The waiting one then
    // stays where it is, and the count starts again from 0.
    if (LevelRequest::prop_select[1] && shootBallCount == 10 && bc) {
        SoundCenter::PlayOnScene(9, &SoundCenter::Skill_chuantou_spawn);
        shootBallCount = 0;
        bc->Buff_5_Multi = true;
        CreateNewBall();
    } else {
        MoveBall2Up();
    }
    // Runs after the reload, so that a freshly loaded marble whose colour has left the field is
    // replaced at once.
    SearchAvCollors();
    co_await engine::WaitForSeconds(kFireCadence);
    // Only z opens here. If the level ended or the cannon was stunned during the wait, x still
    // keeps it shut.
    CanThrow.z = 0;
}

void ControlOfPl::setPaotaiHit() {
    // A bullet still in flight when the level has ended (x is 1) must not give the cannon back its touches.
    if (CanThrow.x == 1) return;
    // Any x other than 0 makes Update skip touches and keys, so the stun needs no flag of its own.
    CanThrow.x = -1;
    if (engine::SkeletonAnimation* anim = cannonAnimation.get()) {
        anim->state.SetAnimation(0, "xuanzhuan", false);
        anim->state.AddAnimation(0, "daiji", true, 0);
    }
    if (currentMoveBall) currentMoveBall->SetActive(false);
    if (MoveBall2) MoveBall2->SetActive(false);
    StartCoroutine(releasePaotai());
}

engine::Coroutine ControlOfPl::releasePaotai() {
    co_await engine::WaitForSeconds(timeStopPlayer);
    // Only the stun's own value is taken back: a level that ended meanwhile has x at 1 and stays
    // closed.
    if (CanThrow.x == -1) CanThrow.x = 0;
    if (currentMoveBall) currentMoveBall->SetActive(true);
    if (MoveBall2) MoveBall2->SetActive(true);
}

int ControlOfPl::drawColor(bool next) {
    if (VideoShowMode()) {
        // fixedBalls must not be empty in the video mode. The loaded marble takes its first entry;
        // the waiting ones walk the list and then repeat its end: {2, 5} from index 0 gives 2, 5,
        // 5.
        if (!next) return fixedBalls[0];
        const int c = fixedBallIndex < static_cast<int>(fixedBalls.size())
                          ? fixedBalls[static_cast<std::size_t>(fixedBallIndex)]
                          : fixedBalls.back();
        if (fixedBallIndex < static_cast<int>(fixedBalls.size())) ++fixedBallIndex;
        return c;
    }
    const std::vector<int>* pool = &CollorOfBallsNum;
    // An empty pool falls back to the first chain's colours, and with none there either, to colour
    // 0.
    if (pool->empty() && !SetOfLines.empty() && SetOfLines[0]) pool = &SetOfLines[0]->SetOfColorNum;
    if (pool->empty()) return 0;
    // The upper bound is excluded, so the index stays inside the pool.
    return (*pool)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool->size())))];
}

// Puts a new marble into a slot and makes it a cannon marble: parent, zeroed position, layer, name
// and a disabled ThrowBall. Does nothing for null.
engine::GameObject* ControlOfPl::seat(engine::GameObject* ball, engine::Transform* slot, int order) {
    if (!ball) return nullptr;
    ball->layer = MarbleLayers::ThrowBall();
    ball->transform()->SetParent(slot, false);
    ball->transform()->setLocalEulerAngles(transPlayerBase ? transPlayerBase->transform()->localEulerAngles()
                                                           : engine::Vec3{});
    ball->transform()->setLocalPosition({0, 0, 0});
    ball->transform()->setLocalScale({1, 1, 1});
    // Contacts are told apart by this name; the boss, for one, counts hits only from objects that
    // bear it.
    ball->name = std::string(BallControl::kNameThrowBall);
    ball->SetActive(true);
    if (auto* sr = ball->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
    SetShadowOrder(ball, shotOrder() - 1);
    // A waiting marble meets nothing; the shot enables its trigger once it flies.
    if (auto* trigger = ball->GetComponent<engine::CircleCollider2D>()) trigger->setEnabled(false);
    // A dye marble arrives with the component already attached, hence the check against a second
    // one.
    if (!ball->GetComponent<ThrowBall>()) ball->AddComponent<ThrowBall>()->setEnabled(false);
    BonuseCenter* bc = currentBc.get();
    if (bc && bc->Buff_6_Destroy) {
        bc->Buff_6_Destroy = false;
        // The fire-ball sound plays on the marble's own source once marbles carry one.
    }
    return ball;
}

namespace {

engine::GameObject* Make(const engine::Prefab& prefab, int code) {
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Engine::get().Instantiate(prefab);
    // Code 0 means that the template keeps its own colour index.
    if (go && code != 0)
        if (auto* ball = go->GetComponent<BallControl>()) ball->colorIndex = code;
    return go;
}

void Recolor(engine::GameObject* go, int color) {
    auto* ball = go ? go->GetComponent<BallControl>() : nullptr;
    if (!ball) return;
    // Index and picture change together, since matching reads the one and the player sees the
    // other. If there are no frames, the old sprite stays.
    ball->colorIndex = color;
    ball->SetOfS_Balls = MarbleArt::Frames(color);
    if (ball->spriteRenderer && !ball->SetOfS_Balls.empty()) ball->spriteRenderer->sprite = ball->SetOfS_Balls.front();
}

}  // namespace

// Loads the first slot, with the marble of one pending bonus or else an ordinary one. It does not
// remove a marble already there, so callers fire or destroy that one first.
void ControlOfPl::CreateNewBall() {
    BonuseCenter* bc = currentBc.get();
    if (bc && bc->of_destroyBall != 0) return;
    GameHUDControl* hud = GameHUDControl::instance.get();
    engine::GameObject* go = nullptr;
    if (bc && hud) {
        // The order of the branches is the priority. One flag is used up per call; when several
        // are set, the rest wait for the next load.
        if (bc->Bomb_ball) {
            bc->Bomb_ball = false;
            go = Make(hud->BombBall, BallCode::kBomb);
        } else if (bc->Shandian_ball) {
            bc->Shandian_ball = false;
            go = Make(hud->ShandianBall, BallCode::kBomb);
        } else if (bc->SuperBomb_ball) {
            bc->SuperBomb_ball = false;
            go = Make(hud->SuperBombBall, BallCode::kBomb);
        } else if (bc->Destroy_color) {
            bc->Destroy_color = false;
            go = Make(hud->DestroySameBall, 0);
        } else if (bc->Buff_5_Multi) {
            bc->Buff_5_Multi = false;
            go = Make(hud->MultiBall ? hud->MultiBall : CurrentBall, BallCode::kMulticolour);
        } else if (bc->Buff_6_Destroy) {
            // Unlike its neighbours this branch leaves its flag set; seat clears it.
            go = Make(DestroyBall, BallCode::kDestroyer);
        } else if (bc->Dye_ball) {
            bc->Dye_ball = false;
            go = Make(hud->DyeBall, BallCode::kDye);
            // The dye takes the waiting marble's colour when that is an ordinary one, otherwise a
            // drawn colour.
            const int dye = SaveComponent2 && BallCode::IsOrdinary(SaveComponent2->colorIndex)
                                ? SaveComponent2->colorIndex
                                : drawColor(false);
            if (go) {
                // The dye colour is stored on ThrowBall, so the component is attached here, ahead
                // of seat.
                if (!go->GetComponent<ThrowBall>()) go->AddComponent<ThrowBall>()->setEnabled(false);
                go->GetComponent<ThrowBall>()->setCloudFogColor(dye);
            }
        } else if (bc->Chuantou_ball) {
            bc->Chuantou_ball = false;
            go = Make(hud->ChuanTouBall, BallCode::kPiercing);
        }
    }
    // Also catches a bonus whose template is missing, so the cannon still gets a marble.
    if (!go) {
        go = Make(CurrentBall, 0);
        if (!go) return;
        const int color = drawColor(false);
        Recolor(go, color);
        createSmBall(go, color);
    }
    seat(go, TransformOf(PivotForNewBalls), shotOrder());
    currentMoveBall = go;
    SaveComponent = go->GetComponent<BallControl>();
}

// Fills the waiting slot. A pending Buff_6_Destroy puts a piercing marble there; otherwise the
// marble is ordinary, and while of_destroyBall is non-zero none is made.
void ControlOfPl::CreateNewBall2() {
    currentBc = GetComponent<BonuseCenter>();
    BonuseCenter* bc = currentBc.get();
    GameHUDControl* hud = GameHUDControl::instance.get();
    engine::GameObject* go = nullptr;
    if (bc && bc->Buff_6_Destroy && hud) {
        go = Make(hud->ChuanTouBall, BallCode::kPiercing);
    } else if (!bc || bc->of_destroyBall == 0) {
        go = Make(CurrentBall, 0);
        if (go) {
            const int color = drawColor(true);
            Recolor(go, color);
            createSmBall(go, color);
        }
    }
    if (!go) return;
    seat(go, TransformOf(PivotForNewBalls2), shotOrder() + 2);
    MoveBall2 = go;
    SaveComponent2 = go->GetComponent<BallControl>();
}

// Moves the waiting marble into the firing slot and refills its place. With none waiting, the
// firing slot stays as it is and only the refill runs.
void ControlOfPl::MoveBall2Up() {
    if (engine::GameObject* ball = MoveBall2.get()) {
        engine::Tweens::Kill(ball->transform());
        ball->transform()->SetParent(TransformOf(PivotForNewBalls), true);
        ball->transform()->setLocalEulerAngles(transPlayerBase ? transPlayerBase->transform()->localEulerAngles()
                                                               : engine::Vec3{});
        engine::DoLocalMove(ball->transform(), {0, 0, 0}, 0.1f);
        engine::DoScale(ball->transform(), engine::Vec3{1, 1, 1}, 0.1f);
        if (auto* sr = ball->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = shotOrder();
        SetShadowOrder(ball, shotOrder() - 1);
        currentMoveBall = ball;
        SaveComponent = ball->GetComponent<BallControl>();
    }
    // Emptied before the refill, which may make no marble; otherwise one marble would count as
    // both loaded and waiting.
    MoveBall2 = {};
    SaveComponent2 = {};
    CreateNewBall2();
}

void ControlOfPl::updateBonuseBall() {
    engine::Transform* slot = TransformOf(PivotForNewBalls);
    // Acts only when the slot holds something: an empty slot is loaded by the shot routine, which
    // picks up the bonus flags itself.
    if (!slot || slot->childCount() == 0) return;
    if (engine::GameObject* old = currentMoveBall.get()) engine::GameObject::Destroy(old);
    currentMoveBall = {};
    SaveComponent = {};
    CreateNewBall();
}

void ControlOfPl::SearchAvCollors() {
    if (VideoShowMode()) return;
    // While a chain still has marbles to generate, any colour may yet come, so the pool is left
    // alone.
    for (auto& line : SetOfLines)
        if (line && line->NumberOfBalls > 0) return;
    CollorOfBallsNum.clear();
    for (auto& line : SetOfLines) {
        if (!line) continue;
        // Gathers each ordinary colour once: marbles 2, 2, 4 and a special one leave the pool {2,
        // 4}, and a loaded 1 is then replaced.
        for (BallControl* ball : line->GeneratedBalls) {
            if (!ball || !BallCode::IsOrdinary(ball->colorIndex)) continue;
            if (std::find(CollorOfBallsNum.begin(), CollorOfBallsNum.end(), ball->colorIndex) == CollorOfBallsNum.end())
                CollorOfBallsNum.push_back(ball->colorIndex);
        }
    }
    // The pool and the full list are one list: the full list shrinks with it.
    FullSetOfCollorsNum = CollorOfBallsNum;
    auto stale = [this](const engine::Handle<BallControl>& b) {
        if (!b) return false;
        const int code = b->colorIndex;
        // Special marbles have negative codes and are kept as long as the pool has colours. With
        // an empty pool whatever is loaded counts as stale; an empty slot does not.
        if (code < 0 && !CollorOfBallsNum.empty()) return false;
        return std::find(CollorOfBallsNum.begin(), CollorOfBallsNum.end(), code) == CollorOfBallsNum.end();
    };
    if (stale(SaveComponent)) {
        if (engine::GameObject* old = currentMoveBall.get()) engine::GameObject::Destroy(old);
        // The pair is cleared before the reload, which may return without a marble and would
        // otherwise leave handles to the destroyed one.
        currentMoveBall = {};
        SaveComponent = {};
        CreateNewBall();
    }
    if (stale(SaveComponent2)) {
        if (engine::GameObject* old = MoveBall2.get()) engine::GameObject::Destroy(old);
        MoveBall2 = {};
        SaveComponent2 = {};
        CreateNewBall2();
    }
}

void ControlOfPl::resetBallColorNum() {
    // The chains' colours are added to what is already there: {2} and a list of {0, 1, 2} make {2,
    // 0, 1, 2}, which draws 2 twice as often.
    for (auto& line : SetOfLines)
        if (line)
            FullSetOfCollorsNum.insert(FullSetOfCollorsNum.end(), line->SetOfColorNum.begin(),
                                       line->SetOfColorNum.end());
    CollorOfBallsNum = FullSetOfCollorsNum;
}

void ControlOfPl::createSmBall(engine::GameObject* parent, int ballColorIndex) {
    auto* ball = parent ? parent->GetComponent<BallControl>() : nullptr;
    // Special marbles have no symbol of their own and are left untouched.
    if (!ball || !BallCode::IsOrdinary(ballColorIndex)) return;
    // The marble template already carries its symbol child; it takes the colour and shows with the setting.
    if (engine::SpriteRenderer* sa = ball->spriteRenderer_sa.get()) {
        sa->sprite = MarbleArt::Symbol(ballColorIndex);
        sa->setEnabled(GameBean::isSeMangMode == 1);
    }
}

bool ControlOfPl::isHaveBoomBall() const {
    // The waiting marble counts as well, since a swap would bring it into the firing slot.
    for (const engine::Handle<engine::GameObject>* h : {&currentMoveBall, &MoveBall2})
        if (engine::GameObject* go = h->get())
            if (auto* shot = go->GetComponent<ThrowBall>(); shot && shot->This_BombBall) return true;
    return false;
}
