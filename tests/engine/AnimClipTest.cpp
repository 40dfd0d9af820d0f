// Panel clips: built-in pops, completion in the frame of the end, closing routines, the JSON form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineTestUtil.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"

using namespace engine;
using namespace enginetest;

namespace {

// The closing routine runs on this bare component, which sits on an object of its own, so the
// routine is not hosted by the panel it deactivates.
struct Host : Component {};

// Each test gets a fresh panel with an Animation, plays or adds clips on it, steps the engine
// frame by frame and then compares what the callbacks recorded: alpha through the bound function,
// finished clip names in completed, logged warnings in warnings. Scale, position and the active
// flag are read straight from the panel.
class AnimClip : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // eng comes from the base fixture, so the base SetUp has to run first. Without the
        // AnimSystem the frames that the tests run would not advance a clip.
        eng->AddSystem(std::make_unique<AnimSystem>());
        panel = GameObject::Create("panel");
        anim = panel->AddComponent<Animation>();
        // A transform has no alpha, so a clip hands the value to this function instead. Binding it
        // before any Play matters, because Play already delivers the first frame's value.
        anim->BindAlpha([this](float a) { alpha = a; });
        anim->onComplete.Add([this](std::string name) { completed.push_back(name); });
        Log::messageReceived().Add([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Warning) warnings.push_back(m);
        });
    }
    // Runs whole frames of 1/60 s, so a clip of t seconds is expected to end after t * 60 calls:
    // 0.2 s is 12, 0.25 s is 15.
    void Frames(int n) { eng->RunFrames(n, kFrame60); }
    Vec3 scale() const { return panel->transform()->localScale(); }

    GameObject* panel = nullptr;
    Animation* anim = nullptr;
    // -1 lies outside the 0 to 1 that the clips here write, so reading 0 or 1 proves that the
    // bound function was called.
    float alpha = -1;
    std::vector<std::string> completed, warnings;
};

TEST_F(AnimClip, ABuiltInCloseEndsInItsFrameWithItsFinalValues) {
    ASSERT_TRUE(anim->Play("UI Close"));
    EXPECT_EQ(alpha, 1.0f);  // the first frame shows at once
    Frames(11);              // 0.2 s is 12 frames
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->IsPlaying("UI Close"));
    Frames(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(completed, (std::vector<std::string>{"UI Close"}));
    // Compared exactly: the last frame has to write the final key itself, not a value interpolated
    // close to it.
    EXPECT_EQ(scale(), (Vec3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(alpha, 0.0f);
    // Ten more frames show that a finished clip does not report its completion again.
    Frames(10);
    EXPECT_EQ(completed.size(), 1u);
}

// Pins the order inside a frame that closing code depends on. The clip stops in frame N after the
// coroutines of N have already checked isPlaying, so the routine sees the change in N + 1 and the
// panel stays active for that one frame in between.
TEST_F(AnimClip, AClosingRoutineHidesThePanelInTheFirstUpdateAfterTheClipStops) {
    auto* host = GameObject::Create("controller")->AddComponent<Host>();
    std::int64_t stoppedIn = -1, hiddenIn = -1;
    anim->onComplete.Add([&](std::string) { stoppedIn = Time::frameCount(); });
    // The lambda captures nothing and takes what it needs as parameters, because parameters are
    // kept in the coroutine's own frame across a suspension while captures stay in the lambda
    // object. The reference to hidden is valid since hiddenIn lives until the test ends.
    auto close = [](Animation* a, std::int64_t& hidden) -> Coroutine {
        a->Play("UI Close");
        co_await WaitWhile([a] { return a->isPlaying(); });
        a->gameObject()->SetActive(false);
        hidden = Time::frameCount();
    };
    host->StartCoroutine(close(anim, hiddenIn));
    // The clip takes 12 frames and hiding the panel one more, so 14 covers both.
    Frames(14);
    ASSERT_GT(stoppedIn, 0);
    EXPECT_EQ(hiddenIn, stoppedIn + 1);  // coroutines resume before animations advance in a frame
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AnimClip, TheBuiltInShowPopsPastFullSizeAndSettlesExactly) {
    ASSERT_TRUE(anim->Play("UI Show"));
    EXPECT_EQ(scale().x, 0.6f);
    EXPECT_EQ(alpha, 0.0f);
    float largest = 0;
    // 15 frames are the clip's 0.25 s. The scale is sampled at the end of each frame, so the peak
    // is found to 1e-4 when a frame lands on or very near the 1.05 key.
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        largest = std::max(largest, scale().x);
    }
    EXPECT_NEAR(largest, 1.05f, 1e-4f);  // no swing past the key
    EXPECT_EQ(scale().x, 1.0f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(completed, (std::vector<std::string>{"UI Show"}));
}

TEST_F(AnimClip, AnUnknownClipWarnsAndLeavesTheCurrentOnePlaying) {
    anim->Play("UI Show");
    EXPECT_FALSE(anim->Play("UI Wobble"));
    // Asserted rather than expected, because the next line indexes the vector and must not run
    // when it is empty.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("UI Wobble"), std::string::npos);
    EXPECT_TRUE(anim->IsPlaying("UI Show"));
}

TEST_F(AnimClip, AnUnscaledClipRunsWhileTheGameIsPaused) {
    auto* other = GameObject::Create("hud")->AddComponent<Animation>();
    other->unscaled = true;
    anim->Play("UI Close");
    other->Play("UI Close");
    // From here scaled time stands still. In 12 frames the unscaled clip gets its full 0.2 s and
    // ends, while the panel's clip gets nothing and keeps playing.
    Time::setTimeScale(0);
    Frames(12);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(other->isPlaying());
    // The time scale is global state, so it is put back before the test ends.
    Time::setTimeScale(1);
}

// The last active key switches the object off in the same frame in which the clip ends. The
// completion must still be reported, although the object that carries the Animation is inactive by
// then.
TEST_F(AnimClip, AClipThatHidesItsOwnObjectStillCompletesOnce) {
    std::string error;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "alpha": [[0, 1], [0.1, 0]],
        "active": [[0, true], [0.1, false]]
    })"),
                                        error);
    ASSERT_TRUE(clip) << error;
    anim->AddClip(*clip, "Hide");
    anim->Play("Hide");
    // The JSON gives no length, so the clip ends with its last key: 0.1 s, or 6 frames.
    Frames(6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(completed, (std::vector<std::string>{"Hide"}));
}

TEST_F(AnimClip, LoopingClipsWrapAndOffsetFromTheRestPosition) {
    // Set before the clip is played, so that this is the rest position to which the keys are
    // added.
    panel->transform()->setLocalPosition({10, 20, 0});
    std::string error;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "wrap": "loop", "length": 0.5,
        "position": {"keys": [[0, 0, 0], [0.25, 0, 4], [0.5, 0, 0]]}
    })"),
                                        error);
    ASSERT_TRUE(clip) << error;
    anim->AddClip(*clip, "Bob");
    anim->Play("Bob");
    // Three full loops of 30 frames and 15 more stop at 0.25 s, on the middle key. Its offset of
    // (0, 4) on the rest position (10, 20) gives (10, 24).
    Frames(30 * 3 + 15);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(panel->transform()->localPosition(), (Vec3{10, 24, 0}));
    // Stopping is not completing: a loop has no end to report, and Stop does not raise onComplete
    // either.
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(completed.empty());
}

// In a clips object a null value asks for the built-in of that name, while an object defines the
// clip and takes precedence over a built-in with the same name.
TEST_F(AnimClip, AWidgetsClipsObjectDefinesOrNamesBuiltIns) {
    std::string error;
    ASSERT_TRUE(anim->AddClipsFromJson(nlohmann::json::parse(R"({
        "UI Show": {"length": 0.5, "scale": {"interp": "smooth", "keys": [[0, 0], [0.5, 1, 2]]}},
        "UI Close": null
    })"),
                                       error))
        << error;
    const AnimationClip* show = anim->GetClip("UI Show");
    ASSERT_TRUE(show);
    EXPECT_EQ(show->length, 0.5f);
    // The key [0.5, 1, 2] holds a time followed by x and y. Scale z is not given and stays 1, not
    // 0.
    EXPECT_EQ(show->scale.Evaluate(0.5f), (Vec3{1, 2, 1}));
    EXPECT_EQ(anim->GetClip("UI Close")->length, AnimationClip::DefaultClose().length);
}

TEST(AnimClipJson, MalformedClipsAreRefusedWithTheirReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is a piece of the expected message, searched for with find, so the wording
    // around it may change freely. In the last row the single key sits at time 0, which leaves a
    // loop without any length to wrap at.
    const Case cases[] = {
        {R"([1, 2])", "must be an object"},
        {R"({"scael": [[0, 1]]})", "unknown field 'scael'"},
        {R"({"wrap": "bounce"})", "'wrap'"},
        {R"({"length": -1})", "'length'"},
        {R"({"alpha": []})", "'alpha': keys must be a non-empty array"},
        {R"({"alpha": [[0, 1, 2]]})", "'alpha': key 0"},
        {R"({"scale": [[-0.5, 1]]})", "time must be a number >= 0"},
        {R"({"rotation": [[0, "x"]]})", "values must be numbers"},
        {R"({"alpha": {"interp": "cubic", "keys": [[0, 1]]}})", "'interp'"},
        {R"({"active": {"interp": "smooth", "keys": [[0, true]]}})", "always stepped"},
        {R"({"position": {"key": [[0, 1]]}})", "unknown field 'key'"},
        {R"({"wrap": "loop", "alpha": [[0, 1]]})", "looping clip needs a length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(c.json), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Adding is all or nothing. "Open" is valid and comes before the bad "Shut", yet it is not added,
// so a caller that gets false has no partial set to clear away.
TEST_F(AnimClip, ABadClipsObjectAddsNothing) {
    std::string error;
    EXPECT_FALSE(anim->AddClipsFromJson(nlohmann::json::parse(R"({
        "Open": {"alpha": [[0, 0], [0.2, 1]]},
        "Shut": {"alpha": "fast"}
    })"),
                                        error));
    EXPECT_NE(error.find("clip 'Shut'"), std::string::npos) << error;
    EXPECT_EQ(anim->clipCount(), 0u);
    // null is accepted just for names that exist as built-ins; any other name is an error, not an
    // empty clip.
    EXPECT_FALSE(anim->AddClipsFromJson(nlohmann::json::parse(R"({"Spin": null})"), error));
    EXPECT_NE(error.find("no built-in clip"), std::string::npos) << error;
}

}  // namespace
