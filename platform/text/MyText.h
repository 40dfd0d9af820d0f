#pragma once
// Shows the text of a key in the engine::Text beside it and follows language changes: it refreshes when enabled
// and whenever the save state's text list is raised. A key missing from the table leaves the text as it was.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

class MyText : public engine::Component {
public:
    ~MyText() override;

    std::string key_language = "key_";
    int language = 0;  // the language changeLanguage shows

    // The key's text in the current language.
    void updateText();
    // The key's text in `language` (a preview aid); a missing key is logged.
    void changeLanguage();

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Text* widget();
    void unsubscribe();

    engine::Event<>::Id subscription_ = 0;
    bool reportedNoWidget_ = false;
};
