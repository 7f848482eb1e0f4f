#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

// Reads and extends .xlsx workbooks. They come from anywhere, so everything in them is checked; whatever is wrong
// throws DataError.
namespace Workbook {

// An empty cell is an empty text.
using Cell = std::variant<std::string, double, bool>;
using Row = std::vector<Cell>;
using Table = std::vector<Row>;
using TableSet = std::vector<Table>;

// A cell as it would be shown; the empty text past the row's end.
std::string TextAt(const Row& row, std::size_t column);

TableSet Read(const std::filesystem::path& file);
// Puts the cells in the first worksheet's first row that does not begin with a text, and keeps all else that the
// workbook holds. A workbook without a worksheet gets one of that name. A failure leaves the file as it was.
void FillFreeRow(const std::filesystem::path& file, const Row& cells, const std::string& newSheetName);

}  // namespace Workbook
