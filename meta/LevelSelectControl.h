#pragma once
// The level list ("LevelSelect"), added over the lobby for the chosen chapter: its 40 levels on 5 pages of 8, moved
// one page at a time by the arrows or by a drag, with page indicators and the chapter's area name.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiTree.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine
class LevelSelectItemControl;

class LevelSelectControl : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    static engine::Handle<LevelSelectControl> instance;
    static void ResetForTests();

    static constexpr const char* kFile = "ui/LevelSelect.json";
    static constexpr int kChapterLevels = 40, kPages = 5, kPageItems = 8;
    static constexpr float kDragThreshold = 100;  // canvas units of drag that change the page
    static constexpr float kItemShow = 0.5f, kItemStagger = 0.05f, kCloseFade = 0.15f;

    static engine::Prefab MakePrefab();
    // The page the list opens on for a chapter (0-based) under the current save.
    static int OpeningPage(int chapter);
    // The chapter (0-based) the list shows for the requested one: a request outside the level table (a chapter the
    // game does not have, or a negative one) shows the nearest chapter that has levels, never an empty list.
    static int ShownChapter(int requested);

    // --- Scene values ---
    engine::UiTree ui;
    std::array<engine::Handle<engine::RectTransform>, kPages> view_list;
    std::array<engine::Handle<engine::RectTransform>, kPages> pointList;
    engine::Handle<engine::RectTransform> pointLight, point_left, point_right;
    engine::Handle<engine::GameObject> b_left, b_right;
    engine::Handle<engine::CanvasGroup> p_back;
    engine::Handle<engine::Text> t_areaName;
    engine::Handle<engine::GameObject> obj_areaNameBack;
    float moveSpeed = 0.25f;

    // --- Working state ---
    int curChapter = 0;  // the page shown
    bool doClose = false;
    bool isMoveAction = false;
    float moveOffx = 0;
    std::vector<engine::Handle<LevelSelectItemControl>> items;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Bind(engine::UiTree tree);

    void click_left();
    void click_right();
    // One page left (-1) or right (+1); ignored while a move runs or at the ends.
    void move(int dir);
    void refreshArrows();
    void springBack(float dragDir);
    void click_close();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    void createItems();
    void placePages();
    void tweenPageX(int page, float x, bool clearsMove);
    float pageX(int page) const;
    void setPageX(int page, float x);
};
