#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {
constexpr double kFireGap = 0.5;        // the cannon reloads in 0.45 s; a player cannot fire faster
constexpr double kFlyerPatience = 0.7;  // waits this long for the last shot to land before firing again
constexpr float kShotSpeed = 20.0f;     // how fast a shot seems to fly (units a second), for leading a target
constexpr double kHistorySeconds = 0.1;
constexpr float kDragDistance = 1.5f;  // on a rail, slides the cannon under targets further than this
constexpr double kDragChance = 0.6;
constexpr double kPanelLook = 0.6;  // a player reads a panel this long before pressing
// A panel's lit stars this long unchanged are its result: the endless panel lets the player leave at once and lights
// its stars one after another (0.25 s apart) during its intro.
constexpr double kStarsSteady = 1.0;
constexpr float kPi = 3.14159265f;
constexpr float kClearance = 0.75f;  // a shot and a marble pass each other when their centres are this far apart
constexpr float kBossLead = 0.6f;    // the boss slows towards the end of each move: lead it by part of its speed

engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    const float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

AutoPlayer::AutoPlayer(const AutoPlaySettings& settings)
    : settings_(settings), rng_(settings.seed ^ 0x5bd1e9955bd1e995ULL) {}

bool AutoPlayer::RegularLook(double at, double dt) const {
    // Half a frame of slack, so that 20 looks a second at 60 frames are every third frame, not now and then fourth.
    return !looked_ || at - lastLook_ >= 1.0 / settings_.lookHz - dt * 0.5;
}

bool AutoPlayer::LooksNext(double dt) const {
    // Also a glance before a press made on the field is let go (see Frame).
    return RegularLook(now_ + dt, dt) || (pressOnField_ && driver_.ReleasesNextStep());
}

std::vector<engine::InputEvent> AutoPlayer::Frame(const engine::DrawSnapshot* drawn, double frameDt) {
    now_ += frameDt;
    if (finished_) return {};
    if (!drawn) return driver_.Step();
    if (!RegularLook(now_, frameDt)) {
        // The glance before a release: a panel that came up after the bot looked (a result ends the run between two
        // looks) may have caught the press on one of its buttons; letting go in the corner, on the panel's shade,
        // clicks nothing. Nothing else is read, so the bot's play is the same as without the glance.
        if (pressOnField_ && FieldView::Read(*drawn).panel != FieldView::Panel::None) driver_.MoveReleaseTo({1, 1});
        return driver_.Step();
    }
    // Between two looks the bot sees nothing: what it tracks moves by the whole time since the last one.
    const double dt = looked_ ? now_ - lastLook_ : frameDt;
    lastLook_ = now_;
    looked_ = true;
    FieldView view = FieldView::Read(*drawn);
    if (view.panel != FieldView::Panel::None) {
        HandlePanel(view);
        return driver_.Step();
    }
    panelSince_ = -1;
    panelStars_ = -1;
    if (view.hudScore >= 0) lastScore_ = view.hudScore;
    Track(view, dt);
    LearnCannon(view);
    if (view.boss) {
        if (bossSeen_ && now_ > bossAt_) bossVx_ = (view.boss->x - bossPos_.x) / static_cast<float>(now_ - bossAt_);
        bossSeen_ = true;
        bossPos_ = *view.boss;
        bossAt_ = now_;
    }
    if (driver_.idle()) {
        if (planned_ && now_ >= actAt_)
            Act(view);
        else if (!planned_)
            Decide(view);
    }
    return driver_.Step();
}

// Which shot-order marbles are shots in flight (they came from the cannon and keep flying) and how the chain's
// marbles move (each matched with the nearest of its colour a few frames back).
void AutoPlayer::Track(FieldView& view, double dt) {
    std::vector<Flyer> flyers;
    for (const SeenMarble& m : view.flying) {
        bool flying = m.colour == SeenMarble::kSpecial;
        Flyer f{m.pos, {}, false};
        for (const Flyer& old : flyers_) {
            const engine::Vec2 expect = old.pos + old.vel * static_cast<float>(dt);
            const float tolerance = old.velKnown ? 0.5f : kShotSpeed * static_cast<float>(dt) * 1.5f + 0.2f;
            if (engine::Vec2::distance(expect, m.pos) < tolerance) {
                flying = true;
                if (dt > 0) f.vel = (m.pos - old.pos) / static_cast<float>(dt), f.velKnown = true;
                break;
            }
        }
        if (!flying && view.cannon && now_ - lastFire_ < 0.5 && engine::Vec2::distance(m.pos, *view.cannon) < 3.5f)
            flying = true;
        if (flying)
            flyers.push_back(f);
        else
            view.chain.push_back(m);  // the oldest marble of a chain shares the shot's order
    }
    flyers_ = std::move(flyers);

    velocity_.assign(view.chain.size(), {});
    const Past* past = nullptr;
    for (const Past& p : history_)
        if (now_ - p.time >= kHistorySeconds * 0.5) past = &p;
    if (past && now_ > past->time) {
        // The past marbles binned by cells as wide as the search radius, so each marble looks at the nine cells
        // around it rather than at every past marble; the nearest wins, the first of equals as in a plain scan.
        constexpr float kRadius = 0.6f;
        const float span = static_cast<float>(now_ - past->time);
        const std::vector<SeenMarble>& before = past->chain;
        auto cellOf = [](engine::Vec2 p) {
            return std::pair<std::int64_t, std::int64_t>{static_cast<std::int64_t>(std::floor(p.x / kRadius)),
                                                         static_cast<std::int64_t>(std::floor(p.y / kRadius))};
        };
        std::size_t buckets = 16;
        while (buckets < before.size() * 2) buckets *= 2;
        auto bucketOf = [&](std::int64_t x, std::int64_t y) {
            const auto key = (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
            return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & (buckets - 1);
        };
        bucketStart_.assign(buckets + 1, 0);
        for (const SeenMarble& o : before) {
            const auto [x, y] = cellOf(o.pos);
            ++bucketStart_[bucketOf(x, y) + 1];
        }
        for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
        binned_.resize(before.size());
        bucketFill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
        for (std::size_t k = 0; k < before.size(); ++k) {
            const auto [x, y] = cellOf(before[k].pos);
            binned_[bucketFill_[bucketOf(x, y)]++] = static_cast<std::uint32_t>(k);
        }
        for (std::size_t i = 0; i < view.chain.size(); ++i) {
            const SeenMarble& m = view.chain[i];
            const auto [cx, cy] = cellOf(m.pos);
            float best = kRadius;
            std::size_t bestAt = before.size();
            for (std::int64_t x = cx - 1; x <= cx + 1; ++x)
                for (std::int64_t y = cy - 1; y <= cy + 1; ++y) {
                    const std::size_t b = bucketOf(x, y);
                    for (std::size_t q = bucketStart_[b]; q < bucketStart_[b + 1]; ++q) {
                        const std::size_t k = binned_[q];
                        const SeenMarble& o = before[k];
                        if (o.colour != m.colour || cellOf(o.pos) != std::pair{x, y}) continue;
                        const float d = engine::Vec2::distance(o.pos, m.pos);
                        if (d < best || (d == best && k < bestAt && bestAt < before.size())) best = d, bestAt = k;
                    }
                }
            if (bestAt < before.size()) velocity_[i] = (m.pos - before[bestAt].pos) / span;
        }
    }
    history_.push_back({now_, view.chain});
    while (history_.size() > 1 && now_ - history_.front().time > kHistorySeconds) history_.erase(history_.begin());
}

// A sliding cannon jumps under the press; a fixed one stays and turns. A sliding one stopping short of the press
// shows the end of its rail.
void AutoPlayer::LearnCannon(const FieldView& view) {
    if (!checkCannon_ || !view.cannon) return;
    // A shot leaving the cannon shows that the press fired (the cannon may still have been loading).
    for (const Flyer& f : flyers_)
        if (engine::Vec2::distance(f.pos, *view.cannon) < 3.5f) firedSeen_ = true;
    if (now_ < checkAt_) return;
    checkCannon_ = false;
    if (!firedSeen_) return;
    ++shots_;
    const float x = view.cannon->x;
    const bool moved = std::fabs(x - cannonBefore_.x) > 0.3f;
    if (cannonMode_ != CannonMode::Rail) {
        if (moved)
            cannonMode_ = CannonMode::Rail;
        else if (std::fabs(pressX_ - cannonBefore_.x) > 0.8f)
            cannonMode_ = CannonMode::Fixed;
    }
    if (cannonMode_ == CannonMode::Rail && std::fabs(x - pressX_) > 0.3f) {
        if (pressX_ > x)
            railMax_ = std::min(railMax_, x);
        else
            railMin_ = std::max(railMin_, x);
    }
}

CannonGeometry AutoPlayer::Geometry(const FieldView& view) const {
    CannonGeometry g;
    g.rail = cannonMode_ == CannonMode::Rail;
    g.centre = view.cannon ? *view.cannon : engine::Vec2{};
    if (view.loaded && view.next) {
        const engine::Vec2 d = view.loaded->pos - view.next->pos;
        if (d.sqrLength() > 0.01f) g.railAim = d.normalized();
    }
    g.railMin = railMin_;
    g.railMax = railMax_;
    return g;
}

void AutoPlayer::Decide(const FieldView& view) {
    if (!view.loaded || !view.cannon || view.chain.empty()) return;
    // A player picks the next shot while the cannon reloads, and makes it once it has.
    const double reaction = std::max(0.1, rng_.Gaussian(settings_.reactionSeconds, settings_.reactionSeconds * 0.25));
    if (now_ + reaction < lastFire_ + kFireGap || now_ - lastSwap_ < 0.25) return;
    if (!flyers_.empty() && now_ - lastFire_ < kFlyerPatience) return;
    if (view.boss && PlanBossShot(view, reaction)) {
        planned_ = true;
        actAt_ = std::max(now_ + reaction, lastFire_ + kFireGap);
        return;
    }
    // Where the marbles will be when the shot arrives.
    std::vector<SeenMarble> led = view.chain;
    for (std::size_t i = 0; i < led.size(); ++i) {
        const float flight = engine::Vec2::distance(led[i].pos, *view.cannon) / kShotSpeed;
        led[i].pos += velocity_[i] * static_cast<float>(reaction + flight);
    }
    plan_ = policy_.Decide(view, led, Geometry(view), !swappedSinceFire_);
    if (plan_.kind == ShotPlan::Kind::None) return;
    planned_ = true;
    actAt_ = std::max(now_ + reaction, lastFire_ + kFireGap);
}

bool AutoPlayer::PlanBossShot(const FieldView& view, double reaction) {
    const engine::Vec2 boss = *view.boss;
    const float flight = std::fabs(boss.y - view.cannon->y) / kShotSpeed;
    float x = boss.x + bossVx_ * static_cast<float>(reaction + flight) * kBossLead;
    x = std::clamp(x, railMin_, railMax_);
    // The column from the cannon up to the boss must be free of chain marbles, where they will be.
    for (std::size_t i = 0; i < view.chain.size(); ++i) {
        const SeenMarble& m = view.chain[i];
        const engine::Vec2 at = m.pos + velocity_[i] * static_cast<float>(reaction + flight);
        if (at.y > view.cannon->y && at.y < boss.y && std::fabs(at.x - x) < kClearance) return false;
    }
    plan_ = {};
    plan_.kind = ShotPlan::Kind::Fire;
    plan_.aim = {x, boss.y};
    return true;
}

engine::Vec2 AutoPlayer::PressPoint(const FieldView& view, engine::Vec2 aim, const CannonGeometry& g) const {
    // Anywhere on the line of the shot will do; the first point off the interface from the target back.
    const engine::Vec2 dir = g.rail ? g.railAim : (aim - g.centre).normalized();
    const engine::Vec2 base = g.rail ? engine::Vec2{aim.x, g.centre.y} : g.centre;
    const float far = std::max(2.0f, engine::Vec2::dot(aim - base, dir));
    for (float k = far; k >= 1.5f; k -= 0.3f) {
        const engine::Vec2 px = Px(view, base + dir * k);
        if (view.OnScreen(px) && !view.OverInterface(px)) return px;
    }
    return Px(view, aim);
}

void AutoPlayer::Act(const FieldView& view) {
    planned_ = false;
    if (!view.loaded || !view.cannon) return;
    const CannonGeometry g = Geometry(view);
    if (plan_.kind == ShotPlan::Kind::Swap) {
        driver_.Tap(Px(view, *view.cannon), 2);
        pressOnField_ = true;
        swappedSinceFire_ = true;
        lastSwap_ = now_;
        return;
    }
    const float noise = static_cast<float>(rng_.Gaussian(0, settings_.aimNoiseDegrees));
    engine::Vec2 aim = plan_.aim;
    if (g.rail) {
        aim.x += std::tan(noise * kPi / 180.0f) * std::fabs(aim.y - g.centre.y);
        if (std::fabs(aim.x - g.centre.x) > kDragDistance && rng_.Chance(kDragChance)) {
            // Slide the cannon under the target first, then fire from there.
            const engine::Vec2 to{std::clamp(aim.x, railMin_, railMax_), g.centre.y};
            const int frames = 6 + static_cast<int>(std::fabs(to.x - g.centre.x) * 1.5f);
            driver_.Drag(Px(view, g.centre), Px(view, to), frames);
            driver_.Pause(2 + static_cast<int>(rng_.Range(0, 4)));
        }
    } else {
        aim = g.centre + Rotate(aim - g.centre, noise);
    }
    driver_.Tap(PressPoint(view, aim, g), 2);
    pressOnField_ = true;
    lastFire_ = now_;
    firedSeen_ = false;
    swappedSinceFire_ = false;
    checkCannon_ = true;
    checkAt_ = now_ + 0.35;
    pressX_ = aim.x;
    cannonBefore_ = g.centre;
}

// The revive offer: the button the settings name (a video, coins), or the decline button; a streak warning after a
// decline is confirmed. Result panels: read once their buttons show.
void AutoPlayer::HandlePanel(const FieldView& view) {
    if (panelSince_ < 0) panelSince_ = now_;
    if (view.stars != panelStars_) {
        panelStars_ = view.stars;
        starsSince_ = now_;
    }
    planned_ = false;
    if (driver_.idle()) pressOnField_ = false;
    if (view.panel == FieldView::Panel::Guide) {
        if (now_ - panelSince_ < kPanelLook || now_ - lastPanelTap_ < 1.0 || !driver_.idle()) return;
        const SeenButton* b = view.Button("b_bossGudieContinue");
        if (!b) b = view.Button("b_guideNext");
        if (b) {
            driver_.Tap(b->rect.center(), 3);
            pressOnField_ = false;
            lastPanelTap_ = now_;
        }
        return;
    }
    if (view.panel == FieldView::Panel::Revive) {
        if (now_ - panelSince_ < kPanelLook || now_ - lastPanelTap_ < 2.0 || !driver_.idle()) return;
        const SeenButton* b = view.Button("b_loseRewardeConfirm");
        if (!b && settings_.revive == AutoPlaySettings::Revive::Video) b = view.Button("b_reviveAds");
        if (!b && settings_.revive == AutoPlaySettings::Revive::Coins) b = view.Button("b_reviveCoins");
        if (!b) b = view.Button("b_cancelMoveBack");
        if (!b) return;
        driver_.Tap(b->rect.center(), 3);
        pressOnField_ = false;
        lastPanelTap_ = now_;
        return;
    }
    if (!view.panelSettled || now_ - starsSince_ < kStarsSteady) return;
    finished_ = true;
    result_.result = view.panel == FieldView::Panel::Won    ? "won"
                     : view.panel == FieldView::Panel::Lost ? "lost"
                                                            : "ended";
    result_.score = view.score;
    result_.stars = view.stars;
}
