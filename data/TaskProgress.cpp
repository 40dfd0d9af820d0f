/*
 * Passes progress on to the subscribers unless held is set; raises made while it is set are lost,
 * not queued for later.
 */
#include "data/TaskProgress.h"

#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("TaskProgress", &TaskProgress::ResetForTests);

engine::Event<const std::string&, int> TaskProgress::onProgress;

bool TaskProgress::held = false;

void TaskProgress::Raise(const std::string& key, int value) {
    if (!held) onProgress.Invoke(key, value);
}

void TaskProgress::ResetForTests() {
    onProgress.Clear();
    held = false;
}
