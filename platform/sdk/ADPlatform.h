/*
 * Groups further placement names as compile-time text, with no state and no code to run. They are
 * plain C strings, so compare them as std::string: == on two pointers compares addresses. The text
 * itself is the identity, and changing a literal changes the placement.
 */
#pragma once
// Further advert placements, named by their literal.
class ADPlatform {
public:
    static constexpr const char* PAGE_HOME = "home";
    static constexpr const char* PAGE_MAIN = "main";
    static constexpr const char* PAGE_SWITCHIN = "switchin";
    static constexpr const char* PAGE_PAY = "pay";
    static constexpr const char* PAGE_SPLASH = "splash";
    static constexpr const char* PAGE_EXIT = "exit";
    static constexpr const char* PAGE_PAUSE = "pause";
    static constexpr const char* PAGE_SUCCESS = "success";
    static constexpr const char* PAGE_FAILED = "failed";
    static constexpr const char* PAGE_GIFT = "gift";
    static constexpr const char* PAGE_LOADING = "loading";
    static constexpr const char* PAGE_SIGNIN = "signin";
    static constexpr const char* PAGE_NOACTION = "noaction";
    static constexpr const char* PAGE_FREE = "free";
    static constexpr const char* PAGE_SKIN = "skin";
};
