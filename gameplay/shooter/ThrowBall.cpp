/*
 * Carries a fired marble from launch to its end. Start picks trail and speed, then two coroutines
 * in turn arm the trigger and move the shot, and OnTriggerEnter2D sends contacts to the effect for
 * its kind. An ordinary shot goes through decideInsertion into goInLineRoutine, which either puts
 * its marble into the chain's GeneratedBalls and removes this component, or ends in failInsertion.
 * Special shots instead change marbles where they stand, by peeling, removing or recolouring them.
 * A running insertion is announced through BonuseCenter::isGoInline, the HUD's isFindColor and the
 * chain's mode_IndexStop, so each way out has to release the chain.
 */
#include "gameplay/shooter/ThrowBall.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/CameraShakeEffect.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/DestroySpecialBallControl.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarbleLayers.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundCenter.h"
#include "platform/audio/SoundName.h"

namespace {

GameHUDControl* Hud() { return GameHUDControl::instance.get(); }

int CountOf(const MainStart& chain) { return static_cast<int>(chain.GeneratedBalls.size()); }

// Gives -1 for a marble the chain does not hold, which callers use as their membership test.
int IndexIn(const MainStart& chain, const BallControl* ball) {
    auto it = std::find(chain.GeneratedBalls.begin(), chain.GeneratedBalls.end(), ball);
    return it == chain.GeneratedBalls.end() ? -1 : static_cast<int>(it - chain.GeneratedBalls.begin());
}

// The rear run's stop after marbles left the chain (an empty or one-marble chain has none).
void RecomputeIndexStop(MainStart& chain) {
    // Index count - 2 is the last marble with another one behind it: with 5 marbles the search
    // starts at 3. Below two marbles there is no such pair, and -1 stands for no stop.
    const int count = CountOf(chain);
    chain.IndexStop = count > 1 ? chain.FindStopIndex(count - 2, 1, chain.BaseSpeed, false) : -1;
}

void Normalise(int& c, float& t) {
    while (t > 1) {
        t -= 1;
        ++c;
    }
    while (t < 0) {
        t += 1;
        --c;
    }
}

}  // namespace

// --- Launch and flight ---

void ThrowBall::Start() {
    currentBc = GetComponent<BallControl>();
    if (engine::GameObject* cam = engine::GameObject::Find("Main Camera")) shooter_ = cam->GetComponent<ControlOfPl>();
    if (!sphereCollider) sphereCollider = GetComponent<engine::CircleCollider2D>();
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();

    const bool special = This_destroyBall || This_ChuanTouBall || This_DestroyColor || This_BombBall || This_CloudBall;
    if (BallControl* own = currentBc.get(); own && !special && BallCode::IsOrdinary(own->colorIndex) &&
                                            own->colorIndex < static_cast<int>(normalTailList.size()))
        if (engine::GameObject* tail = normalTailList[static_cast<std::size_t>(own->colorIndex)].get())
            tail->SetActive(true);

    // The speed before the skill bonus is kept because the reward is a floor measured from it, not
    // a second bonus on top. From 20, the floor is 22: a skill speed of 21 is raised to 22, while
    // 24 stays 24.
    const float templateSpeed = ballSpeed;
    if (GameBean::skill_select_index == 0) ballSpeed = GameBean::getSkillValue(ballSpeed, true);
    GameHUDControl* hud = Hud();
    if (hud && GameBean::selectGameMode == 0 && GameBean::jiangliActivity && GameBean::jiangliLv >= 3 &&
        hud->levelBean.levelStar == 0)
        ballSpeed = std::max(ballSpeed, 1.1f * templateSpeed);

    // The lightning shot leaves Start before WillActivate is started, so it never moves and never
    // becomes LastBall. Its box collider does the touching, and the end of the beam animation is
    // what removes it, so without an animation entry it has to go at once.
    if (This_BombBall && isShandian) {
        if (eff_shandian) eff_shandian->SetActive(false);
        if (boxCollider) boxCollider->setEnabled(true);
        engine::SkeletonAnimation* beam = skeleton_shandian.get();
        if (beam) beam->gameObject()->SetActive(true);
        engine::TrackEntry* entry = beam ? beam->state.SetAnimation(0, kBeamAnimation, false) : nullptr;
        if (!entry) {
            engine::Log::Warning("ThrowBall: the lightning shot has no beam animation; it is gone at once");
            engine::GameObject::Destroy(gameObject());
            return;
        }
        // The callback holds a handle, not a plain pointer, because the shot may already have been
        // destroyed by the time the animation completes.
        engine::Handle<engine::GameObject> self = gameObject();
        entry->Complete.Add([self](engine::TrackEntry*) {
            if (self) engine::GameObject::Destroy(self.get());
        });
        return;
    }
    StartCoroutine(WillActivate());
}

void ThrowBall::OnDestroy() {
    // The normal finish and failInsertion both clear inserting_ before they destroy anything, so
    // only an interrupted insertion gets past this line.
    if (!inserting_) return;
    // Taken away in the middle of an insertion: nothing waits for it any more.
    inserting_ = false;
    BonuseCenter::isGoInline = false;
    if (GameHUDControl* hud = Hud()) hud->isFindColor = false;
    if (MainStart* chain = mainStart.get()) chain->mode_IndexStop = -1;
}

engine::Coroutine ThrowBall::WillActivate() {
    co_await engine::WaitForFixedUpdate();
    // LastBall is set before the trigger is switched on, so the shot is already registered when
    // its first contact arrives. goInLineRoutine takes it out again once the marble has joined the
    // chain.
    if (ControlOfPl* pl = shooter()) pl->LastBall = gameObject();
    if (engine::CircleCollider2D* trigger = sphereCollider.get()) trigger->setEnabled(true);
    willMove_ = StartCoroutine(WillMove());
}

engine::Coroutine ThrowBall::WillMove() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // The direction is read anew in each frame, so a turned shot follows its new heading. At
        // speed 20 a frame of 0.02 s moves it by 0.4 units.
        const engine::Vec2 up = transform()->up();
        const float step = ballSpeed * engine::Time::deltaTime();
        transform()->Translate({up.x * step, up.y * step, 0});
        if (outsideField()) {
            engine::GameObject::Destroy(gameObject());
            co_return;
        }
    }
}

void ThrowBall::stopFlight() {
    // Clearing the handle makes a second call do nothing, which matters because a bomb or cloud
    // comes through here again for each further marble it touches.
    if (willMove_) StopCoroutine(willMove_);
    willMove_ = {};
}

bool ThrowBall::outsideField() const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec3 c = cam->transform()->position();
    // orthographicSize is half the height of the view. With size 5 and aspect 0.5 the shot is gone
    // beyond 6 units up or down and 3.5 units to either side of the camera. Without a main camera
    // it counts as inside.
    const float halfH = cam->orthographicSize + kFieldMargin;
    const float halfW = cam->orthographicSize * cam->aspect() + kFieldMargin;
    const engine::Vec3 p = transform()->position();
    return std::fabs(p.x - c.x) > halfW || std::fabs(p.y - c.y) > halfH;
}

ControlOfPl* ThrowBall::shooter() const {
    // The cached handle is tried first, and the lookup by name covers a shooter that was missing
    // at Start or has been replaced since. The result can still be null, so callers test it.
    if (ControlOfPl* pl = shooter_.get()) return pl;
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    return cam ? cam->GetComponent<ControlOfPl>() : nullptr;
}

// --- Contact dispatch ---

void ThrowBall::OnTriggerEnter2D(engine::Collider2D* other) {
    // once marks a shot that has spent its contact. Piercing, bomb and cloud shots leave it unset
    // unless they hit a guard, because they must go on receiving marbles.
    if (once || !other) return;
    ControlOfPl* pl = shooter();
    if (pl && pl->Player_off != 0) return;
    auto* ball = other->gameObject()->GetComponent<BallControl>();
    if (!ball || ball->isBallEnd) return;
    otherBallControl = ball;
    const std::string& touchedName = other->gameObject()->name;

    // Guards come before the check of the shot's kind, so special shots end on them too.
    if (ball->isGuardBall) {
        once = true;
        BallControl::blowUpGuards(ball);
        engine::GameObject::Destroy(gameObject());
        return;
    }
    const bool special = This_destroyBall || This_ChuanTouBall || This_DestroyColor || This_BombBall || This_CloudBall;
    const bool ordinary = BallCode::IsOrdinary(ball->colorIndex);
    if (!special && gameObject()->name == BallControl::kNameThrowBall) {
        // These marbles are passed over before once is set, so the shot can still hit a chain
        // marble behind them.
        if (touchedName == BallControl::kNameBallUnderOff || touchedName == BallControl::kNameThrowBall) return;
        once = true;
        const CurveCreator* track = ball->ccObject.get();
        const int points = track ? static_cast<int>(track->SetOfPoints.size()) : 0;
        // With 200 track points a marble at c 195 still takes the shot and one at 196 does not. A
        // refused shot has spent its contact all the same: it flies on, ignores later marbles and
        // is removed outside the field.
        if (ball->ItsBall && ball->c < points - kNoInsertNearEnd) decideInsertion(ball);
        return;
    }
    if (This_ChuanTouBall) {
        if (ordinary && touchedName != BallControl::kNameBallOff) pierce(ball);
    } else if (This_BombBall) {
        if (ball->ItsBall && ordinary && touchedName != BallControl::kNameThrowBall &&
            touchedName != BallControl::kNameBallOff)
            bombFisinh(ball);
    } else if (This_CloudBall) {
        if (ordinary && touchedName != BallControl::kNameBallOff) cloudFisinh(ball);
    } else if (This_DestroyColor) {
        if (ordinary && touchedName != BallControl::kNameBallUnderOff) clearColour(ball);
    }
}

void ThrowBall::destroyOrPeel(BallControl* ball, bool notCollectionEnergy) {
    GameHUDControl* hud = Hud();
    // Scoring comes first because it reads the marble's colour and position, which peeling or
    // destruction may change. A covered marble scores too but stays in its chain; without a HUD
    // the score falls back to 12.
    if (ControlOfPl* pl = shooter())
        pl->AddScoreGlobal(hud ? hud->Score_Bonuse : 12, MainStart::ScoreColour(ball->colorIndex),
                           ball->transform()->position(), notCollectionEnergy);
    if (!ball->IsCanDestroy()) {
        ball->peelCoverings();
        return;
    }
    if (hud) hud->CreateDestroyBall(ball);
    // The chain has to drop the marble before the object is destroyed, or GeneratedBalls would
    // keep a pointer to it. Callers then recompute IndexStop, since the indices may have shifted.
    if (MainStart* chain = ball->msScript.get()) chain->Forget(ball);
    ball->msScript = nullptr;
    engine::GameObject::Destroy(ball->gameObject());
}

void ThrowBall::pierce(BallControl* other) {
    MainStart* chain = other->msScript.get();
    if (!chain) return;
    mainStart = chain;
    destroyOrPeel(other, false);
    RecomputeIndexStop(*chain);
    Sound(SoundName::comboDestroy_ball_8);
    if (ControlOfPl* pl = shooter()) pl->SearchAvCollors();
    // One shot can pierce many marbles, but collectionBug is asked for only at the first of them.
    if (!isCollection) {
        isCollection = true;
        chain->collectionBug();
    }
}

void ThrowBall::clearColour(BallControl* other) {
    once = true;
    SoundCenter::PlayOnScene(8, &SoundCenter::Bonus_Destroy_color);
    // The colour is copied because the touched marble may itself be destroyed in the loop below.
    const int colour = other->colorIndex;
    ControlOfPl* pl = shooter();
    // With a shooter the colour is cleared from each of its lines; without one, only from the
    // chain that was touched.
    std::vector<MainStart*> chains;
    if (pl) {
        for (auto& line : pl->SetOfLines)
            if (MainStart* ms = line.get()) chains.push_back(ms);
    } else if (MainStart* ms = other->msScript.get()) {
        chains.push_back(ms);
    }
    for (MainStart* chain : chains) {
        // The marbles are gathered first and destroyed afterwards, since destroyOrPeel can take
        // entries out of GeneratedBalls while a loop is still walking it.
        std::vector<BallControl*> doomed;
        for (BallControl* b : chain->GeneratedBalls)
            if (b->ItsBall && b->colorIndex == colour && b->gameObject()->name == BallControl::kNameBall)
                doomed.push_back(b);
        for (BallControl* b : doomed) destroyOrPeel(b, false);
        if (pl) pl->SearchAvCollors();
        RecomputeIndexStop(*chain);
        chain->moveBackAll();
        chain->collectionBug();
    }
    engine::GameObject::Destroy(gameObject());
}

void ThrowBall::startTrigger(float radius) {
    // A bursting shot stays where it hit.
    stopFlight();
    // The wider trigger is how the effect spreads: neighbours now inside it raise their own
    // OnTriggerEnter2D, and each of those contacts comes back through bombFisinh or cloudFisinh.
    if (engine::CircleCollider2D* trigger = sphereCollider.get()) trigger->radius = radius;
}

void ThrowBall::bombFisinh(BallControl* other) {
    MainStart* chain = other ? other->msScript.get() : nullptr;
    if (!chain) return;
    if (!isShandian) {
        if (CameraShakeEffect* shake = CameraShakeEffect::instance.get()) shake->Trigger();
        startTrigger(isSuperBall ? superBombRadius : bombRadius);
    }
    // The position is taken now because destroyOrPeel may destroy the marble before the effect is
    // placed.
    const engine::Vec3 at = other->transform()->position();
    mainStart = chain;
    destroyOrPeel(other, isSuperBall);
    RecomputeIndexStop(*chain);
    if (ControlOfPl* pl = shooter()) pl->SearchAvCollors();
    // This method runs once for each marble caught, so the flag keeps the blast to one sound and
    // one explosion. Lightning also sounds once, but it adds a small effect at each marble it
    // strikes.
    if (!isCreateBombEff) {
        isCreateBombEff = true;
        if (isShandian) {
            SoundCenter::PlayOnScene(7, &SoundCenter::Buff_shandian_activate);
        } else {
            SoundCenter::PlayOnScene(8, &SoundCenter::Skill_fanwei_baozha);
            createEff(at, isSuperBall ? engine::Vec3{2, 2, 2} : engine::Vec3{1, 1, 1});
        }
    }
    if (isShandian) createEff(at, {1, 1, 1});
    StartCoroutine(bombRoutine());
}

engine::Coroutine ThrowBall::bombRoutine() {
    // The delay gives the widened trigger time to reach the neighbours before the chain is closed
    // up and the bomb destroyed. Each marble caught starts a routine of its own, and for a bomb
    // the earliest one to wake ends the shot.
    co_await engine::WaitForSeconds(kSettleDelay);
    ControlOfPl* pl = shooter();
    // Here currentBc is the shooter's bonus centre, not the marble that this class keeps under the
    // same name.
    if (BonuseCenter* bonus = pl ? pl->currentBc.get() : nullptr) bonus->moveBackAll();
    if (MainStart* chain = mainStart.get()) {
        if (!isCollection) {
            isCollection = true;
            chain->collectionBug();
        }
        chain->moveBackAll();
    }
    // Lightning stays until its beam animation completes, so its later routines still run and move
    // the chain back again, while isCollection holds collectionBug to a single call.
    if (!isShandian) engine::GameObject::Destroy(gameObject());
}

void ThrowBall::cloudFisinh(BallControl* other) {
    MainStart* chain = other ? other->msScript.get() : nullptr;
    if (!chain) return;
    startTrigger(cloudRadius);
    mainStart = chain;
    ControlOfPl* pl = shooter();
    if (pl) pl->SearchAvCollors();
    SoundCenter::PlayOnScene(8, &SoundCenter::Skill_chuantou_spawn);
    if (!isCreateBombEff) {
        isCreateBombEff = true;
        // The null scale keeps the size set in the prefab, unlike createEff, which overrides it.
        spawnEff(transform()->position(), nullptr);
    }
    // A colour outside the marble range leaves the marble as it was, but cloudRoutine below still
    // has to run or the stopped cloud would hang in place.
    if (!BallCode::IsOrdinary(cloudColor) || cloudColor >= BallCode::kColorCount) {
        engine::Log::Warning("ThrowBall: dye colour " + std::to_string(cloudColor) + " is no marble colour");
    } else {
        BonuseCenter* bonus = pl ? pl->currentBc.get() : nullptr;
        if (bonus && bonus->CurrentBall.get() == other) bonus->setBuffColor(cloudColor);
        other->colorIndex = cloudColor;
        other->SetOfS_Balls = MarbleArt::Frames(cloudColor);
        // The new colour may have fewer frames than the old one: index 9 in a list of 8 starts
        // again at 0. This has to come before AnimationOfBall, which works on the new frames.
        if (other->spriteIndex >= static_cast<int>(other->SetOfS_Balls.size())) other->spriteIndex = 0;
        if (engine::SpriteRenderer* symbol = other->spriteRenderer_sa.get())
            symbol->sprite = MarbleArt::Symbol(cloudColor);
        other->AnimationOfBall(0);
    }
    StartCoroutine(cloudRoutine());
}

engine::Coroutine ThrowBall::cloudRoutine() {
    co_await engine::WaitForSeconds(kSettleDelay);
    if (MainStart* chain = mainStart.get()) chain->moveBackAll();
    engine::GameObject::Destroy(gameObject());
}

// --- Insertion ---

void ThrowBall::decideInsertion(BallControl* touched) {
    MainStart* chain = touched->msScript.get();
    CurveCreator* track = touched->ccObject.get();
    BallControl* own = currentBc.get();
    // The index is looked up at the moment of contact, because a marble can still point to a chain
    // that no longer lists it. Giving up here leaves the shot in flight, as nothing has been
    // changed yet.
    const int m = chain ? IndexIn(*chain, touched) : -1;
    // Not (or no longer) in a chain: nothing to go into.
    if (m < 0 || !track || !own) return;

    own->ccObject = track;
    own->msScript = chain;
    mainStart = chain;
    touched_ = touched;
    const engine::Vec3 b = touched->transform()->position();
    createEff(b, {1, 1, 1});
    SoundCenter::PlayOnScene(1, &SoundCenter::Ball_collision_with_line);
    timeBall = chain->TimeBall;

    const int points = static_cast<int>(track->SetOfPoints.size());
    const engine::Vec3 a = track->SetOfPoints[static_cast<std::size_t>(std::clamp(touched->c, 0, points - 1))];
    const engine::Vec3 p = transform()->position();
    // a is the track point at the marble's index c and b is the marble itself, a little further
    // on. Along a straight track with a at 0 and b at 0.4, a shot at 1.1 compares 1.1 with 0.7 and
    // is in front; one at -0.3 compares 0.3 with 0.7 and is behind.
    const bool inFront = (p - a).length() > (p - b).length();

    const float speed = chain->BaseSpeed < 0 ? -chain->BaseSpeed : chain->BaseSpeed;
    auto stopFrom = [&](int from) { return chain->FindStopIndex(from, 1, speed, false); };
    const int count = CountOf(*chain);
    const float width = chain->distance;
    dmode = 0;
    if (inFront) {
        // Indices grow away from the hole, so in front of marble 4 means mode 3 and a place at
        // index 4, and behind it means mode 4 and index 5. In front of marble 0 mode is -1, and
        // the shot becomes the new head.
        mode = m - 1;
        StopIndex2 = stopFrom(mode);
        if (mode >= 0) {
            const float gap = chain->Gap(mode, mode + 1);
            // A gap of 2 widths ahead counts as near, and the shot is treated as filling it. At 3
            // widths or more the marble ahead is too far off to matter, and dmode stays 0.
            if (gap > 0.99f * width && gap < 3 * width) {
                StopIndex2 = stopFrom(mode);
                dmode = -1;
            }
        }
    } else {
        mode = m;
        StopIndex2 = stopFrom(mode);
        if (mode < count - 2 && chain->Gap(mode, mode + 1) > width * chain->distanceSize) {
            dmode = 1;
            // With open track behind the touched marble the shot can drop into the gap, so the
            // stop search begins one marble further ahead.
            StopIndex2 = stopFrom(mode - 1);
        }
    }

    if (GameHUDControl* hud = Hud(); hud && hud->DestroySpecialBall) {
        engine::GameObject* go = engine::Engine::get().Instantiate(hud->DestroySpecialBall, transform()->parent());
        go->transform()->setPosition(p);
        if (auto* breaker = go->GetComponent<DestroySpecialBallControl>())
            breaker->setData(own->colorIndex, transform());
        // Kept so that failInsertion can remove the breaker together with the shot.
        breaker_ = go;
    }
    // Before the first step, which may already give up and clear it.
    chain->mode_IndexStop = mode;
    const int order = touched->spriteRenderer ? touched->spriteRenderer->sortingOrder : 300;
    // The direction is fixed here for the whole insertion, although goInLineRoutine reads the
    // chain's speed anew at each step.
    GoInLine(order, chain->BaseSpeed < 0);
}

void ThrowBall::GoInLine(int sortOrder, bool isMoveBack) { StartCoroutine(goInLineRoutine(sortOrder, isMoveBack)); }

bool ThrowBall::insertTarget(float extraBack, int& c, float& t) const {
    const MainStart* chain = mainStart.get();
    const CurveCreator* track = chain ? chain->track() : nullptr;
    if (!track) return false;
    const int count = CountOf(*chain);
    // The place is measured from the marble ahead when nothing follows or when the follower is
    // across a gap; otherwise from the marble behind, so that the shot stays in contact with it.
    // extraBack counts only in the first case.
    if (mode >= count - 1 || dmode == 1) {
        if (mode < 0 || mode >= count) return false;
        const BallControl* ahead = chain->GeneratedBalls[static_cast<std::size_t>(mode)];
        CurveCreator::OneWidthBehind(ahead->c, ahead->t, chain->ConvertTo, chain->interval, c, t);
        t -= extraBack;
    } else {
        if (mode + 1 < 0 || mode + 1 >= count) return false;
        const BallControl* behind = chain->GeneratedBalls[static_cast<std::size_t>(mode + 1)];
        CurveCreator::OneWidthAhead(behind->c, behind->t, chain->ConvertTo, chain->interval, c, t);
        t += chain->BaseSpeed;
    }
    Normalise(c, t);
    // False also covers a place beyond either end of the track; c and t have been written by then,
    // so callers must not use them.
    return track->PositionAt(c, t) != CurveCreator::kOffTrack;
}

engine::Coroutine ThrowBall::goInLineRoutine(int sortOrder, bool isMoveBack) {
    stopFlight();
    gameObject()->layer = 0;  // "Default"
    if (GameHUDControl* hud = Hud()) hud->isFindColor = true;
    inserting_ = true;
    MainStart* chain = mainStart.get();
    const float interval = chain ? chain->interval : 0;
    const engine::Vec3 p0 = transform()->position();
    float u = 0;
    BonuseCenter::isGoInline = true;
    const float d = chain ? chain->distance / kRoomDivisor : 0;
    // interval is the divisor that turns lengths into track steps, so the insertion gives up
    // before dividing by zero.
    if (!chain || interval <= 0) {
        failInsertion();
        co_return;
    }

    while (true) {
        // Chain, track and marble count are fetched again in each step, because matches, bonuses
        // or a level change may have altered them while the routine was waiting.
        chain = mainStart.get();
        const CurveCreator* track = chain ? chain->track() : nullptr;
        if (!track || !timeBall) {
            failInsertion();
            co_return;
        }
        const int count = CountOf(*chain);
        const float speed = chain->BaseSpeed;
        const float g = isMoveBack ? -1.0f : 1.0f;
        if (StopIndex2 != -1 && dmode != -1) StopIndex2 = chain->FindStopIndex(StopIndex2, 1, g * speed, false);
        if (dmode == -1) {
            if (mode < 0 || mode + 1 >= count) {
                failInsertion();
                co_return;
            }
            // The gap ahead can change from step to step, so the stop is chosen afresh each time.
            // Below 1.75 widths the search starts at mode and, when it finds nothing, again one
            // marble ahead; for a wider gap it runs with the speed reversed.
            if (chain->Gap(mode, mode + 1) < 1.75f * chain->distance) {
                StopIndex2 = chain->FindStopIndex(mode, 2, g * speed, false);
                if (StopIndex2 == -1) StopIndex2 = chain->FindStopIndex(mode - 1, 1, g * speed, false);
            } else {
                StopIndex2 = chain->FindStopIndex(isMoveBack ? mode - 1 : mode, 1, -speed, false);
            }
        }
        // At mode -1 the shot becomes the head and no marble ahead has to make room. Otherwise
        // each step moves by 1/22 of a width, about 0.55 of a width over the twelve steps.
        if (mode >= 0) {
            if (mode >= count) {
                failInsertion();
                co_return;
            }
            chain->OnlyMove(mode, d / interval, StopIndex2, false);
        }
        u += kInsertProgress;

        int c = 0;
        float t = 0;
        if (!insertTarget(0, c, t)) {
            failInsertion();
            co_return;
        }
        // The marker is only a target: placed without a move along the track, so it never reaches the hole.
        BallControl* marker = timeBall.get();
        marker->c = c;
        marker->t = t + 0.001f;
        Normalise(marker->c, marker->t);
        const engine::Vec3 target = track->PositionAt(marker->c, marker->t);
        marker->transform()->setPosition(target);
        // The blend runs from the fixed start p0 to a target that may move with the chain. After
        // eleven steps u is 0.99; the twelfth makes it 1.08, which is clamped to 1, so the shot
        // lands exactly on the target.
        transform()->setPosition(p0 + (target - p0) * engine::Mathf::Clamp01(u));
        const engine::Vec3 ahead = track->PositionAhead(marker->c, marker->t, 2);
        float angle = 0;
        if (ahead != CurveCreator::kOffTrack && BallControl::FacingAngle(transform()->position(), ahead, angle))
            transform()->setEulerAngles({0, 0, angle});

        if (u >= 1) break;
        // Started from a contact, a wait for the step would resume in the same step: wait for the next one.
        const engine::Ticks stepAt = engine::Time::fixedTimeTicks();
        do {
            co_await engine::WaitForFixedUpdate{};
        } while (engine::Time::fixedTimeTicks() == stepAt);
    }

    // Finish.
    BonuseCenter::isGoInline = false;
    BallControl* own = currentBc.get();
    chain = mainStart.get();
    if (!own || !chain) {
        failInsertion();
        co_return;
    }
    if (BallControl* touched = touched_.get()) own->bridgeState = touched->bridgeState;
    // The new name has to be set before MarbleLayers::ForName reads it below. It is also the name
    // by which clearColour recognises chain marbles.
    gameObject()->name = std::string(BallControl::kNameBall);
    offTail();
    const float speed = chain->BaseSpeed;
    int c = 0;
    float t = 0;
    const int count = CountOf(*chain);
    // A shot behind the last marble slides in like any other but bursts here: with 6 marbles, mode
    // 5 fails and mode 4 goes through. After this test mode lies between -1 and count - 2, which
    // keeps the insert position below within the list.
    if (mode >= count - 1 || !insertTarget(dmode == 1 ? speed : 0, c, t)) {
        failInsertion();
        co_return;
    }
    chain->GeneratedBalls.insert(chain->GeneratedBalls.begin() + (mode + 1), own);
    own->setEnabled(true);
    own->c = c;
    own->t = t;
    transform()->setPosition(chain->track()->PositionAt(c, t));
    if (own->spriteRenderer) own->spriteRenderer->sortingOrder = sortOrder + 1;
    if (engine::Transform* shadow = transform()->Find("shadow"))
        if (auto* sr = shadow->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = -1;
    MarbleLayers::Apply();
    gameObject()->layer = MarbleLayers::ForName(gameObject()->name);
    // The last nudge is as long as one step of making room. count is from before the insert: with
    // 10 marbles, modes up to 7 go forward, while mode 8, with only the tail behind, goes back, as
    // does a shot dropped into a gap.
    const float settle = dmode == 1 ? -d / interval : mode < count - 2 ? d / interval : -d / interval;
    own->LocalUpdate(settle);
    StopIndex2 = -1;
    // Cleared before the matching below, so that a marble destroyed by its own match is not taken
    // by OnDestroy for an interrupted insertion.
    inserting_ = false;
    // A shot that joined the chain is no longer in flight.
    if (ControlOfPl* pl = shooter(); pl && pl->LastBall.get() == gameObject()) pl->LastBall = nullptr;

    chain->FindOfColors(IndexIn(*chain, own), false);
    // The match may have removed the new marble or its neighbours, so its index and the chain's
    // count are both taken again instead of being carried over.
    if (IndexIn(*chain, own) >= 0) own->LocalUpdate(0.001f);
    const int after = CountOf(*chain);
    chain->IndexStop = after > 1 ? chain->FindStopIndex(isMoveBack ? 0 : after - 2, 1, chain->BaseSpeed, false) : -1;
    chain->NormalizeLine(1);
    chain->NormalizeLine(2);
    // Released only after matching and both NormalizeLine passes, so the chain regards the
    // insertion as pending until its marbles have settled.
    chain->mode_IndexStop = -1;
    // Only this component goes; the game object lives on as an ordinary marble of the chain.
    engine::GameObject::Destroy(this);
}

void ThrowBall::failInsertion() {
    // Cleared first so that OnDestroy does not repeat the clean-up when the object goes. The
    // marble has not been put into GeneratedBalls on any path that leads here, so there is nothing
    // to take out of the chain.
    inserting_ = false;
    BonuseCenter::isGoInline = false;
    GameHUDControl* hud = Hud();
    BallControl* own = currentBc.get();
    if (hud && own) hud->CreateDestroyBall(own);
    if (ControlOfPl* pl = shooter(); pl && own)
        pl->AddScoreGlobal(hud ? hud->Score_Bonuse : 12, MainStart::ScoreColour(own->colorIndex),
                           transform()->position(), false);
    if (hud) hud->isFindColor = false;
    // The chain would otherwise wait for this insertion for ever.
    if (MainStart* chain = mainStart.get()) chain->mode_IndexStop = -1;
    if (engine::GameObject* breaker = breaker_.get()) engine::GameObject::Destroy(breaker);
    if (own) own->msScript = nullptr;
    engine::GameObject::Destroy(gameObject());
}

// --- Effects and looks ---

engine::GameObject* ThrowBall::spawnEff(engine::Vec3 at, const engine::Vec3* scales) {
    if (!eff_collider) return nullptr;
    engine::GameObject* eff = engine::Engine::get().Instantiate(eff_collider);
    if (!eff) return nullptr;
    eff->transform()->setPosition(at);
    if (scales) eff->transform()->setLocalScale(*scales);
    // The tint is set before the activation, so a prefab that is kept inactive appears in the
    // dye's colour from the start. Shots without a fog colour keep the prefab's own.
    if (hasCloudEffColor_)
        if (auto* ps = eff->GetComponentInChildren<engine::ParticleSystem>()) ps->startColor = cloudEffColor_;
    eff->SetActive(true);
    return eff;
}

engine::GameObject* ThrowBall::createEff(engine::Vec3 ball, engine::Vec3 scales) { return spawnEff(ball, &scales); }

engine::GameObject* ThrowBall::createEffDestroy() {
    const engine::Vec3 one{1, 1, 1};
    return spawnEff(transform()->position(), &one);
}

void ThrowBall::setCloudFogColor(int colorIndex) {
    if (!This_CloudBall) return;
    // Stored before the settings are consulted, because cloudFisinh dyes with it even when no fog
    // colour can be found; then only the tint is lost.
    cloudColor = colorIndex;
    FrameworkInit* framework = FrameworkInit::instance.get();
    if (!framework) return;
    const GameSettings& settings = framework->gameSetting;
    // The index must fit both lists, as the fog takes its colour from one and the hit effect from
    // the other. With 7 ball colours and 5 fog colours, index 5 logs a warning and changes
    // neither.
    const bool inRange = colorIndex >= 0 && colorIndex < static_cast<int>(settings.ballColorList.size()) &&
                         colorIndex < static_cast<int>(settings.fogColorList.size());
    if (!inRange) {
        engine::Log::Warning("ThrowBall: the game settings have no fog colour for colour " +
                             std::to_string(colorIndex));
        return;
    }
    if (engine::ParticleSystem* fog = eff_cloudFog.get())
        fog->startColor = settings.ballColorList[static_cast<std::size_t>(colorIndex)];
    cloudEffColor_ = settings.fogColorList[static_cast<std::size_t>(colorIndex)];
    hasCloudEffColor_ = true;
}

void ThrowBall::offTail() {
    // Both lists are switched off in full, so it need not be known which trail was lit; empty
    // handles are skipped.
    for (auto* list : {&normalTailList, &speedTailList})
        for (auto& tail : *list)
            if (engine::GameObject* go = tail.get()) go->SetActive(false);
}
