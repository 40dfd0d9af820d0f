/*
 * Turns crash texts into report files in g_dir and reads them back. Two routes lead to a file: Add
 * formats, syncs and renames a report, and serves both the terminate handler and the log listener,
 * while OnFatalSignal writes a shorter one with async-signal-safe calls and paths that
 * SetDirectory prepared. ParseReport understands both forms, and reports() sorts the results by
 * the time stored inside them. Until SetDirectory has been called neither route stores anything,
 * whether or not InstallHandlers has run. The state is file-level globals, with two flags that the
 * signal handler reads.
 */
#include "engine/storage/CrashReports.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A report file: "key: value" header lines, an empty line, then the text.
constexpr std::string_view kSuffix = ".crash";
// InstallHandlers and ResetForTests both walk this list, so a signal added here is hooked and
// restored together. A new one also needs a case in SignalName, or it is reported as "signal".
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

fs::path g_dir;
std::uint64_t g_counter = 0;
bool g_installed = false;
std::uint64_t g_logListener = 0;
std::terminate_handler g_previousTerminate = nullptr;
struct sigaction g_previous[NSIG];  // restored by ResetForTests

// Built ahead of time: the signal handler may only use async-signal-safe calls, so it cannot format paths.
char g_signalTmpPath[PATH_MAX];
char g_signalPath[PATH_MAX];
// Cleared before the two paths are rewritten and set after both are complete, so the handler does
// not open a half-copied path.
volatile sig_atomic_t g_signalPathReady = 0;
// Set once an uncaught exception is stored, so the abort that follows does not store a second report.
volatile sig_atomic_t g_terminateReported = 0;

std::int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Integer division drops the fraction: 1500000000 ns becomes second 1.
std::string LocalTimeText(std::int64_t epochNs) {
    std::time_t secs = static_cast<std::time_t>(epochNs / 1000000000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Ids become file names, so '/' and '.' are refused: "../x" cannot lead out of the report
// directory.
bool ValidId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

// A single write may take fewer bytes than asked, so this loops until nothing is left, retrying
// after EINTR. The signal handler calls it too: keep it free of allocation, locks and logging.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Async-signal-safe text building for the signal handler.
struct SignalText {
    // Not null-terminated: size is the length to write, and text beyond 256 bytes is cut off
    // without notice.
    char buf[256];
    std::size_t size = 0;
    void Add(const char* s) {
        while (*s && size < sizeof buf) buf[size++] = *s++;
    }
    // Digits come out lowest first and are then copied backwards: -120 fills digits with "021-"
    // and appends "-120". The do loop runs once even for zero, giving "0".
    void AddNumber(std::int64_t v) {
        char digits[24];
        int n = 0;
        bool negative = v < 0;
        // Negating as unsigned also works for the smallest int64, whose positive counterpart does
        // not fit in int64.
        std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        do digits[n++] = static_cast<char>('0' + u % 10);
        while ((u /= 10) != 0);
        if (negative) digits[n++] = '-';
        while (n > 0 && size < sizeof buf) buf[size++] = digits[--n];
    }
};

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
    }
    return "signal";
}

extern "C" void OnFatalSignal(int sig) {
    if (g_signalPathReady && !g_terminateReported) {
        int fd = open(g_signalTmpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            SignalText t;
            // No "time: " line, because localtime_r and strftime are not async-signal-safe;
            // ParseReport derives the local time from epoch_ns. The empty line after the header is
            // what ParseReport splits on.
            t.Add("epoch_ns: ");
            t.AddNumber(static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec);
            t.Add("\n\nFatal signal ");
            t.Add(SignalName(sig));
            t.Add(" (");
            t.AddNumber(sig);
            t.Add(")\n");
            bool ok = WriteAll(fd, t.buf, t.size);
            close(fd);
            if (ok) rename(g_signalTmpPath, g_signalPath);
        }
    }
    // Die as the signal would have without us: SA_RESETHAND restored the default action, and the signal stays
    // blocked until this handler returns, so the raise takes effect then.
    raise(sig);
}

// The id carries the time the directory was set, not the time of the crash; the handler writes the
// latter into epoch_ns, and that is what reports() sorts by. One path per process is enough, since
// the handler ends by killing it.
void RebuildSignalPaths() {
    g_signalPathReady = 0;
    if (g_dir.empty()) return;
    std::string id = std::to_string(NowNs()) + "-" + std::to_string(getpid()) + "-signal";
    std::string path = (g_dir / (id + std::string(kSuffix))).string();
    std::string tmp = (g_dir / ("." + id + ".tmp")).string();
    // Equal length is refused as well, because the copy needs one more byte for the terminating
    // null. The ready flag then stays 0 and fatal signals leave no report.
    if (path.size() >= sizeof g_signalPath || tmp.size() >= sizeof g_signalTmpPath) return;
    std::memcpy(g_signalPath, path.c_str(), path.size() + 1);
    std::memcpy(g_signalTmpPath, tmp.c_str(), tmp.size() + 1);
    g_signalPathReady = 1;
}

// Rethrowing the current exception is how its type and what() are reached. Afterwards the earlier
// terminate handler gets its turn, with abort as the fallback should it return.
void OnTerminate() {
    std::string text = "std::terminate called without an active exception";
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            text = std::string("Uncaught exception: ") + ex.what();
        } catch (...) {
            text = "Uncaught exception of a type not derived from std::exception";
        }
    }
    // The flag is set only if the report was stored; otherwise the SIGABRT that follows may still
    // leave the minimal one.
    if (!CrashReports::Add(text).empty()) g_terminateReported = 1;
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

// CrashReport has no numeric time, so the sort key travels beside it until reports() has ordered
// the list.
struct Parsed {
    std::int64_t epochNs = 0;
    CrashReport report;
};

// Headers are optional: a file written by hand or by another tool still shows as its whole text.
Parsed ParseReport(const fs::path& file, std::string content) {
    Parsed p;
    p.report.id = file.stem().string();
    std::string timeText;
    bool hasEpoch = false;
    std::size_t end = content.find("\n\n");
    if (end != std::string::npos && (content.starts_with("time: ") || content.starts_with("epoch_ns: "))) {
        std::size_t pos = 0;
        while (pos < end) {
            std::size_t nl = content.find('\n', pos);
            // The last header line ends at the newline at index end, so pos then becomes end + 1
            // and the loop stops.
            std::string_view line(content.data() + pos, std::min(nl, end) - pos);
            if (line.starts_with("time: ")) timeText = line.substr(6);
            if (line.starts_with("epoch_ns: ")) {
                // stoll throws on text that is no number or does not fit; hasEpoch then stays
                // false and the file time below is used.
                try {
                    p.epochNs = std::stoll(std::string(line.substr(10)));
                    hasEpoch = true;
                } catch (const std::exception&) {
                }
            }
            pos = nl + 1;
        }
        content.erase(0, end + 2);
    }
    // If the file time cannot be read either, epochNs stays 0 and the report sorts among the
    // oldest.
    if (!hasEpoch) {
        std::error_code ec;
        auto mtime = fs::last_write_time(file, ec);
        if (!ec) {
            // file_clock may count from another epoch than the system clock, so the value is
            // converted before it is compared with stored epoch_ns values.
            auto sys = std::chrono::file_clock::to_sys(mtime);
            p.epochNs = std::chrono::duration_cast<std::chrono::nanoseconds>(sys.time_since_epoch()).count();
        }
    }
    p.report.time = timeText.empty() ? LocalTimeText(p.epochNs) : timeText;
    p.report.text = std::move(content);
    return p;
}

}  // namespace

// The directory is kept even when it cannot be created; Add then fails at open and logs that.
void CrashReports::SetDirectory(const fs::path& dir) {
    g_dir = dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Crash reports: cannot create " + dir.string() + ": " + ec.message());
    RebuildSignalPaths();
}

const fs::path& CrashReports::directory() { return g_dir; }

std::string CrashReports::Add(std::string_view text) {
    if (g_dir.empty()) {
        Log::Warning("Crash reports: no directory set; report not stored");
        return {};
    }
    std::int64_t now = NowNs();
    // Time, process id and counter together keep ids apart, even for two reports stamped with the
    // same nanosecond: 1500-42-1 and 1500-42-2.
    std::string id = std::to_string(now) + "-" + std::to_string(getpid()) + "-" + std::to_string(++g_counter);
    std::string content = "time: " + LocalTimeText(now) + "\nepoch_ns: " + std::to_string(now) + "\n\n";
    content.append(text);
    fs::path tmp = g_dir / ("." + id + ".tmp");
    fs::path file = g_dir / (id + std::string(kSuffix));

    // Written beside and renamed into place, so a reader never sees half a report.
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Synced before the rename, so the final name does not appear ahead of the data on disk.
    bool ok = fd >= 0 && WriteAll(fd, content.data(), content.size()) && fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when an earlier
    // step failed.
    if (fd >= 0) ok = close(fd) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) {
        Log::Error("Crash reports: cannot write " + file.string() + ": " + std::strerror(errno));
        unlink(tmp.c_str());
        return {};
    }

    auto all = reports();
    // Oldest first, so the excess is at the front: with 22 reports, indexes 0 and 1 go. Adding on
    // the left avoids the unsigned wrap that all.size() - kMaxReports would give for a short list.
    // Signal reports are not pruned when written, but they count here at the next Add.
    for (std::size_t i = 0; i + kMaxReports < all.size(); ++i) Remove(all[i].id);
    return id;
}

std::vector<CrashReport> CrashReports::reports() {
    std::vector<Parsed> found;
    std::error_code ec;
    if (g_dir.empty() || !fs::is_directory(g_dir, ec)) return {};
    // The error_code forms end the scan on a directory error instead of throwing; reports read up
    // to then are still returned.
    for (fs::directory_iterator it(g_dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // Skips the ".tmp" files of unfinished writes, and names Remove would refuse, so a listed
        // id can be passed to Remove.
        if (file.extension() != kSuffix || !ValidId(file.stem().string())) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Warning("Crash reports: cannot read " + file.string());
            continue;
        }
        found.push_back(ParseReport(file, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}));
    }
    // Equal times fall back to the id, which keeps the order the same from call to call.
    std::sort(found.begin(), found.end(), [](const Parsed& a, const Parsed& b) {
        return a.epochNs != b.epochNs ? a.epochNs < b.epochNs : a.report.id < b.report.id;
    });
    std::vector<CrashReport> out;
    out.reserve(found.size());
    for (auto& p : found) out.push_back(std::move(p.report));
    return out;
}

// False also when no such report exists, not just on an error.
bool CrashReports::Remove(std::string_view id) {
    if (g_dir.empty() || !ValidId(id)) return false;
    std::error_code ec;
    return fs::remove(g_dir / (std::string(id) + std::string(kSuffix)), ec);
}

void CrashReports::InstallHandlers() {
    // A second installation would save our own handlers as the previous ones, and OnTerminate
    // would then call itself.
    if (g_installed) return;
    g_installed = true;

    // A stack overflow arrives as SIGSEGV with no stack left: the handler runs on its own (unless one is set).
    static char altStack[64 * 1024];
    stack_t current{};
    // An alternate stack belongs to one thread, so this covers the thread that installs the
    // handlers.
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ss{};
        ss.ss_sp = altStack;
        ss.ss_size = sizeof altStack;
        sigaltstack(&ss, nullptr);
    }
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : kFatalSignals) sigaction(sig, &sa, &g_previous[sig]);

    g_previousTerminate = std::set_terminate(OnTerminate);
    g_logListener = Log::messageReceived().Add([](const std::string& msg, const std::string& stack, LogType type) {
        if (type == LogType::Exception) Add(stack.empty() ? msg : msg + "\n" + stack);
    });
}

void CrashReports::ResetForTests() {
    if (g_installed) {
        for (int sig : kFatalSignals) sigaction(sig, &g_previous[sig], nullptr);
        std::set_terminate(g_previousTerminate);
        Log::messageReceived().Remove(g_logListener);
        g_installed = false;
    }
    g_dir.clear();
    g_signalPathReady = 0;
    g_terminateReported = 0;
}

}  // namespace engine
