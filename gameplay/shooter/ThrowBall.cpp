#include "gameplay/shooter/ThrowBall.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"

void ThrowBall::Start() {
    currentBc = GetComponent<BallControl>();
    StartCoroutine(WillActivate());
}

engine::Coroutine ThrowBall::WillActivate() {
    co_await engine::WaitForFixedUpdate();
    if (engine::GameObject* cam = engine::GameObject::Find("Main Camera"))
        if (auto* shooter = cam->GetComponent<ControlOfPl>()) shooter->LastBall = gameObject();
    if (auto* trigger = GetComponent<engine::CircleCollider2D>()) trigger->setEnabled(true);
    StartCoroutine(WillMove());
}

engine::Coroutine ThrowBall::WillMove() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        const engine::Vec2 up = transform()->up();
        const float step = ballSpeed * engine::Time::deltaTime();
        transform()->Translate({up.x * step, up.y * step, 0});
        if (outsideField()) {
            engine::GameObject::Destroy(gameObject());
            co_return;
        }
    }
}

bool ThrowBall::outsideField() const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec3 c = cam->transform()->position();
    const float halfH = cam->orthographicSize + kFieldMargin;
    const float halfW = cam->orthographicSize * cam->aspect() + kFieldMargin;
    const engine::Vec3 p = transform()->position();
    return std::fabs(p.x - c.x) > halfW || std::fabs(p.y - c.y) > halfH;
}

// Contacts with chain marbles (insertion and the special shots) come with the insertion.
void ThrowBall::OnTriggerEnter2D(engine::Collider2D*) {}

// The insertion sequence comes with the contact handling.
void ThrowBall::GoInLine(int, bool) {}

void ThrowBall::setCloudFogColor(int colorIndex) {
    if (This_CloudBall) cloudColor = colorIndex;
}
