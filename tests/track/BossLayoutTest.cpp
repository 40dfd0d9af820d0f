/*
 * Checks the boss part of a level layout, from JSON text to game objects and on to the game's own
 * levels. Small layouts are joined from text fragments and parsed: first with one fault each to
 * pin the exact error, then as a good boss that is written out, parsed again and built into a
 * scene. The last test uses none of these fragments: it holds the boss rows of the level table
 * against their layout files, so it needs the game's assets.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GameData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/track/GameLevelControl.h"
#include "gameplay/track/LevelLayout.h"
#include "gameplay/track/MarbleLayers.h"

namespace {

// The rest of a small but valid layout: one track whose two points lie one interval apart, and a
// cannon with one spot. As this part parses, an error in these tests points at the boss.
const std::string kTrack =
    R"("tracks": [{"interval": 0.1, "SetOfPoints": [[0, 0], [0.1, 0]]}], "cannon": {"spots": [[0, 0]]})";
const std::string kBox = R"({"center": [0, 9], "size": [30, 2]})";

// The boss text goes in as it stands, unquoted and unchecked, so a case can pass something that is
// no object: "3" ends the layout with "boss": 3}.
std::string WithBoss(const std::string& boss) { return "{" + kTrack + R"(, "boss": )" + boss + "}"; }

// A boss the game could not finish, or whose bullets would never end, is refused naming the file and the field.
TEST(BossLayout, RefusesABossThatCannotBeFinished) {
    // The three valid marks without the object's braces, so that a case can append its own hp and
    // boxes and then close the object.
    const std::string marks = R"("left": [-5, 4], "right": [5, 4], "muzzle": [0, -0.7])";
    struct Case {
        const char* name;
        std::string boss, field;
    } cases[] = {
        {"not an object", "3", "boss: expected an object"},
        {"no left mark", R"({"right": [5, 4], "muzzle": [0, -0.7], "hp": 5, "destroyColliders": [)" + kBox + "]}",
         "boss.left: missing"},
        {"no right mark", R"({"left": [-5, 4], "muzzle": [0, -0.7], "hp": 5, "destroyColliders": [)" + kBox + "]}",
         "boss.right: missing"},
        {"no muzzle", R"({"left": [-5, 4], "right": [5, 4], "hp": 5, "destroyColliders": [)" + kBox + "]}",
         "boss.muzzle: missing"},
        {"no hp", "{" + marks + R"(, "destroyColliders": [)" + kBox + "]}", "boss.hp: missing"},
        {"hp 0", "{" + marks + R"(, "hp": 0, "destroyColliders": [)" + kBox + "]}", "boss.hp: must be at least 1"},
        {"hp -3", "{" + marks + R"(, "hp": -3, "destroyColliders": [)" + kBox + "]}", "boss.hp: must be at least 1"},
        {"hp 2.5", "{" + marks + R"(, "hp": 2.5, "destroyColliders": [)" + kBox + "]}", "boss.hp: expected an integer"},
        {"left right of right",
         R"({"left": [6, 4], "right": [5, 4], "muzzle": [0, 0], "hp": 5, "destroyColliders": [)" + kBox + "]}",
         "boss.left: lies right of boss.right"},
        {"no DestroyColliders", "{" + marks + R"(, "hp": 5})",
         "boss.destroyColliders: missing (bullets need DestroyColliders)"},
        {"empty DestroyColliders", "{" + marks + R"(, "hp": 5, "destroyColliders": []})",
         "boss.destroyColliders: expected a non-empty list of boxes"},
        {"bad box", "{" + marks + R"(, "hp": 5, "destroyColliders": [{"center": [0, 0]}]})",
         "boss.destroyColliders[0].size: missing"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string error;
        EXPECT_FALSE(LevelLayout::Parse(WithBoss(k.boss), "boss.json", error));
        // The whole message is compared, which fixes both the name handed to Parse and the path of
        // the field. The name is a label here, since the layout comes from memory.
        EXPECT_EQ(error, "boss.json: " + k.field);
    }
}

// The values are read after a second parse, so a field that Parse takes in but ToJson drops or
// changes fails here.
TEST(BossLayout, KeepsTheBossThroughTheToolAndBuildsItsDestroyColliders) {
    engine::Engine eng;
    const std::string text = WithBoss(R"({"left": [-5, 4], "right": [5, 4.5], "muzzle": [0, -0.7], "hp": 7,
                                          "destroyColliders": [)" +
                                      kBox + R"(, {"center": [0, -9], "size": [30, 2]}]})");
    std::string error;
    auto parsed = LevelLayout::Parse(text, "boss.json", error);
    ASSERT_TRUE(parsed) << error;
    auto again = LevelLayout::Parse(parsed->ToJson(), "again.json", error);
    ASSERT_TRUE(again && again->boss) << error;
    const LayoutBoss& b = *again->boss;
    EXPECT_EQ(b.hp, 7);
    EXPECT_EQ(b.left, (engine::Vec2{-5, 4}));
    EXPECT_EQ(b.right, (engine::Vec2{5, 4.5f}));
    // The midpoint of the marks: x is (-5 + 5) / 2 = 0 and y is (4 + 4.5) / 2 = 4.25. The marks
    // differ in height so that a y copied from one of them would show.
    EXPECT_EQ(b.start, (engine::Vec2{0, 4.25f})) << "a boss without a start waits between its marks";
    EXPECT_EQ(b.muzzle, (engine::Vec2{0, -0.7f}));
    ASSERT_EQ(b.destroyColliders.size(), 2u);

    engine::GameObject* root = again->Build(nullptr);
    // The boxes share one name under the root, so they are counted; a lookup by name could be
    // content with one of the two.
    int boxes = 0;
    for (engine::Transform* child : root->transform()->children()) {
        if (child->gameObject()->name != LevelLayout::kDestroyCollidersName) continue;
        ++boxes;
        EXPECT_EQ(child->gameObject()->layer, LevelLayout::BossLayer());
        EXPECT_TRUE(child->gameObject()->GetComponent<engine::BoxCollider2D>());
    }
    EXPECT_EQ(boxes, 2);
    // The boss's layer meets itself and the shots, and leaves the chain alone.
    const int boss = LevelLayout::BossLayer();
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(boss, boss));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(boss, MarbleLayers::ThrowBall()));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(boss, MarbleLayers::Ball()));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(boss, 0));
}

// Every boss row plays its own layout, which has a boss the cannon's rail can get under, and fits the field.
TEST(BossLayout, EveryBossLevelHasABossLayout) {
    engine::Assets::SetRoot(MC_ASSETS_DIR);
    std::string error;
    ASSERT_TRUE(GameData::Init(error)) << error;
    int bossLevels = 0;
    for (const LevelData& row : GameData::instance().levelData) {
        if (row.gameMode != 3) continue;
        ++bossLevels;
        const int n = GameLevelControl::LayoutFor(false, row.levelId);
        SCOPED_TRACE("level " + std::to_string(row.levelId) + ", layout " + std::to_string(n));
        EXPECT_EQ(n, row.levelId) << "a boss level plays another level's layout";
        auto layout = LevelLayout::Load(LevelLayout::PathFor(false, n));
        ASSERT_TRUE(layout);
        ASSERT_TRUE(layout->boss);
        std::string why;
        EXPECT_TRUE(layout->FitsField(why)) << why;
        ASSERT_GE(layout->cannonRail.size(), 2u);
        // The furthest the rail gets from the middle, on either side. With marks at -5 and 5 some
        // rail point must have an x of at least 5 in size.
        float reach = 0;
        for (engine::Vec2 p : layout->cannonRail) reach = std::max(reach, std::abs(p.x));
        EXPECT_GE(reach, std::max(std::abs(layout->boss->left.x), std::abs(layout->boss->right.x)));
        // Neighbouring points may be off by 2.5 percent of the interval: for 0.1 that allows
        // 0.0975 to 0.1025.
        for (const LayoutTrack& t : layout->tracks)
            for (std::size_t i = 1; i < t.SetOfPoints.size(); ++i)
                ASSERT_NEAR(engine::Vec3::distance(t.SetOfPoints[i - 1], t.SetOfPoints[i]), t.interval,
                            t.interval * 0.025f);
    }
    // Without this count the loop would also pass on a table with no boss rows.
    EXPECT_EQ(bossLevels, 4);
}

}  // namespace
