#include "economy/MarketControl.h"

engine::Handle<MarketControl> MarketControl::instance;

void MarketControl::ResetForTests() { instance = nullptr; }

void MarketControl::Awake() { instance = this; }

void MarketControl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}
