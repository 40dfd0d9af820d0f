// The interface layer on the headless back end: pointer routing across canvases and hit tests, clicks and drags,
// layout at several window sizes, image fill geometry, text layout, drawing and the debug overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "EngineTestUtil.h"
#include "engine/headless/HeadlessRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugGUI.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using enginetest::kFrame60;

namespace {

// Tests build their widgets in code, push input events and run whole engine frames, then look at
// click counts, hit lists, layout rectangles or the last draw list. No window or GPU is needed,
// because the renderer's back end is the headless one.
class UiTest : public enginetest::EngineTest {
protected:
    // The base SetUp runs first because eng is used right after it. The event system is installed
    // last, and its pointer is kept so that tests can ask for hits and the focus directly.
    void SetUp() override {
        EngineTest::SetUp();
        DebugGUI::ResetForTests();
        eng->AddSystem(std::make_unique<RenderSystem>());
        events = EventSystem::Install();
    }
    HeadlessRenderBackend& backend() {
        // The cast is to a reference, so any other back end throws std::bad_cast here instead of
        // handing a test a null pointer.
        return dynamic_cast<HeadlessRenderBackend&>(RenderSystem::instance()->backend());
    }

    // The canvas has no parent, so each call makes a separate root. Canvases left at the default
    // order 0 tie, and then the one created later is on top. The raycaster is what lets the
    // canvas's graphics be hit.
    GameObject* MakeCanvas(const std::string& name, int order = 0) {
        GameObject* go = RectTransform::Create(name)->gameObject();
        go->AddComponent<Canvas>()->sortingOrder = order;
        go->AddComponent<GraphicRaycaster>();
        return go;
    }
    // Anchored at the parent's centre: pos is the centre offset in canvas units (y up).
    RectTransform* Widget(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        // Events and world rectangles use window pixels with y down, so pos.y changes sign on the
        // way. With pos {0, 150} and size {100, 60} the centre is at window (640, 210) and the
        // widget covers x 590..690, y 180..240.
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    // The Image gives the button an area to be hit, drawn and tinted.
    Button* MakeButton(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* go = Widget(parent, name, pos, size)->gameObject();
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        // The name is captured by value because the handler outlives this call. Clicks are counted
        // per name, so two buttons with the same name in one test would share a count.
        b->onClick += [this, name] { clicks[name]++; };
        return b;
    }
    // Each event gets a frame of its own, so when this returns the interface has already reacted
    // to it. p is in window pixels, not canvas units.
    void Send(InputEvent::Type t, Vec2 p) {
        Input::Push({t, p, 0, Key::Unknown});
        eng->Frame(kFrame60);
    }
    void Down(Vec2 p) { Send(InputEvent::Type::PointerDown, p); }
    void Move(Vec2 p) { Send(InputEvent::Type::PointerMove, p); }
    void Up(Vec2 p) { Send(InputEvent::Type::PointerUp, p); }
    // The comma operator fixes the order, press before release, and the two fall in separate
    // frames.
    void Tap(Vec2 p) { Down(p), Up(p); }
    // The list belongs to the last frame drawn. A test that changes the scene without sending
    // input has to run a frame before it reads this.
    const DrawList& drawn() { return RenderSystem::instance()->lastDrawList(); }

    EventSystem* events = nullptr;
    // Reading a name that was not clicked yet inserts a zero, so tests can compare any button's
    // count without looking it up first.
    std::map<std::string, int> clicks;
};

// The window is 1280x720, the reference size, so one canvas unit is one pixel; the centre is (640, 360).
constexpr Vec2 kCentre{640, 360};

TEST_F(UiTest, ClickGoesToTheTopMostOfOverlappingButtons) {
    GameObject* canvas = MakeCanvas("Canvas");
    // A covers window x 490..690 and B 590..790, so the centre at 640 lies in both and 540 lies in
    // A alone.
    MakeButton(canvas, "A", {-50, 0}, {200, 100});
    MakeButton(canvas, "B", {50, 0}, {200, 100});  // later sibling: drawn over A
    Tap(kCentre);
    Tap(kCentre - Vec2{100, 0});  // only A there
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_EQ(clicks["B"], 1);
    // RaycastAll lists what is under the point from front to back, and the covered button is still
    // in the list. The taps above show that the click itself goes to the first entry and not to
    // both.
    auto hits = events->RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "B");
    EXPECT_EQ(hits[1].gameObject->name, "A");
}

TEST_F(UiTest, HigherSortingOrderWinsThenLaterCanvas) {
    GameObject* high = MakeCanvas("High", 1);
    // Both buttons have the same rectangle, so the canvas order alone decides which one gets the
    // tap.
    MakeButton(high, "OnHigh", {}, {200, 100});
    GameObject* low = MakeCanvas("Low", 0);  // created later, but sorted below
    MakeButton(low, "OnLow", {}, {200, 100});
    Tap(kCentre);
    EXPECT_EQ(clicks["OnHigh"], 1);
    EXPECT_EQ(clicks["OnLow"], 0);

    // The order is changed on a live canvas, and the next tap and frame must already follow it.
    high->GetComponent<Canvas>()->sortingOrder = 0;  // a tie: the canvas created later is on top
    Tap(kCentre);
    EXPECT_EQ(clicks["OnLow"], 1);

    // Drawing agrees: the top canvas's items come last.
    const auto& items = drawn().items;
    // Gives an iterator to the first item drawn for the named object, or end() if nothing was
    // drawn for it. Items without an object are skipped before the name is read.
    auto at = [&](const char* n) {
        return std::find_if(items.begin(), items.end(),
                            [&](const DrawItem& i) { return i.object && i.object->name == n; });
    };
    ASSERT_NE(at("OnLow"), items.end());
    // A missing OnHigh would give end(), which is the largest index, so this comparison fails in
    // that case too.
    EXPECT_LT(at("OnHigh") - items.begin(), at("OnLow") - items.begin());
    EXPECT_TRUE(at("OnLow")->screenSpace);
}

// Focus navigation on a small tree: T above, L C R in a row, B under C and BR under R, a disabled one under L
// (canvas y is up).
class UiFocusTest : public UiTest {
protected:
    // In window pixels T is at (640, 210), L, C and R are at y 360 with x 340, 640 and 940, B is
    // at (640, 510) and BR at (940, 510).
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        MakeButton(canvas, "T", {0, 150}, {100, 60});
        MakeButton(canvas, "L", {-300, 0}, {100, 60});
        MakeButton(canvas, "C", {0, 0}, {100, 60});
        MakeButton(canvas, "R", {300, 0}, {100, 60});
        MakeButton(canvas, "B", {0, -150}, {100, 60});
        MakeButton(canvas, "BR", {300, -150}, {100, 60});
        // Off is straight below L and level with B, so it would be the natural target for Down
        // from L and Left from B. The table of moves expects both to pass over it.
        MakeButton(canvas, "Off", {-300, -150}, {100, 60})->interactable = false;
    }
    // The press and the release each get a frame. Without the release, pressing the same key again
    // would not be a fresh key press.
    void Press(Key k) {
        Input::Push({InputEvent::Type::KeyDown, {}, 0, k});
        eng->Frame(kFrame60);
        Input::Push({InputEvent::Type::KeyUp, {}, 0, k});
        eng->Frame(kFrame60);
    }
    std::string Focused() const {
        const GameObject* go = events->focused();
        // No focus reads as an empty string, so tests can compare it like any other name.
        return go ? go->name : "";
    }
    // From the middle (C) along a known path.
    void FocusOn(const std::string& name) {
        // The paths themselves use arrow moves, so callers check where they ended up before
        // testing a further move. A name without a path, such as Off, makes at() throw.
        const std::map<std::string, std::vector<Key>> paths = {{"C", {}},          {"T", {Key::Up}},
                                                               {"L", {Key::Left}}, {"R", {Key::Right}},
                                                               {"B", {Key::Down}}, {"BR", {Key::Right, Key::Down}}};
        // With the focus cleared, the following Down does not move anything but lands on C. For BR
        // the whole sequence is Down to C, Right to R, Down to BR. Without the clear, Down would
        // start from wherever the last case stopped.
        events->ClearFocus();
        Press(Key::Down);
        for (Key k : paths.at(name)) Press(k);
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiFocusTest, ArrowsMoveToTheNearestControlAheadFromEachWidget) {
    Press(Key::Down);
    EXPECT_EQ(Focused(), "C") << "the first key focuses the control nearest the middle";
    // Rows whose two names are equal are edges: with no control ahead the focus stays put and does
    // not wrap round. Some moves have nothing straight ahead and go to a diagonal neighbour, such
    // as T by Left to L, or L by Down to B.
    const struct {
        const char* from;
        Key key;
        const char* to;
    } cases[] = {
        {"C", Key::Up, "T"},    {"C", Key::Down, "B"}, {"C", Key::Left, "L"},  {"C", Key::Right, "R"},
        {"L", Key::Right, "C"}, {"L", Key::Up, "T"},   {"L", Key::Down, "B"},  {"L", Key::Left, "L"},
        {"R", Key::Down, "BR"}, {"R", Key::Left, "C"}, {"R", Key::Right, "R"}, {"B", Key::Right, "BR"},
        {"B", Key::Up, "C"},    {"B", Key::Left, "L"}, {"T", Key::Down, "C"},  {"T", Key::Left, "L"},
        {"T", Key::Right, "R"}, {"BR", Key::Up, "R"},  {"BR", Key::Left, "B"}, {"BR", Key::Down, "BR"},
    };
    for (const auto& c : cases) {
        FocusOn(c.from);
        // An ASSERT, because if the starting point is wrong the move below would be judged from
        // the wrong widget.
        ASSERT_EQ(Focused(), c.from);
        Press(c.key);
        EXPECT_EQ(Focused(), c.to) << "from " << c.from << " by " << KeyName(c.key);
    }
}

TEST_F(UiFocusTest, EnterClicksTheFocusedControlWhichIsFramedUntilThePointerMoves) {
    Press(Key::Enter);
    EXPECT_EQ(Focused(), "C") << "the first Enter only shows the focus";
    EXPECT_EQ(clicks["C"], 0);
    // Enter and Space both act as a click on the focused control, one each, which gives the two
    // clicks expected below.
    Press(Key::Enter);
    Press(Key::Space);
    EXPECT_EQ(clicks["C"], 2);
    const auto& items = drawn().items;
    // The focus frame is drawn as four separate items, so one focused control accounts for exactly
    // four.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const DrawItem& i) { return i.spriteName == "focus"; }), 4);
    // The new point (650, 370) is still over C, so it is the movement itself that drops the focus,
    // not leaving the control.
    Move(kCentre + Vec2{10, 10});
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(std::count_if(drawn().items.begin(), drawn().items.end(),
                            [](const DrawItem& i) { return i.spriteName == "focus"; }),
              0);
    // While this flag is set, even the first arrow press, which would otherwise focus C, is
    // ignored.
    events->navigationSuspended = true;
    Press(Key::Down);
    EXPECT_EQ(Focused(), "") << "a level playing its keys moved the focus";
}

// An open panel (a full-screen blocker on a higher canvas) keeps the focus to its own controls.
TEST_F(UiFocusTest, TheFocusStaysOnTheTopMostPanel) {
    GameObject* panel = MakeCanvas("Panel", 5);
    // The blocker has an Image but no Button, so it covers what is behind it without being
    // something the focus can land on.
    Widget(panel, "Blocker", {}, {1280, 720})->gameObject()->AddComponent<Image>();
    MakeButton(panel, "Ok", {0, -200}, {100, 60});
    MakeButton(panel, "Cancel", {200, -200}, {100, 60});
    Press(Key::Down);
    // C is at the very middle but covered by the blocker, so the nearest control that counts is
    // Ok, 200 units away against about 283 for Cancel.
    EXPECT_EQ(Focused(), "Ok");
    Press(Key::Up);
    EXPECT_EQ(Focused(), "Ok") << "the focus left the panel for what it covers";
    Press(Key::Right);
    EXPECT_EQ(Focused(), "Cancel");
    panel->SetActive(false);
    // If the focus had simply been handed back to C, Up would have moved it on to T. It ends on C,
    // so this press counts as a first key that only shows the focus.
    Press(Key::Up);
    EXPECT_EQ(Focused(), "C") << "a closed panel's focus goes back to the screen's middle";
}

// Along a focused slider the arrows move its value (a tenth of the range, or one with whole numbers; towards the
// maximum as the slider runs); across it they move the focus on.
TEST_F(UiFocusTest, ArrowsAlongAFocusedSliderMoveItsValue) {
    GameObject* panel = MakeCanvas("Panel", 5);
    Widget(panel, "Blocker", {}, {1280, 720})->gameObject()->AddComponent<Image>();
    // The slider sits at the middle of the panel, so the first key press lands on it, and Ok
    // straight below is where Down can lead next.
    GameObject* track = Widget(panel, "S", {0, 0}, {300, 40})->gameObject();
    track->AddComponent<Image>();
    auto* slider = track->AddComponent<Slider>();
    MakeButton(panel, "Ok", {0, -150}, {100, 60});
    Press(Key::Down);
    ASSERT_EQ(Focused(), "S");
    // The first row goes 0, 0.1, 0.2 and back to 0.1. In the third the slider runs right to left
    // with whole numbers, so each Left is one step up: 1, 2, 3.
    const struct {
        Slider::Direction direction;
        bool whole;
        float max;
        std::vector<Key> keys;
        float value;
    } cases[] = {
        {Slider::Direction::LeftToRight, false, 1, {Key::Right, Key::Right, Key::Left}, 0.1f},
        {Slider::Direction::LeftToRight, false, 1, {Key::Left}, 0},  // clamped at the minimum
        {Slider::Direction::RightToLeft, true, 5, {Key::Left, Key::Left, Key::Left}, 3},
        {Slider::Direction::BottomToTop, true, 5, {Key::Right}, 0},  // across a vertical slider: no step
    };
    for (const auto& c : cases) {
        slider->direction = c.direction;
        slider->wholeNumbers = c.whole;
        slider->maxValue = c.max;
        // One slider serves all the rows, so the value goes back to 0 after the direction,
        // rounding and range are set. The focus is then cleared and set again, and that Down press
        // does not count as a step.
        slider->SetValue(0);
        events->ClearFocus();
        Press(Key::Down);
        for (Key k : c.keys) Press(k);
        EXPECT_NEAR(slider->value(), c.value, 1e-5f) << static_cast<int>(c.direction) << " " << c.keys.size();
    }
    // The last row left the slider vertical, where Down would run along it. Back to horizontal,
    // the first Down focuses the slider and the second crosses it to reach Ok.
    slider->direction = Slider::Direction::LeftToRight;
    events->ClearFocus();
    Press(Key::Down);
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Ok") << "across the slider the focus moves on";
}

// A full-screen overlay on a higher canvas over a button: what lets the pointer through it.
struct PassCase {
    const char* name;
    // Called once the overlay is complete, so a tweak can fetch the overlay's Image or go up to
    // its canvas.
    std::function<void(GameObject* overlay)> tweak;
    // The expected outcome for the button below. The test also derives from it whether the overlay
    // still counts as being under the pointer.
    bool reachesButton;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base besides the one UiTest already has.
class UiPassThroughTest : public UiTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(UiPassThroughTest, OverlayBlocksUnlessSwitchedOff) {
    GameObject* below = MakeCanvas("Below", 0);
    MakeButton(below, "Button", {}, {200, 100});
    GameObject* above = MakeCanvas("Above", 1);
    RectTransform* overlay = RectTransform::Create("Overlay", above);
    overlay->Stretch();
    // Being half transparent does not let the pointer through: the Blocking case leaves this
    // colour as it is and still expects no click below.
    overlay->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    GetParam().tweak(overlay->gameObject());

    Tap(kCentre);
    EXPECT_EQ(clicks["Button"], GetParam().reachesButton ? 1 : 0);
    // Something is under the pointer either way.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // The corner point is off the button, so the overlay is the only thing that could be hit
    // there. The answer is therefore the opposite of whether the button could be reached.
    Input::Push({InputEvent::Type::PointerMove, {10, 10}, 0, Key::Unknown});
    eng->Frame(kFrame60);
    EXPECT_EQ(events->IsPointerOverGameObject(), !GetParam().reachesButton);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiPassThroughTest,
    ::testing::Values(
        PassCase{"Blocking", [](GameObject*) {}, false},
        PassCase{"RaycasterDisabled",
                 [](GameObject* o) {
                     // The overlay's parent is the canvas object, which holds the raycaster.
                     // Switching that off removes the whole canvas from hit testing while its
                     // graphics stay as they are.
                     o->transform()->parent()->gameObject()->GetComponent<GraphicRaycaster>()->setEnabled(false);
                 },
                 true},
        PassCase{"GroupDoesNotBlock", [](GameObject* o) { o->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
                 true},
        PassCase{"NotARaycastTarget", [](GameObject* o) { o->GetComponent<Image>()->raycastTarget = false; }, true},
        PassCase{"Inactive", [](GameObject* o) { o->SetActive(false); }, true},
        PassCase{"GraphicDisabled", [](GameObject* o) { o->GetComponent<Image>()->setEnabled(false); }, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, OverlayHoleLetsClicksThroughOnlyInsideTheHole) {
    GameObject* below = MakeCanvas("Below", 0);
    MakeButton(below, "Target", {}, {200, 100});  // window x 540..740, y 310..410
    GameObject* above = MakeCanvas("Tutorial", 1);
    RectTransform* overlay = RectTransform::Create("Dim", above);
    overlay->Stretch();
    // The hole is in window pixels, like the point passed to hitTest: x 600..680 and y 330..390.
    // It is smaller than the button, so the button has an area around the hole that stays covered.
    const Rect hole{600, 330, 80, 60};
    // The hole is captured by value because the function is called later, from the event handling.
    // Returning false means the image is not hit at that point.
    overlay->gameObject()->AddComponent<Image>()->hitTest = [hole](Vec2 p) { return !hole.contains(p); };

    Tap(kCentre);  // in the hole
    EXPECT_EQ(clicks["Target"], 1);
    Tap({560, 320});  // on the button, outside the hole
    EXPECT_EQ(clicks["Target"], 1);
    auto hits = events->RaycastAll(kCentre);
    // A failed hitTest takes Dim out of the list altogether, instead of leaving it there behind
    // the button.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name, "Target");
    ASSERT_EQ(events->RaycastAll({560, 320}).front().gameObject->name, "Dim");
}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameWidget) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* a = MakeButton(canvas, "A", {-200, 0}, {100, 100});
    MakeButton(canvas, "B", {200, 0}, {100, 100});
    // A covers window x 390..490 and B 790..890, so the centre used further down is a gap between
    // them.
    const Vec2 onA = kCentre - Vec2{200, 0}, onB = kCentre + Vec2{200, 0};

    Down(onA);
    EXPECT_TRUE(a->isPressed());
    EXPECT_EQ(a->tintTarget()->tint(), a->colors.pressedColor);
    // A release elsewhere must still reset the pressed state and colour of A, or it would stay
    // looking pressed. It clicks neither button.
    Up(onB);
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(a->tintTarget()->tint(), a->colors.normalColor);

    Down(kCentre);  // on nothing
    Up(onA);
    EXPECT_EQ(clicks["A"] + clicks["B"], 0);

    // Leaving and coming back before release still clicks: nothing here takes a drag.
    Down(onA);
    Move(onB);
    Move(onA);
    Up(onA);
    EXPECT_EQ(clicks["A"], 1);

    // A button that is not interactable is still drawn but ignores the tap, so the count stays at
    // the 1 from the drag out and back.
    a->interactable = false;
    Tap(onA);
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_EQ(a->tintTarget()->tint(), a->colors.disabledColor);
}

TEST_F(UiTest, ClickOnAChildBubblesToTheButton) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* b = MakeButton(canvas, "Play", {}, {200, 80});
    RectTransform* label = RectTransform::Create("Label", b->gameObject());
    label->Stretch();
    label->gameObject()->AddComponent<Text>()->text = "Play";
    // The label covers the whole button and is hit first. It has no click handler of its own, so
    // the click is passed up to the parent, where the button takes it.
    Tap(kCentre);
    EXPECT_EQ(events->RaycastAll(kCentre).front().gameObject->name, "Label");
    EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(UiTest, DraggingASliderSetsItsValueAndFill) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = Widget(canvas, "Volume", {}, {400, 20});  // window x 440..840
    rt->gameObject()->AddComponent<Image>();
    // The slider sets the anchors of the fill, which are fractions of its parent. The stretched
    // area in between is as wide as the track, so the fraction matches the value's share of the
    // range.
    RectTransform* area = RectTransform::Create("Fill Area", rt->gameObject());
    area->Stretch();
    RectTransform* fill = RectTransform::Create("Fill", area->gameObject());
    fill->Stretch();
    fill->gameObject()->AddComponent<Image>();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged += [&](float v) { seen.push_back(v); };

    // The press alone already moves the value: (540 - 440) / 400 = 0.25.
    Down({540, 360});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // This passes 0.7625 on the way to 0.75. With the press that makes three changes, and the
    // release at the same place adds none, hence the three entries in seen.
    Move({745, 360});
    Move({740, 360});
    Up({740, 360});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
    // The fill starts at the left end and reaches 0.75 of the 400 wide track, which is 300 pixels.
    EXPECT_FLOAT_EQ(fill->worldRect().w, 300);
    EXPECT_EQ(seen.size(), 3u);

    slider->minValue = 0, slider->maxValue = 4, slider->wholeNumbers = true;
    // (800 - 440) / 400 = 0.9, and 0.9 of the range 0..4 is 3.6, which rounds to 4.
    Tap({800, 360});  // 0.9 of the way: rounds to 4
    EXPECT_FLOAT_EQ(slider->value(), 4);
    Down({440 - 50, 360});  // outside: no change
    Up({440 - 50, 360});
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

// A 200 high list over 600 high content, so the content can travel 400 units. The button Item
// fills the first 100 units of the content, at window y 260..360 while the list is at its top.
class UiScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        RectTransform* list = Widget(canvas, "List", {}, {200, 200});  // window y 260..460
        list->gameObject()->AddComponent<Image>();
        viewport = RectTransform::Create("Viewport", list->gameObject());
        viewport->Stretch();
        content = RectTransform::Create("Content", viewport->gameObject());
        // Hung from the viewport's top edge with the pivot on its own top edge, the content has y
        // = 0 at the start of the list, and y grows as the list is scrolled down.
        content->anchorMin = {0, 1}, content->anchorMax = {1, 1}, content->pivot = {0.5f, 1};
        // The horizontal anchors span the viewport, so a width of 0 here means exactly as wide as
        // the viewport.
        content->sizeDelta = {0, 600};
        RectTransform* item = RectTransform::Create("Item", content->gameObject());
        item->anchorMin = item->anchorMax = item->pivot = {0.5f, 1};
        item->sizeDelta = {200, 100};
        item->gameObject()->AddComponent<Image>();
        item->gameObject()->AddComponent<Button>()->onClick += [this] { clicks["Item"]++; };
        scroll = list->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->viewport = viewport;
        scroll->horizontal = false;
        // Without inertia the content stays where the drag left it, so the tests can expect exact
        // positions. The inertia test switches it back on.
        scroll->inertia = false;
    }
    RectTransform *viewport = nullptr, *content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(UiScrollTest, DragMovesContentClampedAndDoesNotClickItsButtons) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // at the top
    Down({640, 300});                                    // on Item
    // The pointer moves up 100 pixels in all and the content follows by the full 100, counted from
    // the press. The normalized position is then 1 - 100 / 400 = 0.75. Taking the drag cancels the
    // click on Item.
    Move({640, 250});
    Move({640, 200});
    Up({640, 200});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.75f);
    EXPECT_EQ(clicks["Item"], 0);

    // Item has moved up to y 160..260 by now, so this drag starts on the list's own background. It
    // goes on with the pointer outside the window and asks for 1000 units where 300 are left.
    Down({640, 400});
    Move({640, -600});
    Up({640, -600});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);  // the bottom end, not past it
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);

    // Back at the top, Item is under y 300 again, which the tap below needs.
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    Tap({640, 300});  // a plain tap still clicks
    EXPECT_EQ(clicks["Item"], 1);
}

TEST_F(UiScrollTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    // Scroll events carry an amount besides the position, which Send has no parameter for, so this
    // one is filled in field by field.
    auto wheel = [&](Vec2 at, float steps) {
        InputEvent e;
        e.type = InputEvent::Type::Scroll;
        e.position = at;
        e.scroll = {0, steps};
        Input::Push(e);
        eng->Frame(kFrame60);
    };
    wheel({640, 300}, -1);  // a step towards the player: further down the list
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, ScrollRect::kWheelStep);
    wheel({640, 300}, -10);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);  // the bottom end, not past it
    wheel({640, 300}, 10);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    // The list covers x 540..740 and y 260..460, so this point misses it and the content has to
    // stay.
    wheel({100, 100}, -1);  // nothing that scrolls under the pointer
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(UiScrollTest, ViewportClipsDrawingAndHits) {
    scroll->SetNormalizedPosition({0, 0.5f});  // content moved up 200: Item is above the viewport
    // Draws a frame with the new position. The draw list read below would otherwise still show the
    // frame before the scroll.
    eng->Frame(kFrame60);
    const DrawItem* item = nullptr;
    for (const auto& i : drawn().items)
        if (i.object && i.object->name == "Item") item = &i;
    ASSERT_TRUE(item);
    // The clip is an index into the list's clip rectangles, so it has to be checked before it is
    // used as one on the next line.
    ASSERT_GE(item->clip, 0);
    // Item is still in the draw list although it is scrolled out entirely. What keeps it off the
    // screen is this clip, the viewport's own rectangle.
    EXPECT_EQ(drawn().clips[static_cast<std::size_t>(item->clip)], (Rect{540, 260, 200, 200}));
    // Item's rect is at window y 60..160, outside the viewport: it cannot be hit there.
    EXPECT_TRUE(events->RaycastAll({640, 100}).empty());
}

TEST_F(UiScrollTest, InertiaCarriesOnAfterReleaseAndStops) {
    scroll->inertia = true;
    Down({640, 440});
    // Five moves of 20 pixels, one a frame, give the content a steady upward speed at release.
    // They cover 100 of the 400 units of travel, which leaves room to coast.
    for (float y = 420; y >= 340; y -= 20) Move({640, y});
    Up({640, 340});
    float released = content->anchoredPosition.y;
    eng->RunFrames(3);
    float coasting = content->anchoredPosition.y;
    EXPECT_GT(coasting, released);
    eng->RunFrames(600);
    // An exact zero is expected, so the speed must be brought to a full stop and not just fade
    // towards zero.
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_LE(content->anchoredPosition.y, 400);
}

// Corner widget (anchor and pivot top-right, 50 in from the corner, 100x40) and a stretched one inset by 10.
struct LayoutCase {
    const char* name;
    int w, h;
    // 0 takes the scale from the window's width and 1 from its height, against the 1280x720
    // reference. A 1920x720 window gets 1920 / 1280 = 1.5 with the first and 720 / 720 = 1 with
    // the second.
    float match;
    // Expected results in window pixels, measured from the top left.
    Rect corner, stretched;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UiLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayoutTest, AnchorsFollowTheScaledCanvas) {
    const LayoutCase& c = GetParam();
    backend().SetOutputSize(c.w, c.h);
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
    RectTransform* corner = RectTransform::Create("Corner", canvas);
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    // Canvas y is up, so negative values go left and down from the top right corner. At scale 1.5
    // the offset is 75 pixels and the size 150x60, so in a 1920 wide window the left edge is at
    // 1920 - 75 - 150 = 1695.
    corner->anchoredPosition = {-50, -50};
    corner->sizeDelta = {100, 40};
    RectTransform* stretched = RectTransform::Create("Stretched", canvas);
    stretched->Stretch(10, 10, 10, 10);

    // Compares with a small tolerance, because the rectangles have been through a multiplication
    // by the canvas scale.
    auto near = [](Rect a, Rect b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.w - b.w) < 1e-3f &&
               std::fabs(a.h - b.h) < 1e-3f;
    };
    Rect r = corner->worldRect(), s = stretched->worldRect();
    EXPECT_TRUE(near(r, c.corner)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_TRUE(near(s, c.stretched)) << s.x << "," << s.y << " " << s.w << "x" << s.h;
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiLayoutTest,
    ::testing::Values(LayoutCase{"Reference", 1280, 720, 0, {1130, 50, 100, 40}, {10, 10, 1260, 700}},
                      LayoutCase{"Doubled", 2560, 1440, 0, {2260, 100, 200, 80}, {20, 20, 2520, 1400}},
                      // Same scale, wider canvas.
                      LayoutCase{"WideMatchHeight", 1920, 720, 1, {1770, 50, 100, 40}, {10, 10, 1900, 700}},
                      // Scale 1.5, canvas 1280x480.
                      LayoutCase{"WideMatchWidth", 1920, 720, 0, {1695, 75, 150, 60}, {15, 15, 1890, 690}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, LayoutFollowsTransformScaleAndRotation) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* panel = Widget(canvas, "Panel", {}, {400, 200});
    // The scale works about the centred pivot, so the 400x200 panel covers 200x100 pixels around
    // (640, 360). The child inherits it, which halves its 100x50 as well.
    panel->transform()->setLocalScale({0.5f, 0.5f, 1});
    RectTransform* child = RectTransform::Create("Child", panel->gameObject());
    child->anchorMin = child->anchorMax = child->pivot = {0, 1};
    child->sizeDelta = {100, 50};
    EXPECT_EQ(panel->worldRect(), (Rect{540, 310, 200, 100}));
    EXPECT_EQ(child->worldRect(), (Rect{540, 310, 50, 25}));
    // The origin of a local rectangle is the pivot, here the centre, so the corner is at minus
    // half the size.
    EXPECT_EQ(panel->rect(), (Rect{-200, -100, 400, 200}));  // own units are unscaled

    panel->transform()->setLocalEulerAngles({0, 0, 90});
    // The world rectangle is the upright box around the turned panel, so width and height swap
    // about the same centre. The results are compared with a tolerance because the rotation goes
    // through sines and cosines.
    Rect r = panel->worldRect();
    EXPECT_NEAR(r.x, 590, 1e-3f);
    EXPECT_NEAR(r.y, 260, 1e-3f);
    EXPECT_NEAR(r.w, 100, 1e-3f);
    EXPECT_NEAR(r.h, 200, 1e-3f);
    // The hit test uses the turned shape: this point is inside only after the rotation, while the
    // next one was inside before it and no longer is.
    EXPECT_TRUE(panel->ContainsScreenPoint({640, 270}));
    EXPECT_FALSE(panel->ContainsScreenPoint({560, 360}));
}

TEST_F(UiTest, WorldPointsMapToCanvasPositions) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    // The camera looks straight at the world origin, so a world point's x and y are its offsets
    // from the middle of the view.
    cam->transform()->setPosition({0, 0, -10});
    GameObject* canvas = MakeCanvas("Canvas");
    Canvas* c = canvas->GetComponent<Canvas>();
    // An orthographic size is half the visible height, so this is canvas units per world unit.
    // With a size of 5 it would be 720 / 10 = 72, and the point (2, 1) would land at (144, 72).
    float ppu = 720 / (2 * cam->orthographicSize);
    // No camera is passed here, and the result has to match the scene's camera, the one named
    // explicitly further down.
    Vec2 p = c->WorldToCanvasPosition(nullptr, {2, 1, 0});
    EXPECT_NEAR(p.x, 2 * ppu, 1e-3f);
    EXPECT_NEAR(p.y, ppu, 1e-3f);
    // Both the pixels per world unit and the canvas scale double, so they cancel out and the
    // earlier ppu still holds.
    backend().SetOutputSize(2560, 1440);  // canvas units stay the same
    p = c->WorldToCanvasPosition(cam, {2, 1, 0});
    EXPECT_NEAR(p.x, 2 * ppu, 1e-3f);
}

struct FillCase {
    const char* name;
    Image::Type type;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // In square units of the 100x100 rectangle, so a filled image covers amount * 10000.
    float area;
    // Mesh y runs upwards, which is why the top half is listed as starting at y 50.
    Rect bounds;  // of the vertices
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// Building a mesh needs neither the engine nor a game object, so these cases run on a bare Image
// without the UiTest fixture.
class UiFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiFillTest, FillProducesTheExpectedGeometry) {
    const FillCase& c = GetParam();
    Image img;
    img.type = c.type;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    UiMesh mesh;
    img.BuildMesh({0, 0, 100, 100}, mesh);
    EXPECT_NEAR(mesh.Area(), c.area, 1e-2f);
    // With no vertices the limits below would keep their starting values of 1e9 and -1e9, so an
    // empty fill is judged by its area alone.
    if (mesh.pos.empty()) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 p : mesh.pos)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    EXPECT_NEAR(x0, c.bounds.x, 1e-3f);
    EXPECT_NEAR(y0, c.bounds.y, 1e-3f);
    EXPECT_NEAR(x1 - x0, c.bounds.w, 1e-3f);
    EXPECT_NEAR(y1 - y0, c.bounds.h, 1e-3f);
    for (std::size_t i = 0; i < mesh.pos.size(); ++i) {  // uvs follow positions in an unsliced image
        EXPECT_NEAR(mesh.st[i].x * 100, mesh.pos[i].x, 1e-3f);
        EXPECT_NEAR(mesh.st[i].y * 100, mesh.pos[i].y, 1e-3f);
    }
}

using T = Image::Type;
using M = Image::FillMethod;
// Simple ignores its amount of 0.3 and covers everything. An eighth from the top is the triangle
// between the centre, the top middle and the top right corner, 50 * 50 / 2 = 1250. A
// counterclockwise quarter from the right goes upwards, so it is the top right quadrant.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiFillTest,
    ::testing::Values(
        FillCase{"Simple", T::Simple, M::Horizontal, 0, true, 0.3f, 10000, {0, 0, 100, 100}},
        FillCase{"LeftQuarter", T::Filled, M::Horizontal, Image::Left, true, 0.25f, 2500, {0, 0, 25, 100}},
        FillCase{"RightQuarter", T::Filled, M::Horizontal, Image::Right, true, 0.25f, 2500, {75, 0, 25, 100}},
        FillCase{"TopHalf", T::Filled, M::Vertical, Image::Top, true, 0.5f, 5000, {0, 50, 100, 50}},
        FillCase{"Empty", T::Filled, M::Vertical, Image::Bottom, true, 0, 0, {}},
        // Clockwise from the bottom sweeps through the left side first.
        FillCase{
            "RadialHalfFromBottom", T::Filled, M::Radial360, Image::RadialBottom, true, 0.5f, 5000, {0, 0, 50, 100}},
        FillCase{
            "RadialEighthFromTop", T::Filled, M::Radial360, Image::RadialTop, true, 0.125f, 1250, {50, 50, 50, 50}},
        FillCase{"RadialQuarterCounterClockwise",
                 T::Filled,
                 M::Radial360,
                 Image::RadialRight,
                 false,
                 0.25f,
                 2500,
                 {50, 50, 50, 50}},
        FillCase{
            "RadialThreeQuarters", T::Filled, M::Radial360, Image::RadialBottom, true, 0.75f, 7500, {0, 0, 100, 100}},
        FillCase{"RadialFull", T::Filled, M::Radial360, Image::RadialLeft, true, 1, 10000, {0, 0, 100, 100}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, SlicedImageKeepsBordersAndDrawsAPlaceholderForAMissingSprite) {
    Bitmap bmp;
    bmp.width = bmp.height = 30;
    bmp.rgba.assign(900, 0xffffffffu);
    SpritePtr frame = Sprites::FromBitmap("frame", bmp);
    // Borders of 10 on a 30 pixel sprite cut it into three equal strips each way, so the inner
    // cuts are at texture positions 1/3 and 2/3.
    frame->border[0] = frame->border[1] = frame->border[2] = frame->border[3] = 10;
    Image img;
    img.sprite = frame;
    img.type = Image::Type::Sliced;
    UiMesh mesh;
    img.BuildMesh({0, 0, 200, 100}, mesh);
    // Nine quads of four vertices each. The area check that follows shows that they cover 200 *
    // 100 without gaps or overlaps adding up.
    ASSERT_EQ(mesh.pos.size(), 36u);  // nine quads
    EXPECT_NEAR(mesh.Area(), 20000, 1e-2f);
    // The corner quad keeps 10x10 of the rect and a third of the sprite.
    EXPECT_EQ(mesh.pos[1], (Vec2{10, 10}));
    EXPECT_NEAR(mesh.st[1].x, 1.0f / 3, 1e-5f);

    GameObject* canvas = MakeCanvas("Canvas");
    auto* missing = Widget(canvas, "Badge", {}, {50, 50})->gameObject()->AddComponent<Image>();
    std::vector<std::string> warnings;
    Log::messageReceived().Add([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Warning) warnings.push_back(m);
    });
    // The second argument says where the sprite was asked for. It must show up in the single
    // warning, so that a missing image can be traced to its screen.
    missing->SetSprite("nope", "screen 'test'");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'nope'"), std::string::npos);
    EXPECT_NE(warnings[0].find("screen 'test'"), std::string::npos);
    eng->Frame(kFrame60);
    // The canvas draws nothing itself, so the placeholder is the only item. It keeps the widget's
    // 50x50 around the centre, which puts its corner at (615, 335).
    ASSERT_EQ(drawn().items.size(), 1u);
    EXPECT_EQ(drawn().items[0].spriteName, "missing:nope");
    EXPECT_EQ(drawn().items[0].screenRect, (Rect{615, 335, 50, 50}));
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* panel = Widget(canvas, "Panel", {}, {100, 100});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = Widget(panel->gameObject(), "Inner", {}, {50, 50});
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0.8f};
    eng->Frame(kFrame60);
    ASSERT_EQ(drawn().items.size(), 1u);
    // The groups and the image's own colour multiply to 0.5 * 0.5 * 0.8 = 0.2, and the product
    // reaches the renderer in the vertex colours.
    EXPECT_NEAR(drawn().vertices[static_cast<std::size_t>(drawn().items[0].firstVertex)].color.a, 0.2f, 1e-6f);
}

// Text: 10 px Latin characters are 5.5 px wide and lines 12 px high on the headless metrics.
class UiTextTest : public UiTest {
protected:
    Text* MakeText(const std::string& s, Vec2 size, int fontSize = 10) {
        // The texts of one test share a canvas that is made on first use. They all sit at its
        // centre, which does not matter to tests that only ask for the layout.
        if (!canvas) canvas = MakeCanvas("Canvas");
        Text* t = Widget(canvas, "Label", {}, size)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
    std::vector<std::string> Lines(Text* t) {
        RectTransform* rt = t->rectTransform();
        std::vector<std::string> out;
        // The layout is computed on request for the given size at scale 1, so no frame has to run
        // first.
        for (const auto& l : t->LayoutIn({rt->sizeDelta.x, rt->sizeDelta.y}, 1).lines) out.push_back(l.text);
        return out;
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiTextTest, WrapsAtSpacesBetweenCjkCharactersAndAtExplicitBreaks) {
    using V = std::vector<std::string>;
    // The first three words are 14 characters, 77 px wide, while all 19 characters need 104.5 px
    // and do not fit into 100.
    EXPECT_EQ(Lines(MakeText("aaaa bbbb cccc dddd", {100, 100})), (V{"aaaa bbbb cccc", "dddd"}));
    EXPECT_EQ(Lines(MakeText("\u4f60\u597d\u4e16\u754c\u4f60\u597d", {35, 100})),
              (V{"\u4f60\u597d\u4e16", "\u754c\u4f60\u597d"}));
    // Closing punctuation never starts a line.
    for (const std::string& l : Lines(MakeText("\u4f60\u597d\uff0c\u4e16\u754c", {25, 100})))
        EXPECT_NE(l.rfind("\uff0c", 0), 0u) << l;
    // Both a real newline and the two characters backslash and n break the line, so either form
    // can stand in a text.
    EXPECT_EQ(Lines(MakeText("one\ntwo\\nthree", {500, 100})), (V{"one", "two", "three"}));
    Text* unwrapped = MakeText("aaaa bbbb cccc dddd", {20, 100});
    unwrapped->wrap = false;
    EXPECT_EQ(Lines(unwrapped), (V{"aaaa bbbb cccc dddd"}));
}

// The fitting rules: best fit shrinks before it wraps, words never break inside (a word too wide stays whole and
// the layout says it does not fit), CJK breaks between any two characters, and the minimum is a floor.
TEST_F(UiTextTest, FitsByShrinkingBeforeWrappingAndNeverBreaksAWord) {
    struct Case {
        const char* what;
        std::string text;
        Vec2 rect;
        // The minimum and maximum matter to best fit only. Without it the text keeps fontSize.
        int fontSize, minSize, maxSize;  // minSize 0: no best fit
        int wantSize;
        std::vector<std::string> wantLines;
        bool wantFits;
    };
    const std::string cjk = "\u4f60\u597d\u4e16\u754c\u4f60\u597d";
    // Nine characters at size 16 are 79.2 px wide and fit 80, while 17 needs 84.15. In a width of
    // 30 they need 49.5 even at the minimum of 10, so the text wraps, and then the widest word
    // decides: 28.6 px at 13 against 30.8 at 14. In the last row three lines at size 8 are 28.8
    // high, more than the 20 there are.
    const Case cases[] = {
        {"fits as it is", "aaaa bbbb", {100, 100}, 20, 10, 20, 20, {"aaaa bbbb"}, true},
        {"shrinks rather than wraps", "aaaa bbbb", {80, 100}, 20, 10, 20, 16, {"aaaa bbbb"}, true},
        {"wraps at a space when even the minimum is too wide",
         "aaaa bbbb",
         {30, 100},
         20,
         10,
         20,
         13,
         {"aaaa", "bbbb"},
         true},
        {"a long word stays whole on its own line",
         "ab abcdefghij",
         {30, 100},
         10,
         0,
         0,
         10,
         {"ab", "abcdefghij"},
         false},
        {"a word too wide at the minimum is reported", "abcdefghij", {20, 100}, 20, 5, 20, 5, {"abcdefghij"}, false},
        {"CJK breaks between characters",
         cjk,
         {35, 100},
         10,
         0,
         0,
         10,
         {"\u4f60\u597d\u4e16", "\u754c\u4f60\u597d"},
         true},
        {"CJK wraps at the largest size once no size fits on one line",
         cjk,
         {35, 100},
         10,
         6,
         10,
         10,
         {"\u4f60\u597d\u4e16", "\u754c\u4f60\u597d"},
         true},
        {"too tall at the minimum is reported",
         "aaaa bbbb cccc",
         {30, 20},
         10,
         8,
         10,
         8,
         {"aaaa", "bbbb", "cccc"},
         false},
    };
    for (const Case& c : cases) {
        Text* t = MakeText(c.text, c.rect, c.fontSize);
        t->bestFit = c.minSize > 0;
        t->minSize = c.minSize, t->maxSize = c.maxSize;
        const Text::Layout& l = t->LayoutIn(c.rect, 1);
        std::vector<std::string> lines;
        for (const auto& line : l.lines) lines.push_back(line.text);
        EXPECT_EQ(l.fontSize, c.wantSize) << c.what;
        EXPECT_EQ(lines, c.wantLines) << c.what;
        EXPECT_EQ(l.fits, c.wantFits) << c.what;
    }
}

TEST_F(UiTextTest, TextsOfAFitGroupTakeTheSmallestSizeAmongThem) {
    Text* shortOne = MakeText("aaaa", {100, 30}, 20);
    Text* longOne = MakeText("aaaaaaaaaaaaaaaaaaaa", {100, 30}, 20);  // 20 characters: 9 px fits 99 px
    Text* other = MakeText("aaaa", {100, 30}, 20);
    for (Text* t : {shortOne, longOne, other}) t->bestFit = true, t->minSize = 5, t->maxSize = 20;
    shortOne->fitGroup = longOne->fitGroup = "ribbon";
    // The long text sets the size: at 10 it would be 110 px wide. The short one could have 20 on
    // its own, which ownFitSize still reports, but takes the group's 9.
    EXPECT_EQ(longOne->LayoutIn({100, 30}, 1).fontSize, 9);
    EXPECT_EQ(shortOne->LayoutIn({100, 30}, 1).fontSize, 9);
    EXPECT_EQ(shortOne->ownFitSize(), 20);
    EXPECT_EQ(other->LayoutIn({100, 30}, 1).fontSize, 20);  // not in the group
    longOne->gameObject()->SetActive(false);                // an inactive member does not hold the others down
    EXPECT_EQ(shortOne->LayoutIn({100, 30}, 1).fontSize, 20);
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFitsAndAlignmentPlacesLines) {
    Text* t = MakeText("aaaaaaaaaa", {100, 30});
    t->wrap = false;
    t->bestFit = true;
    t->minSize = 5, t->maxSize = 40;
    EXPECT_EQ(t->LayoutIn({100, 30}, 1).fontSize, 18);  // 19 would be 105 px wide
    EXPECT_EQ(t->LayoutIn({100, 30}, 2).fontSize, 18);  // the same in canvas units on a doubled window
    // The font size is in canvas units and sizePx in window pixels, so at scale 2 the same 18 is
    // rasterized at 36.
    EXPECT_EQ(t->LayoutIn({100, 30}, 2).sizePx, 36);
    EXPECT_EQ(t->LayoutIn({10, 10}, 1).fontSize, 5);  // nothing fits: the minimum

    t->bestFit = false;
    t->alignment = Text::Alignment::LowerRight;
    const auto& l = t->LayoutIn({100, 30}, 1).lines.at(0);
    EXPECT_FLOAT_EQ(l.x, 100 - 55);
    EXPECT_FLOAT_EQ(l.y, 30 - 12);
    t->alignment = Text::Alignment::MiddleCenter;
    EXPECT_FLOAT_EQ(t->LayoutIn({100, 30}, 1).lines.at(0).x, 22.5f);
}

TEST_F(UiTextTest, KeysResolveThroughTheResolverAndRefresh) {
    Text* t = MakeText({}, {100, 30});
    t->SetKey("play");
    EXPECT_EQ(t->text, "play");  // the default resolver returns the key
    std::map<std::string, std::string> words{{"play", "Spielen"}};
    // The resolver is shared by all texts and holds a reference to the local words, so changing
    // the map changes what the next refresh finds. Unknown keys come back unchanged.
    Text::keyResolver = [&](const std::string& k) { return words.count(k) ? words[k] : k; };
    Text::RefreshAllKeys();
    EXPECT_EQ(t->text, "Spielen");
    // This text was set directly and has no key, so a refresh has to leave it alone.
    Text* plain = MakeText("fixed", {100, 30});
    words["play"] = "Jouer";
    Text::RefreshAllKeys();
    EXPECT_EQ(t->text, "Jouer");
    EXPECT_EQ(plain->text, "fixed");
    // Puts back a resolver that returns the key. The one above refers to a local map that is gone
    // after this test, and later tests would call into it.
    Text::keyResolver = [](const std::string& k) { return k; };
}

TEST_F(UiTextTest, OutlineIsDrawnBehindTheGlyphs) {
    Text* t = MakeText("Play", {200, 50}, 20);
    t->outline = true;
    t->outlineWidthPx = 3;
    t->color = {1, 1, 0, 1};
    eng->Frame(kFrame60);
    const auto& items = drawn().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].spriteName, "outline:Play");
    EXPECT_EQ(items[1].spriteName, "text:Play");
    EXPECT_EQ(items[1].object, t->gameObject());
    const Rect o = items[0].screenRect, g = items[1].screenRect;
    // The outline reaches 3 px beyond the glyphs on each side, so its left edge moves by 3 while
    // width and height grow by 6.
    EXPECT_NEAR(o.x, g.x - 3, 1e-3f);
    EXPECT_NEAR(o.w, g.w + 6, 1e-3f);
    EXPECT_NEAR(o.h, g.h + 6, 1e-3f);
}

// Immediate-mode use: the same call places the button and tells whether it was clicked, so the
// component keeps nothing but a count.
struct GuiUser : Component {
    int clicks = 0;
    void OnGUI() override {
        DebugGUI::Label({10, 50, 100, 20}, "fps");
        if (DebugGUI::Button({10, 10, 100, 30}, "Win")) ++clicks;
    }
};

TEST_F(UiTest, DebugGuiButtonClicksOnceAndDrawsOverCanvases) {
    GameObject* canvas = MakeCanvas("Canvas");
    // The centre offset comes out at window (60, 25), so this button covers x 10..110 and y 5..45
    // and encloses the debug button entirely.
    MakeButton(canvas, "Under", {-580, 335}, {100, 40});  // the same window pixels as the debug button
    auto* gui = GameObject::Create("Gui")->AddComponent<GuiUser>();
    Down({50, 20});
    EXPECT_EQ(gui->clicks, 0);
    Up({50, 20});
    EXPECT_EQ(gui->clicks, 1);
    // A further frame without input must not report the same release a second time.
    eng->Frame(kFrame60);
    EXPECT_EQ(gui->clicks, 1);
    Down({50, 20});
    Up({300, 300});  // released elsewhere
    Down({300, 300});
    Up({50, 20});  // pressed elsewhere
    EXPECT_EQ(gui->clicks, 1);

    const auto& items = drawn().items;
    ASSERT_GE(items.size(), 3u);
    // Canvas graphics come first and the debug overlay after them, in the order OnGUI made its
    // calls, so the overlay ends up on top.
    EXPECT_EQ(items[0].object->name, "Under");
    EXPECT_EQ(items[1].spriteName, "debug:text:fps");
    EXPECT_EQ(items[2].spriteName, "debug:button:Win");
}

}  // namespace
