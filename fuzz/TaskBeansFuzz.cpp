// The task records are kept in the save as JSON maps: a damaged map is refused with a reason and leaves no records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "meta/TaskManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TaskManager::BeanList list;
    std::string error;
    if (!TaskManager::ParseBeans(text, list, error)) {
        if (error.empty() || !list.empty()) __builtin_trap();
    }
    return 0;
}
