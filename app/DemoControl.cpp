/*
 * Ties two buttons to a panel and its opening and closing animations. Bind has to run first,
 * because it sets the two pointers that OpenPanel and ClosePanel use.
 */
#include "app/DemoControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"

void DemoControl::Bind(const engine::UiTree& ui) {
    panel_ = ui.RequireObject("Panel");
    anim_ = ui.Require<engine::Animation>("Panel");
    ui.Require<engine::Button>("OpenButton")->onClick.Add([this] { OpenPanel(); });
    ui.Require<engine::Button>("Panel/CloseButton")->onClick.Add([this] { ClosePanel(); });
}

void DemoControl::Click() {
    // Without an audio source or a clip the buttons work silently, so both may be supplied after
    // Bind.
    if (auto* src = GetComponent<engine::AudioSource>(); src && click) src->PlayOneShot(click, 1.0f);
}

void DemoControl::OpenPanel() {
    Click();
    panel_->SetActive(true);
    anim_->Play("UI Show");
}

void DemoControl::ClosePanel() {
    Click();
    // A second press during the closing animation would start it over and add another waiting
    // coroutine.
    if (anim_->IsPlaying("UI Close")) return;
    anim_->Play("UI Close");
    StartCoroutine(HideWhenClosed());
}

engine::Coroutine DemoControl::HideWhenClosed() {
    while (anim_->isPlaying()) co_await engine::WaitForEndOfFrame{};
    panel_->SetActive(false);
}
