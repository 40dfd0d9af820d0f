#pragma once
// Dresses the skeleton beside it in skin_cn for Chinese (language 0), skin_en otherwise, and loops its animation
// "animation". It chooses once, before its first frame; a later language change shows when the screen is loaded
// again.
#include <string>

#include "engine/core/Component.h"

class MySkeletonLanguageExtension : public engine::Component {
public:
    std::string skin_cn = "cn";
    std::string skin_en = "en";
    bool isChinses = true;  // the form shown

    // Shows the other form (a preview aid).
    void changeLanguage();

    void Start() override;

private:
    void show();
};
