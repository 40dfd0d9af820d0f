#include "gameplay/level/GuideGameMananger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"

static const engine::JoinReset joinReset("GuideGameMananger", &GuideGameMananger::ResetForTests);

engine::Handle<GuideGameMananger> GuideGameMananger::instance;

void GuideGameMananger::ResetForTests() { instance = nullptr; }

void GuideGameMananger::Awake() { instance = this; }

void GuideGameMananger::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void GuideGameMananger::ShowGuide(int id) { engine::Log::Info("GuideGameMananger: guide " + std::to_string(id)); }

void GuideGameMananger::Show(int id) {
    if (GuideGameMananger* g = instance.get()) g->ShowGuide(id);
    else engine::Log::Info("GuideGameMananger: guide " + std::to_string(id) + " is due (no guide overlay here)");
}

void GuideGameMananger::ShowOnce(const char* preference, int id) {
    if (engine::PlayerPrefs::GetInt(preference) != 0) return;
    engine::PlayerPrefs::SetInt(preference, 1);
    Show(id);
}

bool GuideGameMananger::Showing() { return instance && instance->IsShowGuide; }
