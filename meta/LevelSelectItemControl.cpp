/*
 * Fills one level button from the save and its table row, and turns a press into a request for the
 * level's information screen. Bind has to run before init, which writes to the widgets it
 * collects. A press relies on the levelID and isLock that init left.
 */
#include "meta/LevelSelectItemControl.h"

#include "data/GameBean.h"
#include "data/LevelData.h"
#include "data/LevelRequest.h"
#include "data/LoadScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/LevelSelectControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

void LevelSelectItemControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    t_nums[0] = ui.Require<engine::Text>("unlock/t_num");
    t_nums[1] = ui.Require<engine::Text>("lock/t_num");
    for (int i = 0; i < 3; ++i)
        stars[static_cast<std::size_t>(i)] = ui.RequireObject("star_" + std::to_string(i) + "/on");
    obj_lock = ui.RequireObject("lock");
    obj_unlock = ui.RequireObject("unlock");
    obj_boss = ui.RequireObject("boss");
    obj_scarab = ui.RequireObject("mode_scarab");
    obj_clock = ui.RequireObject("mode_clock");
    obj_current = ui.RequireObject("current");
    auto* button = ui.root()->GetComponent<engine::Button>();
    // The list catches this error and drops the item, as it does for a missing widget.
    if (!button) throw engine::UiBindingError("level item: its root is not a button");
    button->onClick.Add([this] { click_level(); });
}

void LevelSelectItemControl::init(int index, const LevelData* row) {
    levelID = index;
    data = row;
    const int playMode = row ? row->gamePlayMode : 0;
    obj_scarab->SetActive(playMode == 1);
    obj_clock->SetActive(playMode == 2);
    // Wider than the list's choice of the hard layout, which leaves out game mode 3.
    obj_boss->SetActive(row && (row->gameMode == 3 || row->isHard == 1));
    // Both faces get the number, counted from 1: index 0 shows "1".
    for (auto& t : t_nums) t->text = std::to_string(index + 1);
    int star = 0;
    if (index >= 0 && index < static_cast<int>(GameBean::levelBeanList.size()))
        star = GameBean::levelBeanList[static_cast<std::size_t>(index)].levelStar;
    for (int i = 0; i < 3; ++i) stars[static_cast<std::size_t>(i)]->SetActive(i < star);
    const int progress = GameBean::getLevelProgrees();
    // With progress 12, levels 0 to 12 are open, 13 onwards are locked, and 12 carries the current
    // mark.
    isLock = progress < index;
    obj_lock->SetActive(isLock);
    obj_unlock->SetActive(!isLock);
    obj_current->SetActive(progress == index);
}

void LevelSelectItemControl::click_level() {
    if (isLock) return;
    Sound(SoundName::ui_click);
    GameBean::currentLevelID = levelID;
    // Level index 85 belongs to chapter 85 / 40 = 2.
    LevelRequest::chapterIndex = levelID / LevelSelectControl::kChapterLevels;
    LoadScene::loadSceneAdd(SceneName::LevelInfor);
}
