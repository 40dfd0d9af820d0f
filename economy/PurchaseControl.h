#pragma once
// A product button: shows one product record (price per build, contents, badges) and starts its purchase through
// the platform bridge; a prop record sells props for coins instead. The widgets are looked up by name below the
// button's object, each optional, so coin, pack, prop and offer cards share this component.
#include <string>

#include "economy/IAPSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PurchaseControl : public engine::Component {
public:
    // Scene values.
    IAPSettings iapData;
    bool isBuyPropx3 = false;  // sells three props

    // The widgets (null when the card has none): name, price, crossed-out price, coins, bonus, prop counts (one per
    // prop index) and the unlimited-energy time of a pack.
    engine::Text* t_name = nullptr;
    engine::Text* t_price = nullptr;
    engine::Text* t_priceOld = nullptr;
    engine::Text* t_value = nullptr;
    engine::Text* t_bonus = nullptr;
    engine::Text* t_props[7] = {};
    engine::Text* t_energy = nullptr;
    engine::GameObject* i_hot = nullptr;
    engine::GameObject* i_best = nullptr;
    engine::GameObject* i_double = nullptr;  // first-purchase badge
    engine::GameObject* i_noads = nullptr;

    // The price shown on the button, by record kind and build.
    static std::string PriceText(const IAPSettings& record, bool x3, bool storeBuild);
    // The unlimited-energy time of a pack: whole hours and "h" from 60 minutes on, else minutes and "m".
    static std::string EnergyTimeText(int minutes);
    // The record as the publisher build sends it: one member per field, named as the field.
    static std::string RecordJson(const IAPSettings& record);
    // What a purchase of the record sends the platform: the store key in the store build, the record's JSON in the
    // publisher build (whose answer names the record's id).
    static std::string PurchaseText(const IAPSettings& record);
    // The record has been bought at least once (its "purchase" + product id flag is set).
    static bool IsBought(const IAPSettings& record);

    void Awake() override;
    // Real-money products show only with payments enabled; then the texts, badges and subscriptions.
    void Start() override;
    void OnDestroy() override;

    void updateText();
    void updateUI();
    void buy();
    // Props for coins: three when isBuyPropx3, else one.
    void buy(int id);

private:
    void bindWidgets();
    engine::Event<>::Id hudId_ = 0, textId_ = 0;
    bool subscribed_ = false;
    float priceX_ = 0;  // the price's place beside the no-ads badge
};
