// Data tables: any text must either parse or raise one TableError, for every row format.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataTables.h"
#include "data/TableError.h"
#include "data/TableReader.h"

namespace {

using Parse = void (*)(const TableReader&);

const Parse kFormats[] = {
    [](const TableReader& t) { DataTables::levelTable(t); },
    [](const TableReader& t) { DataTables::guideLevel(t); },
    [](const TableReader& t) { DataTables::endlessLevelTable(t); },
    [](const TableReader& t) { DataTables::endlessDifficultyTable(t); },
    [](const TableReader& t) { DataTables::yangchengTable(t); },
    [](const TableReader& t) { DataTables::signTable(t); },
    [](const TableReader& t) { DataTables::buffTable(t); },
    [](const TableReader& t) { DataTables::awheelOdds(t); },
    [](const TableReader& t) {
        std::vector<int> types, values;
        DataTables::awheelValues(t, types, values);
    },
    [](const TableReader& t) { DataTables::topRewardsTable(t); },
    [](const TableReader& t) { DataTables::taskTable(t); },
};

}  // namespace

// The first byte picks the row format, the rest is the table text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Parse parse = kFormats[data[0] % std::size(kFormats)];
    try {
        parse(TableReader("Fuzz", std::string(reinterpret_cast<const char*>(data + 1), size - 1)));
    } catch (const TableError&) {
    }
    return 0;
}
