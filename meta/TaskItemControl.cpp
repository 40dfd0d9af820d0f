/*
 * Builds one entry of the task list and keeps it in step with the player's record of that task.
 * Create loads and checks the widgets, SetUp fills in what the table row fixes, and UpdateHUD
 * redraws progress, buttons and position, also when TaskManager::upDateHUD is raised. Both buttons
 * set a multiplier and end in claim, which pays through TaskManager::Claim.
 */
#include "meta/TaskItemControl.h"

#include <algorithm>
#include <cstdio>

#include "data/HarloManager.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "economy/MarketPiece.h"
#include "economy/TipsControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "meta/TaskManager.h"
#include "platform/art/UiKitArt.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/text/LanguageMananger.h"

// Returns null when the layout does not load or lacks a widget, and the caller must then do
// without the entry. The Require calls cover the widgets that SetUp and UpdateHUD later use
// without a null test.
TaskItemControl* TaskItemControl::Create(engine::Transform* parent) {
    UiKitArt::Register();
    engine::UiTree tree = engine::UiLoader::Load(kFile, parent);
    if (!tree.ok()) {
        engine::Log::Error("TaskItemControl: " + tree.error());
        return nullptr;
    }
    auto* item = tree.root()->AddComponent<TaskItemControl>();
    item->ui = std::move(tree);
    try {
        item->ui.Require<engine::Button>("b_get")->onClick.Add([item] { item->click_get(); });
        item->ui.Require<engine::Button>("b_video")->onClick.Add([item] { item->click_video(); });
        for (const char* w : {"icon", "bar/fill"}) item->ui.Require<engine::Image>(w);
        for (const char* w : {"t_num", "t_infor", "t_progress"}) item->ui.Require<engine::Text>(w);
        item->ui.RequireObject("obj_claimed");
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("TaskItemControl: ") + e.what());
        // The entry object already exists by now, so a half-bound one has to be removed again.
        engine::GameObject::Destroy(item->gameObject());
        return nullptr;
    }
    return item;
}

// Purchase values are held in hundredths: 499 gives "4.99", 450 gives "4.5" and 500 gives "5".
// Zeros are cut only from the end and the point stops the cutting, so 1000 gives "10" and not "1".
std::string TaskItemControl::Amount(int taskType, int value) {
    if (std::to_string(taskType) != kPurchaseType) return std::to_string(value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value / 100.0);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void TaskItemControl::SetUp(const std::string& recordKey, const TaskData& row, bool daily) {
    key = recordKey;
    data = row;
    isDaily = daily;
    const std::vector<std::string> icons = MarketPiece::IconSprites();
    // An awards_type outside the icon list leaves the layout's own picture.
    if (data.awards_type >= 0 && data.awards_type < static_cast<int>(icons.size()))
        ui.Find<engine::Image>("icon")->SetSprite(icons[static_cast<std::size_t>(data.awards_type)]);
    ui.Find<engine::Text>("t_num")->text = "x" + std::to_string(data.awards_value);
    ui.Find<engine::Text>("t_infor")->text =
        MyTools::ReplaceAll(LanguageMananger::getText("key_taskInfor_" + std::to_string(data.taskType)), "~",
                            Amount(data.taskType, data.needValue));
    UpdateHUD();
}

void TaskItemControl::Start() {
    engine::Handle<TaskItemControl> self(this);
    // SetUp has drawn the first state already, so Start only has to listen for later changes.
    refresh_ = TaskManager::upDateHUD.Add([self] {
        if (self) self->UpdateHUD();
    });
}

void TaskItemControl::OnDestroy() { TaskManager::upDateHUD.Remove(refresh_); }

// Looks the record up by key at each call, because the pointer leads into TaskManager's list and
// may not outlive a change to it. Null when the list no longer holds the key.
const TaskBean* TaskItemControl::bean() const {
    for (const auto& [k, b] : TaskManager::List(isDaily))
        if (k == key) return &b;
    return nullptr;
}

void TaskItemControl::UpdateHUD() {
    const TaskBean* b = bean();
    if (!b || !ui.ok()) return;
    // A goal below 1 counts as 1, so the division is defined. Progress 3 of 4 fills 0.75 of the
    // bar; 5 of 4 is held at 1.
    const int goal = std::max(data.needValue, 1);
    ui.Find<engine::Image>("bar/fill")->fillAmount = std::clamp(static_cast<float>(b->taskProgress) / goal, 0.f, 1.f);
    ui.Find<engine::Text>("t_progress")->text =
        Amount(data.taskType, b->taskProgress) + "/" + Amount(data.taskType, data.needValue);
    engine::GameObject* get = ui.FindObject("b_get");
    engine::GameObject* video = ui.FindObject("b_video");
    const bool open = b->taskStatus == 1;
    // Status 0 shows both buttons gray and without effect, 1 makes them work, and 2 hides them.
    for (engine::GameObject* button : {get, video}) {
        button->GetComponent<engine::Button>()->interactable = open;
        MyTools::SetImageToGray(button->transform(), !open);
        button->SetActive(b->taskStatus != 2);
    }
    ui.FindObject("obj_claimed")->SetActive(b->taskStatus == 2);
    // The moves come before onMoved, since layout places entries by sibling order. When several
    // are claimable, the one refreshed last ends on top.
    if (b->taskStatus == 1) transform()->SetAsFirstSibling();
    if (b->taskStatus == 2) transform()->SetAsLastSibling();
    if (onMoved) onMoved();
}

void TaskItemControl::click_get() {
    // click_video may have left 2 here if its video was never finished.
    multiplier = 1;
    claim();
}

void TaskItemControl::click_video() {
    const TaskBean* b = bean();
    if (!b || b->taskStatus != 1) return;
    if (VeskPlatform::GrantVideoWithoutSdk()) {
        multiplier = 2;
        claim();
        return;
    }
    if (!VeskPlatform::HasVideo(HarloManager::PAGE_DOUBLETASK)) {
        if (TipsControl* tips = TipsControl::instance.get()) tips->showNoAdsTips();
        return;
    }
    // Set ahead of the video, as claim reads it only when the finish callback runs.
    multiplier = 2;
    HarloManager::GameUiClick(HarloManager::PAGE_DOUBLETASK);
    engine::Handle<TaskItemControl> self(this);
    // The event is shared with the sign-in screen and the other entries; a callback left there
    // would claim its own reward on this video.
    VeskPlatform::FinishWatchVideo.Clear();
    VeskPlatform::FinishWatchVideo.Add([self] {
        if (self) self->claim();
    });
    VeskPlatform::ShowVideo(HarloManager::PAGE_DOUBLETASK, true);
}

void TaskItemControl::claim() {
    Sound(SoundName::ui_click);
    std::pair<int, int> paid;
    // Taken and reset before the claim, so a refused one leaves no doubling behind.
    const int times = multiplier;
    multiplier = 1;
    if (!TaskManager::Claim(isDaily, key, times, &paid)) return;
    // Holds nothing of this entry, so it can still run once the entry is gone. Without a
    // TipsControl there is no pop-up to wait for and it runs directly.
    auto afterPopUp = [] {
        if (TaskManager::CountClaimForInterstitial()) VeskPlatform::ShowInterstitialVideoAd(HarloManager::PAGE_TASK);
    };
    if (TipsControl* tips = TipsControl::instance.get())
        tips->showGetRes({paid}, afterPopUp);
    else
        afterPopUp();
}
