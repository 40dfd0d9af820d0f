/*
 * Builds the shop's widget tree and fills it with cards. Add loads the layout, gives the fixed
 * offers their product records and hands the tree to a MarketControl, which keeps it. AddCards
 * works separately on a loaded tree: it lays out the short list, the full list and the prop page,
 * then calls AddSkinCards for the skins. Both the control and the prop cards get their data from
 * PropRecords, so they agree on index and price. Layout and binding errors are logged here and not
 * passed on to the caller.
 */
#include "economy/MarketPiece.h"

#include <string>
#include <utility>

#include "economy/MarketControl.h"
#include "economy/ProductCatalogue.h"
#include "economy/PurchaseControl.h"
#include "economy/ShopSkinControl.h"
#include "economy/SkinData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "platform/art/UiKitArt.h"

namespace {

// Coins per prop: one, three (three cost a little less than three singles).
struct PropPrice {
    int one, three;
};
// Indexed by prop index; PropRecords reads seven entries, so the table and that loop must change
// together.
constexpr PropPrice kPropPrices[7] = {{100, 250}, {100, 250}, {120, 300}, {150, 400},
                                      {200, 500}, {200, 500}, {80, 200}};

// Card layout of the lists.
constexpr float kCardWidth = 200, kCardHeight = 300;
constexpr float kShortGap = 46;
constexpr int kFullColumns = 5;
constexpr float kFullGap = 25, kFullRowGap = 24;
constexpr float kFullTop = 22;  // room for the badges of the first row
constexpr float kPropCardWidth = 140, kPropGap = 16;
// Prop and skin rows are both centred within this width.
constexpr float kPropPageWidth = 1120;
constexpr float kPropTop = -40;

// Left-to-right order in the short list; each name is looked up through Record.
const char* const kShortList[] = {"iap_2_golds_2", "iap_8_libao_3", "iap_4_golds_4"};
// Where the cards go: the short list, the full list and the prop page.
const char* const kCardLists[] = {"list_short/Content", "list_full/Content", "page_prop"};

constexpr float kSkinCardWidth = 160, kSkinGap = 16;

void Place(engine::GameObject* card, float x, float y) {
    if (auto* rect = card->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {x, y};
}

// Loads one product card under parent and attaches its purchase data. Returns null after logging
// when the layout fails to load, and callers then use no slot for it.
engine::GameObject* Card(const char* file, engine::Transform* parent, const IAPSettings& record) {
    engine::UiTree card = engine::UiLoader::Load(file, parent);
    if (!card.ok()) {
        engine::Log::Error("MarketPiece: " + card.error());
        return nullptr;
    }
    engine::GameObject* root = card.root();
    root->name = record.name;
    root->AddComponent<PurchaseControl>()->iapData = record;
    // Bigger coin products show a bigger pile.
    if (auto* icon = card.Find<engine::RectTransform>("i_icon"); icon && record.value > 0) {
        // The largest threshold is tested first: a value of 12000 misses 30000, passes 10000 and
        // scales the icon by 1.1. Records with no positive value keep the layout's size.
        const float s = record.value >= 30000   ? 1.2f
                        : record.value >= 10000 ? 1.1f
                        : record.value >= 5000  ? 1.0f
                                                : 0.85f;
        icon->sizeDelta = icon->sizeDelta * s;
    }
    return root;
}

// The choice rests on "golds" in the record name; everything else, including the advert removal
// and the empty record from a failed lookup, takes the pack card.
const char* CardFile(const IAPSettings& r) {
    return r.name.find("golds") != std::string::npos ? MarketPiece::kCoinCard : MarketPiece::kPackCard;
}

}  // namespace

// Makes one record per prop from its index and the price table: prop 2 becomes "prop_2" with
// product id "2" and prices "120" and "300".
std::vector<IAPSettings> MarketPiece::PropRecords() {
    std::vector<IAPSettings> out;
    for (int i = 0; i < 7; ++i) {
        IAPSettings r;
        r.name = "prop_" + std::to_string(i);
        r.iapType = IapType::prop;
        r.iapKey = "";
        r.iapProductId = std::to_string(i);
        r.rewardValue = 1;
        r.iapPrice = std::to_string(kPropPrices[i].one);
        r.iapPricex3 = std::to_string(kPropPrices[i].three);
        r.iapNameKey = "iap_prop_" + std::to_string(i);
        r.iapInforKey = "iap_prop_infor_" + std::to_string(i);
        out.push_back(std::move(r));
    }
    return out;
}

// Keeps the catalogue's order, which becomes the card order of the full list.
std::vector<IAPSettings> MarketPiece::PurchaseRecords() {
    std::vector<IAPSettings> out;
    for (const IAPSettings& r : ProductCatalogue::All())
        if (r.iapType == IapType::purchase) out.push_back(r);
    return out;
}

// Returns a copy, so callers may keep it. An unknown name gives a record with an empty name and no
// error, so a misspelt name goes unreported here.
IAPSettings MarketPiece::Record(const std::string& name) {
    if (const IAPSettings* r = ProductCatalogue::ByName(name)) return *r;
    IAPSettings none;
    none.name = "";
    return none;
}

// The position is the reward display code, not the prop index: 6 is the coin, and prop 6 sits at 9
// to match MarketControl::DisplayCode.
std::vector<std::string> MarketPiece::IconSprites() {
    return {"icon_prop_0", "icon_prop_1", "icon_prop_2",      "icon_prop_3", "icon_prop_4",
            "icon_prop_5", "icon_coin",   "icon_skin_hole_1", "icon_energy", "icon_prop_6"};
}

// Does not look for cards from an earlier call, so a second call on the same tree would stack
// another set over the first.
void MarketPiece::AddCards(const engine::UiTree& ui) {
    engine::GameObject* lists[3] = {};
    for (int l = 0; l < 3; ++l) lists[l] = ui.FindObject(kCardLists[l]);
    engine::GameObject* freeGold = ui.FindObject("item_freeGold");
    engine::GameObject* freeGoldFull = ui.FindObject("item_freeGoldFull");
    // Checked before anything is moved or created; a missing place leaves the tree untouched, skin
    // page included.
    if (!lists[0] || !lists[1] || !lists[2] || !freeGold || !freeGoldFull) {
        engine::Log::Error(std::string("MarketPiece: ") + ui.file() + " has no place for the product cards");
        return;
    }
    // The short list: the free coins, then the featured products.
    engine::Transform* shortList = lists[0]->transform();
    int i = 0;
    Place(freeGold, 0, 0);
    for (const char* name : kShortList) {
        const IAPSettings r = Record(name);
        // The counter rises only when a card was built, so a failed one leaves no gap. Slots are
        // 246 apart, putting the first product at 246, beside the free coins at 0.
        if (engine::GameObject* card = Card(CardFile(r), shortList, r))
            Place(card, static_cast<float>(++i) * (kCardWidth + kShortGap), 0);
    }
    // The full list: the free coins, every coin product and pack, the advert removal.
    engine::Transform* fullList = lists[1]->transform();
    i = 0;
    auto placeFull = [&](engine::GameObject* card) {
        if (!card) return;
        // Fills rows of five from the top left. Card 7 lands in column 2 of row 1, at x = 450 and
        // y = -22 - 324 = -346.
        Place(card, static_cast<float>(i % kFullColumns) * (kCardWidth + kFullGap),
              -kFullTop - static_cast<float>(i / kFullColumns) * (kCardHeight + kFullRowGap));
        ++i;
    };
    placeFull(freeGoldFull);
    for (const IAPSettings& r : PurchaseRecords()) {
        // Products sold in panels of their own stay out: "iap_12_libao_xinshou" contains "libao_"
        // but is excluded by "xinshou", and "iap_22_energy" matches nothing.
        const bool listed =
            r.name.find("golds") != std::string::npos ||
            (r.name.find("libao_") != std::string::npos && r.name.find("xinshou") == std::string::npos &&
             r.name.find("noad") == std::string::npos && r.name.find("revive") == std::string::npos) ||
            r.name == "iap_19_ads";
        if (listed) placeFull(Card(CardFile(r), fullList, r));
    }
    // The prop page: one card per prop, one and three for coins.
    engine::Transform* propPage = lists[2]->transform();
    const std::vector<IAPSettings> props = PropRecords();
    // Centres the row: seven cards and six gaps take 980 + 96 = 1076 of 1120, leaving 22 on each
    // side.
    const float left = (kPropPageWidth - 7 * kPropCardWidth - 6 * kPropGap) / 2;
    for (std::size_t p = 0; p < props.size(); ++p) {
        engine::UiTree card = engine::UiLoader::Load(kPropCard, propPage);
        try {
            // Turns a load failure into the same exception as a missing widget, so one handler
            // deals with both.
            if (!card.ok()) throw engine::UiBindingError(card.error());
            card.root()->name = props[p].name;
            // The position follows the prop index, so a card that fails leaves its slot empty,
            // unlike in the two product lists.
            Place(card.root(), left + static_cast<float>(p) * (kPropCardWidth + kPropGap), kPropTop);
            card.Require<engine::Text>("t_name")->SetKey(props[p].iapNameKey);
            card.Require<engine::Image>("i_icon")->SetSprite("icon_prop_" + std::to_string(p));
            card.RequireObject("b_one")->AddComponent<PurchaseControl>()->iapData = props[p];
            auto* three = card.RequireObject("b_three")->AddComponent<PurchaseControl>();
            three->iapData = props[p];
            // Both buttons carry the same record; only this flag marks the one that buys three.
            three->isBuyPropx3 = true;
        } catch (const engine::UiBindingError& e) {
            // A card that cannot be built is left out; the rest of the shop still sells.
            engine::Log::Error(std::string("MarketPiece: ") + e.what());
            // Removes a half-built card; the root is tested because a failed load may not have
            // one.
            if (card.root()) engine::GameObject::Destroy(card.root());
        }
    }
    AddSkinCards(ui);
}

void MarketPiece::AddSkinCards(const engine::UiTree& ui) {
    engine::GameObject* page = ui.FindObject("page_skin");
    if (!page) {
        engine::Log::Error(std::string("MarketPiece: ") + ui.file() + " has no place for the skin cards");
        return;
    }
    const auto& skins = SkinRecords::kAll;
    // Centres the row for the current number of skins. Six take 1040 and start at 40; seven would
    // take 1216 and start at -48, outside the page.
    const float left = (kPropPageWidth - static_cast<float>(skins.size()) * kSkinCardWidth -
                        static_cast<float>(skins.size() - 1) * kSkinGap) /
                       2;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const SkinData& sd = skins[i];
        engine::UiTree card = engine::UiLoader::Load(kSkinCard, page->transform());
        try {
            if (!card.ok()) throw engine::UiBindingError(card.error());
            // The prefix keeps skins of different kinds apart when their ids are equal.
            card.root()->name = std::string(sd.skin == Skins::paotai ? "skin_p_" : "skin_d_") + std::to_string(sd.id);
            Place(card.root(), left + static_cast<float>(i) * (kSkinCardWidth + kSkinGap), kPropTop);
            card.Require<engine::Image>("i_pic")->SetSprite(ShopSkinControl::PictureName(sd));
            auto* control = card.root()->AddComponent<ShopSkinControl>();
            control->sd = sd;
            control->b_buy = card.RequireObject("b_buy");
            control->b_select = card.RequireObject("b_select");
            control->b_isSelect = card.RequireObject("b_isSelect");
            control->i_hot = card.RequireObject("i_hot");
            control->t_price = card.Require<engine::Text>("t_price");
            control->t_name = card.Require<engine::Text>("t_name");
            // The click handlers hold a handle and test it, so a click after the control is gone
            // does nothing.
            engine::Handle<ShopSkinControl> self(control);
            card.Require<engine::Button>("b_buy")->onClick.Add([self] {
                if (self) self->buySkin();
            });
            card.Require<engine::Button>("b_select")->onClick.Add([self] {
                if (self) self->SelectSkin();
            });
        } catch (const engine::UiBindingError& e) {
            engine::Log::Error(std::string("MarketPiece: ") + e.what());
            if (card.root()) engine::GameObject::Destroy(card.root());
        }
    }
}

// Returns the bound control, or null after logging when the layout cannot be loaded or lacks a
// widget. Missing art only brings a warning.
MarketControl* MarketPiece::Add() {
    if (UiKitArt::Register() != 0) engine::Log::Warning("MarketPiece: interface art missing; placeholders drawn");
    engine::UiTree ui = engine::UiLoader::Load(kFile);
    if (!ui.ok()) {
        engine::Log::Error("MarketPiece: " + ui.error());
        return nullptr;
    }
    // Taken before the tree is moved into Bind, because the handler below still needs the root if
    // Bind throws.
    engine::GameObject* root = ui.root();
    try {
        // The card places are required here although AddCards fills them, so a layout without them
        // fails at once instead of giving an empty shop.
        for (const char* place : kCardLists) ui.RequireObject(place);
        ui.RequireObject("item_freeGold");
        ui.RequireObject("item_freeGoldFull");
        ui.RequireObject("b_buyEnergy")->AddComponent<PurchaseControl>()->iapData = Record("iap_22_energy");
        ui.RequireObject("g_noadOffer")->AddComponent<PurchaseControl>()->iapData = Record("iap_23_noad_libao");
        ui.RequireObject("g_xinshouOffer")->AddComponent<PurchaseControl>()->iapData = Record("iap_12_libao_xinshou");

        auto* market = root->AddComponent<MarketControl>();
        market->iapProp = PropRecords();
        market->spx_propIconList = IconSprites();
        market->Bind(std::move(ui));
        return market;
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("MarketPiece: ") + e.what());
        // Destroys the whole tree, along with components already added, so no partly bound shop
        // stays in the scene.
        engine::GameObject::Destroy(root);
        return nullptr;
    }
}
