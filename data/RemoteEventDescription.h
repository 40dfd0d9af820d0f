#pragma once
// The timed-event descriptions of the remote configuration. Both parsers check the whole text before anything is
// applied: a text that does not parse gives false and a one-line reason.
#include <string>
#include <string_view>

#include "engine/device/DateTime.h"

class RemoteEventDescription {
public:
    // Reward event: event number, "_", then year/month/day/hour, e.g. "3_2020/05/01/20". A text without "_" (the
    // default "0") is valid and means no event (`none`).
    struct Reward {
        bool none = true;
        int number = 0;
        engine::DateTime end;
    };
    static bool ParseReward(std::string_view text, Reward& out, std::string& error);

    // Top-rewards and limited-gift events: a JSON object with "openLevel", "count", "endTime" ("yyyy/MM/dd/HH") and
    // "openTime" (minutes from the first set-up, -1 = until endTime); numbers may come as numeric text. Empty text
    // is valid and means no event (`none`).
    struct Timed {
        bool none = true;
        int openLevel = 0;
        int count = 0;
        engine::DateTime endTime;
        int openTime = -1;
    };
    static bool ParseTimed(std::string_view text, Timed& out, std::string& error);

    // "yyyy/MM/dd/HH" (fields may have fewer digits), minute 0.
    static bool ParseHourDate(std::string_view text, engine::DateTime& out);
    // A whole decimal number, surrounding spaces allowed.
    static bool ParseInt(std::string_view text, int& out);
    static bool ParseFloat(std::string_view text, float& out);
};
