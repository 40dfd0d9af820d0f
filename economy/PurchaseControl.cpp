/*
 * Fills a product card from its record and turns a tap into either a coin sale or a platform
 * purchase. Awake finds the widgets, Start writes the record into them and subscribes to the HUD
 * and text events, and those events repeat only updateUI and updateText. A prop sale is settled
 * here through the Wallet. A real-money purchase is only started here: the answer comes back
 * through the platform's event to SdkControl, which does the granting. iapData and isBuyPropx3
 * must be set before Start, since most of the card is written only there.
 */
#include "economy/PurchaseControl.h"

#include <nlohmann/json.hpp>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/HarloManager.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/MarketControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

namespace {

// The crossed-out price's x while adverts are still on; once they are removed it moves to 0.
constexpr float kOldPriceX = -22;
constexpr int kNoAdsPrice = 8;  // yuan  // the crossed-out price beside the no-ads badge

// The whole number a record's text holds; false when it holds anything else.
bool ParseInt(const std::string& text, int& out) {
    // std::stoi throws on text without a leading number and on overflow, and stops quietly at the
    // first other character. Comparing `used` with the length catches that last case: "12a" is
    // refused, though `out` then already holds 12, so callers must test the result before using
    // the number.
    try {
        std::size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Unreadable text counts as 0, which puts a product without a proper yuan price below the no-ads
// limit.
int ToInt(const std::string& text) {
    int v = 0;
    return ParseInt(text, v) ? v : 0;
}

// Depth first, so a match deep inside an earlier child wins over a direct child further on. The
// root itself is not tested, and it must not be null.
engine::GameObject* FindBelow(engine::GameObject* root, std::string_view name) {
    for (engine::Transform* child : root->transform()->children()) {
        engine::GameObject* go = child->gameObject();
        if (go->name == name) return go;
        if (engine::GameObject* found = FindBelow(go, name)) return found;
    }
    return nullptr;
}

engine::Text* TextBelow(engine::GameObject* root, std::string_view name) {
    engine::GameObject* go = FindBelow(root, name);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

// Both overloads accept null because any widget may be absent from a card.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetActive(engine::Text* text, bool on) {
    if (text) text->gameObject()->SetActive(on);
}

}  // namespace

// Prop prices are bare coin amounts, and only for props is iapPricex3 the price of three. Product
// 1001 reads "$ 0.99" in the store build and "6¥" in the publisher build; a piggy bank's store
// price comes without the dollar sign.
std::string PurchaseControl::PriceText(const IAPSettings& record, bool x3, bool storeBuild) {
    if (record.iapType == IapType::prop) return x3 ? record.iapPricex3 : record.iapPrice;
    if (storeBuild) return record.iapType == IapType::purchase ? "$ " + record.iapPrice : record.iapPrice;
    return record.iapPriceCN + "¥";
}

// Integer division drops the odd minutes: 90 gives "1h", 2880 gives "48h" and 45 gives "45m".
std::string PurchaseControl::EnergyTimeText(int minutes) {
    return minutes >= 60 ? std::to_string(minutes / 60) + "h" : std::to_string(minutes) + "m";
}

// ordered_json keeps the members in the order written here, where the plain json type would sort
// them by name. The record's `name` is not sent; in catalogue records iapName holds the same text.
std::string PurchaseControl::RecordJson(const IAPSettings& r) {
    nlohmann::ordered_json j;
    j["iapType"] = static_cast<int>(r.iapType);
    j["ItsPackage"] = r.ItsPackage;
    j["iapKey"] = r.iapKey;
    j["iapProductId"] = r.iapProductId;
    j["value"] = r.value;
    j["rewardValue"] = r.rewardValue;
    j["rewardPropValue"] = {{"re_prop_list", r.rewardPropValue.re_prop_list},
                            {"infiniteEnergy", r.rewardPropValue.infiniteEnergy}};
    j["iapPrice"] = r.iapPrice;
    j["iapPriceCN"] = r.iapPriceCN;
    j["iapPricex3"] = r.iapPricex3;
    j["iapNameKey"] = r.iapNameKey;
    j["iapInforKey"] = r.iapInforKey;
    j["iapName"] = r.iapName;
    j["isHot"] = r.isHot;
    j["isBest"] = r.isBest;
    return j.dump();
}

// SdkControl sets this flag once the purchase has been granted, under the same key, so both places
// must build it alike.
bool PurchaseControl::IsBought(const IAPSettings& record) {
    return engine::PlayerPrefs::GetInt("purchase" + record.iapProductId, 0) != 0;
}

void PurchaseControl::Awake() { bindWidgets(); }

// Must run only once: a second run would add another click listener, so one tap would buy twice,
// and would read the price position after updateUI may have moved it.
void PurchaseControl::bindWidgets() {
    engine::GameObject* root = gameObject();
    t_name = TextBelow(root, "t_name");
    t_price = TextBelow(root, "t_price");
    t_priceOld = TextBelow(root, "t_priceOld");
    t_value = TextBelow(root, "t_value");
    t_bonus = TextBelow(root, "t_bonus");
    for (int i = 0; i < 7; ++i) t_props[i] = TextBelow(root, "t_prop" + std::to_string(i));
    t_energy = TextBelow(root, "t_energy");
    i_hot = FindBelow(root, "i_hot");
    i_best = FindBelow(root, "i_best");
    i_double = FindBelow(root, "i_double");
    i_noads = FindBelow(root, "i_noads");
    if (t_price)
        if (auto* rect = t_price->gameObject()->GetComponent<engine::RectTransform>())
            priceX_ = rect->anchoredPosition.x;
    // The card's own button, or its "b_buy".
    auto* button = root->GetComponent<engine::Button>();
    // A button on the card's root takes precedence, and "b_buy" is looked for only without one.
    if (!button)
        if (engine::GameObject* b = FindBelow(root, "b_buy")) button = b->GetComponent<engine::Button>();
    if (button) button->onClick.Add([this] { buy(); });
}

void PurchaseControl::Start() {
    const IAPSettings& r = iapData;
    const bool prop = r.iapType == IapType::prop;
    // Real-money products need payments; props sold for coins do not, so they stay on sale without them.
    if (!prop) gameObject()->SetActive(HarloManager::pay_estimate);
    if (t_price) t_price->text = PriceText(r, isBuyPropx3, VeskPlatform::isGoogleVersion());
    // A single-prop card never shows badges; the three-prop card and real-money cards follow the
    // record.
    if (prop && !isBuyPropx3) {
        SetActive(i_hot, false);
        SetActive(i_best, false);
    } else {
        SetActive(i_hot, r.isHot);
        SetActive(i_best, r.isBest);
    }
    if (t_priceOld) {
        // The crossed-out price is in dollars: the publisher build, priced in yuan, leaves it out rather than show
        // two currencies on one product.
        const bool shown = !prop && r.iapPricex3 != "0" && VeskPlatform::isGoogleVersion();
        t_priceOld->text = r.iapType == IapType::purchase ? "$ " + r.iapPricex3 : r.iapPricex3;
        SetActive(t_priceOld, shown);
    }
    if (t_value) t_value->text = std::to_string(r.value);
    // On a prop card the count stays visible even at 0, while elsewhere a bonus of 0 hides the
    // text.
    if (prop && t_bonus) {
        t_bonus->text = "x" + std::to_string(r.rewardValue);
    } else if (t_bonus) {
        t_bonus->text = "x" + std::to_string(r.rewardValue);
        SetActive(t_bonus, r.rewardValue > 0);
    }
    const auto& list = r.rewardPropValue.re_prop_list;
    // A list shorter than seven counts as 0 for the missing props, so their cells are hidden too.
    for (std::size_t i = 0; i < 7; ++i) {
        engine::Text* t = t_props[i];
        if (!t) continue;
        const int n = i < list.size() ? list[i] : 0;
        t->text = "x" + std::to_string(n);
        // A count of 0 hides the whole cell (the text's parent, which carries the icon).
        engine::Transform* cell = t->gameObject()->transform()->parent();
        (cell && cell->gameObject() != gameObject() ? cell->gameObject() : t->gameObject())->SetActive(n > 0);
    }
    if (t_energy) {
        const int minutes = r.rewardPropValue.infiniteEnergy;
        t_energy->text = EnergyTimeText(minutes);
        engine::Transform* cell = t_energy->gameObject()->transform()->parent();
        (cell && cell->gameObject() != gameObject() ? cell->gameObject() : t_energy->gameObject())
            ->SetActive(minutes > 0);
    }
    updateText();
    updateUI();
    // Start can run again to refresh the card without subscribing twice.
    if (!subscribed_) {
        subscribed_ = true;
        hudId_ = GameBean::updateHUD.Add([this] { updateUI(); });
        textId_ = GameBean::updateText.Add([this] { updateText(); });
    }
}

void PurchaseControl::OnDestroy() {
    // The handlers hold `this`, so they must be gone before the component is.
    if (!subscribed_) return;
    GameBean::updateHUD.Remove(hudId_);
    GameBean::updateText.Remove(textId_);
    subscribed_ = false;
}

void PurchaseControl::updateText() {
    // Without a name key the text from the widget tree stays.
    if (t_name && !iapData.iapNameKey.empty()) t_name->SetKey(iapData.iapNameKey);
}

void PurchaseControl::updateUI() {
    if (iapData.iapType == IapType::prop) return;
    const bool noAds = GameBean::isAdState == 1;
    // Only products of 8 yuan or more remove adverts; a cheaper one does not carry the badge, and its price is
    // centred as it is once adverts are gone.
    const bool badge = !noAds && ToInt(iapData.iapPriceCN) >= kNoAdsPrice;
    // The badge is only switched off here; a card that keeps it shows it as the tree has it.
    if (!badge) SetActive(i_noads, false);
    // Only a card that has the badge widget moves its price. With adverts still on, a price of
    // "12" yuan stays at priceX_, and one of "6" goes to 0.
    if (t_price && i_noads)
        if (auto* rect = t_price->gameObject()->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.x = badge ? priceX_ : 0;
    if (t_priceOld)
        if (auto* rect = t_priceOld->gameObject()->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.x = noAds ? 0 : kOldPriceX;
    // Shown until the first purchase of this product is recorded.
    SetActive(i_double, !IsBought(iapData));
}

// Splits by record kind: a prop record is sold for coins at once, a piggy bank goes no further
// than the click sound, and a real-money product goes on to the checks below.
void PurchaseControl::buy() {
    Sound(SoundName::ui_click);
    switch (iapData.iapType) {
        case IapType::prop: {
            int id = -1;
            // ParseInt may leave a partial number behind ("3x" leaves 3). Resetting to -1 makes
            // buy(int) refuse it instead of selling prop 3.
            if (!ParseInt(iapData.iapProductId, id)) id = -1;
            buy(id);
            return;
        }
        case IapType::purchase_pig:
            return;
        case IapType::purchase:
            break;
    }
    // The network is tested first, so an offline device off the phone gets the network tip.
    if (!MyTools::IsNetworkReachability()) {
        MarketControl::ShowTip("key_neterror");
        return;
    }
    // Off the phone the bridge would swallow the purchase; say so instead of a button that does nothing.
    if (!VeskPlatform::isPhonePlatform()) {
        MarketControl::ShowTip("key_purchase_phone_only");
        return;
    }
    // Nothing is granted at this point; the goods follow only when the platform reports success.
    VeskPlatform::PurchaseItem(PurchaseText(iapData));
}

// SdkControl looks the answer up by iapKey in the store build and by iapProductId in the publisher
// build, so both must be unique in the catalogue.
std::string PurchaseControl::PurchaseText(const IAPSettings& record) {
    return VeskPlatform::isGoogleVersion() ? record.iapKey : RecordJson(record);
}

// Index, price and balance are all checked before any coin is taken.
void PurchaseControl::buy(int id) {
    if (id < 0 || id >= static_cast<int>(GameBean::playerProp.size())) {
        engine::Log::Error("PurchaseControl: " + iapData.name + " sells prop " + std::to_string(id) +
                           ", which does not exist");
        return;
    }
    int price = 0;
    // iapPricex3 is the total for three props, not a price for each: it is spent once while
    // `count` is 3.
    const std::string& priceText = isBuyPropx3 ? iapData.iapPricex3 : iapData.iapPrice;
    if (!ParseInt(priceText, price) || price < 0) {
        engine::Log::Error("PurchaseControl: " + iapData.name + " has the coin price \"" + priceText + "\"; not sold");
        return;
    }
    // A balance equal to the price is enough. With payments enabled and a shop present, a player
    // who is short is taken to the shop; otherwise only a tip appears.
    if (GameBean::playerGolds < price) {
        if (HarloManager::pay_estimate && MarketControl::instance)
            MarketControl::instance->showShop(true);
        else
            MarketControl::ShowTip("key_tips_nogold");
        return;
    }
    const int count = isBuyPropx3 ? 3 : 1;
    // Payment and prop go into one Change, and a refused Apply ends the sale before the reward
    // pop-up.
    if (!Wallet::Change().Spend(Balance::Golds, price).Add(Balance::Prop, count, id).Apply()) return;
    // Prop indices and display codes differ: 6 stands for coins in the pop-up, so prop 6 is shown
    // under 9.
    MarketControl::ShowReward({{MarketControl::DisplayCode(id), count}});
}
