/*
 * Draws the stored crash reports from a copy held in reports_, one row of label and buttons for
 * each. OnEnable fills the copy, and OnGUI reads it again after a removal.
 */
#include "platform/ui/Crashes.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/DebugGUI.h"

namespace {
constexpr float kLeft = 10, kTop = 10, kRowHeight = 34, kLabelWidth = 300, kButtonHeight = 28;
constexpr float kLogWidth = 60, kRemoveWidth = 90, kGap = 8;
}  // namespace

void Crashes::OnEnable() { reports_ = engine::CrashReports::reports(); }

void Crashes::OnGUI() {
    engine::DebugGUI::Label({kLeft, kTop, kLabelWidth, kButtonHeight}, "Crash reports:");
    float y = kTop + kRowHeight;
    // Removals are only noted during the loop: replacing reports_ there would invalidate the range
    // being walked.
    bool removed = false;
    for (const engine::CrashReport& report : reports_) {
        engine::DebugGUI::Label({kLeft, y, kLabelWidth, kButtonHeight}, "Crash: " + report.time);
        float x = kLeft + kLabelWidth + kGap;
        if (engine::DebugGUI::Button({x, y, kLogWidth, kButtonHeight}, "Log")) engine::Log::Info(report.text);
        x += kLogWidth + kGap;
        // Remove stands to the left of ||, so it runs even when an earlier row has already set the
        // flag.
        if (engine::DebugGUI::Button({x, y, kRemoveWidth, kButtonHeight}, "Remove"))
            removed = engine::CrashReports::Remove(report.id) || removed;
        y += kRowHeight;
    }
    if (removed) reports_ = engine::CrashReports::reports();
}
