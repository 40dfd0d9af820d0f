#pragma once
// The in-level guide overlay. Callers keep their own "shown" preference and ask for a guide by number; there is no
// overlay with pages, so the request is logged (docs/status.md).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class GuideGameMananger : public engine::Component {
public:
    static engine::Handle<GuideGameMananger> instance;
    static void ResetForTests();

    // A guide is open.
    bool IsShowGuide = false;

    void Awake() override;
    void OnDestroy() override;
    void ShowGuide(int id);
    // Asks the scene's guide manager, if there is one, for guide id.
    static void Show(int id);
    // Shows guide id the first time only: while the preference is 0 it is set to 1 and the guide shown.
    static void ShowOnce(const char* preference, int id);
    static bool Showing();
};
