/*
 * Shows one chapter card and answers presses on it. refresh() derives the card from id, the saved
 * records and the level table, and keeps the lock in isLock, which click() reads. It runs in
 * Start() and on each GameBean::updateHUD, while updateText redraws the name alone; set id before
 * Start(). A press on an open card stores the chapter in LevelRequest and asks the lobby for its
 * levels; a locked one gives a tip.
 */
#include "meta/ChapterControl.h"

#include <algorithm>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LevelRequest.h"
#include "economy/TipsControl.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/LevelControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PointerClickListener.h"

namespace {
constexpr engine::Color kPressed{0.6f, 0.6f, 0.6f, 1};
constexpr float kPressDown = 0.15f, kPressUp = 0.2f;
constexpr int kStarsPerChapter = 3 * ChapterControl::kLevelsPerChapter;
}  // namespace

int ChapterControl::Levels() {
    return static_cast<int>(std::min(GameBean::levelBeanList.size(), GameData::instance().levelData.size()));
}

// Chapter 3 starts at index 80, so it is coming with a table of 80 levels and no longer with 81.
bool ChapterControl::IsComing(int chapter) { return std::max(chapter - 1, 0) * kLevelsPerChapter >= Levels(); }

bool ChapterControl::IsLocked(int chapter) {
    if (chapter <= 1) return false;
    if (IsComing(chapter)) return true;
    // The last level of the chapter before: index 39 for chapter 2, 79 for chapter 3.
    const std::size_t last = static_cast<std::size_t>((chapter - 1) * kLevelsPerChapter - 1);
    return last >= GameBean::levelBeanList.size() || GameBean::levelBeanList[last].levelStar < 1;
}

int ChapterControl::Stars(int chapter) {
    const std::size_t first = static_cast<std::size_t>(std::max(chapter - 1, 0) * kLevelsPerChapter);
    // Chapter 2 covers indices 40 to 79, cut to the records held; a chapter beyond the save counts
    // 0.
    const std::size_t end = std::min(first + kLevelsPerChapter, GameBean::levelBeanList.size());
    int stars = 0;
    for (std::size_t i = first; i < end; ++i) stars += std::clamp(GameBean::levelBeanList[i].levelStar, 0, 3);
    return stars;
}

void ChapterControl::Start() {
    auto* listener = gameObject()->GetComponent<PointerClickListener>();
    if (!listener) listener = gameObject()->AddComponent<PointerClickListener>();
    engine::Handle<ChapterControl> self(this);
    listener->onClick.Add([self] {
        if (self) self->click();
    });
    listener->onTouchDown.Add([self] {
        if (self) self->click_down();
    });
    refresh();
    // The ids are kept so that OnDestroy() can take these handlers off the shared events.
    updateHUD_ = GameBean::updateHUD.Add([self] {
        if (self) self->refresh();
    });
    updateText_ = GameBean::updateText.Add([self] {
        if (self) self->refreshName();
    });
}

void ChapterControl::OnDestroy() {
    GameBean::updateHUD.Remove(updateHUD_);
    GameBean::updateText.Remove(updateText_);
}

void ChapterControl::refreshName() {
    if (t_name) t_name->text = LanguageMananger::getText("key_areaName_" + std::to_string(id - 1));
}

void ChapterControl::refresh() {
    isLock = IsLocked(id);
    refreshName();
    if (obj_lock) obj_lock->SetActive(isLock);
    if (obj_stars) obj_stars->SetActive(!isLock);
    if (i_map) i_map->grey = isLock;
    if (t_star) t_star->text = std::to_string(Stars(id)) + "/" + std::to_string(kStarsPerChapter);
}

void ChapterControl::click_down() {
    if (!i_map) return;
    // A flash still running would fight the new one over the map's colour.
    press_.Kill();
    engine::Sequence s = engine::Tweens::Sequence();
    s.Append(engine::DoColor(i_map.get(), kPressed, kPressDown));
    s.Append(engine::DoColor(i_map.get(), engine::Color::white(), kPressUp));
    press_ = s;
}

void ChapterControl::click() {
    if (isLock) {
        const bool coming = IsComing(id);
        if (TipsControl::instance)
            TipsControl::instance->showTipsKey(coming ? "key_chapterComing" : "key_chapterLocked");
        engine::Log::Info("ChapterControl: chapter " + std::to_string(id) +
                          (coming ? " has no levels yet" : " is locked"));
        return;
    }
    // Stored from 0, while id counts from 1, and set before the lobby opens the list.
    LevelRequest::chapterIndex = id - 1;
    Sound(SoundName::ui_click);
    if (LevelControl* lobby = LevelControl::instance.get()) lobby->openLevelInfor(id);
}
