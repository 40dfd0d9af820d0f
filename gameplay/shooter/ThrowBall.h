#pragma once
// A fired marble: the cannon enables it when firing; it waits one physics step, becomes the cannon's last shot and
// flies along its own up axis. Its first contact with a chain marble decides what it does: an ordinary shot slides
// into the chain over twelve physics steps and hands over to match resolution; the special kinds pierce, explode,
// dye or clear a colour. A lightning shot does not fly: its beam acts while its animation plays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BallControl;
class ControlOfPl;
class MainStart;
namespace engine {
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

class ThrowBall : public engine::Component {
public:
    bool This_destroyBall = false;
    bool This_ChuanTouBall = false;
    bool This_DestroyColor = false;
    bool This_BombBall = false;
    bool This_CloudBall = false;
    engine::Handle<MainStart> mainStart;
    bool isSuperBall = false;
    bool isShandian = false;
    // The shot goes in right after chain index mode.
    int mode = 0;
    // 0 normal; 1 behind the touched marble with a gap behind it; -1 in front of it with a near gap ahead.
    int dmode = 0;
    bool once = false;
    engine::Handle<BallControl> timeBall;
    int StopIndex2 = -1;
    float ballSpeed = 20;
    // Flight trails, one per ordinary colour.
    std::vector<engine::Handle<engine::GameObject>> normalTailList;
    std::vector<engine::Handle<engine::GameObject>> speedTailList;
    engine::Prefab eff_collider;
    engine::Handle<engine::ParticleSystem> eff_cloudFog;
    int cloudColor = 0;
    // The lightning beam; plays kBeamAnimation once.
    engine::Handle<engine::SkeletonAnimation> skeleton_shandian;
    engine::Handle<engine::GameObject> eff_shandian;
    engine::Handle<engine::CircleCollider2D> sphereCollider;
    engine::Handle<engine::BoxCollider2D> boxCollider;
    engine::Handle<BallControl> currentBc;
    engine::Handle<BallControl> otherBallControl;
    bool isCollection = false;
    bool isCreateBombEff = false;
    // Enlarged trigger radii in world units (a marble is 0.72 wide): the blast of a bomb, a super bomb, a dye cloud.
    float bombRadius = 1.1f;
    float superBombRadius = 1.65f;
    float cloudRadius = 1.1f;

    // Beyond the camera's view by this much (world units) the shot is gone.
    static constexpr float kFieldMargin = 1;
    static constexpr const char* kBeamAnimation = "animation";
    static constexpr int kInsertSteps = 12;
    // Progress per insertion step (twelve steps reach 1).
    static constexpr float kInsertProgress = 0.09f;
    // The marbles ahead make room by a marble width / kRoomDivisor per step.
    static constexpr float kRoomDivisor = 22;
    // A touched marble this close to the hole (track points) takes no shot.
    static constexpr int kNoInsertNearEnd = 4;
    static constexpr float kSettleDelay = 0.05f;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The insertion into mainStart's chain after index mode; sortOrder is the touched marble's sprite order.
    void GoInLine(int sortOrder, bool isMoveBack);
    // Explosion (bomb, super bomb, lightning) and dye on one touched marble.
    void bombFisinh(BallControl* other);
    void cloudFisinh(BallControl* other);
    // A shown copy of the contact effect at ball with local scale scales.
    engine::GameObject* createEff(engine::Vec3 ball, engine::Vec3 scales);
    engine::GameObject* createEffDestroy();
    void setCloudFogColor(int colorIndex);
    void offTail();

private:
    engine::Coroutine WillActivate();
    engine::Coroutine WillMove();
    engine::Coroutine goInLineRoutine(int sortOrder, bool isMoveBack);
    engine::Coroutine bombRoutine();
    engine::Coroutine cloudRoutine();
    bool outsideField() const;
    ControlOfPl* shooter() const;
    void decideInsertion(BallControl* touched);
    void pierce(BallControl* other);
    void clearColour(BallControl* other);
    // Peels a covered marble, else takes it off its chain with its destruction effect; scores it either way.
    void destroyOrPeel(BallControl* ball, bool notCollectionEnergy);
    // The insertion ran into the tail or lost its place: the shot bursts and scores.
    void failInsertion();
    // Where the shot is headed in insertion step e (and at the finish); false when the indices are gone.
    bool insertTarget(float extraBack, int& c, float& t) const;
    engine::GameObject* spawnEff(engine::Vec3 at, const engine::Vec3* scales);
    void startTrigger(float radius);
    void stopFlight();

    engine::Handle<ControlOfPl> shooter_;
    engine::CoroutineHandle willMove_;
    engine::Handle<engine::GameObject> breaker_;
    engine::Handle<BallControl> touched_;
    engine::Color cloudEffColor_{1, 1, 1, 1};
    bool hasCloudEffColor_ = false;
    // Between the start of an insertion and the shot joining the chain (or bursting).
    bool inserting_ = false;
};
