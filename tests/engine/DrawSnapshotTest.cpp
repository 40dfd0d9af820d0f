// The read-only copy of a drawn frame: pictures and places for world items (no object names), widget names for
// interface items, and the camera's mapping of that frame.
#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSnapshot.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

using namespace engine;

namespace {

class DrawSnapshotTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng->AddSystem(std::make_unique<RenderSystem>());
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->transform()->setPosition({1, 2, -10});
        Bitmap b;
        b.width = b.height = 50;
        b.rgba.assign(2500, 0xffffffffu);
        Sprites::FromBitmap("dot", b, 100);
    }
};

TEST_F(DrawSnapshotTest, WorldItemsShowPictureAndPlaceInterfaceItemsTheirWidget) {
    auto* marble = GameObject::Create("secret name");
    marble->transform()->setPosition({3, -1, 0});
    marble->AddComponent<SpriteRenderer>(Sprites::Get("dot"))->sortingOrder = 307;
    GameObject* button = GameObject::Create("b_next");
    RenderSystem::instance()->AddOverlay([button](DrawList& list, int, int) {
        const Vec2 q[4] = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};
        DrawItem& it = list.AddQuad(0, q, q, Color::white());
        it.screenSpace = true;
        it.spriteName = "btn_primary";
        it.object = button;
        it.screenRect = {10, 10, 20, 10};
    });
    eng->Frame(enginetest::kFrame60);

    const DrawSnapshot s = DrawSnapshot::Take(RenderSystem::instance());
    ASSERT_EQ(s.items.size(), 2u);
    const DrawnItem& world = s.items[0];
    EXPECT_EQ(world.sprite, "dot");
    EXPECT_EQ(world.widget, "") << "a world item must not tell which object drew it";
    EXPECT_EQ(world.order, 307);
    EXPECT_FALSE(world.screenSpace);
    EXPECT_FLOAT_EQ(world.world.x, 3);
    EXPECT_FLOAT_EQ(world.world.y, -1);
    // The view maps the drawn world position to the middle of the drawn rect.
    const Vec2 px = s.view.ToScreen(world.world);
    EXPECT_NEAR(px.x, world.rect.x + world.rect.w / 2, 0.5f);
    EXPECT_NEAR(px.y, world.rect.y + world.rect.h / 2, 0.5f);
    const DrawnItem& ui = s.items[1];
    EXPECT_TRUE(ui.screenSpace);
    EXPECT_EQ(ui.widget, "b_next");
    EXPECT_EQ(ui.sprite, "btn_primary");

    // Taken into a snapshot that held another frame (more items, a widget where now a world item is), the same.
    DrawSnapshot reused;
    reused.items.resize(5);
    for (DrawnItem& d : reused.items) d.widget = "stale", d.sprite = "stale";
    DrawSnapshot::TakeInto(RenderSystem::instance(), reused);
    ASSERT_EQ(reused.items.size(), s.items.size());
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        EXPECT_EQ(reused.items[i].sprite, s.items[i].sprite);
        EXPECT_EQ(reused.items[i].widget, s.items[i].widget);
        EXPECT_EQ(reused.items[i].rect, s.items[i].rect);
        EXPECT_EQ(reused.items[i].order, s.items[i].order);
    }
}

TEST_F(DrawSnapshotTest, WithoutARenderSystemTheSnapshotIsEmpty) {
    EXPECT_TRUE(DrawSnapshot::Take(nullptr).items.empty());
}

}  // namespace
