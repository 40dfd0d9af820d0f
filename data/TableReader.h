#pragma once
// Reads one tab-separated table: line 0 is the header, each later line a row whose cells are split at tabs
// (empty cells kept). Cell readers throw a TableError naming the file, line, cell, field and expected form.
#include <string>
#include <string_view>
#include <vector>

class TableReader {
public:
    class Row {
    public:
        int cellCount() const { return static_cast<int>(cells_.size()); }
        int line() const { return line_; }  // counted from 1, as an editor shows it

        int integer(int cell, std::string_view field) const;
        float decimal(int cell, std::string_view field) const;
        // Trimmed, non-empty text.
        std::string text(int cell, std::string_view field) const;
        // Items separated by `separator`, each an integer; at least one item.
        std::vector<int> list(int cell, char separator, std::string_view field) const;
        // Two comma lists of marble colour indices (0-6) joined by one "-".
        void colours(int cell, std::string_view field, std::vector<int>& first, std::vector<int>& second) const;

        [[noreturn]] void fail(int cell, std::string_view field, const std::string& problem) const;

    private:
        friend class TableReader;
        Row(const TableReader& table, int line, std::string_view text);
        std::string_view cell(int cell, std::string_view field) const;

        const TableReader* table_;
        int line_;
        std::vector<std::string_view> cells_;
    };

    // `fileName` is the path below "Datas/"; errors name it as "Datas/" + fileName.
    TableReader(const std::string& fileName, std::string_view text);
    // The asset "Datas/" + fileName; a missing table is a TableError.
    static TableReader load(const std::string& fileName);

    const std::string& path() const { return path_; }
    int rowCount() const { return static_cast<int>(lines_.size()) - 1; }
    // Row r is line r + 1 of the text (after the header).
    Row row(int r) const;
    // Row 0, which must exist (tables read only from their first row).
    Row firstRow(std::string_view expected) const;
    [[noreturn]] void fail(const std::string& problem) const;

private:
    std::string path_;
    std::vector<std::string> lines_;
};
