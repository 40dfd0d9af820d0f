/*
 * Computes 2D transforms over a parent hierarchy and blends poses between physics steps for
 * drawing. Setters call touch() to save the old pose, change local_, then call changed();
 * worldMatrix() compares version numbers and rebuilds its cache when the local pose or the
 * parent's matrix is out of date. Gameplay reads use local_ directly, whereas the drawn functions
 * mix prev_ and local_ by the engine's render alpha. Rotation about z adds up along the parents,
 * and depth is only offset, never scaled or rotated.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// The product applies o first and this second, so a world matrix is parent * local. Swapping the
// operands would rotate and scale the parent's offset by the child.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = o.tz + tz;
    return r;
}

Affine2D Affine2D::inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis makes the matrix impossible to invert. Only the translation is
    // undone then, which keeps infinities out of later positions.
    if (std::fabs(det) < 1e-20f) return Affine2D{1, 0, 0, 1, -tx, -ty, -tz};
    float id = 1.0f / det;
    Affine2D r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    // Uses the inverted 2x2 part just computed: the offset must be turned and scaled back before
    // it is negated.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Affine2D Affine2D::TRS(Vec3 pos, float rotZDeg, Vec3 scale) {
    float rad = rotZDeg * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return Affine2D{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y, pos.z};
}

// Remembers sine and cosine for the last angle asked for. The angle itself is the key, so
// switching between simulated and drawn poses costs a recalculation but can't give a stale result.
void Transform::refreshTrig(float degreesZ) const {
    if (degreesZ == trigAngle_) return;
    const float rad = degreesZ * kDeg2Rad;
    cos_ = std::cos(rad);
    sin_ = std::sin(rad);
    trigAngle_ = degreesZ;
}

Affine2D Transform::matrixOf(const Pose& p) const {
    refreshTrig(p.euler.z);
    return Affine2D{cos_ * p.scale.x, sin_ * p.scale.x, -sin_ * p.scale.y, cos_ * p.scale.y,
                    p.position.x,     p.position.y,     p.position.z};
}

// Must run before local_ changes, because it saves the pose from which drawing will blend. Only
// the first change in a step saves it: moving x from 1 to 2 to 3 within one step keeps 1 in prev_.
// A change outside physics drops the mark instead, so the new pose is drawn without blending.
void Transform::touch() {
    if (!Engine::exists()) return;
    Engine& e = Engine::get();
    if (e.inPhysicsStep()) {
        if (interpStep_ != e.physicsStepIndex()) {
            prev_ = local_;
            interpStep_ = e.physicsStepIndex();
        }
    } else {
        interpStep_ = -1;
    }
}

void Transform::setLocalPosition(Vec3 p) {
    touch();
    local_.position = p;
    changed();
}
void Transform::setLocalEulerAngles(Vec3 e) {
    touch();
    local_.euler = e;
    changed();
}
void Transform::setLocalScale(Vec3 s) {
    touch();
    local_.scale = s;
    changed();
}

const Affine2D& Transform::worldMatrix() const {
    static std::uint64_t s_nextWorldVersion = 0;
    // The parent's matrix has to be refreshed before its version is read on the next line, or a
    // moved grandparent would go unnoticed.
    const Affine2D* parentWorld = parent_ ? &parent_->worldMatrix() : nullptr;
    const std::uint64_t parentVersion = parent_ ? parent_->worldVersion_ : 0;
    if (cachedLocalVersion_ != localVersion_ || cachedParentVersion_ != parentVersion) {
        world_ = parentWorld ? *parentWorld * matrixOf(local_) : matrixOf(local_);
        // One counter serves all transforms, so two different parents can't show the same fresh
        // version after a reparent. It starts handing out numbers at 1, leaving 0 to mean no
        // parent.
        worldVersion_ = ++s_nextWorldVersion;
        cachedLocalVersion_ = localVersion_;
        cachedParentVersion_ = parentVersion;
    }
    return world_;
}

Affine2D Transform::localToWorld() const { return worldMatrix(); }

Affine2D Transform::worldToLocal() const {
    const Affine2D& world = worldMatrix();
    if (inverseVersion_ != worldVersion_) {
        inverse_ = world.inverse();
        inverseVersion_ = worldVersion_;
    }
    return inverse_;
}

Vec3 Transform::position() const {
    // A root read just after it moved (every marble of a chain, every step) takes its own matrix without
    // refreshing the cache: the same arithmetic as worldMatrix(), so the same result.
    if (!parent_) {
        if (cachedLocalVersion_ == localVersion_ && cachedParentVersion_ == 0) return world_.apply({});
        // matrixOf(local_).apply({}) term by term, without building the matrix.
        const Pose& p = local_;
        refreshTrig(p.euler.z);
        const float a = cos_ * p.scale.x, b = sin_ * p.scale.x, c = -sin_ * p.scale.y, d = cos_ * p.scale.y;
        // The zero products stand for apply({}) and keep the arithmetic identical to the cached
        // path; dropping them could change results such as the sign of a zero.
        return {a * 0.0f + c * 0.0f + p.position.x, b * 0.0f + d * 0.0f + p.position.y, 0.0f + p.position.z};
    }
    return worldMatrix().apply({});
}

void Transform::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    setLocalPosition(parent_->worldToLocal().apply(p));
}

// Only z is combined along the parents; x and y are this object's local values. With a parent at
// 300 and a local angle of 100, z reads 40.
Vec3 Transform::eulerAngles() const {
    float z = local_.euler.z;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->local_.euler.z;
    return {local_.euler.x, local_.euler.y, Mathf::Repeat360(z)};
}

void Transform::setEulerAngles(Vec3 e) {
    float parentZ = 0;
    for (const Transform* p = parent_; p; p = p->parent_) parentZ += p->local_.euler.z;
    // The stored local angle isn't wrapped: asking for 30 under a parent at 90 stores -60.
    setLocalEulerAngles({e.x, e.y, e.z - parentZ});
}

void Transform::setPositionAndEulerAngles(Vec3 p, Vec3 e) {
    float parentZ = 0;
    for (const Transform* q = parent_; q; q = q->parent_) parentZ += q->local_.euler.z;
    // Both local values are worked out first, then written between a single touch() and changed(),
    // so the pair counts as one change.
    const Vec3 local = parent_ ? parent_->worldToLocal().apply(p) : p;
    touch();
    local_.euler = {e.x, e.y, e.z - parentZ};
    local_.position = local;
    changed();
}

// Multiplies scales axis by axis and ignores rotation, so a child turned 90 degrees under a parent
// scaled (2, 1) still reports (2, 1).
Vec3 Transform::lossyScale() const {
    Vec3 s = local_.scale;
    for (const Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->local_.scale.x, s.y * p->local_.scale.y, s.z * p->local_.scale.z};
    return s;
}

Vec2 Transform::up() const {
    float r = eulerAngles().z * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vec2 Transform::right() const {
    float r = eulerAngles().z * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

void Transform::Translate(Vec3 delta) { setPosition(position() + delta); }
void Transform::Rotate(float degreesZ) {
    Vec3 e = local_.euler;
    e.z += degreesZ;
    setLocalEulerAngles(e);
}

// Treats +z as forward: a target along +x gives yaw 90, and one straight above gives pitch 270.
// Coinciding points return all zeros.
Vec3 Transform::LookAtEuler(Vec3 from, Vec3 to) {
    Vec3 f = (to - from).normalized();
    if (f.length() < 1e-9f) return {};
    // Pitch about x (positive looks down), yaw about y; world up keeps roll at 0.
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg;
    float horiz = std::sqrt(f.x * f.x + f.z * f.z);
    // Looking straight up or down leaves no horizontal direction, so yaw is fixed at 0 instead of
    // following rounding noise.
    float yaw = horiz < 1e-6f ? 0.0f : std::atan2(f.x, f.z) * kRad2Deg;
    return {Mathf::Repeat360(pitch), Mathf::Repeat360(yaw), 0};
}

void Transform::LookAt(Vec3 target) {
    Vec3 e = LookAtEuler(position(), target);
    float parentZ = 0;
    for (const Transform* p = parent_; p; p = p->parent_) parentZ += p->local_.euler.z;
    // Cancels the parents' summed z rotation, so eulerAngles() reports no roll.
    setLocalEulerAngles({e.x, e.y, -parentZ});
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    changed();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_ || p == this) return;
    if (p && p->IsChildOf(this)) return;  // would make a cycle
    // Active state and world pose must be read while the old parent is still linked; after
    // detaching, they would describe a different hierarchy.
    bool wasActive = go_->activeInHierarchy();
    Vec3 wpos = position();
    Vec3 weul = eulerAngles();
    Vec3 wscale = lossyScale();
    detachFromParent();
    parent_ = p;
    if (p) p->children_.push_back(this);
    changed();
    if (worldPositionStays) {
        Vec3 ps = p ? p->lossyScale() : Vec3::one();
        // A parent axis scaled to zero can't be divided out, so the world scale is then kept as
        // the local one. Otherwise a world scale of 2 under a parent scale of 4 becomes 0.5.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        setLocalScale({safeDiv(wscale.x, ps.x), safeDiv(wscale.y, ps.y), safeDiv(wscale.z, ps.z)});
        setEulerAngles(weul);
        setPosition(wpos);
    }
    // prev_ is relative to the old parent, so blending from it would draw the object sweeping in
    // from an unrelated place.
    Teleport();
    if (Engine::exists()) Engine::get().onHierarchyActiveChanged(go_, wasActive);
}

// Walks one name per slash from this transform. An empty path returns this transform itself. Among
// children of the same name the first wins, with no return to a later one if the rest of the path
// fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* ch : cur->children_)
            if (ch->go_->name == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Taking this out first makes i the final index. With four children, three remain and i is
    // clamped to 0 through 3, which is how the huge value in SetAsLastSibling lands at the end.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    i = std::clamp(i, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + i, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself; a null t gives false.
bool Transform::IsChildOf(const Transform* t) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == t) return true;
    return false;
}

void Transform::Teleport() {
    prev_ = local_;
    interpStep_ = -1;
    // Marks the current step as unblended, so further moves in that same step, which touch() would
    // record again, are still drawn in place.
    if (Engine::exists()) noInterpStep_ = Engine::get().physicsStepIndex();
}

Pose Transform::drawnLocalPose() const {
    if (!Engine::exists()) return local_;
    Engine& e = Engine::get();
    std::int64_t last = e.physicsStepIndex();
    // Blends only if the latest step moved this transform and no teleport fell in that step. With
    // x going from 0 to 10 and t at 0.25, it draws at 2.5.
    if (interpStep_ != last || noInterpStep_ == last) return local_;
    float t = e.renderAlpha();
    Pose p;
    p.position = Vec3::lerp(prev_.position, local_.position, t);
    p.euler = {local_.euler.x, local_.euler.y, Mathf::LerpAngle(prev_.euler.z, local_.euler.z, t)};
    p.scale = Vec3::lerp(prev_.scale, local_.scale, t);
    return p;
}

Affine2D Transform::drawnLocalToWorld() const {
    Affine2D m = matrixOf(drawnLocalPose());
    // Each ancestor blends its own pose, so a resting child follows a moving parent smoothly. The
    // cached world matrix can't serve here because it holds the unblended pose.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->matrixOf(p->drawnLocalPose()) * m;
    return m;
}

float Transform::drawnRotationZ() const {
    float z = drawnLocalPose().euler.z;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->drawnLocalPose().euler.z;
    return Mathf::Repeat360(z);
}

}  // namespace engine
