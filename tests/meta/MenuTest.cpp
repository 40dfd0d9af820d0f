#include <gtest/gtest.h>

#include "data/FrameworkInit.h"
#include "data/LoadScene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "meta/MenuControl.h"
#include "meta/MenuScene.h"
#include "support/game/FrameworkFixture.h"

namespace {

class MenuTest : public framework_test::FrameworkFixture {
protected:
    void TearDown() override {
        MenuControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    MenuControl& Open() {
        engine::SceneManager::Register("Menu", BuildMenuScene);
        engine::SceneManager::LoadScene("Menu");
        Frames(2);
        EXPECT_TRUE(MenuControl::instance);
        return *MenuControl::instance;
    }
    // Which scene play leads to, with the remote value, the stored preference and whether "CG" is built.
    static std::string Loaded() { return LoadScene::sceneName(); }
};

TEST_F(MenuTest, TheStartButtonWaitsForTheFramework) {
    MenuControl& menu = Open();  // no framework yet
    EXPECT_FALSE(menu.b_start->activeSelf());
    EXPECT_FALSE(menu.view_start->activeSelf());
    EXPECT_FALSE(menu.p_ageTips->activeSelf());
    EXPECT_FALSE(menu.b_moreGame->activeSelf());  // the desktop's channel is not the one with more games
    EXPECT_TRUE(menu.obj_logo->activeSelf());
    FrameworkInit::action_enableStart.Invoke();
    EXPECT_TRUE(menu.b_start->activeSelf());
    EXPECT_TRUE(menu.view_start->activeSelf());
    // The information text: the copyright line, then the advice line for line, in the language of the save
    // (Chinese by default: the exact advice).
    EXPECT_EQ(menu.t_information->text,
              "© marblechain 版权所有 · 本游戏适合8岁以上用户\n健康游戏忠告\n抵制不良游戏,拒绝盗版游戏。\n"
              "注意自我保护,谨防受骗上当。\n适度游戏益脑,沉迷游戏伤身。\n合理安排时间,享受健康生活。");
}

TEST_F(MenuTest, PlayLeadsToTheStoryOnceWhenItIsBuiltAndEnabledElseToTheLobby) {
    struct Case {
        const char* remote;
        int cgPref;
        bool cgBuilt;
        bool story;
    } cases[] = {{"1", 0, false, false}, {"1", 0, true, true}, {"1", 1, true, false}, {"0", 0, true, false}};
    Boot([](FrameworkInit& f) { f.isUseSdk = false; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("remote ") + c.remote + " CG " + std::to_string(c.cgPref) +
                     (c.cgBuilt ? " built" : " not built"));
        // Cases without the story screen come first: a registered scene stays registered.
        if (c.cgBuilt && !engine::SceneManager::Exists("CG"))
            engine::SceneManager::Register("CG", [](engine::SceneBuildContext&) {});
        FrameworkInit::moremoteConfig["show_worldview_enabled"] = c.remote;
        engine::PlayerPrefs::SetInt("CG", c.cgPref);
        MenuControl& menu = Open();
        EXPECT_TRUE(menu.b_start->activeSelf());
        menu.click_play();
        Frames(2);
        EXPECT_EQ(Loaded(), c.story ? "CG" : "Level");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CG", 0), c.story ? 1 : c.cgPref);
    }
}

}  // namespace
