// A recording given to --replay comes from anywhere: a damaged one must be refused with a reason, and what is
// accepted must read back the same after being written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/autoplay/RunRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;  // a run of frames expands; keep each input small
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto r = RunRecording::FromText(text, error);
    if (!r) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (r->frames.size() > 1000000) return 0;
    const auto again = RunRecording::FromText(r->ToText(), error);
    if (!again || again->ToText() != r->ToText()) std::abort();
    return 0;
}
