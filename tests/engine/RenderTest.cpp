// The renderer on the headless back end: draw-list order, interpolated poses, camera mapping, culling, batching,
// grey variants, SVG sizing, ribbons, particles and the text cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <unistd.h>

#include "EngineTestUtil.h"
#include "engine/assets/Assets.h"
#include "engine/headless/HeadlessRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

using namespace engine;
using enginetest::kFrame60;

namespace {

// Keeps the pixels of every texture so tests can look at what was uploaded.
class PixelBackend : public HeadlessRenderBackend {
public:
    TextureId CreateTexture(const Bitmap& img) override {
        TextureId id = HeadlessRenderBackend::CreateTexture(img);
        pixels[id] = img;
        return id;
    }
    bool drawsPixels() const override { return true; }
    std::map<TextureId, Bitmap> pixels;
};

Bitmap Solid(int w, int h, std::uint32_t rgba) {
    Bitmap b;
    b.width = w, b.height = h;
    b.rgba.assign(static_cast<std::size_t>(w * h), rgba);
    return b;
}

class RenderTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SortingLayers::ResetForTests();
        VisualRandom::InitState(7);
        eng->AddSystem(std::make_unique<RenderSystem>());
        rs = RenderSystem::instance();
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->transform()->setPosition({0, 0, -10});
        square = Sprites::FromBitmap("square", Solid(100, 100, 0xff0000ffu), 100);  // 1x1 world unit
    }
    HeadlessRenderBackend& headless() { return dynamic_cast<HeadlessRenderBackend&>(rs->backend()); }

    SpriteRenderer* AddSprite(const std::string& name, Vec3 pos, SpritePtr sprite = nullptr) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        return go->AddComponent<SpriteRenderer>(sprite ? sprite : square);
    }
    const DrawItem* Find(const std::string& name) {
        for (auto& it : rs->lastDrawList().items)
            if (it.object && it.object->name == name) return &it;
        return nullptr;
    }
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> out;
        for (auto& it : rs->lastDrawList().items) out.push_back(it.object ? it.object->name : it.spriteName);
        return out;
    }

    RenderSystem* rs = nullptr;
    Camera* camera = nullptr;
    SpritePtr square;
};

TEST_F(RenderTest, DrawOrderIsLayerThenOrderThenFarthestZThenCreation) {
    SortingLayers::Add("Background");
    SortingLayers::Add("Front");
    struct Case {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    const Case cases[] = {
        {"front", "Front", -100, 0}, {"late", "Late", 0, 0},    {"b", "Default", 5, 0},      {"c_far", "Default", 5, 1},
        {"d", "Default", 5, 0},      {"low", "Default", -1, 0}, {"bg", "Background", 50, 5},
    };
    for (const Case& c : cases) {
        auto* r = AddSprite(c.name, {0, 0, c.z});
        r->sortingLayerName = c.layer;
        r->sortingOrder = c.order;
    }
    // An interface item comes after every world item whatever its key.
    rs->AddOverlay([&](DrawList& list, int, int) {
        const Vec2 q[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        DrawItem& it = list.AddQuad(0, q, q, Color::white());
        it.screenSpace = true;
        it.sortingLayer = -5;
        it.spriteName = "overlay";
    });
    eng->Frame(kFrame60);
    // "Late" was unknown to the list, so it was added after "Front".
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"low", "c_far", "b", "d", "bg", "front", "late", "overlay"}));
}

// Moves right one unit per physics step.
struct Mover : Component {
    void FixedUpdate() override { transform()->Translate({1, 0, 0}); }
};

TEST_F(RenderTest, PhysicsMovedSpriteIsDrawnBetweenItsLastTwoStepsAndChildrenFollow) {
    auto* parent = AddSprite("mover", {0, 0, 0});
    parent->gameObject()->AddComponent<Mover>();
    auto* child = AddSprite("child", {0, 0, 0});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->setLocalPosition({0, 1, 0});

    bool sawInBetween = false;
    for (int f = 0; f < 12; ++f) {
        eng->Frame(kFrame60);
        if (eng->physicsStepIndex() == 0) continue;
        float x = parent->transform()->position().x;
        float expected = x - 1 + eng->renderAlpha();
        const DrawItem* p = Find("mover");
        const DrawItem* c = Find("child");
        ASSERT_TRUE(p && c);
        EXPECT_NEAR(p->worldPosition.x, expected, 1e-4f) << "frame " << f;
        EXPECT_NEAR(c->worldPosition.x, expected, 1e-4f);
        EXPECT_NEAR(c->worldPosition.y, 1, 1e-5f);
        Vec3 screen = camera->WorldToScreenPoint(p->worldPosition);
        EXPECT_NEAR(p->screenRect.center().x, screen.x, 1e-2f);
        if (p->worldPosition.x != x) sawInBetween = true;
    }
    EXPECT_TRUE(sawInBetween);

    // A teleported object is drawn where it is, without a streak.
    parent->transform()->setPosition({-3, 0, 0});
    parent->transform()->Teleport();
    eng->Frame(0);
    EXPECT_FLOAT_EQ(Find("mover")->worldPosition.x, -3);
}

TEST_F(RenderTest, CameraMapsWorldToWindowPixelsWithYDownAndBack) {
    struct Case {
        float size;
        Vec2 camPos;
        int w, h;
        Vec3 world;
    };
    const Case cases[] = {
        {6.8f, {0, 0}, 1280, 720, {3.5f, -2.25f, 0}},
        {5.0f, {10, -4}, 1920, 1080, {12, -1, 2}},
        {6.8f, {0, 0}, 720, 1280, {-1, 9, -1}},
    };
    for (const Case& c : cases) {
        headless().SetOutputSize(c.w, c.h);
        camera->orthographicSize = c.size;
        camera->transform()->setPosition({c.camPos, -10});
        Vec3 s = camera->WorldToScreenPoint(c.world);
        Vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_NEAR(back.z, c.world.z, 1e-4f);
        EXPECT_NEAR(s.z, c.world.z + 10, 1e-5f);  // distance in front of the camera
        // The camera's position is the middle of the window; the top edge is orthographicSize above it.
        Vec3 mid = camera->WorldToScreenPoint({c.camPos, 0});
        EXPECT_NEAR(mid.x, c.w / 2.0f, 1e-3f);
        EXPECT_NEAR(mid.y, c.h / 2.0f, 1e-3f);
        EXPECT_NEAR(camera->WorldToScreenPoint({c.camPos.x, c.camPos.y + c.size, 0}).y, 0, 1e-3f);
        EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.w) / c.h);
    }
}

TEST_F(RenderTest, OnlyVisibleActiveEnabledRenderersAreListed) {
    // The view spans x in [-12.09, 12.09], y in [-6.8, 6.8].
    AddSprite("inside", {0, 0, 0});
    AddSprite("straddling", {12.4f, 0, 0});  // half a unit wide: its left edge is on screen
    AddSprite("beyond", {12.7f, 0, 0});
    AddSprite("below", {0, -7.4f, 0});
    AddSprite("disabled", {0, 0, 0})->setEnabled(false);
    AddSprite("inactive", {0, 0, 0})->gameObject()->SetActive(false);
    AddSprite("invisible", {0, 0, 0})->color.a = 0;
    AddSprite("empty", {0, 0, 0})->sprite = nullptr;
    eng->Frame(kFrame60);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"inside", "straddling"}));

    // Moving the camera brings the far sprite in.
    camera->transform()->setPosition({5, 0, -10});
    eng->Frame(kFrame60);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"inside", "straddling", "beyond"}));
}

TEST_F(RenderTest, SameTextureRunsAreOneDrawCall) {
    SpritePtr other = Sprites::FromBitmap("other", Solid(10, 10, 0xffffffffu));
    for (int i = 0; i < 3; ++i) AddSprite("s" + std::to_string(i), {static_cast<float>(i), 0, 0});
    eng->Frame(kFrame60);
    EXPECT_EQ(headless().drawCalls(), 1);
    EXPECT_EQ(headless().triangles(), 6);

    AddSprite("between", {0, 0, 0}, other)->sortingOrder = 0;
    auto* last = AddSprite("last", {0, 0, 0});
    last->sortingOrder = 1;
    eng->Frame(kFrame60);
    EXPECT_EQ(headless().drawCalls(), 3);  // three squares, the other, the last square
}

TEST_F(RenderTest, FlipMirrorsAboutThePivot) {
    SpritePtr edge = Sprites::FromBitmap("edge", Solid(100, 50, 0xffffffffu), 100, {0, 0.5f});
    auto* r = AddSprite("edge", {0, 0, 0}, edge);
    eng->Frame(kFrame60);
    float mid = 640, ppu = 720 / 13.6f;
    EXPECT_NEAR(Find("edge")->screenRect.x, mid, 1e-3f);
    r->flipX = true;
    eng->Frame(kFrame60);
    EXPECT_NEAR(Find("edge")->screenRect.x, mid - ppu, 1e-2f);
    EXPECT_NEAR(Find("edge")->screenRect.w, ppu, 1e-2f);
}

TEST_F(RenderTest, GreyVariantIsLuminanceMadeOnceAndDrawnWhenAsked) {
    PixelBackend pixels;
    rs->Install(&pixels, nullptr, nullptr);
    // Pure red, half transparent; luminance 0.299 * 255 = 76.
    SpritePtr red = Sprites::FromBitmap("red", Solid(4, 4, 0x80'00'00'ffu));
    SpritePtr grey = Sprites::Grey(red);
    ASSERT_TRUE(grey);
    EXPECT_EQ(Sprites::Grey(red), grey);
    EXPECT_NE(grey->texture, red->texture);
    EXPECT_EQ(grey->rect, red->rect);
    EXPECT_EQ(pixels.pixels.at(grey->texture).rgba[0], 0x80'4c'4c'4cu);

    auto* r = AddSprite("locked", {0, 0, 0}, red);
    r->grey = true;
    eng->Frame(kFrame60);
    EXPECT_EQ(Find("locked")->texture, grey->texture);
    EXPECT_EQ(Find("locked")->spriteName, "red");
    rs->Install(nullptr, nullptr, nullptr);
}

// A screen where nothing moves is not drawn again; a change of any drawn thing, of the window's size or an
// invalidation (the window lost its pixels) draws the next frame.
TEST_F(RenderTest, AFrameThatDrawsWhatTheOneBeforeDidIsNotDrawnAgain) {
    struct Counting : PixelBackend {
        void Present() override { ++presents; }
        void OutputSize(int& w, int& h) const override { w = width, h = 360; }
        int presents = 0, width = 640;
    } backend;
    rs->Install(&backend, nullptr, nullptr);
    auto* sprite = AddSprite("still", {0, 0, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        int presents;  // after the frame
    };
    const Step steps[] = {
        {"first frame", [] {}, 1},
        {"nothing moved", [] {}, 1},
        {"still nothing", [] {}, 1},
        {"the sprite moved",
         [&] {
             sprite->transform()->setPosition({0.5f, 0, 0});
         },
         2},
        {"it stays", [] {}, 2},
        {"its colour changed",
         [&] {
             sprite->color = {1, 1, 1, 0.5f};
         },
         3},
        {"the window was resized", [&] { backend.width = 800; }, 4},
        {"the window lost its pixels", [&] { rs->Invalidate(); }, 5},
        {"nothing moved again", [] {}, 5},
    };
    for (const Step& s : steps) {
        s.change();
        eng->Frame(kFrame60);
        EXPECT_EQ(backend.presents, s.presents) << s.what;
        EXPECT_NE(Find("still"), nullptr) << s.what << ": the list is built every frame all the same";
    }
    EXPECT_EQ(rs->framesUnchanged(), 4);
    rs->Install(nullptr, nullptr, nullptr);
}

class SvgTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("render-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "bar.svg") << R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" )"
                                       << R"(width="200" height="100"><rect stroke-width="3" width="9"/></svg>)";
        Assets::SetRoot(dir);
    }
    void TearDown() override {
        RenderTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(SvgTest, SvgIsRasterisedForTheWindowAndAgainWhenItGrows) {
    SpritePtr bar = Sprites::LoadSvg("bar", "bar.svg", SvgSize::WorldWidth(2));
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->worldSize().x, 2, 1e-4f);
    EXPECT_NEAR(bar->worldSize().y, 1, 0.02f);
    EXPECT_EQ(bar->rect.w, 106);  // 2 units at 720 / 13.6 pixels per unit, rounded up
    EXPECT_EQ(Sprites::LoadSvg("bar", "bar.svg", SvgSize::WorldWidth(2)), bar);

    TextureId before = bar->texture;
    headless().SetOutputSize(2560, 1440);
    eng->Frame(kFrame60);
    EXPECT_EQ(Sprites::Get("bar"), bar);
    EXPECT_EQ(bar->rect.w, 212);
    EXPECT_NE(bar->texture, before);
    EXPECT_NEAR(bar->worldSize().x, 2, 1e-4f);
    EXPECT_EQ(headless().textureCount(), 2u);  // the square and the new bar: the old bar texture is gone

    EXPECT_FALSE(Sprites::LoadSvg("missing", "missing.svg"));
    EXPECT_FALSE(Sprites::LoadSvg("escape", "../bar.svg"));
}

// A batch gives what loading each file on its own gives, in request order, null where the file is bad; the
// files are rasterised on worker threads.
TEST_F(SvgTest, ABatchLoadsAsOneAtATimeWould) {
    std::ofstream(dir / "tall.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="150"></svg>)";
    std::ofstream(dir / "broken.svg") << "not an image";
    const std::vector<SpritePtr> got = Sprites::LoadSvgs({{"a", "bar.svg", SvgSize::WorldWidth(2)},
                                                          {"b", "missing.svg", {}},
                                                          {"c", "tall.svg", SvgSize::Ppu(50)},
                                                          {"d", "broken.svg", {}},
                                                          {"e", "bar.svg", SvgSize::WorldWidth(1)}});
    ASSERT_EQ(got.size(), 5u);
    EXPECT_FALSE(got[1]);
    EXPECT_FALSE(got[3]);
    EXPECT_FALSE(Sprites::Has("b") || Sprites::Has("d"));
    ASSERT_TRUE(got[0] && got[2] && got[4]);
    EXPECT_EQ(got[0]->rect.w, 106);
    EXPECT_EQ(got[4]->rect.w, 53);
    EXPECT_NEAR(got[2]->worldSize().x, 1, 1e-4f);
    EXPECT_NEAR(got[2]->worldSize().y, 3, 1e-4f);
    EXPECT_EQ(Sprites::LoadSvg("a", "bar.svg", SvgSize::WorldWidth(2)), got[0]);  // already made: the same
}

// Rasterising ahead changes nothing a later load sees; one never picked up is waited for when the art goes.
TEST_F(SvgTest, AFilePrefetchedLoadsAsWithout) {
    const SpritePtr plain = Sprites::LoadSvg("plain", "bar.svg", SvgSize::WorldWidth(2));
    ASSERT_TRUE(plain);
    Sprites::PrefetchSvgs({{"ahead", "bar.svg", SvgSize::WorldWidth(2)},
                           {"never", "bar.svg", SvgSize::WorldWidth(3)},
                           {"missing", "missing.svg", {}}});
    const SpritePtr ahead = Sprites::LoadSvg("ahead", "bar.svg", SvgSize::WorldWidth(2));
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->rect, plain->rect);
    EXPECT_FLOAT_EQ(ahead->pixelsPerUnit, plain->pixelsPerUnit);
    EXPECT_FALSE(Sprites::Has("never"));
    Sprites::Clear();
}

TEST_F(SvgTest, CoarserDetailKeepsTheWorldSizeWithFewerPixels) {
    SpritePtr full = Sprites::LoadSvg("bar", "bar.svg", SvgSize::WorldWidth(2));
    SpritePtr quarter = Sprites::LoadSvg("soft bar", "bar.svg", SvgSize::WorldWidth(2, 0.25f));
    ASSERT_TRUE(full && quarter);
    EXPECT_NEAR(quarter->rect.w, full->rect.w / 4, 1);
    EXPECT_NEAR(quarter->worldSize().x, 2, 1e-4f);
    EXPECT_NEAR(quarter->worldSize().y, full->worldSize().y, 0.05f);
    // Asking again with another detail rasterises again.
    EXPECT_EQ(Sprites::LoadSvg("soft bar", "bar.svg", SvgSize::WorldWidth(2)), quarter);
    EXPECT_EQ(quarter->rect.w, full->rect.w);
}

TEST(ImageInfoTest, SvgSizeFromAttributesUnitsOrViewBox) {
    struct Case {
        const char* svg;
        bool ok;
        float w, h;
    };
    const Case cases[] = {
        {R"(<svg width="200" height="100">)", true, 200, 100},
        {R"(<svg width='30px' height='1in'>)", true, 30, 96},
        {R"(<svg viewBox="0 0 64 32">)", true, 64, 32},
        {R"(<svg width="100%" height="100%" viewBox="0,0,10,20">)", true, 10, 20},
        {R"(<svg width="50" viewBox="0 0 10 20">)", true, 50, 100},
        {R"(<!-- <svgfoo width="1" height="1"> --><svg
            stroke-width="4" width="8" height="6">)",
         true, 8, 6},
        {R"(<svg width="abc">)", false, 0, 0},
        {R"(<svg width="10" height="-5">)", false, 0, 0},
        {"not an image", false, 0, 0},
    };
    for (const Case& c : cases) {
        float w = 0, h = 0;
        EXPECT_EQ(ImageInfo::ParseSvgSize(c.svg, w, h), c.ok) << c.svg;
        if (c.ok) {
            EXPECT_FLOAT_EQ(w, c.w) << c.svg;
            EXPECT_FLOAT_EQ(h, c.h) << c.svg;
        }
    }
}

TEST_F(RenderTest, RibbonCutsAtEachRepeatSoUvsStayInRange) {
    auto* road = GameObject::Create("road")->AddComponent<MeshRenderer>();
    road->SetRibbon({{0, 0}, {1.5f, 0}, {1.5f, 1.0f}}, 0.5f, 1.0f);
    // 2.5 units long with a repeat every unit: cuts at 1 and 2 add a pair of doubled vertices each.
    ASSERT_EQ(road->positions().size(), 2u * (3 + 2 * 2));
    for (Vec2 uv : road->uvs()) {
        EXPECT_GE(uv.x, 0);
        EXPECT_LE(uv.x, 1);
    }
    // The first cut sits one unit along, the edges half the width apart; the second is half a unit up the turn.
    EXPECT_FLOAT_EQ(road->positions()[2].x, 1);
    EXPECT_FLOAT_EQ(road->positions()[2].y, 0.25f);
    EXPECT_FLOAT_EQ(road->uvs()[2].x, 1);
    EXPECT_FLOAT_EQ(road->uvs()[4].x, 0);
    EXPECT_NEAR(road->uvs()[6].x, 0.5f, 1e-5f);  // the corner
    EXPECT_NEAR(road->positions()[8].y, 0.5f, 1e-5f);
    EXPECT_EQ(road->triangles().size(), 6u * 4);  // four quads between the five distinct cross sections
    eng->Frame(kFrame60);
    ASSERT_TRUE(Find("road"));
    EXPECT_EQ(Find("road")->indexCount, 24);

    std::vector<int> broken = road->triangles();
    broken.push_back(99);  // a broken mesh is skipped, not drawn out of bounds
    road->SetMesh(road->positions(), road->uvs(), {}, broken);
    eng->Frame(kFrame60);
    EXPECT_FALSE(Find("road"));
}

// Pictures drawn side by side come out as drawn one at a time: a name already made keeps its art (its picture
// is not drawn), a bad picture fails alone.
TEST_F(RenderTest, PicturesInABatchAreDrawnOnlyWhenMissing) {
    std::atomic<int> drawn{0};
    auto solid = [&](int w, std::uint32_t rgba) {
        return [&drawn, w, rgba] {
            ++drawn;
            return Solid(w, 2, rgba);
        };
    };
    std::vector<Sprites::BitmapRequest> set;
    set.push_back({"square", solid(3, 0xff00ff00u), 100});  // made by the fixture
    for (int i = 0; i < 12; ++i) set.push_back({"pic" + std::to_string(i), solid(i + 1, 0xff0000ffu), 50});
    set.push_back({"empty", [] { return Bitmap{}; }, 100});
    EXPECT_FALSE(Sprites::FromBitmapsIfMissing(set));
    EXPECT_EQ(drawn.load(), 12);
    EXPECT_EQ(Sprites::Get("square")->rect.w, 100);
    for (int i = 0; i < 12; ++i) {
        SpritePtr pic = Sprites::Get("pic" + std::to_string(i));
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->rect.w, i + 1);
        EXPECT_FLOAT_EQ(pic->pixelsPerUnit, 50);
    }
    EXPECT_FALSE(Sprites::Has("empty"));
    set.pop_back();
    EXPECT_TRUE(Sprites::FromBitmapsIfMissing(set));
    EXPECT_EQ(drawn.load(), 12) << "nothing missing, nothing drawn";
}

// Headless, a picture whose size is known is not drawn; its sprite has that size. A back end that draws pixels
// gets the picture drawn then; a drawn picture keeps its drawing, not a copy of its pixels.
TEST_F(RenderTest, PicturesOfKnownSizeAreDrawnOnlyForABackEndThatDrawsPixels) {
    std::atomic<int> drawn{0};
    auto draw = [&drawn](int w) {
        return [&drawn, w] {
            ++drawn;
            return Solid(w, 2, 0xff00ff00u);
        };
    };
    EXPECT_TRUE(
        Sprites::FromBitmapsIfMissing({{"sized", draw(3), 50, {0.5f, 0.5f}, {3, 2}}, {"unsized", draw(4), 50}}));
    SpritePtr single = Sprites::FromBitmapIfMissing("single", draw(5), 50, {0.5f, 0.5f}, {5, 2});
    SpritePtr liar = Sprites::FromBitmapIfMissing("liar", draw(6), 50, {0.5f, 0.5f}, {7, 2});
    EXPECT_EQ(drawn.load(), 1) << "only the picture of unknown size";
    ASSERT_TRUE(single && liar);
    EXPECT_EQ(Sprites::Get("sized")->rect, (Rect{0, 0, 3, 2}));
    EXPECT_EQ(single->rect, (Rect{0, 0, 5, 2}));
    EXPECT_FLOAT_EQ(single->pixelsPerUnit, 50);
    ASSERT_TRUE(Sprites::Grey(single));
    EXPECT_EQ(drawn.load(), 1) << "a grey variant needs no pixels headless";

    std::string errors;
    Log::messageReceived().Add([&errors](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors += m + "\n";
    });
    PixelBackend pixels;
    rs->Install(&pixels, nullptr, nullptr);
    EXPECT_EQ(drawn.load(), 5) << "the three of known size, and the one drawn before: no copy of its pixels is kept";
    const SpritePtr sized = Sprites::Get("sized");
    ASSERT_TRUE(pixels.pixels.count(sized->texture));
    EXPECT_EQ(pixels.pixels.at(sized->texture).width, 3);
    EXPECT_EQ(pixels.pixels.at(sized->texture).rgba.at(5), 0xff00ff00u);
    EXPECT_EQ(pixels.pixels.at(single->grey->texture).rgba.size(), 10u);
    for (const auto& [id, px] : pixels.pixels)
        EXPECT_NE(px.width, 6) << "a picture not the size it was said to be is not used";
    EXPECT_NE(errors.find("'liar' is not the size it was said to be"), std::string::npos) << errors;
    rs->Install(nullptr, nullptr, nullptr);
    EXPECT_EQ(drawn.load(), 5) << "a back end that draws nothing needs no pixels";
}

// A ribbon is transformed again only when what it is drawn from changes: its object's pose, the camera, its colour
// or its mesh.
TEST_F(RenderTest, RibbonIsDrawnWhereItsObjectIsAfterMovesAndChanges) {
    auto* road = GameObject::Create("road")->AddComponent<MeshRenderer>();
    road->SetRibbon({{0, 0}, {2, 0}}, 1.0f, 0);
    auto firstVertex = [&] {
        const DrawItem* it = Find("road");
        EXPECT_TRUE(it);
        return it ? rs->lastDrawList().vertices[static_cast<std::size_t>(it->firstVertex)] : Vertex{};
    };
    eng->Frame(kFrame60);
    const Vertex before = firstVertex();
    const Rect rectBefore = Find("road")->screenRect;
    eng->Frame(kFrame60);
    EXPECT_EQ(firstVertex().pos, before.pos);
    EXPECT_EQ(Find("road")->screenRect, rectBefore);

    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 pos;
        Color color;
    };
    const float ppu = rs->lastView().pixelsPerUnit;
    const Case cases[] = {
        {"moved",
         [&] {
             road->transform()->setPosition({1, 0, 0});
         },
         before.pos + Vec2{ppu, 0}, Color::white()},
        {"camera moved",
         [&] {
             camera->transform()->setPosition({1, 0, -10});
         },
         before.pos, Color::white()},
        {"tinted",
         [&] {
             road->color = Color{1, 0, 0, 1};
         },
         before.pos, Color{1, 0, 0, 1}},
        {"new mesh",
         [&] {
             road->SetRibbon({{1, 1}, {3, 1}}, 1.0f, 0);
         },
         before.pos + Vec2{ppu, -ppu}, Color{1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        c.change();
        eng->Frame(kFrame60);
        const Vertex v = firstVertex();
        EXPECT_NEAR(v.pos.x, c.pos.x, 1e-3f) << c.what;
        EXPECT_NEAR(v.pos.y, c.pos.y, 1e-3f) << c.what;
        EXPECT_EQ(v.color, c.color) << c.what;
    }
}

// Densely sampled paths (tracks are sampled every 0.1 units) keep only the points that bend the ribbon.
TEST_F(RenderTest, RibbonLeavesOutPointsOnAStraightStretch) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        std::size_t sections;  // cross sections of two vertices each (no repeat)
    };
    std::vector<Vec2> straight, corner, wobble;
    auto f = [](int i) { return static_cast<float>(i); };
    for (int i = 0; i <= 100; ++i) straight.push_back({0.1f * f(i), 0.001f * f(i % 2)});
    for (int i = 0; i <= 20; ++i) corner.push_back({0.1f * f(std::min(i, 10)), 0.1f * f(std::max(i - 10, 0))});
    for (int i = 0; i <= 20; ++i) wobble.push_back({0.1f * f(i), 0.02f * f(i % 2)});
    const Case cases[] = {{"straight within the tolerance", straight, 2},
                          {"a corner", corner, 3},
                          {"a zigzag beyond the tolerance", wobble, 21}};
    for (const Case& c : cases) {
        auto* road = GameObject::Create("road")->AddComponent<MeshRenderer>();
        road->SetRibbon(c.points, 0.5f, 0);
        EXPECT_EQ(road->positions().size(), 2 * c.sections) << c.what;
        EXPECT_EQ(road->triangles().size(), 6 * (c.sections - 1)) << c.what;
    }
}

TEST_F(RenderTest, ParticlesBurstAgeOutAndNeverTouchTheGameplayRandom) {
    Random::InitState(42);
    std::uint64_t probeBefore = RandomGenerator(Random::generator()).NextU64();
    auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    fx->loop = false;
    fx->duration = 0.5f;
    fx->rateOverTime = 0;
    fx->bursts = {{0, 30}, {0.25f, 10}};
    fx->maxParticles = 35;
    fx->startLifetimeMin = fx->startLifetimeMax = 0.3f;
    fx->sprite = square;
    fx->startSize = 0.1f;
    EXPECT_TRUE(fx->isPlaying());
    eng->Frame(kFrame60);
    EXPECT_EQ(fx->particleCount(), 30);
    ASSERT_TRUE(Find("fx"));
    EXPECT_EQ(Find("fx")->indexCount, 30 * 6);  // one item for the whole system
    eng->RunFrames(15, kFrame60);
    EXPECT_EQ(fx->particleCount(), 35);  // the second burst hit the cap
    eng->RunFrames(30, kFrame60);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(RandomGenerator(Random::generator()).NextU64(), probeBefore);
}

TEST_F(RenderTest, TextCacheReusesTexturesAndEvictsOnlyEntriesOfEarlierFrames) {
    TextCache cache(rs->backend(), rs->text(), 2);
    std::size_t base = headless().textureCount();
    TextTexture hello = cache.Get("Hello", 20);
    EXPECT_EQ(hello.w, 55);  // five Latin characters at 0.55 of the size
    EXPECT_EQ(hello.h, 24);
    EXPECT_EQ(cache.Get("Hello", 20).texture, hello.texture);
    EXPECT_EQ(cache.rasterizations(), 1u);
    EXPECT_NE(cache.Get("Hello", 20, false, 2).texture, hello.texture);  // outline is its own texture
    EXPECT_EQ(cache.Get("Hello", 20, false, 2).w, 59);
    EXPECT_EQ(cache.Get("", 20).texture, 0u);

    // Three entries this frame over a bound of two: none may go, their textures are in use.
    EXPECT_EQ(cache.Get("你好", 20).w, 40);
    EXPECT_EQ(cache.size(), 3u);
    cache.BeginFrame();
    cache.Get("Hello", 20);
    cache.Get("new", 20);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(headless().textureCount(), base + 2);
    EXPECT_EQ(cache.Get("Hello", 20).texture, hello.texture);  // the most recent stayed
}

// Every way a textured run is drawn (long runs and short ones, copied, untinted, faded, tinted, stretched) gives
// exact source-over: out = (src * a + dst * (255 - a)) / 255, rounded down, with the tint applied to the texel
// first the same way.
TEST(SoftwareCanvasTest, TexturedRunsBlendExactlyWhateverTheirPath) {
    struct Case {
        const char* what;
        std::uint32_t texel;  // 0xAABBGGRR
        Color tint;
        float texelsPerPixel;
    };
    const Case cases[] = {
        {"opaque, one texel a pixel", 0xff336699u, Color::white(), 1},
        {"opaque, stretched", 0xff336699u, Color::white(), 0.5f},
        {"half transparent", 0x80336699u, Color::white(), 1},
        {"transparent", 0x00336699u, Color::white(), 1},
        {"faded", 0xc0336699u, {1, 1, 1, 0.4f}, 1.5f},
        {"tinted", 0xff336699u, {0.5f, 1, 0.25f, 0.8f}, 1},
    };
    const std::uint32_t bg[3] = {200, 100, 50};  // r, g, b of the cleared canvas
    auto over = [](std::uint32_t s, std::uint32_t d, std::uint32_t a) { return (s * a + d * (255 - a)) / 255; };
    auto byte = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
    for (const Case& c : cases) {
        for (int width : {40, 5}) {
            SoftwareCanvas canvas;
            canvas.Resize(width, 2);
            canvas.Clear(Color::rgba8(200, 100, 50));
            const int tw = static_cast<int>(static_cast<float>(width) * c.texelsPerPixel + 0.5f);
            SoftwareCanvas::Texture tex = SoftwareCanvas::FromBitmap(Solid(std::max(tw, 1), 1, c.texel));
            const float w = static_cast<float>(width);
            const Vertex v[4] = {
                {{0, 0}, c.tint, {0, 0}}, {{w, 0}, c.tint, {1, 0}}, {{w, 2}, c.tint, {1, 1}}, {{0, 2}, c.tint, {0, 1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            canvas.DrawTriangles(&tex, v, 4, idx, 6);
            Bitmap out;
            canvas.ToBitmap(out);
            const std::uint32_t tint[4] = {byte(c.tint.r), byte(c.tint.g), byte(c.tint.b), byte(c.tint.a)};
            const std::uint32_t a = (c.texel >> 24) * tint[3] / 255;
            std::uint32_t want = 0xff000000u;
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t src = ((c.texel >> (8 * k)) & 0xff) * tint[k] / 255;
                want |= over(src, bg[k], a) << (8 * k);
            }
            for (std::uint32_t px : out.rgba) ASSERT_EQ(px, want) << c.what << ", " << width << " pixels wide";
        }
    }
}

// An overlay empty in the middle (a vignette): the transparent stretch of each texture row is skipped, and every
// pixel still shows what its texel says, at any stretch.
TEST(SoftwareCanvasTest, TransparentMiddleOfARowLeavesThePixelsBelow) {
    Bitmap ring = Solid(200, 1, 0);
    for (int x = 0; x < 20; ++x) {
        ring.rgba[static_cast<std::size_t>(x)] = 0xff0000ffu;        // red
        ring.rgba[static_cast<std::size_t>(199 - x)] = 0x80ff0000u;  // half blue: 128 over green 200 gives 99
    }
    const SoftwareCanvas::Texture tex = SoftwareCanvas::FromBitmap(ring);
    for (int width : {100, 200, 300, 1000}) {
        SoftwareCanvas canvas;
        canvas.Resize(width, 1);
        canvas.Clear(Color::rgba8(0, 200, 0));
        const float w = static_cast<float>(width);
        const Color white = Color::white();
        const Vertex v[4] = {
            {{0, 0}, white, {0, 0}}, {{w, 0}, white, {1, 0}}, {{w, 1}, white, {1, 1}}, {{0, 1}, white, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        canvas.DrawTriangles(&tex, v, 4, idx, 6);
        Bitmap out;
        canvas.ToBitmap(out);
        for (int x = 0; x < width; ++x) {
            const int texel = static_cast<int>((static_cast<float>(x) + 0.5f) * 200.0f / w);
            const std::uint32_t want = texel < 20 ? 0xff0000ffu : texel >= 180 ? 0xff806300u : 0xff00c800u;
            ASSERT_EQ(out.rgba[static_cast<std::size_t>(x)], want) << width << " wide, pixel " << x;
        }
    }
}

// Opaque texels are copied rather than blended (whole textures, the opaque rows of a picture with soft edges,
// the opaque middle of a row or of a card, pictures drawn a little smaller than made, turned ones), and one colour is
// blended with its products made once: every such shortcut draws exactly what the general blend draws.
TEST(SoftwareCanvasTest, OpaqueAndFlatShortcutsDrawWhatBlendingDraws) {
    struct Case {
        const char* what;
        int width;             // of the canvas, pixels
        float texelsPerPixel;  // across
        float turn;            // radians
        bool softEdge;         // the bottom texture row half transparent, so only the other rows are opaque
        bool card = false;     // the first and last columns too, so only the middles of the rows are
    };
    const Case cases[] = {
        {"one to one", 300, 1, 0, true},
        {"a little smaller", 300, 1.03f, 0, true},
        {"two thirds", 300, 1.5f, 0, true},
        {"nearly half", 300, 1.99f, 0, true},
        {"a quarter", 120, 4, 0, true},
        {"enlarged", 300, 0.37f, 0, true},
        {"short runs", 6, 1.2f, 0, true},
        {"turned, opaque", 64, 1.1f, 0.3f, false},
        {"turned, soft edge", 64, 1.1f, 0.3f, true},
        {"a card one to one", 300, 1, 0, true, true},
        {"a card enlarged", 300, 0.6f, 0, true, true},
        {"a card turned a little", 200, 1.25f, 0.05f, true, true},
        {"a card turned further", 120, 0.9f, 0.8f, true, true},
        {"a card upside down", 120, 1.1f, 3.1f, true, true},
    };
    constexpr int kRows = 24;
    for (const Case& c : cases) {
        const int tw = std::max(1, static_cast<int>(static_cast<float>(c.width) * c.texelsPerPixel));
        Bitmap pic = Solid(tw, kRows, 0);
        for (std::size_t i = 0; i < pic.rgba.size(); ++i)
            pic.rgba[i] = 0xff000000u | static_cast<std::uint32_t>((i * 2654435761u) >> 8 & 0xffffffu);
        if (c.softEdge)
            for (int x = 0; x < tw; ++x) pic.rgba[static_cast<std::size_t>((kRows - 1) * tw + x)] &= 0x80ffffffu;
        if (c.card)
            for (int y = 0; y < kRows; ++y)
                for (const int x : {0, 1, tw - 1}) pic.rgba[static_cast<std::size_t>(y * tw + x)] &= 0x60ffffffu;
        const SoftwareCanvas::Texture fast = SoftwareCanvas::FromBitmap(pic);
        ASSERT_TRUE(fast.opaque || !fast.opaqueRows.empty() || !fast.opaqueRuns.empty()) << c.what;
        if (c.card) {
            ASSERT_LT(fast.opaqueX0, fast.opaqueX1) << c.what;
        }
        SoftwareCanvas::Texture blended = fast;  // the same texels, known to no shortcut
        blended.opaque = false;
        blended.opaqueRows.clear();
        blended.opaqueRuns.clear();
        blended.opaqueX0 = blended.opaqueX1 = 0;
        auto draw = [&](const SoftwareCanvas::Texture& tex) {
            SoftwareCanvas canvas;
            canvas.Resize(c.width + 8, kRows + 8);
            canvas.Clear(Color::rgba8(30, 60, 90));
            const float w = static_cast<float>(c.width), h = static_cast<float>(kRows);
            const float cs = std::cos(c.turn), sn = std::sin(c.turn);
            auto at = [&](float x, float y) {
                return Vec2{4 + w / 2 + (x - w / 2) * cs - (y - h / 2) * sn,
                            4 + h / 2 + (x - w / 2) * sn + (y - h / 2) * cs};
            };
            const Color white = Color::white();
            const Vertex v[4] = {{at(0, 0), white, {0, 0}},
                                 {at(w, 0), white, {1, 0}},
                                 {at(w, h), white, {1, 1}},
                                 {at(0, h), white, {0, 1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            canvas.DrawTriangles(&tex, v, 4, idx, 6);
            Bitmap out;
            canvas.ToBitmap(out);
            return out.rgba;
        };
        ASSERT_EQ(draw(fast), draw(blended)) << c.what;
    }

    // One colour, untextured, against the same colour as the tint of a white texel (the general blend).
    const SoftwareCanvas::Texture white = SoftwareCanvas::FromBitmap(Solid(1, 1, 0xffffffffu));
    for (const Color col : {Color{0.2f, 0.7f, 0.4f, 0.5f}, Color{0.9f, 0.1f, 0.3f, 1}, Color{1, 1, 1, 0.02f}}) {
        auto draw = [&](const SoftwareCanvas::Texture* tex) {
            SoftwareCanvas canvas;
            canvas.Resize(40, 3);
            canvas.Clear(Color::rgba8(200, 100, 50));
            const Vertex v[4] = {
                {{0, 0}, col, {0, 0}}, {{40, 0}, col, {1, 0}}, {{40, 3}, col, {1, 1}}, {{0, 3}, col, {0, 1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            canvas.DrawTriangles(tex, v, 4, idx, 6);
            Bitmap out;
            canvas.ToBitmap(out);
            return out.rgba;
        };
        ASSERT_EQ(draw(nullptr), draw(&white)) << "alpha " << col.a;
    }
}

TEST(SoftwareCanvasTest, QuadHalvesMeetWithoutOverlapAndClipsHold) {
    SoftwareCanvas canvas;
    canvas.Resize(8, 8);
    canvas.Clear(Color::black());
    auto quad = [&](const SoftwareCanvas::Texture* tex, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) {
        const Vertex v[4] = {{a, col, {0, 0}}, {b, col, {1, 0}}, {c, col, {1, 1}}, {d, col, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        canvas.DrawTriangles(tex, v, 4, idx, 6);
    };
    // Half-transparent white over black: 128 everywhere; a pixel blended by both halves would read 192.
    quad(nullptr, {0, 0}, {8, 0}, {8, 8}, {0, 8}, {1, 1, 1, 0.5f});
    Bitmap out;
    canvas.ToBitmap(out);
    for (std::uint32_t px : out.rgba) ASSERT_EQ(px, 0xff808080u);

    // A red texture stretched over everything, clipped to the middle; the clip ends with the frame.
    SoftwareCanvas::Texture red = SoftwareCanvas::FromBitmap(Solid(2, 2, 0xff0000ffu));
    Rect clip{2, 2, 4, 4};
    canvas.SetClip(&clip);
    quad(&red, {0, 0}, {8, 0}, {8, 8}, {0, 8}, Color::white());
    canvas.ToBitmap(out);
    int redCount = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            std::uint32_t px = out.rgba[static_cast<std::size_t>(y * 8 + x)];
            EXPECT_EQ(px, inside ? 0xff0000ffu : 0xff808080u) << x << "," << y;
            redCount += inside;
        }
    EXPECT_EQ(redCount, 16);

    // A square turned 45 degrees covers about its area (2 * 2.5^2 = 12.5) in whole pixels.
    canvas.SetClip(nullptr);
    canvas.Clear(Color::black());
    quad(nullptr, {4, 1.5f}, {6.5f, 4}, {4, 6.5f}, {1.5f, 4}, Color::white());
    canvas.ToBitmap(out);
    int lit = static_cast<int>(std::count(out.rgba.begin(), out.rgba.end(), 0xffffffffu));
    EXPECT_GE(lit, 10);
    EXPECT_LE(lit, 15);
}

}  // namespace
