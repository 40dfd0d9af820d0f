/*
 * Ties a panel to the callbacks that close it.
 */
#include "data/CloseFunc.h"

CloseFunc::CloseFunc(engine::GameObject* obj, std::function<void()> func) : obj_(obj) {
    if (func) closeW.Add(std::move(func));
}

void CloseFunc::closeWindow() {
    if (closeW.empty()) return;
    // Copied and cleared before running, so a callback that calls closeWindow again finds nothing.
    engine::Event<> run = closeW;
    closeW.Clear();
    run.Invoke();
}
