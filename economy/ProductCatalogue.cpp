/*
 * Builds the fixed list of real-money records once and answers every lookup from it. Build fills
 * the list through Purchase, with Pig adapting the same record for the piggy banks, and All keeps
 * the single copy for the whole run. The three lookups share one linear search and hand out
 * pointers into that copy, while PigBanks returns records of its own. Other code depends on the
 * literal names, keys and ids here, so they are identifiers rather than labels.
 */
#include "economy/ProductCatalogue.h"

#include <utility>

// The product records are scene values: named constants here (typed and checked by the compiler; a data file would
// only add a parser and its failure paths).
namespace {

using Props = std::vector<int>;
// Seven zeros, one per prop index 0-6, for products that carry no props.
const Props kNone(7, 0);

// Arguments are positional, so a record that sets a badge must also spell out the crossed-out
// price before it: "0", true marks a product hot without an old price. The product button treats
// exactly "0" as "no old price". `coins` and `bonus` stay apart because a first purchase doubles
// only the coins of a coin product.
IAPSettings Purchase(std::string name, std::string key, std::string id, int coins, int bonus, Props props,
                     int energyMinutes, std::string dollars, std::string yuan, std::string nameKey,
                     std::string crossed = "0", bool hot = false, bool best = false) {
    IAPSettings r;
    r.name = std::move(name);
    r.iapType = IapType::purchase;
    r.iapKey = std::move(key);
    r.iapProductId = std::move(id);
    r.value = coins;
    r.rewardValue = bonus;
    r.rewardPropValue.re_prop_list = std::move(props);
    r.rewardPropValue.infiniteEnergy = energyMinutes;
    r.iapPrice = std::move(dollars);
    r.iapPriceCN = std::move(yuan);
    r.iapPricex3 = std::move(crossed);
    r.iapNameKey = std::move(nameKey);
    // Copied from r.name, because the parameter has already been moved from.
    r.iapName = r.name;
    r.isHot = hot;
    r.isBest = best;
    return r;
}

// A piggy bank: `value` the coins it holds when full, `iapPricex3` the amount from which it can be bought.
IAPSettings Pig(int level, std::string id, std::string dollars, std::string yuan, int full, std::string buyAt) {
    // Level 0 gives "iap_15_pig_0" with key "mc_pig_0", and level 3 gives "iap_18_pig_3". The name
    // key is empty, so a button showing the record leaves its name text as it is.
    IAPSettings r = Purchase("iap_" + std::to_string(15 + level) + "_pig_" + std::to_string(level),
                             "mc_pig_" + std::to_string(level), std::move(id), full, 0, kNone, 0, std::move(dollars),
                             std::move(yuan), "", std::move(buyAt));
    // Purchase has set the ordinary type. This one lets PigBanks find the record and keeps
    // PurchaseControl::buy from starting a purchase for it.
    r.iapType = IapType::purchase_pig;
    return r;
}

// The number in a name is the record's position, and the id is 1001 plus that position:
// "iap_8_libao_3" is entry 8 with id "1009". SdkControl chooses what to grant by comparing names,
// so a renamed or new record needs its branch there. The id is also part of the stored "purchase"
// flag, so changing one makes the product count as never bought.
std::vector<IAPSettings> Build() {
    return {
        Purchase("iap_0_golds_0", "mc_coins_0", "1001", 1200, 0, kNone, 0, "0.99", "6", "iap_golds_0"),
        Purchase("iap_1_golds_1", "mc_coins_1", "1002", 3000, 300, kNone, 0, "2.99", "18", "iap_golds_1"),
        Purchase("iap_2_golds_2", "mc_coins_2", "1003", 6500, 1000, kNone, 0, "4.99", "30", "iap_golds_2", "0", true),
        Purchase("iap_3_golds_3", "mc_coins_3", "1004", 14000, 3000, kNone, 0, "9.99", "68", "iap_golds_3"),
        Purchase("iap_4_golds_4", "mc_coins_4", "1005", 30000, 8000, kNone, 0, "19.99", "128", "iap_golds_4", "0",
                 false, true),
        Purchase("iap_5_golds_5", "mc_coins_5", "1006", 80000, 25000, kNone, 0, "49.99", "328", "iap_golds_5"),
        Purchase("iap_6_libao_1", "mc_pack_1", "1007", 2000, 0, {1, 1, 1, 0, 0, 0, 0}, 60, "1.99", "12", "iap_libao_1"),
        Purchase("iap_7_libao_2", "mc_pack_2", "1008", 5000, 0, {2, 2, 2, 1, 1, 1, 0}, 120, "4.99", "30",
                 "iap_libao_2"),
        Purchase("iap_8_libao_3", "mc_pack_3", "1009", 10000, 0, {3, 3, 3, 2, 2, 2, 2}, 360, "9.99", "68",
                 "iap_libao_3", "0", true),
        Purchase("iap_9_libao_4", "mc_pack_4", "1010", 22000, 0, {5, 5, 5, 3, 3, 3, 3}, 720, "19.99", "128",
                 "iap_libao_4"),
        Purchase("iap_10_libao_5", "mc_pack_5", "1011", 50000, 0, {10, 10, 10, 6, 6, 6, 6}, 1440, "49.99", "328",
                 "iap_libao_5", "0", false, true),
        Purchase("iap_11_libao_6", "mc_pack_6", "1012", 110000, 0, {20, 20, 20, 12, 12, 12, 12}, 2880, "99.99", "648",
                 "iap_libao_6"),
        Purchase("iap_12_libao_xinshou", "mc_starter", "1013", 3000, 0, {1, 1, 0, 0, 0, 0, 0}, 0, "0.99", "6",
                 "iap_xinshou", "4.99", true),
        Purchase("iap_13_libao_revive_1", "mc_revive_1", "1014", 1000, 0, {1, 1, 0, 0, 0, 0, 0}, 0, "0.99", "6", ""),
        Purchase("iap_14_libao_revive_2", "mc_revive_2", "1015", 3000, 0, {1, 0, 0, 1, 1, 0, 0}, 0, "1.99", "12", ""),
        Pig(0, "1016", "1.99", "12", 3000, "1000"),
        Pig(1, "1017", "4.99", "30", 8000, "3000"),
        Pig(2, "1018", "9.99", "68", 20000, "7000"),
        Pig(3, "1019", "19.99", "128", 45000, "15000"),
        Purchase("iap_19_ads", "mc_noads", "1020", 0, 0, kNone, 0, "1.99", "12", "iap_noads"),
        Purchase("iap_20_xianshi_1", "mc_limited_1", "1021", 6000, 0, {3, 3, 2, 1, 1, 1, 1}, 180, "2.99", "18", ""),
        Purchase("iap_21_xianshi_2", "mc_limited_2", "1022", 15000, 0, {6, 6, 4, 2, 2, 2, 2}, 480, "6.99", "45", ""),
        Purchase("iap_22_energy", "mc_energy", "1023", 0, 0, kNone, 0, "0.99", "6", "iap_energy"),
        Purchase("iap_23_noad_libao", "mc_noads_pack", "1024", 2500, 0, {2, 2, 1, 0, 0, 0, 0}, 0, "2.99", "18",
                 "iap_noad_libao", "5.99", false, true),
    };
}

// The field is a pointer to member, so one search serves name, key and id. The whole text must
// match, case included, and the first match wins.
template <class Field>
const IAPSettings* Find(const std::string& text, Field field) {
    for (const IAPSettings& r : ProductCatalogue::All())
        if (r.*field == text) return &r;
    return nullptr;
}

}  // namespace

const std::vector<IAPSettings>& ProductCatalogue::All() {
    // Built on the first call and constant afterwards, so references and pointers into it hold
    // until the program ends.
    static const std::vector<IAPSettings> all = Build();
    return all;
}

std::vector<IAPSettings> ProductCatalogue::PigBanks() {
    // The index equals the piggy level only because Build lists Pig(0) to Pig(3) in that order.
    std::vector<IAPSettings> out;
    for (const IAPSettings& r : All())
        if (r.iapType == IapType::purchase_pig) out.push_back(r);
    return out;
}

const IAPSettings* ProductCatalogue::ByName(const std::string& name) { return Find(name, &IAPSettings::name); }
const IAPSettings* ProductCatalogue::ByKey(const std::string& iapKey) { return Find(iapKey, &IAPSettings::iapKey); }
const IAPSettings* ProductCatalogue::ById(const std::string& iapProductId) {
    return Find(iapProductId, &IAPSettings::iapProductId);
}
