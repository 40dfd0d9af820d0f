// The shared interface pieces: the closing routine and back-key entries, grey drawing, the network test, random
// picks, number texts, particle scaling, the touch hole, the pointer listener, the exit on errors and the crash list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/CloseFunc.h"
#include "data/MyTools.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/CrashReports.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ui/Crashes.h"
#include "platform/ui/EventPenetrate.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/PointerClickListener.h"
#include "platform/ui/UIParticleScale.h"
#include "support/game/FrameworkFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Canvas and Widget build screens that can be touched, and Tap plays a press and a release on them
// through the input queue, in separate frames. Giving the two different points tests a finger that
// slides off.
class InterfaceUtilitiesTest : public framework_test::FrameworkFixture {
protected:
    // A component to host sequences, as the screen that closes a panel does.
    struct Host : engine::Component {};

    GameObject* Canvas(const std::string& name, int order) {
        GameObject* go = engine::RectTransform::Create(name)->gameObject();
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        go->AddComponent<engine::GraphicRaycaster>();
        return go;
    }
    // Centred in the 1280x720 window: pos is the centre's offset in pixels, y up.
    engine::Image* Widget(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt->gameObject()->AddComponent<engine::Image>();
    }
    void Tap(Vec2 at, Vec2 releaseAt) {
        engine::Input::Push({engine::InputEvent::Type::PointerDown, at, 0, engine::Key::Unknown});
        Frames(1);
        engine::Input::Push({engine::InputEvent::Type::PointerUp, releaseAt, 0, engine::Key::Unknown});
        Frames(1);
    }
    void Tap(Vec2 at) { Tap(at, at); }
};

constexpr Vec2 kCentre{640, 360};

TEST_F(InterfaceUtilitiesTest, ClosingRoutineHidesThePanelInTheFrameItsAnimationStops) {
    auto* host = GameObject::Create("screen")->AddComponent<Host>();
    GameObject* panel = GameObject::Create("panel");
    auto* anim = panel->AddComponent<engine::Animation>();
    ASSERT_TRUE(anim->Play("UI Close"));
    host->StartCoroutine(MyTools::CloseView(anim, panel, false, SceneName::Shop));
    int frames = 0;
    // The cap of 100 frames ends the loop if the animation never stops. The panel and the
    // animation are compared after the same frame, so hiding the panel one frame late or early
    // fails.
    while (anim->isPlaying() && frames < 100) {
        EXPECT_TRUE(panel->activeSelf()) << "frame " << frames;
        Frames(1);
        ++frames;
        EXPECT_EQ(panel->activeSelf(), anim->isPlaying()) << "frame " << frames;
    }
    // 0.2 s times 60 is 12 frames; the limit of 11 leaves one for rounding.
    EXPECT_GE(frames, 11);  // the 0.2 s clip at 60 frames a second
    EXPECT_FALSE(panel->activeSelf());

    // With nothing playing it hides at once, before the caller goes on.
    GameObject* other = GameObject::Create("other");
    // This animation was never played, so the routine must run to its hiding step inside
    // StartCoroutine; no frame passes before the check.
    host->StartCoroutine(MyTools::CloseView(other->AddComponent<engine::Animation>(), other, false, SceneName::Shop));
    EXPECT_FALSE(other->activeSelf());
}

TEST_F(InterfaceUtilitiesTest, ClosingRoutineUnloadsAnAddedScene) {
    engine::SceneManager::Register("Shop", [](engine::SceneBuildContext&) { GameObject::Create("shop panel"); });
    engine::SceneManager::BuildNow("Level", false);
    LoadScene::loadSceneAdd(SceneName::Shop);
    Frames(1);
    GameObject* shop = GameObject::Find("shop panel");
    ASSERT_NE(shop, nullptr);
    auto* anim = shop->AddComponent<engine::Animation>();
    anim->Play("UI Close");
    auto* host = GameObject::Create("lobby")->AddComponent<Host>();
    // No panel is given this time: with the third argument true the routine unloads the scene once
    // the animation has stopped.
    host->StartCoroutine(MyTools::CloseView(anim, nullptr, true, SceneName::Shop));
    // 5 frames are 0.083 s, inside the 0.2 s clip, so the scene must still be there. After 10
    // more, at 0.25 s, the clip is over and the scene must be gone, while Level stays.
    Frames(5);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Shop"), nullptr);
    Frames(10);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Shop"), nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Level"), nullptr);
}

TEST_F(InterfaceUtilitiesTest, BackKeyEntryClosesOnceEvenWhenItsCallbackClosesAgain) {
    int closes = 0;
    // The callback needs the entry before its construction is done, so it reaches it through this
    // pointer, which is set before the first close.
    CloseFunc* self = nullptr;
    CloseFunc entry(GameObject::Create("panel"), [&] {
        // An entry that ran its callback before marking itself closed would recurse here without
        // end; the count would not stay at 1.
        ++closes;
        self->closeWindow();  // a close handler that ends in the back-key path again
    });
    self = &entry;
    entry.closeWindow();
    entry.closeWindow();
    EXPECT_EQ(closes, 1);
    CloseFunc empty(nullptr, nullptr);
    empty.closeWindow();  // no callback: nothing to run
}

TEST_F(InterfaceUtilitiesTest, GreyReachesEveryActiveImageAndSkeletonBelow) {
    GameObject* root = GameObject::Create("prop");
    auto* icon = root->AddComponent<engine::Image>();
    GameObject* child = GameObject::Create("lock", root->transform());
    auto* badge = child->AddComponent<engine::Image>();
    auto* skeleton = child->AddComponent<engine::SkeletonAnimation>();
    // This child is made inactive after its image was added, and SetImageToGray must pass over it.
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    auto* hiddenImage = hidden->AddComponent<engine::Image>();
    hidden->SetActive(false);

    MyTools::SetImageToGray(root->transform(), true);
    EXPECT_TRUE(icon->grey);
    EXPECT_TRUE(badge->grey);
    EXPECT_TRUE(skeleton->grey());
    EXPECT_FALSE(hiddenImage->grey);
    MyTools::SetImageToGray(root->transform(), false);
    EXPECT_FALSE(icon->grey);
    EXPECT_FALSE(skeleton->grey());

    // The icon was set back to colour just above, so a false flag after the next call shows that
    // greying did nothing without the material.
    Create([](FrameworkInit& fw) { fw.mat_grey = false; });  // a framework without the grey material
    MyTools::SetImageToGray(root->transform(), true);
    EXPECT_FALSE(icon->grey);
    MyTools::SetImageToGray(nullptr, true);
}

TEST_F(InterfaceUtilitiesTest, NetworkIsReachableOverCarrierOrLocalNetwork) {
    const std::pair<engine::NetworkReachability, bool> cases[] = {
        {engine::NetworkReachability::NotReachable, false},
        {engine::NetworkReachability::ViaCarrierDataNetwork, true},
        {engine::NetworkReachability::ViaLocalAreaNetwork, true},
    };
    for (auto [reach, expected] : cases) {
        engine::Device::SetNetworkReachability(reach);
        EXPECT_EQ(MyTools::IsNetworkReachability(), expected) << static_cast<int>(reach);
    }
}

TEST_F(InterfaceUtilitiesTest, RandomValuesPicksDistinctEntriesUpToTheMapSize) {
    const std::map<int, std::string> tasks = {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}};
    struct Case {
        std::map<int, std::string> dict;
        int count;
        std::size_t expected;
    };
    // The expected size is the count held between 0 and the size of the map: -2 gives 0, and 9 out
    // of 5 entries gives 5.
    const Case cases[] = {{tasks, 0, 0}, {{}, 3, 0}, {tasks, -2, 0}, {tasks, 2, 2}, {tasks, 5, 5}, {tasks, 9, 5}};
    for (const Case& c : cases) {
        for (int minute = 0; minute < 5; ++minute) {  // different clock seeds
            // With the clock fixed like this the seeds, and so the picks, repeat from run to run.
            SetNow(engine::DateTime::FromParts(2024, 3, 10, 12).AddSeconds(60.0 * minute));
            auto picked = MyTools::RandomValues(c.dict, c.count);
            ASSERT_EQ(picked.size(), c.expected) << "count " << c.count;
            for (const auto& [key, value] : picked) EXPECT_EQ(c.dict.at(key), value);
        }
    }
    // Over several clocks every entry turns up in a pick of two.
    std::map<int, int> seen;
    for (int minute = 0; minute < 60; ++minute) {
        SetNow(engine::DateTime::FromParts(2024, 3, 10, 12).AddSeconds(60.0 * minute));
        for (const auto& entry : MyTools::RandomValues(tasks, 2)) ++seen[entry.first];
    }
    // Two of five leave a given entry out with a chance of 3/5, so an even pick would miss it 60
    // times running less than once in 10^13; a pick stuck on some entries fails.
    EXPECT_EQ(seen.size(), tasks.size());
}

TEST_F(InterfaceUtilitiesTest, NumberTextsCountToTheirEndWithTheirSuffixOrPrefixAfterTheDelay) {
    auto* right = GameObject::Create("bank")->AddComponent<engine::Text>();
    auto* left = GameObject::Create("coins")->AddComponent<engine::Text>();
    auto* delayed = GameObject::Create("score")->AddComponent<engine::Text>();
    delayed->text = "before";
    bool ended = false;
    // Counts up from 0 to 120 in 1 s without a delay. The next counts down from 10 to 0, and the
    // third waits 0.5 s and then takes 0.5 s, so all three are over after 1 s.
    MyTools::TweenTextNumberDelayStrRight(right, 0, 120, 1, 0, "/500", engine::Ease::OutExpo).OnComplete([&] {
        ended = true;
    });
    MyTools::TweenTextNumberStrLeft(left, 10, 0, 1, "x", engine::Ease::Linear);
    MyTools::TweenTextNumberDelay(delayed, 5, 50, 0.5f, 0.5f, engine::Ease::Linear);
    // 0.25 s in, the third text is still in its delay and must show what it had, not its start
    // value 5.
    Frames(15);
    EXPECT_EQ(delayed->text, "before");
    EXPECT_EQ(right->text.substr(right->text.size() - 4), "/500");
    EXPECT_EQ(left->text.front(), 'x');
    Seconds(1.1);
    EXPECT_EQ(right->text, "120/500");
    EXPECT_EQ(left->text, "x0");
    EXPECT_EQ(delayed->text, "50");
    EXPECT_TRUE(ended);

    // A text destroyed mid-count takes its tween with it.
    auto* gone = GameObject::Create("gone")->AddComponent<engine::Text>();
    MyTools::TweenTextNumber(gone, 0, 100, 1, "", engine::Ease::Linear);
    Frames(5);
    GameObject::Destroy(gone->gameObject());
    // 60 more frames outlast the 1 s count; a tween still alive would write to a destroyed text.
    Frames(60);
    MyTools::TweenTextNumber(nullptr, 0, 1, 1, "", engine::Ease::Linear);
}

TEST_F(InterfaceUtilitiesTest, InterfaceParticlesShrinkOnScreensNarrowerThanTheArt) {
    struct Case {
        int w, h;
        float factor;
    };
    // The factor is the screen's width over height divided by about 1.7787, and at most 1:
    // 1024/768 = 1.3333 gives 0.7496, 1280/720 = 1.7778 gives 0.9995, and 2340/1080 = 2.1667 is
    // held at 1.
    const Case cases[] = {{1024, 768, 0.7496f}, {1280, 720, 0.9995f}, {2340, 1080, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Device::SetScreenSize(c.w, c.h);
        // One child starts at scale 2 to show that the factor multiplies the scale already set,
        // one is inactive, and one is destroyed before the scaling runs.
        auto prefab = [](engine::Transform*) {
            GameObject* root = GameObject::Create("effects");
            GameObject* burst = GameObject::Create("burst", root->transform());
            burst->transform()->setLocalScale({2, 2, 1});
            burst->AddComponent<engine::ParticleSystem>();
            GameObject* idle = GameObject::Create("idle", root->transform());
            idle->AddComponent<engine::ParticleSystem>();
            idle->SetActive(false);
            GameObject* gone = GameObject::Create("gone", root->transform());
            gone->AddComponent<engine::ParticleSystem>();
            root->AddComponent<UIParticleScale>();
            return root;
        };
        GameObject* root = eng->Instantiate(prefab);
        ASSERT_EQ(root->GetComponent<UIParticleScale>()->scaleDatas.size(), 3u);
        // This child was already among the three recorded, so the scaling in the first frame must
        // cope with an object that is gone.
        GameObject::Destroy(root->transform()->Find("gone")->gameObject());
        eng->FlushDestroyed();  // gone before the first frame
        Frames(1);
        // For 1024x768 the burst goes from 2 to 1.4992 in x and from 1 to 0.7496 in z: depth is
        // scaled as well.
        EXPECT_NEAR(root->transform()->Find("burst")->localScale().x, 2 * c.factor, 1e-3);
        EXPECT_NEAR(root->transform()->Find("burst")->localScale().z, c.factor, 1e-3);
        EXPECT_NEAR(root->transform()->Find("idle")->localScale().y, c.factor, 1e-3);
        GameObject::Destroy(root);
        Frames(1);
    }
}

TEST_F(InterfaceUtilitiesTest, TouchHoleLetsOnlyTouchesOnTheTargetThrough) {
    GameObject* below = Canvas("Below", 0);
    int clicks = 0;
    auto* button = Widget(below, "Target", {}, {200, 100})->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add([&] { ++clicks; });
    GameObject* above = Canvas("Guide", 1);
    engine::Image* hole = Widget(above, "Hole", {}, {120, 80});  // window x 580..700, y 320..400
    // Otherwise the hole's own image, on the upper canvas, could take the tap meant for the
    // button.
    hole->raycastTarget = false;
    engine::RectTransform* dim = engine::RectTransform::Create("Dim", above);
    // The dim overlay covers the canvas, so a tap reaches the button through the filter or not at
    // all.
    dim->Stretch();
    dim->gameObject()->AddComponent<engine::Image>();
    auto* filter = dim->gameObject()->AddComponent<EventPenetrate>();
    filter->target = hole;

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // The button spans x 540..740 and y 310..410, so this point is on it, but 20 px left of the
    // hole's edge at 580.
    Tap({560, 320});  // on the button, outside the hole
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    filter->target = nullptr;  // no hole: the overlay takes every touch
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceUtilitiesTest, PointerListenerRaisesTouchDownOnPressAndClickOnRelease) {
    GameObject* canvas = Canvas("Map", 0);
    auto* entry = Widget(canvas, "Chapter", {}, {200, 200})->gameObject()->AddComponent<PointerClickListener>();
    int downs = 0, clicks = 0;
    entry->onTouchDown.Add([&] { ++downs; });
    entry->onClick.Add([&] { ++clicks; });
    Tap(kCentre);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    Tap(kCentre, {20, 20});  // released elsewhere: no click
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceUtilitiesTest, ExceptionHandlerQuitsOnFailuresOnlyOnAndroidAndInTheEditor) {
    struct Case {
        engine::RuntimePlatform platform;
        bool isHandler, quitWhenException;
        engine::LogType type;
        bool quits;
    };
    using P = engine::RuntimePlatform;
    using L = engine::LogType;
    // A quit needs four things at once: Android or the Windows editor, both flags on, and an
    // error, exception or assertion. Each row that does not quit breaks one of them.
    const Case cases[] = {
        {P::Android, true, true, L::Error, true},       {P::Android, true, true, L::Exception, true},
        {P::Android, true, true, L::Assert, true},      {P::WindowsEditor, true, true, L::Error, true},
        {P::Android, true, true, L::Warning, false},    {P::LinuxPlayer, true, true, L::Error, false},
        {P::Android, true, false, L::Exception, false}, {P::Android, false, true, L::Exception, false},
    };
    auto make = [this](bool isHandler, bool quitWhenException) {
        return eng
            ->Instantiate([=](engine::Transform*) {
                GameObject* go = GameObject::Create("handler");
                auto* h = go->AddComponent<ExceptionHandler>();
                h->IsHandler = isHandler;
                h->IsQuitWhenException = quitWhenException;
                return go;
            })
            ->GetComponent<ExceptionHandler>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::LogTypeName(c.type)) + " on platform " +
                     std::to_string(static_cast<int>(c.platform)));
        // A new engine for each row: a quit asked for by one row would otherwise still stand in
        // the next.
        StartEngine();
        engine::Device::SetPlatform(c.platform);
        ExceptionHandler* handler = make(c.isHandler, c.quitWhenException);
        engine::Log::Write(c.type, "boom");
        EXPECT_EQ(eng->quitRequested(), c.quits);
        // The type is recorded whenever IsHandler is on, even in rows that do not quit, such as
        // the warning; with it off the field stays empty.
        EXPECT_EQ(handler->logType, c.isHandler ? engine::LogTypeName(c.type) : "");
    }
    // Destroyed, it stops listening.
    StartEngine();
    engine::Device::SetPlatform(P::Android);
    // This handler would quit on Android, as the first row shows; the frame lets the destruction
    // take effect before the error is written.
    GameObject::Destroy(make(true, true)->gameObject());
    Frames(1);
    engine::Log::Error("after");
    EXPECT_FALSE(eng->quitRequested());
}

TEST_F(InterfaceUtilitiesTest, CrashListLogsAndRemovesReports) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "loading-crashes";
    // Clears reports left by an earlier run, so exactly the two added below are listed.
    std::filesystem::remove_all(dir);
    engine::CrashReports::SetDirectory(dir);
    engine::CrashReports::Add("first crash text");
    engine::CrashReports::Add("second crash text");
    GameObject::Create("debug")->AddComponent<Crashes>();
    Frames(1);
    // Rows sit 34 px apart below the heading; "Log" at x 318..378, "Remove" at x 386..476.
    Tap({340, 58});
    EXPECT_NE(std::find(infos.begin(), infos.end(), "first crash text"), infos.end());
    Tap({420, 58});
    auto left = engine::CrashReports::reports();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].text, "second crash text");
    Tap({420, 58});  // the second report moved up into the first row
    EXPECT_TRUE(engine::CrashReports::reports().empty());
    // The report directory is shared state, so it is reset before the folder is deleted; later
    // tests must not find it set.
    engine::CrashReports::ResetForTests();
    std::filesystem::remove_all(dir);
}

}  // namespace
