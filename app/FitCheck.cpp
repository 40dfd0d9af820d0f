/*
 * Runs one screen, with or without a panel, in a throwaway engine for a fixed number of frames,
 * then measures the texts it shows. Run goes first through the plain screen, which also reports
 * the panels it offers, and then once more for each of those panels. RunOne depends on
 * process-wide state (save, random seed, language, start scene, static fields), so it sets this up
 * in order and resets it at the end. Faults and SmallestSizes only read the collected results.
 */
#include "app/FitCheck.h"

#include <algorithm>

#include "app/Scenes.h"
#include "app/StageControl.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "economy/MarketControl.h"
#include "economy/TipsControl.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/GuideControl.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/PanelStage.h"

namespace {

constexpr const char* kSharedPanelsScreen = "Level";
// The tutorial's overlay is kept across scenes and offers its lessons on every screen: they are checked over the
// level information screen, the screen its prop lessons need.
constexpr const char* kGuidePanelsScreen = "LevelInfor";
// Time advances by this fixed step and not by the clock, so 600 frames are about ten seconds of
// game time however fast the machine is.
constexpr engine::Ticks kFrame = engine::kTicksPerSecond / 60;

// Frames until the screen, its panel's opening clips or the staged result panel have settled.
int FramesFor(const FitCheck::Screen& s, const std::string& panel) {
    // The stage is tested first because staged screens also have the scene "Game" and would
    // otherwise get the shorter wait below.
    if (!s.stage.empty()) return 600;
    if (s.scene == "Game") return panel.empty() ? 300 : 420;
    return panel.empty() ? 60 : 100;
}

}  // namespace

std::vector<FitCheck::Screen> FitCheck::Screens() {
    std::vector<Screen> out;
    for (const char* scene :
         {"Menu", "CG", "Level", "LevelSelect", "Endless", "LevelInfor", "Setting", "Sign", "Task", "YangCheng",
          "LoadingHUD", "Game", "Demo", "UiKit", "Editor", "Awheel", "TopRewards", "HuoDong", "LimitedGifts"})
        out.push_back({scene, {}});
    // The game scene comes again, once for each result stage, beside its plain entry above.
    for (const char* stage : {"won", "lost", "endless"}) out.push_back({"Game", stage});
    return out;
}

std::string FitCheck::Name(const Screen& s) { return s.scene + (s.stage.empty() ? "" : " --stage " + s.stage); }

FitCheck::Result FitCheck::RunOne(const Screen& screen, const std::string& panel, int language,
                                  engine::TextRasterizer& text, std::vector<std::string>* offered) {
    Result r{screen, panel, language, true, {}};
    // Set before the engine exists, so nothing in the run reads or writes the player's real save.
    engine::PlayerPrefs::UseInMemory();
    {
        engine::Engine eng;
        engine::InstallStandardSystems(eng);
        // Measured with the real fonts; nothing needs drawing.
        engine::RenderSystem::instance()->Install(nullptr, &text, nullptr);
        engine::RenderSystem::instance()->SetDrawOnRequest(true);
        // Both generators get a fixed seed, so repeated runs lay out the same content.
        engine::Random::InitState(1);
        engine::VisualRandom::InitState(1);
        RegisterScenes();
        LanguageMananger::InstallTextResolver();
        // The language is applied when the framework announces its start, so the handler must be
        // added before the first scene is built.
        FrameworkInit::action_enableStart.Add([language] {
            GameBean::gameLanguage = language;
            GameBean::FuncUpdateTEXT();
        });
        StageControl::Stage stage{};
        if (!screen.stage.empty() && StageControl::Parse(screen.stage, stage)) StageControl::Install(stage);
        if (!panel.empty()) PanelStage::Install(panel);
        // The framework scene reads this name while it is being built, so it must be set before
        // BuildNow.
        SetStartScene(screen.scene);
        engine::SceneManager::BuildNow(FirstSceneName(), false);
        const int frames = FramesFor(screen, panel);
        for (int f = 0; f < frames; ++f) eng.Frame(kFrame);
        // Without a panel, opened keeps its initial true and Faults reports nothing about it.
        if (!panel.empty()) r.opened = PanelStage::Opened();
        if (offered) {
            // The shop's and the pop-ups' panels are the same on every screen that carries them: they are checked
            // over the lobby only.
            offered->clear();
            for (const std::string& name : PanelStage::Names()) {
                engine::Component* owner = PanelStage::Owner(name);
                // A null owner fails every cast here, so its panel counts as belonging to this
                // screen and is offered.
                const bool shared = dynamic_cast<MarketControl*>(owner) || dynamic_cast<TipsControl*>(owner);
                if (dynamic_cast<GuideControl*>(owner)) {
                    if (screen.scene == kGuidePanelsScreen) offered->push_back(name);
                } else if (!shared || screen.scene == kSharedPanelsScreen) {
                    offered->push_back(name);
                }
            }
        }
        const auto& keys = LanguageMananger::languageDict;
        // The callback tells the inspector whether a text is a key of the first dictionary. With
        // no dictionary loaded it answers false for every text.
        r.texts = engine::TextFitCheck::Inspect(
            [&keys](const std::string& s) { return !keys.empty() && keys[0].count(s) > 0; });
        eng.Shutdown();
    }
    // Comes after the engine's scope has closed, so the next case starts from fresh static state.
    // The result holds its own data and outlives both.
    engine::StaticReset::ResetAll();
    return r;
}

std::vector<FitCheck::Result> FitCheck::Run(const Screen& screen, int language, engine::TextRasterizer& text) {
    std::vector<std::string> panels;
    std::vector<Result> out;
    out.push_back(RunOne(screen, {}, language, text, &panels));
    // Staged screens are measured only as they open. A plain screen that offers three panels gives
    // four results, its own first.
    if (screen.stage.empty())
        for (const std::string& p : panels) out.push_back(RunOne(screen, p, language, text, nullptr));
    return out;
}

std::vector<std::string> FitCheck::Faults(const Result& r) {
    std::vector<std::string> out;
    const std::string where = std::string(LanguageMananger::LanguageName(r.language)) + ", " + Name(r.screen) +
                              (r.panel.empty() ? "" : " --panel " + r.panel);
    if (!r.opened) out.push_back("(" + where + "): the panel did not open");
    for (const engine::TextFit& t : r.texts)
        for (const std::string& p : t.problems)
            out.push_back((t.file.empty() ? std::string("(built in code)") : t.file) + ": widget '" + t.widget + "' (" +
                          where + "): \"" + t.text + "\" " + p);
    return out;
}

std::map<std::string, int> FitCheck::SmallestSizes(const std::vector<Result>& results) {
    std::map<std::string, int> out;
    for (const Result& r : results)
        for (const engine::TextFit& t : r.texts) {
            const std::string k = (t.file.empty() ? std::string("(code)") : t.file) + ": " + t.widget;
            // The first sighting stores its size and later ones can only lower it: sizes 24, 18
            // and 20 for one widget leave 18.
            auto [it, added] = out.emplace(k, t.fontSize);
            if (!added) it->second = std::min(it->second, t.fontSize);
        }
    return out;
}
