#pragma once
// The daily sign-in screen ("Sign"), added over the lobby: fifteen day tiles (SignControl) and today's claim, plain
// or doubled by a rewarded video. A cycle is fifteen claims; the lobby's day check starts a new one.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
}

class SignManager : public engine::Component {
public:
    static constexpr const char* kFile = "ui/Sign.json";
    static constexpr float kClaimButtonDelay = 1.5f;  // the plain claim waits, so the video claim is seen first
    static engine::Handle<SignManager> instance;
    // The day tiles' refreshes.
    static engine::Event<> upDateHUD;
    static void ResetForTests();

    static engine::Prefab MakePrefab();

    engine::UiTree ui;
    engine::Handle<engine::GameObject> b_getReward, b_getAdsReward, group_buttons, obj_signed, p_mask;
    engine::Handle<engine::Animation> anim_sign;
    bool isShowInterstiaital = false;
    bool isShowInterstiaital2 = false;

    void Bind(engine::UiTree tree);
    void Start() override;
    void OnDestroy() override;

    void UpdateHUD();
    void click_getReward(bool isDouble);
    void click_getAdsReward();
    void click_close();

    // The reward row of the next claim: row signDay, or row 0 (logged) when signDay lies outside the table.
    static int RewardRow();
    // Pays row RewardRow() (doubled when isDouble) and records today's claim, in one commit. The reward rows
    // (display code, amount) for the pop-up; empty when today is claimed already.
    static std::vector<std::pair<int, int>> getReward(bool isDouble);

private:
    engine::Coroutine showClaimButton();
    engine::CoroutineHandle claimDelay_;
    bool closing_ = false;
};
