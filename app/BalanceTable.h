#pragma once
// The per-level table of docs/balance.md, written from a batch's runs and the level table: what each level asks
// (modes, colours, marbles, speed, coverings), the band it is tuned into, the measured win rate with its 95 %
// interval (and over the five neighbouring levels of its kind), medians of shots and seconds, its star scores
// beside those the winning scores suggest, and how the wins share out over one, two and three stars (by the row's
// star scores).
#include <string>
#include <vector>

#include "app/autoplay/RunReport.h"

class LevelData;

class BalanceTable {
public:
    struct Context {
        std::string command;  // the batch's command line
        std::string taken;    // when and on what machine
    };

    // The markdown: a heading line, the command and machine, the table, a count of levels outside their band.
    static std::string Markdown(const std::vector<RunReport>& reports, const std::vector<LevelData>& rows,
                                const Context& context);
    // Puts `table` between the markers of the file (appending markers and table when the file has none) and
    // writes it back; false with a message when the file cannot be written.
    static bool WriteInto(const std::string& path, const std::string& table, std::string& error);
    // Date (UTC), processor, its threads and the load average, as the batch's machine is described.
    static std::string MachineNow();

    static constexpr const char* kBegin = "<!-- per-level table: written by marblechain --autoplay --balance -->";
    static constexpr const char* kEnd = "<!-- end of the per-level table -->";
};
