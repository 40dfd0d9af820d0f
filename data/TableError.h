#pragma once
// A data table that is missing or does not parse. The message names the file, the line (counted from 1, as an
// editor shows it; line 1 is the header), the cell (counted from 0) with its field and the expected form, e.g.
//   Datas/LevelData line 3, cell 8 (ballNum): "" is not an integer; expected a decimal integer such as 12 or -1
#include <stdexcept>
#include <string>
#include <string_view>

class TableError : public std::runtime_error {
public:
    TableError(std::string fileName, int line, int cell, const std::string& message, std::string_view field = {});

    const std::string fileName;
    const int line;  // 0 when the error concerns the whole file
    const int cell;  // -1 when the error concerns a whole line or file
};
