#pragma once
// Development staging for screenshots: a screen offers each of its panels under a name while it lives, and
// `--panel NAME` opens that panel once the screen has settled. Screens register from their controller's Start.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PanelStage : public engine::Component {
public:
    using Opener = std::function<void()>;

    // Frames between the owner's screen starting and the panel opening (its own opening clips play after that).
    static constexpr int kSettleFrames = 30;

    // Offers a panel while owner lives; a later offer under the same name replaces the earlier one.
    static void Register(const std::string& name, engine::Component* owner, Opener open);
    // Panel names offered by live owners, in order of offering.
    static std::vector<std::string> Names();
    // The live component offering the named panel; null when none does.
    static engine::Component* Owner(const std::string& name);
    // Makes the object (kept across scene loads) that opens the named panel once it is offered.
    static void Install(const std::string& name);
    // Opens an offered panel at once; false when no live owner offers it.
    static bool Open(const std::string& name);
    // Whether the installed request has opened its panel.
    static bool Opened();
    static void ResetForTests();

    void Update() override;

private:
    struct Entry {
        std::string name;
        engine::Handle<engine::Component> owner;
        Opener open;
    };
    static std::vector<Entry>& entries();
    static bool opened_;
    std::string wanted_;
    int waited_ = 0;
};
