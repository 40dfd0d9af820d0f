#pragma once
// A marble: in a chain on a track, loaded in the cannon or in flight. It keeps its colour code, its track position
// (c, t), its rolling frames and its coverings, and moves itself along the track when its chain says how far.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Prefetch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

class CurveCreator;
class MainStart;

class BallControl : public engine::Component {
public:
    // Object names that double as the marble's visibility state.
    static constexpr std::string_view kNameBall = "ball";
    static constexpr std::string_view kNameBallOff = "ball off";
    static constexpr std::string_view kNameBallUnderOff = "ball under off";
    static constexpr std::string_view kNameBallUpOff = "ball up off";
    static constexpr std::string_view kNameThrowBall = "throw ball";
    static constexpr std::string_view kNameThrowBallOff = "throw ball off";
    // Look-ahead used for turning, in multiples of the step.
    static constexpr float kLookAhead = 5.5f;

    BallControl();
    ~BallControl() override;

    // What a moving marble reads every physics step comes first (a chain's step walks hundreds of marbles, so
    // the fewer cache lines of each it touches, the better).
    engine::Handle<CurveCreator> ccObject;
    float t = 0;
    int c = 0;
    float convertSpeed = 0;
    float moved = 0;
    int spriteIndex = 0;
    bool isBallEnd = false;
    bool isGuardBall = false;
    bool destroySpecial = false;
    std::vector<engine::SpritePtr> SetOfS_Balls;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::SpriteRenderer> srShadow;
    engine::Handle<engine::SpriteRenderer> spriteRenderer_sa;
    engine::Handle<engine::SpriteRenderer> sprite_special;
    engine::Handle<engine::Renderer> skeleton_special_mesh;
    engine::Handle<engine::SpriteRenderer> spriteRenderer_endBall;

    engine::Handle<MainStart> msScript;
    bool ItsBall = true;
    int colorIndex = 0;
    int iceConutLv = 0;
    int cirrusConutLv = 0;
    int kissCountLv = 0;
    int bridgeState = 0;
    engine::Handle<engine::SkeletonAnimation> skeleton_special;
    bool isCollectionBug = false;

    void Awake() override;
    void Start() override;
    // A destroyed marble leaves its chain, whoever destroyed it.
    void OnDestroy() override;

    // Moves speed point spacings along the track (negative: backwards), turns down-track, rolls and re-layers.
    virtual void LocalUpdate(float speed);
    // Starts loading the first six cache lines of this marble (the engine's part and the per-step block below),
    // on which every other read of LocalUpdate depends (see MainStart::OnlyMove).
    void PrefetchForMove() const {
        const char* p = reinterpret_cast<const char*>(this);
        engine::Prefetch(p);
        engine::Prefetch(p + 64);
        engine::Prefetch(p + 2 * 64);
        engine::Prefetch(p + 3 * 64);
        engine::Prefetch(p + 4 * 64);
        engine::Prefetch(p + 5 * 64);
    }
    // Advances the rolling frames in proportion to the distance rolled.
    virtual void AnimationOfBall(float speed);

    // A released scarab running to the end hole: a fixed step plus one extra point per call.
    void updateCollectionBug(bool slowDown);
    // A copy of the effect template, half a marble spacing from this marble towards ball.
    engine::GameObject* createEff(engine::Vec3 ball, const engine::Prefab& eff_);

    bool IsCanDestroy() const;
    int GetIceCountLv() const { return iceConutLv; }
    int GetCirrusCountLv() const { return cirrusConutLv; }
    int GetKissCountLv() const { return kissCountLv; }
    void setSkeletonMesh();
    // Give a fresh chain marble its covering (layer counts drawn from the level controller's weights).
    void SetIceCountLv();
    void SetCirrusCountLv();
    void SetKissCountLv();
    // Peel one layer (or the kiss bug); nothing when none is left.
    void destroyIce();
    void destroyCirrus();
    void destroyKissBug();
    // Every covering present loses one layer (an attack that meets a covered marble).
    void peelCoverings();
    // A guard blows up: it leaves its chain and is destroyed when "baozha" ends.
    void destroyGurad();
    // A shot touched the guard touched: every guard of the level blows up and the chains stop (the shot itself is
    // destroyed by its caller).
    static void blowUpGuards(BallControl* touched);
    // 1-based position of the first weight whose running sum exceeds r; past the sum, one layer.
    static int LayersFor(const std::vector<int>& weights, float r);

    // True for the tags under which a moved marble rolls (every tag but "throw ball").
    static bool RollsWhenNamed(std::string_view name) {
        return name == kNameBall || name == kNameBallUnderOff || name == kNameThrowBallOff || name == kNameBallOff ||
               name == kNameBallUpOff;
    }
    // Rotation about the screen normal that points the sprite's up axis from -> to; false when they coincide.
    static bool FacingAngle(engine::Vec3 from, engine::Vec3 to, float& degreesZ);

private:
    // Position along the track by step from (c, t), then turn from the old position towards a probe ahead.
    void moveAlongTrack(float step, float startFraction, float lookAheadStep);
    void showLayers(const std::vector<engine::SpritePtr>* sprites, int left);
    void applySortingOrders();
    engine::Coroutine symbolOrderAfterFrame();
};
