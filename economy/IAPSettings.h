#pragma once
// One product: a real-money product, a prop sold for coins, or a piggy-bank product. The records are made with the
// screen that sells them; `name` decides what a purchase grants.
#include <string>
#include <vector>

enum class IapType { purchase = 0, prop = 1, purchase_pig = 2 };

struct RewardProp {
    // One count per prop index (at least 7 entries).
    std::vector<int> re_prop_list = std::vector<int>(7, 0);
    // Minutes of unlimited energy.
    int infiniteEnergy = 0;
};

struct IAPSettings {
    std::string name;
    IapType iapType = IapType::purchase;
    bool ItsPackage = false;
    std::string iapKey = "iap_";
    // For a prop record, the prop index as decimal text.
    std::string iapProductId;
    int value = 0;
    int rewardValue = 0;
    RewardProp rewardPropValue;
    // Dollars (store build); for a prop record, the coin price of one.
    std::string iapPrice;
    std::string iapPriceCN;
    // Crossed-out price; for a prop record, the coin price of three.
    std::string iapPricex3 = "0";
    std::string iapNameKey;
    std::string iapInforKey;
    std::string iapName;
    bool isHot = false;
    bool isBest = false;
};
