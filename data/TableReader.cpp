/*
 * Reads tab-separated table assets and turns cells into typed values, throwing a TableError that
 * says where and why when one does not fit. load checks and reads the asset, the constructor cuts
 * it into lines, row picks a data line and splits it into cells, and the typed getters go through
 * cell for the bounds check. Each failure ends in a throw, so a getter that returns has a valid
 * value. A Row points back to its reader and views its text, so the reader must outlive it.
 */
#include "data/TableReader.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "data/MyTools.h"
#include "data/TableError.h"
#include "engine/assets/Assets.h"

namespace {

constexpr int kColourCount = 7;  // marble colour indices 0-6

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// One optional sign, then a digit or a point (from_chars takes "-" but not "+", and no sign after a sign).
bool StartsNumber(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    // Keeps out words such as "inf" and "nan", which from_chars would read as floats, and a second
    // sign as in "+-5".
    return !s.empty() && ((s.front() >= '0' && s.front() <= '9') || s.front() == '.');
}

std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    if (!StartsNumber(s)) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Leftover characters make the cell invalid: "12.5" stops at the point and is no integer.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseDecimal(std::string_view s) {
    s = Trim(s);
    if (!StartsNumber(s)) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    float v = 0;
    // The fixed format leaves exponents unread, so "1e3" stops at the "e" and is refused by the
    // end test below.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Cell text as shown in a message: quoted, cut short when long.
std::string Quote(std::string_view s) {
    constexpr size_t kMax = 40;
    std::string q = "\"" + std::string(s.substr(0, kMax));
    return q + (s.size() > kMax ? "...\"" : "\"");
}

std::string SeparatorName(char c) { return std::string("\"") + c + "\""; }

// An empty text gives one empty piece, not none. That is why an empty cell fails in list and
// colours instead of giving an empty list.
std::vector<std::string_view> SplitAt(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

}  // namespace

TableReader::TableReader(const std::string& fileName, std::string_view text)
    : path_("Datas/" + fileName), lines_(MyTools::splitTxt(text)) {
    // CR LF line ends: the carriage return is not part of the last cell.
    for (std::string& line : lines_) {
        // Must run before any Row is made, since rows keep views into these strings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
}

TableReader TableReader::load(const std::string& fileName) {
    std::string path = "Datas/" + fileName;
    // Asked first because loadTxt returns an empty string for a missing asset, which would look
    // like an empty table.
    if (!engine::Assets::Exists(path)) {
        throw TableError(path, 0, -1, "table missing; expected a tab-separated text asset at assets/" + path);
    }
    return TableReader(fileName, MyTools::loadTxt(fileName));
}

TableReader::Row TableReader::row(int r) const {
    const std::string& text = lines_.at(static_cast<size_t>(r) + 1);
    if (Trim(text).empty()) {
        throw TableError(path_, r + 2, -1, "blank line; expected a row of cells separated by tabs");
    }
    return Row(*this, r + 2, text);
}

TableReader::Row TableReader::firstRow(std::string_view expected) const {
    if (rowCount() < 1) throw TableError(path_, 2, -1, "line missing; expected " + std::string(expected));
    return row(0);
}

void TableReader::fail(const std::string& problem) const { throw TableError(path_, 0, -1, problem); }

TableReader::Row::Row(const TableReader& table, int line, std::string_view text)
    : table_(&table), line_(line), cells_(SplitAt(text, '\t')) {}

void TableReader::Row::fail(int cell, std::string_view field, const std::string& problem) const {
    throw TableError(table_->path_, line_, cell, problem, field);
}

std::string_view TableReader::Row::cell(int cell, std::string_view field) const {
    // A short line is found only when a cell beyond its end is asked for; extra cells go unnoticed
    // here.
    if (cell < 0 || cell >= cellCount()) {
        fail(cell, field,
             "missing: the line has " + std::to_string(cellCount()) + " cells; expected at least " +
                 std::to_string(cell + 1) + " cells separated by tabs");
    }
    return cells_[static_cast<size_t>(cell)];
}

int TableReader::Row::integer(int cellIndex, std::string_view field) const {
    std::string_view s = cell(cellIndex, field);
    auto v = ParseInt(s);
    // fail always throws, so the value below is read only when the parse succeeded.
    if (!v) fail(cellIndex, field, Quote(s) + " is not an integer; expected a decimal integer such as 12 or -1");
    return *v;
}

float TableReader::Row::decimal(int cellIndex, std::string_view field) const {
    std::string_view s = cell(cellIndex, field);
    auto v = ParseDecimal(s);
    if (!v) fail(cellIndex, field, Quote(s) + " is not a decimal number; expected a number such as 0.35");
    return *v;
}

std::string TableReader::Row::text(int cellIndex, std::string_view field) const {
    // The other getters trim while parsing; here the trimmed text is itself the result, and a cell
    // of spaces counts as empty.
    std::string_view s = Trim(cell(cellIndex, field));
    if (s.empty()) fail(cellIndex, field, "empty; expected a non-empty text");
    return std::string(s);
}

std::vector<int> TableReader::Row::list(int cellIndex, char separator, std::string_view field) const {
    std::string_view s = cell(cellIndex, field);
    std::vector<int> items;
    for (std::string_view item : SplitAt(s, separator)) {
        // Every piece must be a number: "1,,3" fails at item 2, counted from 1 in the message, and
        // "5" gives a list of one.
        auto v = ParseInt(item);
        if (!v) {
            fail(cellIndex, field,
                 Quote(s) + ": item " + std::to_string(items.size() + 1) + " " + Quote(item) +
                     " is not an integer; expected integers separated by " + SeparatorName(separator));
        }
        items.push_back(*v);
    }
    return items;
}

void TableReader::Row::colours(int cellIndex, std::string_view field, std::vector<int>& first,
                               std::vector<int>& second) const {
    std::string_view s = cell(cellIndex, field);
    const std::string expected = "; expected two comma lists of colours 0-6 joined by \"-\", such as 0,1,2-3,4";
    // "0,1,2-3,4" gives the halves "0,1,2" and "3,4". As the minus joins the lists, "-1-2" makes
    // three pieces and is refused.
    std::vector<std::string_view> halves = SplitAt(s, '-');
    if (halves.size() != 2) {
        fail(cellIndex, field,
             Quote(s) + (halves.size() < 2 ? " has no \"-\"" : " has more than one \"-\"") + expected);
    }
    std::vector<int>* lists[2] = {&first, &second};
    for (int h = 0; h < 2; ++h) {
        // Old contents are replaced, not added to. The caller's vectors are filled directly, so a
        // bad item leaves them partly written when the error is thrown.
        lists[h]->clear();
        for (std::string_view item : SplitAt(halves[static_cast<size_t>(h)], ',')) {
            auto v = ParseInt(item);
            // An empty half such as the end of "0,1-" yields one empty item and fails here, so
            // both lists hold at least one colour on return.
            if (!v || *v < 0 || *v >= kColourCount) {
                fail(cellIndex, field,
                     Quote(s) + ": " + (h == 0 ? "first" : "second") + " list item " + Quote(item) +
                         " is not a colour" + expected);
            }
            lists[h]->push_back(*v);
        }
    }
}
