#pragma once
// Every visible text of the live interface measured as it is drawn, with what is wrong with it: it overflows its
// box (even at its best-fit minimum), a line breaks inside a word, a parent's clip or the window's edge cuts it, or
// it shows a raw text key instead of its words. Screens are checked in every language by the fit check
// (app/FitCheck); a widget is named by its tree's file and its path from that tree's root.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TextFit {
    std::string file;    // the file UiLoader built its tree from; empty for widgets built in code
    std::string widget;  // path from the tree's root ("Market/Panel/Buy/Label")
    std::string text;
    int fontSize = 0;                   // drawn at, canvas units
    std::vector<std::string> problems;  // empty: it fits
};

class TextFitCheck {
public:
    // isKey tells whether a shown text is a key of the text table (a raw key on screen); may be empty.
    static std::vector<TextFit> Inspect(const std::function<bool(const std::string&)>& isKey = {});
};

}  // namespace engine
