/*
 * Checks the drawn field art at two levels. The plain tests render bitmaps or evaluate poses, fits
 * and pulses directly and compare pixels and numbers, with no scene needed. The scene tests load a
 * level with a chosen chapter and chosen skins, then look up the objects by name to see which
 * sprites and animations they received. Pixel checks go through At and Luma, so they depend on the
 * byte order of the bitmap and on brightness rather than on exact colours.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/TrackArt.h"
#include "platform/art/CannonArt.h"
#include "platform/art/CannonPose.h"
#include "platform/art/ComboArt.h"
#include "platform/art/EffectArt.h"
#include "platform/art/FieldArt.h"
#include "platform/art/FitToView.h"
#include "platform/art/GlowPulse.h"
#include "platform/art/HoleArt.h"
#include "platform/art/PixelCanvas.h"
#include "platform/art/RoadArt.h"
#include "support/game/GameTestFixture.h"

using engine::GameObject;

namespace {

// Channels are held as int so that differences between pixels can go negative without wrapping.
struct Px {
    int r, g, b, a;
};
// Pixels are stored row by row with red in the lowest byte and alpha in the highest, so 0xFF0000FF
// reads as opaque red. In a 16 pixel wide bitmap (11, 8) is index 139. Nothing checks the range,
// so x and y must lie inside the bitmap.
Px At(const engine::Bitmap& bmp, int x, int y) {
    const std::uint32_t v = bmp.rgba[static_cast<std::size_t>(y * bmp.width + x)];
    return {static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF),
            static_cast<int>(v >> 24)};
}
// Weighted brightness from 0 to 255 that ignores alpha. The colour (255, 224, 128) gives (765 +
// 1344 + 128) / 10 = 223.
int Luma(Px p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

}  // namespace

// Clear pixels next to the art carry its colour, so filtered edges do not darken.
TEST(FieldArt, ClearEdgesTakeTheArtsColour) {
    art::px::Canvas c(16, 16);
    c.Disc(8, 8, 3, art::px::Hex(0xFFE080), 0.01f);
    const engine::Bitmap bmp = c.ToBitmap();
    // A disc of radius 3 around 8 ends at x = 11, so this pixel is the first clear one beside it.
    // Filtering blends in its colour although its alpha is 0, and a black one would show as a dark
    // rim.
    const Px edge = At(bmp, 11, 8), far = At(bmp, 0, 0);
    EXPECT_EQ(edge.a, 0);
    EXPECT_GT(Luma(edge), 180);
    EXPECT_EQ(far.a, 0);
}

// The road tile repeats along the track without a seam, with a light centre and darker kerbs.
TEST(FieldArt, RoadTileIsSeamlessWithALightCentre) {
    const engine::Bitmap road = RoadArt::Road();
    ASSERT_EQ(road.width, RoadArt::kTileLength);
    // The first and last columns touch when the tile repeats. Their largest brightness step over
    // all rows is measured against the step between two neighbouring columns inside the tile, with
    // 12 levels to spare for texture.
    int seam = 0, inside = 0;
    for (int y = 0; y < road.height; ++y) {
        seam = std::max(seam, std::abs(Luma(At(road, 0, y)) - Luma(At(road, road.width - 1, y))));
        inside = std::max(inside, std::abs(Luma(At(road, 40, y)) - Luma(At(road, 41, y))));
    }
    EXPECT_LE(seam, inside + 12) << "the tile's ends do not meet";
    const int centre = Luma(At(road, 5, road.height / 2)), edge = Luma(At(road, 5, 2));
    EXPECT_GT(centre, edge + 40);
}

// Three hole skins, each different, dark in the middle and opaque there.
TEST(FieldArt, HoleSkinsDifferAndHaveADarkPit) {
    // Identical bitmaps collapse into one entry, so the set reaches full size only if every skin
    // differs.
    std::set<std::vector<std::uint32_t>> seen;
    for (int skin = 0; skin < HoleArt::kSkins; ++skin) {
        SCOPED_TRACE(skin);
        const engine::Bitmap hole = HoleArt::Hole(skin);
        const Px mid = At(hole, hole.width / 2, hole.height / 2);
        EXPECT_EQ(mid.a, 255);
        EXPECT_LT(Luma(mid), 60);
        EXPECT_EQ(At(hole, 0, 0).a, 0) << "the hole is round";
        seen.insert(hole.rgba);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(HoleArt::kSkins));
    // An index past the last skin falls back to the first one. It does not wrap round, which for 7
    // and three skins would have given skin 1.
    EXPECT_EQ(HoleArt::Hole(7).rgba, HoleArt::Hole(0).rgba);
}

// Each cannon skin plays the four animations, and each animation moves the parts away from the rest pose.
TEST(FieldArt, EveryCannonSkinHasTheFourAnimations) {
    const auto data = CannonArt::Skeleton();
    for (int skin = 0; skin < CannonArt::kSkins; ++skin) EXPECT_TRUE(data->HasSkin(CannonArt::SkinName(skin)));
    // Each case samples its animation at a moment when the named parts must be clearly off their
    // rest values. The checks capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* animation;
        float time;
        bool (*moved)(const CannonPose::Pose&);
    };
    const Case cases[] = {
        {"fashe", 0.05f, [](const CannonPose::Pose& p) { return p.barrelX < -0.1f && p.flash > 0.5f; }},
        {"daiji", 0.25f, [](const CannonPose::Pose& p) { return p.bodyScaleY > 1.02f && p.flash == 0; }},
        {"huanqiu", 0.12f, [](const CannonPose::Pose& p) { return p.bodyTurn > 90 && p.bodyScaleX > 1.05f; }},
        {"xuanzhuan", 0.5f, [](const CannonPose::Pose& p) { return p.stars > 0.9f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        const auto* info = data->FindAnimation(c.animation);
        ASSERT_TRUE(info);
        // The sample time has to lie inside the animation; otherwise the pose would be read at or
        // after its return to rest.
        EXPECT_GT(info->duration, c.time);
        EXPECT_TRUE(c.moved(CannonPose::PoseAt(c.animation, c.time)));
        // Every animation ends back at rest, so queueing the idle loop after it does not jump.
        const CannonPose::Pose end = CannonPose::PoseAt(c.animation, info->duration);
        EXPECT_NEAR(end.barrelX, 0, 0.01f);
        EXPECT_NEAR(end.flash, 0, 0.01f);
        EXPECT_NEAR(end.stars, 0, 0.01f);
        EXPECT_NEAR(end.bodyScaleX, 1, 0.03f);
    }
    const CannonPose::Pose rest = CannonPose::PoseAt("", 0.3f);
    EXPECT_EQ(rest.barrelX, 0);
    EXPECT_EQ(rest.bodyScaleX, 1);
    // The skins look different.
    EXPECT_NE(CannonArt::PartBitmap(0, CannonArt::Part::Body).rgba,
              CannonArt::PartBitmap(1, CannonArt::Part::Body).rgba);
    EXPECT_NE(CannonArt::PartBitmap(1, CannonArt::Part::Deco).rgba,
              CannonArt::PartBitmap(2, CannonArt::Part::Deco).rgba);
}

// Ten different digits, each with a filled body inside a darker outline.
TEST(FieldArt, ComboDigitsAreDistinctAndOutlined) {
    std::set<std::vector<std::uint32_t>> seen;
    for (int d = 0; d < 10; ++d) {
        SCOPED_TRACE(d);
        const engine::Bitmap bmp = ComboArt::Digit(d);
        int ink = 0, bright = 0, dark = 0;
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x) {
                const Px p = At(bmp, x, y);
                // Only nearly opaque pixels are counted, so the soft edge of a digit passes for
                // neither body nor outline.
                if (p.a < 250) continue;
                ++ink;
                // The comparison adds 1 or 0. Pixels between 80 and 150 are ink but belong to
                // neither group.
                bright += Luma(p) > 150;
                dark += Luma(p) < 80;
            }
        EXPECT_GT(ink, bmp.width * bmp.height / 10);
        EXPECT_GT(bright, 0);
        EXPECT_GT(dark, 0);
        seen.insert(bmp.rgba);
    }
    EXPECT_EQ(seen.size(), 10u);
}

// Backgrounds: one per chapter and one for endless play, each a file of its own.
TEST(FieldArt, BackgroundsExistForEveryChapterAndEndless) {
    engine::Assets::SetRoot(MC_ASSETS_DIR);
    std::set<std::string> names, paths;
    for (int chapter = 0; chapter < FieldArt::kChapters; ++chapter) {
        names.insert(FieldArt::BackgroundName(chapter, false));
        paths.insert(FieldArt::BackgroundPath(chapter, false));
    }
    // Endless play is the eighth entry beside the seven chapters, so a size of 8 also proves that
    // no two share a name or a file.
    names.insert(FieldArt::BackgroundName(0, true));
    paths.insert(FieldArt::BackgroundPath(0, true));
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(paths.size(), 8u);
    for (const std::string& p : paths) EXPECT_TRUE(engine::Assets::Exists(p)) << p;
    // Out-of-range chapters fall back to the first, as the music does.
    EXPECT_EQ(FieldArt::BackgroundName(7, false), FieldArt::BackgroundName(0, false));
    EXPECT_EQ(FieldArt::BackgroundName(-1, false), "game_background_1");
}

// Cover-fit covers the view at every shape without distorting; stretch fills it exactly.
TEST(FieldArt, FitToViewCoversEveryScreenShape) {
    // The art is about 2.43 times as wide as it is high. At 16:9 the height decides, with 13.6 /
    // 14 = 0.97 against 24.2 / 34 = 0.71. At 3:1 the width decides, with 40.8 / 34 = 1.2, so both
    // branches of the fit are exercised.
    const engine::Vec2 art{34, 14};
    for (float aspect : {4.0f / 3, 16.0f / 9, 19.5f / 9, 3.0f}) {
        SCOPED_TRACE(aspect);
        const engine::Vec2 view{13.6f * aspect, 13.6f};
        const engine::Vec2 cover = FitToView::ScaleFor(FitToView::Mode::Cover, art, view);
        EXPECT_EQ(cover.x, cover.y);
        EXPECT_GE(art.x * cover.x, view.x - 1e-4f);
        EXPECT_GE(art.y * cover.y, view.y - 1e-4f);
        // At least one side must match the view closely. If both stuck out, a smaller scale would
        // still cover it.
        EXPECT_TRUE(art.x * cover.x < view.x + 1e-3f || art.y * cover.y < view.y + 1e-3f) << "no tighter fit";
        const engine::Vec2 stretch = FitToView::ScaleFor(FitToView::Mode::Stretch, art, view);
        EXPECT_NEAR(art.x * stretch.x, view.x, 1e-4f);
        EXPECT_NEAR(art.y * stretch.y, view.y, 1e-4f);
    }
}

// One period goes from low to high and back, so the glow meets itself when it repeats.
TEST(FieldArt, DangerGlowPulsesBetweenItsBounds) {
    GlowPulse pulse;
    EXPECT_NEAR(pulse.AlphaAt(0), pulse.low, 1e-5f);
    EXPECT_NEAR(pulse.AlphaAt(pulse.period / 2), pulse.high, 1e-5f);
    EXPECT_NEAR(pulse.AlphaAt(pulse.period), pulse.low, 1e-5f);
}

// The game scene draws the chapter's background and the equipped cannon and hole skins.
class FieldArtSceneTest : public game_test::GameTestFixture {
protected:
    // Starts the engine and plays through the first scene until the cannon base exists, then gives
    // the level two more frames to settle. The mode, level and skins are set by a callback during
    // the start, and the lists are copied into it so that it does not depend on the arguments. The
    // wait is bounded and its result is not looked at, so callers have to assert on the objects
    // they need.
    void LoadLevel(int chapter, std::vector<int> cannonStates, std::vector<int> holeStates) {
        StartEngine();
        RegisterScenes();
        SetStartScene(GameSceneName());
        GameHUDControl::chapterIndex = chapter;
        FrameworkInit::action_enableStart.Add([cannonStates, holeStates] {
            GameBean::selectGameMode = 0;
            GameBean::currentLevelID = 0;
            GameBean::skin_state_p = cannonStates;
            GameBean::skin_state_d = holeStates;
        });
        engine::SceneManager::BuildNow(FirstSceneName(), false);
        RunUntil([&] { return GameObject::Find("Player_base") != nullptr; }, 600);
        eng->RunFrames(2);
    }
};

TEST_F(FieldArtSceneTest, TheSceneWearsTheChapterAndTheEquippedSkins) {
    // In the state lists the entry 2 marks the equipped skin, so {1, 2, 0} means skin 1 and {1, 1,
    // 2} means skin 2. The last two cases equip different cannon and hole skins, which would
    // expose one list being used for the other.
    struct Case {
        int chapter;
        std::vector<int> cannon, hole;
        int cannonSkin, holeSkin;
    };
    const Case cases[] = {
        {0, {2, 0, 0}, {2, 0, 0}, 0, 0}, {2, {1, 2, 0}, {1, 1, 2}, 1, 2}, {6, {1, 1, 2}, {1, 2, 1}, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        LoadLevel(c.chapter, c.cannon, c.hole);
        GameObject* background = GameObject::Find("background");
        ASSERT_TRUE(background);
        auto* sr = background->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite);
        EXPECT_EQ(sr->sprite, engine::Sprites::Get(FieldArt::BackgroundName(c.chapter, false)));

        GameObject* head = GameObject::Find("Player");
        ASSERT_TRUE(head);
        // The head may have other children, so only those with a skeleton are counted. The counter
        // has already moved on when the active one is met, hence the minus 1.
        int shown = -1, skins = 0;
        for (engine::Transform* ch : head->transform()->children())
            if (ch->gameObject()->GetComponent<engine::SkeletonAnimation>()) {
                ++skins;
                if (ch->gameObject()->activeSelf()) shown = skins - 1;
            }
        EXPECT_EQ(skins, CannonArt::kSkins);
        EXPECT_EQ(shown, c.cannonSkin);
        GameObject* cam = GameObject::Find("Main Camera");
        auto* shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
        ASSERT_TRUE(shooter && shooter->cannonAnimation);
        EXPECT_EQ(shooter->cannonAnimation->skin(), CannonArt::SkinName(c.cannonSkin));
        EXPECT_EQ(shooter->cannonAnimation->currentAnimation(), "daiji");

        int holes = 0;
        for (auto* r : GameObject::Find("GameLevel")->GetComponentsInChildren<engine::SpriteRenderer>())
            if (r->gameObject()->name.starts_with("Finish Base")) {
                ++holes;
                EXPECT_EQ(r->sprite, engine::Sprites::Get(TrackArt::HoleName(c.holeSkin)));
            }
        // Without this the loop would also pass on a level where no hole was found.
        EXPECT_GT(holes, 0);
        // LoadLevel starts an engine of its own, so every case needs a fresh fixture. The SetUp
        // after the last case leaves one for the framework's final TearDown.
        TearDown();
        SetUp();
    }
}

// Ordinary shots carry a trail per colour, hidden until fired; every shot's contact effect pops out and fades.
TEST_F(FieldArtSceneTest, ShotsCarryTrailsAndAPoppingContact) {
    LoadLevel(0, {2, 0, 0}, {2, 0, 0});
    GameHUDControl* hud = GameHUDControl::instance.get();
    ASSERT_TRUE(hud);
    GameObject* shot = engine::Engine::get().Instantiate(hud->ThrowBall);
    auto* flight = shot->GetComponent<ThrowBall>();
    ASSERT_TRUE(flight);
    // The list needs one trail for every colour.
    ASSERT_EQ(flight->normalTailList.size(), static_cast<std::size_t>(EffectArt::kColours));
    for (const auto& tail : flight->normalTailList) {
        ASSERT_TRUE(tail);
        EXPECT_FALSE(tail->activeSelf());
        EXPECT_TRUE(tail->GetComponent<engine::ParticleSystem>());
    }
    // The plain, bomb and dye shots are separate prefabs, so each is checked for its contact
    // effect.
    for (engine::Prefab* special : {&hud->ThrowBall, &hud->BombBall, &hud->DyeBall}) {
        GameObject* s = engine::Engine::get().Instantiate(*special);
        ASSERT_TRUE(s->GetComponent<ThrowBall>()->eff_collider);
    }

    GameObject* contact = engine::Engine::get().Instantiate(hud->eff_collider);
    // The scale is set on the root while the effect animates the ring below it, which lets both
    // sizes exist side by side.
    contact->transform()->setLocalScale({0.5f, 0.5f, 1});
    GameObject* ring = contact->transform()->children().front()->gameObject();
    auto* sr = ring->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sr);
    eng->RunFrames(2);
    // Sampled after two frames, early in the pop, as the baseline for the growth and the fade.
    const float scale0 = ring->transform()->localScale().x, alpha0 = sr->color.a;
    eng->RunFrames(12);
    EXPECT_GT(ring->transform()->localScale().x, scale0);
    EXPECT_LT(sr->color.a, alpha0);
    EXPECT_EQ(contact->transform()->localScale().x, 0.5f) << "the user's scale is kept";
    // A handle can tell whether its object still exists, which a raw pointer cannot, and the
    // effect must survive being hidden.
    const engine::Handle<GameObject> held = contact;
    eng->RunFrames(30);
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->activeSelf()) << "the contact effect goes, hidden for the next contact";
    // The next contact shows the same effect again, popping from its start.
    EXPECT_EQ(engine::Engine::get().Instantiate(hud->eff_collider), held.get());
    EXPECT_TRUE(held->activeSelf());
    eng->RunFrames(2);
    // The ring is now as old as it was when scale0 was taken, so its size should be close to that.
    // Had it carried on from its old, grown state, it would be larger and nearly faded.
    EXPECT_LT(ring->transform()->localScale().x, scale0 * 1.5f);
    EXPECT_GT(sr->color.a, 0.5f);
    // The reused effect has to run out and hide itself again, so its clock must have restarted as
    // well.
    eng->RunFrames(30);
    EXPECT_FALSE(held->activeSelf());
}
