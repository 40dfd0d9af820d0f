#pragma once
// Position, rotation and scale of an object with parent and children. The world is 2D with depth: x and y place
// the object, z is kept (it breaks sorting ties and carries depth), and only the rotation about the screen normal
// (euler z) composes with the parent. Euler x and y are kept as set (the look-at helper writes them) but do not
// turn the drawing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// 2D affine map plus depth: (x, y) -> (a x + c y + tx, b x + d y + ty), z -> z + tz.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;  // this after o
    Affine2D inverse() const;
    static Affine2D TRS(Vec3 pos, float rotZDeg, Vec3 scale);
};

struct Pose {
    Vec3 position;
    Vec3 euler;
    Vec3 scale{1, 1, 1};
};

class Transform {
public:
    explicit Transform(GameObject* owner) : go_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return go_; }

    Vec3 localPosition() const { return local_.position; }
    void setLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return local_.euler; }
    void setLocalEulerAngles(Vec3 e);
    Vec3 localScale() const { return local_.scale; }
    void setLocalScale(Vec3 s);
    const Pose& localPose() const { return local_; }

    Vec3 position() const;
    void setPosition(Vec3 p);
    // World euler angles: z composed along the parent chain (in [0, 360)); x and y are this object's own.
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 e);
    // setEulerAngles(e) then setPosition(p), in one change (a marble places and turns itself every step).
    void setPositionAndEulerAngles(Vec3 p, Vec3 e);
    Vec3 lossyScale() const;

    Vec2 up() const;             // (-sin θ, cos θ) of the world rotation θ
    Vec2 right() const;          // (cos θ, sin θ)
    void Translate(Vec3 delta);  // in world space
    void Rotate(float degreesZ);

    Affine2D localToWorld() const;
    Affine2D worldToLocal() const;
    Vec3 TransformPoint(Vec3 p) const { return localToWorld().apply(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().apply(p); }

    // Turn so the forward axis points at target with world up (0, 1, 0); the euler angles are those a common
    // engine reports for that turn (x = pitch in [0, 360), y = yaw, z = 0).
    void LookAt(Vec3 target);
    static Vec3 LookAtEuler(Vec3 from, Vec3 to);

    Transform* parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name, or by path "a/b/c" below this transform; null when missing.
    Transform* Find(std::string_view path) const;
    Transform* root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* t) const;

    // Drawn pose: objects moved in physics steps are shown between their last two physics poses.
    Affine2D drawnLocalToWorld() const;
    Vec3 drawnPosition() const { return drawnLocalToWorld().apply({}); }
    float drawnRotationZ() const;
    Pose drawnLocalPose() const;
    // Show the object where it is now, without interpolating from its previous step.
    void Teleport();

private:
    friend class GameObject;
    friend class Engine;
    void touch();
    void detachFromParent();
    // The matrix of one of this transform's poses; the sine and cosine of the last angle are kept, since most
    // objects rarely turn and every world position or draw asks for them.
    Affine2D matrixOf(const Pose& p) const;
    void refreshTrig(float degreesZ) const;
    // The world matrix is kept until this transform or one above it changes: each change of the local pose or the
    // parent bumps localVersion_, each recomputed world matrix gets a new worldVersion_, and a cached matrix is
    // valid while both its own local version and its parent's world version are those it was made from. Asking
    // walks up the parents only (children are never touched on a change).
    const Affine2D& worldMatrix() const;
    void changed() { ++localVersion_; }

    // What reading and moving an object touches comes first, so a chain's step over hundreds of marbles reads few
    // cache lines of each transform.
    Transform* parent_ = nullptr;
    Pose local_;
    mutable float trigAngle_ = 0;
    mutable float cos_ = 1, sin_ = 0;
    std::uint64_t localVersion_ = 1;
    mutable std::uint64_t cachedLocalVersion_ = 0;
    mutable std::uint64_t cachedParentVersion_ = 0;
    mutable std::uint64_t worldVersion_ = 0;
    std::int64_t interpStep_ = -1;  // physics step in which prev_ was taken; -1 when not moved in physics
    mutable Affine2D world_;
    GameObject* go_;
    std::vector<Transform*> children_;
    Pose prev_;
    std::int64_t noInterpStep_ = -1;  // created or teleported during this step
    // The inverse of world_ as of world version inverseVersion_: every world placement of a child asks for it.
    mutable Affine2D inverse_;
    mutable std::uint64_t inverseVersion_ = 0;
};

}  // namespace engine
