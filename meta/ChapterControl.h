#pragma once
// One chapter card on the lobby's map: locked until the last level of the chapter before has a star, with the stars
// won in its 40 levels; a press opens the chapter's level list.
#include <cstdint>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ChapterControl : public engine::Component {
public:
    static constexpr int kLevelsPerChapter = 40;

    int id = 1;  // chapter number, from 1
    bool isLock = false;
    engine::Handle<engine::Image> i_map;
    engine::Handle<engine::Text> t_name, t_star;
    engine::Handle<engine::GameObject> obj_stars, obj_lock;

    // Locked when the chapter before's last level has no star in the save (chapter 1 never is), and while the level
    // table has no level of the chapter: a chapter the game does not have yet stays closed, whatever the save holds.
    static bool IsLocked(int chapter);
    // The level table ends before the chapter's first level (its card says it is coming).
    static bool IsComing(int chapter);
    // Levels the game has: the save's records that have a table row (a save from a longer table keeps the records
    // beyond it, which have nothing to play).
    static int Levels();
    // Stars won in the chapter's levels that the save holds.
    static int Stars(int chapter);

    void Start() override;
    void OnDestroy() override;
    void refresh();
    void refreshName();
    void click_down();
    void click();

private:
    engine::TweenHandle press_;
    std::uint64_t updateHUD_ = 0, updateText_ = 0;
};
