/*
 * Start picks the form from the current language, changeLanguage flips it, and both draw it
 * through show().
 */
#include "platform/text/MyImageLanguageExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "platform/text/Language.h"
#include "platform/text/LanguageSetting.h"

void MyImageLanguageExtension::Start() {
    if (!GetComponent<engine::Image>()) {
        engine::Log::Warning("MyImageLanguageExtension on '" + name() + "': no Image beside it; removed");
        engine::GameObject::Destroy(this);
        return;
    }
    // Only language 0 counts as Chinese here; zhtw (2) gets spx_en.
    isChinses = LanguageSetting::gameLanguage == static_cast<int>(Language::chinese);
    show();
}

void MyImageLanguageExtension::changeLanguage() {
    isChinses = !isChinses;
    show();
}

void MyImageLanguageExtension::show() {
    auto* image = GetComponent<engine::Image>();
    // changeLanguage does not depend on Start having run, so the Image is checked again.
    if (!image) return;
    image->SetSprite(isChinses ? spx_cn : spx_en, "MyImageLanguageExtension on '" + name() + "'");
    image->SetNativeSize();
}
