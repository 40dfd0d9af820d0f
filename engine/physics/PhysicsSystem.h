#pragma once
// Trigger detection, once per physics step after FixedUpdate. Colliders are binned in a uniform grid rebuilt each
// step (cost per collider stays flat as their number grows), pairs are tested exactly, and the contact list turns
// into enter/stay/exit callbacks in (creation of A, creation of B) order.
//
// A pair that stops overlapping gets exit. A pair that stops being tested gets no exit: one collider disabled,
// its object deactivated or destroyed, its layer changed to one the matrix ignores, both made static, or neither a
// trigger any more. Its contact is dropped, and overlapping again later is a new enter (also after a disable and
// re-enable between two steps).
//
// Each callback reaches every component of A's object, then of B's, enabled or not. Callbacks may create, destroy
// or disable anything; a collider stopped by an earlier callback of the same step hears nothing more in it.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class Collider2D;

class PhysicsSystem : public EngineSystem {
public:
    // Adopts colliders that exist already.
    PhysicsSystem();
    ~PhysicsSystem() override;

    // Adds the system unless the engine has one; returns the engine's.
    static PhysicsSystem* Install(Engine& engine);
    // The running engine's system, or null.
    static PhysicsSystem* current();

    void PhysicsStep() override;

    // Edge of a grid cell in world units; about twice the usual collider's size works best.
    void setCellSize(float size);
    float cellSize() const { return cellSize_; }

    // Every collider that exists, in creation order (whether it takes part or not).
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    // Pairs overlapping as of the last step.
    std::size_t contactCount() const { return contacts_.size(); }
    // The live collider with this creation index, or null.
    Collider2D* find(std::uint64_t creationIndex) const;

private:
    friend class Collider2D;
    void add(Collider2D* c);
    void remove(Collider2D* c);

    struct Body {
        Collider2D* collider;
        std::uint64_t seq;
        Shape2D shape;
        Aabb2D box;
        std::uint32_t collidesWith;  // layer mask from the matrix
        int layer;
        bool isStatic;
        bool isTrigger;
        bool big;                   // covers too many cells: tested against everyone instead of binned
        std::int64_t cellX, cellY;  // cell of the bounds' minimum corner
    };
    struct Contact {
        std::uint64_t seqA, seqB;
        Collider2D* a;
        Collider2D* b;
        std::uint32_t disablesA, disablesB;
    };
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Pending {
        Kind kind;
        Contact contact;
    };
    struct CellEntry {
        std::uint64_t cell;
        std::uint32_t body;
    };

    void gatherBodies();
    void findPairs();
    void testPair(std::uint32_t i, std::uint32_t j);
    void sortPairs();
    void diffContacts();
    void dispatch();
    void deliver(Kind kind, Collider2D* self, std::uint64_t selfSeq, Collider2D* other, std::uint64_t otherSeq);
    bool alive(Collider2D* c, std::uint64_t seq) const;
    const Body* bodyOf(std::uint64_t seq) const;
    bool eligible(const Body& a, const Body& b) const;
    bool stillTested(const Contact& c) const;
    std::int64_t cellCoord(float v) const;

    std::vector<Collider2D*> colliders_;  // sorted by creation index
    std::vector<std::uint64_t> seqs_;     // their creation indices, for lookups without touching the colliders
    std::uint64_t removals_ = 0;
    std::uint64_t removalsAtDispatch_ = 0;
    float cellSize_ = 1.5f;
    double invCellSize_ = 1 / 1.5;
    bool dispatching_ = false;

    // Per-step scratch, kept to avoid allocating each step.
    std::vector<Body> bodies_;
    std::vector<std::uint32_t> big_;
    std::vector<CellEntry> entries_, binned_;
    std::vector<std::uint32_t> entryBucket_, binnedEnd_;  // bucket of each entry; end of each binned entry's bucket
    std::vector<std::uint32_t> bucketStart_, bucketFill_;
    std::vector<std::uint64_t> pairs_, sortedPairs_;
    std::vector<Contact> contacts_, next_;
    std::vector<Pending> pending_;
};

}  // namespace engine
