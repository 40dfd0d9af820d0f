#pragma once
// Shows one of two pictures in the engine::Image beside it: spx_cn for Chinese (language 0), spx_en otherwise.
// It chooses once, before its first frame; a later language change shows when the screen is loaded again.
#include <string>

#include "engine/core/Component.h"

class MyImageLanguageExtension : public engine::Component {
public:
    std::string spx_cn;  // sprite names
    std::string spx_en;
    bool isChinses = true;  // the form shown

    // Shows the other form (a preview aid).
    void changeLanguage();

    void Start() override;

private:
    void show();
};
