// The timed-event descriptions arrive from the platform's remote configuration at any time: a text that does not
// parse must be refused with a reason, and an accepted one must name a real hour.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/RemoteEventDescription.h"

namespace {

bool RealHour(const engine::DateTime& t) { return t.ticks >= 0 && t.minute() == 0 && t.second() == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    RemoteEventDescription::Reward reward;
    if (!RemoteEventDescription::ParseReward(text, reward, error)) {
        if (error.empty()) __builtin_trap();
    } else if (!reward.none && !RealHour(reward.end)) {
        __builtin_trap();
    }

    error.clear();
    RemoteEventDescription::Timed timed;
    if (!RemoteEventDescription::ParseTimed(text, timed, error)) {
        if (error.empty()) __builtin_trap();
    } else if (!timed.none && !RealHour(timed.endTime)) {
        __builtin_trap();
    }
    return 0;
}
