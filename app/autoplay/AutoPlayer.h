#pragma once
// The autoplayer: at a person's rate (AutoPlaySettings::lookHz) it reads what was drawn (FieldView), keeps track of how
// the marbles move and which marbles are shots in flight, decides a shot (AimPolicy) and, after its reaction time and
// with an unsteady hand, makes it with the pointer (PointerDriver): a press on the field aims and fires, a tap on the
// cannon swaps, on a rail it may drag the cannon first. It learns whether the cannon slides from how it answers a
// press. At a result panel it reads the result, the score and the stars from the panel; at the revive offer it presses
// the button its settings name. It never touches the game other than through the events it returns.
#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/AimPolicy.h"
#include "app/autoplay/AutoPlaySettings.h"
#include "app/autoplay/BotRandom.h"
#include "app/autoplay/FieldView.h"
#include "app/autoplay/PointerDriver.h"
#include "engine/input/Input.h"
#include "engine/render/DrawSnapshot.h"

class AutoPlayer {
public:
    struct Result {
        std::string result;  // "won", "lost", "ended" (an endless run over)
        int score = -1;
        int stars = 0;
    };

    explicit AutoPlayer(const AutoPlaySettings& settings);

    // After each frame (dt: its game time in seconds): reads the frame just drawn when it looks (drawn not null),
    // and returns the pointer events to deliver next; a gesture under way goes on between looks.
    std::vector<engine::InputEvent> Frame(const engine::DrawSnapshot* drawn, double dt);
    // Whether it looks at the frame that follows, whose game time step is dt.
    bool LooksNext(double dt) const;

    bool finished() const { return finished_; }
    const Result& result() const { return result_; }
    // Shots seen leaving the cannon after a press.
    int shots() const { return shots_; }
    // The in-level score last read from the counter (for a run stopped before its result).
    int lastScore() const { return lastScore_; }
    bool railSeen() const { return cannonMode_ == CannonMode::Rail; }

private:
    enum class CannonMode { Unknown, Fixed, Rail };
    struct Flyer {
        engine::Vec2 pos, vel;
        bool velKnown = false;
    };

    // Whether a frame ending at game time `at` is one of the bot's looks at its rate.
    bool RegularLook(double at, double dt) const;
    void Track(FieldView& view, double dt);
    void LearnCannon(const FieldView& view);
    void HandlePanel(const FieldView& view);
    void Decide(const FieldView& view);
    // A boss level: the shot at the boss's predicted place when the column up to it is clear of chain marbles.
    bool PlanBossShot(const FieldView& view, double reaction);
    void Act(const FieldView& view);
    engine::Vec2 PressPoint(const FieldView& view, engine::Vec2 aim, const CannonGeometry& g) const;
    CannonGeometry Geometry(const FieldView& view) const;
    engine::Vec2 Px(const FieldView& view, engine::Vec2 world) const { return view.view.ToScreen(world); }

    AutoPlaySettings settings_;
    BotRandom rng_;
    AimPolicy policy_;
    PointerDriver driver_;

    double now_ = 0;
    double lastLook_ = 0;
    bool looked_ = false;
    double lastFire_ = -10, lastSwap_ = -10;
    bool swappedSinceFire_ = false;
    bool planned_ = false;
    double actAt_ = 0;
    ShotPlan plan_;

    std::vector<Flyer> flyers_;
    struct Past {
        double time;
        std::vector<SeenMarble> chain;
    };
    std::vector<Past> history_;                          // the last few frames' chains, for velocities
    std::vector<engine::Vec2> velocity_;                 // per chain marble of the current frame
    std::vector<std::size_t> bucketStart_, bucketFill_;  // Track's cells of the past chain, kept for their capacity
    std::vector<std::uint32_t> binned_;

    CannonMode cannonMode_ = CannonMode::Unknown;
    float railMin_ = -1e9f, railMax_ = 1e9f;
    bool checkCannon_ = false;
    bool firedSeen_ = false;
    double checkAt_ = 0;
    float pressX_ = 0;
    engine::Vec2 cannonBefore_;

    // The boss's place at the last look and its velocity along x.
    bool bossSeen_ = false;
    engine::Vec2 bossPos_;
    double bossAt_ = 0;
    float bossVx_ = 0;

    double panelSince_ = -1, lastPanelTap_ = -10;
    int panelStars_ = -1;  // the panel's lit stars, unchanged since starsSince_
    double starsSince_ = 0;
    bool pressOnField_ = false;  // the gesture under way was made on the field (a shot, a swap, a slide)
    bool finished_ = false;
    Result result_;
    int shots_ = 0;
    int lastScore_ = -1;
};
