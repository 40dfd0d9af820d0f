#pragma once
// The in-level interface (ui/GameHUD.json): score bar and star marks, the remaining-marble and scarab counters, the
// timed-play clock and its banners, the energy meter of the super shot, and the views the level start shows (prop
// presentation, free prop, win-streak banner, pause button). A component of the level controller's object, added
// with it by GameHUDControl::AddTo; its coroutines run on the controller, so a revive or a decline stops them with
// the controller's own.
#include <string>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GameHUDControl;

class GameHudView : public engine::Component {
public:
    static constexpr const char* kFile = "ui/GameHUD.json";

    // Bound by name; a missing widget logs the file and widget and leaves the level without its interface.
    bool BindHUD(const engine::UiTree& ui);
    bool hudBound() const { return hudBound_; }

    engine::UiTree hudUi;
    engine::Handle<engine::GameObject> i_stars[5];
    engine::Handle<engine::GameObject> starMarks[5];
    engine::Image* scoreFill = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* residueText = nullptr;
    engine::Text* scarabText = nullptr;
    engine::Text* clockText = nullptr;
    engine::Text* modeScarabText = nullptr;
    engine::Text* modeClockText = nullptr;
    engine::Text* modeTitle = nullptr;
    engine::Image* energyFill = nullptr;
    engine::Handle<engine::GameObject> scarabView, clockView, superSkillView, superBallActivity, playModeBanner,
        timeModeEnd, modeScarab;
    // The guard activity icon.
    engine::Handle<engine::GameObject> shouweiActivity;
    // Level start views. Null handles are views no screen has (piggy bank); the steps skip them.
    engine::Handle<engine::GameObject> view_debug, view_propShow, p_freeProp, view_jiangli, jiangliBoatGroup,
        view_skill, b_pause;
    engine::Text* t_debugLevel = nullptr;
    engine::Handle<engine::GameObject> propShowList[4];  // by prop_select index
    engine::Handle<engine::GameObject> freePropList[3];  // skills 3, 4, 5
    engine::Handle<engine::GameObject> jiangliBoats[3];  // streak levels 1, 2, 3
    engine::Handle<engine::GameObject> jiangliMarks[3];  // left, centre, right
    engine::Handle<engine::GameObject> p_pig, p_pigGetCoin;

    int winEndlessScores[5]{2500, 5000, 7500, 10000, 12500};
    float starRatio1 = 0, starRatio2 = 0;
    std::vector<bool> endlessDiff;
    bool countIsStart = false;
    bool openEnergySkill = false;
    float collectionEnergyCount = 0;
    float collectEnergyNum = 0;
    float collectionEnergyMax = 100;
    // The number the score text shows (tweened towards the score).
    int scoreShown = 0;
    // The score last handed to the display.
    int shownScore = 0;
    // The remaining-marble count last handed to the display.
    int residueBallNum = 0;

    // Shows a new score: the bar, the star marks and the level's currLevelStar, in endless play the next
    // difficulty step.
    void setScores(int scores);
    void setBallColorDiff(int diff);
    void UpdateResidueBallNum(int num);
    void refreshScaradHUD();
    void refreshTimeHUD();
    void showGamePlayMode();
    void closeGamePlayMode();
    void StartCountDown();
    void showTimeModeEnd();
    void closeTimeModeEnd();
    void showShouweiActivity();
    void resetShouweiState();
    // After every shot with the super shot armed: its icon fades out.
    void endSuperBall();
    // A scarab reached the end hole: its effect rises at the hole "Finish Base" and, after its "kefeizou" beat,
    // flies to the scarab counter in kScarabFlight seconds; the counter changes on arrival.
    void createScarabCollectionEff();
    static constexpr float kScarabLift = 0.4f;
    static constexpr float kScarabFlight = 1.0f;
    // One energy particle from a score popup at a world position, flying to the super-skill view.
    void createCollectionEnergyEff(engine::Vec3 target);
    // An energy particle reached the super-skill view.
    void collectEnergyArrived();
    // The prop presentation is showing.
    bool propShowing() const;
    void placeStarMarks();
    // Minutes ":" seconds, each at least two digits.
    static std::string ClockText(float seconds);

    GameHUDControl& level() const { return *level_; }

private:
    friend class GameHUDControl;
    void bindStartViews(const engine::UiTree& ui);
    void armSuperBall();
    void fadeOutIcon(engine::GameObject* icon);
    engine::Coroutine countDownRoutine();
    engine::Coroutine playModeRoutine();
    engine::Coroutine timeModeEndRoutine();
    engine::Vec2 canvasPoint(engine::Vec3 world) const;
    GameHUDControl* level_ = nullptr;
    bool hudBound_ = false;
    engine::TweenHandle barTween_, scoreTween_, energyTween_;
};
