#pragma once
// Receiver of the platform's cloud-save answers, as far as the settings screen's upload needs it: the tip flag and
// the save text, which is empty (so nothing is uploaded in the save's place; docs/status.md).
#include <string>

class GooglePlaySaveControl {
public:
    // The next confirmed upload shows a tip.
    static bool IsAutoSuccessTips;

    // The cloud save text of the current state: empty, logged.
    static std::string getLocalSaveValue();

    static void ResetForTests();
};
