// Headless, the game's art of known size is made without drawing it. For a back end that draws pixels every such
// picture is drawn then, and must come out the size its sprite was given.
#include <gtest/gtest.h>

#include <string>

#include "engine/headless/HeadlessRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/ComboPrefab.h"
#include "gameplay/track/CoveringArt.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/TrackArt.h"
#include "platform/art/CannonArt.h"
#include "support/game/GameTestFixture.h"

namespace {

// Draws pixels: counts the textures made from a whole picture and from a size alone.
class DrawingBackend : public engine::HeadlessRenderBackend {
public:
    engine::TextureId CreateTexture(const engine::Bitmap& img) override {
        const bool whole = img.rgba.size() == static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
        (whole ? pictures : sizesOnly)++;
        return HeadlessRenderBackend::CreateTexture(img);
    }
    bool drawsPixels() const override { return true; }
    int pictures = 0, sizesOnly = 0;
};

class ArtSizesTest : public game_test::GameTestFixture {};

TEST_F(ArtSizesTest, PicturesMadeUndrawnComeOutTheSizeTheyWereGiven) {
    StartEngine();
    ASSERT_TRUE(MarbleArt::Register());
    ASSERT_TRUE(CannonArt::Register());
    ComboPrefab::Create();
    ASSERT_TRUE(TrackArt::RegisterArt());
    ASSERT_FALSE(CoveringArt::Sprites().ice.empty());
    const engine::SpritePtr marble = engine::Sprites::Get(MarbleArt::FrameName(2, 0));
    ASSERT_TRUE(marble);
    const engine::Rect undrawn = marble->rect;

    DrawingBackend drawing;
    engine::RenderSystem::instance()->Install(&drawing, nullptr, nullptr);
    EXPECT_GT(drawing.pictures, 100);
    EXPECT_EQ(drawing.sizesOnly, 0);
    EXPECT_EQ(marble->rect, undrawn);
    for (const std::string& e : errors) EXPECT_EQ(e.find("Sprites:"), std::string::npos) << e;
    engine::RenderSystem::instance()->Install(nullptr, nullptr, nullptr);
}

}  // namespace
