/*
 * Checks a level's bonus engine: the draws that choose a bonus kind, a carrier marble and targets,
 * and the timed effects on a chain of marbles. The draw tests call static functions, on detached
 * marbles where they need any, and start no engine. The fixture tests place marbles on a track by
 * hand, set a flag or call a prop, run frames, and then read speeds, handles and scores. Durations
 * are mostly bracketed, with one check shortly before the expected moment and one shortly after,
 * so a changed default time breaks them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/TaskProgress.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "gameplay/core/LevelState.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/BuffInBall.h"
#include "gameplay/level/BuffYingHuoChongControl.h"
#include "gameplay/level/FloatingText.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/ScoreBuffBallControl.h"
#include "gameplay/level/SkillDuXieControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarblePrefab.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundCenter.h"
#include "platform/audio/SoundName.h"
#include "support/game/ChainScene.h"
#include "support/game/GameTestFixture.h"

using engine::GameObject;

namespace {

// 300 points spaced 0.1 apart make a track about 30 units long, which is why the camera stands at
// x 15, over its middle.
constexpr int kPoints = 300;
constexpr float kInterval = 0.1f;
constexpr int kFps = 60;

// The bonus engine beside a shooter and one held chain on a straight track; the chain's own sequences are stopped,
// its cruising speed is 1, so every speed the engine sets can be read off BaseSpeed.
class BonuseCenterTest : public game_test::GameTestFixture {
protected:
    // Leaves an awake but empty chain whose own sequences no longer run. The random seed is fixed
    // so that the draws repeat from run to run, and the marble templates are set before the chain
    // exists because waking it can already generate marbles.
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        engine::Random::InitState(5);
        hud = GameHUDControl::AddTo(GameObject::Create("GameHUD"));
        MarblePrefab::SetChainTemplates(*hud);
        hud->buffText = FloatingText::Template(FloatingText::Kind::Buff);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->setPosition({15, 0, -10});
        cam->AddComponent<engine::Camera>();
        shooter = cam->AddComponent<ControlOfPl>();
        bonus = cam->AddComponent<BonuseCenter>();
        GameObject::Create("Will Create");
        chain = game_test::HeldChain(game_test::StraightTrack(kPoints, kInterval), shooter, bonus, [](MainStart& ms) {
            ms.SetOfColorNum = {0, 1, 2};
        });
        // The chain has to wake and run one frame first, so that whatever it starts and generates
        // by itself is there to be stopped and removed below.
        eng->Wake(chain->gameObject());
        eng->RunFrames(1);
        chain->EndStopAllCoroutunes();
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        // GeneratedBalls holds plain pointers, so it is emptied by hand once its marbles are
        // marked for destruction.
        chain->GeneratedBalls.clear();
        shooter->SetOfLines = {chain};
        shooter->Player_off = 0;
        // Both the current and the saved speed are set, so a return to cruising reads as exactly
        // 1, a slow as 0.5 and a stop as 0.
        chain->BaseSpeed = chain->saveBaseSpeed = 1;
        eng->RunFrames(1);
    }
    // Builds a marble from the prefab and ties it to the track and chain by hand. It goes to the
    // back of GeneratedBalls whatever its c is, so callers add marbles from the highest c
    // downwards to keep the list in track order.
    BallControl* Put(int code, int c, int ice = 0) {
        MarblePrefab::Settings settings;
        settings.colorIndex = code;
        auto* ball = eng->Instantiate(MarblePrefab::Create(settings))->GetComponent<BallControl>();
        ball->ccObject = chain->track();
        ball->msScript = chain;
        ball->c = c;
        ball->iceConutLv = ice;
        ball->transform()->setPosition(chain->track()->PositionAt(c, 0));
        chain->GeneratedBalls.push_back(ball);
        return ball;
    }
    // Marble i sits at point 200 - 8 * i, so eight marbles run from 200 down to 144. The codes
    // cycle through 0, 1, 2, so neighbours differ in colour and form no match on their own.
    void Fill(int marbles) {
        for (int i = 0; i < marbles; ++i) Put(i % 3, 200 - 8 * i);
    }
    // Turns seconds into whole frames and drops any fraction: 0.5 gives 30 frames.
    void Seconds(float s) { eng->RunFrames(static_cast<int>(s * kFps)); }

    GameHUDControl* hud = nullptr;
    ControlOfPl* shooter = nullptr;
    BonuseCenter* bonus = nullptr;
    MainStart* chain = nullptr;
};

// Detached marbles carrying only their codes (what the draws read).
using Storage = std::vector<std::unique_ptr<BallControl>>;
// The storage owns the marbles and the result only points at them. Each call clears the storage
// first, so the pointers from an earlier call with the same storage are dead.
std::vector<BallControl*> Codes(const std::vector<int>& codes, Storage& storage) {
    storage.clear();
    std::vector<BallControl*> out;
    for (int code : codes) {
        storage.push_back(std::make_unique<BallControl>());
        storage.back()->colorIndex = code;
        out.push_back(storage.back().get());
    }
    return out;
}

}  // namespace

// The kind draws over many tries: which kinds can come up in each way of playing.
TEST(BonuseCenterDraw, KindsEachWayOfPlayingCanDraw) {
    struct Case {
        const char* what;
        bool endless;
        int playMode;
        bool aimingProp;
        std::vector<int> odds;
        std::set<int> expected;
    };
    const std::vector<int> five{25, 25, 25, 25, 25};
    const Case cases[] = {
        {"normal play without a clock never gives extra time", false, 0, false, five, {0, 1, 2, 3, 4}},
        {"with a clock every kind", false, 2, false, five, {0, 1, 2, 3, 4, 5}},
        {"the aiming-line prop excludes the aiming line", false, 2, true, five, {0, 1, 2, 3, 5}},
        {"endless 25 x 5: the sum passes 99 at the fourth kind", true, 0, false, five, {0, 1, 2, 3}},
        {"endless weights on the aiming line alone, prop chosen", true, 0, true, {0, 0, 0, 0, 100}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Seeding again for each case keeps its draws independent of the cases before it.
        engine::Random::InitState(11);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(BonuseCenter::DrawKind(0, c.endless, c.playMode, c.aimingProp, c.odds));
        // The sets must be equal, so a forbidden kind fails the case and so does an allowed kind
        // that did not turn up in 2000 draws.
        EXPECT_EQ(seen, c.expected) << c.what;
    }
    // Weights that sum below the draw keep the previous kind.
    engine::Random::InitState(2);
    // With the single weight 10 and 2 as the previous kind, a low draw gives kind 0 and the others
    // hand back the 2. Both must show up within 500 tries.
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(BonuseCenter::DrawKind(2, true, 0, false, {10}));
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

// Negative codes cannot carry the token. In {1, -11, 2, 0} index 1 is negative and index 3 is the
// last, which leaves 0 and 2.
TEST(BonuseCenterDraw, TheTokenRidesAColouredMarbleButNeverTheLast) {
    Storage storage;
    struct Case {
        std::vector<int> codes;
        std::set<int> allowed;  // empty: no token
    };
    const Case cases[] = {
        {{-10}, {}}, {{-11, -14, 2}, {}},  // the only coloured marble is the last one
        {{}, {}},    {{1, -11, 2, 0}, {0, 2}}, {{3, 3}, {0}},
    };
    for (const Case& c : cases) {
        const std::vector<BallControl*> balls = Codes(c.codes, storage);
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int pick = BonuseCenter::DrawTokenMarble(balls);
            // A negative pick means that no marble qualifies, which is accepted only where the
            // allowed set is empty.
            if (pick >= 0)
                seen.insert(pick);
            else
                EXPECT_TRUE(c.allowed.empty());
        }
        EXPECT_EQ(seen, c.allowed) << c.codes.size() << " marbles";
    }
}

// Half is rounded down, so 7 gives 3, but a single marble gives 1 where plain halving would give
// 0.
TEST(BonuseCenterDraw, SandstormTakesHalfAndTheOnlyOne) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {7, 3}, {8, 4}};
    for (auto [coloured, taken] : cases) EXPECT_EQ(BonuseCenter::SandstormCount(coloured), taken) << coloured;
}

// Two marbles give two targets and nine give three. Putting the picks into a set drops repeats, so
// equal sizes prove that no marble was picked twice.
TEST(BonuseCenterDraw, FirefliesPickThreeDistinctTargetsAtMost) {
    Storage storage;
    for (std::size_t n : {0u, 2u, 3u, 9u}) {
        const std::vector<BallControl*> balls = Codes(std::vector<int>(n, 1), storage);
        const std::vector<BallControl*> picked = BonuseCenter::DrawFireflyTargets(balls);
        EXPECT_EQ(picked.size(), std::min<std::size_t>(n, 3));
        EXPECT_EQ(std::set<BallControl*>(picked.begin(), picked.end()).size(), picked.size());
    }
}

TEST_F(BonuseCenterTest, AShortChainGetsNoTokenButTheCycleRunsOn) {
    Fill(5);
    bonus->bonusesOn = true;
    bonus->startCycles();
    // Half a second past the default spawn time of about ten seconds, so the missing token is due
    // to the five-marble chain and not to an early check.
    Seconds(10.5f);
    EXPECT_FALSE(bonus->ActiveBonuse);
    EXPECT_FALSE(bonus->CurrentBall.get());
    // 8 s of display and flash without a token, then the next spawn wait: still no token, cycle alive.
    Seconds(12);
    EXPECT_FALSE(bonus->ActiveBonuse);
    EXPECT_TRUE(bonus->tokenCycleRunning());
}

// The token is absent at 9.5 s and present at 10.5 s. The 20 paused seconds are far longer than
// its life, so it could not survive them if they counted.
TEST_F(BonuseCenterTest, ATokenComesAfterTheSpawnTimeAndGoesEightSecondsLater) {
    Fill(8);
    bonus->bonusesOn = true;
    bonus->startCycles();
    Seconds(9.5f);
    EXPECT_FALSE(bonus->ActiveBonuse);
    Seconds(1);
    ASSERT_TRUE(bonus->ActiveBonuse);
    BallControl* carrier = bonus->CurrentBall.get();
    ASSERT_TRUE(carrier);
    EXPECT_GE(carrier->colorIndex, 0);
    EXPECT_NE(carrier, chain->GeneratedBalls.back());
    // Paused time does not count.
    LevelState::isGamePause = true;
    Seconds(20);
    EXPECT_TRUE(bonus->ActiveBonuse);
    LevelState::isGamePause = false;
    Seconds(8.2f);
    EXPECT_FALSE(bonus->ActiveBonuse);
}

// No call tells the bonus engine to pay out. It has to notice by itself that the marble behind
// CurrentBall is gone while ActiveBonuse is set, and to do so even during a pause.
TEST_F(BonuseCenterTest, DestroyingTheCarrierWhilePausedCollectsTheBonus) {
    Fill(8);
    bonus->bonusesOn = true;
    BallControl* carrier = chain->GeneratedBalls[2];
    bonus->CurrentBall = carrier;
    bonus->RandomBonuse = BonuseCenter::kExtraTime;
    bonus->ActiveBonuse = true;
    LevelState::dt_gamePlayMode2Time = 30;
    LevelState::isGamePause = true;
    // The marble leaves the chain before its object is destroyed, so the chain keeps no pointer to
    // a dead marble.
    chain->Forget(carrier);
    GameObject::Destroy(carrier->gameObject());
    eng->RunFrames(2);
    EXPECT_FALSE(bonus->ActiveBonuse);
    // The extra-time kind adds five seconds to the clock: 30 becomes 35.
    EXPECT_FLOAT_EQ(LevelState::dt_gamePlayMode2Time, 35);
    // Gathers the text of every popup on the floating-text layer. Comparing the whole list also
    // catches a second popup for the same bonus.
    std::vector<std::string> texts;
    if (GameObject* layer = GameObject::Find(FloatingText::kLayerName))
        for (engine::Transform* ch : layer->transform()->children())
            if (auto* popup = ch->gameObject()->GetComponent<BuffInBall>())
                if (popup->t_socres) texts.push_back(popup->t_socres->text);
    EXPECT_EQ(texts, std::vector<std::string>{"key_buff_4"}) << "the extra-time text";
    EXPECT_TRUE(bonus->tokenCycleRunning());  // restarted from its spawn wait
}

// A token sounds as it appears and as it is collected, then its kind's own sound: scene clips of the sound centre on
// their channels, the fireflies' through the music player.
TEST_F(BonuseCenterTest, ATokenSoundsAsItComesAndAsItIsCollectedWithItsKindsSound) {
    SoundCenter::Create();
    const SoundCenter* sc = SoundCenter::Find();
    ASSERT_TRUE(sc);
    // Looks for the clip among the voices of the silent backend. The cast relies on the test
    // engine running that backend, and a null clip counts as not heard.
    const auto heard = [](const engine::AudioClipPtr& clip) {
        const auto& backend = static_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get()->backend());
        return std::any_of(backend.voices().begin(), backend.voices().end(),
                           [&](const auto& v) { return clip && v.second.clip == clip; });
    };
    Fill(8);
    bonus->bonusesOn = true;
    bonus->startCycles();
    Seconds(10.5f);
    ASSERT_TRUE(bonus->ActiveBonuse);
    EXPECT_TRUE(heard(sc->Spawn_bonus));

    const struct {
        int kind;
        engine::AudioClipPtr clip;
    } cases[] = {{BonuseCenter::kStop, sc->Buff_jiansu_activate},
                 {BonuseCenter::kSlow, sc->Buff_jiansu_activate},
                 {BonuseCenter::kFireflies, MusicControl::clipFor(SoundName::eff_yinghuochong)},
                 {BonuseCenter::kAimingLine, sc->Skill_chuantou_spawn},
                 {BonuseCenter::kExtraTime, sc->Buff_shandian_activate}};
    // Stop and slow share one clip, so each round first waits and checks for silence. Otherwise
    // the sound left from the stop could pass for that of the slow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(c.clip);
        Seconds(3);  // earlier sounds have ended
        EXPECT_FALSE(heard(c.clip));
        BallControl* carrier = chain->GeneratedBalls[2];
        bonus->CurrentBall = carrier;
        bonus->RandomBonuse = c.kind;
        bonus->ActiveBonuse = true;
        chain->Forget(carrier);
        GameObject::Destroy(carrier->gameObject());
        eng->RunFrames(2);
        EXPECT_FALSE(bonus->ActiveBonuse);
        EXPECT_TRUE(heard(sc->Get_bonus));
        EXPECT_TRUE(heard(c.clip));
        // Makes up for the carrier just destroyed, so that the next round still finds a marble at
        // index 2.
        Put(0, 10);
    }
}

// The stop still holds after 4.5 s and is over by 5.5 s. The speed then goes to the cruising 1,
// not back to the 0.5 of the slow it replaced.
TEST_F(BonuseCenterTest, AStopDuringASlowReplacesItThenCruisingResumes) {
    Fill(8);
    bonus->Buff_1 = true;
    Seconds(1);
    EXPECT_FLOAT_EQ(chain->BaseSpeed, 0.5f);
    bonus->Buff_0 = true;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(chain->BaseSpeed, 0);
    Seconds(4);
    EXPECT_FLOAT_EQ(chain->BaseSpeed, 0);
    Seconds(1);
    EXPECT_FALSE(bonus->speedRunning());
    EXPECT_FLOAT_EQ(chain->BaseSpeed, 1);
}

// The reverse runs 0.5 s, is held for 3 s and then needs less than 1.7 s more. The held time does
// not use up the reverse, or Back_move would be false by the end of the hold.
TEST_F(BonuseCenterTest, TheReverseIsHeldWhileAShotIsInserted) {
    Fill(8);
    bonus->prop_moveBack();
    ASSERT_TRUE(bonus->Back_move);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(chain->BaseSpeed, BonuseCenter::kReverseSpeed);
    // This flag is static and outlives the fixture's objects, so the test has to clear it again.
    BonuseCenter::isGoInline = true;
    Seconds(3);
    EXPECT_TRUE(bonus->Back_move);
    EXPECT_FLOAT_EQ(chain->BaseSpeed, 0);
    bonus->prop_moveBack();  // a reverse runs: ignored
    BonuseCenter::isGoInline = false;
    Seconds(1.7f);
    EXPECT_FALSE(bonus->Back_move);
    EXPECT_FLOAT_EQ(chain->BaseSpeed, 1);
    // The cannon off: no reverse.
    shooter->Player_off = 1;
    bonus->prop_moveBack();
    EXPECT_FALSE(bonus->Back_move);
}

// The event ends the slow at once but leaves the speed at half. The eight seconds that follow show
// that nothing still running puts the 1 back.
TEST_F(BonuseCenterTest, AResultEndsARunningSlowWithoutResettingTheSpeed) {
    Fill(8);
    bonus->Buff_1 = true;
    Seconds(1);
    ASSERT_FLOAT_EQ(chain->BaseSpeed, 0.5f);
    LevelState::EndStopAllCoroutunes.Invoke();
    Seconds(8);
    EXPECT_FALSE(bonus->speedRunning());
    EXPECT_FLOAT_EQ(chain->BaseSpeed, 0.5f);
}

// The checks at 19.5 s and 20.5 s bracket the default of 20 seconds.
TEST_F(BonuseCenterTest, TheGuardStopHoldsTheChainsForItsRemoteSeconds) {
    Fill(8);
    bonus->prop_stop();
    EXPECT_TRUE(bonus->isGuardStop);
    Seconds(19.5f);  // "prop_0_stoptime" is 20 by default
    EXPECT_FLOAT_EQ(chain->BaseSpeed, 0);
    Seconds(1);
    EXPECT_FALSE(bonus->isGuardStop);
    EXPECT_FLOAT_EQ(chain->BaseSpeed, 1);
}

TEST_F(BonuseCenterTest, SandstormRemovesOneOfOneAndThreeOfSevenAndPeelsIce) {
    // A handle reads as empty once its marble is destroyed, which a plain pointer could not show.
    engine::Handle<BallControl> only = Put(1, 150);
    Put(-10, 100);  // the end marker is never taken
    bonus->prop_destroyHalfBall();
    eng->RunFrames(1);
    EXPECT_FALSE(only.get());
    EXPECT_EQ(chain->GeneratedBalls.size(), 1u);

    // Only the end marker is left from the first part. It is removed, and a frame is run, so that
    // the second part starts from an empty chain.
    for (auto* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
    chain->GeneratedBalls.clear();
    eng->RunFrames(1);
    // Seven coloured marbles mean three picks, and only the first marble has ice. If it is picked,
    // two marbles go and one is peeled; if not, three go. The sum is 3 either way, whatever the
    // draw.
    for (int i = 0; i < 7; ++i) Put(i % 3, 200 - 8 * i, i == 0 ? 1 : 0);
    Put(-10, 100);
    std::vector<engine::Handle<BallControl>> before(chain->GeneratedBalls.begin(), chain->GeneratedBalls.end());
    bonus->prop_destroyHalfBall();
    eng->RunFrames(1);
    int gone = 0;
    for (auto& h : before) gone += h.get() ? 0 : 1;
    // Three picked; an iced pick stays with its ice peeled.
    const bool icedPicked = before[0].get() && before[0]->iceConutLv == 0;
    EXPECT_EQ(gone + (icedPicked ? 1 : 0), 3);
}

// The firefly starts well away from its target, so it cannot have arrived when the marble goes.
// The unchanged score shows that it left without paying.
TEST_F(BonuseCenterTest, AFireflyWhoseTargetAMatchTookVanishesWithoutEffect) {
    BallControl* target = Put(2, 150);
    GameObject* fly = GameObject::Create("eff_yinghuochong");
    fly->transform()->setPosition({0, 5, 0});
    auto* firefly = fly->AddComponent<BuffYingHuoChongControl>();
    firefly->target = target;
    engine::Handle<GameObject> flyHandle = fly;
    const int score = shooter->Score;
    chain->Forget(target);
    GameObject::Destroy(target->gameObject());
    eng->RunFrames(2);
    EXPECT_FALSE(flyHandle.get());
    EXPECT_EQ(shooter->Score, score);
}

TEST_F(BonuseCenterTest, AFireflyDestroysItsTargetOnArrival) {
    BallControl* target = Put(2, 150);
    engine::Handle<BallControl> handle = target;
    // The chain has one marble, so there is one target, and the score must equal a single
    // Score_Bonuse. Starting one unit away leaves ample time to arrive within the second.
    bonus->spawnFireflies(target->transform()->position() + engine::Vec3{1, 0, 0});
    Seconds(1);
    EXPECT_FALSE(handle.get());
    EXPECT_EQ(shooter->Score, hud->Score_Bonuse);
}

// The scorpion at point 285 is five points from the marble at 280, which is within reach, while
// 250 is not. One touch takes the ice from 2 to 1 and the marble stays at the front of the chain.
TEST_F(BonuseCenterTest, AScorpionOverIceCountsTheMarbleAndLeavesIt) {
    BallControl* iced = Put(1, 280, 2);
    Put(-10, 100);
    GameObject* go = GameObject::Create("DuxieBall");
    auto* scorpion = go->AddComponent<SkillDuXieControl>();
    scorpion->ccObject = chain->track();
    scorpion->c = 285;
    scorpion->colorIndex = -1;
    EXPECT_TRUE(scorpion->Takes(iced, false));
    // The marble's own collider is handed straight to the handler, so the result does not hang on
    // the physics step finding the contact.
    auto* trigger = iced->GetComponent<engine::Collider2D>();
    ASSERT_TRUE(trigger);
    scorpion->OnTriggerEnter2D(trigger);
    EXPECT_EQ(scorpion->destroyCount, 13);
    EXPECT_EQ(iced->iceConutLv, 1);
    EXPECT_EQ(chain->GeneratedBalls.front(), iced);
    // Out of reach, or named off the track outside a boss level: not taken; a boss level takes any name.
    scorpion->c = 250;
    EXPECT_FALSE(scorpion->Takes(iced, false));
    scorpion->c = 285;
    // The position is in reach again, so the name alone decides: refused with false, taken with
    // true, the boss-level case.
    iced->gameObject()->name = "ball other";
    EXPECT_FALSE(scorpion->Takes(iced, false));
    EXPECT_TRUE(scorpion->Takes(iced, true));
}

TEST_F(BonuseCenterTest, AScorpionWalksBackOnePointPerStepAndStandsWhilePaused) {
    GameObject* go = GameObject::Create("DuxieBall");
    auto* scorpion = go->AddComponent<SkillDuXieControl>();
    scorpion->ccObject = chain->track();
    scorpion->colorIndex = -1;
    scorpion->ItsBall = false;
    // FromStartPos is read after one frame, when the scorpion has taken its place on the track and
    // begun to walk.
    eng->RunFrames(1);
    const int start = scorpion->FromStartPos;
    EXPECT_LT(start, kPoints - 2);
    LevelState::isGamePause = true;
    // The same 30 frames are run paused and then unpaused. The first run must not move the
    // scorpion at all, the second must move it by more than 20 points.
    eng->RunFrames(30);
    EXPECT_EQ(scorpion->FromStartPos, start);
    LevelState::isGamePause = false;
    eng->RunFrames(30);
    EXPECT_LT(scorpion->FromStartPos, start - 20);
    EXPECT_LT(go->transform()->position().x, kInterval * static_cast<float>(start));
}

// The place list stays empty, so even at 121 s, past the two-minute wait, no marble may appear.
// The guide flag must stay 0, because the guide would otherwise be used up by a marble nobody saw.
TEST_F(BonuseCenterTest, NoScoreBuffPlacesShowNoMarbleAndKeepItsGuide) {
    hud->ScoreBall = [](engine::Transform* parent) {
        GameObject* m = GameObject::Create("ScoreBuffBall", parent);
        m->AddComponent<ScoreBuffBallControl>();
        return m;
    };
    bonus->bonusesOn = true;
    bonus->InStart = false;
    bonus->startCycles();
    Seconds(121);
    EXPECT_FALSE(GameObject::Find("ScoreBuffBall"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_buff_score"), 0);
}

TEST_F(BonuseCenterTest, AMissedScoreBuffMarbleGoesAndTheNextWaitsTwoMinutesAgain) {
    // A bare marble stands in for the real one, with just the control and the name that Find looks
    // for.
    hud->ScoreBall = [](engine::Transform* parent) {
        GameObject* m = GameObject::Create("ScoreBuffBall", parent);
        m->AddComponent<ScoreBuffBallControl>();
        return m;
    };
    hud->scoreBuffBallPointList = {GameObject::Create("place")};
    bonus->bonusesOn = true;
    bonus->InStart = false;
    bonus->startCycles();
    Seconds(119);
    EXPECT_FALSE(GameObject::Find("ScoreBuffBall"));
    Seconds(2);
    ASSERT_TRUE(GameObject::Find("ScoreBuffBall"));
    Seconds(8.5f);
    EXPECT_FALSE(GameObject::Find("ScoreBuffBall"));
    EXPECT_TRUE(bonus->scoreBuffWaiting());
    // 60 s of game time, then 60 unpaused: a pause in the second minute delays it.
    Seconds(90);
    LevelState::isGamePause = true;
    Seconds(60);
    LevelState::isGamePause = false;
    Seconds(27);
    EXPECT_FALSE(GameObject::Find("ScoreBuffBall"));
    Seconds(4);
    EXPECT_TRUE(GameObject::Find("ScoreBuffBall"));
}

// The marble is made by hand instead of by the cycle, so it needs its link to the bonus engine set
// here.
TEST_F(BonuseCenterTest, AHitScoreBuffMarbleRaisesTaskSevenAndPays) {
    hud->scoreBuffBallPointList = {GameObject::Create("place")};
    GameObject* m = GameObject::Create("ScoreBuffBall");
    auto* control = m->AddComponent<ScoreBuffBallControl>();
    control->bc = bonus;
    bonus->bonusesOn = true;
    eng->RunFrames(1);
    std::vector<std::string> raised;
    TaskProgress::onProgress.Add([&](const std::string& key, int) { raised.push_back(key); });
    GameObject* shot = GameObject::Create("throw ball");
    auto* collider = shot->AddComponent<engine::CircleCollider2D>();
    control->OnTriggerEnter2D(collider);
    // The second touch must change nothing: the key "7" is raised once and the score is 500, not
    // 1000.
    control->OnTriggerEnter2D(collider);  // one hit only
    EXPECT_EQ(raised, std::vector<std::string>{"7"});
    Seconds(1);
    EXPECT_FALSE(GameObject::Find("ScoreBuffBall"));
    EXPECT_EQ(shooter->Score, 500);
    EXPECT_TRUE(bonus->scoreBuffWaiting());
}

TEST_F(BonuseCenterTest, AnEndlessStepReplacesTheSpawnTimeAndWeights) {
    bonus->setEndlessBonuseState(6.5f, {10, 20, 30, 40});
    EXPECT_FLOAT_EQ(bonus->bonuseSpawnTime, 6.5f);
    EXPECT_EQ(bonus->bonuseRandomOdds, (std::vector<int>{10, 20, 30, 40}));
    // Both values are bad in this call, and the checks below show that neither the time nor the
    // four weights were overwritten.
    bonus->setEndlessBonuseState(-1, {});  // bad values are logged and ignored
    EXPECT_FLOAT_EQ(bonus->bonuseSpawnTime, 6.5f);
    EXPECT_EQ(bonus->bonuseRandomOdds.size(), 4u);
}
