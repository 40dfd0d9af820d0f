#pragma once
// Milestones sent to the publisher's analytics as custom events named after the value.
#include <string>

enum class NEW_EVENT {
    video1_level3,
    video1_level4,
    video1_level5,
    video1_level6,
    video1_level7,
    video1_level11,
    video1_level20,
    video2_level4,
    video2_level7,
    video2_level11,
    video2_level20,
    video3_level11,
    video3_level20,
    level7_Leve1,
    level11_Leve1,
    level14_Leve1,
    level7_shop,
    level11_shop,
    event_11,
    shopMore,
    signIn,
};

// The value's name ("video1_level3" …); empty for a value outside the enumeration.
std::string NewEventName(NEW_EVENT e);
