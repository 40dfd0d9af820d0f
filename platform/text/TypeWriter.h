#pragma once
// A text shown one character at a time (the story screen, the tutorial's talk box). Characters are code points,
// so a Chinese or Cyrillic text never shows half a character; the table's two characters backslash-n become one
// line break, typed as one character.
#include <string>

class TypeWriter {
public:
    // Starts over with the whole text and nothing shown.
    void Reset(std::string whole);
    // Shows the first `chars` characters (clamped to the text).
    void ShowUpTo(int chars);
    void ShowOneMore() { ShowUpTo(shown_ + 1); }
    void ShowAll() { ShowUpTo(total_); }

    const std::string& whole() const { return whole_; }
    // The shown part, as the text widget draws it.
    std::string shownText() const;
    int shown() const { return shown_; }
    int total() const { return total_; }
    bool done() const { return shown_ >= total_; }

    // The table's backslash-n written as line breaks.
    static std::string WithLineBreaks(std::string s);

private:
    std::string whole_;
    int shown_ = 0;
    int total_ = 0;
};
