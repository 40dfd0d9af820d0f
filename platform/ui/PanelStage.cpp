/*
 * Keeps a static list of panel openers with their owners and opens one on request. Open does so at
 * once, while an installed stage object polls the list each frame until its wanted panel has been
 * offered long enough. opened_ is shared by all stage objects, so one opening ends the waiting for
 * each.
 */
#include "platform/ui/PanelStage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("PanelStage", &PanelStage::ResetForTests);

bool PanelStage::opened_ = false;

std::vector<PanelStage::Entry>& PanelStage::entries() {
    static std::vector<Entry> list;
    return list;
}

void PanelStage::Register(const std::string& name, engine::Component* owner, Opener open) {
    auto& list = entries();
    // Entries of dead owners are dropped here too, so the list does not grow from scene to scene.
    std::erase_if(list, [&](const Entry& e) { return e.name == name || !e.owner; });
    list.push_back({name, owner, std::move(open)});
}

std::vector<std::string> PanelStage::Names() {
    std::vector<std::string> names;
    for (const Entry& e : entries())
        if (e.owner) names.push_back(e.name);
    return names;
}

engine::Component* PanelStage::Owner(const std::string& name) {
    for (const Entry& e : entries())
        if (e.owner && e.name == name) return e.owner.get();
    return nullptr;
}

void PanelStage::Install(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create("PanelStage");
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<PanelStage>()->wanted_ = name;
}

bool PanelStage::Opened() { return opened_; }

bool PanelStage::Open(const std::string& name) {
    auto& list = entries();
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == name && e.owner; });
    if (it == list.end()) return false;
    // Calling through `it` would be unsafe: a Register inside the opener can erase or move the
    // list's entries.
    Opener open = it->open;  // the opener may offer panels of its own
    open();
    return true;
}

void PanelStage::ResetForTests() {
    entries().clear();
    opened_ = false;
}

void PanelStage::Update() {
    if (opened_) return;
    auto& list = entries();
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == wanted_ && e.owner; });
    if (it == list.end()) {
        // The count restarts when the owner goes, so the frames waited are consecutive.
        waited_ = 0;
        return;
    }
    // The panel opens on the 30th update in a row that finds it.
    if (++waited_ < kSettleFrames) return;
    opened_ = true;
    engine::Log::Info("PanelStage: opening " + wanted_);
    Opener open = it->open;  // the opener may offer panels of its own
    open();
}
