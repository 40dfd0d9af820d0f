/*
 * Composes the message of a table error from whichever parts of the location are known.
 */
#include "data/TableError.h"

#include <utility>

namespace {

std::string Describe(const std::string& fileName, int line, int cell, const std::string& message,
                     std::string_view field) {
    std::string where = fileName;
    if (line > 0) where += " line " + std::to_string(line);
    if (cell >= 0) where += (line > 0 ? ", cell " : " cell ") + std::to_string(cell);
    if (!field.empty()) where += " (" + std::string(field) + ")";
    return where + ": " + message;
}

}  // namespace

// The base is built first, so Describe reads fileName_ before it is moved from.
TableError::TableError(std::string fileName_, int line_, int cell_, const std::string& message, std::string_view field)
    : std::runtime_error(Describe(fileName_, line_, cell_, message, field)),
      fileName(std::move(fileName_)),
      line(line_),
      cell(cell_) {}
