#include "economy/TipsControl.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

engine::Handle<TipsControl> TipsControl::instance;

void TipsControl::ResetForTests() { instance = nullptr; }

void TipsControl::Awake() { instance = this; }

void TipsControl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void TipsControl::SpawnCombo(int number) {
    lastCombo = number;
    if (!comboTemplate) return;
    engine::GameObject* copy = engine::Engine::get().Instantiate(comboTemplate);
    if (!copy) return;
    const std::string text = std::to_string(number);
    bool taken = false;
    for (const auto& c : copy->components()) taken = c->OnMessage("setData", text) || taken;
    if (!taken) engine::Log::Warning("TipsControl: the combo template shows no number");
    copy->SetActive(true);
}

void TipsControl::showTipsKey(const std::string& key) { engine::Log::Info("TipsControl: tip " + key); }

void TipsControl::showTips(const std::string& text) { engine::Log::Info("TipsControl: tip " + text); }

void TipsControl::showTips(const std::string& text, float delay) {
    engine::Log::Info("TipsControl: tip " + text + " for " + std::to_string(delay) + " s");
}

void TipsControl::showNoAdsTips() { showTipsKey("key_noads"); }

void TipsControl::showGetRes(std::vector<RewardEntry> entries, std::function<void()> action) {
    std::string line = "TipsControl: received";
    for (const RewardEntry& e : entries) line += " " + std::to_string(e.first) + "x" + std::to_string(e.second);
    engine::Log::Info(line);
    if (action) action();
}

void TipsControl::ShowShopFreeCoin(bool /*isEvent*/) { engine::Log::Info("TipsControl: free-coin offer"); }
