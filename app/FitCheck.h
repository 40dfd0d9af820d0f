#pragma once
// The fit check: every scene, every panel each screen offers (the --panel names) and every result stage, in all
// nine languages, with every visible text measured against its box (engine::TextFitCheck). A new screen joins by
// offering its panels to PanelStage; a new scene by being listed in Screens() (docs/ui-format.md).
//
// Each case runs in a fresh engine from a fresh in-memory save, as `--scene S --panel P --stage T --language L`
// would; text is measured with the fonts the game draws with (the caller's text back end, SDL's), and nothing is
// drawn. The shop's and the pop-ups' panels, carried by several screens, are checked over the lobby only.
#include <map>
#include <string>
#include <vector>

#include "engine/ui/TextFitCheck.h"

namespace engine {
class TextRasterizer;
}

class FitCheck {
public:
    struct Screen {
        std::string scene;  // scene name
        std::string stage;  // a result stage of the game scene; empty: none
    };
    struct Result {
        Screen screen;
        std::string panel;  // empty: the screen as it opens
        int language = 0;
        bool opened = true;  // the panel (or stage) showed
        std::vector<engine::TextFit> texts;
    };

    static std::vector<Screen> Screens();
    static std::string Name(const Screen& s);
    // The screen as it opens, then each panel it offered, in one language.
    static std::vector<Result> Run(const Screen& screen, int language, engine::TextRasterizer& text);
    // One line per fault: "ui/Market.json: widget 'Market/Buy/Label' (russian, Level --panel shop): "Бесплатно"
    // does not fit its box"; empty when everything fits.
    static std::vector<std::string> Faults(const Result& r);
    // The smallest size each widget was drawn at, over the results: "file: widget" -> size.
    static std::map<std::string, int> SmallestSizes(const std::vector<Result>& results);

private:
    static Result RunOne(const Screen& screen, const std::string& panel, int language, engine::TextRasterizer& text,
                         std::vector<std::string>* offered);
};
