#include "gameplay/track/BallControl.h"

#include <cmath>

#include "data/GameBean.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"

namespace {

bool ShownRenderer(const engine::Renderer* r) {
    return r && r->enabled() && r->gameObject() && r->gameObject()->activeInHierarchy();
}

}  // namespace

BallControl::BallControl() = default;
BallControl::~BallControl() = default;

void BallControl::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    isCollectionBug = false;
}

void BallControl::OnDestroy() {
    if (MainStart* chain = msScript.get()) chain->Forget(this);
}

void BallControl::Start() {
    if (engine::Transform* shadow = transform()->Find("shadow"))
        srShadow = shadow->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer_sa) {
        engine::GameObject* symbol = spriteRenderer_sa->gameObject();
        bool show = GameBean::isSeMangMode == 1;
        if (symbol != gameObject()) symbol->SetActive(show);
        else spriteRenderer_sa->setEnabled(show);
    }
    StartCoroutine(symbolOrderAfterFrame());
}

engine::Coroutine BallControl::symbolOrderAfterFrame() {
    co_await engine::WaitForEndOfFrame{};
    if (spriteRenderer_sa && spriteRenderer) spriteRenderer_sa->sortingOrder = spriteRenderer->sortingOrder + 1;
}

bool BallControl::RollsWhenNamed(std::string_view name) {
    return name == kNameBall || name == kNameBallUnderOff || name == kNameThrowBallOff || name == kNameBallOff ||
           name == kNameBallUpOff;
}

bool BallControl::FacingAngle(engine::Vec3 from, engine::Vec3 to, float& degreesZ) {
    float dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return false;
    degreesZ = engine::Mathf::Atan2Deg(dy, dx) - 90.0f;
    return true;
}

void BallControl::moveAlongTrack(float step, float startFraction, float lookAheadStep) {
    CurveCreator* track = ccObject.get();
    if (!track) {
        engine::Log::Warning("BallControl: '" + gameObject()->name + "' has no track to move on");
        return;
    }
    engine::Vec3 before = transform()->position();
    engine::Vec3 next = track->GetNewVector(this, c, false, step, startFraction);

    int savedC = c;
    float savedT = t;
    engine::Vec3 ahead = track->GetNewVector(this, c, true, lookAheadStep, t);
    c = savedC;
    t = savedT;

    // Past either end of the track there is nothing to face; a marble keeps its heading there.
    float angle = 0;
    if (ahead != CurveCreator::kOffTrack && before != CurveCreator::kOffTrack && FacingAngle(before, ahead, angle))
        transform()->setEulerAngles({0, 0, angle});
    transform()->setPosition(next);
}

void BallControl::LocalUpdate(float speed) {
    if (speed == 0) return;
    moveAlongTrack(speed, t, kLookAhead * std::fabs(speed));
    if (RollsWhenNamed(gameObject()->name)) AnimationOfBall(speed);
    applySortingOrders();
}

void BallControl::applySortingOrders() {
    if (!spriteRenderer) return;
    int order = spriteRenderer->sortingOrder;
    if (srShadow && gameObject()->name == kNameBall && srShadow->sortingOrder > 0) srShadow->sortingOrder = -1;
    if (spriteRenderer_sa) spriteRenderer_sa->sortingOrder = order + 1;
    if (ShownRenderer(sprite_special.get())) sprite_special->sortingOrder = order + 2;
    if (ShownRenderer(skeleton_special_mesh.get()) && !destroySpecial) skeleton_special_mesh->sortingOrder = order + 2;
    if (spriteRenderer_endBall) spriteRenderer_endBall->sortingOrder = order;
}

void BallControl::AnimationOfBall(float speed) {
    const int frames = static_cast<int>(SetOfS_Balls.size());
    moved += convertSpeed * speed;
    if (moved > 1) {
        do {
            moved -= 1;
            spriteIndex = spriteIndex + 1 >= frames ? 0 : spriteIndex + 1;
        } while (moved >= 1);
    } else if (moved < -1) {
        do {
            spriteIndex = spriteIndex <= 0 ? frames - 1 : spriteIndex - 1;
            moved += 1;
        } while (moved <= -1);
    }
    if (frames == 0) {
        spriteIndex = 0;
        return;
    }
    if (!isBallEnd && !isGuardBall && spriteRenderer) spriteRenderer->sprite = SetOfS_Balls[spriteIndex];
}

void BallControl::updateCollectionBug(bool slowDown) {
    float step = slowDown ? 0.5f : 1.5f;
    moveAlongTrack(step, 0, step);
    c += 1;
    if (RollsWhenNamed(gameObject()->name)) AnimationOfBall(1);
}

engine::GameObject* BallControl::createEff(engine::Vec3 ball, const engine::Prefab& eff_) {
    if (!eff_) {
        engine::Log::Warning("BallControl: no effect template for '" + gameObject()->name + "'");
        return nullptr;
    }
    engine::GameObject* eff = engine::Engine::get().Instantiate(eff_);
    if (!eff) return nullptr;
    eff->SetActive(true);
    eff->transform()->setLocalScale({2, 2, 2});
    engine::Vec3 here = transform()->position();
    engine::Vec3 towards = ball - here;
    float spacing = msScript ? msScript->distance : CurveCreator::kBallWidth;
    eff->transform()->setPosition(towards == engine::Vec3{} ? here : here + towards.normalized() * (spacing * 0.5f));
    return eff;
}

bool BallControl::IsCanDestroy() const { return iceConutLv <= 0 && cirrusConutLv <= 0 && kissCountLv <= 0; }

void BallControl::setSkeletonMesh() {
    if (skeleton_special) skeleton_special_mesh = skeleton_special->gameObject()->GetComponent<engine::Renderer>();
}
