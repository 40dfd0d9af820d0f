/*
 * Start writes the text that getStr picks for the current language, while changeLanguage swaps
 * between the two fixed texts regardless of that language.
 */
#include "platform/text/MyTextLanguageExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "platform/text/Language.h"
#include "platform/text/LanguageSetting.h"

std::string MyTextLanguageExtension::getStr() const {
    return LanguageSetting::gameLanguage == static_cast<int>(Language::chinese) ? str_cn : str_en;
}

void MyTextLanguageExtension::Start() {
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Warning("MyTextLanguageExtension on '" + name() + "': no Text beside it; removed");
        engine::GameObject::Destroy(this);
        return;
    }
    // With isUpdate off, isChinses also keeps its set value, and changeLanguage flips from there.
    if (!isUpdate) return;
    isChinses = LanguageSetting::gameLanguage == static_cast<int>(Language::chinese);
    text->text = getStr();
}

void MyTextLanguageExtension::changeLanguage() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // The choice follows the flipped flag, not getStr, which would give the same text each time.
    isChinses = !isChinses;
    text->text = isChinses ? str_cn : str_en;
}
