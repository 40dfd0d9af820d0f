// Every sprite name the game asks for while it runs has its art: each screen, level kinds (rail, two tracks,
// bridge, tunnel, crossing, a later chapter, endless) and the staged views of what no flow reaches yet.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "app/StageControl.h"
#include "engine/render/Sprites.h"
#include "gameplay/level/GameHUDControl.h"
#include "support/game/GameTestFixture.h"

namespace {

// One run of the game. `scene` and `stage` are tested by their first character, so an unused one
// must be "" and not null.
struct Case {
    const char* name;
    const char* scene;  // empty: the game scene
    int level;          // from 1
    bool endless;
    const char* stage;  // empty: none
    int frames;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ArtNamesTest : public game_test::GameTestFixture, public ::testing::WithParamInterface<Case> {};

// Runs one case for its number of frames, then checks the recorded sprite names against the art. A
// name counts only if the run reached the code that asks for it, so the frame count decides how
// much is covered.
TEST_P(ArtNamesTest, EveryNameAskedForHasItsArt) {
    const Case c = GetParam();
    StartEngine();
    // Recording starts before any scene is built, so names asked for during construction are
    // included.
    engine::Sprites::RecordRequests(true);
    RegisterScenes();
    const int level = c.level;
    const bool endless = c.endless;
    // The choice is made when action_enableStart is raised, so the lambda holds copies of its
    // values. Level IDs count from 0: the case with level 41 selects ID 40.
    FrameworkInit::action_enableStart.Add([level, endless] {
        GameBean::selectGameMode = endless ? 1 : 0;
        GameBean::currentLevelID = level - 1;
    });
    if (*c.stage) {
        StageControl::Stage stage{};
        ASSERT_TRUE(StageControl::Parse(c.stage, stage));
        StageControl::Install(stage);
    }
    SetStartScene(*c.scene ? std::string(c.scene) : GameSceneName());
    engine::SceneManager::BuildNow(FirstSceneName(), false);
    eng->RunFrames(c.frames);

    const std::vector<std::string> asked = engine::Sprites::Requested();
    // Without a minimum, a run that asked for nothing would pass the loop below.
    EXPECT_GT(asked.size(), 3u) << "nothing was looked up";
    for (const std::string& name : asked) EXPECT_TRUE(engine::Sprites::Has(name)) << "no art for '" << name << "'";
    // The logged errors are searched as well, as a second check beside the recorded names.
    for (const std::string& e : errors) EXPECT_EQ(e.find("no sprite named"), std::string::npos) << e;
}

// The last argument makes each case's name part of its test name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ArtNamesTest,
    ::testing::Values(Case{"demo", "Demo", 1, false, "", 30}, Case{"uikit", "UiKit", 1, false, "", 30},
                      Case{"level1", "", 1, false, "", 900}, Case{"rail", "", 3, false, "", 600},
                      Case{"two_tracks", "", 6, false, "", 600}, Case{"bridge", "", 7, false, "", 600},
                      Case{"tunnel", "", 8, false, "", 600}, Case{"crossing", "", 9, false, "", 600},
                      Case{"chapter2", "", 41, false, "", 600}, Case{"endless", "", 1, true, "", 600},
                      Case{"specials", "", 1, false, "specials", 700},
                      Case{"coverings", "", 1, false, "coverings", 700}, Case{"combo", "", 1, false, "combo", 700},
                      Case{"won", "", 1, false, "won", 700}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
