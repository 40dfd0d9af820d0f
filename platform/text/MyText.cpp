/*
 * Looks up key_language and writes the result into the neighbouring Text, first on enabling and
 * then on each raise of LanguageSetting::updateText. The subscription captures `this`, so it must
 * be removed before the object goes.
 */
#include "platform/text/MyText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "platform/text/LanguageMananger.h"
#include "platform/text/LanguageSetting.h"

MyText::~MyText() { unsubscribe(); }

engine::Text* MyText::widget() {
    auto* text = GetComponent<engine::Text>();
    // The flag limits this error to one per component, however often the language changes.
    if (!text && !reportedNoWidget_) {
        reportedNoWidget_ = true;
        engine::Log::Error("MyText on '" + name() + "': no Text beside it; key \"" + key_language + "\" is not shown");
    }
    return text;
}

void MyText::updateText() {
    engine::Text* text = widget();
    if (!text) return;
    std::string value;
    if (LanguageMananger::tryGetText(LanguageSetting::gameLanguage, key_language, value))
        text->text = value;
    else
        LanguageMananger::reportMissingKey(key_language);
}

void MyText::changeLanguage() {
    engine::Text* text = widget();
    if (!text) return;
    std::string value;
    if (LanguageMananger::tryGetText(language, key_language, value)) {
        text->text = value;
        return;
    }
    engine::Log::Error("Error : Key is Wrong!\nMyText on '" + name() + "': key \"" + key_language +
                       "\" is not in the language table");
}

void MyText::OnEnable() {
    updateText();
    // Enabling again would otherwise leave two subscriptions, with only the newer id remembered.
    unsubscribe();
    subscription_ = LanguageSetting::updateText.Add([this] { updateText(); });
}

void MyText::OnDestroy() { unsubscribe(); }

void MyText::unsubscribe() {
    // Zero means not subscribed, which lets OnDestroy and the destructor both call this.
    if (subscription_ == 0) return;
    LanguageSetting::updateText.Remove(subscription_);
    subscription_ = 0;
}
