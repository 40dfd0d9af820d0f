/*
 * Turns a level layout between JSON text, a checked LevelLayout value and the scene objects that
 * play it. Load reads an asset, has Parse check it field by field, then has FitsField refuse
 * points far from the field. The parsing helpers report a bad field by throwing FieldError, which
 * Parse catches and turns into one message, so its callers get an empty optional and no
 * FieldError. ToJson writes the same keys that Parse reads. Build needs tracks that already have
 * their samples, and creates the tracks first because crossings look them up by index.
 */
#include "gameplay/track/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/BallReadyDownBridge.h"
#include "gameplay/track/BallReadyUpBridge.h"
#include "gameplay/track/BridgeControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/EndControl.h"
#include "gameplay/track/HideCollision.h"
#include "gameplay/track/MarbleLayers.h"
#include "gameplay/track/RoadShadowCreator.h"
#include "gameplay/track/TrackArt.h"

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

namespace {

// Thrown inside the parser only, carrying the path of the bad field.
struct FieldError {
    // Full path from the top of the document. Parse prints it between the file name and the
    // problem, as "file: field: problem".
    std::string field;
    std::string problem;
};

// Join and Index build the path as the parser descends, so the second coordinate of the third
// control point of the first track is reported as tracks[0].EvoPoint[2][1]. At the top level the
// path is empty and Join adds no leading dot.
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Trigger boxes may reach past the field (a tunnel's hiding zone runs off screen), within kPlayReach and these.
constexpr float kMaxBoxSize = 100;
constexpr float kMaxInterval = 2;  // a sample spacing wider than this leaves no chain to see
// The error messages print this limit, kMaxInterval and kMaxBoxSize cast to int, so a fractional
// limit would be shown cut short: 2.5 would read as 2.
constexpr float kMaxRoadWidth = 5;

// Whole numbers pass as well as decimals; strings, booleans and null do not. Since infinity is
// refused here, the range checks further on work with finite values.
float Number(const json& j, const std::string& path) {
    if (!j.is_number()) throw FieldError{path, "expected a number"};
    // Finite as the float the game keeps, not only as the double the file holds (1e39 becomes infinity).
    auto v = static_cast<float>(j.get<double>());
    if (!std::isfinite(v)) throw FieldError{path, "expected a finite number"};
    return v;
}

int Integer(const json& j, const std::string& path) {
    // A number written with a decimal point counts as a float in the JSON library, so 12.0 is
    // refused although its value is whole.
    if (!j.is_number_integer()) throw FieldError{path, "expected an integer"};
    // The range is tested in 64 bits before narrowing to int. The library stores non-negative
    // literals as unsigned, so 3000000000 takes the first branch and is refused there, while
    // -3000000000 takes the second. Comparing each in its own signedness keeps a huge unsigned
    // value from turning negative and slipping through.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)
                               : j.get<std::int64_t>() < INT32_MIN || j.get<std::int64_t>() > INT32_MAX)
        throw FieldError{path, "out of range"};
    return j.get<int>();
}

// Accepts two or three coordinates and takes z as 0 when it is left out. Callers that want a flat
// point drop z with xy(), so a third number in their fields must still be a valid number but has
// no other effect.
Vec3 Point(const json& j, const std::string& path) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError{path, "expected [x, y] or [x, y, z]"};
    float z = j.size() == 3 ? Number(j[2], Index(path, 2)) : 0;
    return {Number(j[0], Index(path, 0)), Number(j[1], Index(path, 1)), z};
}

std::vector<Vec3> Points(const json& j, const std::string& path) {
    if (!j.is_array()) throw FieldError{path, "expected a list of points"};
    std::vector<Vec3> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) out.push_back(Point(j[i], Index(path, i)));
    return out;
}

// For optional lists: a missing key gives an empty vector and no error, whereas a key that is
// present must hold a proper list of points.
std::vector<Vec2> Points2(const json& obj, const char* key, const std::string& path) {
    std::vector<Vec2> out;
    if (!obj.contains(key)) return out;
    for (Vec3 p : Points(obj[key], Join(path, key))) out.push_back(p.xy());
    return out;
}

const json& Required(const json& obj, const char* key, const std::string& path) {
    // The test must come before the lookup, because operator[] on a const json has undefined
    // behaviour for a missing key. A value that is not an object contains no keys, so it is
    // reported as missing too.
    if (!obj.contains(key)) throw FieldError{Join(path, key), "missing"};
    // This is a reference into the parsed document, so it must not outlive the document that Parse
    // holds.
    return obj[key];
}

LayoutBox Box(const json& j, const std::string& path) {
    if (!j.is_object()) throw FieldError{path, "expected an object with center and size"};
    LayoutBox b;
    b.center = Point(Required(j, "center", path), Join(path, "center")).xy();
    b.size = Point(Required(j, "size", path), Join(path, "size")).xy();
    // Both sides must be above zero: AddCover and AddRamps scale art from them, and InsideBox
    // compares against half of each.
    if (!(b.size.x > 0 && b.size.y > 0) || b.size.x > kMaxBoxSize || b.size.y > kMaxBoxSize)
        throw FieldError{Join(path, "size"), "must be positive and at most " + std::to_string(int(kMaxBoxSize))};
    // Just the centre is held to the play area. The box may reach beyond it by half its size,
    // which is at most 50 units on each axis before rotation.
    if (std::fabs(b.center.x) > LevelLayout::kPlayReach * LevelLayout::kFieldHalfWidth ||
        std::fabs(b.center.y) > LevelLayout::kPlayReach * LevelLayout::kFieldHalfHeight)
        throw FieldError{Join(path, "center"), "too far outside the field"};
    // Degrees about z, as Trigger and InsideBox use it.
    if (j.contains("angle")) b.angle = Number(j["angle"], Join(path, "angle"));
    return b;
}

// Reads a required track number and checks it against the tracks parsed so far, counting from 0:
// with two tracks, 0 and 1 pass and 2 is refused with "no track 2 (layout has 2)".
int TrackIndex(const json& obj, const char* key, const std::string& path, std::size_t trackCount) {
    std::string p = Join(path, key);
    int i = Integer(Required(obj, key, path), p);
    if (i < 0 || static_cast<std::size_t>(i) >= trackCount)
        throw FieldError{p, "no track " + std::to_string(i) + " (layout has " + std::to_string(trackCount) + ")"};
    return i;
}

// With requireSamples set, a track must bring its SetOfPoints. Without it the track may be a
// source that has just control points, but it must have at least one of the two lists.
LayoutTrack Track(const json& j, const std::string& path, bool requireSamples) {
    if (!j.is_object()) throw FieldError{path, "expected an object"};
    LayoutTrack t;
    t.interval = Number(Required(j, "interval", path), Join(path, "interval"));
    // The lower bound is compared as a float, so a file value of 0.1, which Number rounds to the
    // same float, is accepted.
    if (t.interval < 0.1f || t.interval > kMaxInterval)
        throw FieldError{Join(path, "interval"), "must be 0.1 to " + std::to_string(int(kMaxInterval))};
    if (j.contains("EvoPoint")) {
        t.EvoPoint = Points(j["EvoPoint"], Join(path, "EvoPoint"));
        // Counts of 4, 7, 10 and so on pass: four points for the first piece and three more for
        // each further one. A list of 6 fails since 6 % 3 is 0, and a single point fails on the
        // size test although 1 % 3 is 1.
        if (t.EvoPoint.size() < 4 || t.EvoPoint.size() % 3 != 1)
            throw FieldError{Join(path, "EvoPoint"), "expected 3n + 1 control points (n >= 1)"};
    }
    if (requireSamples || j.contains("SetOfPoints")) {
        t.SetOfPoints = Points(Required(j, "SetOfPoints", path), Join(path, "SetOfPoints"));
        // Two points are the least that make a line. Build also relies on this when it takes the
        // last sample as the place of the hole.
        if (t.SetOfPoints.size() < 2) throw FieldError{Join(path, "SetOfPoints"), "needs at least two points"};
    } else if (t.EvoPoint.empty()) {
        throw FieldError{Join(path, "EvoPoint"), "missing (a source needs control points)"};
    }
    if (j.contains("roadWidth")) {
        t.roadWidth = Number(j["roadWidth"], Join(path, "roadWidth"));
        if (!(t.roadWidth > 0) || t.roadWidth > kMaxRoadWidth)
            throw FieldError{Join(path, "roadWidth"),
                             "must be positive and at most " + std::to_string(int(kMaxRoadWidth))};
    }
    if (j.contains("endControl")) {
        if (!j["endControl"].is_boolean()) throw FieldError{Join(path, "endControl"), "expected true or false"};
        t.endControl = j["endControl"].get<bool>();
    }
    return t;
}

LayoutBoss Boss(const json& j) {
    const std::string path = "boss";
    if (!j.is_object()) throw FieldError{path, "expected an object"};
    LayoutBoss b;
    b.left = Point(Required(j, "left", path), Join(path, "left")).xy();
    b.right = Point(Required(j, "right", path), Join(path, "right")).xy();
    // Equal x values are allowed, which gives a boss that has no sideways span.
    if (b.left.x > b.right.x) throw FieldError{Join(path, "left"), "lies right of boss.right"};
    // Without a start, the midpoint of both ends is used: left (-4, 6) and right (2, 8) give (-1,
    // 7).
    b.start = j.contains("start") ? Point(j["start"], Join(path, "start")).xy()
                                  : Vec2{(b.left.x + b.right.x) / 2, (b.left.y + b.right.y) / 2};
    b.muzzle = Point(Required(j, "muzzle", path), Join(path, "muzzle")).xy();
    b.hp = Integer(Required(j, "hp", path), Join(path, "hp"));
    // A boss that cannot lose its last hit point never dies, and its endless chain can never be won.
    if (b.hp < 1) throw FieldError{Join(path, "hp"), "must be at least 1"};
    const std::string boxes = Join(path, "destroyColliders");
    // Only these boxes end a bullet: without them every bullet flies on until the level ends.
    if (!j.contains("destroyColliders")) throw FieldError{boxes, "missing (bullets need DestroyColliders)"};
    const json& list = j["destroyColliders"];
    if (!list.is_array() || list.empty()) throw FieldError{boxes, "expected a non-empty list of boxes"};
    for (std::size_t i = 0; i < list.size(); ++i) b.destroyColliders.push_back(Box(list[i], Index(boxes, i)));
    return b;
}

// Takes z into the output when the caller allows it and it is not 0. Leaving out a zero loses
// nothing, because Point reads a missing z as 0.
json PointJson(Vec3 p, bool withZ) {
    // Rounded so the files stay readable and diff well; 1e-4 units is far below a pixel.
    auto r = [](float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; };
    // The rounding is done in double, so the text shows the short value: 1.23456 becomes 12346 /
    // 10000 and is written as 1.2346, without the stray digits of a float widened to double.
    return withZ && p.z != 0 ? json::array({r(p.x), r(p.y), r(p.z)}) : json::array({r(p.x), r(p.y)});
}

json PointsJson(const std::vector<Vec3>& pts) {
    // Started as an explicit array so that an empty list is written as [] and not as null, which
    // Points would refuse.
    json a = json::array();
    for (Vec3 p : pts) a.push_back(PointJson(p, true));
    return a;
}

json Points2Json(const std::vector<Vec2>& pts) {
    json a = json::array();
    for (Vec2 p : pts) a.push_back(PointJson(Vec3{p}, false));
    return a;
}

json BoxJson(const LayoutBox& b) {
    json j{{"center", PointJson(Vec3{b.center}, false)}, {"size", PointJson(Vec3{b.size}, false)}};
    // Written without rounding, unlike the coordinates, and left out when it is 0.
    if (b.angle != 0) j["angle"] = b.angle;
    return j;
}

// These words must stay the same as the ones Parse accepts for "kind", or a saved layout would no
// longer load.
const char* KindName(LayoutZone::Kind k) {
    switch (k) {
        case LayoutZone::Kind::sink:
            return "sink";
        case LayoutZone::Kind::crossing:
            return "crossing";
        default:
            return "hide";
    }
}

// Common start for the bridge, zone, end and boss boxes. The position and rotation are set in
// world space after parenting, so the box lands where the layout says whatever the parent's
// placement is.
engine::GameObject* Trigger(const std::string& name, const LayoutBox& b, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->setPosition(Vec3{b.center});
    go->transform()->setEulerAngles({0, 0, b.angle});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = b.size;
    box->isTrigger = true;
    // Furniture never moves, and two furniture triggers have nothing to say to each other.
    box->isStatic = true;
    return go;
}

// Art stretched over a trigger's box (a bridge deck, a tunnel roof). A child, so scaling the art to the box leaves
// the trigger's size alone.
void AddCover(engine::GameObject* trigger, const char* name, const std::string& sprite, const LayoutBox& box,
              int order) {
    auto* cover = engine::GameObject::Create(name, trigger->transform());
    auto* sr = cover->AddComponent<engine::SpriteRenderer>();
    // When the art is not registered the renderer stays with a null sprite and the scale is left
    // alone, since there is no art size to divide by.
    sr->sprite = engine::Sprites::Has(sprite) ? engine::Sprites::Get(sprite) : nullptr;
    sr->sortingOrder = order;
    if (sr->sprite) {
        Vec2 art = sr->sprite->worldSize();
        // Each axis is stretched on its own: a 6 by 2 box with art of 3 by 2 world units gives a
        // scale of (2, 1).
        cover->transform()->setLocalScale({box.size.x / art.x, box.size.y / art.y, 1});
    }
}

bool InsideBox(const LayoutBox& b, Vec2 p) {
    // The offset from the centre is turned back by the box's angle, so the test can be made along
    // the box's own axes. For a 4 by 2 box at 90 degrees and a point 1.5 above its centre, the
    // turned offset is (1.5, 0) and lies inside; unturned, 1.5 would exceed the half height of 1.
    // A point on the edge counts as inside.
    const float rad = -b.angle * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const float dx = p.x - b.center.x, dy = p.y - b.center.y;
    return std::fabs(dx * c - dy * s) <= b.size.x / 2 && std::fabs(dx * s + dy * c) <= b.size.y / 2;
}

// The longest stretch of any track inside a box, one sample beyond each end so it reaches the box's edges.
std::vector<Vec2> StretchInside(const std::vector<LayoutTrack>& tracks, const LayoutBox& box, float& width) {
    std::vector<Vec2> best;
    for (const LayoutTrack& t : tracks) {
        std::vector<Vec2> run;
        // Runs one step past the last sample. That extra step counts as outside, which closes a
        // run still open at the end of the track; otherwise a tunnel over the track's end would be
        // lost.
        for (std::size_t k = 0; k <= t.SetOfPoints.size(); ++k) {
            const bool in = k < t.SetOfPoints.size() && InsideBox(box, t.SetOfPoints[k].xy());
            if (in) {
                // Adds the sample before the box on entry; the line below the inside branch adds
                // the one after it on exit. With samples 3 to 5 inside, the run holds samples 2 to
                // 6. At either end of a track there is no such neighbour, so none is added.
                if (run.empty() && k > 0) run.push_back(t.SetOfPoints[k - 1].xy());
                run.push_back(t.SetOfPoints[k].xy());
                continue;
            }
            if (!run.empty() && k < t.SetOfPoints.size()) run.push_back(t.SetOfPoints[k].xy());
            // Longest means most samples, not most distance, and on a tie the earlier run stays.
            // The width is written along with the winning run, so the caller keeps its own value
            // when no track enters the box.
            if (run.size() > best.size()) {
                best = run;
                width = t.roadWidth;
            }
            run.clear();
        }
    }
    return best;
}

engine::SpritePtr SpriteOrNull(const std::string& name) {
    return engine::Sprites::Has(name) ? engine::Sprites::Get(name) : nullptr;
}

// A tunnel drawn along the road it covers: a vault over the stretch and an arch at each end, facing out.
bool AddVault(engine::GameObject* zone, const std::vector<LayoutTrack>& tracks, const LayoutBox& box) {
    float roadWidth = 0.9f;
    const std::vector<Vec2> line = StretchInside(tracks, box, roadWidth);
    // Decided before anything is created, so on false the zone has no half-made vault and Build
    // can give it the flat roof. Three points are what one inside sample with both neighbours
    // yields.
    if (line.size() < 3) return false;
    // World-space children of a rotated trigger: undo its placement.
    auto* vault = engine::GameObject::Create("vault", zone->transform());
    vault->transform()->setPosition({0, 0, 0});
    vault->transform()->setEulerAngles({0, 0, 0});
    auto* mesh = vault->AddComponent<engine::MeshRenderer>();
    mesh->sprite = SpriteOrNull(TrackArt::VaultName(0));
    mesh->SetRibbon(line, roadWidth * TrackArt::kVaultWidth, TrackArt::kVaultRepeat);
    mesh->sortingOrder = TrackArt::kTunnelOrder;
    auto* shadow = engine::GameObject::Create("shadow", vault->transform());
    shadow->transform()->setLocalPosition(TrackArt::kShadowOffset * 1.6f);
    shadow->AddComponent<engine::MeshRenderer>()->color = TrackArt::kShadowColor;
    shadow->AddComponent<RoadShadowCreator>();
    engine::SpritePtr mouthArt = SpriteOrNull(TrackArt::MouthName(0));
    // Each pair holds the point next to an end, then the end itself, so the difference taken below
    // points away from the vault at both ends.
    const Vec2 ends[2][2] = {{line[1], line[0]}, {line[line.size() - 2], line.back()}};
    for (int e = 0; e < 2; ++e) {
        // The art's opening faces -x: turn it to face along the road, away from the vault.
        const Vec2 out = ends[e][1] - ends[e][0];
        // For a road running along +x, the first mouth has out = (-1, 0): 180 + 180 is a full
        // turn, and the art keeps its -x opening. The last mouth has out = (1, 0): 0 + 180 turns
        // it round to open towards +x.
        const float deg = std::atan2(out.y, out.x) * 180.0f / 3.14159265f + 180.0f;
        auto* mouth = engine::GameObject::Create(e == 0 ? "mouth in" : "mouth out", vault->transform());
        mouth->transform()->setPosition(Vec3{ends[e][1]});
        mouth->transform()->setEulerAngles({0, 0, deg});
        auto* sr = mouth->AddComponent<engine::SpriteRenderer>();
        sr->sprite = mouthArt;
        sr->sortingOrder = TrackArt::kTunnelOrder + 1;
        if (mouthArt) {
            // One factor for both axes keeps the arch's proportions. It makes the arch 1.08 times
            // as tall across the road as the vault is wide, so it stands out a little on both
            // sides.
            const float s = roadWidth * TrackArt::kVaultWidth * 1.08f / mouthArt->worldSize().y;
            mouth->transform()->setLocalScale({s, s, 1});
        }
    }
    return true;
}

// The ramps up to a deck and down from it, at both ends of the deck along its x (the stretch that goes over),
// turned to rise towards the deck.
void AddRamps(engine::GameObject* bridge, const LayoutBox& deck) {
    engine::SpritePtr art = SpriteOrNull(TrackArt::RampName(0));
    for (float side : {-1.0f, 1.0f}) {
        auto* ramp = engine::GameObject::Create(side < 0 ? "ramp up" : "ramp down", bridge->transform());
        auto* sr = ramp->AddComponent<engine::SpriteRenderer>();
        sr->sprite = art;
        sr->sortingOrder = TrackArt::kBridgeOrder;
        // Without art there is no size to place or scale by, so the ramp stays an empty renderer
        // at the bridge's centre.
        if (!art) continue;
        const Vec2 size = art->worldSize();
        // The ramp is scaled evenly until it is as wide as the deck. With a 4 by 2 deck and 1 by 1
        // art, across is 2 and the centre lies at 2 + 1 = 3, so the ramp spans 2 to 4 and meets
        // the deck's edge. The placement is local, so a rotated bridge carries its ramps along.
        const float across = deck.size.y / size.y;
        // The art rises towards +x; the far ramp is turned round so it rises towards the deck too.
        ramp->transform()->setLocalPosition({side * (deck.size.x / 2 + size.x * across / 2), 0, 0});
        ramp->transform()->setLocalEulerAngles({0, 0, side < 0 ? 0.0f : 180.0f});
        ramp->transform()->setLocalScale({across, across, 1});
    }
}

}  // namespace

// The path has no file extension: endless layout 3 gives layouts/endless/3.
std::string LevelLayout::PathFor(bool endless, int n) {
    return std::string("layouts/") + (endless ? "endless/" : "normal/") + std::to_string(n);
}

std::optional<LevelLayout> LevelLayout::Parse(std::string_view text, const std::string& file, std::string& error,
                                              bool requireSamples) {
    // The last argument turns off exceptions for bad syntax. The library returns a discarded value
    // instead, which is tested before any field is read.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = file + ": not valid JSON";
        return std::nullopt;
    }
    // The first bad field ends the parse, and the partly filled layout is dropped with it. On
    // success error is left as the caller passed it.
    try {
        if (!doc.is_object()) throw FieldError{"(top level)", "expected an object"};
        LevelLayout out;
        if (doc.contains("name")) {
            if (!doc["name"].is_string()) throw FieldError{"name", "expected a string"};
            out.name = doc["name"].get<std::string>();
        }
        const json& tracks = Required(doc, "tracks", "");
        if (!tracks.is_array() || tracks.empty()) throw FieldError{"tracks", "expected a non-empty list"};
        for (std::size_t i = 0; i < tracks.size(); ++i)
            out.tracks.push_back(Track(tracks[i], Index("tracks", i), requireSamples));
        // Bridges and zones name tracks by number, so the tracks must be read before them for
        // TrackIndex to have a count to check against.
        const std::size_t nt = out.tracks.size();

        if (doc.contains("bridges")) {
            const json& bs = doc["bridges"];
            if (!bs.is_array()) throw FieldError{"bridges", "expected a list"};
            for (std::size_t i = 0; i < bs.size(); ++i) {
                std::string p = Index("bridges", i);
                if (!bs[i].is_object()) throw FieldError{p, "expected an object"};
                LayoutBridge b;
                b.overTrack = TrackIndex(bs[i], "overTrack", p, nt);
                b.underTrack = TrackIndex(bs[i], "underTrack", p, nt);
                b.cover = Box(Required(bs[i], "cover", p), Join(p, "cover"));
                b.readyUp = Box(Required(bs[i], "readyUp", p), Join(p, "readyUp"));
                b.readyDown = Box(Required(bs[i], "readyDown", p), Join(p, "readyDown"));
                out.bridges.push_back(b);
            }
        }
        if (doc.contains("zones")) {
            const json& zs = doc["zones"];
            if (!zs.is_array()) throw FieldError{"zones", "expected a list"};
            for (std::size_t i = 0; i < zs.size(); ++i) {
                std::string p = Index("zones", i);
                if (!zs[i].is_object()) throw FieldError{p, "expected an object"};
                LayoutZone z;
                const json& kind = Required(zs[i], "kind", p);
                // A kind that is not a string becomes empty text and so ends in the same error as
                // an unknown word.
                std::string k = kind.is_string() ? kind.get<std::string>() : "";
                if (k == "hide")
                    z.kind = LayoutZone::Kind::hide;
                else if (k == "sink")
                    z.kind = LayoutZone::Kind::sink;
                else if (k == "crossing")
                    z.kind = LayoutZone::Kind::crossing;
                else
                    throw FieldError{Join(p, "kind"), "expected \"hide\", \"sink\" or \"crossing\""};
                z.box = Box(Required(zs[i], "box", p), Join(p, "box"));
                // Track numbers are read for crossings alone; on a hide or sink zone these keys
                // are ignored.
                if (z.kind == LayoutZone::Kind::crossing) {
                    z.underTrack = TrackIndex(zs[i], "underTrack", p, nt);
                    z.aboveTrack = TrackIndex(zs[i], "aboveTrack", p, nt);
                }
                out.zones.push_back(z);
            }
        }
        if (doc.contains("cannon")) {
            const json& c = doc["cannon"];
            if (!c.is_object()) throw FieldError{"cannon", "expected an object"};
            out.cannonSpots = Points2(c, "spots", "cannon");
            out.cannonRail = Points2(c, "rail", "cannon");
        }
        // The cannon object is optional to the code above but its spots are not, so a missing
        // object, a missing list and an empty list all end in this error.
        if (out.cannonSpots.empty()) throw FieldError{"cannon.spots", "needs at least one cannon spot"};
        out.group_buffPoint = Points2(doc, "group_buffPoint", "");
        if (doc.contains("boss")) out.boss = Boss(doc["boss"]);
        return out;
    } catch (const FieldError& e) {
        error = file + ": " + e.field + ": " + e.problem;
    } catch (const json::exception& e) {
        error = file + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<LevelLayout> LevelLayout::Load(const std::string& assetPath) {
    std::optional<std::string> text = engine::Assets::LoadText(assetPath);
    // Nothing is logged here when the text cannot be read; the failures below share the one log
    // line at the end.
    if (!text) return std::nullopt;
    std::string error;
    auto layout = Parse(*text, assetPath, error);
    // What the game plays lies near the field (a chain may roll in from off screen), never at 1e30.
    if (std::string why; layout && !layout->FitsField(why, kPlayReach)) {
        // FitsField gives no file name in its reason, so it is added here to match the messages
        // from Parse.
        error = assetPath + ": " + why;
        layout.reset();
    }
    if (!layout) engine::Log::Error("Level layout " + error);
    return layout;
}

// Empty optional parts are left out, since Parse reads an absent key as empty. The library's
// default object keeps its keys sorted, so the order of the assignments here does not affect the
// text.
std::string LevelLayout::ToJson() const {
    json doc;
    if (!name.empty()) doc["name"] = name;
    json ts = json::array();
    for (const LayoutTrack& t : tracks) {
        json j{{"interval", t.interval}, {"roadWidth", t.roadWidth}, {"endControl", t.endControl}};
        if (!t.EvoPoint.empty()) j["EvoPoint"] = PointsJson(t.EvoPoint);
        // Written even when empty, and Parse refuses fewer than two points, so a track needs its
        // samples before it is saved.
        j["SetOfPoints"] = PointsJson(t.SetOfPoints);
        ts.push_back(j);
    }
    doc["tracks"] = ts;
    if (!bridges.empty()) {
        json bs = json::array();
        for (const LayoutBridge& b : bridges)
            bs.push_back({{"overTrack", b.overTrack},
                          {"underTrack", b.underTrack},
                          {"cover", BoxJson(b.cover)},
                          {"readyUp", BoxJson(b.readyUp)},
                          {"readyDown", BoxJson(b.readyDown)}});
        doc["bridges"] = bs;
    }
    if (!zones.empty()) {
        json zs = json::array();
        for (const LayoutZone& z : zones) {
            json j{{"kind", KindName(z.kind)}, {"box", BoxJson(z.box)}};
            if (z.kind == LayoutZone::Kind::crossing) {
                j["underTrack"] = z.underTrack;
                j["aboveTrack"] = z.aboveTrack;
            }
            zs.push_back(j);
        }
        doc["zones"] = zs;
    }
    // The spots are written without a test because Parse demands them; the rail is optional.
    json cannon{{"spots", Points2Json(cannonSpots)}};
    if (!cannonRail.empty()) cannon["rail"] = Points2Json(cannonRail);
    doc["cannon"] = cannon;
    if (!group_buffPoint.empty()) doc["group_buffPoint"] = Points2Json(group_buffPoint);
    if (boss) {
        json boxes = json::array();
        for (const LayoutBox& b : boss->destroyColliders) boxes.push_back(BoxJson(b));
        doc["boss"] = {{"start", PointJson(Vec3{boss->start}, false)},
                       {"left", PointJson(Vec3{boss->left}, false)},
                       {"right", PointJson(Vec3{boss->right}, false)},
                       {"muzzle", PointJson(Vec3{boss->muzzle}, false)},
                       {"hp", boss->hp},
                       {"destroyColliders", boxes}};
    }
    return doc.dump(1) + "\n";
}

// Tests the track samples, cannon points, buff points and the boss's path against the field scaled
// by reach: 1 is the field itself, more adds a margin, and the border counts as inside. It stops
// at the first point outside and names it in why, which stays untouched on true. Control points
// and boxes are not tested here; Box limits the boxes while parsing.
bool LevelLayout::FitsField(std::string& why, float reach) const {
    const std::string outside = reach == 1 ? " is outside the field" : " is outside the field and its margin";
    auto inside = [reach](Vec2 p) {
        return std::fabs(p.x) <= kFieldHalfWidth * reach && std::fabs(p.y) <= kFieldHalfHeight * reach;
    };
    auto where = [](Vec2 p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
        return std::string(buf);
    };
    for (std::size_t i = 0; i < tracks.size(); ++i)
        for (std::size_t k = 0; k < tracks[i].SetOfPoints.size(); ++k)
            if (Vec2 p = tracks[i].SetOfPoints[k].xy(); !inside(p)) {
                why = Index(Index("tracks", i) + ".SetOfPoints", k) + " at " + where(p) + outside;
                return false;
            }
    // Pointers to the members, so the three lists share one loop without being copied.
    const std::pair<const char*, const std::vector<Vec2>*> lists[] = {
        {"cannon.spots", &cannonSpots}, {"cannon.rail", &cannonRail}, {"group_buffPoint", &group_buffPoint}};
    for (auto [label, list] : lists)
        for (std::size_t k = 0; k < list->size(); ++k)
            if (!inside((*list)[k])) {
                why = Index(label, k) + " at " + where((*list)[k]) + outside;
                return false;
            }
    if (boss)
        for (auto [label, p] : {std::pair{"boss.start", boss->start}, std::pair{"boss.left", boss->left},
                                std::pair{"boss.right", boss->right}})
            if (!inside(p)) {
                why = std::string(label) + " at " + where(p) + outside;
                return false;
            }
    return true;
}

// Makes a level slide centred on x = 0 from the rail. The point furthest from the centre sets the
// reach on both sides, and the first and last points set the height: a rail of (-3, -4) and (2,
// -5) gives (-3, -4.5) to (3, -4.5). Without a rail it returns false and leaves both outputs
// alone.
bool LevelLayout::CannonSlide(Vec2& from, Vec2& to) const {
    if (cannonRail.empty()) return false;
    float reach = 0;
    for (Vec2 p : cannonRail) reach = std::max(reach, std::fabs(p.x));
    const float y = (cannonRail.front().y + cannonRail.back().y) / 2;
    from = {-reach, y};
    to = {reach, y};
    return true;
}

engine::GameObject* LevelLayout::Build(engine::Transform* parent) const {
    // Comes before any object is made, because the code below looks its sprites up by name.
    TrackArt::RegisterArt();
    auto* root = engine::GameObject::Create("Layout", parent);
    // Holds one curve for each track in the same order, so a zone's track number is also its index
    // here.
    std::vector<CurveCreator*> built;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const LayoutTrack& t = tracks[i];
        auto* go = engine::GameObject::Create("CurveCreator", root->transform());
        auto* cc = go->AddComponent<CurveCreator>();
        cc->EvoPoint = t.EvoPoint;
        cc->SetOfPoints = t.SetOfPoints;
        cc->interval = t.interval;
        built.push_back(cc);

        std::vector<Vec2> line;
        line.reserve(t.SetOfPoints.size());
        for (Vec3 p : t.SetOfPoints) line.push_back(p.xy());

        auto* road = engine::GameObject::Create("road", go->transform());
        auto* mesh = road->AddComponent<engine::MeshRenderer>();
        mesh->sprite =
            engine::Sprites::Has(TrackArt::RoadName(0)) ? engine::Sprites::Get(TrackArt::RoadName(0)) : nullptr;
        mesh->SetRibbon(line, t.roadWidth, TrackArt::kRoadRepeat);
        // A track drawn on top at a crossing keeps its road (and the shadow one below it) above the other road.
        bool onTop = false;
        for (const LayoutZone& z : zones)
            onTop = onTop || (z.kind == LayoutZone::Kind::crossing && z.aboveTrack == static_cast<int>(i));
        // The step is 2 and not 1 to leave room for the upper road's shadow between the two roads.
        mesh->sortingOrder = TrackArt::kRoadOrder + (onTop ? 2 : 0);

        // The shadow copies the road's shape a little lower and draws just beneath it.
        auto* shadow = engine::GameObject::Create("shadow", road->transform());
        shadow->transform()->setLocalPosition(TrackArt::kShadowOffset);
        auto* shadowMesh = shadow->AddComponent<engine::MeshRenderer>();
        shadowMesh->color = TrackArt::kShadowColor;
        shadow->AddComponent<RoadShadowCreator>();

        // Named as the level start and the scarab flight find them.
        const std::string holeName = i == 0 ? "Finish Base" : "Finish Base (" + std::to_string(i) + ")";
        auto* hole = engine::GameObject::Create(holeName, go->transform());
        // Needs at least one sample, as back() on an empty list is undefined; a layout parsed
        // without requireSamples may have none.
        hole->transform()->setPosition(t.SetOfPoints.back());
        auto* holeSprite = hole->AddComponent<engine::SpriteRenderer>();
        holeSprite->sprite =
            engine::Sprites::Has(TrackArt::HoleName(0)) ? engine::Sprites::Get(TrackArt::HoleName(0)) : nullptr;
        holeSprite->sortingOrder = TrackArt::kHoleOrder;
        if (t.endControl) {
            auto* end = Trigger("EndControl", {{0, 0}, {0.5f, 0.5f}, 0}, hole->transform());
            end->AddComponent<EndControl>();  // it takes its place below the hole on creation
        }
    }
    for (const LayoutBridge& b : bridges) {
        auto* go = Trigger("BridgeControl", b.cover, root->transform());
        AddCover(go, "deck", TrackArt::BridgeName(0), b.cover, TrackArt::kBridgeOrder);
        AddRamps(go, b.cover);
        go->AddComponent<BridgeControl>();
        // The two ready boxes hang from the root and not from the bridge, since each has a place
        // and angle of its own in the layout.
        Trigger("BallReadyUpBridge", b.readyUp, root->transform())->AddComponent<BallReadyUpBridge>();
        Trigger("BallReadyDownBridge", b.readyDown, root->transform())->AddComponent<BallReadyDownBridge>();
    }
    for (const LayoutZone& z : zones) {
        const char* zoneName = z.kind == LayoutZone::Kind::sink       ? "HideCollision sink"
                               : z.kind == LayoutZone::Kind::crossing ? "HideCollision crossing"
                                                                      : "HideCollision";
        engine::GameObject* zoneObject = Trigger(zoneName, z.box, root->transform());
        auto* zone = zoneObject->AddComponent<HideCollision>();
        // The three kinds share one component. A sink differs by this flag, a crossing by the two
        // lines set below, and a plain hide zone has neither.
        zone->DestroyThen_In = z.kind == LayoutZone::Kind::sink;
        // A tunnel follows the road it covers; a box no road runs through keeps the plain roof.
        if (z.kind == LayoutZone::Kind::hide && !AddVault(zoneObject, tracks, z.box))
            AddCover(zoneObject, "roof", TrackArt::TunnelName(0), z.box, TrackArt::kTunnelOrder);
        if (z.kind == LayoutZone::Kind::crossing) {
            // Turns a track number into its curve, or null when there is none. Parse has already
            // refused such numbers, but a layout filled in by code can still bring them.
            auto at = [&built](int i) {
                return i >= 0 && i < static_cast<int>(built.size()) ? built[static_cast<std::size_t>(i)] : nullptr;
            };
            zone->UnderLine = at(z.underTrack);
            zone->AboveLine = at(z.aboveTrack);
            if (!zone->isCrossing())
                engine::Log::Error("Level layout: crossing names tracks " + std::to_string(z.underTrack) + " and " +
                                   std::to_string(z.aboveTrack) + " but the layout has " +
                                   std::to_string(built.size()) + "; it hides marbles instead");
        }
    }
    for (std::size_t i = 0; i < cannonSpots.size(); ++i) {
        // A spot is a bare object that carries a position, named by its index in the list.
        auto* spot = engine::GameObject::Create("cannon spot " + std::to_string(i), root->transform());
        spot->transform()->setPosition(Vec3{cannonSpots[i]});
    }
    if (boss) {
        // Fetched once before the loop, as the call also sets up the collision rules that these
        // boxes need. A layout without a boss leaves those rules untouched.
        const int layer = BossLayer();
        for (const LayoutBox& b : boss->destroyColliders)
            Trigger(kDestroyCollidersName, b, root->transform())->layer = layer;
    }
    // Created even when the list is empty, so the group object exists in each built layout.
    auto* buffs = engine::GameObject::Create("group_buffPoint", root->transform());
    for (std::size_t i = 0; i < group_buffPoint.size(); ++i) {
        auto* p = engine::GameObject::Create("buffPoint " + std::to_string(i), buffs->transform());
        p->transform()->setPosition(Vec3{group_buffPoint[i]});
    }
    return root;
}

// Returns the boss layer and sets which layers it meets: itself and the thrown balls. These are
// settings of the physics engine and not of one layout, and repeating the call gives the same
// result.
int LevelLayout::BossLayer() {
    const int boss = engine::LayerMask::NameToLayer("Boss");
    for (int other = 0; other < engine::Physics2D::kLayerCount; ++other)
        engine::Physics2D::IgnoreLayerCollision(boss, other);
    // Must follow the loop, which switches off the boss layer against itself and the thrown balls
    // along with the rest. Run earlier, these two exceptions would be undone.
    engine::Physics2D::IgnoreLayerCollision(boss, boss, false);
    engine::Physics2D::IgnoreLayerCollision(boss, MarbleLayers::ThrowBall(), false);
    return boss;
}
