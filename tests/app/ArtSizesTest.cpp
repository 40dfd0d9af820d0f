// Headless, the game's art of known size is made without drawing it. For a back end that draws pixels every such
// picture is drawn then, and must come out the size its sprite was given.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/headless/HeadlessRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/ComboPrefab.h"
#include "gameplay/track/CoveringArt.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/ShotPrefab.h"
#include "gameplay/track/TrackArt.h"
#include "platform/art/CannonArt.h"
#include "platform/art/EffectArt.h"
#include "platform/art/UiKitArt.h"
#include "support/game/GameTestFixture.h"

namespace {

// Draws pixels: notes which textures were made from a whole picture.
class DrawingBackend : public engine::HeadlessRenderBackend {
public:
    engine::TextureId CreateTexture(const engine::Bitmap& img) override {
        const engine::TextureId id = HeadlessRenderBackend::CreateTexture(img);
        whole[id] = img.rgba.size() == static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
        return id;
    }
    bool drawsPixels() const override { return true; }
    std::map<engine::TextureId, bool> whole;
};

class ArtSizesTest : public game_test::GameTestFixture {};

TEST_F(ArtSizesTest, PicturesMadeUndrawnComeOutTheSizeTheyWereGiven) {
    StartEngine();
    ASSERT_TRUE(MarbleArt::Register());
    ASSERT_TRUE(CannonArt::Register());
    ComboPrefab::Create();
    ASSERT_TRUE(TrackArt::RegisterArt());
    ASSERT_FALSE(CoveringArt::Sprites().ice.empty());
    EXPECT_EQ(UiKitArt::Register(), 0);
    ASSERT_TRUE(EffectArt::Register());
    ASSERT_TRUE(ShotPrefab::RegisterArt());
    const engine::SpritePtr marble = engine::Sprites::Get(MarbleArt::FrameName(2, 0));
    ASSERT_TRUE(marble);
    const engine::Rect undrawn = marble->rect;

    DrawingBackend drawing;
    engine::RenderSystem::instance()->Install(&drawing, nullptr, nullptr);
    EXPECT_EQ(marble->rect, undrawn);
    // One picture of each set (the interface kit's files stay unread here: the image loader is the headless one).
    for (const std::string& name :
         {MarbleArt::FrameName(2, 0), MarbleArt::KissBugName(MarbleArt::kKissFlyAway, 0),
          CannonArt::SpriteName(1, CannonArt::Part::Barrel), std::string("combo_digit_7"), TrackArt::HoleName(0),
          TrackArt::RoadName(0), TrackArt::TunnelName(0), CoveringArt::IceName(1), std::string("ui_marble_3"),
          std::string("eff_ring"), ShotPrefab::BeamFrameName(2), ShotPrefab::SpriteName(ShotPrefab::Kind::Bomb)}) {
        const engine::SpritePtr s = engine::Sprites::Get(name);
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(drawing.whole[s->texture]) << name << " was not drawn";
    }
    for (const std::string& e : errors) EXPECT_EQ(e.find("Sprites:"), std::string::npos) << e;
    engine::RenderSystem::instance()->Install(nullptr, nullptr, nullptr);
}

}  // namespace
