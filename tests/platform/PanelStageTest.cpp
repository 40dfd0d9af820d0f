// Screenshot staging of panels: a panel opens once its screen has settled, only while its screen lives.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "platform/ui/PanelStage.h"
#include "support/game/GameTestFixture.h"

namespace {

class PanelStageTest : public game_test::GameTestFixture {
protected:
    // An empty component. It only gives the registered panels an owner whose life a test can end.
    struct Screen : engine::Component {};
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        // The stage is reached through static calls, so panels registered by one test would
        // otherwise still be offered in the next.
        PanelStage::ResetForTests();
    }
};

TEST_F(PanelStageTest, OpensTheOfferedPanelOnceAfterTheScreenSettles) {
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<Screen>();
    int opened = 0;
    PanelStage::Register("energy", screen, [&] { ++opened; });
    PanelStage::Register("shop", screen, [] {});
    PanelStage::Install("energy");
    // One frame short of the settle count: the panel must still be closed here.
    eng->RunFrames(PanelStage::kSettleFrames - 1);
    EXPECT_EQ(opened, 0);
    // Runs well past the opening, so a stage that opened its panel on every later frame would show
    // up as a count above 1.
    eng->RunFrames(PanelStage::kSettleFrames * 2);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(PanelStage::Opened());
    EXPECT_EQ(PanelStage::Names(), (std::vector<std::string>{"energy", "shop"}));
}

TEST_F(PanelStageTest, AGoneScreenOffersNothing) {
    engine::GameObject* go = engine::GameObject::Create("Screen");
    int opened = 0;
    PanelStage::Register("energy", go->AddComponent<Screen>(), [&] { ++opened; });
    // The owner goes after registering but before Install, so the full wait runs with nothing left
    // to open.
    engine::GameObject::Destroy(go);
    PanelStage::Install("energy");
    eng->RunFrames(PanelStage::kSettleFrames * 2);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(PanelStage::Opened());
    EXPECT_TRUE(PanelStage::Names().empty());
}

}  // namespace
