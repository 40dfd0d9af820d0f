#pragma once
// The lobby's key chest: its button shows whether enough keys are saved, its panel opens the chest for the keys (or
// for the keys and a video, paying double), and the result panel pays a drawn prop and coins when the lid clears
// the chest. A component of the lobby's object, added and bound with it by LevelControl::Bind; it draws on the
// lobby's widget tree.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SkeletonAnimation;
class SkeletonData;
struct SkeletonEvent;
}  // namespace engine

class LevelControl;

class LobbyKeyChest : public engine::Component {
public:
    static constexpr int kBoxKeys = 5;
    // The chest ("jingzhi", "kekai", "baoxiangkai" with its event "end", "baoxiangxunhuan"), drawn by ChestPose.
    static std::shared_ptr<const engine::SkeletonData> ChestSkeleton();

    int BoxRewardCoin = 30;
    std::array<int, 7> boxRewardObbs{10, 20, 10, 10, 10, 10, 30};
    // The chest on the lobby button, in the chest panel and in its result panel.
    engine::Handle<engine::SkeletonAnimation> keyBoxAnim, boxAnim, boxResultAnim;
    int getBoxPropIndex = 0;
    bool isVideoOpenBox = false;
    int isDoubleReward = 1;

    // Binds its buttons and the three chests' skeletons in the lobby's tree.
    void Bind();
    // The lobby button: grey and closed with too few keys, ready with enough.
    void refreshButton();
    void click_keyBox();
    void click_closeBox();
    void click_openBox();
    void click_videoOpenBox();
    void openBox();
    void click_continueBox();
    // The back key on the result panel.
    void backBoxResult();
    // The chest's prop index for a draw r in [0, 100).
    int boxPropIndex(int r) const;

    LevelControl& lobby() const { return *lobby_; }

private:
    friend class LevelControl;
    void box_Event(const engine::SkeletonEvent& ev);
    LevelControl* lobby_ = nullptr;
    std::uint64_t boxEvent_ = 0;
};
