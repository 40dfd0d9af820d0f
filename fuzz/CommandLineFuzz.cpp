// The command line is the player's (or a script's) input: arguments separated by NUL bytes must parse or be
// refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty() || args.empty()) args.push_back(current);
    CommandLine cl;
    std::string error;
    if (!CommandLine::Parse(args, cl, error)) {
        if (error.empty()) __builtin_trap();
    }
    return 0;
}
