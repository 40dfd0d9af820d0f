// What the level table's format cannot say, held over every row of chapters 1 and 2 (and the short opening tables):
// each level plays a layout of its own (no cycling) that differs from its neighbours', a dragged-cannon level's
// rail reaches its chain and a boss level's layout has its boss, the star scores rise, every colour has a marble
// picture, the run-length weights sum to 100, and scarab and timed levels carry what their play needs (a scarab
// level enough marbles to bring every scarab).
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "data/GameData.h"
#include "engine/assets/Assets.h"
#include "gameplay/track/GameLevelControl.h"
#include "gameplay/track/LayoutCheck.h"
#include "gameplay/track/LevelLayout.h"
#include "platform/art/MarblePictures.h"

namespace {

TEST(LevelRows, EveryRowHasItsOwnLayoutRisingStarsColoursWithArtAndRunWeightsOfOneHundred) {
    engine::Assets::SetRoot(MC_ASSETS_DIR);
    std::string error;
    ASSERT_TRUE(GameData::Init(error)) << error;
    const GameData& d = GameData::instance();
    ASSERT_EQ(d.levelData.size(), 80u) << "chapters 1 and 2";
    struct Table {
        const char* name;
        const std::vector<LevelData>& rows;
    } tables[] = {{"LevelData", d.levelData}, {"LevelData1", d.levelData1}, {"LevelData2", d.levelData2}};
    std::vector<std::vector<engine::Vec3>> previousTracks;
    for (const Table& table : tables) {
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const LevelData& row = table.rows[i];
            SCOPED_TRACE(std::string(table.name) + " level " + std::to_string(row.levelId));
            EXPECT_EQ(row.levelId, static_cast<int>(i) + 1);
            EXPECT_TRUE(row.star1 < row.star2 && row.star2 < row.star3)
                << row.star1 << " / " << row.star2 << " / " << row.star3;
            EXPECT_GE(row.star1, 0);
            ASSERT_EQ(row.continueSameBallPer.size(), 7u);
            EXPECT_EQ(std::accumulate(row.continueSameBallPer.begin(), row.continueSameBallPer.end(), 0), 100);
            EXPECT_FALSE(row.levelColorList1.empty());
            for (const std::vector<int>* list : {&row.levelColorList1, &row.levelColorList2})
                for (int c : *list)
                    EXPECT_TRUE(c >= 0 && c < MarblePictures::kColors) << "colour " << c << " has no art";
            if (row.gamePlayMode == 1) {
                EXPECT_GT(row.scarabBallCollection, 0);
                ASSERT_EQ(row.scarabBallRange.size(), 2u);
                // The chain brings all but the last scarab by spacing and the last as its last marble: at the
                // widest spacing the marbles must hold them, or the level cannot be won.
                EXPECT_LT((row.scarabBallCollection - 1) * row.scarabBallRange[1], row.ballNum)
                    << "too few marbles for " << row.scarabBallCollection << " scarabs";
            }
            if (row.gamePlayMode == 2) {
                EXPECT_GT(row.gameCountDown, 0);
            }

            if (&table.rows != &d.levelData) continue;
            EXPECT_EQ(GameLevelControl::LayoutFor(false, row.levelId), row.levelId) << "plays another level's layout";
            auto layout = LevelLayout::Load(LevelLayout::PathFor(false, row.levelId));
            ASSERT_TRUE(layout);
            ASSERT_FALSE(layout->tracks.empty());
            EXPECT_EQ(row.gameMode == 3, layout->boss.has_value());
            engine::Vec2 from, to;
            if (row.gameMode == 1) {
                EXPECT_TRUE(layout->CannonSlide(from, to)) << "a dragged-cannon level needs a rail";
                for (const std::string& p : LayoutCheck::RailProblems(*layout)) ADD_FAILURE() << p;
            }
            // Neighbours differ in their tracks, not only in their number.
            std::vector<std::vector<engine::Vec3>> tracks;
            for (const LayoutTrack& t : layout->tracks) tracks.push_back(t.SetOfPoints);
            for (const auto& t : tracks)
                for (const auto& before : previousTracks) EXPECT_NE(t, before) << "a track of the level before";
            previousTracks = tracks;
        }
    }
}

}  // namespace
