#pragma once
// Every engine log line while it lives, with its type.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing_support {

class LogRecorder {
public:
    LogRecorder() {
        id_ = Log::messageReceived().Add(
            [this](const std::string& msg, const std::string&, LogType type) { lines.emplace_back(type, msg); });
    }
    ~LogRecorder() { Log::messageReceived().Remove(id_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // Whether a line of this type contains every one of the parts.
    bool Has(LogType type, std::initializer_list<std::string_view> parts) const {
        for (const auto& [t, msg] : lines) {
            if (t != type) continue;
            bool all = true;
            for (auto p : parts) all = all && msg.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    std::size_t Count(LogType type) const {
        std::size_t n = 0;
        for (const auto& l : lines) n += l.first == type;
        return n;
    }

    std::vector<std::pair<LogType, std::string>> lines;

private:
    std::uint64_t id_ = 0;
};

}  // namespace engine::testing_support
