#pragma once
// The interface language the texts are shown in (a Language), and the signal that it changed. The save state owns
// the choice: it sets it at load and on a change (GameBean::gameLanguage is this value) and raises the signal
// (GameBean::updateText is this list).
#include "engine/core/Event.h"

struct LanguageSetting {
    static int gameLanguage;
    static engine::Event<> updateText;
    static void ResetForTests();
};
