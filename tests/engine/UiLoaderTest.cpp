// Interface screens from JSON: a fixture screen with every widget kind, bindings by name that fail loudly, and bad
// files that build nothing and say where the problem is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineTestUtil.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiLoader.h"

using namespace engine;
using enginetest::kFrame60;

namespace {

// Shared setup for the loader tests: an engine that can draw and take pointer input, the fixture
// folder as asset root, and a record of logged warnings and errors that tests count and search.
class UiLoaderTest : public enginetest::EngineTest {
protected:
    // The base SetUp runs first because the lines after it use the engine it provides. The panel
    // sprite is made in memory, 32 by 32 opaque white pixels, so the fixture screen can name it
    // without an image file. Plain log messages are filtered out, so a test that expects exactly
    // one entry also fails on an unexpected warning.
    void SetUp() override {
        EngineTest::SetUp();
        eng->AddSystem(std::make_unique<RenderSystem>());
        EventSystem::Install();
        Assets::SetRoot(MC_FIXTURES_DIR);
        Bitmap bmp;
        bmp.width = bmp.height = 32;
        bmp.rgba.assign(32 * 32, 0xffffffffu);
        Sprites::FromBitmap("panel", bmp);
        Log::messageReceived().Add([this](const std::string& m, const std::string&, LogType t) {
            if (t != LogType::Log) logged.push_back(m);
        });
    }
    std::vector<std::string> logged;
};

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST_F(UiLoaderTest, FixtureScreenBuildsEveryWidgetKind) {
    UiTree tree = UiLoader::Load("ui/screen.json");
    ASSERT_TRUE(tree.ok()) << tree.error();
    GameObject* root = tree.root();
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 0.5f);
    EXPECT_TRUE(root->GetComponent<GraphicRaycaster>());
    EXPECT_TRUE(canvas->isActiveAndEnabled());  // woken: no build scope was open

    auto* panel = tree.Require<Image>("Panel");
    EXPECT_EQ(panel->type, Image::Type::Sliced);
    EXPECT_NEAR(panel->color.a, 0.8f, 1e-6f);
    // The panel's rectangle is centred on (640, 360): 340 + 600 / 2 and 160 + 400 / 2. The title
    // and Play button positions further on are worked out from these edges.
    EXPECT_EQ(panel->rectTransform()->worldRect(), (Rect{340, 160, 600, 400}));
    auto* anim = tree.Require<Animation>("Panel");
    EXPECT_TRUE(anim->GetClip("UI Show"));
    EXPECT_TRUE(panel->GetComponent<CanvasGroup>());

    auto* title = tree.Require<Text>("Title");
    EXPECT_EQ(title->key(), "lobby_title");
    EXPECT_EQ(title->text, "lobby_title");
    EXPECT_TRUE(title->bold && title->outline && title->bestFit);
    EXPECT_EQ(title->minSize, 16);
    EXPECT_EQ(title->alignment, Text::Alignment::UpperCenter);
    // Stretched across the top of the panel, 20 in from each side, 10 down.
    EXPECT_EQ(title->rectTransform()->worldRect(), (Rect{360, 170, 560, 60}));
    // A lookup path may be just the tail of the full one, here a parent and its child, which tells
    // this label apart from one under another widget.
    EXPECT_EQ(tree.Require<Text>("Play/Label")->text, "Play");

    auto* music = tree.Require<Toggle>("Music");
    EXPECT_TRUE(music->isOn());
    // References between widgets are names in the JSON and pointers once loaded, so this compares
    // the resolved pointer with the component found by path.
    EXPECT_EQ(music->graphic.get(), tree.Find<Image>("Music/Check"));
    EXPECT_TRUE(music->graphic->enabled());
    ASSERT_TRUE(music->group());
    EXPECT_TRUE(music->group()->allowSwitchOff);

    auto* volume = tree.Require<Slider>("Volume");
    EXPECT_FLOAT_EQ(volume->value(), 4);
    EXPECT_EQ(volume->fillRect.get(), tree.Find<RectTransform>("Volume/Fill Area/Fill"));
    // The fill follows the value through its anchor, a fraction of the parent's width: a value of
    // 4 puts the right edge at 0.4 of the fill area.
    EXPECT_FLOAT_EQ(volume->fillRect->anchorMax.x, 0.4f);

    auto* list = tree.Require<ScrollRect>("List");
    EXPECT_EQ(list->content.get(), tree.Find<RectTransform>("Content"));
    EXPECT_EQ(list->viewport.get(), tree.Find<RectTransform>("List/Viewport"));
    EXPECT_FALSE(list->horizontal);

    // Lookup by name has to reach inactive widgets too, otherwise a screen could not bind
    // something it shows later.
    GameObject* hidden = tree.RequireObject("Hidden");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FLOAT_EQ(hidden->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(hidden->transform()->localEulerAngles().z, 15);

    // The unknown sprite: a warning naming file and widget, and a visible placeholder.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(Contains(logged[0], "no_such_sprite") && Contains(logged[0], "ui/screen.json") &&
                Contains(logged[0], "Lobby/Panel/Badge"))
        << logged[0];
    // The draw list is filled by running a frame, so one must pass before looking for the
    // placeholder. The placeholder carries the missing sprite's name behind a "missing:" prefix,
    // and the object's name ties it to the Badge widget.
    eng->Frame(kFrame60);
    bool placeholder = false;
    for (const auto& item : RenderSystem::instance()->lastDrawList().items)
        placeholder = placeholder || (item.spriteName == "missing:no_such_sprite" && item.object->name == "Badge");
    EXPECT_TRUE(placeholder);
}

// A file's parse is kept for the run: loading it again builds a new tree of its own, and a file whose text has
// changed is parsed again (a bad one says so and keeps nothing).
TEST_F(UiLoaderTest, AKeptParseBuildsNewTreesAndFollowsTheFilesText) {
    // The process id in the folder name keeps test processes running at the same time from
    // overwriting each other's file.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ui-loader-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "ui");
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before the next Load reads it.
    auto write = [&](const std::string& text) { std::ofstream(dir / "ui" / "kept.json") << text; };
    auto rootName = [](const UiTree& t) { return t.root() ? t.root()->name : std::string("(none)"); };
    Assets::SetRoot(dir);
    write(R"({"name": "First", "canvas": {}})");
    UiTree a = UiLoader::Load("ui/kept.json"), b = UiLoader::Load("ui/kept.json");
    EXPECT_EQ(rootName(a), "First");
    EXPECT_EQ(rootName(b), "First");
    // Equal names with different roots show that the parse may be shared but the objects are not:
    // changing one screen must leave the other alone.
    EXPECT_NE(a.root(), b.root());
    write(R"({"name": "Second", "canvas": {}})");
    EXPECT_EQ(rootName(UiLoader::Load("ui/kept.json")), "Second");
    // Text cut off after the colon. The load must give no root, rather than fall back on the tree
    // parsed from the earlier text.
    write(R"({"name": )");
    EXPECT_FALSE(UiLoader::Load("ui/kept.json").root());
    ASSERT_FALSE(logged.empty());
    EXPECT_TRUE(Contains(logged.back(), "ui/kept.json: bad JSON")) << logged.back();
    // The same text as before the bad one, to show that a failed parse does not stick to the path
    // once the file is good again.
    write(R"({"name": "Second", "canvas": {}})");
    EXPECT_EQ(rootName(UiLoader::Load("ui/kept.json")), "Second");
    Assets::SetRoot(MC_FIXTURES_DIR);
    std::filesystem::remove_all(dir);
}

TEST_F(UiLoaderTest, BoundButtonReceivesClicks) {
    UiTree tree = UiLoader::Load("ui/screen.json");
    int clicks = 0;
    tree.Require<Button>("Play")->onClick += [&] { ++clicks; };
    // Play: 200x60 at the bottom of the panel, 20 up: window y 480..540 around x 640.
    Input::Push({InputEvent::Type::PointerDown, {640, 520}, 0, Key::Unknown});
    // Press and release go through separate frames at the same point. That point is inside the
    // button: the panel ends at y 560, so the button spans 540 - 60 = 480 to 540, and 520 lies
    // between.
    eng->Frame(kFrame60);
    Input::Push({InputEvent::Type::PointerUp, {640, 520}, 0, Key::Unknown});
    eng->Frame(kFrame60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiLoaderTest, RequiredBindingsNameTheFileAndWidget) {
    UiTree tree = UiLoader::Load("ui/screen.json");
    try {
        // Require must throw here; if it returns, FAIL ends the test. The two messages differ on
        // purpose: a widget that is not found is quoted as the caller wrote it, while one lacking
        // the component is quoted by its full path from the root, so "Title" becomes
        // "Lobby/Panel/Title".
        tree.Require<Button>("Panel/Start");
        FAIL() << "no error";
    } catch (const UiBindingError& e) {
        EXPECT_STREQ(e.what(), "ui/screen.json: widget 'Panel/Start' not found");
    }
    try {
        tree.Require<Button>("Title");
        FAIL() << "no error";
    } catch (const UiBindingError& e) {
        EXPECT_STREQ(e.what(), "ui/screen.json: widget 'Lobby/Panel/Title' has no Button");
    }
    // Find is the quiet counterpart of Require: a missing component gives null instead of an
    // exception. The next check uses a path that is a plain text suffix of "Lobby/Panel/Title" but
    // starts in the middle of a name.
    EXPECT_EQ(tree.Find<Button>("Title"), nullptr);
    EXPECT_EQ(tree.FindObject("anel/Title"), nullptr);  // tails match whole names only

    UiTree missing = UiLoader::Load("ui/none.json");
    EXPECT_FALSE(missing.ok());
    // A tree whose load failed can still be asked for widgets, and answers with the same exception
    // type as a missing binding.
    EXPECT_THROW(missing.RequireObject("Play"), UiBindingError);
}

TEST_F(UiLoaderTest, CallerBuildScopeHoldsTheTreeUntilWoken) {
    GameObject* root = nullptr;
    {
        // The scope must be open before Load, which otherwise wakes the tree itself. The root
        // pointer is copied out because the UiTree ends with this block, while the objects it
        // built live on and are woken by hand afterwards.
        Engine::BuildScope scope;
        UiTree tree = UiLoader::Load("ui/screen.json");
        ASSERT_TRUE(tree.ok());
        root = tree.root();
        EXPECT_FALSE(root->GetComponent<Canvas>()->isActiveAndEnabled());
    }
    eng->Wake(root);
    EXPECT_TRUE(root->GetComponent<Canvas>()->isActiveAndEnabled());
}

// A chain of widgets each the only child of the one before.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    // Closes the innermost widget, whose children list stays empty; the loop then closes the other
    // depth - 1. Depth 2 gives two openings and two closings. The depth must be at least 1, or
    // this closing has nothing to match.
    text += "]}";
    for (int i = 1; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(UiLoaderTest, NestingIsBoundedWithOneMessage) {
    EXPECT_TRUE(UiLoader::LoadFromString(Nested(64), "ui/deep.json").ok());
    // 65 is the first depth past the limit, and 5000 shows that far deeper input is refused the
    // same way, with one message rather than one for each level. The log is cleared on each pass
    // so that the count belongs to this load alone.
    for (int depth : {65, 5000}) {
        logged.clear();
        UiTree tree = UiLoader::LoadFromString(Nested(depth), "ui/deep.json");
        EXPECT_FALSE(tree.ok()) << depth;
        EXPECT_TRUE(Contains(tree.error(), "ui/deep.json")) << tree.error();
        EXPECT_TRUE(Contains(tree.error(), "nest deeper than 64 levels")) << tree.error();
        EXPECT_EQ(logged.size(), 1u) << depth;
    }
}

// One faulty screen and a fragment its error must contain. The name becomes the last part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* json;
    const char* message;  // part of the error
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class UiLoaderErrorTest : public UiLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(UiLoaderErrorTest, BadFileBuildsNothingAndSaysWhere) {
    UiTree tree = UiLoader::LoadFromString(GetParam().json, "ui/bad.json");
    EXPECT_FALSE(tree.ok());
    EXPECT_TRUE(Contains(tree.error(), "ui/bad.json")) << tree.error();
    EXPECT_TRUE(Contains(tree.error(), GetParam().message)) << tree.error();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), tree.error());
    // Destruction is deferred, so anything built before the error was met is flushed out before
    // the search. Every case names its top widget Root, which is what makes the search by that
    // name meaningful.
    eng->FlushDestroyed();
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
}

// Several numbers sit just past a conversion. 4294967297 is 2^32 + 1 and would wrap to a valid
// size of 1 if cut to 32 bits, so it must be refused before narrowing. 1e39 and 1e300 are finite
// as doubles but exceed the largest float, about 3.4e38. 1e30 does fit a float and is refused for
// lying too far out instead, with a different message.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiLoaderErrorTest,
    ::testing::Values(
        BadCase{"Syntax", R"({"name": "Root", )", "bad JSON: parse error at line 1"},
        BadCase{"UnknownField", R"({"name": "Root", "canvas": {}, "children": [{"name": "B", "imgae": {}}]})",
                "widget 'Root/B': widget: unknown field 'imgae'"},
        BadCase{"UnknownComponentField", R"({"name": "Root", "canvas": {}, "image": {"fill": 0.5}})",
                "widget 'Root': image: unknown field 'fill'"},
        BadCase{"WrongType", R"({"name": "Root", "canvas": {}, "children": [{"name": "B", "rect": {"size": "big"}}]})",
                "widget 'Root/B': rect: 'size' must be [x, y]"},
        BadCase{"BadEnum", R"({"name": "Root", "text": {"align": "middle"}})", "'align' must be one of"},
        BadCase{"BadColour", R"({"name": "Root", "image": {"color": "#12345"}})", "'color' must be"},
        BadCase{"MissingName", R"({"name": "Root", "children": [{"rect": {}}]})",
                "widget 'Root/?': every widget needs"},
        BadCase{"DuplicateSiblings", R"({"name": "Root", "children": [{"name": "A"}, {"name": "A"}]})",
                "widget 'Root/A': two children"},
        BadCase{"MissingReference", R"({"name": "Root", "scroll": {"content": "Nope"}})",
                "widget 'Root': content: no widget 'Nope'"},
        BadCase{"ReferenceWithoutGraphic",
                R"({"name": "Root", "button": {"target": "Box"}, "children": [{"name": "Box"}]})",
                "target 'Box' has no image or text"},
        BadCase{"BadClip", R"({"name": "Root", "clips": {"UI Show": {"scale": "big"}}})", "widget 'Root': clips: "},
        BadCase{"FontSizeZero", R"({"name": "Root", "text": {"size": 0}})", "'size' is 0; it must be 1..400"},
        BadCase{"FontSizeHuge", R"({"name": "Root", "text": {"size": 100000}})", "'size' is 100000"},
        BadCase{"FontSizePastInt", R"({"name": "Root", "text": {"size": 4294967297}})", "'size' must be a whole"},
        BadCase{"BestFitHuge", R"({"name": "Root", "text": {"bestFit": {"max": 5000}}})", "'max' is 5000"},
        BadCase{"OutlineHuge", R"({"name": "Root", "text": {"outline": {"width": 1000}}})",
                "text.outline: 'width' is 1000; it must be 0..32"},
        BadCase{"OutlineNegative", R"({"name": "Root", "text": {"outline": {"width": -1}}})", "'width' is -1"},
        BadCase{"NegativeSize", R"({"name": "Root", "rect": {"size": [-5, 10]}})", "'size' must not be negative"},
        BadCase{"InfinitePosition", R"({"name": "Root", "rect": {"pos": [1e39, 0]}})",
                "'pos' must be [x, y] of finite numbers"},
        BadCase{"FarPosition", R"({"name": "Root", "rect": {"pos": [1e30, 0]}})", "'pos' and 'size' must lie"},
        BadCase{"InfiniteScale", R"({"name": "Root", "scale": 1e300})", "'scale' must be a finite number"},
        BadCase{"InfiniteInset", R"({"name": "Root", "rect": {"anchor": "stretch", "insets": [0, 0, 1e39, 0]}})",
                "'insets' must be"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
