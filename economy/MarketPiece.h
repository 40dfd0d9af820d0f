#pragma once
// The shop as a piece of a scene: its widget tree (ui/Market.json, a canvas above the level's interface and result
// panels and below the pop-ups), the controller, the product cards (built when the shop first opens) and the product
// records it sells. Any scene
// builder that offers the shop calls Add.
#include <string>
#include <vector>

#include "economy/IAPSettings.h"
#include "engine/ui/UiTree.h"

class MarketControl;

namespace MarketPiece {

constexpr const char* kFile = "ui/Market.json";
constexpr const char* kCoinCard = "ui/ShopCoinItem.json";
constexpr const char* kPackCard = "ui/ShopPackItem.json";
constexpr const char* kPropCard = "ui/ShopPropItem.json";
constexpr const char* kSkinCard = "ui/ShopSkinItem.json";
// Canvas order: the level interface draws at 30, its result panels at 40; the pop-ups go above 60.
constexpr int kSortingOrder = 60;

// The records of the props sold for coins, by prop index 0-6.
std::vector<IAPSettings> PropRecords();
// Every real-money record, in catalogue order.
std::vector<IAPSettings> PurchaseRecords();
// The real-money record of that name (an empty record named "" when there is none).
IAPSettings Record(const std::string& name);
// Icon sprites by reward display code (0-5 props, 6 coins, 7 the pack's skin, 8 unlimited energy, 9 prop 6).
std::vector<std::string> IconSprites();

// Builds the piece under the current scene; null (logged, naming the file and widget) when a tree cannot be built.
// The product cards are left for AddCards: most scenes that offer the shop are left without opening it.
MarketControl* Add();
// The product cards of the lists and the prop page, into the shop's tree (its first opening builds them). A card
// file that cannot be built is logged and left out.
void AddCards(const engine::UiTree& ui);
// The skin tab's cards (part of AddCards): one per skin record, cannons then holes.
void AddSkinCards(const engine::UiTree& ui);

}  // namespace MarketPiece
