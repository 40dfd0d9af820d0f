#pragma once
// Every real-money product of the game in one list: the shop's coin products and packs, the new-player and no-ads
// packs, the revive offer's packs, the limited gift packs, the piggy banks (one per piggy level) and the advert
// removal and energy products. The shop, the lobby, the revive offer and the purchase receiver read it here; a
// record's name decides what a purchase grants.
#include <string>
#include <vector>

#include "economy/IAPSettings.h"

namespace ProductCatalogue {

// Every real-money record, piggy banks included, in catalogue order.
const std::vector<IAPSettings>& All();
// The piggy banks, indexed by piggy level ("iap_15_pig_0" ... "iap_18_pig_3").
std::vector<IAPSettings> PigBanks();
// The record of that name, store key or publisher id; null when there is none.
const IAPSettings* ByName(const std::string& name);
const IAPSettings* ByKey(const std::string& iapKey);
const IAPSettings* ById(const std::string& iapProductId);

}  // namespace ProductCatalogue
