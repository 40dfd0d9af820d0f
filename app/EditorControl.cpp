/*
 * Runs the track editor's scene: buttons, keys and pointer change one LayoutEditor document, and
 * the scene is rebuilt from that document after each change. The document and the slider values
 * live in a static Session, so they outlast the component when Play leaves for a level and the
 * player returns. Bind connects the interface and Start then loads the session into it. Finished
 * edits go through Changed, while moves in progress rebuild only the road and handles and leave
 * the check for the end. Ways out that would lose edits pass through RequestLeave or
 * WriteRecovery.
 */
#include "app/EditorControl.h"

#include <algorithm>
#include <cmath>

#include "app/EditorChain.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LoadScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/GameLevelControl.h"
#include "meta/ChapterControl.h"
#include "platform/text/LanguageMananger.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// The window shapes the layout check holds a layout to: 16:9, the widest phone, the squarest desktop.
constexpr int kCheckSizes[][2] = {{1280, 720}, {2340, 1080}, {1280, 1024}};
constexpr float kSpeeds[] = {0.8f, 1.5f, 2.5f, 4.0f};
constexpr int kSpeedCount = static_cast<int>(sizeof kSpeeds / sizeof kSpeeds[0]);
constexpr const char* kDot = "editor_dot";
// Handles draw above the check's markers, and both above the rolling marbles, whose order starts
// at 300 and stays below 336.
constexpr int kHandleOrder = 1000, kMarkerOrder = 900;

struct Session {
    LayoutEditor doc;
    bool opened = false;
    std::string pending;  // --edit FILE
    int shipped = 1;      // the shipped layout number last opened
    int levelRow = 1;
    int colours = 4;
    int speed = 1;  // index into kSpeeds
    bool rolling = false;
};

// Created on first use, so it does not depend on the order in which static objects are built. A
// reset assigns into the same object, so references to its document stay valid.
Session& S() {
    static Session s;
    return s;
}

const engine::JoinReset joinReset("EditorControl", &EditorControl::ResetForTests);

std::string T(const std::string& key) { return LanguageMananger::getText(key); }

// A soft white disc, tinted per handle.
engine::SpritePtr Dot() {
    return engine::Sprites::FromBitmapIfMissing(kDot, [] {
        engine::Bitmap b;
        b.width = b.height = 32;
        b.rgba.resize(32 * 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
                // Opaque up to 14.5 pixels from the centre, then fading to nothing over one pixel,
                // which smooths the rim. The colour is white even where alpha is 0, so only the
                // alpha shapes the disc.
                const float a = std::clamp(15.5f - d, 0.0f, 1.0f);
                const auto alpha = static_cast<std::uint32_t>(a * 255.0f);
                b.rgba[static_cast<std::size_t>(y * 32 + x)] = (alpha << 24) | 0xFFFFFFu;
            }
        return b;
    });
}

// The handle must come from the same layout, as its item indexes the layout's tracks. The ends are
// tested before the anchors because their indices are multiples of 3 too: with seven points, 0 is
// the start, 6 the hole, 3 an anchor and the others Bezier handles.
Color ColourOf(const EditorHandle& h, const LevelLayout& l) {
    using K = EditorHandle::Kind;
    switch (h.kind) {
        case K::ControlPoint: {
            const int last = static_cast<int>(l.tracks[static_cast<std::size_t>(h.item)].EvoPoint.size()) - 1;
            if (h.index == 0) return Color::rgba8(90, 220, 90);       // the start
            if (h.index == last) return Color::rgba8(235, 70, 60);    // the hole
            if (h.index % 3 == 0) return Color::rgba8(255, 220, 60);  // an anchor
            return Color::rgba8(120, 200, 255);                       // a Bezier handle
        }
        case K::CannonSpot:
            return Color::rgba8(255, 150, 40);
        case K::RailPoint:
            return Color::rgba8(190, 120, 255);
        case K::BuffPoint:
            return Color::rgba8(60, 230, 220);
        case K::BridgeCover:
        case K::BridgeUp:
        case K::BridgeDown:
            return Color::rgba8(255, 255, 255);
        case K::Zone:
            return Color::rgba8(170, 170, 170);
        default:
            return Color::rgba8(240, 80, 220);
    }
}

engine::GameObject* Disc(const char* name, engine::Transform* parent, Vec2 at, Color c, float scale, int order) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->setPosition(Vec3{at});
    go->transform()->setLocalScale({scale, scale, 1});
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = Dot();
    sr->color = c;
    sr->sortingOrder = order;
    return go;
}

void Line(const char* name, engine::Transform* parent, const std::vector<Vec2>& points, float width, Color c,
          int order) {
    if (points.size() < 2) return;
    auto* go = engine::GameObject::Create(name, parent);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->SetRibbon(points, width, 0);
    mesh->color = c;
    mesh->sortingOrder = order;
}

// Turns the box's corners about its centre, with the angle in degrees, and repeats the first
// corner so the line closes. A 4 by 2 box at the origin turned by 90 degrees has its corner (-2,
// -1) at (1, -2).
std::vector<Vec2> Outline(const LayoutBox& b) {
    const float rad = b.angle * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const float hx = b.size.x / 2, hy = b.size.y / 2;
    const Vec2 local[5] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}};
    std::vector<Vec2> out;
    for (Vec2 p : local) out.push_back({b.center.x + p.x * c - p.y * s, b.center.y + p.x * s + p.y * c});
    return out;
}

// The shipped normal layouts by number (0, the tutorial's, included).
std::vector<int> Shipped() {
    std::vector<int> out;
    for (int n = 0; n <= GameLevelControl::kMaxLayoutNumber; ++n)
        if (engine::Assets::Exists(LevelLayout::PathFor(false, n))) out.push_back(n);
    return out;
}

}  // namespace

LayoutEditor& EditorControl::Document() { return S().doc; }

// Only notes the file; the next Start opens it, because clearing opened makes Start load a
// document again.
void EditorControl::OpenOnStart(std::string file) {
    S().pending = std::move(file);
    S().opened = false;
}

void EditorControl::ResetForTests() { S() = Session{}; }

int EditorControl::LevelRow() { return S().levelRow; }

// Only the lower bound is held here. Start clamps to the number of rows in the level table.
void EditorControl::SetLevelRow(int row) { S().levelRow = std::max(1, row); }

void EditorControl::Bind(const engine::UiTree& ui) {
    using engine::Button;
    auto on = [&ui](const char* name, std::function<void()> f) {
        if (auto* b = ui.Require<Button>(name)) b->onClick.Add(std::move(f));
    };
    // The buttons' callbacks keep this reference after Bind returns, which works because the
    // document belongs to the static session and not to this component.
    LayoutEditor& doc = S().doc;
    on("Prev", [this] { OpenShipped(-1); });
    on("Next", [this] { OpenShipped(1); });
    on("AddSegment", [this, &doc] {
        if (doc.AddSegment(SelectedTrack())) Changed();
    });
    on("DeleteSegment", [this, &doc] {
        if (doc.DeleteSegment(SelectedTrack())) Changed();
    });
    on("AddBridge", [this, &doc] {
        if (doc.AddBridge())
            Changed();
        else
            SetStatus("editor_no_crossing");
    });
    on("AddTunnel", [this, &doc] {
        if (doc.AddTunnel(cursor_)) Changed();
    });
    on("AddSpot", [this, &doc] {
        if (doc.AddCannonSpot(cursor_)) Changed();
    });
    on("AddBuff", [this, &doc] {
        if (doc.AddBuffPoint(cursor_)) Changed();
    });
    on("Remove", [this, &doc] {
        // The selection names a handle that is gone after the removal, so it is cleared before
        // Changed draws the handles again.
        if (hasSelection_ && doc.Remove(selection_)) {
            hasSelection_ = false;
            Changed();
        }
    });
    on("HoleTrigger", [this, &doc] {
        if (doc.ToggleEndControl(SelectedTrack())) Changed();
    });
    on("Undo", [this, &doc] {
        if (doc.Undo()) Changed();
    });
    on("Redo", [this, &doc] {
        if (doc.Redo()) Changed();
    });
    on("Roll", [this] {
        EditorChain* chain = chain_.get();
        if (!chain) return;
        // The choice is kept in the session so that Start can set the chain rolling again after a
        // trial level.
        S().rolling = !chain->rolling;
        if (S().rolling)
            chain->Restart();
        else
            chain->Stop();
    });
    // The chain's colours and speed and the level row Play starts are sliders: dragged, or stepped with the arrows
    // while focused.
    auto slide = [&ui, this](const char* name, engine::Handle<engine::Slider>& keep, std::function<void(int)> set) {
        engine::Slider* slider = ui.Require<engine::Slider>(name);
        if (!slider) return;
        keep = slider;
        slider->onValueChanged.Add([this, set = std::move(set)](float v) {
            set(static_cast<int>(std::lround(v)));
            RefreshLabels();
        });
    };
    slide("Colours", coloursSlider_, [this](int v) {
        S().colours = std::clamp(v, 1, BallCode::kColorCount);
        if (EditorChain* chain = chain_.get()) chain->colours = S().colours;
    });
    slide("Speed", speedSlider_, [this](int v) {
        // The slider counts from 1 and the table from 0: position 2 picks kSpeeds[1], 1.5 units a
        // second.
        S().speed = std::clamp(v - 1, 0, kSpeedCount - 1);
        if (EditorChain* chain = chain_.get()) chain->speed = kSpeeds[S().speed];
    });
    slide("LevelRow", levelSlider_, [](int v) { S().levelRow = std::max(1, v); });
    on("Play", [this] { Play(); });
    on("Save", [this] { SaveNow(); });
    on("Back", [this] { Back(); });
    on("Confirm/Box/SaveButton", [this] {
        // When saving fails the box stays open and the waiting action is kept, so the player can
        // still discard or cancel.
        if (!SaveNow()) return;
        if (engine::GameObject* c = confirm_.get()) c->SetActive(false);
        if (auto then = std::move(afterConfirm_)) then();
    });
    on("Confirm/Box/DiscardButton", [this] {
        if (engine::GameObject* c = confirm_.get()) c->SetActive(false);
        // Tells OnDestroy that these changes were given up on purpose, so no recovery file is
        // written for them.
        leaving_ = true;
        // The action is moved out of the member before it runs, since it may leave the scene or
        // end in another request that fills the member again.
        if (auto then = std::move(afterConfirm_)) then();
    });
    on("Confirm/Box/CancelButton", [this] {
        if (engine::GameObject* c = confirm_.get()) c->SetActive(false);
        afterConfirm_ = nullptr;
    });
    confirm_ = ui.FindObject("Confirm");
    statusText_ = ui.Find<engine::Text>("Status");
    coloursLabel_ = ui.Find<engine::Text>("Colours/Label");
    speedLabel_ = ui.Find<engine::Text>("Speed/Label");
    levelLabel_ = ui.Find<engine::Text>("LevelRow/Label");
}

// The order matters. The views must be there before the check runs, the chain before Changed hands
// it the tracks, and the document before either. Restart comes last because it sizes its counters
// by the tracks.
void EditorControl::Start() {
    Session& s = S();
    // Back from a level the editor started: the lobby is the lobby again, and levels play their own layouts.
    if (LoadScene::returnScene == kSceneName) LoadScene::returnScene.clear();
    GameLevelControl::ClearPlayedLayout();

    for (const auto& size : kCheckSizes) {
        std::string error;
        CheckedView view = LayoutCheck::ViewFor(size[0], size[1], error);
        if (!error.empty())
            engine::Log::Warning("EditorControl: " + error + "; the interface boxes are not checked");
        else
            views_.push_back(std::move(view));
    }
    auto* chainObject = engine::GameObject::Create("Editor chain");
    chain_ = chainObject->AddComponent<EditorChain>();
    chain_->colours = s.colours;
    chain_->speed = kSpeeds[s.speed];

    std::string message;
    // Only the first Start of a session, or the first after OpenOnStart, loads a document. Coming
    // back from a trial level finds the edited one still in memory.
    if (!s.opened) {
        s.opened = true;
        std::string error;
        if (!s.pending.empty()) {
            if (!s.doc.OpenFile(s.pending, error)) {
                engine::Log::Error("EditorControl: " + error);
                // A file that cannot be opened leaves an empty document to work on, and the reason
                // is shown above the check's result.
                s.doc.New();
                message = T("editor_open_failed") + ": " + error;
            }
        } else if (!s.doc.OpenAsset(LevelLayout::PathFor(false, s.shipped), error)) {
            engine::Log::Error("EditorControl: " + error);
            s.doc.New();
        }
    }
    // The session's values, without telling the sliders' listeners (nothing changed).
    const int rows = std::max(1, static_cast<int>(GameData::instance().levelData.size()));
    s.levelRow = std::clamp(s.levelRow, 1, rows);
    if (engine::Slider* level = levelSlider_.get()) {
        level->maxValue = static_cast<float>(rows);
        level->SetValue(static_cast<float>(s.levelRow), false);
    }
    if (engine::Slider* c = coloursSlider_.get()) c->SetValue(static_cast<float>(s.colours), false);
    if (engine::Slider* v = speedSlider_.get()) v->SetValue(static_cast<float>(s.speed + 1), false);
    RefreshLabels();
    Changed();
    // Changed has just overwritten the status with the check's result, so the trial's outcome and
    // any open error are put in front of it afterwards.
    if (auto trial = GameLevelControl::TakeTrialResult())
        status_ = T(trial->won ? "editor_trial_won" : "editor_trial_lost") + ": " + std::to_string(trial->score) +
                  "\n" + status_;
    if (!message.empty()) status_ = message + "\n" + status_;
    if (statusText_) statusText_->text = status_;
    if (s.rolling) chain_->Restart();
}

void EditorControl::RefreshLabels() {
    auto set = [](engine::Handle<engine::Text>& label, const char* key, const std::string& value) {
        if (engine::Text* t = label.get()) {
            t->SetKey("");
            t->text = T(key) + ": " + value;
        }
    };
    set(coloursLabel_, "editor_colours", std::to_string(S().colours));
    set(speedLabel_, "editor_speed", std::to_string(S().speed + 1));
    set(levelLabel_, "editor_level", std::to_string(S().levelRow));
}

// The track the segment and hole buttons work on: the one whose control point is selected,
// otherwise the first.
int EditorControl::SelectedTrack() const {
    return hasSelection_ && selection_.kind == EditorHandle::Kind::ControlPoint ? selection_.item : 0;
}

void EditorControl::SetStatus(const std::string& key, const std::string& detail) {
    status_ = T(key) + (detail.empty() ? "" : ": " + detail);
    if (engine::Text* t = statusText_.get()) t->text = status_;
}

// Stores the markers for RebuildHandles to draw, and shows their number with the text of the
// first. A window shape that gave no view in Start is left out of the check.
void EditorControl::ShowCheck() {
    markers_ = S().doc.Markers(views_);
    std::string line = markers_.empty() ? T("editor_check_ok")
                                        : T("editor_problems") + ": " + std::to_string(markers_.size()) + " · " +
                                              markers_.front().text;
    status_ = line;
    if (engine::Text* t = statusText_.get()) t->text = status_;
}

// The full refresh after a finished edit. ShowCheck must come before RebuildHandles, which draws
// the markers it finds.
void EditorControl::Changed() {
    Rebuild();
    ShowCheck();
    RebuildHandles();
}

// Builds the whole field again from the document and gives the chain the new curves. Marbles on
// the road keep their distance, so they go on from there along the changed track.
void EditorControl::Rebuild() {
    if (engine::GameObject* old = field_.get()) engine::GameObject::Destroy(old);
    const LevelLayout& layout = S().doc.layout();
    engine::GameObject* root = layout.Build(nullptr);
    field_ = root;
    std::vector<engine::Handle<CurveCreator>> tracks;
    for (engine::Transform* child : root->transform()->children())
        if (auto* cc = child->gameObject()->GetComponent<CurveCreator>()) tracks.emplace_back(cc);
    if (EditorChain* chain = chain_.get()) chain->tracks = std::move(tracks);
}

// Everything drawn over the road hangs under one root, so a single Destroy clears the old set. It
// reads the selection, the cursor and the markers, and has to run again after any of them changes.
void EditorControl::RebuildHandles() {
    if (engine::GameObject* old = handles_.get()) engine::GameObject::Destroy(old);
    auto* root = engine::GameObject::Create("Editor handles");
    handles_ = root;
    engine::Transform* parent = root->transform();
    const LevelLayout& layout = S().doc.layout();
    // The squarest window's field: what every layout must stay inside.
    const float w = LevelLayout::kFieldHalfWidth, h = LevelLayout::kFieldHalfHeight;
    Line("field", parent, {{-w, -h}, {w, -h}, {w, h}, {-w, h}, {-w, -h}}, 0.05f, Color{1, 1, 1, 0.35f},
         kHandleOrder - 2);
    for (const LayoutTrack& t : layout.tracks)
        for (std::size_t k = 0; k + 3 < t.EvoPoint.size(); k += 3) {
            Line("arm", parent, {t.EvoPoint[k].xy(), t.EvoPoint[k + 1].xy()}, 0.035f, Color{0.5f, 0.8f, 1, 0.7f},
                 kHandleOrder - 1);
            Line("arm", parent, {t.EvoPoint[k + 2].xy(), t.EvoPoint[k + 3].xy()}, 0.035f, Color{0.5f, 0.8f, 1, 0.7f},
                 kHandleOrder - 1);
        }
    for (const LayoutBridge& b : layout.bridges)
        for (const LayoutBox* box : {&b.cover, &b.readyUp, &b.readyDown})
            Line("box", parent, Outline(*box), 0.04f, Color{1, 1, 1, 0.8f}, kHandleOrder - 1);
    for (const LayoutZone& z : layout.zones)
        if (z.kind != LayoutZone::Kind::sink)
            Line("box", parent, Outline(z.box), 0.04f, Color{0.8f, 0.8f, 0.8f, 0.8f}, kHandleOrder - 1);
    for (const EditorHandle& hd : S().doc.Handles()) {
        const bool picked = hasSelection_ && hd.Same(selection_);
        Disc("handle", parent, hd.at, ColourOf(hd, layout), picked ? 1.3f : 0.9f, kHandleOrder + (picked ? 1 : 0));
    }
    Disc("cursor", parent, cursor_, Color{1, 1, 1, 0.5f}, 0.3f, kHandleOrder);
    for (const LayoutMarker& m : markers_)
        Disc("marker", parent, m.at, Color{1, 0.1f, 0.05f, 0.5f}, 2.4f, kMarkerOrder);
}

// Selects the handle nearest to the point, within kPickReach inclusive; at equal distance the
// later one in the list wins. A miss clears the selection.
bool EditorControl::Pick(Vec2 world) {
    const std::vector<EditorHandle> all = S().doc.Handles();
    const EditorHandle* best = nullptr;
    float bestDistance = kPickReach;
    for (const EditorHandle& h : all) {
        const float d = Vec2::distance(h.at, world);
        if (d <= bestDistance) best = &h, bestDistance = d;
    }
    hasSelection_ = best != nullptr;
    if (best) selection_ = *best;
    RebuildHandles();
    return hasSelection_;
}

bool EditorControl::asking() const {
    const engine::GameObject* c = confirm_.get();
    return c && c->activeSelf();
}

void EditorControl::Update() {
    Keys();
    Pointer();
}

void EditorControl::Keys() {
    using engine::Input;
    using engine::Key;
    // The back key closes an open question first, as Cancel does, and asks to leave only when none
    // is open.
    if (Input::backKeyDown()) {
        if (asking()) {
            confirm_->SetActive(false);
            afterConfirm_ = nullptr;
            return;
        }
        Back();
        return;
    }
    if (asking()) return;
    // Without a pointer: Tab (the controller's west button) picks the next handle; Shift (a shoulder button) held
    // with the arrows (the d-pad) moves it, and the arrows leave the toolbar's focus alone meanwhile.
    if (engine::InputActions::Pressed(engine::Action::Swap)) {
        const std::vector<EditorHandle> all = S().doc.Handles();
        if (!all.empty()) {
            // Stays 0 when nothing is selected or the selected handle no longer exists, so the
            // round starts at the first handle. After the last one the modulo leads back there as
            // well.
            std::size_t next = 0;
            for (std::size_t i = 0; hasSelection_ && i < all.size(); ++i)
                if (all[i].Same(selection_)) next = (i + 1) % all.size();
            selection_ = all[next];
            hasSelection_ = true;
            cursor_ = selection_.at;
            RebuildHandles();
        }
    }
    const bool shift = Input::GetKey(Key::Shift);
    if (engine::EventSystem* es = engine::EventSystem::current()) es->navigationSuspended = shift && hasSelection_;
    const float dx = (Input::GetKey(Key::Right) ? 1.0f : 0.0f) - (Input::GetKey(Key::Left) ? 1.0f : 0.0f);
    const float dy = (Input::GetKey(Key::Up) ? 1.0f : 0.0f) - (Input::GetKey(Key::Down) ? 1.0f : 0.0f);
    if (!shift || !hasSelection_ || (dx == 0 && dy == 0)) {
        // The move has ended, by letting go of Shift or of the arrows. The layout check was put
        // off while moving and runs now.
        if (keyMoving_) {
            keyMoving_ = false;
            Changed();
        }
        return;
    }
    const float step = kKeyMoveSpeed * engine::Time::deltaTime();
    const Vec2 to{selection_.at.x + dx * step, selection_.at.y + dy * step};
    // The last argument is false for the first step of a move and true for the following ones,
    // which lets the document tell a continued move from a new one.
    if (S().doc.Move(selection_, to, keyMoving_)) {
        keyMoving_ = true;
        // The selection is a copy of the handle, so its position must be carried along: the next
        // step starts from it.
        selection_.at = cursor_ = to;
        Rebuild();
        RebuildHandles();
    }
}

void EditorControl::Pointer() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || asking()) return;
    const Vec2 px = engine::Input::mousePosition();
    const Vec2 world = cam->ScreenToWorldPoint({px.x, px.y, 10}).xy();
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::EventSystem* es = engine::EventSystem::current();
        // A press on the interface belongs to the toolbar and must not pick or drop a handle
        // behind it.
        if (es && es->IsPointerOver(px)) return;
        dragMoved_ = false;
        dragging_ = Pick(world);
        if (!dragging_) {
            cursor_ = world;
            // Pick has already redrawn the overlay, but with the old cursor, so it is drawn again
            // at the new place.
            RebuildHandles();
        }
        return;
    }
    if (!dragging_) return;
    if (!engine::Input::GetMouseButton(0)) {
        dragging_ = false;
        if (dragMoved_) Changed();
        return;
    }
    // A pointer held still makes no edit, which spares rebuilding the road each frame.
    if (Vec2::distance(world, selection_.at) < 1e-4f) return;
    if (S().doc.Move(selection_, world, dragMoved_)) {
        dragMoved_ = true;
        selection_.at = world;
        // Live while dragging: the road follows; the check's markers follow when the point is let go.
        Rebuild();
        RebuildHandles();
    }
}

void EditorControl::OpenShipped(int step) {
    // The step is captured by value because the action may run much later, from the question's
    // buttons.
    RequestLeave([this, step] {
        const std::vector<int> shipped = Shipped();
        if (shipped.empty()) return;
        auto at = std::find(shipped.begin(), shipped.end(), S().shipped);
        int i = at == shipped.end() ? 0 : static_cast<int>(at - shipped.begin());
        // Adding the size keeps the sum from going negative, since % would then give a negative
        // index. With ten layouts, stepping back from 0 gives (0 - 1 + 10) % 10 = 9.
        i = (i + step + static_cast<int>(shipped.size())) % static_cast<int>(shipped.size());
        // Noted before opening, so after a failure the next press moves on from this layout and
        // does not try it again.
        S().shipped = shipped[static_cast<std::size_t>(i)];
        std::string error;
        if (!S().doc.OpenAsset(LevelLayout::PathFor(false, S().shipped), error)) {
            SetStatus("editor_open_failed", error);
            return;
        }
        // RequestLeave or Discard marked the edits as dealt with, but the editor stays open on
        // another document. Clearing the mark lets OnDestroy keep that document's unsaved edits.
        leaving_ = false;
        hasSelection_ = false;
        Changed();
    });
}

bool EditorControl::SaveNow() {
    std::string path, error;
    if (!S().doc.Save(LayoutEditor::SaveFolder(), path, error)) {
        SetStatus("editor_save_failed", error);
        return false;
    }
    // Writes the check's line afresh, so saving repeatedly does not pile up "saved" lines in the
    // status.
    ShowCheck();
    status_ = T("editor_saved") + ": " + path + "\n" + status_;
    if (engine::Text* t = statusText_.get()) t->text = status_;
    return true;
}

void EditorControl::Play() {
    // Rows count from 1 for the player and from 0 in the level table.
    const int index = S().levelRow - 1;
    if (!GameData::instance().getLevelData(index, 0)) {
        SetStatus("editor_no_level", std::to_string(S().levelRow));
        return;
    }
    // Play does not ask about unsaved changes. The session keeps them in memory, and this puts a
    // copy on disk in case the program ends during the level.
    WriteRecovery();
    GameLevelControl::PlayLayout(S().doc.layout(), index, S().doc.name() + " (track editor)");
    GameBean::selectGameMode = 0;
    GameBean::currentLevelID = index;
    GameHUDControl::chapterIndex = index / ChapterControl::kLevelsPerChapter;
    // Makes the level return to the editor instead of the lobby; Start clears it again. It must be
    // set before the load below.
    LoadScene::returnScene = kSceneName;
    leaving_ = true;
    LoadScene::loadSceneLoadingHUD(SceneName::Game);
}

void EditorControl::Back() {
    RequestLeave([] { LoadScene::loadLobby(); });
}

// Runs the action at once when nothing is unsaved. Otherwise the action waits in afterConfirm_ for
// the question's buttons, and a newer request replaces a waiting one.
void EditorControl::RequestLeave(std::function<void()> then) {
    if (!S().doc.dirty()) {
        leaving_ = true;
        then();
        return;
    }
    afterConfirm_ = std::move(then);
    if (engine::GameObject* c = confirm_.get()) c->SetActive(true);
}

void EditorControl::WriteRecovery() {
    if (!S().doc.dirty()) return;
    // SaveAs works on a copy, so the session's document keeps its own name and still counts as
    // unsaved. A layout named "loop" is kept as "loop-unsaved".
    LayoutEditor copy = S().doc;
    std::string path, error;
    if (copy.SaveAs(LayoutEditor::SaveFolder(), S().doc.name() + "-unsaved", path, error))
        engine::Log::Warning("EditorControl: unsaved changes kept in " + path);
    else
        engine::Log::Error("EditorControl: unsaved changes could not be kept: " + error);
}

void EditorControl::OnDestroy() {
    // The flag sits on the event system, not on this component. Left set, it would keep the arrows
    // from moving the focus if that system is still in use afterwards.
    if (engine::EventSystem* es = engine::EventSystem::current()) es->navigationSuspended = false;
    // The run ends (or the scene goes) with changes nobody saved or discarded: they go to a recovery file.
    if (!leaving_) WriteRecovery();
    if (EditorChain* chain = chain_.get()) chain->Stop();
}
