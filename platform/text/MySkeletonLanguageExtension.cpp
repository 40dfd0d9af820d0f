/*
 * Start derives isChinses from the current language and changeLanguage inverts it; both then call
 * show(), which applies the skin and restarts the animation.
 */
#include "platform/text/MySkeletonLanguageExtension.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/text/Language.h"
#include "platform/text/LanguageSetting.h"

void MySkeletonLanguageExtension::Start() {
    if (!GetComponent<engine::SkeletonAnimation>()) {
        engine::Log::Warning("MySkeletonLanguageExtension on '" + name() +
                             "': no SkeletonAnimation beside it; removed");
        engine::GameObject::Destroy(this);
        return;
    }
    // Only language 0 selects skin_cn; zhtw (2) is dressed in skin_en.
    isChinses = LanguageSetting::gameLanguage == static_cast<int>(Language::chinese);
    show();
}

void MySkeletonLanguageExtension::changeLanguage() {
    isChinses = !isChinses;
    show();
}

void MySkeletonLanguageExtension::show() {
    auto* anim = GetComponent<engine::SkeletonAnimation>();
    // changeLanguage reaches this without the check in Start, so a missing skeleton has to end
    // quietly here.
    if (!anim) return;
    // The stand-in has no slots to reset: a new skin and a restarted loop give the set-up look.
    anim->skeleton.SetSkin(isChinses ? skin_cn : skin_en);
    anim->state.SetAnimation(0, "animation", true);
}
