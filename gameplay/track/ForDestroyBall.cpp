/*
 * Plays a one-shot sprite burst: Start takes position and colour from the destroyed object and
 * picks the frame list, then FixedUpdate steps through it and schedules the removal.
 */
#include "gameplay/track/ForDestroyBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ForDestroyBall::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    frames_ = &ListOfDestroy;
    engine::GameObject* from = DestroyedObject.get();
    // With no source object the burst plays the ordinary frames where it stands.
    if (!from) return;
    auto* source = from->GetComponent<engine::SpriteRenderer>();
    const engine::Color colour = source ? source->color : engine::Color::white();
    if (spriteRenderer) spriteRenderer->color = colour;
    transform()->setPosition(from->transform()->position());
    if (colour == engine::Color::white()) frames_ = &ListOfDestroyMB;
}

void ForDestroyBall::FixedUpdate() {
    if (done_ || !frames_) return;
    if (next_ < frames_->size()) {
        if (spriteRenderer) spriteRenderer->sprite = (*frames_)[next_];
        ++next_;
        const engine::Vec3 s = transform()->localScale();
        transform()->setLocalScale({s.x + kGrowth, s.y + kGrowth, s.z});
        return;
    }
    // Later physics steps still run while the object lingers; the flag keeps them from scheduling
    // the removal again.
    done_ = true;
    engine::Handle<engine::GameObject> self = gameObject();
    Invoke("destroy", kLinger, [self] {
        if (self) engine::GameObject::Destroy(self.get());
    });
}
