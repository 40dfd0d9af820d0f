#pragma once
// The level a panel is opened over. The level controller fills the hooks in while it lives, so the shop and the
// pop-ups, a layer below the level, hold and release it without linking it.
#include <functional>

struct LevelLink {
    static std::function<void()> pause;
    static std::function<void()> resume;
    // The level's skill buttons show the new prop counts.
    static std::function<void()> refreshSkills;

    static void Pause() {
        if (pause) pause();
    }
    static void Resume() {
        if (resume) resume();
    }
    static void RefreshSkills() {
        if (refreshSkills) refreshSkills();
    }
    static void Clear() { pause = resume = refreshSkills = nullptr; }
};
