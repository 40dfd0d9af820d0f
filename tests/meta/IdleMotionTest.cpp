// The title menu and the lobby move while idle, stand still under a panel, and move the same way for the same seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "meta/IdleMotion.h"
#include "meta/LevelControl.h"
#include "meta/LevelScene.h"
#include "meta/MenuControl.h"
#include "meta/MenuScene.h"
#include "support/game/FrameworkFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Where each thing the idle motion moves is, and how it is scaled and turned: the objects it added ("idle ..."),
// the play button and the chapter cards.
std::vector<Vec3> Pose(const engine::UiTree& ui) {
    // Walks the whole tree with a stack and adds three entries for each matching object: position,
    // scale and angles. The order depends only on the tree, so two poses of an unchanged tree can
    // be compared entry by entry. An object added in between would shift the entries.
    std::vector<Vec3> out;
    std::vector<const engine::Transform*> stack{ui.root()->transform()};
    while (!stack.empty()) {
        const engine::Transform* t = stack.back();
        stack.pop_back();
        const std::string& name = t->gameObject()->name;
        // rfind with start 0 can match only at the beginning, so this is a prefix test that does
        // not search the rest of the name.
        if (name.rfind("idle", 0) == 0 || name == "b_start" || name.rfind("chapter_", 0) == 0) {
            out.push_back(t->localPosition());
            out.push_back(t->localScale());
            out.push_back(t->localEulerAngles());
        }
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    return out;
}

class IdleMotionTest : public framework_test::FrameworkFixture {
protected:
    void TearDown() override {
        MenuControl::ResetForTests();
        LevelControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    MenuControl& OpenMenu(std::uint64_t seed) {
        // The seed is set before the scene is built, so that whatever the motion draws while
        // building already depends on it.
        engine::VisualRandom::InitState(seed);
        engine::SceneManager::Register("Menu", BuildMenuScene);
        engine::SceneManager::LoadScene("Menu");
        Frames(2);
        // This has to be EXPECT: the fatal ASSERT forms return without a value and do not compile
        // in a function that returns a reference.
        EXPECT_TRUE(MenuControl::instance);
        return *MenuControl::instance;
    }
    LevelControl& OpenLobby() {
        Boot([](FrameworkInit& f) { f.isUseSdk = false; });
        engine::SceneManager::Register("Level", BuildLevelScene);
        LoadScene::loadNewScene(SceneName::Level);
        Frames(2);
        EXPECT_TRUE(LevelControl::instance);
        return *LevelControl::instance;
    }
};

}  // namespace

TEST_F(IdleMotionTest, TheTitleMovesWhileIdleAndStandsStillUnderAPanel) {
    MenuControl& menu = OpenMenu(3);
    const std::vector<Vec3> before = Pose(menu.ui);
    Seconds(1);
    const std::vector<Vec3> after = Pose(menu.ui);
    ASSERT_EQ(before.size(), after.size());
    int moved = 0;
    // Counts entries rather than objects, so a thing that both moves and turns counts twice.
    // Changes up to a thousandth are ignored.
    for (std::size_t i = 0; i < before.size(); ++i) moved += Vec3::distance(before[i], after[i]) > 1e-3f;
    // The drifting marbles, the sweep and the play button at least.
    EXPECT_GE(moved, MenuControl::kIdleMarbles + 2);

    menu.click_ageTips();
    Frames(1);
    // The reference pose is taken one frame after the click, when the panel already covers the
    // menu. The comparison after a second is exact, so even a tiny drift would fail.
    const std::vector<Vec3> covered = Pose(menu.ui);
    Seconds(1);
    EXPECT_EQ(Pose(menu.ui), covered) << "nothing moves while the age notice is open";
    menu.click_closeAgeTips();
    Seconds(1);
    EXPECT_NE(Pose(menu.ui), covered);
}

TEST_F(IdleMotionTest, TheSameSeedMovesTheTitleTheSameWay) {
    std::vector<Vec3> first;
    // Run 0 stores its pose and run 1 must match it exactly, with the same seed and the same
    // running time.
    for (int run = 0; run < 2; ++run) {
        MenuControl& menu = OpenMenu(11);
        Seconds(1.5);
        std::vector<Vec3> pose = Pose(menu.ui);
        if (run == 0)
            first = pose;
        else
            EXPECT_EQ(pose, first);
        engine::SceneManager::LoadScene("Menu");  // the next run builds it afresh
        Frames(1);
    }
    MenuControl& other = OpenMenu(12);
    Seconds(1.5);
    EXPECT_NE(Pose(other.ui), first) << "another seed, other phases";
}

TEST_F(IdleMotionTest, TheLobbyDriftsAndABalanceIconGlintsWhenItsNumberChanges) {
    LevelControl& lobby = OpenLobby();
    const std::vector<Vec3> before = Pose(lobby.ui);
    Seconds(1);
    EXPECT_NE(Pose(lobby.ui), before);

    GameObject* icon = lobby.ui.FindObject("coins/icon");
    ASSERT_TRUE(icon);
    GameObject* glint =
        icon->transform()->Find("idle glint") ? icon->transform()->Find("idle glint")->gameObject() : nullptr;
    ASSERT_TRUE(glint);
    EXPECT_FALSE(glint->activeSelf()) << "no glint for the number the screen opened with";
    // The test writes the label itself and leaves the save alone, so the glint has to come from a
    // change in the text shown.
    lobby.ui.Require<engine::Text>("t_coins")->text = "450";
    Frames(10);
    EXPECT_TRUE(glint->activeSelf());
    // Ten frames into the glint the icon is visibly enlarged. Below it must be back at scale 1
    // once the glint is over.
    EXPECT_GT(icon->transform()->localScale().x, 1.05f);
    // The glint started during the ten frames above, so its full length plus a tenth of a second
    // surely reaches past its end.
    Seconds(IdleMotion::kGlintSeconds + 0.1);
    EXPECT_FALSE(glint->activeSelf());
    EXPECT_NEAR(icon->transform()->localScale().x, 1, 1e-3f);
}
