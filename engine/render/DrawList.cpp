/*
 * Collects triangles as items that each own a range of shared vertex and index arrays, puts the
 * items in painting order and hands them to a backend in batches. Sorting moves only the items, so
 * their ranges stay valid and the arrays are never rearranged. Submit merges neighbours only, so
 * it relies on Sort having run and on the order it left. A finished list can be copied into a
 * Drawing and a later one compared with it.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {
// Starts from the first vertex rather than from zero, so a shape far from the origin does not get
// a rectangle stretched to it.
Rect Bounds(const Vertex* v, int n) {
    if (n <= 0) return {};
    float x0 = v[0].pos.x, y0 = v[0].pos.y, x1 = x0, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].pos.x);
        y0 = std::min(y0, v[i].pos.y);
        x1 = std::max(x1, v[i].pos.x);
        y1 = std::max(y1, v[i].pos.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A scene uses a handful of (layer, order) pairs, and within each the renderers mostly come in creation order. A
// counting pass on the pair, then each group sorted unless it already is, costs about one pass where a full sort of
// every frame's items was the render step's largest cost. The key is a strict total order (the index breaks ties),
// so the result is the one sorted order. With a NaN depth it is not, and false leaves the keys to the full sort.
template <typename Key, typename Less>
bool SortByFewOrders(std::vector<Key>& keys, std::vector<Key>& out, std::vector<std::uint8_t>& groupOf,
                     const Less& before) {
    constexpr std::size_t kMaxGroups = 16;
    std::pair<int, int> group[kMaxGroups];
    std::size_t groups = 0, count[kMaxGroups] = {};
    groupOf.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Key& k = keys[i];
        if (std::isnan(k.z)) return false;
        std::pair<int, int> g{k.layer, k.order};
        std::size_t at = 0;
        while (at < groups && group[at] != g) ++at;
        if (at == groups) {
            // Nothing in keys has changed at this point, so the caller can still run the full sort
            // on them. The limit also keeps a group number within the byte stored in groupOf.
            if (groups == kMaxGroups) return false;
            group[groups++] = g;
        }
        groupOf[i] = static_cast<std::uint8_t>(at);
        ++count[at];
    }
    // Groups are numbered as first met; rank lists them in sorted order and place is its inverse.
    // If (0,5) is met first with 3 keys and (0,1) second with 2, rank is {1,0}, start is {0,2,5}
    // and fill is {2,0}: the second group takes slots 0-1, the first 2-4.
    std::size_t rank[kMaxGroups];
    for (std::size_t g = 0; g < groups; ++g) rank[g] = g;
    std::sort(rank, rank + groups, [&](std::size_t a, std::size_t b) { return group[a] < group[b]; });
    std::size_t start[kMaxGroups + 1] = {}, fill[kMaxGroups];
    for (std::size_t r = 0; r < groups; ++r) start[r + 1] = start[r] + count[rank[r]];
    std::size_t place[kMaxGroups];
    for (std::size_t r = 0; r < groups; ++r) place[rank[r]] = r;
    for (std::size_t g = 0; g < groups; ++g) fill[g] = start[place[g]];
    out.resize(keys.size());
    // Keys of one group keep their relative order here, so a group that arrived in order passes
    // the is_sorted test below.
    for (std::size_t i = 0; i < keys.size(); ++i) out[fill[groupOf[i]]++] = keys[i];
    for (std::size_t r = 0; r < groups; ++r) {
        auto first = out.begin() + static_cast<std::ptrdiff_t>(start[r]);
        auto last = out.begin() + static_cast<std::ptrdiff_t>(start[r + 1]);
        if (!std::is_sorted(first, last, before)) std::sort(first, last, before);
    }
    keys.swap(out);
    return true;
}

}  // namespace

void DrawList::Clear() {
    items.clear();
    vertices.clear();
    indices.clear();
    clips.clear();
}

// The corners must go round the quad, since its two triangles share the diagonal from corner 0 to
// corner 2.
DrawItem& DrawList::AddQuad(TextureId tex, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uvs[i]};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    return AddTriangles(tex, v, 4, kQuad, 6);
}

// Indices count from the item's own first vertex, not from the start of the shared array. The
// returned reference holds only until the next item is added, which may reallocate the list.
DrawItem& DrawList::AddTriangles(TextureId tex, const Vertex* v, int nv, const int* idx, int ni, const Rect* bounds) {
    DrawItem& item = items.emplace_back();
    item.texture = tex;
    item.firstVertex = static_cast<int>(vertices.size());
    item.vertexCount = nv;
    item.firstIndex = static_cast<int>(indices.size());
    item.indexCount = ni;
    item.screenRect = bounds ? *bounds : Bounds(v, nv);
    // The counts and rectangle are already set, but the ranges have no data behind them, so such a
    // list suits only a backend whose drawsPixels() is false.
    if (boundsOnly_) return item;
    // Inserted as bytes (Vertex is trivially copyable); roads have thousands.
    vertices.insert(vertices.end(), v, v + nv);
    indices.insert(indices.end(), idx, idx + ni);
    return item;
}

// Grows the last item in place. Its vertices must still be the last in the shared array, so call
// this before Sort and before adding another item. Does nothing on an empty list.
void DrawList::AppendQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    if (items.empty()) return;
    DrawItem& item = items.back();
    int base = item.vertexCount;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uvs[i]};
    if (!boundsOnly_) {
        vertices.insert(vertices.end(), v, v + 4);
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    // An item without vertices takes the quad's bounds alone; a union with its empty rectangle
    // would pull in the origin.
    item.screenRect = item.vertexCount > 0 ? Union(item.screenRect, Bounds(v, 4)) : Bounds(v, 4);
    item.vertexCount += 4;
    item.indexCount += 6;
}

void DrawList::Sort() {
    // Sorting small keys and moving each item once beats sorting the items themselves. The lists are kept between
    // frames.
    using Key = SortKey;
    std::vector<Key>& keys = keys_;
    std::vector<std::uint32_t>& screen = screen_;
    keys.clear();
    screen.clear();
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        // Screen-space items come after all world items and keep the order they were added in,
        // whatever their layer, order or z.
        if (it.screenSpace)
            screen.push_back(static_cast<std::uint32_t>(i));
        else
            keys.push_back({it.sortingLayer, it.order, it.z, it.seq, static_cast<std::uint32_t>(i)});
    }
    auto before = [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // further away first
        if (a.seq != b.seq) return a.seq < b.seq;
        return a.index < b.index;
    };
    // Keys were pushed in index order, so if they are sorted the last one is the last world item.
    // The list is then already right if the first screen item comes after it.
    if (std::is_sorted(keys.begin(), keys.end(), before) &&
        (screen.empty() || keys.empty() || screen.front() > keys.back().index))
        return;
    if (!SortByFewOrders(keys, sortedKeys_, groupOf_, before)) std::sort(keys.begin(), keys.end(), before);
    sorted_.clear();
    sorted_.reserve(items.size());
    // Each key's index refers to the unsorted list, so items must stay untouched until both loops
    // have moved them out.
    for (const Key& k : keys) sorted_.push_back(std::move(items[k.index]));
    for (std::uint32_t i : screen) sorted_.push_back(std::move(items[i]));
    items.swap(sorted_);
}

// Keeps only what reaches the backend; layer, order and depth have already had their effect
// through the item order.
void DrawList::KeepDrawing(Drawing& out) const {
    out.items.clear();
    for (const DrawItem& it : items)
        out.items.push_back({it.texture, it.clip, it.firstVertex, it.vertexCount, it.firstIndex, it.indexCount});
    out.vertices.assign(vertices.begin(), vertices.end());
    out.indices.assign(indices.begin(), indices.end());
    out.clips.assign(clips.begin(), clips.end());
}

// The sizes are compared first because the byte comparison below reads this list's lengths from
// both sides. The same items in another order count as a different drawing.
bool DrawList::DrawsAs(const Drawing& d) const {
    if (d.items.size() != items.size() || d.vertices.size() != vertices.size() || d.indices != indices ||
        d.clips.size() != clips.size())
        return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (!(d.items[i] ==
              Drawing::Item{it.texture, it.clip, it.firstVertex, it.vertexCount, it.firstIndex, it.indexCount}))
            return false;
    }
    // Bytes, not values: a vertex that is the same is the same bits (an empty list has no data to compare).
    auto same = [](const void* a, const void* b, std::size_t bytes) {
        return bytes == 0 || std::memcmp(a, b, bytes) == 0;
    };
    return same(d.vertices.data(), vertices.data(), vertices.size() * sizeof(Vertex)) &&
           same(d.clips.data(), clips.data(), clips.size() * sizeof(Rect));
}

// Only adjacent items are merged, since joining others would change what paints over what. With
// equal clips, textures A A B A make three batches, not two.
void DrawList::Submit(RenderBackend& backend) const {
    batches_ = 0;
    int clip = -1;
    backend.SetClip(nullptr);
    std::size_t i = 0;
    while (i < items.size()) {
        const DrawItem& first = items[i];
        std::size_t end = i + 1;
        while (end < items.size() && items[end].texture == first.texture && items[end].clip == first.clip) ++end;
        if (first.clip != clip) {
            clip = first.clip;
            // A clip index outside the list, such as -1, means unclipped.
            bool valid = clip >= 0 && clip < static_cast<int>(clips.size());
            backend.SetClip(valid ? &clips[static_cast<std::size_t>(clip)] : nullptr);
        }
        if (!backend.drawsPixels()) {
            // Nothing is rasterised: the batch is counted, its vertices not gathered.
            int nv = 0, ni = 0;
            for (std::size_t k = i; k < end; ++k) nv += items[k].vertexCount, ni += items[k].indexCount;
            if (ni > 0) backend.DrawTriangles(first.texture, nullptr, nv, nullptr, ni);
        } else if (end == i + 1) {
            // A lone item's indices already count from its first vertex, so its ranges are passed
            // without copying.
            if (first.indexCount > 0)
                backend.DrawTriangles(first.texture, vertices.data() + first.firstVertex, first.vertexCount,
                                      indices.data() + first.firstIndex, first.indexCount);
        } else {
            batchVertices_.clear();
            batchIndices_.clear();
            for (std::size_t k = i; k < end; ++k) {
                const DrawItem& it = items[k];
                // The merged items share one vertex array, so each item's indices shift by the
                // vertices gathered before it: the second of two quads gets base 4 and its 0 1 2 0
                // 2 3 becomes 4 5 6 4 6 7.
                int base = static_cast<int>(batchVertices_.size());
                batchVertices_.insert(batchVertices_.end(), vertices.begin() + it.firstVertex,
                                      vertices.begin() + it.firstVertex + it.vertexCount);
                for (int n = 0; n < it.indexCount; ++n) batchIndices_.push_back(base + indices[it.firstIndex + n]);
            }
            if (!batchIndices_.empty())
                backend.DrawTriangles(first.texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                                      batchIndices_.data(), static_cast<int>(batchIndices_.size()));
        }
        // A batch without indices is counted too, though it makes no draw call.
        ++batches_;
        i = end;
    }
    // Leaves the backend unclipped for whatever is drawn next; at -1 the clip has already been
    // cleared.
    if (clip != -1) backend.SetClip(nullptr);
}

}  // namespace engine
