/*
 * Holds the current language number and its change signal; assigning gameLanguage notifies nobody
 * until updateText is raised.
 */
#include "platform/text/LanguageSetting.h"

#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("LanguageSetting", &LanguageSetting::ResetForTests);

int LanguageSetting::gameLanguage = 0;
engine::Event<> LanguageSetting::updateText;

void LanguageSetting::ResetForTests() {
    gameLanguage = 0;
    updateText.Clear();
}
