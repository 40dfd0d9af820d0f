#pragma once
// A debug panel listing the crash reports kept from earlier runs: each with its time, a button that writes its
// text to the log and one that deletes it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/storage/CrashReports.h"

class Crashes : public engine::Component {
public:
    void OnEnable() override;
    void OnGUI() override;

private:
    // Read when the panel opens and after a removal, not every frame (the reports are files).
    std::vector<engine::CrashReport> reports_;
};
