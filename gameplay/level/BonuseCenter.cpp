/*
 * Runs the level's bonuses: a token that rides on a chain marble, the speed effects it can pay
 * out, the props that strike marbles, and the score-buff marble. Start decides once whether
 * bonuses run and starts two coroutines, one that keeps placing tokens and one that waits to place
 * the score marble. Update follows the token's marble, and when that marble is gone while the
 * token is still active, the bonus is collected. Collection mostly sets flags, which a later
 * Update turns into a speed or aiming coroutine. These effects share the chains' BaseSpeed and
 * restore it from saveBaseSpeed at their end.
 */
#include "gameplay/level/BonuseCenter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameSettings.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Text.h"
#include "gameplay/core/LevelState.h"
#include "gameplay/level/BuffInBall.h"
#include "gameplay/level/BuffYingHuoChongControl.h"
#include "gameplay/level/CoinView.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/level/ScoreBuffBallControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/LineSightControl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MainStart.h"
#include "platform/art/BonusTokenPictures.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundCenter.h"
#include "platform/audio/SoundName.h"

static const engine::JoinReset joinReset("BonuseCenter", &BonuseCenter::ResetForTests);

// While set, a running reverse holds the chains still and its clock stops, just as in a pause.
bool BonuseCenter::isGoInline = false;

void BonuseCenter::ResetForTests() { isGoInline = false; }

namespace {

void PlaySfx(SoundName name) {
    if (MusicControl* music = MusicControl::Instance()) music->playSound(name);
}

// Tells whether an attack may pick this marble. A null pointer, a negative colour, a cleared
// ItsBall or the switched-off name rules it out, so callers can pass list entries unchecked.
bool Coloured(const BallControl* b) {
    return b && b->colorIndex >= 0 && b->ItsBall && b->gameObject()->name != BallControl::kNameBallOff;
}

// Expects a marble that is not null. One layer of one covering is enough: ice 0, cirrus 1, kiss 0
// counts as covered.
bool Covered(const BallControl* b) { return b->iceConutLv > 0 || b->cirrusConutLv > 0 || b->kissCountLv > 0; }

// Preference and guide of each kind's first meeting.
struct FirstMeeting {
    const char* preference;
    int guide;
};
// The row number is the bonus kind, so the rows must stay in the order of the kind constants.
constexpr FirstMeeting kFirstMeetings[BonuseCenter::kKinds] = {
    {"showGuide_buff_0", 3}, {"showGuide_buff_1", 4},  {"showGuide_buff_2", 5},
    {"showGuide_buff_3", 6}, {"showGuide_buff_4", 19}, {"showGuide_buff_5", 7},
};

}  // namespace

// Picks the waiting time or the closing time from the settings and accepts 1 to 3600 seconds. With
// no framework object the built-in defaults are read. A setting of 0 or 3601 is logged and
// replaced by the default of the same field.
int BonuseCenter::ScoreBuffSeconds(bool wait) {
    const FrameworkInit* framework = FrameworkInit::instance.get();
    const GameSettings settings = framework ? framework->gameSetting : GameSettings{};
    const int fallback = wait ? GameSettings{}.ShowScoreBuffBallTime : GameSettings{}.ScoreBuffBallCloseTime;
    const int value = wait ? settings.ShowScoreBuffBallTime : settings.ScoreBuffBallCloseTime;
    if (value >= 1 && value <= 3600) return value;
    engine::Log::Warning("BonuseCenter: score-buff time " + std::to_string(value) + " out of range, " +
                         std::to_string(fallback) + " used");
    return fallback;
}

// Level 0 with progress 1 gets bonuses; progress 0 gets none, whatever the level.
bool BonuseCenter::BonusesRun(int levelIndex, int levelProgress, bool videoShowMode2) {
    return levelIndex >= 0 && levelProgress > 0 && !videoShowMode2;
}

// --- Draws ---

int BonuseCenter::DrawKind(int current, bool endless, int playMode, bool aimingPropChosen,
                           const std::vector<int>& odds) {
    // Outside play mode 2 the uniform draw leaves out the last kind. The endless odds are not cut
    // this way and can still name it.
    const int uniformKinds = playMode == 2 ? kKinds : kKinds - 1;
    int kind = current;
    if (endless) {
        // The odds are percentages laid end to end. With {30, 20, 10} a draw of 45 passes 30 and
        // falls below 50, giving kind 1. A draw of 75 lies beyond their sum of 60, so the current
        // kind stays. Negative odds count as 0.
        const int a = engine::Random::Range(0, 100);
        int sum = 0;
        for (std::size_t i = 0; i < odds.size() && i < static_cast<std::size_t>(kKinds); ++i) {
            sum += std::max(odds[i], 0);
            if (a < sum) {
                kind = static_cast<int>(i);
                break;
            }
        }
    } else {
        kind = engine::Random::Range(0, uniformKinds);
    }
    while (aimingPropChosen && kind == kAimingLine) kind = engine::Random::Range(0, uniformKinds);
    // By now a chosen aiming prop has ruled out the aiming-line bonus. Its replacement comes from
    // the uniform draw even in endless play, without regard to the odds.
    return kind;
}

int BonuseCenter::DrawTokenMarble(const std::vector<BallControl*>& balls) {
    // The last marble (the end marker) never carries a token; with no coloured candidate there is no token.
    int candidates = 0;
    // Writing i + 1 < size rather than i < size - 1 keeps an empty list from wrapping round to a
    // huge unsigned bound.
    for (std::size_t i = 0; i + 1 < balls.size(); ++i)
        if (balls[i] && balls[i]->colorIndex >= 0) ++candidates;
    if (candidates == 0) return -1;
    // The second pass counts pick down on candidates alone. For colours 2, -1, 4 and the end
    // marker there are two candidates; pick 1 passes index 0, skips index 1 and returns 2.
    int pick = engine::Random::Range(0, candidates);
    for (std::size_t i = 0; i + 1 < balls.size(); ++i)
        if (balls[i] && balls[i]->colorIndex >= 0 && pick-- == 0) return static_cast<int>(i);
    return -1;
}

// Shuffles just the front of its own copy: step i swaps in a random entry from i onwards, so the
// first n are distinct and evenly drawn. With fewer candidates than kMaxFireflies all of them are
// returned, and an empty list stays empty.
std::vector<BallControl*> BonuseCenter::DrawFireflyTargets(std::vector<BallControl*> candidates) {
    const std::size_t n = std::min<std::size_t>(candidates.size(), kMaxFireflies);
    for (std::size_t i = 0; i < n; ++i) {
        const int j = engine::Random::Range(static_cast<int>(i), static_cast<int>(candidates.size()));
        std::swap(candidates[i], candidates[static_cast<std::size_t>(j)]);
    }
    candidates.resize(n);
    return candidates;
}

// --- Lifecycle ---

void BonuseCenter::Start() {
    // The shooter sits on the same object. The helpers below read it through this handle and give
    // a neutral answer when it is empty.
    currentCop = GetComponent<ControlOfPl>();
    // The callback captures this, so the id is kept for OnDestroy to remove it before the object
    // goes.
    stopAllId_ = LevelState::EndStopAllCoroutunes.Add([this] { EndStopAllCoroutunes(); });
    if (GameHUDControl* h = hud(); h && h->ObjectBonuse) {
        if (engine::GameObject* token = engine::Engine::get().Instantiate(h->ObjectBonuse)) {
            // From here on the member holds this component's own copy, not the HUD's template.
            ObjectBonuse = token;
            // Colour-blind players read the kind from the picture alone: the coloured glow and ring go.
            if (GameBean::isSeMangMode != 0) {
                engine::Transform* t = token->transform();
                for (int i = 0; i < 2 && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
            }
            token->SetActive(false);
        }
    }
    const FrameworkInit* framework = FrameworkInit::instance.get();
    // The answer is worked out here and kept, because collecting a token and starting the
    // score-buff wait both ask for it again later.
    bonusesOn =
        BonusesRun(GameBean::currentLevelID, GameBean::getLevelProgrees(), framework && framework->isVideoShowMode2);
    if (bonusesOn) startCycles();
}

// Stops a running token cycle before starting another, so a second call restarts the wait instead
// of leaving two cycles placing tokens.
void BonuseCenter::startCycles() {
    startAwaitForScoreBonuse();
    StopCoroutine(tokenRoutine_);
    if (InStart) tokenRoutine_ = StartCoroutine(tokenCycle());
}

void BonuseCenter::OnDestroy() {
    LevelState::EndStopAllCoroutunes.Remove(stopAllId_);
    stopAllId_ = 0;
    // The token was created without a parent, so it would not go away together with this object.
    if (engine::GameObject* token = ObjectBonuse.get()) engine::GameObject::Destroy(token);
}

// Cuts each coroutine of this component at the point where it waits. The code after that point,
// such as the ResetSpeed at the end of a speed effect, does not run.
void BonuseCenter::EndStopAllCoroutunes() { StopAllCoroutines(); }

GameHUDControl* BonuseCenter::hud() const { return GameHUDControl::instance.get(); }

// The code here tells three cases apart: 0 lets props work, -1 also hides the token and stops
// Update early, and other values just refuse the props. A missing shooter counts as 0.
int BonuseCenter::playerOff() const {
    const ControlOfPl* shooter = currentCop.get();
    return shooter ? shooter->Player_off : 0;
}

// Copies the pointers of the chains that still exist, so callers can test for none and index the
// result without null checks.
std::vector<MainStart*> BonuseCenter::chains() const {
    std::vector<MainStart*> out;
    if (const ControlOfPl* shooter = currentCop.get())
        for (const auto& line : shooter->SetOfLines)
            if (MainStart* ms = line.get()) out.push_back(ms);
    return out;
}

// Built on a pointer to the shooter's own list instead of a copy, for the loops that run on each
// step of a speed effect.
BonuseCenter::Lines BonuseCenter::lines() const {
    const ControlOfPl* shooter = currentCop.get();
    return shooter ? Lines{&shooter->SetOfLines} : Lines{};
}

// The first chain's speed stands for all of them. No shooter, an empty list or a vanished first
// chain gives 0.
float BonuseCenter::chainOneSpeed() const {
    const ControlOfPl* shooter = currentCop.get();
    const MainStart* first = shooter && !shooter->SetOfLines.empty() ? shooter->SetOfLines[0].get() : nullptr;
    return first ? first->BaseSpeed : 0;
}

// Adds up frame times and skips the frames in which the game is paused, so a pause lengthens the
// wait by its own length. Zero or negative seconds end it without waiting a frame.
engine::Coroutine BonuseCenter::waitUnpaused(float seconds) {
    float counted = 0;
    while (counted < seconds) {
        co_await engine::WaitForEndOfFrame{};
        if (!LevelState::isGamePause) counted += engine::Time::deltaTime();
    }
}

// --- Token cycle ---

engine::Coroutine BonuseCenter::tokenCycle() {
    // One round is the spawn wait, the placing, the steady display and the flashing. A round in
    // which no token could be placed still takes its full time. Collecting a token ends the round
    // early, since collectBonus restarts this coroutine.
    while (true) {
        co_await waitUnpaused(bonuseSpawnTime);
        placeToken();
        co_await waitUnpaused(kShowSeconds);
        float counted = 0;
        int frames = 0;
        while (counted < kFlashSeconds) {
            co_await engine::WaitForEndOfFrame{};
            if (LevelState::isGamePause) continue;
            counted += engine::Time::deltaTime();
            // The frame counter stands last in the condition, so it moves just while a token that
            // can flash is out. The fireflies do not flash, as their picture is switched off
            // anyway.
            if (ActiveBonuse && RandomBonuse != kFireflies && ++frames % kFlashFrames == 0) showToken(!tokenVisible_);
        }
        // Must come before showToken, which switches the whole token object by this flag; it also
        // keeps Update from taking the marble's later end for a collection.
        ActiveBonuse = false;
        showToken(false);
    }
}

// Tries a single random chain. If that one does not qualify, nothing is placed until the next
// round, even when another chain would do.
void BonuseCenter::placeToken() {
    const std::vector<MainStart*> lines = chains();
    if (lines.empty()) return;
    MainStart* ms = lines[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
    stopCreate = std::none_of(ms->GeneratedBalls.begin(), ms->GeneratedBalls.end(),
                              [](const BallControl* b) { return b && b->colorIndex >= 0; });
    // The marble count must be above kTokenMinMarbles, not equal to it, and the chain must be
    // active with at least one coloured marble.
    if (!ms->Active || ms->GeneratedBalls.size() <= static_cast<std::size_t>(kTokenMinMarbles) || stopCreate) return;
    const int index = DrawTokenMarble(ms->GeneratedBalls);
    if (index < 0) return;
    BallControl* ball = ms->GeneratedBalls[static_cast<std::size_t>(index)];
    // Held as a handle, since its turning empty when the marble is destroyed is the signal for
    // collection in Update.
    CurrentBall = ball;
    // The previous kind goes in as the current one, which DrawKind keeps when the endless odds do
    // not cover the draw.
    RandomBonuse = DrawKind(RandomBonuse, GameBean::selectGameMode == 1, LevelState::gamePlayMode,
                            GameHUDControl::prop_select[3], bonuseRandomOdds);
    firstMeeting(RandomBonuse);
    tokenAlpha_ = 0;
    setBuffColor(ball->colorIndex);
    // Set only after marble, kind and colour are in place, and before showToken, which would
    // otherwise leave the token object inactive.
    ActiveBonuse = true;
    SoundCenter::PlayOnScene(kTokenChannel, &SoundCenter::Spawn_bonus);
    showToken(true);
}

// An unknown kind is ignored, which keeps the table lookup in range.
void BonuseCenter::firstMeeting(int kind) {
    if (kind < 0 || kind >= kKinds) return;
    GuideGameMananger::ShowOnce(kFirstMeetings[kind].preference, kFirstMeetings[kind].guide);
}

// The argument switches just the picture, for flashing. Whether the token object is active follows
// ActiveBonuse, so the glow and ring stay while the picture blinks.
void BonuseCenter::showToken(bool on) {
    tokenVisible_ = on;
    engine::GameObject* token = ObjectBonuse.get();
    if (!token) return;
    token->SetActive(ActiveBonuse);
    if (!ActiveBonuse) return;
    auto* sprite = token->GetComponent<engine::SpriteRenderer>();
    GameHUDControl* h = hud();
    const bool fireflies = RandomBonuse == kFireflies;
    if (sprite) {
        sprite->setEnabled(on && !fireflies);
        // A negative kind would become a huge unsigned number and fail this same bound test,
        // leaving the old picture in place.
        if (!fireflies && h && static_cast<std::size_t>(RandomBonuse) < h->SpritesOfBonuse.size())
            sprite->sprite = h->SpritesOfBonuse[static_cast<std::size_t>(RandomBonuse)];
    }
    // Child "firefly" is the firefly swarm shown in place of the picture.
    if (engine::Transform* swarm = token->transform()->Find("firefly")) swarm->gameObject()->SetActive(fireflies);
}

// Colour 1 has no case of its own: it and unknown colours get the default.
const char* BonuseCenter::BuffSkin(int color) {
    switch (color) {
        case 0:
            return "blue";
        case 2:
            return "yellow";
        case 3:
            return "red";
        case 4:
            return "orange";
        case 5:
            return "purple";
        case 6:
            return "violet";
        default:
            return "green";
    }
}

// The skin name is stored even when there is no token object to dress.
void BonuseCenter::setBuffColor(int color) {
    buffSkin = BuffSkin(color);
    engine::GameObject* token = ObjectBonuse.get();
    if (!token) return;
    // The token's animation wears the skin (its pose draws the ring); a token without one gets the ring directly.
    if (auto* anim = token->GetComponent<engine::SkeletonAnimation>()) {
        anim->skeleton.SetSkin(buffSkin);
        return;
    }
    const std::string ring = BonusTokenPictures::RingName(buffSkin);
    // Without a picture of that name the ring and glow keep the sprites they have.
    if (!engine::Sprites::Has(ring)) return;
    for (const char* name : {"ring", "glow"})
        if (engine::Transform* child = token->transform()->Find(name))
            if (auto* sr = child->gameObject()->GetComponent<engine::SpriteRenderer>())
                sr->sprite = engine::Sprites::Get(ring);
}

// The order matters: a switched-off player ends the call before effects start or a bonus is
// collected. Flags raised by collectBonus at the end of one call are picked up by a later one.
void BonuseCenter::Update() {
    engine::GameObject* token = ObjectBonuse.get();
    if (playerOff() == -1) {
        if (token) token->SetActive(false);
        return;
    }
    // A stop or slow collected during a reverse keeps its flag and starts once Back_move is
    // cleared.
    if (!Back_move && (Buff_0 || Buff_1)) {
        StopCoroutine(speedRoutine_);
        // Restores the normal speed before the new effect measures it. If a slow were taken during
        // a stop, BaseSpeed would still be 0, and the slow would then compute its speed from 0.
        ResetSpeed();
        speedRoutine_ = StartCoroutine(speedSequence());
    }
    if (Buff_miaozhunxian) {
        // Collecting a second aiming bonus starts the time afresh instead of adding to it.
        StopCoroutine(aimingRoutine_);
        aimingRoutine_ = StartCoroutine(aimingLine());
        Buff_miaozhunxian = false;
    }
    if (!ActiveBonuse) {
        if (token) token->SetActive(false);
        return;
    }
    if (BallControl* ball = CurrentBall.get()) {
        // The token fades in over ten calls, counted in frames and not in seconds.
        tokenAlpha_ = std::min(1.0f, tokenAlpha_ + 0.1f);
        if (!token) return;
        token->transform()->setPosition(ball->transform()->position());
        const auto* marbleSprite = ball->spriteRenderer.get();
        const int order = marbleSprite ? marbleSprite->sortingOrder : 0;
        if (auto* sprite = token->GetComponent<engine::SpriteRenderer>()) {
            // Keeps the token above its marble in three steps. On a marble with order 7 the other
            // children draw at 57, the picture at 58 and the firefly swarm at 59.
            sprite->sortingOrder = order + 51;
            sprite->color.a = tokenAlpha_;
        }
        for (int i = 0; i < token->transform()->childCount(); ++i)
            if (auto* r = token->transform()->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>())
                r->sortingOrder = order + (token->transform()->GetChild(i)->gameObject()->name == "firefly" ? 52 : 50);
        return;
    }
    // Reached when the token is still active but its marble no longer exists. A token that timed
    // out has ActiveBonuse cleared and returned earlier.
    collectBonus();
}

// The kind's own sound on collection: scene clips on the kind channel, the fireflies' through the music player.
void BonuseCenter::kindSound(int kind) {
    switch (kind) {
        case kStop:
        case kSlow:
            SoundCenter::PlayOnScene(kKindChannel, &SoundCenter::Buff_jiansu_activate);
            break;
        case kFireflies:
            PlaySfx(SoundName::eff_yinghuochong);
            break;
        case kAimingLine:
            SoundCenter::PlayOnScene(kKindChannel, &SoundCenter::Skill_chuantou_spawn);
            break;
        case kExtraTime:
            SoundCenter::PlayOnScene(kKindChannel, &SoundCenter::Buff_shandian_activate);
            break;
        default:
            break;  // the reverse has its own loop in the speed sequence
    }
}

// The text numbers follow the calls in collectBonus, where extra time uses 4 and the aiming line
// shows no text. With no key resolver set, the popup shows the key itself, such as key_buff_2.
void BonuseCenter::bonusText(int number, engine::Vec3 at) {
    if (FrameworkInit::GetRemoteConfig("show_buff_enable") == "0") return;
    GameHUDControl* h = hud();
    if (!h || !h->buffText) return;
    if (engine::GameObject* text = engine::Engine::get().Instantiate(h->buffText))
        if (auto* popup = text->GetComponent<BuffInBall>())
            popup->setData(engine::Text::keyResolver ? engine::Text::keyResolver("key_buff_" + std::to_string(number))
                                                     : "key_buff_" + std::to_string(number),
                           at);
}

// Clears ActiveBonuse first, so the next Update cannot pay the same bonus again.
void BonuseCenter::collectBonus() {
    ActiveBonuse = false;
    engine::GameObject* token = ObjectBonuse.get();
    // Update copied the marble's position to the token while the marble lived, so this is the last
    // place it was seen. Popup and fireflies start from there.
    const engine::Vec3 at = token ? token->transform()->position() : engine::Vec3{0, 0, 0};
    if (token) token->SetActive(false);
    // Drops a stop or slow that is still waiting, for instance behind a reverse, so the newest
    // bonus replaces it.
    Buff_0 = Buff_1 = Buff_3 = Buff_4 = false;
    engine::Log::Info("BonuseCenter: bonus " + std::to_string(RandomBonuse) + " collected");
    SoundCenter::PlayOnScene(kTokenChannel, &SoundCenter::Get_bonus);
    kindSound(RandomBonuse);
    switch (RandomBonuse) {
        case kStop:
            Buff_0 = true;
            bonusText(0, at);
            break;
        case kSlow:
            Buff_1 = true;
            bonusText(1, at);
            break;
        case kReverse:
            prop_moveBack();
            bonusText(2, at);
            break;
        case kFireflies:
            bonusText(3, at);
            spawnFireflies(at);
            break;
        case kAimingLine:
            Buff_miaozhunxian = true;
            break;
        case kExtraTime:
            LevelState::dt_gamePlayMode2Time += kExtraTimeSeconds;
            if (GameHUDControl* h = hud()) h->refreshTimeHUD();
            bonusText(4, at);
            break;
        default:
            break;
    }
    // Starts the cycle over, so the next token comes a full spawn wait after this collection and
    // not after the rest of the old display time.
    StopCoroutine(tokenRoutine_);
    if (bonusesOn && InStart) tokenRoutine_ = StartCoroutine(tokenCycle());
}

// --- Speed effects ---

void BonuseCenter::ResetSpeed() {
    // Gives each chain its saved speed back and works out its stop index anew, since both may be
    // stale after an effect. The search starts at the marble before the last: with 10 marbles at
    // index 8. Fewer than two marbles give -1.
    for (MainStart* ms : lines()) {
        ms->BaseSpeed = ms->saveBaseSpeed;
        const int count = static_cast<int>(ms->GeneratedBalls.size());
        ms->IndexStop = count >= 2 ? ms->FindStopIndex(count - 2, 1, ms->BaseSpeed, false) : -1;
    }
    SaveSpeed = 0;
}

// Unlike the restart in Update this does not reset the speeds first; the reverse branch it is used
// for sets its own speed and never reads the old one.
void BonuseCenter::restartSpeedSequence() {
    StopCoroutine(speedRoutine_);
    speedRoutine_ = StartCoroutine(speedSequence());
}

// Chooses its work from the flags, so they must be set before it starts. A reverse runs alone and
// returns. Otherwise a slow runs first and then a stop, if both are set, and the shared ending
// restores the speeds.
engine::Coroutine BonuseCenter::speedSequence() {
    if (Back_move) {
        MusicControl* music = MusicControl::Instance();
        engine::AudioSource* loop = nullptr;
        if (music) loop = music->playSoundLoop(MusicControl::clipFor(SoundName::skill_backTime), 1);
        float counted = 0;
        while (counted < kReverseSeconds) {
            co_await engine::WaitForEndOfFrame{};
            // While held, the clock stands and the chains get speed 0, so the player loses none of
            // the reverse time.
            const bool hold = LevelState::isGamePause || isGoInline;
            if (!hold) counted += engine::Time::deltaTime();
            for (MainStart* ms : lines()) {
                // A chain that is coming back on its own keeps its own speed; the slow and the
                // stop leave it alone too.
                if (ms->isComeBack) continue;
                ms->BaseSpeed = hold ? 0 : kReverseSpeed;
                // The stop index is looked up again on each moving frame, because the marbles it
                // is based on can change during the reverse.
                if (!hold) ms->IndexStop = ms->FindStopIndex(0, 1, kReverseSpeed, true);
            }
        }
        if (loop) loop->Stop();
        // Clearing this lets Update start a waiting stop or slow and lets prop_moveBack be used
        // again.
        Back_move = false;
        SaveSpeed = chainOneSpeed();
        ResetSpeed();
        co_return;
    }
    if (Buff_1) {
        // Taken down at once, because Update restarts the sequence for as long as it sees the
        // flag.
        Buff_1 = false;
        // Measured once, before the loop changes it. Were the factor 0.5, a cruise of 2 would give
        // 1 on every step; multiplying BaseSpeed itself would give 1, 0.5, 0.25 and so on.
        const float cruise = chainOneSpeed();
        float counted = 0;
        while (counted < kSlowSeconds) {
            co_await engine::WaitForFixedUpdate{};
            // Leaves just the loop, so the speeds are still restored below.
            if (playerOff() == -1) break;
            if (LevelState::isGamePause) continue;
            counted += engine::Time::fixedDeltaTime();
            for (MainStart* ms : lines())
                if (!ms->isComeBack && !ms->isSpeedUpStart) ms->BaseSpeed = cruise * kSlowFactor;
        }
    }
    if (Buff_0) {
        Buff_0 = false;
        if (GameHUDControl* h = hud()) h->showShouweiActivity();
        float counted = 0;
        // The zero is written again on each step, so a speed set elsewhere in the meantime does
        // not last.
        while (counted < kStopSeconds) {
            co_await engine::WaitForFixedUpdate{};
            if (LevelState::isGamePause) continue;
            counted += engine::Time::fixedDeltaTime();
            for (MainStart* ms : lines())
                if (!ms->isComeBack) ms->BaseSpeed = 0;
        }
        // The chains have their saved speed again before the HUD is told that the stop is over.
        for (MainStart* ms : lines()) ms->BaseSpeed = ms->saveBaseSpeed;
        if (GameHUDControl* h = hud()) h->resetShouweiState();
    }
    SaveSpeed = chainOneSpeed();
    ResetSpeed();
}

// Refused while the player is off or a reverse already runs. A waiting stop or slow is dropped,
// and Back_move is set before the restart because the sequence chooses its branch by it.
void BonuseCenter::prop_moveBack() {
    if (playerOff() != 0 || Back_move) return;
    Buff_0 = Buff_1 = false;
    Back_move = true;
    restartSpeedSequence();
}

// Runs in its own coroutine, apart from the token's speed effects. Using it again starts the full
// time over and does not add up.
void BonuseCenter::prop_stop() {
    StopCoroutine(guardRoutine_);
    guardRoutine_ = StartCoroutine(guardStop());
}

engine::Coroutine BonuseCenter::guardStop() {
    isGuardStop = true;
    int seconds = FrameworkInit::GetRemoteConfigInt("prop_0_stoptime");
    // Accepts 0 to 600 seconds: 601 or -1 becomes 20, while 0 skips the loop and goes straight to
    // restoring the speeds.
    if (seconds < 0 || seconds > 600) {
        engine::Log::Warning("BonuseCenter: prop_0_stoptime " + std::to_string(seconds) + " out of range, 20 used");
        seconds = 20;
    }
    float counted = 0;
    while (counted < static_cast<float>(seconds)) {
        co_await engine::WaitForFixedUpdate{};
        if (LevelState::isGamePause) continue;
        counted += engine::Time::fixedDeltaTime();
        for (MainStart* ms : lines())
            if (!ms->isComeBack) ms->BaseSpeed = 0;
    }
    SaveSpeed = chainOneSpeed();
    isGuardStop = false;
    if (GameHUDControl* h = hud()) h->resetShouweiState();
    ResetSpeed();
}

engine::Coroutine BonuseCenter::aimingLine() {
    engine::GameObject* go = engine::GameObject::Find("LineSightControl");
    // A handle and not a pointer, because the sight may be destroyed during the wait; it is
    // therefore asked again before the line is hidden.
    engine::Handle<LineSightControl> line = go ? go->GetComponent<LineSightControl>() : nullptr;
    if (LineSightControl* l = line.get()) l->ShowLine(true);
    // If the bonus is taken again meanwhile, Update stops this coroutine here. The old one then
    // never hides the line, and the new one keeps it on for its full time.
    co_await engine::WaitForSeconds(kAimingLineSeconds);
    if (LineSightControl* l = line.get()) l->ShowLine(false);
}

// Both limits are excluded, so 0 and 3600 leave the old time in force. A wait already running
// keeps its length; the new time counts from the next round.
void BonuseCenter::setEndlessBonuseState(float spawnTime, const std::vector<int>& randomOdds) {
    if (spawnTime > 0 && spawnTime < 3600)
        bonuseSpawnTime = spawnTime;
    else
        engine::Log::Warning("BonuseCenter: endless spawn time " + std::to_string(spawnTime) + " ignored");
    // A filled list replaces the old odds as a whole, and an empty one keeps them.
    if (!randomOdds.empty()) bonuseRandomOdds = randomOdds;
}

// --- Special shots ---

void BonuseCenter::arm(bool& flag) {
    // A shot that is already armed is left as it is, so using the prop twice neither stacks nor
    // reloads the shooter again.
    if (flag) return;
    flag = true;
    reload();
}

// Looks the shooter up directly instead of through currentCop, so it does not depend on Start
// having run.
void BonuseCenter::reload() {
    if (ControlOfPl* shooter = GetComponent<ControlOfPl>()) shooter->updateBonuseBall();
}

void BonuseCenter::prop_shandian() {
    if (playerOff() != 0) return;
    arm(Shandian_ball);
}

void BonuseCenter::prop_bomb() {
    if (playerOff() != 0) return;
    arm(Bomb_ball);
}

// Sets no flag of its own and just has the shooter update its marble.
void BonuseCenter::buff_multiBall() { reload(); }

void BonuseCenter::moveBackAll() {
    for (MainStart* ms : chains()) ms->moveBackAll();
}

// --- Attacks on chain marbles ---

void BonuseCenter::attackMarble(MainStart* chain, BallControl* ball, int score) {
    // The score is given before the coverings are checked, so a hit that only peels a layer pays
    // as well. It also has to come before the removal, as it reads the marble's colour and
    // position.
    if (ControlOfPl* shooter = currentCop.get())
        shooter->AddScoreGlobal(score, MainStart::ScoreColour(ball->colorIndex), ball->transform()->position(), false);
    if (Covered(ball)) {
        ball->peelCoverings();
        return;
    }
    if (GameHUDControl* h = hud()) h->CreateDestroyBall(ball);
    // The chain holds plain pointers, so the marble must leave its list before it is destroyed.
    // The link back to the chain is cut as well.
    chain->Forget(ball);
    ball->msScript = nullptr;
    engine::GameObject::Destroy(ball->gameObject());
}

// Called once a chain has lost its last marble of the attack, so the index is based on the final
// count. The fixed 0.01 keeps the result independent of BaseSpeed, which a running stop holds at
// 0.
void BonuseCenter::afterRemoval(MainStart* chain) {
    if (ControlOfPl* shooter = currentCop.get()) shooter->SearchAvCollors();
    const int count = static_cast<int>(chain->GeneratedBalls.size());
    chain->IndexStop = count >= 2 ? chain->FindStopIndex(count - 2, 1, 0.01f, false) : -1;
}

void BonuseCenter::prop_destroyHalfBall() {
    if (playerOff() != 0) return;
    PlaySfx(SoundName::sfx_sandStorm);
    GameHUDControl* h = hud();
    const int score = h ? h->Score_Bonuse : 12;
    for (MainStart* ms : chains()) {
        // Collected into a separate list because attackMarble takes marbles out of GeneratedBalls,
        // which would upset a loop running over it.
        std::vector<BallControl*> candidates;
        for (BallControl* b : ms->GeneratedBalls)
            if (Coloured(b)) candidates.push_back(b);
        const std::size_t n = static_cast<std::size_t>(SandstormCount(static_cast<int>(candidates.size())));
        // Shuffles just the first n places, as for the fireflies. With 5 candidates and n = 2, the
        // first swap draws from indices 0 to 4 and the second from 1 to 4, so no marble is hit
        // twice.
        for (std::size_t i = 0; i < n; ++i) {
            const int j = engine::Random::Range(static_cast<int>(i), static_cast<int>(candidates.size()));
            std::swap(candidates[i], candidates[static_cast<std::size_t>(j)]);
        }
        candidates.resize(n);
        for (BallControl* b : candidates) attackMarble(ms, b, score);
        // Runs for a chain even if none of its marbles was hit.
        afterRemoval(ms);
        ms->moveBack2();
        ms->collectionBug();
    }
    PlaySfx(SoundName::destroy_ball);
}

// Draws targets from the marbles of all chains together, so one chain may get every firefly.
// Returns those sent, and an empty list when the player is off or no marble qualifies.
std::vector<BuffYingHuoChongControl*> BonuseCenter::spawnFireflies(engine::Vec3 from) {
    std::vector<BuffYingHuoChongControl*> sent;
    if (playerOff() != 0) return sent;
    std::vector<BallControl*> candidates;
    for (MainStart* ms : chains())
        for (BallControl* b : ms->GeneratedBalls)
            if (Coloured(b)) candidates.push_back(b);
    GameHUDControl* h = hud();
    for (BallControl* target : DrawFireflyTargets(std::move(candidates))) {
        // Without a template a bare object is created, and the control is added below if it lacks
        // one, so the effect still works without its picture.
        engine::GameObject* fly = h && h->eff_yinghuochong ? engine::Engine::get().Instantiate(h->eff_yinghuochong)
                                                           : engine::GameObject::Create("eff_yinghuochong");
        if (!fly) continue;
        fly->transform()->setPosition(from);
        auto* control = fly->GetComponent<BuffYingHuoChongControl>();
        if (!control) control = fly->AddComponent<BuffYingHuoChongControl>();
        control->target = target;
        control->bc = this;
        sent.push_back(control);
    }
    return sent;
}

// Tints the sprites of the first chain alone. The colour index stays as it was, so counting and
// drawing by colour are not affected.
void BonuseCenter::prop_changColor() {
    const std::vector<MainStart*> lines = chains();
    if (lines.empty()) return;
    for (BallControl* b : lines[0]->GeneratedBalls)
        if (auto* sr = b ? b->spriteRenderer.get() : nullptr) sr->color = engine::Color{0.2784314f, 0, 1, 1};
}

// Removes up to four random marbles from one random chain. Coverings are not peeled first and no
// score is given.
void BonuseCenter::buff_randomDestroyBall() {
    const std::vector<MainStart*> lines = chains();
    if (lines.empty()) return;
    MainStart* ms = lines[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
    for (int k = 0; k < 4; ++k) {
        // Gathered anew in each round, since the marble just removed must not be drawn again; the
        // loop ends early when none is left.
        std::vector<BallControl*> candidates;
        for (BallControl* b : ms->GeneratedBalls)
            if (b && !b->isBallEnd && b->colorIndex >= 0) candidates.push_back(b);
        if (candidates.empty()) break;
        BallControl* b =
            candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        if (GameHUDControl* h = hud()) h->CreateDestroyBall(b);
        ms->Forget(b);
        b->msScript = nullptr;
        engine::GameObject::Destroy(b->gameObject());
    }
    if (ControlOfPl* shooter = currentCop.get()) shooter->SearchAvCollors();
    if (LevelState::gamePlayMode == 1) ms->collectionBug();
    const int count = static_cast<int>(ms->GeneratedBalls.size());
    ms->IndexStop = count >= 2 ? ms->FindStopIndex(count - 2, 1, ms->BaseSpeed, false) : -1;
}

void BonuseCenter::buff_randomFirst6Ball() {
    MainStart* ms = CurrentMSFirst.get();
    if (!ms) {
        const std::vector<MainStart*> lines = chains();
        if (lines.empty()) return;
        ms = lines[0];
    }
    // Takes the front marble each time and relies on Forget to bring up the next one. A list of
    // four entries is empty after four rounds, and the stop index then becomes -1.
    for (int k = 0; k < 6 && !ms->GeneratedBalls.empty(); ++k) {
        BallControl* head = ms->GeneratedBalls.front();
        if (GameHUDControl* h = hud()) h->CreateDestroyBall(head);
        ms->Forget(head);
        head->msScript = nullptr;
        engine::GameObject::Destroy(head->gameObject());
    }
    if (ControlOfPl* shooter = currentCop.get()) shooter->SearchAvCollors();
    const int count = static_cast<int>(ms->GeneratedBalls.size());
    ms->IndexStop = count >= 2 ? ms->FindStopIndex(count - 2, 1, ms->BaseSpeed, false) : -1;
}

void BonuseCenter::prop_destroySameColorBall() {
    int counts[7] = {};
    for (MainStart* ms : chains())
        for (BallControl* b : ms->GeneratedBalls)
            if (b && b->colorIndex >= 0 && b->colorIndex < 7) ++counts[b->colorIndex];
    // The first largest count wins, so a tie goes to the lower colour: counts 3, 5, 5 give colour
    // 1. With no marbles the result is 0 and nothing is found to remove.
    const int colour = static_cast<int>(std::max_element(counts, counts + 7) - counts);
    GameHUDControl* h = hud();
    const int score = h ? h->Score_Bonuse : 12;
    for (MainStart* ms : chains()) {
        // Listed first and removed afterwards, because Forget changes the list being searched.
        // Covered marbles go too, without losing a layer first.
        std::vector<BallControl*> doomed;
        for (BallControl* b : ms->GeneratedBalls)
            if (Coloured(b) && b->colorIndex == colour) doomed.push_back(b);
        for (BallControl* b : doomed) {
            if (ControlOfPl* shooter = currentCop.get())
                shooter->AddScoreGlobal(score, MainStart::ScoreColour(b->colorIndex), b->transform()->position(),
                                        false);
            if (h) h->CreateDestroyBall(b);
            ms->Forget(b);
            b->msScript = nullptr;
            engine::GameObject::Destroy(b->gameObject());
        }
        afterRemoval(ms);
        ms->moveBack2();
        ms->collectionBug();
    }
    PlaySfx(SoundName::destroy_ball);
}

// Does nothing without a HUD or a coin template, so callers need not check.
void BonuseCenter::AddCoinGlobal(engine::Vec3 position) {
    GameHUDControl* h = hud();
    if (!h || !h->coinView) return;
    if (engine::GameObject* coin = engine::Engine::get().Instantiate(h->coinView))
        if (auto* view = coin->GetComponent<CoinView>()) view->setData("", position);
}

// --- Score-buff marble ---

void BonuseCenter::startAwaitForScoreBonuse() {
    // Restarts the wait when called again, so an earlier call still waiting places no marble of
    // its own.
    StopCoroutine(scoreRoutine_);
    if (bonusesOn) scoreRoutine_ = StartCoroutine(AwaitForScoreBonuse());
}

engine::Coroutine BonuseCenter::AwaitForScoreBonuse() {
    const float wait = static_cast<float>(ScoreBuffSeconds(true));
    co_await engine::WaitForSeconds(wait);
    // The same time is waited a second time, now without counting pauses. A setting of 20 thus
    // puts the marble about 40 seconds after the start.
    co_await waitUnpaused(wait);
    // Fetched after the waits, during which the HUD may have gone.
    GameHUDControl* h = hud();
    if (!h) co_return;
    std::vector<engine::GameObject*> places;
    for (const auto& p : h->scoreBuffBallPointList)
        if (engine::GameObject* go = p.get()) places.push_back(go);
    // No places drawn for this level (the layout has none): no marble, and its first-meeting guide keeps waiting.
    if (places.empty()) {
        engine::Log::Info("BonuseCenter: no score-buff places in this level, no score-buff marble");
        co_return;
    }
    engine::GameObject* marble = h->ScoreBall ? engine::Engine::get().Instantiate(h->ScoreBall, transform()) : nullptr;
    if (!marble) co_return;
    auto* control = marble->GetComponent<ScoreBuffBallControl>();
    if (!control) control = marble->AddComponent<ScoreBuffBallControl>();
    // The marble gets its link back, and below its position, before it is switched on.
    control->bc = this;
    engine::GameObject* place =
        places[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(places.size())))];
    marble->transform()->setPosition(place->transform()->position());
    marble->SetActive(true);
    // Reached only once a marble has been placed, so the guide is not used up in a level without
    // one. The coroutine ends here: one call places one marble.
    GuideGameMananger::ShowOnce("showGuide_buff_score", 18);
}
