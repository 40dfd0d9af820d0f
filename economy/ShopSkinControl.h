#pragma once
// One skin's card in the shop's skin tab: buy it for coins, equip it, or see it equipped.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/SkinData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}  // namespace engine

class ShopSkinControl : public engine::Component {
public:
    SkinData sd;
    engine::Handle<engine::GameObject> b_buy, b_select, b_isSelect, i_hot;
    engine::Handle<engine::Text> t_price;
    engine::Handle<engine::Text> t_name;  // "Cannon 2": follows the language

    // The save's states of a kind: 0 not owned, 1 owned, 2 equipped.
    static std::vector<int>& States(Skins kind);
    // The picture of a skin (registered on first use).
    static std::string PictureName(const SkinData& s);

    void Start() override;
    void OnDestroy() override;

    void updateData();
    void showName();
    // Pays the price and marks the skin owned in one commit; too few coins open the shop or the free-coin offer
    // and change nothing. False when nothing was bought.
    bool buySkin();
    void SelectSkin();

private:
    int& state() const;
    std::uint64_t updateHUD_ = 0;
    std::uint64_t updateText_ = 0;
};
