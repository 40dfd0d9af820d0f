#pragma once
// The ears of every scene: a master volume, and a pause for every source except those that ignore it (a pause
// menu's own clicks).
namespace engine {

class AudioListener {
public:
    static inline bool pause = false;
    static inline float volume = 1.0f;  // 0..1

    static void ResetForTests() {
        pause = false;
        volume = 1.0f;
    }
};

}  // namespace engine
