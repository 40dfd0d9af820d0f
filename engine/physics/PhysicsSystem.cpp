#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {

// Beyond this many cells a collider goes to the short list tested against everyone.
constexpr std::int64_t kMaxCellsPerBody = 64;
constexpr std::int64_t kCellLimit = std::int64_t{1} << 30;

std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

std::uint32_t Bucket(std::uint64_t key, int bits) {
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

bool Finite(const Aabb2D& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
    if (!Engine::exists()) return;
    for (auto& go : Engine::get().objects())
        for (auto& c : go->components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get())) add(col);
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Install(Engine& engine) {
    if (auto* ps = engine.system<PhysicsSystem>()) return ps;
    auto ps = std::make_unique<PhysicsSystem>();
    PhysicsSystem* raw = ps.get();
    engine.AddSystem(std::move(ps));
    return raw;
}

PhysicsSystem* PhysicsSystem::current() { return Engine::exists() ? Engine::get().system<PhysicsSystem>() : nullptr; }

void PhysicsSystem::setCellSize(float size) {
    if (!(size > 0.01f) || !std::isfinite(size)) {
        Log::Error("PhysicsSystem: cell size must be a positive number; keeping " + std::to_string(cellSize_));
        return;
    }
    cellSize_ = size;
    invCellSize_ = 1.0 / size;
}

void PhysicsSystem::add(Collider2D* c) {
    auto it = std::lower_bound(seqs_.begin(), seqs_.end(), c->creationIndex());
    if (it != seqs_.end() && *it == c->creationIndex()) return;
    colliders_.insert(colliders_.begin() + (it - seqs_.begin()), c);
    seqs_.insert(it, c->creationIndex());
}

void PhysicsSystem::remove(Collider2D* c) {
    auto it = std::lower_bound(seqs_.begin(), seqs_.end(), c->creationIndex());
    if (it == seqs_.end() || *it != c->creationIndex()) return;
    colliders_.erase(colliders_.begin() + (it - seqs_.begin()));
    seqs_.erase(it);
    ++removals_;
}

Collider2D* PhysicsSystem::find(std::uint64_t seq) const {
    auto it = std::lower_bound(seqs_.begin(), seqs_.end(), seq);
    return it != seqs_.end() && *it == seq ? colliders_[static_cast<std::size_t>(it - seqs_.begin())] : nullptr;
}

// Bounds are finite here. Clamping before the floor gives the same cell as after (the limits are whole), and a
// truncation corrected downwards is the floor without a library call.
std::int64_t PhysicsSystem::cellCoord(float v) const {
    double c = std::clamp(static_cast<double>(v) * invCellSize_, static_cast<double>(-kCellLimit),
                          static_cast<double>(kCellLimit));
    auto t = static_cast<std::int64_t>(c);
    return c < static_cast<double>(t) ? t - 1 : t;
}

void PhysicsSystem::PhysicsStep() {
    if (dispatching_) {
        Log::Error("PhysicsStep called from inside a trigger callback; ignored");
        return;
    }
    gatherBodies();
    findPairs();
    diffContacts();
    contacts_.swap(next_);
    dispatch();
}

void PhysicsSystem::gatherBodies() {
    bodies_.clear();
    for (Collider2D* c : colliders_) {
        if (!c->participates()) continue;
        int layer = c->layer();
        if (layer < 0 || layer >= Physics2D::kLayerCount) continue;
        Shape2D s = c->worldShape();
        Aabb2D box = s.bounds();
        if (!Finite(box)) continue;
        bodies_.push_back({c, c->creationIndex(), s, box, Physics2D::GetLayerCollisionMask(layer), layer, c->isStatic,
                           c->isTrigger, false, 0, 0});
    }
}

bool PhysicsSystem::eligible(const Body& a, const Body& b) const {
    return !(a.isStatic && b.isStatic) && (a.isTrigger || b.isTrigger) && (a.collidesWith >> b.layer & 1u);
}

void PhysicsSystem::testPair(std::uint32_t i, std::uint32_t j) {
    const Body& a = bodies_[i];
    const Body& b = bodies_[j];
    if (eligible(a, b) && a.shape.overlaps(b.shape)) pairs_.push_back(std::uint64_t{i} << 32 | j);
}

// Each body is entered in every cell its bounds touch. Entries are grouped by cell with a counting sort (linear):
// directly by cell when the occupied cells span a compact rectangle, as in any level, else by a hash of the cell.
// A pair is tested only in the cell holding the minimum corner of the two bounds' intersection, which makes every
// pair come up once; the pairs are sorted afterwards, so the grouping does not change the result.
void PhysicsSystem::findPairs() {
    pairs_.clear();
    entries_.clear();
    big_.clear();
    const auto n = static_cast<std::uint32_t>(bodies_.size());
    std::int64_t gx0 = kCellLimit, gy0 = kCellLimit, gx1 = -kCellLimit, gy1 = -kCellLimit;
    for (std::uint32_t i = 0; i < n; ++i) {
        Body& b = bodies_[i];
        std::int64_t x0 = cellCoord(b.box.min.x), x1 = cellCoord(b.box.max.x);
        std::int64_t y0 = cellCoord(b.box.min.y), y1 = cellCoord(b.box.max.y);
        b.cellX = x0;
        b.cellY = y0;
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerBody) {
            b.big = true;
            big_.push_back(i);
            continue;
        }
        gx0 = std::min(gx0, x0);
        gy0 = std::min(gy0, y0);
        gx1 = std::max(gx1, x1);
        gy1 = std::max(gy1, y1);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) entries_.push_back({CellKey(x, y), i});
    }

    // Dense: bucket = the cell's place in the occupied rectangle, so a bucket holds one cell.
    const std::int64_t gw = gx1 - gx0 + 1, gh = gy1 - gy0 + 1;
    const bool dense = !entries_.empty() && gw * gh <= std::max<std::int64_t>(256, 4 * std::ssize(entries_));
    int bits = 4;
    std::size_t buckets = 0;
    if (dense) {
        buckets = static_cast<std::size_t>(gw * gh);
    } else {
        while ((std::size_t{1} << bits) < entries_.size() * 2) ++bits;
        buckets = std::size_t{1} << bits;
    }
    auto bucketOf = [&](std::uint64_t cell) -> std::uint32_t {
        if (!dense) return Bucket(cell, bits);
        auto x = static_cast<std::int64_t>(static_cast<std::int32_t>(cell >> 32));
        auto y = static_cast<std::int64_t>(static_cast<std::int32_t>(cell & 0xFFFFFFFFu));
        return static_cast<std::uint32_t>((x - gx0) * gh + (y - gy0));
    };
    bucketStart_.assign(buckets + 1, 0);
    entryBucket_.resize(entries_.size());
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        entryBucket_[e] = bucketOf(entries_[e].cell);
        ++bucketStart_[entryBucket_[e] + 1];
    }
    for (std::size_t k = 0; k < buckets; ++k) bucketStart_[k + 1] += bucketStart_[k];
    binned_.resize(entries_.size());
    binnedEnd_.resize(entries_.size());
    bucketFill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const std::uint32_t k = entryBucket_[e];
        const std::uint32_t at = bucketFill_[k]++;
        binned_[at] = entries_[e];
        binnedEnd_[at] = bucketStart_[k + 1];
    }

    // Walking the entries rather than the buckets skips the empty ones.
    const auto total = static_cast<std::uint32_t>(binned_.size());
    for (std::uint32_t p = 0; p < total; ++p) {
        const CellEntry& ep = binned_[p];
        const Body& a = bodies_[ep.body];
        const std::uint32_t end = binnedEnd_[p];
        for (std::uint32_t q = p + 1; q < end; ++q) {
            const CellEntry& eq = binned_[q];
            if (eq.cell != ep.cell) continue;
            const Body& b = bodies_[eq.body];
            // The collision matrix and the trigger rules first: a few bits, where most neighbours are marbles
            // that have nothing to say to each other.
            if (!eligible(a, b) || !a.box.overlaps(b.box)) continue;
            // The cell of the larger minimum is the larger of the two minimum cells.
            if (CellKey(std::max(a.cellX, b.cellX), std::max(a.cellY, b.cellY)) != ep.cell) continue;
            testPair(ep.body, eq.body);
        }
    }

    // Big bodies (the sinks around the field): against each other directly, against the binned ones through the
    // cells they share with the occupied rectangle (in a grid by cell; a hashed grid has no such rectangle), each
    // pair in the cell of the intersection's minimum corner as above.
    for (std::uint32_t i : big_) {
        const Body& a = bodies_[i];
        for (std::uint32_t j : big_)
            if (j > i && eligible(a, bodies_[j]) && a.box.overlaps(bodies_[j].box)) testPair(i, j);
        if (!dense) {
            for (std::uint32_t j = 0; j < n; ++j)
                if (!bodies_[j].big && eligible(a, bodies_[j]) && a.box.overlaps(bodies_[j].box))
                    testPair(std::min(i, j), std::max(i, j));
            continue;
        }
        if (entries_.empty()) continue;
        const std::int64_t x0 = std::max(gx0, cellCoord(a.box.min.x)), x1 = std::min(gx1, cellCoord(a.box.max.x));
        const std::int64_t y0 = std::max(gy0, cellCoord(a.box.min.y)), y1 = std::min(gy1, cellCoord(a.box.max.y));
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) {
                const auto k = static_cast<std::size_t>((x - gx0) * gh + (y - gy0));
                for (std::uint32_t q = bucketStart_[k]; q < bucketStart_[k + 1]; ++q) {
                    const std::uint32_t j = binned_[q].body;
                    const Body& b = bodies_[j];
                    if (!eligible(a, b) || !a.box.overlaps(b.box)) continue;
                    if (std::max(a.cellX, b.cellX) != x || std::max(a.cellY, b.cellY) != y) continue;
                    testPair(std::min(i, j), std::max(i, j));
                }
            }
    }
    sortPairs();
}

// Body indices follow creation order, so (A, B) index order is creation order. A counting pass on A, then each A's
// few partners in place: linear where a general sort was the step's largest single cost.
void PhysicsSystem::sortPairs() {
    const std::size_t n = bodies_.size();
    bucketStart_.assign(n + 1, 0);
    for (std::uint64_t pr : pairs_) ++bucketStart_[(pr >> 32) + 1];
    for (std::size_t k = 0; k < n; ++k) bucketStart_[k + 1] += bucketStart_[k];
    bucketFill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    sortedPairs_.resize(pairs_.size());
    for (std::uint64_t pr : pairs_) sortedPairs_[bucketFill_[pr >> 32]++] = pr;
    for (std::size_t k = 0; k < n; ++k) {
        auto* first = sortedPairs_.data() + bucketStart_[k];
        auto* last = sortedPairs_.data() + bucketStart_[k + 1];
        for (auto* it = first + 1; it < last; ++it)
            for (auto* j = it; j > first && *(j - 1) > *j; --j) std::swap(*(j - 1), *j);
    }
    pairs_.swap(sortedPairs_);
}

const PhysicsSystem::Body* PhysicsSystem::bodyOf(std::uint64_t seq) const {
    auto it =
        std::lower_bound(bodies_.begin(), bodies_.end(), seq, [](const Body& b, std::uint64_t s) { return b.seq < s; });
    return it != bodies_.end() && it->seq == seq ? &*it : nullptr;
}

// Still tested this step, with neither collider disabled in between.
bool PhysicsSystem::stillTested(const Contact& c) const {
    const Body* a = bodyOf(c.seqA);
    const Body* b = bodyOf(c.seqB);
    return a && b && a->collider->disableCount() == c.disablesA && b->collider->disableCount() == c.disablesB &&
           eligible(*a, *b);
}

void PhysicsSystem::diffContacts() {
    next_.clear();
    pending_.clear();
    std::size_t p = 0;
    auto ended = [this](const Contact& c) {
        if (stillTested(c)) pending_.push_back({Kind::Exit, c});
    };
    for (std::uint64_t pr : pairs_) {
        const Body& a = bodies_[pr >> 32];
        const Body& b = bodies_[pr & 0xFFFFFFFFu];
        Contact c{a.seq, b.seq, a.collider, b.collider, a.collider->disableCount(), b.collider->disableCount()};
        while (p < contacts_.size() &&
               (contacts_[p].seqA < c.seqA || (contacts_[p].seqA == c.seqA && contacts_[p].seqB < c.seqB)))
            ended(contacts_[p++]);
        Kind kind = Kind::Enter;
        if (p < contacts_.size() && contacts_[p].seqA == c.seqA && contacts_[p].seqB == c.seqB) {
            const Contact& old = contacts_[p++];
            if (old.disablesA == c.disablesA && old.disablesB == c.disablesB) kind = Kind::Stay;
        }
        next_.push_back(c);
        pending_.push_back({kind, c});
    }
    while (p < contacts_.size()) ended(contacts_[p++]);
}

// Every pending collider was alive when the step began; only after a removal do they need looking up again.
bool PhysicsSystem::alive(Collider2D* c, std::uint64_t seq) const {
    return removals_ == removalsAtDispatch_ || find(seq) == c;
}

// Callbacks may create, destroy, disable or move anything, so each pending callback first checks that both
// colliders still take part; one made to stop by an earlier callback of this step hears nothing more.
void PhysicsSystem::dispatch() {
    struct Dispatching {
        bool& flag;
        explicit Dispatching(bool& f) : flag(f) { flag = true; }
        ~Dispatching() { flag = false; }  // a throwing callback must not leave physics switched off
    } guard(dispatching_);
    removalsAtDispatch_ = removals_;
    for (const Pending& ev : pending_) {
        const Contact& c = ev.contact;
        if (!alive(c.a, c.seqA) || !alive(c.b, c.seqB) || !c.a->participates() || !c.b->participates()) continue;
        deliver(ev.kind, c.a, c.seqA, c.b, c.seqB);
        deliver(ev.kind, c.b, c.seqB, c.a, c.seqA);
    }
}

// Every component of self's object hears it, enabled or not; components added meanwhile wait for the next step.
void PhysicsSystem::deliver(Kind kind, Collider2D* self, std::uint64_t selfSeq, Collider2D* other,
                            std::uint64_t otherSeq) {
    if (!alive(self, selfSeq) || !alive(other, otherSeq)) return;
    GameObject* go = self->gameObject();
    const std::size_t count = go->components().size();
    for (std::size_t k = 0; k < count; ++k) {
        // An object removed outright (a scene unloaded from a callback) takes its colliders with it.
        if (k > 0 && (!alive(self, selfSeq) || !alive(other, otherSeq))) return;
        const auto& comps = go->components();
        if (k >= comps.size()) return;
        Component* comp = comps[k].get();
        if (comp->destroyPending()) continue;
        switch (kind) {
            case Kind::Enter:
                comp->OnTriggerEnter2D(other);
                break;
            case Kind::Stay:
                comp->OnTriggerStay2D(other);
                break;
            case Kind::Exit:
                comp->OnTriggerExit2D(other);
                break;
        }
    }
}

}  // namespace engine
