/*
 * Lays out one chapter's levels on pages and slides between them by arrow or drag. Bind must come
 * first, because Start writes to the widgets it collects, then creates the items, picks the
 * opening page and parks the others. The arrows and long drags share move, while short or blocked
 * drags go to springBack; both end in tweenPageX. isMoveAction is set while a slide runs and
 * refuses further moves and drags until the tween that owns it completes. Here curChapter is a
 * page index from 0 to 4; the chapter itself is in GameBean::currentChapterID.
 */
#include "meta/LevelSelectControl.h"

#include <algorithm>
#include <cmath>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LoadScene.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "meta/ChapterControl.h"
#include "meta/LevelSelectItemControl.h"
#include "platform/art/UiKitArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("LevelSelectControl", &LevelSelectControl::ResetForTests);

engine::Handle<LevelSelectControl> LevelSelectControl::instance;

namespace {
// Item places on a page: two rows of four, in canvas units from the page's centre.
constexpr float kColumnStep = 200, kRowY[2] = {100, -112};

int Records() { return static_cast<int>(GameBean::levelBeanList.size()); }
// An index outside the saved records counts as zero stars, so a save shorter than the level table
// reads as not yet played.
int StarsOf(int index) {
    return index >= 0 && index < Records() ? GameBean::levelBeanList[static_cast<std::size_t>(index)].levelStar : 0;
}
}  // namespace

void LevelSelectControl::ResetForTests() { instance = nullptr; }

engine::Prefab LevelSelectControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<LevelSelectControl>("LevelSelectControl", kFile, parent)->gameObject();
    };
}

// With 60 levels, chapter 1 runs from index 40 to 59, as the table cuts it short. Stars on 59 open
// page 19 / 8 = 2; otherwise progress at 50 opens page 10 / 8 = 1. A chapter with no levels opens
// on page 0.
int LevelSelectControl::OpeningPage(int chapter) {
    const int first = chapter * kChapterLevels;
    const int last = std::min(first + kChapterLevels - 1, ChapterControl::Levels() - 1);
    if (last < first) return 0;
    // Stars on the last level win over the progress, so a finished chapter opens on its last page
    // that holds levels.
    if (StarsOf(last) > 0) return (last - first) / kPageItems;
    // Progress that lies in another chapter says nothing about this one, which then opens on its
    // first page.
    const int next = GameBean::getLevelProgrees();
    if (next >= first && next <= last) return (next - first) / kPageItems;
    return 0;
}

int LevelSelectControl::ShownChapter(int requested) {
    // With 60 levels the last chapter is 59 / 40 = 1, so a request for 5 shows 1 and a request for
    // -1 shows 0. The max keeps an empty table at chapter 0, and clamp needs an upper bound not
    // below its lower one.
    const int last = std::max(ChapterControl::Levels() - 1, 0) / kChapterLevels;
    const int chapter = std::clamp(requested, 0, last);
    if (chapter != requested)
        engine::Log::Warning("LevelSelectControl: chapter index " + std::to_string(requested) +
                             " has no levels; showing chapter index " + std::to_string(chapter));
    return chapter;
}

void LevelSelectControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    for (int p = 0; p < kPages; ++p) {
        view_list[static_cast<std::size_t>(p)] = ui.Require<engine::RectTransform>("page_" + std::to_string(p));
        pointList[static_cast<std::size_t>(p)] = ui.Require<engine::RectTransform>("point_" + std::to_string(p));
    }
    pointLight = ui.Require<engine::RectTransform>("pointLight");
    point_left = ui.Require<engine::RectTransform>("point_left");
    point_right = ui.Require<engine::RectTransform>("point_right");
    b_left = ui.RequireObject("b_left");
    b_right = ui.RequireObject("b_right");
    p_back = ui.Require<engine::CanvasGroup>("p_back");
    t_areaName = ui.Require<engine::Text>("t_areaName");
    obj_areaNameBack = ui.RequireObject("areaNameBack");
    ui.Require<engine::Button>("b_left")->onClick.Add([this] { click_left(); });
    ui.Require<engine::Button>("b_right")->onClick.Add([this] { click_right(); });
    ui.Require<engine::Button>("b_close")->onClick.Add([this] { click_close(); });
}

void LevelSelectControl::Awake() { instance = this; }

void LevelSelectControl::OnDestroy() {
    // A newer list may have taken the handle in its own Awake, so a list going away clears it only
    // while it still points to itself.
    if (instance.rawUnchecked() == this) instance = nullptr;
}

void LevelSelectControl::Start() {
    if (!ui.ok()) return;
    // The corrected chapter is written back because createItems reads it from GameBean; the raw
    // request could point past the level table.
    const int chapter = GameBean::currentChapterID = ShownChapter(GameBean::currentChapterID);
    t_areaName->SetKey("key_areaName_" + std::to_string(chapter));
    obj_areaNameBack->SetActive(FrameworkInit::GetRemoteConfig("show_worldview_enabled") == "1");
    createItems();
    // placePages and refreshArrows both read curChapter, so the opening page is chosen before
    // them.
    curChapter = OpeningPage(chapter);
    placePages();
    refreshArrows();
    // The close callback holds a handle rather than a bare pointer, so it does nothing if the list
    // is already gone.
    engine::Handle<LevelSelectControl> self(this);
    FrameworkInit::AddCloseFunc(ui.root(), [self] {
        if (self) self->click_close();
    });
}

void LevelSelectControl::createItems() {
    const int chapter = GameBean::currentChapterID;
    const GameData& tables = GameData::instance();
    for (int p = 0; p < kPages; ++p) {
        for (int s = 0; s < kPageItems; ++s) {
            // Chapter 1, page 2, slot 3 gives 40 + 16 + 3 = index 59.
            const int index = chapter * kChapterLevels + p * kPageItems + s;
            // Indices only grow through both loops, so the first one past the table ends the whole
            // build and leaves later slots empty.
            if (index >= ChapterControl::Levels()) return;
            const LevelData* row = tables.getLevelData(index, 0);
            // A hard row of game mode 3 keeps the normal layout, as does a level without a row.
            const bool hard = row && row->isHard == 1 && row->gameMode != 3;
            engine::Transform* page = view_list[static_cast<std::size_t>(p)]->gameObject()->transform();
            engine::UiTree tree =
                engine::UiLoader::Load(hard ? LevelSelectItemControl::kHardFile : LevelSelectItemControl::kFile, page);
            if (!tree.ok()) {
                engine::Log::Error("LevelSelectControl: " + tree.error());
                // A failed item leaves a gap; the others keep their places because position comes
                // from the slot, not from the number of items made.
                continue;
            }
            engine::GameObject* go = tree.root();
            auto* item = go->AddComponent<LevelSelectItemControl>();
            try {
                item->Bind(std::move(tree));
            } catch (const engine::UiBindingError& e) {
                engine::Log::Error(std::string("LevelSelectControl: ") + e.what());
                // The half-bound item is already attached to the page, so it is removed before
                // moving on.
                engine::GameObject::Destroy(go);
                continue;
            }
            // Slot 5 is column 1 of the second row: x = (1 - 1.5) * 200 = -100, y = -112.
            if (auto* rt = go->GetComponent<engine::RectTransform>())
                rt->anchoredPosition = {(static_cast<float>(s % 4) - 1.5f) * kColumnStep, kRowY[s / 4]};
            engine::Transform* t = go->transform();
            t->setLocalScale({0, 0, 1});
            // Items pop up from zero scale, one after another. The delay counts slots within a
            // page, so the pages animate in step: slot 7 starts after 0.35 s and is done at 0.85
            // s.
            engine::Tweens::To([t] { return t->localScale(); }, [t](engine::Vec3 v) { t->setLocalScale(v); },
                               engine::Vec3{1, 1, 1}, kItemShow)
                .SetDelay(static_cast<float>(s) * kItemStagger)
                .SetEase(engine::Ease::OutBack)
                .SetTarget(t);
            // init writes to the bound widgets, so it has to follow a successful Bind.
            item->init(index, row);
            go->SetActive(true);
            items.emplace_back(item);
        }
    }
}

float LevelSelectControl::pageX(int page) const {
    return view_list[static_cast<std::size_t>(page)]->anchoredPosition.x;
}

void LevelSelectControl::setPageX(int page, float x) {
    view_list[static_cast<std::size_t>(page)]->anchoredPosition = {x, 0};
}

// Pages before the current one share the left parking place and later ones the right. On page 2,
// pages 0 and 1 wait left, 3 and 4 right.
void LevelSelectControl::placePages() {
    for (int p = 0; p < kPages; ++p)
        setPageX(p, p == curChapter  ? 0
                    : p < curChapter ? point_left->anchoredPosition.x
                                     : point_right->anchoredPosition.x);
    pointLight->anchoredPosition = pointList[static_cast<std::size_t>(curChapter)]->anchoredPosition;
}

void LevelSelectControl::refreshArrows() {
    b_left->SetActive(curChapter > 0);
    b_right->SetActive(curChapter < kPages - 1);
}

// Slides one page horizontally. A tween still running on that page is killed first, or two would
// write the same x. Of the tweens started together, one passes clearsMove, so input opens again
// once, when that one ends.
void LevelSelectControl::tweenPageX(int page, float x, bool clearsMove) {
    engine::RectTransform* rt = view_list[static_cast<std::size_t>(page)].get();
    engine::Tweens::Kill(rt);
    engine::Handle<LevelSelectControl> self(this);
    engine::Tweens::To([rt] { return rt->anchoredPosition.x; }, [rt](float v) { rt->anchoredPosition.x = v; }, x,
                       moveSpeed)
        .SetEase(engine::Ease::Linear)
        .SetTarget(rt)
        .OnComplete([self, clearsMove] {
            if (self && clearsMove) self->isMoveAction = false;
        });
}

void LevelSelectControl::click_left() {
    move(-1);
    // move has already changed curChapter, so the arrows match the new page before the slide ends.
    // When move refuses, this changes nothing.
    refreshArrows();
    Sound(SoundName::ui_click);
}

void LevelSelectControl::click_right() {
    move(1);
    refreshArrows();
    Sound(SoundName::ui_click);
}

void LevelSelectControl::move(int dir) {
    if (isMoveAction) return;
    const int next = curChapter + dir;
    if (next < 0 || next >= kPages) return;
    isMoveAction = true;
    // The old page leaves against the direction of travel: going from page 2 to 3, page 2 slides
    // to the left parking place while page 3 comes to 0. Both take moveSpeed, and the leaving page
    // reopens input.
    tweenPageX(curChapter, dir < 0 ? point_right->anchoredPosition.x : point_left->anchoredPosition.x, true);
    tweenPageX(next, 0, false);
    curChapter = next;
    pointLight->anchoredPosition = pointList[static_cast<std::size_t>(curChapter)]->anchoredPosition;
}

// Nothing to prepare: moveOffx starts at 0 and OnEndDrag puts it back there.
void LevelSelectControl::OnBeginDrag(engine::PointerEventData&) {}

void LevelSelectControl::OnDrag(engine::PointerEventData& e) {
    if (isMoveAction || doClose) return;
    // The full travel is summed for the threshold in OnEndDrag, while the pages shift by the delta
    // scaled by frame time. A delta of 30 in a frame of 1/60 s adds 30 here and moves them 0.5.
    moveOffx += e.delta.x;
    const float shift = e.delta.x * engine::Time::deltaTime();
    for (int p = curChapter - 1; p <= curChapter + 1; ++p)
        if (p >= 0 && p < kPages) setPageX(p, pageX(p) + shift);
}

void LevelSelectControl::OnEndDrag(engine::PointerEventData&) {
    if (!isMoveAction && !doClose) {
        // move changes curChapter, and the loop below needs the neighbours of the page that was
        // dragged.
        const int shown = curChapter;
        const float drag = moveOffx;
        if (std::fabs(drag) > kDragThreshold) {
            // Dragging right brings in the previous page: a drag of 150 gives -1. A drag of
            // exactly 100 still springs back.
            const int dir = drag > 0 ? -1 : 1;
            const int next = curChapter + dir;
            if (next >= 0 && next < kPages) {
                move(dir);
                refreshArrows();
            } else {
                springBack(drag);
            }
        } else {
            springBack(drag);
        }
        // The drag shifted both neighbours; the one neither the move nor the spring-back takes home goes back to its
        // parking place, so a page is never left part-way on screen.
        for (int p : {shown - 1, shown + 1}) {
            // After a drag from page 2 to 3, page 3 is skipped here as the current one and page 1
            // goes back to the left.
            if (p < 0 || p >= kPages || p == curChapter) continue;
            engine::RectTransform* rt = view_list[static_cast<std::size_t>(p)].get();
            if (!engine::Tweens::IsTweening(rt))
                tweenPageX(p, p < curChapter ? point_left->anchoredPosition.x : point_right->anchoredPosition.x, false);
        }
    }
    // Also reset when the drag was refused, so its travel can't count towards the next one.
    moveOffx = 0;
}

// Returns the current page to the centre and the neighbour that was pulled into view to its
// parking place. With a drag of 0 neither neighbour moves here, and OnEndDrag parks both.
void LevelSelectControl::springBack(float dragDir) {
    isMoveAction = true;
    tweenPageX(curChapter, 0, true);
    if (dragDir > 0 && curChapter > 0) tweenPageX(curChapter - 1, point_left->anchoredPosition.x, false);
    if (dragDir < 0 && curChapter < kPages - 1) tweenPageX(curChapter + 1, point_right->anchoredPosition.x, false);
}

void LevelSelectControl::click_close() {
    if (doClose) return;
    // Stays set, so a second close is ignored and drags stop while the screen fades; the scene is
    // unloaded once the fade completes.
    doClose = true;
    Sound(SoundName::ui_clickClose);
    engine::DoFade(p_back.get(), 0, kCloseFade).OnComplete([] { LoadScene::unLoadSceneAsync(SceneName::LevelSelect); });
}
