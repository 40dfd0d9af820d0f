#pragma once
// Crash reports kept across runs, one file each in a directory the app chooses, so the next start can show or
// send what went wrong. Fatal signals, uncaught C++ exceptions and logged exceptions become reports.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CrashReport {
    std::string id;
    std::string time;  // local time, "yyyy-MM-dd HH:mm:ss"
    std::string text;
};

class CrashReports {
public:
    // Beyond this many the oldest reports are dropped, so a crash loop cannot fill the disk.
    static constexpr std::size_t kMaxReports = 20;

    // Created if missing.
    static void SetDirectory(const std::filesystem::path& dir);
    static const std::filesystem::path& directory();

    // Stores a report stamped with the current time; returns its id, or "" when it could not be written (logged).
    static std::string Add(std::string_view text);
    // Oldest first.
    static std::vector<CrashReport> reports();
    static bool Remove(std::string_view id);

    // Fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) write a minimal report and then die as they would
    // have; an uncaught exception stores its what() text; LogType::Exception messages are stored as reports.
    static void InstallHandlers();

    // Uninstalls the handlers and forgets the directory.
    static void ResetForTests();
};

}  // namespace engine
