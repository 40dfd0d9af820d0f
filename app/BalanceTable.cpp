/*
 * Condenses a batch's run reports into a markdown table with one line a level, and splices that
 * table into a document. Markdown works in two passes: the first tallies the reports by level
 * number, the second judges and prints each level. They are separate because a level's verdict may
 * need the finished tallies of its neighbours. WriteInto replaces what an earlier call wrote
 * between two markers, so it can be repeated on the same file. MachineNow supplies a description
 * of the machine and the time.
 */
#include "app/BalanceTable.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/autoplay/BalanceStats.h"
#include "data/LevelData.h"

namespace {

std::string Percent(double x) { return std::to_string(static_cast<int>(std::lround(100 * x))); }

std::string Fixed(double x, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return buf;
}

std::string Modes(const LevelData& row) {
    // The two modes are independent, and values not named here fall to the last choice: a hard
    // level against a clock of 90 reads "spots, clock 90 s, **hard**".
    std::string cannon = row.gameMode == 3 ? "boss" : row.gameMode == 1 ? "rail" : "spots";
    std::string play = row.gamePlayMode == 1   ? "scarabs"
                       : row.gamePlayMode == 2 ? "clock " + std::to_string(row.gameCountDown) + " s"
                                               : "clear";
    return cannon + ", " + play + (row.isHard ? ", **hard**" : "");
}

std::string Colours(const LevelData& row) {
    // Sets drop repeated entries, so this counts distinct colours. The second number appears only
    // if the second list has entries and a different set: {1,2,3} with {3,2,1} gives "3", with
    // {1,2,3,4} it gives "3 / 4".
    std::set<int> a(row.levelColorList1.begin(), row.levelColorList1.end());
    std::set<int> b(row.levelColorList2.begin(), row.levelColorList2.end());
    return std::to_string(a.size()) + (b.empty() || b == a ? "" : " / " + std::to_string(b.size()));
}

std::string Coverings(const LevelData& row) {
    std::string out;
    auto add = [&](const std::vector<int>& range, const char* name) {
        // Only a range of exactly two numbers counts as present.
        if (range.size() == 2) out += (out.empty() ? "" : ", ") + std::string(name);
    };
    add(row.iceBallRange, "ice");
    add(row.cirrusBallRange, "vines");
    add(row.kissBallRange, "kiss bugs");
    if (row.gamePlayMode == 1) add(row.scarabBallRange, "scarabs");
    return out.empty() ? "–" : out;
}

// The stars the win panel gives this score with the row's star scores (a boss win is three): counted from the row,
// so a table written after the star scores were set from these very runs shows their shares.
int StarsFor(const LevelData& row, int score) {
    if (row.gameMode == 3) return 3;
    // Adds one for each star score reached: with 1000, 2000 and 3000, a score of 2500 gives 2. A
    // win below the first gives 0, which the table reports separately.
    return (score >= row.star1 ? 1 : 0) + (score >= row.star2 ? 1 : 0) + (score >= row.star3 ? 1 : 0);
}

// The tally of one level over its runs. row points into the caller's level table and stays null
// for a level number past its end; hard() and boss() are then false. byStars is indexed by the
// star count, 0 to 3, and counts wins only.
struct Level {
    const LevelData* row = nullptr;
    int runs = 0, won = 0;
    std::vector<double> shots, seconds;
    std::vector<int> winningScores;
    int byStars[4] = {0, 0, 0, 0};
    bool hard() const { return row && row->isHard; }
    bool boss() const { return row && row->gameMode == 3; }
};

}  // namespace

std::string BalanceTable::Markdown(const std::vector<RunReport>& reports, const std::vector<LevelData>& rows,
                                   const Context& context) {
    // Ordered by level number, which gives the table its order and lets the second pass look up
    // neighbours by number.
    std::map<int, Level> levels;
    std::set<std::uint64_t> seeds;
    for (const RunReport& r : reports) {
        if (r.endless || r.level < 1) continue;
        Level& l = levels[r.level];
        if (r.level <= static_cast<int>(rows.size())) l.row = &rows[static_cast<std::size_t>(r.level - 1)];
        ++l.runs;
        seeds.insert(r.seed);
        l.shots.push_back(r.shots);
        l.seconds.push_back(r.simulatedSeconds);
        if (r.result == "won") {
            ++l.won;
            l.winningScores.push_back(r.score);
            // Without a row there are no star scores, so the run's own count is used, clamped to
            // stay inside the array.
            ++l.byStars[l.row ? StarsFor(*l.row, r.score) : std::clamp(r.stars, 0, 3)];
        }
    }
    std::ostringstream md;
    md << "Command: `" << context.command << "`; " << seeds.size() << " seeds a level";
    // The set is sorted, so its ends are the lowest and highest seed; gaps between them don't
    // show.
    if (!seeds.empty()) md << " (" << *seeds.begin() << "–" << *seeds.rbegin() << ")";
    md << "; " << context.taken << ".\n\n";
    // A new column needs a heading here, a group in the rule line and a cell below, all at the
    // same position.
    md << "| level | modes | colours | marbles | speed | coverings | band | win rate (95 %) | 5 levels (95 %) | in "
          "band "
          "| median shots | median s | stars | stars from wins | wins at 1 / 2 / 3 stars |\n";
    md << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    int outside = 0, judged = 0;
    for (const auto& [number, l] : levels) {
        if (!l.row) continue;
        const WinBand band = BalanceStats::Band(number, l.hard(), l.boss());
        const WinInterval own = BalanceStats::Wilson(l.won, l.runs);
        // Ordinary levels are judged over the five around them (those of their own kind: hard and boss levels
        // have bands of their own); the first five, hard and boss levels by their own runs.
        int won = l.won, runs = l.runs;
        const bool pooled = number > 5 && !l.hard() && !l.boss();
        if (pooled)
            for (int k = number - 2; k <= number + 2; ++k) {
                auto it = levels.find(k);
                if (k == number || it == levels.end() || !it->second.row || it->second.hard() || it->second.boss())
                    continue;
                // Wins and runs are summed, so a level with more runs weighs more: 12 of 30 and 18
                // of 20 make 30 of 50, or 60 %, not the 65 % midway between their rates.
                // Neighbours without runs in the batch are left out.
                won += it->second.won, runs += it->second.runs;
            }
        const WinInterval avg = BalanceStats::Wilson(won, runs);
        const double judgedRate = pooled ? avg.rate : own.rate;
        // Both ends of the band count as inside. The unrounded rate is compared, so 0.398 against
        // a low end of 0.40 is "below" though both print as 40.
        const char* verdict = judgedRate < band.low ? "below" : judgedRate > band.high ? "above" : "yes";
        ++judged;
        if (verdict[0] != 'y') ++outside;
        const StarScores suggested = BalanceStats::StarsFromWins(l.winningScores);
        // Avoids dividing by zero; a level without wins prints 0 for each star share.
        const int wins = std::max(1, l.won);
        md << "| " << number << " | " << Modes(*l.row) << " | " << Colours(*l.row) << " | " << l.row->ballNum << " | "
           << Fixed(l.row->BaseSpeed, 3) << " | " << Coverings(*l.row) << " | " << Percent(band.low) << "–"
           << Percent(band.high) << " % | " << Percent(own.rate) << " % (" << Percent(own.low) << "–"
           << Percent(own.high) << ") | ";
        if (pooled)
            md << Percent(avg.rate) << " % (" << Percent(avg.low) << "–" << Percent(avg.high) << ")";
        else
            md << "–";
        md << " | " << verdict << " | " << Fixed(BalanceStats::Quantile(l.shots, 0.5), 0) << " | "
           << Fixed(BalanceStats::Quantile(l.seconds, 0.5), 0) << " | " << l.row->star1 << " / " << l.row->star2
           << " / " << l.row->star3 << " | ";
        if (l.won)
            md << suggested.star1 << " / " << suggested.star2 << " / " << suggested.star3;
        else
            md << "–";
        // Wins without a star stay in the divisor: 10 wins split 1, 2, 3 and 4 over zero to three
        // stars print 20 / 30 / 40 %.
        md << " | " << Percent(l.byStars[1] / static_cast<double>(wins)) << " / "
           << Percent(l.byStars[2] / static_cast<double>(wins)) << " / "
           << Percent(l.byStars[3] / static_cast<double>(wins)) << " %";
        if (l.byStars[0]) md << " (" << l.byStars[0] << " without a star)";
        md << " |\n";
    }
    md << "\n" << judged - outside << " of " << judged << " levels inside their band.\n";
    return md.str();
}

bool BalanceTable::WriteInto(const std::string& path, const std::string& table, std::string& error) {
    std::string text;
    {
        // A file that can't be opened leaves text empty, and the table then becomes the whole
        // file. The inner scope closes the reader before the same path is truncated below.
        std::ifstream in(path, std::ios::binary);
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string block = std::string(kBegin) + "\n\n" + table + "\n" + kEnd;
    const std::size_t begin = text.find(kBegin);
    // The end marker is sought only after the begin marker. If either is missing, the block is
    // appended instead.
    const std::size_t end = begin == std::string::npos ? std::string::npos : text.find(kEnd, begin);
    if (begin != std::string::npos && end != std::string::npos)
        text.replace(begin, end + std::string(kEnd).size() - begin, block);
    else
        text +=
            (text.empty() || text.back() == '\n' ? "" : "\n") + std::string(text.empty() ? "" : "\n") + block + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then is still caught by the test
    // below.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::string BalanceTable::MachineNow() {
    std::string cpu;
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);)
        if (line.rfind("model name", 0) == 0) {
            // Skips the colon and the space after it. Only the first processor's line is read;
            // where none has this name, the machine type from uname stands in.
            cpu = line.substr(line.find(':') + 2);
            break;
        }
    if (cpu.empty()) {
        utsname u{};
        if (uname(&u) == 0) cpu = u.machine;
    }
    std::string load;
    std::ifstream avg("/proc/loadavg");
    std::getline(avg, load);
    // The first field of the file is the one-minute average. If it couldn't be read, load stays
    // empty and the sentence ends without it.
    load = load.substr(0, load.find(' '));
    char date[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", &tm);
    return std::string("taken ") + date + " on " + (cpu.empty() ? "an unknown processor" : cpu) + ", " +
           std::to_string(std::thread::hardware_concurrency()) + " threads" +
           (load.empty() ? "" : ", load average " + load + " at the end");
}
