#pragma once
// Class-wide state back to its value at program start, so one process can build game after game (tests, benchmarks,
// the soak). A class with statics joins the registry in the file that defines them, so no hand-kept list can miss
// it:
//     static const engine::JoinReset joinReset("GameBean", &GameBean::ResetForTests);
// A class whose file is not linked into a program has no state there to reset.
#include <string>
#include <vector>

namespace engine {

struct JoinReset {
    // Stage: lower stages run first; the save state and the tables (stage 1) after the classes that may read them.
    JoinReset(const char* name, void (*reset)(), int stage = 0);
};

namespace StaticReset {

// Every joined reset, by stage and then by name (a fixed order whatever the order of static initialisation), then
// the engine's own class-wide state in its order (the preference store is closed and the log reset last).
void ResetAll();
// The joined classes' names, in the order ResetAll runs them.
std::vector<std::string> Joined();

}  // namespace StaticReset

}  // namespace engine
