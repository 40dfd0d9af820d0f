#pragma once
// The win-streak event screen ("HuoDong"): the streak level 0-3 as three boats and two lamps, the time left until the
// event ends, and the way on to the next level. After a win that raised the streak it lights the new level with its
// animation. Boats, lamps and glows are stand-in skeletons ("daiji_an", "daiji_liang", "kaideng"; "animation")
// drawn as pictures.
#include <array>
#include <memory>
#include <string>

#include "data/HuoDongRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Image;
class SkeletonAnimation;
class SkeletonData;
class Text;
}  // namespace engine

class HuoDongManager : public engine::Component {
public:
    static constexpr const char* kFile = "ui/HuoDong.json";
    static constexpr float kCountdownStep = 0.5f;
    static constexpr float kLightDelay = 0.35f;
    static inline int& openState = HuoDongRequest::openState;
    static inline bool& isUpgradeLv = HuoDongRequest::isUpgradeLv;
    static engine::Handle<HuoDongManager> instance;
    static void ResetForTests();
    static engine::Prefab MakePrefab();
    static std::shared_ptr<const engine::SkeletonData> LampSkeleton();
    static std::shared_ptr<const engine::SkeletonData> GlowSkeleton();

    // --- Scene values ---
    engine::Color c_gray{0.45f, 0.45f, 0.5f, 1};

    engine::UiTree ui;
    std::array<engine::Handle<engine::Image>, 3> boats;
    std::array<engine::Handle<engine::SkeletonAnimation>, 2> lamps;
    std::array<engine::Handle<engine::SkeletonAnimation>, 3> glows;
    engine::Handle<engine::GameObject> p_mask, b_start, b_confirm, b_close;
    engine::Handle<engine::Text> t_time;
    engine::Handle<engine::Animation> anim_panel;

    void Bind(engine::UiTree tree);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The boats and lamps of a streak level, without animation.
    void showLevel(int level);
    void click_start();
    void click_close();
    void close();
    // The countdown text of ticks left: the label and "HH:mm:ss" in whole hours; "00:00:00" once over.
    static std::string TimeText(std::int64_t ticks);
    bool boatWhite(int i) const;
    const std::string& lampAnimation(int i) const;
    // The next level to play (the level progress, clamped to the table) is a boss level.
    static bool NextIsBoss();

    // Closing: its clip plays, then the scene goes.
    bool closing() const { return closing_; }

private:
    engine::Coroutine lightUp(int level);
    engine::Coroutine countdown();
    void setBoat(int i, bool white);
    void playGlow(int i);
    bool closing_ = false;
};
