#include "economy/TipsControl.h"

engine::Handle<TipsControl> TipsControl::instance;

void TipsControl::ResetForTests() { instance = nullptr; }

void TipsControl::Awake() { instance = this; }

void TipsControl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void TipsControl::SpawnCombo(int number) { lastCombo = number; }
