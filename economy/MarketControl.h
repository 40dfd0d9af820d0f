#pragma once
// The shop and its family of panels (product list, buy prop, energy, free endless tickets, the no-ads and new-player
// offers, the free new-player gift), in the lobby and in the level scene.
#include <vector>

#include "economy/IAPSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MarketControl : public engine::Component {
public:
    static engine::Handle<MarketControl> instance;
    static void ResetForTests();

    // Product records of the props, by prop index 0-6.
    std::vector<IAPSettings> iapProp;

    void Awake() override;
    void OnDestroy() override;
};
