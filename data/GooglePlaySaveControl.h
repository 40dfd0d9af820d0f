#pragma once
// Receiver of the platform's cloud-save answers. For now only what the settings screen's upload needs: the tip
// flag and the save text, which is not built yet (empty, so nothing is ever uploaded in its place).
#include <string>

class GooglePlaySaveControl {
public:
    // The next confirmed upload shows a tip.
    static bool IsAutoSuccessTips;

    // The cloud save text of the current state; empty until the cloud save text is built.
    static std::string getLocalSaveValue();

    static void ResetForTests();
};
