#pragma once
// Writes one of two fixed texts into the engine::Text beside it: str_cn for Chinese (language 0), str_en
// otherwise (the language button shows the language it switches to). It chooses once, before its first frame;
// a later language change shows when the screen is loaded again.
#include <string>

#include "engine/core/Component.h"

class MyTextLanguageExtension : public engine::Component {
public:
    std::string str_cn = "简体中文";
    std::string str_en = "English";
    bool isUpdate = true;   // false: leave the text alone
    bool isChinses = true;  // the form shown

    // str_cn when the language is 0, else str_en.
    std::string getStr() const;
    // Shows the other form (a preview aid).
    void changeLanguage();

    void Start() override;
};
