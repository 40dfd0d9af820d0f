// Scene changes through LoadScene and the loading screen: the real "LoadingHUD" scene over a headless engine, its
// two-phase count, the held activation and the scene added after it, music, the native advert and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/LoadingHUDControl.h"
#include "meta/LoadingHUDScene.h"
#include "platform/audio/MusicControl.h"
#include "support/game/FrameworkFixture.h"

namespace {

// Also passed to RegisterLoadingScene, so it is both the target most tests ask for and the scene
// the screen loads when nobody named one.
constexpr const char* kTarget = "Game";
constexpr int kFrameLimit = 400;  // far beyond any count; a test that reaches it has hung

// Each test starts in "Level", asks LoadScene for a change and then steps frames by hand. The
// helpers read the live screen through its static instance, which turns null when the screen goes,
// so they look it up again on every call.
class SceneLoadingTest : public framework_test::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterLoadingScene(kTarget);
        // The builders only log their name, so built shows which of the two scenes were really
        // built, in what order and how often.
        for (const char* name : {kTarget, "Shop"})
            engine::SceneManager::Register(name, [this, name](engine::SceneBuildContext&) { built.push_back(name); });
        // "Level" has no logging builder here, so it never appears in built; tests check it
        // through Loaded instead.
        engine::SceneManager::BuildNow("Level", false);
    }

    static LoadingHUDControl* screen() { return LoadingHUDControl::instance.get(); }
    static bool Loaded(const char* name) { return engine::SceneManager::GetSceneByName(name) != nullptr; }
    // The percentage on the screen's text ("37%"), -1 without a screen.
    static int Shown() {
        LoadingHUDControl* s = screen();
        // std::stoi stops at the first character that is not a digit, so "37%" gives 37.
        return s && s->t_progress ? std::stoi(s->t_progress->text) : -1;
    }
    // Runs frames until the count has started (the screen's opening animation has ended).
    void UntilCounting() {
        RunUntil([&] { return screen() && screen()->async; }, kFrameLimit);
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(screen() && screen()->async) << "the count never started";
    }
    // The value shown at the end of each frame from the one in which the count starts until the screen is gone.
    std::vector<int> CountToTakeover() {
        std::vector<int> shown;
        UntilCounting();
        // The value is read before the frame runs, so the last entry is what the screen showed
        // just before it went. A screen that never goes ends the loop at kFrameLimit instead of
        // hanging.
        for (int i = 0; i < kFrameLimit && screen(); ++i) {
            shown.push_back(Shown());
            Frames(1);
        }
        return shown;
    }
    static bool MusicIs(MusicName name) {
        MusicControl* m = MusicControl::instance.get();
        // False covers several cases: no control, no source, silence, or another clip playing.
        return m && m->c_music && m->c_music->isPlaying() && m->c_music->clip == MusicControl::clipFor(name);
    }
    // Counts whole log lines that match exactly; a line that merely contains the text does not
    // count.
    int Count(const std::string& line) const { return static_cast<int>(std::count(infos.begin(), infos.end(), line)); }

    std::vector<std::string> built;
};

TEST_F(SceneLoadingTest, LoadingScreenCountsThenTheSceneTakesOverAndTheAddedSceneFollows) {
    LoadScene::loadSceneLoadingHUD(kTarget, "Shop");
    EXPECT_EQ(Count("Load Scene Name: Game"), 1);
    // The name is the target's from the moment of the request, long before that scene is built.
    EXPECT_EQ(LoadScene::sceneName(), kTarget);
    Frames(1);
    ASSERT_TRUE(Loaded("LoadingHUD"));
    EXPECT_TRUE(Loaded("Level"));  // added on top of the lobby
    Frames(1);
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(MusicIs(MusicName::loading));
    EXPECT_EQ(Count("FrameworkInit.isAdMode=False"), 1);
    // Shown, but nothing counts until the scene calls startLoading at the end of its opening animation.
    EXPECT_EQ(screen()->t_progress->text, "0%");
    EXPECT_FALSE(screen()->t_loading->activeSelf());
    EXPECT_EQ(screen()->async, nullptr);

    UntilCounting();
    EXPECT_TRUE(screen()->t_loading->activeSelf());
    EXPECT_EQ(Count("Load SceneAsync Name: Game"), 1);
    // Held until the count is over: the scene is not built while the screen counts.
    int last = 0;
    // built is checked at the top of each pass while the screen still exists, so the target may
    // only be built in the very frame that removes the screen.
    for (int i = 0; i < kFrameLimit && screen(); ++i) {
        EXPECT_TRUE(built.empty());
        last = Shown();
        Frames(1);
    }
    EXPECT_EQ(last, 100);
    // The order matters: the target replaces everything loaded, "Level" included, and "Shop" is
    // then added on top of it.
    EXPECT_EQ(built, (std::vector<std::string>{kTarget, "Shop"}));
    EXPECT_TRUE(Loaded(kTarget));
    EXPECT_TRUE(Loaded("Shop"));
    EXPECT_FALSE(Loaded("Level"));
    EXPECT_FALSE(Loaded("LoadingHUD"));
    EXPECT_EQ(screen(), nullptr);
    EXPECT_FALSE(MusicIs(MusicName::loading));
    EXPECT_EQ(LoadScene::sceneName(), kTarget);
}

TEST_F(SceneLoadingTest, ALoadDoneBeforeTheCountTakesAtMostAHundredFramesAboutEightyOnAverage) {
    // With the load over almost at once, only the random steps of the count decide how long the
    // screen stays.
    engine::SceneManager::asyncLoadFrames = 1;
    const int kSeeds = 60;
    int total = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        // Fixed seeds make all 60 runs, and so the mean below, repeatable.
        engine::VisualRandom::InitState(static_cast<std::uint64_t>(seed));
        LoadScene::loadSceneLoadingHUD(kTarget);
        std::vector<int> shown = CountToTakeover();
        // Must stop the pass here, as front() and back() need entries and the size is used in a
        // subtraction below.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.front(), 0);
        int frames = 0;
        // Counts the changes between neighbours. A count of 80 steps gives 83 entries: the 0, 80
        // new values and two repeats of 100, hence the size less 3.
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_GE(shown[i], shown[i - 1]);
            if (shown[i] != shown[i - 1]) ++frames;
        }
        // Every frame takes a step until 100, which stays up for the frame of its last wait and one more.
        EXPECT_EQ(frames, static_cast<int>(shown.size()) - 3);
        EXPECT_EQ(shown.back(), 100);
        // Whole numbers that only rise from 0 to 100 can change at most 100 times.
        EXPECT_LE(frames, 100);
        total += frames;
    }
    const double mean = static_cast<double>(total) / kSeeds;
    // Over 60 runs these bounds mean a total between 4560 and 5040 steps.
    EXPECT_GT(mean, 76);
    EXPECT_LT(mean, 84);
}

TEST_F(SceneLoadingTest, ASlowLoadShowsItsOwnWholePercentBeforeNinetyAndNeverMore) {
    engine::SceneManager::asyncLoadFrames = 45;
    LoadScene::loadSceneLoadingHUD(kTarget);
    UntilCounting();
    int phaseOneFrames = 0, last = 0;
    // The small margin keeps a progress that rounding left a hair under 0.9 from counting as still
    // loading.
    while (screen() && screen()->async->progress < 0.9f - 1e-5f) {
        // The cast cuts off the fraction, so a progress of 0.459 must show as 45.
        const int own = static_cast<int>(screen()->async->progress * 100);
        EXPECT_EQ(Shown(), own);
        EXPECT_GE(Shown(), last);
        last = Shown();
        ++phaseOneFrames;
        Frames(1);
    }
    // Proves that the loop above really ran for most of the 45 load frames; otherwise its checks
    // could pass without being reached.
    EXPECT_GE(phaseOneFrames, 40);
    EXPECT_LT(last, 90);
    std::vector<int> rest = CountToTakeover();
    EXPECT_EQ(rest.back(), 100);
    EXPECT_TRUE(Loaded(kTarget));
}

TEST_F(SceneLoadingTest, FinishLoadingTakesOverWithoutWaitingForTheCount) {
    LoadScene::loadSceneLoadingHUD(kTarget, "Shop");
    UntilCounting();
    screen()->finishLoading();
    // Allows the whole length of a load plus one frame, far less than the count would need.
    Frames(engine::SceneManager::asyncLoadFrames + 1);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(built, (std::vector<std::string>{kTarget, "Shop"}));
    Frames(3);
    EXPECT_EQ(built.size(), 2u);  // the stopped count adds nothing more
}

TEST_F(SceneLoadingTest, EveryDisplayShowsTheCount) {
    engine::SceneManager::asyncLoadFrames = 1;
    LoadScene::loadSceneLoadingHUD(kTarget);
    UntilCounting();
    // The count rises by at least 1 a frame, so 30 frames are enough to reach 20.
    RunUntil([&] { return Shown() >= 20; }, 30);
    // Read once, so the text, the image and the slider are all held to the same number: at 20 they
    // show "20%", 0.2 and 0.2.
    const int d = Shown();
    ASSERT_GT(d, 0);
    EXPECT_EQ(screen()->t_progress->text, std::to_string(d) + "%");
    EXPECT_FLOAT_EQ(screen()->i_progress->fillAmount, d / 100.0f);
    EXPECT_FLOAT_EQ(screen()->s_progress->value(), d / 100.0f);
}

TEST_F(SceneLoadingTest, OnAPhoneTheNativeAdvertShowsBelowTheTopAndHidesWithTheScreen) {
    // Platform, screen size and the scripted SDK answer are set before Boot, so the framework
    // starts up as on a phone with an advert ready.
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    engine::Device::SetScreenSize(1920, 1080);
    ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
    sdk.SetResult("HasNative", true);
    Boot();
    Frames(1);
    LoadScene::loadSceneLoadingHUD(kTarget);
    Frames(2);
    auto shows = sdk.CallsOf("ShowNative");
    ASSERT_EQ(shows.size(), 1u);
    using Arg = PlatformSdk::Arg;
    // On this 1920 by 1080 screen the last two arguments come to 920 and 640.
    EXPECT_EQ(shows[0].args,
              (std::vector<Arg>{std::string("loading"), 500.0f, 80.0f, 1920.0f - 1000, 1080.0f - 360 - 80}));
    EXPECT_EQ(sdk.CountOf("HideNative"), 0u);
    CountToTakeover();
    EXPECT_EQ(sdk.CountOf("HideNative"), 1u);
}

TEST_F(SceneLoadingTest, BackKeyDoesNothingWhileTheLoadingScreenExists) {
    Boot();
    Frames(1);
    int closes = 0;
    auto* panel = engine::GameObject::Create("panel");
    // The panel has to outlive the scene change, since the last press below still expects its
    // close function to run.
    engine::GameObject::DontDestroyOnLoad(panel);
    FrameworkInit::AddCloseFunc(panel, [&] { ++closes; });
    LoadScene::loadSceneLoadingHUD(kTarget);
    Frames(1);
    ASSERT_TRUE(Loaded("LoadingHUD"));
    // Presses during the opening animation; the one after UntilCounting covers the count itself.
    for (int i = 0; i < 3; ++i) {
        PressBack();
        Frames(1);
    }
    UntilCounting();
    PressBack();
    Frames(1);
    EXPECT_EQ(closes, 0);
    CountToTakeover();
    PressBack();
    Frames(1);
    // Exactly one close: the four earlier presses were dropped, not saved up for later.
    EXPECT_EQ(closes, 1);
}

TEST_F(SceneLoadingTest, OnItsOwnTheScreenLoadsTheStandaloneSceneAndWithoutOneItCloses) {
    // As the framework starts it when it is the start scene: in place, with itself as sceneName.
    LoadScene::loadNewScene("LoadingHUD");
    CountToTakeover();
    EXPECT_TRUE(Loaded(kTarget));
    EXPECT_EQ(LoadScene::sceneName(), kTarget);

    errors.clear();
    LoadingHUDControl::standaloneScene = "Nowhere";
    // With no scene name set, the screen falls back on standaloneScene, which now names a scene
    // nobody registered.
    LoadScene::sceneName("");
    // Added rather than loaded in place, so the target stays loaded underneath when the screen
    // closes itself.
    LoadScene::loadSceneAdd("LoadingHUD");
    RunUntil([&] { return !errors.empty(); }, 60);
    EXPECT_EQ(errors, (std::vector<std::string>{"Loading screen: no scene named 'Nowhere' to load"}));
    Frames(1);
    EXPECT_FALSE(Loaded("LoadingHUD"));
    EXPECT_TRUE(Loaded(kTarget));
}

TEST_F(SceneLoadingTest, ABrokenScreenLayoutIsReportedAndTheSceneStillLoads) {
    for (const char* root : {"/nonexistent", MC_FIXTURES_DIR "/loading"}) {
        SCOPED_TRACE(root);
        engine::Assets::SetRoot(root);
        // Both logs are emptied for each root, so the second pass cannot succeed on what the first
        // one left.
        errors.clear();
        built.clear();
        LoadScene::loadSceneLoadingHUD(kTarget);
        RunUntil([&] { return !built.empty(); }, kFrameLimit);
        EXPECT_EQ(built, (std::vector<std::string>{kTarget}));
        EXPECT_FALSE(Loaded("LoadingHUD"));
        EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                               [](const std::string& e) { return e.find("ui/LoadingHUD.json") != std::string::npos; }),
                  errors.end());
    }
    // The asset root is global state and would otherwise stay on the fixture folder after this
    // test.
    engine::Assets::SetRoot(MC_ASSETS_DIR);
}

TEST_F(SceneLoadingTest, ASecondLoadingScreenStaysIdleAndLaterSceneChangesStillHappen) {
    LoadScene::loadSceneLoadingHUD(kTarget);
    // Asked for before any frame has run, so both requests are pending together; the target must
    // still be built only once.
    LoadScene::loadSceneLoadingHUD(kTarget);
    CountToTakeover();
    EXPECT_EQ(built, (std::vector<std::string>{kTarget}));
    EXPECT_FALSE(Loaded("LoadingHUD"));
    LoadScene::loadSceneAdd("Shop");
    Frames(1);
    EXPECT_TRUE(Loaded("Shop"));
}

TEST_F(SceneLoadingTest, DirectSceneOperations) {
    LoadScene::loadSceneAdd(SceneName::Shop);
    Frames(1);
    EXPECT_TRUE(Loaded("Shop"));
    EXPECT_TRUE(Loaded("Level"));
    LoadScene::unLoadSceneAsync(SceneName::Shop);
    Frames(1);
    EXPECT_FALSE(Loaded("Shop"));

    // Nothing has been loaded in place yet, and adding "Shop" did not set a name to reload, so
    // this only logs an error.
    LoadScene::loadNewScene();
    EXPECT_EQ(errors, (std::vector<std::string>{"Err SceneName is Null!"}));
    LoadScene::loadNewScene(SceneName::Game);
    Frames(1);
    EXPECT_TRUE(Loaded(kTarget));
    EXPECT_FALSE(Loaded("Level"));
    LoadScene::loadNewScene();  // reloads the last scene loaded in place
    Frames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"Shop", kTarget, kTarget}));

    engine::AsyncOperationPtr op = LoadScene::loadSceneAsync("Level");
    // The name changes at once, while the load itself needs the frames below to finish and replace
    // the target.
    EXPECT_EQ(LoadScene::sceneName(), "Level");
    EXPECT_EQ(Count("Load SceneAsync Name: Level"), 1);
    Frames(5);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(Loaded("Level"));
    EXPECT_FALSE(Loaded(kTarget));
}

}  // namespace
