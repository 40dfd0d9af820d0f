#pragma once
// The lobby's piggy bank: the button and panel that show how many coins the bank holds at its level, its purchase
// once it holds enough, and the opening that pays its coins after the purchase. A component of the lobby's object,
// added and bound with it by LevelControl::Bind; it draws on the lobby's widget tree.
#include <memory>
#include <string>
#include <vector>

#include "economy/IAPSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine

class LevelControl;

class LobbyPiggyBank : public engine::Component {
public:
    // Coins the opened bank pays (set by the purchase).
    static int pigGetGold;
    // The opening (skins "0".."3", "buy"), drawn by PigPose.
    static std::shared_ptr<const engine::SkeletonData> PigSkeleton();
    // One piggy level per record (ProductCatalogue::PigBanks): the coins it holds when full and the amount at
    // which it can be bought.
    static std::vector<IAPSettings> DefaultPigs();

    std::vector<IAPSettings> pigIapList = DefaultPigs();
    // Per piggy level: its picture, and the lobby button's two pictures (not yet / full enough to buy).
    std::vector<std::string> spx_pigIconList{"lobby_pig_0", "lobby_pig_1", "lobby_pig_2", "lobby_pig_3"};
    std::vector<std::string> spx_pigButtonList{"lobby_pig_0", "lobby_pig_0_full", "lobby_pig_1", "lobby_pig_1_full",
                                               "lobby_pig_2", "lobby_pig_2_full", "lobby_pig_3", "lobby_pig_3_full"};
    std::string spx_canBuy = "btn_primary", spx_cannotBuy = "btn_primary";  // the latter drawn grey
    engine::Color c_canBuyOutline{1.0f, 0.957f, 0.839f, 1}, c_cannotBuyOutline{0.85f, 0.85f, 0.85f, 1};
    engine::Handle<engine::SkeletonAnimation> pigOpenAnim;

    // Binds its buttons and the opening's skeleton in the lobby's tree.
    void Bind();
    void updatePigState();
    void showPigOpen();
    void click_pig();
    void click_closePig();
    void click_buyPig();
    // The bank is on show and full: the lobby opens it by itself.
    bool fullAndShown() const;

    LevelControl& lobby() const { return *lobby_; }

private:
    friend class LevelControl;
    LevelControl* lobby_ = nullptr;
};
