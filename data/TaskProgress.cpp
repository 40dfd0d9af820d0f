/*
 * Holds the shared event through which Raise passes progress to its subscribers.
 */
#include "data/TaskProgress.h"

engine::Event<const std::string&, int> TaskProgress::onProgress;

void TaskProgress::Raise(const std::string& key, int value) { onProgress.Invoke(key, value); }

void TaskProgress::ResetForTests() { onProgress.Clear(); }
