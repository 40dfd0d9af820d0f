#pragma once
// The demo's interface: the open button shows the panel with "UI Show"; its close button plays "UI Close" and hides
// the panel in the frame the animation ends. Every button clicks.
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/UiTree.h"

class DemoControl : public engine::Component {
public:
    engine::AudioClipPtr click;

    void Bind(const engine::UiTree& ui);
    void OpenPanel();
    void ClosePanel();

private:
    engine::Coroutine HideWhenClosed();
    void Click();
    engine::GameObject* panel_ = nullptr;
    engine::Animation* anim_ = nullptr;
};
