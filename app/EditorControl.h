#pragma once
// The track editor's screen (scene "Editor"): the layout drawn as a level draws it, its control points and furniture
// as handles to drag, the layout check's problems as red markers, and a toolbar of engine buttons for the editing
// operations (LayoutEditor), the rolling chain (EditorChain), Play, Save and Back. The document lives for the whole
// run, so Play can start a level on it and the level's end comes back to it unchanged. Nothing unsaved goes without
// a question: Back and opening another layout ask first, and a run that ends with unsaved changes leaves them in a
// recovery file beside the saves.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "gameplay/track/LayoutEditor.h"

namespace engine {
class Slider;
class Text;
class UiTree;
class GameObject;
}  // namespace engine
class EditorChain;

class EditorControl : public engine::Component {
public:
    static constexpr const char* kSceneName = "Editor";

    // The document of this run.
    static LayoutEditor& Document();
    // The file the first visit opens (--edit FILE).
    static void OpenOnStart(std::string file);
    static void ResetForTests();

    // Level row Play starts (from 1), the chain's colours and speed.
    static int LevelRow();
    static void SetLevelRow(int row);

    void Bind(const engine::UiTree& ui);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The operations behind the buttons (tests drive these).
    void OpenShipped(int step);
    bool SaveNow();
    void Play();
    void Back();
    // Runs then now, or after the player has saved or discarded the unsaved changes.
    void RequestLeave(std::function<void()> then);
    bool asking() const;

    const std::string& status() const { return status_; }
    const std::vector<LayoutMarker>& markers() const { return markers_; }
    // The handle picked with the pointer, if any.
    const EditorHandle* selected() const { return hasSelection_ ? &selection_ : nullptr; }
    // Picks the handle nearest a world point within reach (false when none is).
    bool Pick(engine::Vec2 world);

    // World units from a handle that still grab it.
    static constexpr float kPickReach = 0.3f;
    // How fast a handle moves with Shift and the arrows, world units a second.
    static constexpr float kKeyMoveSpeed = 3.0f;

private:
    void Changed();
    void Rebuild();
    void RebuildHandles();
    void SetStatus(const std::string& key, const std::string& detail = {});
    void ShowCheck();
    void Pointer();
    void Keys();
    int SelectedTrack() const;
    void RefreshLabels();
    void WriteRecovery();

    std::vector<CheckedView> views_;
    std::vector<LayoutMarker> markers_;
    engine::Handle<engine::GameObject> field_, handles_;
    engine::Handle<EditorChain> chain_;
    engine::Handle<engine::Text> statusText_;
    engine::Handle<engine::GameObject> confirm_;
    engine::Handle<engine::Text> coloursLabel_, speedLabel_, levelLabel_;
    engine::Handle<engine::Slider> coloursSlider_, speedSlider_, levelSlider_;
    std::function<void()> afterConfirm_;
    std::string status_;
    EditorHandle selection_;
    bool hasSelection_ = false;
    bool dragging_ = false, dragMoved_ = false;
    bool keyMoving_ = false;  // a handle moving with the keys: one undo step per hold
    engine::Vec2 cursor_;
    bool leaving_ = false;
};
