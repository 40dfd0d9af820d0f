// The skeletal-animation stand-in: loops, queues, named events, bad names, time modes, its JSON form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineTestUtil.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/SkeletonAnimation.h"

using namespace engine;
using namespace enginetest;

namespace {

// Each test drives a cannon skeleton that has two short animations. The state's callbacks write to
// log in the order they arrive, with the frame counted from the end of the setup, so one
// comparison checks order and timing together.
class AnimSkeleton : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng->AddSystem(std::make_unique<AnimSystem>());
        // The data is shared and describes the skeleton, while playback lives in the component.
        // The time mode test builds a second component on this same data, and the two keep
        // separate times.
        auto data = std::make_shared<SkeletonData>();
        data->name = "cannon";
        data->AddAnimation("idle", 0.5f);    // 30 frames
        data->AddAnimation("shoot", 0.25f);  // 15 frames
        data->AddEvent("shoot", 0.1f, "fire");
        // Placed exactly at the end of "shoot", so the logs also show that an event at the last
        // instant still fires, and does so before complete.
        data->AddEvent("shoot", 0.25f, "recoil");
        data->AddSkin("default");
        data->AddSkin("gold");
        skel = GameObject::Create("cannon")->AddComponent<SkeletonAnimation>(data);
        // Frame numbers in the log are relative to this, so they do not depend on how many frames
        // the engine has already counted.
        start = Time::frameCount();
        Log::messageReceived().Add([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Warning) warnings.push_back(m);
        });
        // Every state-wide event as "what:animation@frame".
        auto put = [this](const char* what, TrackEntry* e) {
            log.push_back(std::string(what) + ":" + e->animationName() + "@" +
                          std::to_string(Time::frameCount() - start));
        };
        // put is a local of SetUp, so each handler keeps its own copy; a reference to it would
        // dangle once SetUp returns.
        skel->state.Start.Add([put](TrackEntry* e) { put("start", e); });
        skel->state.Complete.Add([put](TrackEntry* e) { put("complete", e); });
        skel->state.End.Add([put](TrackEntry* e) { put("end", e); });
        // Here the event's own name takes the place of the fixed word, which gives entries such as
        // "fire:shoot@6".
        skel->state.Event.Add([put](TrackEntry* e, const SkeletonEvent& ev) { put(ev.name.c_str(), e); });
    }
    void Frames(int n) { eng->RunFrames(n, kFrame60); }

    SkeletonAnimation* skel = nullptr;
    std::int64_t start = 0;
    std::vector<std::string> log, warnings;
};

using Log_ = std::vector<std::string>;

// 95 frames are three loops of 30 and 5 over. The time wraps to 5/60 s instead of growing, and a
// loop's turn logs complete without an end or a second start.
TEST_F(AnimSkeleton, ALoopCompletesOnceEveryDuration) {
    skel->state.SetAnimation(0, "idle", true);
    Frames(95);
    EXPECT_EQ(log, (Log_{"start:idle@0", "complete:idle@30", "complete:idle@60", "complete:idle@90"}));
    EXPECT_FLOAT_EQ(skel->currentTime(), 5 / 60.0f);
    EXPECT_EQ(skel->currentAnimation(), "idle");
}

TEST_F(AnimSkeleton, AddAnimationQueuesBehindTheCurrentOne) {
    skel->state.SetAnimation(0, "shoot", false);
    // With a delay of 0 the queued entry takes over when "shoot" completes. The returned pointer
    // is the entry that later becomes current, so callbacks and settings can be put on it while it
    // waits.
    TrackEntry* idle = skel->state.AddAnimation(0, "idle", true, 0);
    ASSERT_TRUE(idle);
    EXPECT_EQ(skel->currentAnimation(), "shoot");
    Frames(15);
    EXPECT_EQ(skel->state.GetCurrent(0), idle);
    // The new entry starts at exactly 0 in the frame of the change, which is why "idle" completes
    // 30 frames later, at 45, and not at 44.
    EXPECT_EQ(skel->currentTime(), 0.0f);
    Frames(30);
    EXPECT_EQ(log, (Log_{"start:shoot@0", "fire:shoot@6", "recoil:shoot@15", "complete:shoot@15", "end:shoot@15",
                         "start:idle@15", "complete:idle@45"}));
}

TEST_F(AnimSkeleton, NamedEventsFireAtTheirTimeOnTheEntryAndEveryLoop) {
    TrackEntry* e = skel->state.SetAnimation(0, "shoot", true);
    std::vector<std::int64_t> fired;
    // Subscribed on the entry rather than on the state, so this listener hears this one playback.
    // The entry survives its loops, and so does the subscription.
    e->Event.Add([&](TrackEntry*, const SkeletonEvent& ev) {
        if (ev.name == "fire") fired.push_back(Time::frameCount() - start);
    });
    Frames(5);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{6}));
    Frames(30);
    // 0.1 s is frame 6, and each loop adds 15: 6, 21, 36. The frames run so far are 5 + 1 + 30 =
    // 36, so the third shot falls in the very last one.
    EXPECT_EQ(fired, (std::vector<std::int64_t>{6, 21, 36}));
}

// A refused call returns null, or false for a skin, and logs one warning. The four are, in order,
// the unknown "dance", the unknown "jump", the negative track and the unknown skin, which makes
// the skin's warning index 3.
TEST_F(AnimSkeleton, AnUnknownNameWarnsAndChangesNothing) {
    EXPECT_EQ(skel->state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(skel->state.GetCurrent(0), nullptr);
    TrackEntry* idle = skel->state.SetAnimation(0, "idle", true);
    EXPECT_EQ(skel->state.AddAnimation(0, "jump", false, 0), nullptr);
    EXPECT_EQ(skel->state.SetAnimation(-1, "idle", true), nullptr);
    EXPECT_FALSE(skel->skeleton.SetSkin("plaid"));
    // 40 frames go past the end of idle's 30-frame loop, where a wrongly queued entry would have
    // had its chance to take over.
    Frames(40);
    EXPECT_EQ(skel->state.GetCurrent(0), idle);
    EXPECT_EQ(skel->skin(), "default");
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("'dance'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[3].find("'plaid'"), std::string::npos) << warnings[3];
    EXPECT_TRUE(skel->skeleton.SetSkin("gold"));
    EXPECT_EQ(skel->skin(), "gold");
}

TEST_F(AnimSkeleton, CallbacksMaySetTheNextAnimation) {
    // The handler replaces the current entry while that entry's own Complete is still being
    // raised. The change must wait its turn in the order: "shoot" gets its end before "idle" gets
    // its start, all in frame 15, just as with a queued animation.
    skel->state.SetAnimation(0, "shoot", false)->Complete.Add([this](TrackEntry*) {
        skel->state.SetAnimation(0, "idle", false);
    });
    Frames(45);
    EXPECT_EQ(log, (Log_{"start:shoot@0", "fire:shoot@6", "recoil:shoot@15", "complete:shoot@15", "end:shoot@15",
                         "start:idle@15", "complete:idle@45"}));
}

TEST_F(AnimSkeleton, TimeModesFreezeAndTrackTimeScale) {
    auto* ui = GameObject::Create("button")->AddComponent<SkeletonAnimation>(skel->skeletonData());
    ui->unscaled = true;
    skel->state.SetAnimation(0, "idle", true);
    ui->state.SetAnimation(0, "idle", true);
    // With scaled time stopped, 12 frames leave skel at 0 and bring the unscaled ui to 12/60 = 0.2
    // s.
    Time::setTimeScale(0);
    Frames(12);
    EXPECT_EQ(skel->currentTime(), 0.0f);
    EXPECT_FLOAT_EQ(ui->currentTime(), 0.2f);
    Time::setTimeScale(1);
    // The time scale is back at 1, so freeze alone has to hold the animation here.
    skel->freeze = true;
    Frames(6);
    EXPECT_EQ(skel->currentTime(), 0.0f);
    skel->freeze = false;
    // The track's own scale multiplies the frame time. skel is still at 0, so 6 frames at double
    // speed give 12/60 = 0.2 s.
    skel->state.GetCurrent(0)->timeScale = 2;
    Frames(6);
    EXPECT_FLOAT_EQ(skel->currentTime(), 0.2f);
}

TEST(AnimSkeletonJson, ReadsAnimationsEventsAndSkins) {
    std::string error;
    auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({
        "name": "frog", "skins": ["green", "blue"],
        "animations": {
            "hop": {"duration": 0.5, "events": [{"name": "land", "time": 0.4, "int": 2}, {"name": "push", "time": 0}]},
            "sit": {"duration": 1}
        }
    })"),
                                       error);
    ASSERT_TRUE(data) << error;
    const auto* hop = data->FindAnimation("hop");
    ASSERT_TRUE(hop);
    EXPECT_EQ(hop->duration, 0.5f);
    ASSERT_EQ(hop->events.size(), 2u);
    // The file lists "land" at 0.4 before "push" at 0; reading sorts them, so the indices here
    // follow time and not the order of the file.
    EXPECT_EQ(hop->events[0].name, "push");  // ordered by time
    EXPECT_EQ(hop->events[1].intValue, 2);
    EXPECT_EQ(data->defaultSkin(), "green");
    // The first listed skin becomes the default one. No skin called "default" is added when the
    // file names its own.
    EXPECT_FALSE(data->HasSkin("default"));
}

TEST(AnimSkeletonJson, MalformedSkeletonsAreRefusedWithTheirReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Every row is refused, and its reason is a piece of the expected message. An event must lie
    // within its animation: time 2 in a duration of 1 is outside. The last row is refused for its
    // skins, with an empty but present "animations".
    const Case cases[] = {
        {R"({"skins": ["a"]})", "'animations'"},
        {R"({"animations": {"hop": {}}})", "animation 'hop': needs \"duration\""},
        {R"({"animations": {"hop": {"duration": -1}}})", "animation 'hop'"},
        {R"({"animations": {"hop": {"duration": 1, "events": [{"time": 0.5}]}}})", "needs \"name\" and \"time\""},
        {R"({"animations": {"hop": {"duration": 1, "events": [{"name": "x", "time": 2}]}}})", "outside"},
        {R"({"animations": {}, "skins": "green"})", "'skins'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(SkeletonData::FromJson(nlohmann::json::parse(c.json), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
