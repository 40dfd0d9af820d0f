#pragma once
// The bonus engine of a level: every few seconds a bonus token rides a chain marble and, when that marble is
// destroyed, its kind takes effect (stop, slow, reverse, fireflies, aiming line, extra time). It also arms the
// special shots of combos, the super bomb and the lightning skill, runs the guard stop and the sandstorm, and
// schedules the score-buff marble. It acts on the chains only through their speeds, stop indices and marble lists.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BallControl;
class BuffYingHuoChongControl;
class ControlOfPl;
class GameHUDControl;
class MainStart;
namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class BonuseCenter : public engine::Component {
public:
    enum Kind { kStop = 0, kSlow = 1, kReverse = 2, kFireflies = 3, kAimingLine = 4, kExtraTime = 5 };
    static constexpr int kKinds = 6;
    // The sound centre's channels: the token's spawn and collection sounds, and each kind's own sound.
    static constexpr int kTokenChannel = 6;
    static constexpr int kKindChannel = 7;
    static constexpr float kShowSeconds = 6;
    static constexpr float kFlashSeconds = 2;
    static constexpr int kFlashFrames = 15;
    static constexpr float kStopSeconds = 5;
    static constexpr float kSlowSeconds = 7;
    static constexpr float kSlowFactor = 0.5f;
    static constexpr float kReverseSeconds = 2;
    static constexpr float kReverseSpeed = -0.3f;
    static constexpr float kAimingLineSeconds = 10;
    static constexpr float kExtraTimeSeconds = 5;
    static constexpr int kMaxFireflies = 3;
    // Marbles a chain must hold for a token.
    static constexpr int kTokenMinMarbles = 5;

    // Run the bonus-token cycle in this level.
    bool InStart = true;
    // The reverse bonus is running.
    bool Back_move = false;
    // Special shots armed for the next loaded marble.
    bool Bomb_ball = false;
    bool Shandian_ball = false;
    bool SuperBomb_ball = false;
    bool Chuantou_ball = false;
    bool Dye_ball = false;
    bool Destroy_color = false;
    bool Buff_5_Multi = false;
    bool Buff_6_Destroy = false;
    // A stop (0) or slow (1) bonus is pending; 3 and 4 are only cleared.
    bool Buff_0 = false;
    bool Buff_1 = false;
    bool Buff_3 = false;
    bool Buff_4 = false;
    // An aiming-line bonus is pending.
    bool Buff_miaozhunxian = false;
    // Not 0: the cannon makes no marble.
    int of_destroyBall = 0;
    // The chain marble carrying the bonus token.
    engine::Handle<BallControl> CurrentBall;
    // The token (made from the level controller's template before the first frame).
    engine::Handle<engine::GameObject> ObjectBonuse;
    // The chosen chain has no coloured marble.
    bool stopCreate = false;
    // A token is on the field.
    bool ActiveBonuse = false;
    // Kind of the current token.
    int RandomBonuse = 0;
    // Chain 1's speed noted when a speed effect ends; a finished gap closing resumes at it when not 0.
    float SaveSpeed = 0;
    engine::Handle<ControlOfPl> currentCop;
    // Seconds between tokens, and the kind weights (percent) of endless play.
    float bonuseSpawnTime = 10;
    std::vector<int> bonuseRandomOdds{25, 25, 25, 25, 25};
    // The chain whose head a destroy-head operation uses.
    engine::Handle<MainStart> CurrentMSFirst;
    // A guard stop is running.
    bool isGuardStop = false;
    // A shot marble is being inserted into a chain.
    static bool isGoInline;
    static void ResetForTests();

    // The level has bonuses and a score-buff marble; decided before the first frame. The tutorial, a player who
    // has cleared no level and a recording (the framework's second video-show switch) play without them.
    bool bonusesOn = false;
    static bool BonusesRun(int levelIndex, int levelProgress, bool videoShowMode2);
    // The game settings' wait before a score-buff marble (wait) or its lifetime, range-checked.
    static int ScoreBuffSeconds(bool wait);
    void Start() override;
    // The score-buff cycle and, with InStart, the token cycle (Start runs them when bonusesOn).
    void startCycles();
    void Update() override;
    void OnDestroy() override;

    // --- Draws (pure, for the cycle and its tests) ---
    // Kind of a new token. endless: by the weights (kind stays `current` past their sum); else uniform over
    // 0..4, or 0..5 with a clock (play mode 2). With the aiming-line prop chosen, kind 4 is drawn again.
    static int DrawKind(int current, bool endless, int playMode, bool aimingPropChosen, const std::vector<int>& odds);
    // Index of the token's marble: uniform among the coloured marbles but the last; -1 when there is none.
    static int DrawTokenMarble(const std::vector<BallControl*>& balls);
    // Marbles a sandstorm takes from a chain with `coloured` coloured marbles.
    static int SandstormCount(int coloured) { return coloured == 1 ? 1 : coloured / 2; }
    // Up to three distinct firefly targets among the candidates.
    static std::vector<BallControl*> DrawFireflyTargets(std::vector<BallControl*> candidates);

    // --- Called by other parts ---
    // Combo rewards: arm the special shot and reload the cannon with it; nothing when it is armed already.
    void combo2_bombBall() { arm(Bomb_ball); }
    void combo3_cloudBall() { arm(Dye_ball); }
    void combo4_destroyColorBall() { arm(Destroy_color); }
    // The full energy meter arms the super bomb.
    void energySuperBomb() { arm(SuperBomb_ball); }
    // The lightning skill: arms the lightning shot while the cannon is active.
    void prop_shandian();
    // The sandstorm skill: half the coloured marbles of each chain (one of one) are scored and removed.
    void prop_destroyHalfBall();
    // A shot hit a guard marble: (re)starts the guard stop of "prop_0_stoptime" seconds.
    void prop_stop();
    // Starts the reverse (nothing while the cannon is off or a reverse runs).
    void prop_moveBack();
    // Every chain of the shooter on this object closes its gaps (after a bomb shot).
    void moveBackAll();
    // An endless difficulty step: replaces the spawn time and kind weights.
    void setEndlessBonuseState(float spawnTime, const std::vector<int>& randomOdds);
    // Restarts the score-buff cycle.
    void startAwaitForScoreBonuse();
    // The token's skin by marble colour: its ring and glow take the skin's ring picture.
    void setBuffColor(int color);
    static const char* BuffSkin(int color);
    const char* buffSkin = "green";
    // Every chain back to its cruising speed and stop index; SaveSpeed := 0.
    void ResetSpeed();
    // Stops all timed sequences (joins the level controller's stop-all list).
    void EndStopAllCoroutunes();

    // --- Operations only bound controls call (the debug panel) ---
    void prop_bomb();
    void buff_fireBall() { arm(Chuantou_ball); }
    void buff_multiBall();
    void prop_changColor();
    void buff_randomDestroyBall();
    void buff_randomFirst6Ball();
    void prop_destroySameColorBall();
    void AddCoinGlobal(engine::Vec3 position);

    // The collection of the current token (the cycle's each-frame step calls it when its marble is gone).
    void collectBonus();
    // Fireflies at `from` towards up to three coloured chain marbles (the ones sent).
    std::vector<BuffYingHuoChongControl*> spawnFireflies(engine::Vec3 from);

    // Running sequences, for tests.
    bool speedRunning() const { return speedRoutine_.running(); }
    bool guardStopRunning() const { return guardRoutine_.running(); }
    bool scoreBuffWaiting() const { return scoreRoutine_.running(); }
    bool tokenCycleRunning() const { return tokenRoutine_.running(); }

private:
    void arm(bool& flag);
    void reload();
    int playerOff() const;
    GameHUDControl* hud() const;
    std::vector<MainStart*> chains() const;
    // The shooter's chains walked in place, skipping gone ones (the per-step sequences build no list).
    struct Lines {
        const std::vector<engine::Handle<MainStart>>* list = nullptr;
        struct It {
            const engine::Handle<MainStart>* p;
            const engine::Handle<MainStart>* end;
            void skip() {
                while (p != end && !p->get()) ++p;
            }
            MainStart* operator*() const { return p->get(); }
            It& operator++() {
                ++p;
                skip();
                return *this;
            }
            bool operator!=(const It& o) const { return p != o.p; }
        };
        It begin() const {
            if (!list) return {nullptr, nullptr};
            It it{list->data(), list->data() + list->size()};
            it.skip();
            return it;
        }
        It end() const {
            if (!list) return {nullptr, nullptr};
            return {list->data() + list->size(), list->data() + list->size()};
        }
    };
    Lines lines() const;
    float chainOneSpeed() const;
    void restartSpeedSequence();
    void placeToken();
    void showToken(bool on);
    void bonusText(int number, engine::Vec3 at);
    void kindSound(int kind);
    void firstMeeting(int kind);
    // Removes a marble as an attack does: covered marbles lose a layer and stay.
    void attackMarble(MainStart* chain, BallControl* ball, int score);
    void afterRemoval(MainStart* chain);

    engine::Coroutine waitUnpaused(float seconds);
    engine::Coroutine tokenCycle();
    engine::Coroutine speedSequence();
    engine::Coroutine guardStop();
    engine::Coroutine aimingLine();
    engine::Coroutine AwaitForScoreBonuse();

    engine::CoroutineHandle tokenRoutine_;
    engine::CoroutineHandle speedRoutine_;
    engine::CoroutineHandle guardRoutine_;
    engine::CoroutineHandle aimingRoutine_;
    engine::CoroutineHandle scoreRoutine_;
    engine::Event<>::Id stopAllId_ = 0;
    float tokenAlpha_ = 0;
    bool tokenVisible_ = false;
};
