#pragma once
// Task progress raised by the gameplay: the task manager sits above the gameplay and subscribes here, so the
// gameplay never needs to know it. Keys are the task types as decimal text ("3" marbles destroyed, ...).
#include <string>

#include "engine/core/Event.h"

class TaskProgress {
public:
    // (key, value): the task type and the amount it progresses by.
    static engine::Event<const std::string&, int> onProgress;

    static void Raise(const std::string& key, int value);
    // While held (a trial level on an edited track), raises are dropped: a trial earns no task progress.
    static bool held;
    static void ResetForTests();
};
