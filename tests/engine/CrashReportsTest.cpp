/*
 * Checks that crash reports outlast the process that wrote them. CrashReports keeps static state,
 * so the fixture points it at a temporary directory and resets it after each test; resetting and
 * setting the directory again also plays the part of the next run. Real crashes happen in a forked
 * child, while the parent checks how it died and reads what it left on disk.
 */
#include "engine/storage/CrashReports.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;

class CrashReportsTest : public ::testing::Test {
protected:
    void SetUp() override { CrashReports::SetDirectory(dir.path() / "crashes"); }
    void TearDown() override { CrashReports::ResetForTests(); }

    // What the next run sees.
    std::vector<CrashReport> ReadAgain() {
        // Resetting first makes the reports come from the files rather than from memory.
        CrashReports::ResetForTests();
        CrashReports::SetDirectory(dir.path() / "crashes");
        return CrashReports::reports();
    }

    TempDir dir;
};

TEST_F(CrashReportsTest, AddListAndRemoveSurviveRereading) {
    std::string first = CrashReports::Add("first");
    // The blank line checks that a report's text is not cut short or split when read back.
    std::string second = CrashReports::Add("second\n\nwith an empty line");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());

    auto all = ReadAgain();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, first);
    EXPECT_EQ(all[0].text, "first");
    EXPECT_EQ(all[1].text, "second\n\nwith an empty line");
    EXPECT_TRUE(std::regex_match(all[0].time, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << all[0].time;

    // An id with path parts is refused, even though this one leads back into the same directory.
    EXPECT_FALSE(CrashReports::Remove("../crashes/" + first));
    EXPECT_TRUE(CrashReports::Remove(first));
    all = ReadAgain();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, second);
}

TEST_F(CrashReportsTest, KeepsOnlyTheNewestReports) {
    // Three more than fit, so reports 0 to 2 are dropped and "report 3" becomes the oldest.
    for (std::size_t i = 0; i < CrashReports::kMaxReports + 3; ++i) CrashReports::Add("report " + std::to_string(i));
    auto all = CrashReports::reports();
    ASSERT_EQ(all.size(), CrashReports::kMaxReports);
    EXPECT_EQ(all.front().text, "report 3");
}

TEST_F(CrashReportsTest, LoggedExceptionsBecomeReports) {
    CrashReports::InstallHandlers();
    Log::Error("an error is not a crash");
    Log::Exception("NullReferenceException in ShopPanel");
    auto all = CrashReports::reports();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "NullReferenceException in ShopPanel");
}

struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;
    const char* text;
};
// Lets the test library print a case by name instead of as raw bytes.
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashReportsChild : public CrashReportsTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashReportsChild, LeaveOneReportForTheNextRun) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child dies on purpose, so core dumps are turned off.
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        CrashReports::InstallHandlers();
        GetParam().crash();
        // Reached only if the crash function returns. It ends the child without running the
        // fixture's cleanup, and the parent then fails on a normal exit status.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The handler must still let the signal kill the process after writing its report.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);

    auto all = ReadAgain();
    // An uncaught exception also ends in SIGABRT, yet the two events must leave a single report.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].text.find(GetParam().text), std::string::npos) << all[0].text;
    EXPECT_FALSE(all[0].time.empty());
}

void Segfault() { raise(SIGSEGV); }
void Abort() { std::abort(); }
void UncaughtException() {
    try {
        throw std::runtime_error("marble chain overflow");
    } catch (...) {
        // Terminating inside the catch keeps the exception current, so its message can be
        // reported. Thrown out of the test body, it could be caught by the test library instead.
        std::terminate();
    }
}

INSTANTIATE_TEST_SUITE_P(Causes, CrashReportsChild,
                         ::testing::Values(CrashCase{"Segfault", Segfault, SIGSEGV, "Fatal signal SIGSEGV"},
                                           CrashCase{"Abort", Abort, SIGABRT, "Fatal signal SIGABRT"},
                                           CrashCase{"UncaughtException", UncaughtException, SIGABRT,
                                                     "Uncaught exception: marble chain overflow"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
