/*
 * Builds live widgets from a JSON description. Load reads the file's text and reuses the kept
 * parse while that text is unchanged; LoadFromString parses on each call; both end in BuildTree.
 * There a Builder walks the JSON recursively, creating an object and its components per widget,
 * and queues whatever refers to other widgets until the whole tree exists. A broken rule throws a
 * LoadError from any depth; BuildTree catches it, destroys the partial tree and returns a UiTree
 * that carries the message instead.
 */
#include "engine/ui/UiLoader.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFile.h"

namespace engine {

namespace {

// Bounds that no sound interface file comes near; past them a file is damaged, and a deep tree would exhaust the
// stack of the recursive builder.
constexpr int kMaxDepth = 64;
// Bounds the text size as well as both best-fit sizes.
constexpr int kMaxFontSize = 400;
constexpr int kMaxOutlinePx = 32;
constexpr float kMaxExtent = 100000;  // canvas units, for positions, sizes and insets

using json = nlohmann::json;

// Thrown by Builder::Fail and caught in BuildTree. It does not derive from std::exception, so a
// handler for that type would let it pass.
struct LoadError {
    std::string message;
};

class Builder;

// One JSON object read field by field; Done() rejects whatever was not read, so a misspelt field is an error
// rather than a silently ignored setting. Fields starting with "_" are comments.
class Fields {
public:
    Fields(Builder& b, std::string path, std::string what, const json& obj);
    // Marks the key as read even when it is absent, which is what Done() relies on. A field set to
    // null counts as present, and the typed readers below refuse it.
    const json* Get(const char* key) {
        used_.insert(key);
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    // Does not mark the key as read: a field tested with Has must also go through Get or a typed
    // reader, or Done() reports it as unknown.
    bool Has(const char* key) const { return obj_.contains(key); }
    float Num(const char* key, float def);
    int Int(const char* key, int def);
    int IntIn(const char* key, int def, int lo, int hi);  // an Int that must lie in [lo, hi]
    bool Bool(const char* key, bool def);
    std::string Str(const char* key, const std::string& def);
    std::string RequiredStr(const char* key);
    Vec2 Vector(const char* key, Vec2 def);
    Color Col(const char* key, Color def);
    template <class E>
    E Enum(const char* key, E def, std::initializer_list<std::pair<const char*, E>> values);
    void Done();
    // Being noreturn, it lets the readers use a value straight after the check that guards it.
    [[noreturn]] void Fail(const std::string& msg) const;

private:
    Builder& b_;
    std::string path_, what_;
    // Borrowed, so the JSON must outlive this reader.
    const json& obj_;
    std::set<std::string> used_;
};

// One build of one tree: Node first, then ResolveRefs. Some queued steps capture this, so the
// Builder has to live until they have run.
class Builder {
public:
    Builder(std::string file, UiTree& tree) : file_(std::move(file)), tree_(tree) {}

    // Put together with the prefix from Fields::Fail, a message reads: ui/Market.json: widget
    // 'Market/Buy': rect: must be an object.
    [[noreturn]] void Fail(const std::string& path, const std::string& msg) const {
        throw LoadError{file_ + ": widget '" + (path.empty() ? std::string("(root)") : path) + "': " + msg};
    }
    GameObject* Node(const json& j, Transform* parent, const std::string& parentPath, int depth = 1);
    void ResolveRefs();

private:
    // A step put off until all widgets exist. An empty target stands for the owner itself, which
    // is how a value such as isOn or a slider's value is queued.
    struct Ref {
        GameObject* owner;
        std::string ownerPath, field, target;
        std::function<void(GameObject* target)> bind;
    };
    // Steps run in the order they are queued, across the whole tree; toggles and sliders depend on
    // that to set their value after their references.
    void Later(GameObject* owner, const std::string& path, const char* field, std::string target,
               std::function<void(GameObject*)> bind) {
        refs_.push_back({owner, path, field, std::move(target), std::move(bind)});
    }
    void ReadRect(const json& j, RectTransform* rt, const std::string& path);
    void ReadCanvas(const json& j, GameObject* go, const std::string& path);
    void ReadImage(const json& j, GameObject* go, const std::string& path);
    void ReadText(const json& j, GameObject* go, const std::string& path);
    void ReadSelectable(Fields& f, Selectable* s, GameObject* go, const std::string& path);
    void ReadButton(const json& j, GameObject* go, const std::string& path);
    void ReadToggle(const json& j, GameObject* go, const std::string& path);
    void ReadSlider(const json& j, GameObject* go, const std::string& path);
    void ReadScroll(const json& j, GameObject* go, const std::string& path);
    void ReadClips(const json& j, GameObject* go, const std::string& path);

    std::string file_;
    // Owned by BuildTree, which finds the partial root here when a build fails.
    UiTree& tree_;
    std::vector<Ref> refs_;
};

// ---- fields ----

Fields::Fields(Builder& b, std::string path, std::string what, const json& obj)
    : b_(b), path_(std::move(path)), what_(std::move(what)), obj_(obj) {
    if (!obj.is_object()) Fail("must be an object");
}

void Fields::Fail(const std::string& msg) const { b_.Fail(path_, what_ + ": " + msg); }

// A number that stays finite as a float, or nothing.
std::optional<float> FiniteFloat(const json& v) {
    if (!v.is_number()) return std::nullopt;
    auto f = static_cast<float>(v.get<double>());
    // 1e39 is a finite double but lies beyond the largest float, about 3.4e38, so it is refused
    // here.
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

float Fields::Num(const char* key, float def) {
    const json* v = Get(key);
    if (!v) return def;
    std::optional<float> f = FiniteFloat(*v);
    if (!f) Fail("'" + std::string(key) + "' must be a finite number");
    return *f;
}

int Fields::Int(const char* key, int def) {
    const json* v = Get(key);
    if (!v) return def;
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each kind is compared in its own type before narrowing. 3000000000 is refused rather than
    // wrapped, and 3.0 is refused because it is stored as a floating-point number.
    bool fits = v->is_number_unsigned()  ? v->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                : v->is_number_integer() ? v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                               v->get<std::int64_t>() <= std::numeric_limits<int>::max()
                                         : false;
    if (!fits) Fail("'" + std::string(key) + "' must be a whole number");
    return v->get<int>();
}

// The default is checked too, so a default taken from a component must lie in the range as well.
int Fields::IntIn(const char* key, int def, int lo, int hi) {
    int n = Int(key, def);
    if (n < lo || n > hi)
        Fail("'" + std::string(key) + "' is " + std::to_string(n) + "; it must be " + std::to_string(lo) + ".." +
             std::to_string(hi));
    return n;
}

bool Fields::Bool(const char* key, bool def) {
    const json* v = Get(key);
    if (!v) return def;
    if (!v->is_boolean()) Fail("'" + std::string(key) + "' must be true or false");
    return v->get<bool>();
}

std::string Fields::Str(const char* key, const std::string& def) {
    const json* v = Get(key);
    if (!v) return def;
    if (!v->is_string()) Fail("'" + std::string(key) + "' must be a string");
    return v->get<std::string>();
}

std::string Fields::RequiredStr(const char* key) {
    // Presence is tested first, so the empty default handed to Str below is not what a missing
    // field yields.
    if (!Has(key)) Fail("'" + std::string(key) + "' is required");
    return Str(key, {});
}

Vec2 Fields::Vector(const char* key, Vec2 def) {
    const json* v = Get(key);
    if (!v) return def;
    std::optional<float> x, y;
    // Any other shape leaves x and y empty, so the one check below covers both a wrong shape and a
    // bad number.
    if (v->is_array() && v->size() == 2) x = FiniteFloat((*v)[0]), y = FiniteFloat((*v)[1]);
    if (!x || !y) Fail("'" + std::string(key) + "' must be [x, y] of finite numbers");
    return {*x, *y};
}

// The digit's value, with F and f both 15, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color Fields::Col(const char* key, Color def) {
    const json* v = Get(key);
    if (!v) return def;
    std::string bad = "'" + std::string(key) + "' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1";
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        // '#' plus three or four pairs of digits.
        if (s.size() != 7 && s.size() != 9) Fail(bad);
        if (s[0] != '#') Fail(bad);
        // Alpha stays at 255 when the string has no fourth pair.
        int c[4] = {0, 0, 0, 255};
        // Each round reads the pair after position i. For "#FF8000", i = 0 gives 255, i = 2 gives
        // 128 and i = 4 gives 0; i = 6 stops the loop because 7 is not below the length.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) Fail(bad);
            c[i / 2] = hi * 16 + lo;
        }
        return Color::rgba8(c[0], c[1], c[2], c[3]);
    }
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        // Three components leave alpha at 1.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v->size(); ++i) {
            std::optional<float> f = FiniteFloat((*v)[i]);
            if (!f) Fail(bad);
            c[i] = *f;
        }
        return {c[0], c[1], c[2], c[3]};
    }
    Fail(bad);
}

// Collects the accepted words while it searches, so the error can list them. A value that is not a
// string matches none and ends in that same error. Several words may map to one value, as "center"
// and "middle-center" do for text.
template <class E>
E Fields::Enum(const char* key, E def, std::initializer_list<std::pair<const char*, E>> values) {
    const json* v = Get(key);
    if (!v) return def;
    std::string names;
    for (const auto& [n, e] : values) {
        if (v->is_string() && v->get<std::string>() == n) return e;
        names += (names.empty() ? "" : ", ") + std::string(n);
    }
    Fail("'" + std::string(key) + "' must be one of: " + names);
}

// Must follow the last read of the object: a field that is valid but not yet asked for would be
// reported as unknown.
void Fields::Done() {
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
        const std::string& k = it.key();
        if (!k.empty() && k[0] != '_' && !used_.count(k)) Fail("unknown field '" + k + "'");
    }
}

// An object, or true for all defaults; false or absent means no component.
const json& ObjectOrTrue(const json& j) {
    // Static because Fields keeps a reference to the object it is given; a local one would be gone
    // by the time its fields are read.
    static const json empty = json::object();
    return j.is_boolean() && j.get<bool>() ? empty : j;
}

// ---- widgets ----

GameObject* Builder::Node(const json& j, Transform* parent, const std::string& parentPath, int depth) {
    // Stands in for the path in errors raised before the name is known, such as "Market/?".
    std::string guess = parentPath.empty() ? "(root)" : parentPath + "/?";
    // The root is level 1, so 64 levels pass and the 65th fails before its object is created.
    if (depth > kMaxDepth) Fail(parentPath, "widgets nest deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!j.is_object()) Fail(guess, "a widget must be an object");
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        Fail(guess, "every widget needs a non-empty \"name\" string");
    std::string name = nameIt->get<std::string>();
    // '/' separates the names in a path, so a name containing one could not be told from two
    // nested widgets.
    if (name.find('/') != std::string::npos) Fail(guess, "widget name '" + name + "' must not contain '/'");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    Fields f(*this, path, "widget", j);
    // The name was checked by hand above; this marks it as read for Done().
    f.Get("name");

    GameObject* go = GameObject::Create(name, parent);
    // An empty parentPath identifies the root, because names cannot be empty; parent cannot tell,
    // as the caller may pass one for the root too. The root is recorded before anything else is
    // read, so BuildTree can destroy it if a later field fails.
    if (parentPath.empty()) tree_.SetRoot(go);
    tree_.AddWidget(path, go);
    auto* rt = go->AddComponent<RectTransform>();
    if (const json* r = f.Get("rect"))
        ReadRect(*r, rt, path);
    else
        rt->Stretch();

    // One number scales both axes, a pair scales each: 2 becomes (2, 2, 1) and [2, 3] becomes (2,
    // 3, 1).
    if (const json* s = f.Get("scale")) {
        if (s->is_number()) {
            float k = f.Num("scale", 1);
            go->transform()->setLocalScale({k, k, 1});
        } else {
            Vec2 k = f.Vector("scale", {1, 1});
            go->transform()->setLocalScale({k.x, k.y, 1});
        }
    }
    if (f.Has("rotation")) go->transform()->setLocalEulerAngles({0, 0, f.Num("rotation", 0)});

    if (const json* c = f.Get("canvas")) ReadCanvas(ObjectOrTrue(*c), go, path);
    // false is treated as absent here, since Fields would reject a boolean as not being an object.
    if (const json* g = f.Get("canvasGroup"); g && !(g->is_boolean() && !g->get<bool>())) {
        Fields gf(*this, path, "canvasGroup", ObjectOrTrue(*g));
        auto* cg = go->AddComponent<CanvasGroup>();
        cg->alpha = gf.Num("alpha", 1);
        cg->interactable = gf.Bool("interactable", true);
        cg->blocksRaycasts = gf.Bool("blocksRaycasts", true);
        cg->ignoreParentGroups = gf.Bool("ignoreParentGroups", false);
        gf.Done();
    }
    // References look a widget's graphic up by the base type Graphic, so a second one on the same
    // widget would make the result ambiguous.
    if (f.Has("image") && f.Has("text")) Fail(path, "a widget draws one graphic: put the text in a child widget");
    if (const json* im = f.Get("image")) ReadImage(ObjectOrTrue(*im), go, path);
    if (const json* tx = f.Get("text")) ReadText(*tx, go, path);
    // The bools add up as integers: a widget with both button and slider gives 2 and is refused.
    int controls = f.Has("button") + f.Has("toggle") + f.Has("slider");
    if (controls > 1) Fail(path, "a widget is at most one of button, toggle and slider");
    if (const json* b = f.Get("button")) ReadButton(ObjectOrTrue(*b), go, path);
    if (const json* t = f.Get("toggle")) ReadToggle(ObjectOrTrue(*t), go, path);
    if (const json* s = f.Get("slider")) ReadSlider(ObjectOrTrue(*s), go, path);
    if (const json* g = f.Get("toggleGroup"); g && !(g->is_boolean() && !g->get<bool>())) {
        Fields gf(*this, path, "toggleGroup", ObjectOrTrue(*g));
        go->AddComponent<ToggleGroup>()->allowSwitchOff = gf.Bool("allowSwitchOff", false);
        gf.Done();
    }
    if (const json* s = f.Get("scroll")) ReadScroll(ObjectOrTrue(*s), go, path);
    if (f.Bool("mask", false)) go->AddComponent<RectMask2D>();
    // Has to come after canvasGroup above. ReadClips adopts a group that is already there; run
    // earlier it would add its own, and the canvasGroup branch would then add another.
    if (const json* c = f.Get("clips")) ReadClips(*c, go, path);

    if (const json* ch = f.Get("children")) {
        if (!ch->is_array()) Fail(path, "'children' must be an array of widgets");
        // Names must differ among siblings only; the same name under another parent gives another
        // path. The test follows the child's build, when its name has been validated, and a clash
        // fails the whole load.
        std::set<std::string> seen;
        for (const json& child : *ch) {
            GameObject* c = Node(child, go->transform(), path, depth + 1);
            if (!seen.insert(c->name).second)
                Fail(path + "/" + c->name, "two children of '" + path + "' share this name; paths must be unique");
        }
    }
    bool active = f.Bool("active", true);
    f.Done();
    // Done last, with the fields accepted and the children built. References to or from an
    // inactive widget are still bound later, in ResolveRefs.
    if (!active) go->SetActive(false);
    return go;
}

// Later fields build on earlier ones: the anchor preset first, then explicit anchors over it, then
// position and size, whose default and sign rule depend on the anchors, and the insets at the end.
void Builder::ReadRect(const json& j, RectTransform* rt, const std::string& path) {
    Fields f(*this, path, "rect", j);
    // Each name gives anchorMin and anchorMax as fractions of the parent, with y up. Equal values
    // on an axis pin the widget to a point; different ones stretch it, so "stretch-top" spans x
    // from 0 to 1 at y = 1.
    static const std::pair<const char*, std::pair<Vec2, Vec2>> kPresets[] = {
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"top", {{0.5f, 1}, {0.5f, 1}}},
        {"bottom", {{0.5f, 0}, {0.5f, 0}}},
        {"left", {{0, 0.5f}, {0, 0.5f}}},
        {"right", {{1, 0.5f}, {1, 0.5f}}},
        {"top-left", {{0, 1}, {0, 1}}},
        {"top-right", {{1, 1}, {1, 1}}},
        {"bottom-left", {{0, 0}, {0, 0}}},
        {"bottom-right", {{1, 0}, {1, 0}}},
        {"stretch", {{0, 0}, {1, 1}}},
        {"stretch-top", {{0, 1}, {1, 1}}},
        {"stretch-middle", {{0, 0.5f}, {1, 0.5f}}},
        {"stretch-bottom", {{0, 0}, {1, 0}}},
        {"stretch-left", {{0, 0}, {0, 1}}},
        {"stretch-center", {{0.5f, 0}, {0.5f, 1}}},
        {"stretch-right", {{1, 0}, {1, 1}}},
    };
    if (const json* a = f.Get("anchor")) {
        // An anchor that is not a string becomes the empty name, which matches no preset and so
        // brings up the list of valid ones.
        std::string name = a->is_string() ? a->get<std::string>() : "";
        bool found = false;
        std::string names;
        for (const auto& [n, mm] : kPresets) {
            names += (names.empty() ? "" : ", ") + std::string(n);
            if (name == n) {
                rt->anchorMin = mm.first;
                rt->anchorMax = mm.second;
                found = true;
            }
        }
        if (!found) f.Fail("'anchor' must be one of: " + names);
    }
    // The current value is the default, so either anchor can be replaced alone: "top" with
    // anchorMin [0, 1] runs from (0, 1) to (0.5, 1), the left half of the top edge.
    rt->anchorMin = f.Vector("anchorMin", rt->anchorMin);
    rt->anchorMax = f.Vector("anchorMax", rt->anchorMax);
    rt->pivot = f.Vector("pivot", rt->pivot);
    rt->anchoredPosition = f.Vector("pos", {});
    // Exact comparison: the smallest difference between the anchors counts as stretched.
    const bool stretchedX = rt->anchorMin.x != rt->anchorMax.x, stretchedY = rt->anchorMin.y != rt->anchorMax.y;
    // One stretched axis makes the default zero on both. A "stretch-top" widget without 'size'
    // thus has height 0 unless its insets change that, while an unstretched one gets 100 by 100.
    rt->sizeDelta = f.Vector("size", stretchedX || stretchedY ? Vec2{} : Vec2{100, 100});
    // Along a stretched axis the size is a difference from the span and may be negative; elsewhere it is the size.
    if ((!stretchedX && rt->sizeDelta.x < 0) || (!stretchedY && rt->sizeDelta.y < 0))
        f.Fail("'size' must not be negative along an axis that does not stretch");
    for (Vec2 v : {rt->anchoredPosition, rt->sizeDelta})
        if (std::fabs(v.x) > kMaxExtent || std::fabs(v.y) > kMaxExtent)
            f.Fail("'pos' and 'size' must lie within +-" + std::to_string(static_cast<int>(kMaxExtent)));
    if (const json* in = f.Get("insets")) {
        if (!in->is_array() || in->size() != 4) f.Fail("'insets' must be [left, bottom, right, top]");
        float v[4];
        for (std::size_t i = 0; i < 4; ++i) {
            std::optional<float> n = FiniteFloat((*in)[i]);
            if (!n || std::fabs(*n) > kMaxExtent)
                f.Fail("'insets' must be [left, bottom, right, top] of finite numbers");
            v[i] = *n;
        }
        // Insets count inward from each side, but the max offset grows right and up, hence the
        // minus signs. [10, 20, 30, 40] gives a min offset of (10, 20) and a max offset of (-30,
        // -40).
        rt->setOffsetMin({v[0], v[1]});
        rt->setOffsetMax({-v[2], -v[3]});
    }
    f.Done();
}

void Builder::ReadCanvas(const json& j, GameObject* go, const std::string& path) {
    Fields f(*this, path, "canvas", j);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = f.Int("sortingOrder", 0);
    // Left out, it keeps the value the Canvas component starts with.
    c->referenceResolution = f.Vector("referenceResolution", c->referenceResolution);
    c->matchWidthOrHeight = f.Num("match", 0);
    c->scaleMode = f.Enum("scaleMode", Canvas::ScaleMode::ScaleWithScreenSize,
                          {{"scale-with-screen-size", Canvas::ScaleMode::ScaleWithScreenSize},
                           {"constant-pixel-size", Canvas::ScaleMode::ConstantPixelSize}});
    c->constantScaleFactor = f.Num("scaleFactor", 1);
    c->overrideSorting = f.Bool("overrideSorting", false);
    // Added unless the file says false.
    if (f.Bool("raycaster", true)) go->AddComponent<GraphicRaycaster>();
    f.Done();
}

void Builder::ReadImage(const json& j, GameObject* go, const std::string& path) {
    Fields f(*this, path, "image", j);
    auto* im = go->AddComponent<Image>();
    std::string sprite = f.Str("sprite", {});
    // The second argument names the file and widget asking for the sprite, such as:
    // ui/Market.json, widget 'Market/Buy'.
    if (!sprite.empty()) im->SetSprite(sprite, file_ + ", widget '" + path + "'");
    im->color = f.Col("color", Color::white());
    im->type =
        f.Enum("type", Image::Type::Simple,
               {{"simple", Image::Type::Simple}, {"sliced", Image::Type::Sliced}, {"filled", Image::Type::Filled}});
    // Read before fillOrigin, whose accepted words depend on it.
    im->fillMethod = f.Enum("fillMethod", Image::FillMethod::Radial360,
                            {{"horizontal", Image::FillMethod::Horizontal},
                             {"vertical", Image::FillMethod::Vertical},
                             {"radial360", Image::FillMethod::Radial360}});
    // The same word has a different number in each method: "top" is 1 for vertical but 2 for
    // radial360, and "left" is 0 for horizontal but 3 for radial360. A word that does not belong
    // to the chosen method is an error. Without the field the image keeps its own origin.
    if (f.Has("fillOrigin")) {
        using M = Image::FillMethod;
        if (im->fillMethod == M::Horizontal)
            im->fillOrigin = f.Enum("fillOrigin", 0, {{"left", 0}, {"right", 1}});
        else if (im->fillMethod == M::Vertical)
            im->fillOrigin = f.Enum("fillOrigin", 0, {{"bottom", 0}, {"top", 1}});
        else
            im->fillOrigin = f.Enum("fillOrigin", 0, {{"bottom", 0}, {"right", 1}, {"top", 2}, {"left", 3}});
    }
    im->fillClockwise = f.Bool("fillClockwise", true);
    im->fillAmount = f.Num("fillAmount", 1);
    im->fillCenter = f.Bool("fillCenter", true);
    im->preserveAspect = f.Bool("preserveAspect", false);
    im->grey = f.Bool("grey", false);
    im->raycastTarget = f.Bool("raycastTarget", true);
    // Runs after the sprite is set and after Node has read the rect, so the size it sets is not
    // overwritten by the file's 'size'.
    if (f.Bool("nativeSize", false)) im->SetNativeSize();
    f.Done();
}

void Builder::ReadText(const json& j, GameObject* go, const std::string& path) {
    auto* t = go->AddComponent<Text>();
    if (j.is_string()) {  // shorthand: "text": "Play"
        t->text = j.get<std::string>();
        // The same default as the object form. Other settings stay as the Text component has them,
        // while the object form writes its own defaults, such as white.
        t->alignment = Text::Alignment::MiddleCenter;
        return;
    }
    Fields f(*this, path, "text", j);
    if (f.Has("text") && f.Has("key")) f.Fail("give either 'text' or 'key', not both");
    t->text = f.Str("text", {});
    std::string key = f.Str("key", {});
    // Skipped without a key, so a literal text set above is left alone.
    if (!key.empty()) t->SetKey(key);
    // Set before bestFit is read, which takes its default limits from it.
    t->fontSize = f.IntIn("size", t->fontSize, 1, kMaxFontSize);
    t->color = f.Col("color", Color::white());
    using A = Text::Alignment;
    t->alignment = f.Enum("align", A::MiddleCenter,
                          {{"upper-left", A::UpperLeft},
                           {"upper-center", A::UpperCenter},
                           {"upper-right", A::UpperRight},
                           {"middle-left", A::MiddleLeft},
                           {"middle-center", A::MiddleCenter},
                           {"center", A::MiddleCenter},
                           {"middle-right", A::MiddleRight},
                           {"lower-left", A::LowerLeft},
                           {"lower-center", A::LowerCenter},
                           {"lower-right", A::LowerRight}});
    t->bold = f.Bool("bold", false);
    t->wrap = f.Bool("wrap", true);
    t->lineSpacing = f.Num("lineSpacing", 1);
    t->raycastTarget = f.Bool("raycastTarget", true);
    if (const json* b = f.Get("bestFit"); b && !(b->is_boolean() && !b->get<bool>())) {
        Fields bf(*this, path, "text.bestFit", ObjectOrTrue(*b));
        t->bestFit = true;
        // The default follows small texts down: size 24 gives 10..24 and size 8 gives 8..8. A
        // fixed 10 would make every best-fit text below size 10 fail the min <= max check.
        t->minSize = bf.IntIn("min", std::min(10, t->fontSize), 1, kMaxFontSize);
        t->maxSize = bf.IntIn("max", t->fontSize, 1, kMaxFontSize);
        t->fitGroup = bf.Str("group", {});
        // IntIn already keeps both at 1 or more, so this catches a reversed range: size 20 with
        // min 30 and no max leaves max at 20 and fails.
        if (t->minSize <= 0 || t->maxSize < t->minSize) bf.Fail("needs 0 < min <= max");
        bf.Done();
    }
    if (const json* o = f.Get("outline"); o && !(o->is_boolean() && !o->get<bool>())) {
        Fields of(*this, path, "text.outline", ObjectOrTrue(*o));
        t->outline = true;
        t->outlineColor = of.Col("color", Color::black());
        t->outlineWidthPx = of.IntIn("width", 2, 0, kMaxOutlinePx);
        of.Done();
    }
    f.Done();
}

// Reads the fields that button, toggle and slider share, from the caller's own Fields. It leaves
// Done() to the caller, which still has fields of its own to read.
void Builder::ReadSelectable(Fields& f, Selectable* s, GameObject* go, const std::string& path) {
    s->interactable = f.Bool("interactable", true);
    s->transition = f.Enum("transition", Selectable::Transition::ColorTint,
                           {{"tint", Selectable::Transition::ColorTint}, {"none", Selectable::Transition::None}});
    if (const json* c = f.Get("colors")) {
        Fields cf(*this, path, "colors", *c);
        // Each default is the control's present colour, so a file lists just the ones it changes.
        s->colors.normalColor = cf.Col("normal", s->colors.normalColor);
        s->colors.pressedColor = cf.Col("pressed", s->colors.pressedColor);
        s->colors.disabledColor = cf.Col("disabled", s->colors.disabledColor);
        s->colors.colorMultiplier = cf.Num("multiplier", 1);
        cf.Done();
    }
    std::string target = f.Str("target", {});
    if (!target.empty()) {
        // The target may be a child or a later sibling that does not exist yet, so the lookup
        // waits for ResolveRefs, and the control is held by handle until then.
        Handle<Selectable> h(s);
        Later(go, path, "target", target, [this, h, path, target](GameObject* t) {
            auto* g = t->GetComponent<Graphic>();
            if (!g) Fail(path, "target '" + target + "' has no image or text");
            h->targetGraphic = g;
        });
    }
}

void Builder::ReadButton(const json& j, GameObject* go, const std::string& path) {
    Fields f(*this, path, "button", j);
    ReadSelectable(f, go->AddComponent<Button>(), go, path);
    f.Done();
}

void Builder::ReadToggle(const json& j, GameObject* go, const std::string& path) {
    Fields f(*this, path, "toggle", j);
    auto* t = go->AddComponent<Toggle>();
    ReadSelectable(f, t, go, path);
    // Read now but applied last. A toggle starts off, so false returns early from SetIsOn and
    // leaves the graphic to Toggle::OnEnable.
    bool on = f.Bool("isOn", false);
    Handle<Toggle> h(t);
    std::string graphic = f.Str("graphic", {});
    if (!graphic.empty())
        Later(go, path, "graphic", graphic, [this, h, path, graphic](GameObject* g) {
            auto* gr = g->GetComponent<Graphic>();
            if (!gr) Fail(path, "toggle graphic '" + graphic + "' has no image or text");
            h->graphic = gr;
        });
    // Because each toggle queues its group and then its isOn, two members of one group both marked
    // isOn end with the later one on: turning it on switches the earlier one off.
    std::string group = f.Str("group", {});
    if (!group.empty())
        Later(go, path, "group", group, [this, h, path, group](GameObject* g) {
            auto* tg = g->GetComponent<ToggleGroup>();
            if (!tg) Fail(path, "toggle group '" + group + "' has no toggleGroup");
            h->SetGroup(tg);
        });
    // Applied after the references so the graphic and group see it.
    Later(go, path, "isOn", {}, [h, on](GameObject*) { h->SetIsOn(on, false); });
    f.Done();
}

void Builder::ReadSlider(const json& j, GameObject* go, const std::string& path) {
    Fields f(*this, path, "slider", j);
    auto* s = go->AddComponent<Slider>();
    ReadSelectable(f, s, go, path);
    s->minValue = f.Num("min", 0);
    s->maxValue = f.Num("max", 1);
    s->wholeNumbers = f.Bool("wholeNumbers", false);
    using D = Slider::Direction;
    s->direction = f.Enum("direction", D::LeftToRight,
                          {{"left-to-right", D::LeftToRight},
                           {"right-to-left", D::RightToLeft},
                           {"bottom-to-top", D::BottomToTop},
                           {"top-to-bottom", D::TopToBottom}});
    // Defaults to the minimum, so 'min' has to be read first: min 5 without a value starts at 5.
    float value = f.Num("value", s->minValue);
    Handle<Slider> h(s);
    for (const char* field : {"fill", "handle"}) {
        std::string name = f.Str(field, {});
        if (name.empty()) continue;
        // Kept as a bool, so the queued step can pick the matching member when it runs.
        bool fill = std::string(field) == "fill";
        Later(go, path, field, name,
              [h, fill](GameObject* t) { (fill ? h->fillRect : h->handleRect) = t->GetComponent<RectTransform>(); });
    }
    // Queued after fill and handle, so both are bound by the time the value is set.
    Later(go, path, "value", {}, [h, value](GameObject*) { h->SetValue(value, false); });
    f.Done();
}

void Builder::ReadScroll(const json& j, GameObject* go, const std::string& path) {
    Fields f(*this, path, "scroll", j);
    auto* s = go->AddComponent<ScrollRect>();
    s->horizontal = f.Bool("horizontal", false);
    s->vertical = f.Bool("vertical", true);
    s->inertia = f.Bool("inertia", true);
    s->decelerationRate = f.Num("decelerationRate", s->decelerationRate);
    s->movementType = f.Enum(
        "movement", ScrollRect::MovementType::Clamped,
        {{"clamped", ScrollRect::MovementType::Clamped}, {"unrestricted", ScrollRect::MovementType::Unrestricted}});
    Handle<ScrollRect> h(s);
    // Node gives each widget a RectTransform, so this lookup needs no error of its own, unlike
    // those for a graphic or a toggle group.
    Later(go, path, "content", f.RequiredStr("content"),
          [h](GameObject* t) { h->content = t->GetComponent<RectTransform>(); });
    std::string viewport = f.Str("viewport", {});
    if (!viewport.empty())
        Later(go, path, "viewport", viewport, [h](GameObject* t) { h->viewport = t->GetComponent<RectTransform>(); });
    f.Done();
}

void Builder::ReadClips(const json& j, GameObject* go, const std::string& path) {
    auto* anim = go->AddComponent<Animation>();
    std::string error;
    if (!anim->AddClipsFromJson(j, error)) Fail(path, "clips: " + error);
    // Clip alpha fades the panel through its canvas group.
    auto* group = go->GetComponent<CanvasGroup>();
    // A group read from the file is reused with its settings; a new one is added only when there
    // is none.
    if (!group) group = go->AddComponent<CanvasGroup>();
    Handle<CanvasGroup> g(group);
    // Held by handle and tested on each call, so the animation can go on playing after the group
    // is gone.
    anim->BindAlpha([g](float a) {
        if (CanvasGroup* cg = g.get()) cg->alpha = a;
    });
}

// Runs once the whole tree exists, in queue order. A bind step can itself fail, for instance when
// its target has no graphic, and that ends the build like any other error.
void Builder::ResolveRefs() {
    for (const Ref& r : refs_) {
        GameObject* target = r.owner;
        if (!r.target.empty()) {
            // Looks below the owner first, then in the whole tree, so a near match wins: for
            // 'Market/Buy' the target 'Label' means its own child if it has one.
            Transform* below = r.owner->transform()->Find(r.target);
            target = below ? below->gameObject() : tree_.FindObject(r.target);
            if (!target) Fail(r.ownerPath, r.field + ": no widget '" + r.target + "' in this file");
        }
        r.bind(target);
    }
}

std::string Clean(const std::string& what) {
    // nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and why.
    auto end = what.find("] ");
    return what.rfind("[json.exception", 0) == 0 && end != std::string::npos ? what.substr(end + 2) : what;
}

}  // namespace

namespace {

// Parsed interface files, kept for the run: a screen opened again or a list item made once a row builds from the
// parse of the first time. Keyed by path; the text read is compared, so a file changed on disk is parsed again.
struct ParsedFile {
    // Compared in full with the text just read to decide whether the parse still holds.
    std::string text;
    std::shared_ptr<const json> parsed;
};

// Created on first use. Nothing locks the table, so two threads must not load files at the same
// time.
std::unordered_map<std::string, ParsedFile>& ParsedFiles() {
    static std::unordered_map<std::string, ParsedFile> files;
    return files;
}

UiTree BuildTree(const json& j, const std::string& file, Transform* parent);

// Reports syntax errors alone, by returning null and filling error. Whether the JSON describes
// valid widgets is found out in BuildTree.
std::shared_ptr<const json> Parse(std::string_view jsonText, const std::string& file, std::string& error) {
    try {
        return std::make_shared<const json>(json::parse(jsonText));
    } catch (const json::exception& e) {
        error = file + ": bad JSON: " + Clean(e.what());
        return nullptr;
    }
}

}  // namespace

UiTree UiLoader::Load(std::string_view path, Transform* parent) {
    // The text is read on every call, as it has to be compared; what the table saves is the
    // parsing.
    std::optional<std::string> text = Assets::LoadText(path);
    if (!text) {
        UiTree t{std::string(path), std::string(path) + ": cannot read the interface file"};
        Log::Error(t.error());
        return t;
    }
    const std::string file(path);
    // Inserts an empty entry for a new path, which the failure branch below has to remove again.
    ParsedFile& kept = ParsedFiles()[file];
    if (!kept.parsed || kept.text != *text) {
        std::string error;
        std::shared_ptr<const json> parsed = Parse(*text, file, error);
        if (!parsed) {
            // This ends the life of the entry kept refers to, so kept must not be used after it.
            // For a file that changed, the earlier parse goes too.
            ParsedFiles().erase(file);
            UiTree t(file, error);
            Log::Error(t.error());
            return t;
        }
        // The text is moved only after Parse has read it. The entry stays even if the build then
        // fails on a bad field, so the next load of the same text skips the parsing and meets the
        // same error.
        kept = {std::move(*text), std::move(parsed)};
    }
    // Held while building: the tree may load another file, which may add to the table.
    const std::shared_ptr<const json> parsed = kept.parsed;
    return BuildTree(*parsed, file, parent);
}

// file serves as the name in messages and in the root's UiFile; nothing is read from it, and the
// parse is not kept.
UiTree UiLoader::LoadFromString(std::string_view jsonText, std::string file, Transform* parent) {
    std::string error;
    const std::shared_ptr<const json> parsed = Parse(jsonText, file, error);
    if (!parsed) {
        UiTree t(file, error);
        Log::Error(t.error());
        return t;
    }
    return BuildTree(*parsed, file, parent);
}

namespace {

// Returns either a finished tree or one that holds just the file name and the error.
UiTree BuildTree(const json& j, const std::string& file, Transform* parent) {
    UiTree tree(file, {});
    GameObject* root = nullptr;
    std::string error;
    {
        // Covers creation, references and the clean-up after a failure, and closes before the root
        // is woken below.
        Engine::BuildScope scope;
        Builder b(file, tree);
        try {
            root = b.Node(j, parent, {});
            b.ResolveRefs();
            // Added once the references are resolved, so it marks finished trees alone.
            root->AddComponent<UiFile>()->file = file;
        } catch (const LoadError& e) {
            error = e.message;
        }
        if (!error.empty()) {
            // There is no root when the first widget failed before its object was created.
            // Otherwise the widgets made so far hang below it and go with it.
            if (GameObject* r = tree.root()) GameObject::Destroy(r);
            root = nullptr;
        }
    }
    if (!error.empty()) {
        Log::Error(error);
        // A fresh tree, because the one above still lists widgets that have just been destroyed.
        return UiTree(file, error);
    }
    // With a parent given, a canvas may sit above it, so nothing is reported. This is a warning,
    // and the tree is still returned.
    if (!parent && !root->GetComponent<Canvas>())
        Log::Warning(file + ": the root widget has no canvas and no parent was given; it will not be drawn");
    // If the engine is still holding after the scope above has closed, the root is not woken here.
    if (!Engine::get().holding()) Engine::get().Wake(root);
    return tree;
}

}  // namespace

}  // namespace engine
