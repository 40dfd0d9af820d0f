/*
 * Reduces one frame's draw list to what a player could see in it. Read first walks the items once,
 * sending screen-space ones to the interface lists and matching the others against the field's
 * objects, with marbles set aside in a temporary list. Counting stars, finding the usual marble
 * size and splitting marbles into loaded, next, flying and chain come after that walk, because
 * each needs facts from the whole frame. The other instance methods are lookups and hit tests over
 * the lists Read has filled.
 */
#include "app/autoplay/FieldView.h"

#include <algorithm>
#include <cctype>

namespace {

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Marbles this close to the cannon and clearly smaller than a chain marble sit in its slots.
constexpr float kSlotReach = 2.2f;
// Relative to the frame's median marble size: with a median of 40 px, a marble must be drawn
// smaller than 36 px to count as lying in a slot.
constexpr float kSlotSizeRatio = 0.9f;

struct PanelName {
    std::string_view widget;  // views: compared with every interface item's name each frame
    FieldView::Panel panel;
};
constexpr PanelName kPanels[] = {{"p_win", FieldView::Panel::Won},
                                 {"p_lose", FieldView::Panel::Lost},
                                 {"p_winEndless", FieldView::Panel::EndlessOver},
                                 // The revive offer's panel draws nothing itself: its decline button (and the
                                 // streak warning's confirm) tell that it shows.
                                 {"b_cancelMoveBack", FieldView::Panel::Revive},
                                 {"b_loseRewardeConfirm", FieldView::Panel::Revive},
                                 // The boss guide holds the level until its continue button is pressed.
                                 {"BossGuideWindow", FieldView::Panel::Guide},
                                 // So does an in-level guide until its button is pressed (once per page).
                                 {"GuideWindow", FieldView::Panel::Guide}};
// Drawn once a result panel's animation is over and it lets the player leave.
constexpr std::string_view kLeaveButtons[] = {"b_next",       "bt_winClose",    "b_retry",
                                              "bt_loseClose", "b_endlessAgain", "bt_endlessClose"};
constexpr std::string_view kScoreTexts[] = {"t_scoresEnd", "t_scoresLose", "t_scoresEndless"};

}  // namespace

// Works by prefix and then by the shape of the rest, so a new marble picture has to follow the
// same naming or it is dropped from the field.
std::optional<int> FieldView::MarbleColour(std::string_view sprite) {
    if (StartsWith(sprite, "shot_")) return SeenMarble::kSpecial;
    if (!StartsWith(sprite, "ball_")) return std::nullopt;
    std::string_view rest = sprite.substr(5);
    // Digit, underscore, digit is required: "ball_3_07" gives 3, while "ball_3_gloss" falls
    // through to nullopt and is not counted as a second marble.
    if (rest.size() >= 3 && rest[0] >= '0' && rest[0] <= '6' && rest[1] == '_' &&
        std::isdigit(static_cast<unsigned char>(rest[2])))
        return rest[0] - '0';
    if (rest == "end" || rest == "guard" || StartsWith(rest, "scarab")) return SeenMarble::kBlocker;
    return std::nullopt;
}

int FieldView::TrailingNumber(std::string_view text) {
    // Skips back over anything after the last digit, so "Score:1234 pts" still gives 1234.
    std::size_t end = text.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(text[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
    // Nine digits at most keep std::stoi within a 32-bit int; a longer run gives -1 instead of an
    // exception.
    if (begin == end || end - begin > 9) return -1;
    return std::stoi(std::string(text.substr(begin, end - begin)));
}

FieldView FieldView::Read(const engine::DrawSnapshot& snapshot) {
    FieldView v;
    v.view = snapshot.view;
    std::vector<SeenMarble> balls;
    balls.reserve(snapshot.items.size());
    v.interfaceRects.reserve(snapshot.items.size());
    v.widgets.reserve(snapshot.items.size());
    engine::Rect panelRect{};
    for (const engine::DrawnItem& it : snapshot.items) {
        if (it.screenSpace) {
            // Must come before the rectangle is stored, or OverInterface would be true wherever
            // the shade lies.
            if (it.sprite == "overlay_dark") continue;  // a shade covers the field but is not a target
            v.interfaceRects.push_back(it.rect);
            if (!it.widget.empty()) v.widgets.push_back({it.widget, it.rect});
            // Panel and rectangle are set together, and a later match replaces both, so the stars
            // are looked for inside the panel that was finally chosen.
            for (const PanelName& p : kPanels)
                if (it.widget == p.widget) {
                    v.panel = p.panel;
                    panelRect = it.rect;
                }
            if (StartsWith(it.sprite, "btn_") && !it.widget.empty())
                v.buttons.push_back({it.widget, it.sprite, it.rect});
            // A text item carries its words in the sprite name after "text:", whose five
            // characters are cut off before the number is read.
            if (StartsWith(it.sprite, "text:"))
                for (std::string_view name : kScoreTexts)
                    if (it.widget == name) v.score = TrailingNumber(std::string_view(it.sprite).substr(5));
            if (StartsWith(it.sprite, "text:") && it.widget == "ScoreText")
                v.hudScore = TrailingNumber(std::string_view(it.sprite).substr(5));
            continue;
        }
        if (StartsWith(it.sprite, "cannon_") && EndsWith(it.sprite, "_body")) v.cannon = it.world;
        if (StartsWith(it.sprite, "road_hole")) v.holes.push_back(it.world);
        if (StartsWith(it.sprite, "boss_") && EndsWith(it.sprite, "_body")) v.boss = it.world;
        if (it.sprite == "boss_bullet") v.bossBullets.push_back(it.world);
        if (auto c = MarbleColour(it.sprite)) balls.push_back({*c, it.world, it.order, std::max(it.rect.w, it.rect.h)});
    }
    if (v.panel != Panel::None) {
        // A second walk, so a star counts even when it stands before its panel in the draw list.
        // Its centre must lie inside the panel's rectangle.
        for (const engine::DrawnItem& it : snapshot.items)
            if (it.screenSpace && it.sprite == "star_big_on" && panelRect.contains(it.rect.center())) ++v.stars;
        for (std::string_view name : kLeaveButtons)
            if (v.Button(name)) v.panelSettled = true;
    }

    // Special shots are left out so that their size does not shift the median.
    std::vector<float> sizes;
    for (const SeenMarble& b : balls)
        if (b.colour != SeenMarble::kSpecial) sizes.push_back(b.sizePx);
    if (!sizes.empty()) {
        // Only the middle element has to be in place. With an even count it is the upper of the
        // two: 20, 40, 42, 44 gives index 2, so 42.
        std::nth_element(sizes.begin(), sizes.begin() + static_cast<long>(sizes.size() / 2), sizes.end());
        v.marblePx = sizes[sizes.size() / 2];
    }
    // The slots: the two small marbles nearest the cannon, the loaded one sorting first.
    std::vector<std::size_t> slot;
    // With one or two marbles in view the size test is waived, since the median may then come from
    // the slots themselves: two marbles of 30 px give a limit of 27, and neither would pass.
    if (v.cannon)
        for (std::size_t i = 0; i < balls.size(); ++i)
            if (engine::Vec2::distance(balls[i].pos, *v.cannon) < kSlotReach &&
                (balls[i].sizePx < kSlotSizeRatio * v.marblePx || balls.size() <= 2))
                slot.push_back(i);
    // Sorting indices leaves balls untouched, so the split below can still tell slot marbles by
    // their index. Candidates beyond the second go back to that split.
    std::sort(slot.begin(), slot.end(), [&](std::size_t a, std::size_t b) { return balls[a].order < balls[b].order; });
    if (slot.size() > 2) slot.resize(2);
    if (!slot.empty()) v.loaded = balls[slot[0]];
    if (slot.size() > 1) v.next = balls[slot[1]];
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (std::find(slot.begin(), slot.end(), i) != slot.end()) continue;
        // A shot is known by sharing the loaded marble's sorting order. With nothing loaded there
        // is no order to compare, and only special marbles count as flying.
        const bool shotOrder = v.loaded && balls[i].order == v.loaded->order;
        (shotOrder || balls[i].colour == SeenMarble::kSpecial ? v.flying : v.chain).push_back(balls[i]);
    }
    return v;
}

// The pointer leads into this view's own list, so it must not outlive the view or a change to that
// list. The same holds for FindWidget and ButtonInside.
const SeenButton* FieldView::Button(std::string_view name) const {
    for (const SeenButton& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

bool FieldView::OverInterface(engine::Vec2 px) const {
    return std::any_of(interfaceRects.begin(), interfaceRects.end(),
                       [px](const engine::Rect& r) { return r.contains(px); });
}

bool FieldView::OnScreen(engine::Vec2 px, float margin) const {
    return px.x >= margin && px.y >= margin && px.x <= view.width - margin && px.y <= view.height - margin;
}

const FieldView::Widget* FieldView::FindWidget(std::string_view name) const {
    for (const Widget& w : widgets)
        if (w.name == name) return &w;
    return nullptr;
}

// A button belongs to the widget when its centre is inside, so one that overhangs the edge still
// counts. An empty sprite accepts any button.
const SeenButton* FieldView::ButtonInside(std::string_view widget, std::string_view sprite) const {
    const Widget* w = FindWidget(widget);
    if (!w) return nullptr;
    for (const SeenButton& b : buttons)
        if (w->rect.contains(b.rect.center()) && (sprite.empty() || b.sprite == sprite)) return &b;
    return nullptr;
}
