#pragma once
// A back-key entry: an open panel and the callback list that closes it. Panels append one to
// FrameworkInit::closeList when they open; the back key closes the top-most live one.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class CloseFunc {
public:
    CloseFunc(engine::GameObject* obj, std::function<void()> func);

    // Runs the close callbacks and clears them, so an entry closes its panel at most once.
    void closeWindow();

    engine::Handle<engine::GameObject> obj_;
    engine::Event<> closeW;
};
