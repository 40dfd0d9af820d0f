#pragma once
// The interface languages, in the column order of the language table; the save state keeps one as gameLanguage.

enum class Language : int {
    chinese = 0,
    english = 1,
    zhtw = 2,
    french = 3,
    german = 4,
    spanish = 5,
    turkish = 6,
    portuguese = 7,
    russian = 8,
};

constexpr int kLanguageCount = 9;
